#pragma once

#include <map>
#include <memory>
#include <string>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace hostapp::engine {

// Makes the small streams a stamped page gets, for one reading state of a document, each with the
// host's stamp mark (see stamp_mark.h):
// - shared streams: one stream object per distinct content (the graphics state saves in front of
//   a page's content), referenced by every page that needs it;
// - compressed streams: the stamp's own operators, deflated with one small compression state
//   reused for every stream, so the writer passes them through instead of starting a full-size
//   deflate state for each of thousands of streams of a few hundred bytes.
class StampStreams {
public:
    StampStreams();
    ~StampStreams();
    StampStreams(const StampStreams&) = delete;
    StampStreams& operator=(const StampStreams&) = delete;

    // The stream of `pdf` holding `data`, made on first use.
    QPDFObjectHandle shared(QPDF& pdf, const std::string& data);
    // A new stream of `pdf` holding `data`, compressed (or as it is if compression fails).
    QPDFObjectHandle compressed(QPDF& pdf, const std::string& data);
    // Forgets the shared streams (the reading state they belong to goes away).
    void clear() { shared_.clear(); }

private:
    class Deflater;

    std::map<std::string, QPDFObjectHandle> shared_;
    std::unique_ptr<Deflater> deflater_;
};

}  // namespace hostapp::engine
