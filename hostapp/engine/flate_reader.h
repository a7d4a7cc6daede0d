#pragma once

#include <cstddef>

#include <qpdf/Pipeline.hh>

namespace hostapp::engine {

// Inflates a FlateDecode stream's raw data into another pipeline, reusing one zlib state for
// every stream it reads: a state of its own per stream (allocated, initialised and freed again)
// cost more than inflating the few kilobytes most page contents hold.
class FlateReader : public Pipeline {
public:
    FlateReader();
    ~FlateReader() override;
    FlateReader(const FlateReader&) = delete;
    FlateReader& operator=(const FlateReader&) = delete;

    // Starts a new stream whose decoded bytes go to `next`.
    void start(Pipeline& next);
    void write(unsigned char const* data, size_t length) override;
    // The stream's data ended; ok() tells whether it was a whole, valid zlib stream.
    void finish() override;
    bool ok() const { return state_ == State::Ended; }

private:
    enum class State { Reading, Ended, Failed };

    struct Zlib;
    Zlib* zlib_;
    Pipeline* output_ = nullptr;
    State state_ = State::Failed;
};

}  // namespace hostapp::engine
