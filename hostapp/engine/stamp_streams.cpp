#include "engine/stamp_streams.h"

#include <zlib.h>

#include "engine/stamp_mark.h"

namespace hostapp::engine {

// One zlib state for the whole run; a small window and hash table suit streams of a few hundred
// bytes and make the reset between streams cheap.
class StampStreams::Deflater {
public:
    Deflater() { ready_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 10, 2, Z_DEFAULT_STRATEGY) == Z_OK; }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // The zlib stream of `data`, or empty when compression failed.
    std::string deflate(const std::string& data) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return {};
        std::string out(deflateBound(&stream_, static_cast<uLong>(data.size())), '\0');
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream_.avail_in = static_cast<uInt>(data.size());
        stream_.next_out = reinterpret_cast<Bytef*>(out.data());
        stream_.avail_out = static_cast<uInt>(out.size());
        if (::deflate(&stream_, Z_FINISH) != Z_STREAM_END) return {};
        out.resize(out.size() - stream_.avail_out);
        return out;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

StampStreams::StampStreams() : deflater_(std::make_unique<Deflater>()) {}
StampStreams::~StampStreams() = default;

namespace {

// A stream the writer copies as it is instead of compressing it with a fresh state of its own.
QPDFObjectHandle storedAsItIs(QPDFObjectHandle stream) {
    stream.setFilterOnWrite(false);
    return stream;
}

}  // namespace

QPDFObjectHandle StampStreams::shared(QPDF& pdf, const std::string& data) {
    auto [found, added] = shared_.try_emplace(data);
    if (added) found->second = storedAsItIs(newMarkedStream(pdf, data));
    return found->second;
}

QPDFObjectHandle StampStreams::drawing(QPDF& pdf, const std::string& data) {
    std::string deflated = data.size() >= kDeflatedFrom ? deflater_->deflate(data) : std::string();
    if (deflated.empty()) return storedAsItIs(newMarkedStream(pdf, data));
    QPDFObjectHandle stream = newMarkedStream(pdf, std::string());
    stream.replaceStreamData(deflated, QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    return stream;
}

}  // namespace hostapp::engine
