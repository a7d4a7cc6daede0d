#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "engine/content_scan_ahead.h"
#include "engine/incremental_update.h"
#include "engine/stamp_streams.h"
#include "win/sys/safe_save.h"

namespace hostapp::engine {

class Page;

// One open PDF document, bound to the file it was opened from.
//
// The library reads lazily from that file for as long as the document is open, so the file's bytes
// are never written over: a save in place either appends an incremental update after them (when
// every change is known, see noteChanged; the document then goes on reading the same file) or
// writes a complete new file beside it, renames it over the old one and reads itself again from
// it. Pages acquired before a save in place belong to the old reading state and must be acquired
// again (using them raises DocumentClosed).
class Document {
public:
    // Called with the temporary file and the destination just before the rename that completes a
    // save. Throwing from it abandons the save as any other failure would (tests inject failures here).
    using ReplaceHook = std::function<void(const std::string& temporaryPath, const std::string& destination)>;

    // Opens a PDF from a UTF-8 path. Raises CannotOpen (missing or unreadable file), NeedsPassword
    // (encrypted with a user password) or DamagedFile (not readable as a PDF). Damage the library
    // can repair is accepted; its warnings are kept (see takeWarnings). The document keeps its file
    // open, so that a save can tell whether another program changed or replaced it meanwhile.
    static std::unique_ptr<Document> open(const std::string& path);

    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const std::string& path() const { return path_; }
    bool isOpen() const { return pdf_ != nullptr; }

    int pageCount() const;
    // The page at `index` (from 0). Raises PageOutOfRange outside the document.
    Page page(int index);

    // The document's security lets us change it: the owner password matched (no security at all
    // counts as matched) or the permissions allow modification.
    bool mayModify() const;

    bool modified() const { return modified_; }
    // Some change of unknown extent: the next save in place rewrites the whole file.
    void markModified() {
        modified_ = true;
        untrackedChanges_ = true;
        ++contentVersion_;
    }
    // `object`, an object of the document, was changed or made: a save in place may append it
    // as an incremental update. Every change to an object of the file must be noted so (or
    // markModified called), or a save in place would lose it.
    void noteChanged(QPDFObjectHandle object);
    // Only new objects were made (they are found by their numbers, above those of the file).
    void noteObjectsAdded() { modified_ = true; }
    // Why the next save in place rewrites the whole file, or empty when it appends an update.
    std::string whyFullRewrite();

    // Writes the document over its own file, as an incremental update where one is sound (see
    // whyFullRewrite), else as a complete new file. On failure the file is left byte for byte as
    // it was, the document keeps its changes and the reason is raised: DiskFull, ReadOnlyFile,
    // MissingFolder, FileInUse (another process is saving it), FileChanged (another program changed
    // it since it was opened), IncompleteDocument (see mayDropParts) or WriteFailed.
    void saveInPlace();
    // The same for a document nothing uses after the save (a command-line run's last step): a
    // complete new file is not read back, and the document is closed, whether the save succeeded
    // or not. Reading a large document back cost as much as writing it.
    void saveInPlaceAndClose();
    // Writes the current state to `path` (replacing a file there only once the copy is complete),
    // raising as saveInPlace does. A document without changes is copied byte for byte from the file
    // it was read from. The document stays bound to its own file and keeps its modified flag.
    // `scratch` marks a copy that only shows the document (a preview): it may lack dropped parts.
    void saveCopy(const std::string& path, bool scratch = false);
    // The current state as the bytes of a PDF file, for showing the document: nothing is written to
    // disk and the document keeps its file and its modified flag. Raises WriteFailed.
    std::string writeToMemory();

    // Takes this process's exclusive claim on the document's file (advisory; other runs of this host
    // check it). False when another process holds it.
    bool claimExclusively();

