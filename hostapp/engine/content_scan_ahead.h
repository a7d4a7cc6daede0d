#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "engine/content_scan.h"
#include "engine/font_reach.h"
#include "engine/text_reach.h"
#include "engine/text_reach_resources.h"

namespace hostapp::engine {

// What the content of a page tells before it is stamped: how it ends (see scanContent) and,
// when asked for, where its text can lie (see page_text_reach.h; the content's part only).
struct PageContentScan {
    std::optional<ContentScan> scan;
    std::optional<TextReach> textReach;  // none: not known here, ask pageTextReach
};

// What the text reach needs to know of the document: its fonts, and which stamp streams the text
// extraction does not see (those above the file's highest object number).
struct TextReachInput {
    FontReachCache* fonts = nullptr;  // none: the text reach is not wanted
    int highestFileObjectId = 0;
};

// Scans the content of the pages after the one asked for on a second thread while the stamping
// goes on: inflating and scanning a page's content is a quarter of stamping it, and the check
// whether the stamp covers text scans it once more. Only bytes and resources read beforehand
// cross threads; the library's objects are read on the caller's thread alone. Each answer is
// exactly what scanContent and the text reach scan give for the page as it is when asked: an
// answer is used only when the page still has the same content streams and nothing changed
// content since it was read (the caller's content version), else the page is scanned there and
// then and its text reach is left to the check.
class ContentScanAhead {
public:
    // Pages read ahead of the one asked for.
    static constexpr int kPagesAhead = 32;

    ContentScanAhead();
    ~ContentScanAhead();
    ContentScanAhead(const ContentScanAhead&) = delete;
    ContentScanAhead& operator=(const ContentScanAhead&) = delete;

    // The scan of the page at `pageIndex` of `pdf` (see scanContent). `contentVersion` changes
    // whenever existing content of the document may have changed.
    PageContentScan scanOf(QPDF& pdf, QPDFPageObjectHelper page, int pageIndex, long long contentVersion,
                           const TextReachInput& text = {});
    // Forgets every page read ahead (the document is read again or closed).
    void clear();

private:
    struct Job {
        int pageIndex = 0;
        long long ticket = 0;  // the answer it is for
        std::vector<EncodedStream> streams;
        std::optional<TextReachResources> resources;  // the text reach is wanted
        std::vector<bool> seenByText;                 // per stream: the text extraction sees it
    };
    struct Answer {
        long long version = 0;
        long long ticket = 0;
        std::vector<QPDFObjGen> streams;  // the content streams the answer is for
        bool ready = false;               // scanned, or known to need the library
        bool scanned = false;             // false: the page needs the library to read it
        std::optional<ContentScan> scan;
        bool reached = false;  // textReach was found
        TextReach textReach;
    };

    void readAhead(QPDF& pdf, int from, long long version, const TextReachInput& text);
    static void scanJob(const Job& job, Answer& answer);
    bool startWorker();
    Answer take(int pageIndex);
    void work();
    void stopWorker();

    std::mutex mutex_;
    std::condition_variable workToDo_;
    std::condition_variable answered_;
    bool waiting_ = false;  // the caller waits for an answer
    std::deque<Job> jobs_;
    std::map<int, Answer> answers_;  // also the pages read ahead but not yet scanned, unscanned
    long long lastTicket_ = 0;  // a job fills only the answer it was made for
    int lastAsked_ = -2;
    bool stopping_ = false;
    bool noWorker_ = false;
    std::thread worker_;
};

}  // namespace hostapp::engine
