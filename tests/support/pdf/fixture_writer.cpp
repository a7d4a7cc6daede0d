/*
 * Builds a PDF in memory with qpdf from a FixtureDocument and writes it to disk. One Helvetica
 * font object is shared by every page. The page tree is assembled key by key, and the inherited
 * values go on the node that directly holds the pages, which is either the root or one nested
 * /Pages node under it. writeFixture calls the helpers in a fixed order: the parent gets its
 * inherited keys first, each page is made with a /Parent pointing back at it, and /Count is set
 * once all kids are appended. Streams stay uncompressed, and the file ID is static unless the file
 * is encrypted.
 */
#include "support/pdf/fixture_writer.h"

#include <sstream>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

namespace testsupport {
namespace {

// qpdf's Rectangle takes lower-left x, lower-left y, upper-right x, upper-right y, so Rect's left,
// bottom, right and top are passed in that order.
QPDFObjectHandle rectangle(const Rect& r) {
    return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(r.left, r.bottom, r.right, r.top));
}

// With indirectFonts the /Font dictionary becomes its own object that is referenced from
// /Resources; otherwise it is embedded directly. In both cases it names the one shared Helvetica
// object as /F1.
QPDFObjectHandle fontResources(QPDFObjectHandle helvetica, bool indirectFonts, QPDF& pdf) {
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", helvetica);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", indirectFonts ? pdf.makeIndirectObject(fonts) : fonts);
    return resources;
}

// Each key is written only when the document supplies it. Resources land on this node only in
// PageTree mode, where every page inherits them.
void setInherited(QPDFObjectHandle node, const FixtureDocument& document, QPDFObjectHandle helvetica, QPDF& pdf) {
    if (document.inheritedMediaBox) {
        node.replaceKey("/MediaBox", rectangle(*document.inheritedMediaBox));
    }
    if (document.inheritedRotate) {
        node.replaceKey("/Rotate", QPDFObjectHandle::newInteger(*document.inheritedRotate));
    }
    if (document.resources == FixtureResources::PageTree) {
        node.replaceKey("/Resources", fontResources(helvetica, true, pdf));
    }
}

QPDFObjectHandle makePage(QPDF& pdf, const FixturePage& fixture, const FixtureDocument& document,
                          QPDFObjectHandle helvetica, QPDFObjectHandle parent) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/Parent", parent);
    if (fixture.mediaBox) {
        page.replaceKey("/MediaBox", rectangle(*fixture.mediaBox));
    }
    if (fixture.rotate) {
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(*fixture.rotate));
    }
    // In EachPage mode every page gets its own direct /Resources and /Font dictionaries, but all
    // of them reference the same Helvetica object.
    if (document.resources == FixtureResources::EachPage) {
        page.replaceKey("/Resources", fontResources(helvetica, false, pdf));
    }
    // The content bytes are stored as given; writing with stream compression off keeps them
    // readable in the output file.
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, fixture.content));
    return pdf.makeIndirectObject(page);
}

// The node starts with no kids and a count of 0. The caller appends the pages and sets /Count
// afterwards.
QPDFObjectHandle makePagesNode(QPDF& pdf, QPDFObjectHandle parent) {
    QPDFObjectHandle node = QPDFObjectHandle::newDictionary();
    node.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
    node.replaceKey("/Kids", QPDFObjectHandle::newArray());
    node.replaceKey("/Count", QPDFObjectHandle::newInteger(0));
    node.replaceKey("/Parent", parent);
    return pdf.makeIndirectObject(node);
}

}  // namespace

void writeFixture(const std::string& path, const FixtureDocument& document,
                  const std::optional<FixtureEncryption>& encryption) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle helvetica = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    // The page tree is built by hand: the library's addPage pushes inherited values down to the pages.
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle parent = root;
    // Both the root and the nested node report the full page count, because every page hangs under
    // the single nested node.
    const auto count = [&] { return QPDFObjectHandle::newInteger(static_cast<long long>(document.pages.size())); };
    if (document.nestedTree) {
        parent = makePagesNode(pdf, root);
        root.getKey("/Kids").appendItem(parent);
        // The root's /Count is the number of pages below it, not its one kid. With 3 pages it is
        // 3.
        root.replaceKey("/Count", count());
    }
    setInherited(parent, document, helvetica, pdf);
    for (const FixturePage& page : document.pages) {
        parent.getKey("/Kids").appendItem(makePage(pdf, page, document, helvetica, parent));
    }
    // This runs after every page is appended. For a flat tree, parent is the root itself.
    parent.replaceKey("/Count", count());

    QPDFWriter writer(pdf, path.c_str());
    writer.setCompressStreams(false);
    // A static ID makes repeated runs write identical bytes for the same document.
    writer.setStaticID(true);
    if (encryption) {
        // This uses R6 encryption with full printing and encrypted metadata. Accessibility,
        // extraction and assembly are always allowed, while the three modification permissions
        // follow allowModify.
        writer.setR6EncryptionParameters(encryption->userPassword.c_str(), encryption->ownerPassword.c_str(), true,
                                         true, true, encryption->allowModify, encryption->allowModify,
                                         encryption->allowModify, qpdf_r3p_full, true);
        writer.setStaticID(false);
    }
    writer.write();
}

std::string showTextContent(const std::string& text, double x, double y) {
    std::ostringstream out;
    // The text goes between the parentheses as given, byte for byte, with no escaping. For
    // example, ("Hi", 72, 720) gives "BT /F1 12 Tf 72 720 Td (Hi) Tj ET\n".
    out << "BT /F1 12 Tf " << x << ' ' << y << " Td (" << text << ") Tj ET\n";
    return out.str();
}

}  // namespace testsupport
