#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hostsdk/types.h"

namespace hostapp::tables {

// An error the host raises on purpose: at the callNumber-th call (from 1) of `operation` (the name
// of the table member, "acquirePage", "saveDocument", ...) the call raises `code` instead of doing
// its work; with `repeat`, every later matching call raises it too. With a page index, only calls
// about that page count (acquirePage of that index, and the page and content operations on a page
// of that index). Operations that never raise (releases, lookups answering null) are not counted.
struct InjectedError {
    std::string operation;
    int callNumber = 1;
    std::optional<int> pageIndex;
    hostsdk::ErrorCode code = 0;
    bool repeat = false;
    // Matching calls so far, counted by the host (a replaced list starts counting afresh).
    int callsSeen = 0;
};

// How the host presents itself to a plug-in. The defaults are a well-behaved full host; loader
// tests change them to see how a plug-in copes with an older, restricted or faulty host.
struct HostConfig {
    // The configuration value "Product" (host encoding).
    std::string productName = "Quillmark Host";
    // Tables the host refuses to hand out, by name ("Cos", "ASExtra", ...).
    std::set<std::string> refusedTables;
    // The highest version at which a table is offered, by name; a table not listed is offered at
    // its own version and every lower one.
    std::map<std::string, hostsdk::Version> offeredVersions;
    // What AcroSupport's tableVersion reports for a table, by name, instead of the version offered.
    std::map<std::string, hostsdk::Version> reportedVersions;
    std::vector<InjectedError> injectedErrors;
    // Every document opened takes this process's exclusive claim on its file, so that a second run
    // on the same file is refused at once (the command line numbers every file it opens).
    bool claimDocuments = false;
    // Documents whose damaged parts the reader dropped may still be saved (the user agreed).
    bool allowIncompleteSaves = false;
    // A dry run: saves and copies of documents (backups among them) are checked and recorded as
    // they would be made, but nothing is written (dry_run_save.h).
    bool dryRun = false;
    // A page about to be stamped first loses the stamps this host made on it before, so that a
    // run again replaces them (see stamp_tracking.h).
    bool replaceOwnStamps = false;
    // Saving a stamped document makes its page labels follow the stamped texts.
    bool labelStampedPages = false;
};

// One save of a document the host was asked for, in the order asked.
struct SaveRecord {
    std::string path;   // UTF-8
    bool saved = false;
    std::string error;  // UTF-8, why it was not saved
    std::string copyOf;     // UTF-8: the file of the document this is a copy of (a backup); empty for a save of the document itself
    bool rehearsed = false;  // a dry run's save: checked, not written
};

}  // namespace hostapp::tables
