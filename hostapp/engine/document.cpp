#include "engine/document.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDFWriter.hh>

#include "engine/engine_error.h"
#include "engine/file_source.h"
#include "engine/page.h"
#include "engine/page_tree_depth.h"
#include "engine/read_damage.h"
#include "win/sys/scope_exit.h"

namespace hostapp::engine {

namespace {

// Reads the file and its page tree, so that a file that cannot serve its pages fails here and not
// in the middle of a run.
std::unique_ptr<QPDF> readPdf(const std::string& path) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    std::string context = "PDFファイルを開けません: " + path;
    try {
        pdf->processInputSource(std::make_shared<FileSource>(path), "");
        requireWalkablePageTree(*pdf);
        pdf->getAllPages();
    } catch (const QPDFSystemError& error) {
        throw EngineError(EngineErrorCode::CannotOpen, context + " (" + error.what() + ")");
    } catch (const QPDFExc& error) {
        if (error.getErrorCode() == qpdf_e_password) {
            throw EngineError(EngineErrorCode::NeedsPassword,
                              "パスワードで保護されたPDFファイルは開けません: " + path);
        }
        throw EngineError(EngineErrorCode::DamagedFile, context + " (" + error.what() + ")");
    } catch (...) {
        rethrowAsEngineError(EngineErrorCode::DamagedFile, context);
    }
    return pdf;
}

void requireReadableFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw EngineError(EngineErrorCode::CannotOpen, "PDFファイルが見つかりません: " + path);
    }
}

bool sameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Hands the writer's bytes to the save; a failed write stops the writer at once.
class SinkPipeline : public Pipeline {
public:
    struct Failed {};
    explicit SinkPipeline(win::sys::SaveSink& sink) : Pipeline("save", nullptr), sink_(sink) {}
    void write(unsigned char const* data, size_t length) override {
        if (!sink_.write(data, length)) throw Failed{};
    }
    void finish() override {}

private:
    win::sys::SaveSink& sink_;
};

EngineErrorCode engineCodeOf(win::sys::SaveFailure failure) {
    using win::sys::SaveFailure;
    switch (failure) {
    case SaveFailure::DiskFull: return EngineErrorCode::DiskFull;
    case SaveFailure::AccessDenied:
    case SaveFailure::ReadOnlyFile: return EngineErrorCode::ReadOnlyFile;
    case SaveFailure::MissingFolder: return EngineErrorCode::MissingFolder;
    case SaveFailure::InUse: return EngineErrorCode::FileInUse;
    case SaveFailure::ChangedOnDisk: return EngineErrorCode::FileChanged;
    default: return EngineErrorCode::WriteFailed;
    }
}

void raiseIfFailed(const win::sys::SaveResult& result, const std::string& destination) {
    if (!result.ok()) {
        throw EngineError(engineCodeOf(result.failure), win::sys::describeSaveFailure(result, destination));
    }
}

}  // namespace

std::unique_ptr<Document> Document::open(const std::string& path) {
    requireReadableFile(path);
    std::unique_ptr<Document> document(new Document(path, readPdf(path)));
    document->collectWarnings();
    return document;
}

Document::Document(std::string path, std::unique_ptr<QPDF> pdf) : path_(std::move(path)), pdf_(std::move(pdf)) {
    holdFile(path_);
    takeBaseline(highestObjectIdOf(*pdf_));
}

// Read from the descriptor held, so the revision is the one the version check will guard.
void Document::takeBaseline(int highestObjectId) {
    highestFileObjectId_ = highestObjectId;
    baseline_.reset();
    changed_.clear();
    untrackedChanges_ = false;
    if (heldFd_ < 0) {
        noBaseline_ = "file not held";
        return;
    }
    try {
        baseline_ = appendableRevision(*pdf_, heldFd_, highestObjectId, noBaseline_);
    } catch (...) {
        noBaseline_ = "unreadable trailer";
    }
}

void Document::keepContentTextReach(int pageIndex, std::optional<TextReach> reach) {
    contentTextReachPage_ = pageIndex;
    contentTextReach_ = std::move(reach);
}

const TextReach* Document::contentTextReachOf(int pageIndex) const {
    return contentTextReach_ && contentTextReachPage_ == pageIndex ? &*contentTextReach_ : nullptr;
}

void Document::noteChanged(QPDFObjectHandle object) {
    modified_ = true;
    if (!object.isDictionary()) ++contentVersion_;  // a stream's data, or anything else
    if (object.isIndirect()) {
        changed_.insert(object.getObjGen());
    } else {
        untrackedChanges_ = true;
    }
}

