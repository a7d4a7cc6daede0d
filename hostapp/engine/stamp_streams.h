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
// - drawing streams: the stamp's own operators. A stamp of a few hundred bytes is stored as it
//   is: deflating it saves about a hundred bytes but cost more than the rest of stamping the page
//   (zlib's fixed cost per stream), and the writer is told to leave it so. Longer drawings are
//   deflated with one small compression state reused for every stream.
class StampStreams {
public:
    StampStreams();
    ~StampStreams();
    StampStreams(const StampStreams&) = delete;
    StampStreams& operator=(const StampStreams&) = delete;

    // The stream of `pdf` holding `data`, made on first use.
    QPDFObjectHandle shared(QPDF& pdf, const std::string& data);
    // A new stream of `pdf` holding `data`, deflated from kDeflatedFrom bytes on (or as it is if
    // compression fails).
    QPDFObjectHandle drawing(QPDF& pdf, const std::string& data);
    static constexpr std::size_t kDeflatedFrom = 1024;
    // Forgets the shared streams (the reading state they belong to goes away).
    void clear() { shared_.clear(); }

private:
    class Deflater;

    std::map<std::string, QPDFObjectHandle> shared_;
    std::unique_ptr<Deflater> deflater_;
};

}  // namespace hostapp::engine
