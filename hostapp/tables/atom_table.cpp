/*
 * Interns strings as small numbers. strings_ holds each text at the index of its atom, and atoms_
 * maps views of those stored strings back to their atoms, so find and intern each need one hash
 * lookup. Slot 0 is filled at construction, so the first string interned gets atom 1.
 */
#include "tables/atom_table.h"

#include <limits>

#include "hostsdk/host_error.h"

namespace hostapp::tables {

AtomTable::AtomTable() {
    strings_.emplace_back();  // atom 0 stands for no string
}

hostsdk::Atom AtomTable::intern(std::string_view text) {
    if (hostsdk::Atom existing = find(text); existing != hostsdk::kNoAtom) {
        return existing;
    }
    // The new atom is the current size. Once that size exceeds the largest Atom, the cast below
    // would wrap onto an atom already in use, so the call raises instead.
    if (strings_.size() > std::numeric_limits<hostsdk::Atom>::max()) {
        throw hostsdk::HostError(hostsdk::errors::kOutOfMemory);
    }
    auto atom = static_cast<hostsdk::Atom>(strings_.size());
    const std::string& stored = strings_.emplace_back(text);
    // The map key views the string just stored. It stays valid because appending to a deque never
    // moves the elements it already holds.
    atoms_.emplace(stored, atom);
    return atom;
}

hostsdk::Atom AtomTable::find(std::string_view text) const {
    auto found = atoms_.find(text);
    return found == atoms_.end() ? hostsdk::kNoAtom : found->second;
}

const char* AtomTable::text(hostsdk::Atom atom) const {
    if (atom == hostsdk::kNoAtom || atom >= strings_.size()) {
        return nullptr;
    }
    return strings_[atom].c_str();
}

}  // namespace hostapp::tables
