#include "engine/content_scan_ahead.h"

#include <algorithm>
#include <exception>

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

}  // namespace

ContentScanAhead::ContentScanAhead() = default;

ContentScanAhead::~ContentScanAhead() { stopWorker(); }

std::optional<ContentScan> ContentScanAhead::scanOf(QPDF& pdf, QPDFPageObjectHelper page, int pageIndex,
                                                    long long contentVersion) {
    // Reading ahead pays only when pages are asked for in order, and with a second processor.
    const bool inOrder = pageIndex == lastAsked_ + 1;
    lastAsked_ = pageIndex;
    if (inOrder && !noWorker_ && !getenv("QM_NOAHEAD") && std::thread::hardware_concurrency() > 1) {
        readAhead(pdf, pageIndex, contentVersion);
    }
    Answer answer = take(pageIndex);
    if (answer.scanned && answer.version == contentVersion) {
        try {
            if (answer.streams == contentStreamIds(page)) return answer.scan;
        } catch (...) {
            // The page is read again below, where its damage is handled.
        }
    }
    return scanContent(page);
}

void ContentScanAhead::readAhead(QPDF& pdf, int from, long long version) {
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
    std::vector<std::pair<Answer, std::optional<std::vector<EncodedStream>>>> batch;
    for (int index : wanted) {
        Answer answer;
        answer.version = version;
        std::optional<std::vector<EncodedStream>> encoded;
        try {
            const std::vector<QPDFObjectHandle>& all = pdf.getAllPages();
            if (index >= static_cast<int>(all.size())) break;
            QPDFPageObjectHelper page(all[static_cast<std::size_t>(index)]);
            answer.streams = contentStreamIds(page);
            encoded = readEncodedContent(page);
        } catch (...) {
            encoded.reset();
        }
        batch.emplace_back(std::move(answer), std::move(encoded));
    }
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        auto& [answer, encoded] = batch[i];
        const int index = wanted[i];
        answer.ticket = ++lastTicket_;
        // What cannot be read here is left to the library, on the caller's thread.
        answer.ready = !encoded || !startWorker();
        if (!answer.ready) jobs_.push_back(Job{index, answer.ticket, std::move(*encoded)});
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
        std::optional<ContentScan> scan = scanEncodedContent(job.streams);
        lock.lock();
        auto found = answers_.find(job.pageIndex);
        if (found != answers_.end() && found->second.ticket == job.ticket) {
            found->second.scan = std::move(scan);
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
