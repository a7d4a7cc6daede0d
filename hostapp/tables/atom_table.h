#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "hostsdk/types.h"

namespace hostapp::tables {

// The host's atoms: small numbers standing for strings (host encoding). The same string always
// gives the same atom; atom 0 is never made. Strings live as long as the table.
class AtomTable {
public:
    AtomTable();

    // The atom of `text`, made on first use. Raises HostError kOutOfMemory when every atom is taken.
    hostsdk::Atom intern(std::string_view text);
    // The atom of `text` when it has one, else kNoAtom.
    hostsdk::Atom find(std::string_view text) const;
    // The string of an atom, or null for an atom never made.
    const char* text(hostsdk::Atom atom) const;

private:
    std::deque<std::string> strings_;  // index = atom; a deque keeps the strings in place
    std::unordered_map<std::string_view, hostsdk::Atom> atoms_;
};

}  // namespace hostapp::tables
