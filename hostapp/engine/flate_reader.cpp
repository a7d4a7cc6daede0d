/*
 * Inflates FlateDecode data through one zlib state that start() resets for each stream instead of
 * building a new one. write() feeds input in pieces of at most 1 GiB, because avail_in is a uInt,
 * and passes each 16 KiB of output straight on. The state moves from Reading to Ended at the zlib
 * stream's end, or to Failed on an error. After either, further input is ignored.
 */
#include "engine/flate_reader.h"

#include <zlib.h>

namespace hostapp::engine {

struct FlateReader::Zlib {
    z_stream stream{};
    bool ready = false;
};

FlateReader::FlateReader() : Pipeline("flate reader", nullptr), zlib_(new Zlib) {
    zlib_->ready = inflateInit(&zlib_->stream) == Z_OK;
}

FlateReader::~FlateReader() {
    if (zlib_->ready) inflateEnd(&zlib_->stream);
    delete zlib_;
}

void FlateReader::start(Pipeline& next) {
    output_ = &next;
    // A constructor whose inflateInit failed leaves every stream Failed, so ok() reports false
    // instead of inflating with an unusable state.
    state_ = zlib_->ready && inflateReset(&zlib_->stream) == Z_OK ? State::Reading : State::Failed;
}

void FlateReader::write(unsigned char const* data, size_t length) {
    z_stream& stream = zlib_->stream;
    unsigned char decoded[16384];
    while (length > 0 && state_ == State::Reading) {
        const uInt taken = length > 1u << 30 ? 1u << 30 : static_cast<uInt>(length);
        stream.next_in = const_cast<unsigned char*>(data);
        stream.avail_in = taken;
        do {
            stream.next_out = decoded;
            stream.avail_out = sizeof decoded;
            const int result = inflate(&stream, Z_NO_FLUSH);
            const size_t produced = sizeof decoded - stream.avail_out;
            if (produced > 0) output_->write(decoded, produced);
            if (result == Z_STREAM_END) {
                state_ = State::Ended;  // anything after the end is not content
            } else if (result != Z_OK && !(result == Z_BUF_ERROR && stream.avail_in == 0)) {
                state_ = State::Failed;
            }
        } while (state_ == State::Reading && (stream.avail_in > 0 || stream.avail_out == 0));
        data += taken;
        length -= taken;
    }
}

void FlateReader::finish() {
    if (state_ == State::Reading) state_ = State::Failed;  // cut off before its end
}

}  // namespace hostapp::engine