std::string Document::whyFullRewrite() {
    requireOpen();
    collectWarnings();
    if (!modified_) return "no change noted";
    if (untrackedChanges_) return "changes not noted object by object";
    if (libraryWarned_) return "the reader repaired the file";
    if (!baseline_) return noBaseline_;
    return {};
}

// The descriptor is opened after the library read the file; a file replaced in between would only
// make the next save refuse, never overwrite another program's version.
void Document::holdFile(const std::string& path) {
    if (heldFd_ >= 0) ::close(heldFd_);
    heldFd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    heldVersion_ = win::sys::fileVersionOf(heldFd_);
    if (claimed_ && heldFd_ >= 0) claimed_ = ::flock(heldFd_, LOCK_EX | LOCK_NB) == 0;
}

bool Document::claimExclusively() {
    claimed_ = heldFd_ >= 0 && ::flock(heldFd_, LOCK_EX | LOCK_NB) == 0;
    return claimed_;
}

Document::~Document() {
    close();
    if (heldFd_ >= 0) ::close(heldFd_);
}

void Document::requireOpen() const {
    if (!pdf_) {
        throw EngineError(EngineErrorCode::DocumentClosed, "文書は閉じられています: " + path_);
    }
}

QPDF& Document::pdf() {
    requireOpen();
    return *pdf_;
}

int Document::pageCount() const {
    requireOpen();
    return translateErrors(EngineErrorCode::DamagedFile, path_, [&] {
        return static_cast<int>(std::min<std::size_t>(pdf_->getAllPages().size(), INT_MAX));
    });
}

Page Document::page(int index) {
    int count = pageCount();
    if (index < 0 || index >= count) {
        throw EngineError(EngineErrorCode::PageOutOfRange,
                          "ページ番号が範囲外です: " + std::to_string(index) + " (ページ数 " + std::to_string(count) + ")");
    }
    return Page(*this, index, pdf_->getAllPages()[static_cast<std::size_t>(index)]);
}

bool Document::mayModify() const {
    requireOpen();
    return translateErrors(EngineErrorCode::Internal, path_,
                           [&] { return pdf_->ownerPasswordMatched() || pdf_->allowModifyOther(); });
}

void Document::onRelease(const void* key, std::function<void(QPDF&)> release) {
    for (ReleaseCallback& callback : releaseCallbacks_) {
        if (callback.key == key) {
            callback.release = std::move(release);
            return;
        }
    }
    releaseCallbacks_.push_back({key, std::move(release)});
}

void Document::collectWarnings() {
    if (!pdf_) return;
    for (const QPDFExc& warning : pdf_->getWarnings()) {
        libraryWarned_ = true;
        warnings_.push_back(warning.what());
        if (!isHarmlessRepair(warning.getMessageDetail())) droppedParts_.push_back(warning.what());
    }
}

std::vector<std::string> Document::takeWarnings() {
    collectWarnings();
    return std::exchange(warnings_, {});
}

const std::vector<std::string>& Document::droppedParts() {
    collectWarnings();
    return droppedParts_;
}

void Document::releaseReadingState() {
    forgetDerivedState();
    if (keptUntilExit_ && pdf_) {
        // Still reachable, so leak checkers at exit do not count it as lost.
        static auto* const kept = new std::vector<std::unique_ptr<QPDF>>;
        kept->push_back(std::move(pdf_));
    }
    pdf_.reset();
}

// Everything made for the current reading state goes: pages acquired so far, the fonts' objects in
// it, the shared streams.
void Document::forgetDerivedState() {
    std::vector<ReleaseCallback> callbacks = std::exchange(releaseCallbacks_, {});
    collectWarnings();
    ++generation_;
    stampStreams_.clear();
    contentScans_.clear();
    contentTextReach_.reset();
    fontReaches_ = FontReachCache();
    for (ReleaseCallback& callback : callbacks) {
        try {
            callback.release(*pdf_);
        } catch (...) {
            // Forgetting per-document state must not keep the document from being released.
        }
    }
}

// A rewrite by the library. The library resolves every object while writing, so parts it cannot
// read show up here at the latest; the save is then abandoned unless the user accepted the loss.
// A save over the document's own file checks that it is still the version that was read.
win::sys::SaveOptions Document::saveOptionsFor(const std::string& destination) {
    win::sys::SaveOptions options;
    if (destination == path_) {
        options.expectedVersion = heldVersion_;
        options.guardFd = heldFd_;
    }
    options.beforeRename = [this](const std::string& temporary, const std::string& target) {
        if (beforeReplace_) {
            translateErrors(EngineErrorCode::WriteFailed, "ファイルを書き込めません: " + target,
                            [&] { beforeReplace_(temporary, target); });
        }
        return 0;
    };
    return options;
}

