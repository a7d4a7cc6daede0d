/*
 * Builds PDF files as plain strings, one object at a time, so that tests can hand readers
 * structures no PDF library would write. rawPdf numbers the objects from 1 in vector order and
 * makes object 1 the /Root. It records each object's byte offset from the string's length just
 * before appending it, then writes the cross-reference table, the trailer and startxref after the
 * objects. rawOnePagePdf and rawDeepPageTreePdf put their objects in a fixed order that their own
 * " 0 R" references rely on, so changing that order breaks every reference.
 */
#include "support/pdf/raw_pdf.h"

#include <cstdio>

namespace testsupport {

namespace {

std::string offsetEntry(std::size_t offset) {
    char line[24];
    // Each entry is exactly 20 bytes: a ten-digit offset, generation 00000, "n", a space and a
    // newline. Offset 15 gives "0000000015 00000 n \n", and the buffer leaves room for the
    // terminating NUL.
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    return line;
}

std::string reference(std::size_t number) { return std::to_string(number) + " 0 R"; }

const char kHelvetica[] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

}  // namespace

std::string rawPdf(const std::vector<std::string>& objects) {
    // The second line is a comment of four bytes above 127, the usual mark that the file holds
    // binary data.
    std::string file = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    // One subsection from object 0 that counts the objects plus the free head entry 0, so three
    // objects give "0 4".
    std::string table = "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, so it points at the "k 0 obj" line.
        table += offsetEntry(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // startxref must give the offset of the "xref" keyword, which is the current end of the file.
    const std::size_t start = file.size();
    file += table;
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(start) + "\n%%EOF\n";
    return file;
}

std::string rawStream(const std::string& data) {
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

std::string rawOnePagePdf(const std::string& content, const std::string& pageEntries,
                          const std::vector<std::string>& moreObjects) {
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R " + pageEntries + " >>",
        kHelvetica,
        rawStream(content),
    };
    objects.insert(objects.end(), moreObjects.begin(), moreObjects.end());
    return rawPdf(objects);
}

std::string rawDeepPageTreePdf(int levels, bool catalogNamesThePage) {
    // 1 catalog, 2 .. levels + 1 the /Pages nodes from the root down, then the page, its content, its font.
    const std::size_t page = static_cast<std::size_t>(levels) + 2;
    // With levels 3, objects 2 to 4 are /Pages nodes, 5 is the page, 6 its content and 7 the font;
    // the flag points the catalog at 5 instead of 2.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages " + reference(catalogNamesThePage ? page : 2) + " >>"};
    for (std::size_t node = 2; node < page; ++node) {
        // Only the top node, object 2, has no /Parent.
        const std::string parent = node == 2 ? "" : " /Parent " + reference(node - 1);
        objects.push_back("<< /Type /Pages /Kids [" + reference(node + 1) + "] /Count 1" + parent + " >>");
    }
    objects.push_back("<< /Type /Page /Parent " + reference(page - 1) + " /MediaBox [0 0 595 842] /Contents " +
                      reference(page + 1) + " /Resources << /Font << /F1 " + reference(page + 2) + " >> >> >>");
    objects.push_back(rawStream("BT /F1 12 Tf 72 720 Td (deep) Tj ET"));
    objects.push_back(kHelvetica);
    return rawPdf(objects);
}

}  // namespace testsupport
