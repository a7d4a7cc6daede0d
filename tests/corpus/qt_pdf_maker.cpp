// Writes a PDF the way Qt applications print: mixed paper sizes and orientations, Latin and
// Japanese text, and a drawing. The corpus numbers it like any other producer's file.
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Paper size, orientation and UTF-8 text for one page of the output.
struct PlannedPage {
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    const char* text;
};

const PlannedPage kPages[] = {
    {QPageSize::A4, QPageLayout::Portrait, "Qt page 1: A4 portrait"},
    {QPageSize::Letter, QPageLayout::Landscape, "Qt page 2: Letter landscape"},
    {QPageSize::A5, QPageLayout::Portrait, "Qt page 3: A5 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
    {QPageSize::JisB5, QPageLayout::Landscape, "Qt page 4: JIS B5 landscape"},
};

// The text is inset 200 device units from the viewport's edges and the frame 100, so each stays
// inside whatever page size the layout gives.
void drawPage(QPainter& painter, const PlannedPage& page) {
    const QRect area = painter.viewport();
    painter.drawText(area.adjusted(200, 200, -200, -200), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(page.text));
    painter.drawRect(area.adjusted(100, 100, -100, -100));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.pdf\n", argv[0]);
        return 2;
    }
    // Painting text needs a GUI application object to exist first.
    QGuiApplication application(argc, argv);
    QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
    writer.setCreator(QStringLiteral("Quillmark corpus"));
    // The first page's layout is set before the painter begins, since beginning starts the first
    // page with the current layout.
    writer.setPageLayout(QPageLayout(QPageSize(kPages[0].size), kPages[0].orientation, QMarginsF()));
    QPainter painter(&writer);
    bool first = true;
    for (const PlannedPage& page : kPages) {
        if (!first) {
            // The new layout is set before newPage, so the page it opens takes the new size and
            // orientation.
            writer.setPageLayout(QPageLayout(QPageSize(page.size), page.orientation, QMarginsF()));
            writer.newPage();
        }
        first = false;
        drawPage(painter, page);
    }
    // end() returns false when the document could not be finished, which becomes exit code 1.
    return painter.end() ? 0 : 1;
}