void Document::writeTo(const std::string& destination, bool inPlace, bool scratch) {
    win::sys::SaveOptions options = saveOptionsFor(inPlace ? path_ : std::string());
    const std::string context = "ファイルを書き込めません: " + destination;
    win::sys::SaveResult result = win::sys::saveFile(
        destination,
        [&](win::sys::SaveSink& sink) {
            SinkPipeline pipeline(sink);
            bool sinkFailed = false;
            translateErrors(EngineErrorCode::WriteFailed, context, [&] {
                QPDFWriter writer(*pdf_);
                writer.setOutputPipeline(&pipeline);
                try {
                    writer.write();
                } catch (const SinkPipeline::Failed&) {
                    sinkFailed = true;
                }
            });
            if (sinkFailed) return false;
            if (!droppedParts().empty() && !incompleteSavesAllowed_ && !scratch) {
                throw EngineError(EngineErrorCode::IncompleteDocument,
                                  "文書の一部を読み取れなかったため保存しません: " + path_ + " (" + droppedParts_.front() + ")");
            }
            return true;
        },
        options);
    raiseIfFailed(result, destination);
}

// The file as it was read, byte for byte: nothing the library could not keep is lost, and it costs
// a copy rather than a rewrite.
void Document::writeOriginalTo(const std::string& destination) {
    win::sys::SaveResult result = win::sys::saveFile(destination, [&](win::sys::SaveSink& sink) {
        return win::sys::copyFileInto(heldFd_, sink);
    });
    raiseIfFailed(result, destination);
}

// Only what changed goes to the file, after its last byte; the revision it was read as stays. The
// library's document already is what the file now holds and goes on reading from it (the bytes it
// read are untouched), so it is kept: only what was made for it is forgotten, as after a reread.
bool Document::appendUpdate() {
    int highestObjectId = 0;
    win::sys::AppendedUpdate update = translateErrors(
        EngineErrorCode::WriteFailed, "ファイルを書き込めません: " + path_,
        [&] { return buildIncrementalUpdate(*pdf_, *baseline_, changed_, highestObjectId); });
    // Damage found while the objects were written out: the whole file is rewritten instead,
    // which decides about what could not be read.
    collectWarnings();
    if (libraryWarned_) return false;
    raiseIfFailed(win::sys::appendToFile(path_, update, saveOptionsFor(path_)), path_);
    modified_ = false;
    forgetDerivedState();
    holdFile(path_);
    takeBaseline(highestObjectId);
    return true;
}

void Document::saveInPlace() {
    requireOpen();
    if (whyFullRewrite().empty() && appendUpdate()) return;
    writeTo(path_, true);
    modified_ = false;
    // The old reading state still reads the replaced file (POSIX keeps it while it is open), so
    // nothing is lost if the new file cannot be read back: the document then keeps the old state.
    std::unique_ptr<QPDF> reread;
    try {
        reread = readPdf(path_);
    } catch (const EngineError&) {
        return;
    }
    releaseReadingState();
    pdf_ = std::move(reread);
    droppedParts_.clear();
    libraryWarned_ = false;
    holdFile(path_);
    takeBaseline(highestObjectIdOf(*pdf_));
}

void Document::saveInPlaceAndClose() {
    requireOpen();
    win::sys::ScopeExit closing([&] {
        try {
            close();
        } catch (...) {
            // Nothing reads the document again.
        }
    });
    if (whyFullRewrite().empty() && appendUpdate()) return;
    writeTo(path_, true);
    modified_ = false;
}

void Document::saveCopy(const std::string& path, bool scratch) {
    requireOpen();
    if (!scratch && sameFile(path, path_)) {
        saveInPlace();
        return;
    }
    const bool unchangedOnDisk = heldFd_ >= 0 && win::sys::fileVersionOf(heldFd_) == heldVersion_;
    if (!modified_ && unchangedOnDisk) {
        writeOriginalTo(path);
    } else {
        writeTo(path, false, scratch);
    }
}

std::string Document::writeToMemory() {
    requireOpen();
    return translateErrors(EngineErrorCode::WriteFailed, "文書を表示用に書き出せません: " + path_, [&] {
        QPDFWriter writer(*pdf_);
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
        return std::string(reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    });
}

void Document::close() {
    if (pdf_) {
        releaseReadingState();
    }
}

}  // namespace hostapp::engine
