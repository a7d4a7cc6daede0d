/*
 * Appends a new revision to an existing PDF file without rewriting it. appendableRevision checks
 * that the file on disk ends in a clean trailer the update can chain to, and records its length,
 * last cross-reference offset and section kind. buildIncrementalUpdate then serialises the changed
 * and new objects of the QPDF document as a body placed after that length. It adds a
 * cross-reference table or stream of the same kind whose /Prev names the old one, and prepares two
 * equal-length tails, one naming the old section and one the new.
 */
#include "engine/incremental_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFXRefEntry.hh>
#include <zlib.h>

namespace hostapp::engine {

namespace {

// Unfiltered streams from this size on are compressed when appended (font programs, cmaps); the
// small page streams stay as they are, a deflate state costs more than it saves there.
constexpr std::size_t kCompressFrom = 1024;
// The tail is rewritten by the commit; within one page of the file that write cannot tear.
constexpr off_t kPageBytes = 4096;

std::string readAt(int fd, off_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        // pread may return fewer bytes than asked, hence the loop; an error or the end of the file
        // stops it and the result is cut to what was read.
        ssize_t read = ::pread(fd, bytes.data() + got, count - got, offset + static_cast<off_t>(got));
        if (read <= 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    return bytes;
}

bool isPdfSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

std::size_t skipSpaces(const std::string& text, std::size_t at) {
    while (at < text.size() && isPdfSpace(text[at])) ++at;
    return at;
}

// The offset after the last "startxref" of the file's end, when only "%%EOF" and white space follow it.
std::optional<off_t> startXrefOf(const std::string& end) {
    // rfind picks the last keyword, the one a reader follows; 9 is the length of "startxref".
    const std::size_t keyword = end.rfind("startxref");
    if (keyword == std::string::npos) return std::nullopt;
    std::size_t at = skipSpaces(end, keyword + 9);
    const std::size_t digits = at;
    long long offset = 0;
    // At most 18 digits are taken, which keeps the value within long long; a longer number leaves
    // a digit behind and then fails the %%EOF check.
    while (at < end.size() && std::isdigit(static_cast<unsigned char>(end[at])) && at - digits < 18) {
        offset = offset * 10 + (end[at++] - '0');
    }
    if (at == digits) return std::nullopt;
    at = skipSpaces(end, at);
    if (end.compare(at, 5, "%%EOF") != 0) return std::nullopt;
    if (skipSpaces(end, at + 5) != end.size()) return std::nullopt;
    return static_cast<off_t>(offset);
}

// "xref" for a table, "N G obj" for a stream; anything else is no section.
std::optional<bool> sectionIsStream(const std::string& start) {
    // Returns false for a classic table, true for an object header such as "12 0 obj" (a
    // cross-reference stream), and nothing otherwise; each number must be followed by PDF white
    // space.
    std::size_t at = skipSpaces(start, 0);
    if (start.compare(at, 4, "xref") == 0) return false;
    for (int number = 0; number < 2; ++number) {
        const std::size_t digits = at;
        while (at < start.size() && std::isdigit(static_cast<unsigned char>(start[at]))) ++at;
        if (at == digits || at >= start.size() || !isPdfSpace(start[at])) return std::nullopt;
        at = skipSpaces(start, at);
    }
    if (start.compare(at, 3, "obj") == 0) return true;
    return std::nullopt;
}

std::string deflated(const std::string& data) {
    // compressBound gives the worst-case output size, so one compress2 call suffices and length
    // then holds the real size; an empty result makes the caller keep the data uncompressed.
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::string out(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(length);
    return out;
}

void appendStream(std::string& out, QPDFObjectHandle stream) {
    // A shallow copy lets /Filter and /Length change in the written object without touching the
    // document's own dictionary.
    QPDFObjectHandle dictionary = stream.getDict().shallowCopy();
    // Raw data keeps any filters already applied, so a stream that has /Filter is written byte for
    // byte.
    std::shared_ptr<Buffer> raw = stream.getRawStreamData();
    std::string data(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
    if (!dictionary.hasKey("/Filter") && data.size() >= kCompressFrom) {
        if (std::string compressed = deflated(data); !compressed.empty()) {
            data = std::move(compressed);
            dictionary.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
            dictionary.removeKey("/DecodeParms");
        }
    }
    // /Length is always set to the bytes actually written, compressed or not.
    dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data.size())));
    out += dictionary.unparseResolved();
    out += "\nstream\n";
    out += data;
    out += "\nendstream\nendobj\n";
}

void appendObject(std::string& out, QPDF& pdf, QPDFObjGen id) {
    out += std::to_string(id.getObj()) + " " + std::to_string(id.getGen()) + " obj\n";
    QPDFObjectHandle object = pdf.getObjectByObjGen(id);
    if (object.isStream()) {
        appendStream(out, object);
        return;
    }
    // References inside the object stay references, so the objects they name keep entries of their
    // own.
    out += object.unparseResolved();
    out += "\nendobj\n";
}

struct Entry {
    QPDFObjGen id;
    off_t offset;
};

// Runs of consecutive object numbers: the subsections of a table, the /Index of a stream.
std::vector<std::pair<std::size_t, std::size_t>> runsOf(const std::vector<Entry>& entries) {
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // first entry, count
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only neighbouring entries are joined: object numbers 4, 5, 6, 9 give runs (first 0,
        // count 3) and (first 3, count 1).
        if (!runs.empty() && entries[i - 1].id.getObj() + 1 == entries[i].id.getObj()) {
            ++runs.back().second;
        } else {
            runs.emplace_back(i, 1);
        }
    }
    return runs;
}

// /Root, /Info and /ID of the file's trailer, written as they stand there.
std::string carriedTrailerKeys(QPDF& pdf) {
    QPDFObjectHandle trailer = pdf.getTrailer();
    std::string keys;
    for (const char* key : {"/Root", "/Info", "/ID"}) {
        // Carrying these keys lets a reader that stops at the newest trailer still find the
        // catalogue, info and identifier.
        if (trailer.hasKey(key)) keys += std::string(" ") + key + " " + trailer.getKey(key).unparse();
    }
    return keys;
}

void appendTable(std::string& out, QPDF& pdf, const RevisionBase& base, const std::vector<Entry>& entries,
                 long long size) {
    out += "xref\n";
    char line[32];
    for (const auto& [first, count] : runsOf(entries)) {
        out += std::to_string(entries[first].id.getObj()) + " " + std::to_string(count) + "\n";
        for (std::size_t i = first; i < first + count; ++i) {
            // Each entry line is exactly 20 bytes (10-digit offset, space, 5-digit generation,
            // space, n, space, newline), the fixed size a cross-reference table needs.
            std::snprintf(line, sizeof line, "%010lld %05d n \n", static_cast<long long>(entries[i].offset),
                          entries[i].id.getGen());
            out += line;
        }
    }
    // /Prev chains to the file's existing section, so objects not written here are still found
    // there.
    out += "trailer\n<< /Size " + std::to_string(size) + carriedTrailerKeys(pdf) + " /Prev " +
           std::to_string(base.lastXrefOffset) + " >>\n";
}

int bytesFor(unsigned long long value) {
    int bytes = 1;
    while (value >>= 8) ++bytes;
    return bytes;
}

void appendBigEndian(std::string& out, unsigned long long value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The entries (the stream's own last) as a cross-reference stream, unfiltered.
void appendXrefStream(std::string& out, QPDF& pdf, const RevisionBase& base, const std::vector<Entry>& entries,
                      long long size) {
    // The stream's own entry is last and lies at the highest offset, so this width fits every
    // offset; each row is type 1, the offset, then a two-byte generation, matching /W [1 n 2].
    const int offsetBytes = bytesFor(static_cast<unsigned long long>(entries.back().offset));
    std::string data;
    std::string index;
    for (const auto& [first, count] : runsOf(entries)) {
        index += " " + std::to_string(entries[first].id.getObj()) + " " + std::to_string(count);
    }
    for (const Entry& entry : entries) {
        data += '\x01';
        appendBigEndian(data, static_cast<unsigned long long>(entry.offset), offsetBytes);
        appendBigEndian(data, static_cast<unsigned long long>(entry.id.getGen()), 2);
    }
    // The stream is written unfiltered, so /Length is simply the byte count of the rows.
    out += std::to_string(entries.back().id.getObj()) + " " + std::to_string(entries.back().id.getGen()) +
           " obj\n<< /Type /XRef /Size " + std::to_string(size) +
           " /W [1 " + std::to_string(offsetBytes) + " 2] /Index [" + index + " ]" + carriedTrailerKeys(pdf) +
           " /Prev " + std::to_string(base.lastXrefOffset) + " /Length " + std::to_string(data.size()) +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
}

std::string tailNaming(off_t xrefOffset) { return "startxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n"; }

}  // namespace

int highestObjectIdOf(QPDF& pdf) {
    const std::map<QPDFObjGen, QPDFXRefEntry> table = pdf.getXRefTable();
    // The ordered table's last key has the highest object number; an empty table gives 0.
    return table.empty() ? 0 : table.rbegin()->first.getObj();
}

std::optional<RevisionBase> appendableRevision(QPDF& pdf, int fd, int highestObjectId, std::string& why) {
    if (pdf.isEncrypted()) {
        why = "encrypted";
        return std::nullopt;
    }
    if (pdf.isLinearized()) {
        why = "linearized";
        return std::nullopt;
    }
    struct stat file {};
    // A failing fstat yields length 0, and the file is then refused like an empty one.
    const off_t length = ::fstat(fd, &file) == 0 ? file.st_size : 0;
    if (length <= 0 || readAt(fd, 0, 5) != "%PDF-") {
        why = "no header at the start";
        return std::nullopt;
    }
    // Only the last 1024 bytes are searched for startxref; shorter files are read whole.
    const off_t endBytes = std::min<off_t>(length, 1024);
    std::optional<off_t> xref = startXrefOf(readAt(fd, length - endBytes, static_cast<std::size_t>(endBytes)));
    // The offset must lie inside the file, and the 64 bytes there must open a table or an object;
    // this also tells which kind of section the update repeats.
    std::optional<bool> stream = xref && *xref < length ? sectionIsStream(readAt(fd, *xref, 64)) : std::nullopt;
    if (!stream) {
        why = "no clean trailer at the end";
        return std::nullopt;
    }
    QPDFObjectHandle trailer = pdf.getTrailer();
    // A table trailer with /XRefStm has a companion stream as well; the update writes one kind
    // only and does not chain onto such a file.
    if (!*stream && trailer.hasKey("/XRefStm")) {
        why = "hybrid cross-reference";
        return std::nullopt;
    }
    QPDFObjectHandle size = trailer.getKey("/Size");
    // /Size becomes the floor of the new trailer's /Size.
    if (!size.isInteger() || size.getIntValue() <= 0) {
        why = "no /Size";
        return std::nullopt;
    }
    RevisionBase base;
    base.length = length;
    base.lastXrefOffset = *xref;
    base.xrefStream = *stream;
    base.highestObjectId = highestObjectId;
    base.size = size.getIntValue();
    return base;
}

namespace {

// The changed objects of the file and every new object, appended to `body`; where each starts.
std::vector<Entry> appendObjects(std::string& body, QPDF& pdf, const RevisionBase& base,
                                 const std::set<QPDFObjGen>& changed) {
    std::vector<Entry> entries;
    auto append = [&](QPDFObjGen id) {
        // The body will start at base.length, so an object's file offset is that plus the body's
        // length before it.
        entries.push_back({id, base.length + static_cast<off_t>(body.size())});
        appendObject(body, pdf, id);
    };
    for (QPDFObjGen id : changed) {
        // Changed objects above the file's highest number are left to the loop below, which writes
        // them with the new objects.
        if (id.getObj() <= base.highestObjectId) append(id);
    }
    // Numbers between the file's highest and the first new object are references to objects the
    // file lacks; they read as null and stay unwritten.
    const int highest = static_cast<int>(pdf.getObjectCount());
    for (int id = base.highestObjectId + 1; id <= highest; ++id) {
        if (!pdf.getObjectByID(id, 0).isNull()) append(QPDFObjGen(id, 0));
    }
    return entries;
}

// Both tails padded to one length, the final one starting where it cannot cross a page of the file.
void setTails(win::sys::AppendedUpdate& update, const RevisionBase& base, off_t xrefOffset) {
    update.finalTail = tailNaming(xrefOffset);
    update.provisionalTail = tailNaming(base.lastXrefOffset);
    // Both tails are padded with leading spaces to one length, so either fills the same bytes at
    // the end; the provisional one names the old cross-reference section.
    const std::size_t tailBytes = std::max(update.finalTail.size(), update.provisionalTail.size());
    update.finalTail.insert(0, tailBytes - update.finalTail.size(), ' ');
    update.provisionalTail.insert(0, tailBytes - update.provisionalTail.size(), ' ');
    const off_t tailAt = base.length + static_cast<off_t>(update.body.size());
    // When the tail would cross a 4096-byte page, the body is padded to that page's end. For
    // example, with tailAt % 4096 = 4080 and a 30-byte tail, 15 spaces and a newline move the tail
    // to the start of the next page.
    if (tailAt % kPageBytes + static_cast<off_t>(tailBytes) > kPageBytes) {
        update.body.append(static_cast<std::size_t>(kPageBytes - tailAt % kPageBytes - 1), ' ');
        update.body += '\n';
    }
}

}  // namespace

win::sys::AppendedUpdate buildIncrementalUpdate(QPDF& pdf, const RevisionBase& base,
                                                const std::set<QPDFObjGen>& changed, int& highestObjectId) {
    win::sys::AppendedUpdate update;
    // The leading newline keeps the first appended object off the old file's last line when that
    // line has no line end.
    update.body = "\n";
    std::vector<Entry> entries = appendObjects(update.body, pdf, base, changed);
    // /Size is one past the highest number in use and never drops below the old /Size.
    long long size = std::max<long long>(base.size, static_cast<long long>(pdf.getObjectCount()) + 1);
    const off_t xrefOffset = base.length + static_cast<off_t>(update.body.size());
    if (base.xrefStream) {
        // The stream's own number is taken from the document, so no later object gets it.
        const QPDFObjGen xrefId = pdf.makeIndirectObject(QPDFObjectHandle::newNull()).getObjGen();
        size = std::max<long long>(size, xrefId.getObj() + 1LL);
        entries.push_back({xrefId, xrefOffset});
        appendXrefStream(update.body, pdf, base, entries, size);
    } else {
        appendTable(update.body, pdf, base, entries, size);
    }
    // Reported back through the reference as one less than the new /Size.
    highestObjectId = static_cast<int>(size - 1);
    setTails(update, base, xrefOffset);
    return update;
}

}  // namespace hostapp::engine