    // The library's warnings so far that tell of parts of the document it could not read and
    // dropped or replaced. While there are any, a save raises IncompleteDocument unless
    // allowIncompleteSaves was given.
    const std::vector<std::string>& droppedParts();
    void allowIncompleteSaves(bool allowed) { incompleteSavesAllowed_ = allowed; }
    // Releases the document; every later operation raises DocumentClosed. Closing twice is harmless.
    void close();
    // The process ends soon after this document is closed: its library state is then left for
    // the system to take back at exit instead of being freed object by object, which takes longer
    // than the rest of a command-line run's closing on documents of many thousands of objects.
    void keepLibraryStateUntilExit() { keptUntilExit_ = true; }

    // The library's document, for the engine's own parts (pages, contents, fonts).
    QPDF& pdf();
    // Counts the reading states: it changes whenever the document reads itself again after a save.
    std::uint64_t generation() const { return generation_; }

    // `release` is called with the library document whenever that reading state goes away (a save
    // in place, close). Fonts use it to forget their per-document state. One callback per key.
    void onRelease(const void* key, std::function<void(QPDF&)> release);

    // Warnings of the library about repaired damage since the last call.
    std::vector<std::string> takeWarnings();

    // Runs before the rename of a rewrite, and before the commit of an appended update (the
    // temporary path is then the document's own).
    void setBeforeReplaceHook(ReplaceHook hook) { beforeReplace_ = std::move(hook); }

    // The small streams stamped pages of this reading state get.
    StampStreams& stampStreams() { return stampStreams_; }
    // Pages' content scanned ahead of the stamping (see content_scan_ahead.h).
    ContentScanAhead& contentScans() { return contentScans_; }
    // The reach of the document's fonts, for the check whether a stamp covers text.
    FontReachCache& fontReaches() { return fontReaches_; }
    // Where the text of the page's content can lie as the last stamping of the page found it
    // before drawing (see PageContentScan), or null when it is not known.
    void keepContentTextReach(int pageIndex, std::optional<TextReach> reach);
    const TextReach* contentTextReachOf(int pageIndex) const;
    // Changes whenever content already in the document may have changed.
    long long contentVersion() const { return contentVersion_; }
    // The highest object number the document's file holds, as last read or appended to: objects
    // above it were made since.
    int highestFileObjectId() const { return highestFileObjectId_; }

private:
    Document(std::string path, std::unique_ptr<QPDF> pdf);

    void requireOpen() const;
    void releaseReadingState();
    void collectWarnings();
    void writeTo(const std::string& destination, bool inPlace, bool scratch = false);
    bool appendUpdate();
    void takeBaseline(int highestObjectId);
    void forgetDerivedState();
    win::sys::SaveOptions saveOptionsFor(const std::string& destination);
    void writeOriginalTo(const std::string& destination);
    void holdFile(const std::string& path);

    struct ReleaseCallback {
        const void* key;
        std::function<void(QPDF&)> release;
    };

    std::string path_;
    std::unique_ptr<QPDF> pdf_;
    std::uint64_t generation_ = 1;
    bool modified_ = false;
    bool keptUntilExit_ = false;
    std::vector<ReleaseCallback> releaseCallbacks_;
    std::vector<std::string> warnings_;
    std::vector<std::string> droppedParts_;
    bool libraryWarned_ = false;
    // What an incremental update builds on: the file's last revision as read and the objects of
    // it changed since; the reason when there is none.
    std::optional<RevisionBase> baseline_;
    std::string noBaseline_;
    std::set<QPDFObjGen> changed_;
    int highestFileObjectId_ = 0;
    bool untrackedChanges_ = false;
    StampStreams stampStreams_;
    ContentScanAhead contentScans_;
    FontReachCache fontReaches_;
    int contentTextReachPage_ = -1;
    std::optional<TextReach> contentTextReach_;
    long long contentVersion_ = 0;
    bool incompleteSavesAllowed_ = false;
    ReplaceHook beforeReplace_;
    // The file as it was read: an open descriptor of it (kept for the life of the reading state)
    // and its version then.
    int heldFd_ = -1;
    bool claimed_ = false;
    std::optional<win::sys::FileVersion> heldVersion_;
};

}  // namespace hostapp::engine
