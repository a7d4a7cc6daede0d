#include "engine/document.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>

#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFWriter.hh>

#include "engine/engine_error.h"
#include "engine/file_replace.h"
#include "engine/page.h"
#include "engine/page_tree_depth.h"

namespace hostapp::engine {

namespace {

// Reads the file and its page tree, so that a file that cannot serve its pages fails here and not
// in the middle of a run.
std::unique_ptr<QPDF> readPdf(const std::string& path) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    std::string context = "PDFファイルを開けません: " + path;
    try {
        pdf->processFile(path.c_str(), "");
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

// Where a save really goes: the file a symbolic link points to, so the link survives the rename.
std::string resolvedPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool sameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

unsigned modeOf(const std::string& path, unsigned fallback) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return fallback;
    }
    return static_cast<unsigned>(info.st_mode) & 07777u;
}

}  // namespace

std::unique_ptr<Document> Document::open(const std::string& path) {
    requireReadableFile(path);
    return std::unique_ptr<Document>(new Document(path, readPdf(path)));
}

Document::Document(std::string path, std::unique_ptr<QPDF> pdf) : path_(std::move(path)), pdf_(std::move(pdf)) {}

Document::~Document() {
    close();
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

std::vector<std::string> Document::takeWarnings() {
    if (pdf_) {
        for (const QPDFExc& warning : pdf_->getWarnings()) {
            warnings_.push_back(warning.what());
        }
    }
    return std::exchange(warnings_, {});
}

void Document::releaseReadingState() {
    std::vector<ReleaseCallback> callbacks = std::exchange(releaseCallbacks_, {});
    std::unique_ptr<QPDF> pdf = std::move(pdf_);
    for (const QPDFExc& warning : pdf->getWarnings()) {
        warnings_.push_back(warning.what());
    }
    ++generation_;
    for (ReleaseCallback& callback : callbacks) {
        try {
            callback.release(*pdf);
        } catch (...) {
            // Forgetting per-document state must not keep the document from being released.
        }
    }
}

void Document::writeTo(const std::string& destination, unsigned mode) {
    replaceFile(
        destination, mode,
        [&](std::FILE* stream) {
            QPDFWriter writer(*pdf_);
            writer.setOutputFile(destination.c_str(), stream, false);
            writer.write();
        },
        beforeReplace_);
}

void Document::saveInPlace() {
    requireOpen();
    std::string destination = resolvedPath(path_);
    writeTo(destination, modeOf(destination, newFileMode()));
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
}

void Document::saveCopy(const std::string& path) {
    requireOpen();
    if (sameFile(path, path_)) {
        saveInPlace();
        return;
    }
    std::string destination = resolvedPath(path);
    writeTo(destination, modeOf(destination, newFileMode()));
}

void Document::close() {
    if (pdf_) {
        releaseReadingState();
    }
}

}  // namespace hostapp::engine
