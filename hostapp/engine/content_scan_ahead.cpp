#include "engine/content_scan_ahead.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/stamp_mark.h"
#include "engine/text_reach_scanner.h"

namespace hostapp::engine {

namespace {

// The content streams the page lists, as object numbers; empty for anything but streams.
std::vector<QPDFObjGen> contentStreamIds(QPDFPageObjectHelper page) {
    std::vector<QPDFObjGen> ids;
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    if (contents.isStream()) {
        ids.push_back(contents.getObjGen());
    } else if (contents.isArray()) {
        for (QPDFObjectHandle item : contents.aitems()) ids.push_back(item.getObjGen());
    }
    return ids;
}

// Per content stream: the text extraction sees it, as it reads the file (this session's stamp
// streams are above the file's highest object number).
std::vector<bool> streamsSeenByText(QPDFPageObjectHelper page, int highestFileObjectId) {
    std::vector<bool> seen;
    for (QPDFObjectHandle& stream : contentStreamsOf(page).value_or(std::vector<QPDFObjectHandle>{})) {
        seen.push_back(!(hasStampMarkKey(stream) && stream.getObjectID() > highestFileObjectId));
    }
    return seen;
}

}  // namespace

ContentScanAhead::ContentScanAhead() = default;

// The content scan and, when wanted, the text reach of the content's part the extraction sees,
// from one decoding of each stream; as addContentReach gives it, a stream that cannot be decoded
// lets the text be anywhere.
void ContentScanAhead::scanJob(const Job& job, Answer& answer) {
    try {
        std::vector<std::string> decoded(job.streams.size());
        bool whole = true;
        for (std::size_t i = 0; i < job.streams.size() && whole; ++i) {
            whole = decodeStream(job.streams[i], decoded[i]);
        }
        if (whole) answer.scan = scanDecodedContent(decoded);
        if (!job.resources) return;
        TextReach reach;
        TextReachScanner scanner(*job.resources, reach);
        for (std::size_t i = 0; i < decoded.size() && i < job.seenByText.size(); ++i) {
            if (!job.seenByText[i]) continue;
            if (!whole) scanner.giveUp();
            scanner.write(reinterpret_cast<const unsigned char*>(decoded[i].data()), decoded[i].size());
            scanner.endOfStream();
            if (scanner.anywhere()) break;
        }
        if (!scanner.anywhere()) scanner.reach();
        answer.textReach = std::move(reach);
        answer.reached = true;
    } catch (...) {
        answer.reached = false;  // the check reads the page itself
    }
}

ContentScanAhead::~ContentScanAhead() { stopWorker(); }

PageContentScan ContentScanAhead::scanOf(QPDF& pdf, QPDFPageObjectHelper page, int pageIndex, long long contentVersion,
                                         const TextReachInput& text) {
    // Reading ahead pays only when pages are asked for in order, and with a second processor.
    const bool inOrder = pageIndex == lastAsked_ + 1;
    lastAsked_ = pageIndex;
    // The processor count is read from the system on every call: once is enough.
    static const bool secondProcessor = std::thread::hardware_concurrency() > 1;
    if (inOrder && !noWorker_ && secondProcessor) {
        readAhead(pdf, pageIndex, contentVersion, text);
    }
    Answer answer = take(pageIndex);
    if (answer.scanned && answer.version == contentVersion) {
        try {
            if (answer.streams == contentStreamIds(page)) {
                PageContentScan result{std::move(answer.scan), std::nullopt};
                if (text.fonts && answer.reached) result.textReach = std::move(answer.textReach);
                return result;
            }
        } catch (...) {
            // The page is read again below, where its damage is handled.
        }
    }
    return {scanContent(page), std::nullopt};
}

void ContentScanAhead::readAhead(QPDF& pdf, int from, long long version, const TextReachInput& text) {
    std::vector<int> wanted;
    {
        std::lock_guard lock(mutex_);
        // Keep about kPagesAhead pages in hand; read more once half of them are used.
        int inHand = 0;
        for (const auto& entry : answers_) inHand += entry.first >= from ? 1 : 0;
        if (inHand > kPagesAhead / 2) return;
        for (int index = from; index < from + kPagesAhead; ++index) {
            if (!answers_.count(index)) wanted.push_back(index);
        }
    }
    // Every page of the batch is read first and handed over at once: one wake-up per batch.
    std::vector<std::pair<Answer, std::optional<Job>>> batch;
    for (int index : wanted) {
        Answer answer;
        answer.version = version;
        std::optional<Job> job;
        try {
            const std::vector<QPDFObjectHandle>& all = pdf.getAllPages();
            if (index >= static_cast<int>(all.size())) break;
            QPDFPageObjectHelper page(all[static_cast<std::size_t>(index)]);
            answer.streams = contentStreamIds(page);
            if (std::optional<std::vector<EncodedStream>> encoded = readEncodedContent(page)) {
                job = Job{index, 0, std::move(*encoded), std::nullopt, {}};
                if (text.fonts) {
                    job->resources = textReachResourcesOf(pdf, page.getAttribute("/Resources", false), *text.fonts);
                    job->seenByText = streamsSeenByText(page, text.highestFileObjectId);
                }
            }
        } catch (...) {
            job.reset();
        }
        batch.emplace_back(std::move(answer), std::move(job));
    }
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        auto& [answer, job] = batch[i];
        const int index = wanted[i];
        answer.ticket = ++lastTicket_;
        // What cannot be read here is left to the library, on the caller's thread.
        answer.ready = !job || !startWorker();
        if (!answer.ready) {
            job->ticket = answer.ticket;
            jobs_.push_back(std::move(*job));
        }
        answers_[index] = std::move(answer);
    }
    if (!jobs_.empty()) workToDo_.notify_one();
}

bool ContentScanAhead::startWorker() {
    if (worker_.joinable()) return true;
    if (noWorker_) return false;
    try {
        worker_ = std::thread([this] { work(); });
        return true;
    } catch (const std::exception&) {
        noWorker_ = true;  // no thread to be had: every page is scanned where it is asked for
        return false;
    }
}

ContentScanAhead::Answer ContentScanAhead::take(int pageIndex) {
    std::unique_lock lock(mutex_);
    // The run has passed the pages before this one.
    answers_.erase(answers_.begin(), answers_.lower_bound(pageIndex));
    auto found = answers_.find(pageIndex);
    if (found == answers_.end()) return Answer{};
    if (!found->second.ready) {
        waiting_ = true;
        answered_.wait(lock, [&] { return found->second.ready; });
        waiting_ = false;
    }
    Answer answer = std::move(found->second);
    answers_.erase(found);
    return answer;
}

void ContentScanAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workToDo_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Answer scanned;
        scanJob(job, scanned);
        lock.lock();
        auto found = answers_.find(job.pageIndex);
        if (found != answers_.end() && found->second.ticket == job.ticket) {
            found->second.scan = std::move(scanned.scan);
            found->second.reached = scanned.reached;
            found->second.textReach = std::move(scanned.textReach);
            found->second.scanned = true;
            found->second.ready = true;
            if (waiting_) answered_.notify_one();
        }
    }
}

void ContentScanAhead::clear() {
    std::lock_guard lock(mutex_);
    jobs_.clear();
    answers_.clear();
    lastAsked_ = -2;
}

void ContentScanAhead::stopWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    workToDo_.notify_all();
    if (worker_.joinable()) worker_.join();
}

}  // namespace hostapp::engine
