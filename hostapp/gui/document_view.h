#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QScrollArea>

class QLabel;
class QPdfDocument;
class QTemporaryDir;

namespace hostapp::tables {
struct HostDocument;
}

// The host's document view: one page of the active document at a time, rendered with QtPdf at
// screen resolution onto white paper. A document with unsaved changes (what the plug-in has
// stamped) is shown as it is now, from a copy written for the purpose; the file stays untouched.
namespace hostapp::gui {

class DocumentView : public QScrollArea {
public:
    explicit DocumentView(QWidget* parent = nullptr);
    ~DocumentView() override;

    // Shows `document` (null: nothing), from its current state, at `page` or the nearest one.
    // Answers an empty text, else why the document could not be shown.
    std::string show(tables::HostDocument* document, int page = 0);
    // Shows the document again as it is now, at the same page.
    std::string refresh();

    int pageCount() const { return pageCount_; }
    int currentPage() const { return page_; }
    void showPage(int page);

    // The picture of the page shown, or a null image.
    const QImage& pageImage() const { return image_; }

private:
    void render();

    tables::HostDocument* document_ = nullptr;
    std::unique_ptr<QPdfDocument> pdf_;
    std::unique_ptr<QTemporaryDir> scratch_;
    QLabel* pageLabel_;
    QImage image_;
    int pageCount_ = 0;
    int page_ = 0;
};

}  // namespace hostapp::gui
