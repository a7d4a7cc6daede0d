#pragma once

#include <functional>
#include <string>

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>
#include <QPdfView>

namespace hostapp::tables {
struct HostDocument;
}

// A view of one host document: its pages one below the other, drawn by QtPdf at the screen's
// device pixel ratio, with zoom and fit modes and page navigation. It shows the document as it is
// now: a document with unsaved changes (what the plug-in stamped) is written to memory and shown
// from there, so its file stays untouched.
namespace hostapp::gui {

class DocumentView : public QPdfView {
public:
    explicit DocumentView(QWidget* parent = nullptr);
    ~DocumentView() override;

    // Shows `document` (null: nothing). Showing the same document again keeps the place in it.
    // Answers an empty text, else why the document cannot be shown.
    std::string show(tables::HostDocument* document);
    // Shows the document again as it is now, at the same place.
    std::string refresh();
    // The document was closed elsewhere: shows nothing and never touches it again.
    void forgetDocument();
    tables::HostDocument* hostDocument() const { return document_; }

    int pageCount() const;
    // The page in the upper part of the view, from 0.
    int currentPage() const;
    void goToPage(int page);
    void goToPreviousPage() { goToPage(currentPage() - 1); }
    void goToNextPage() { goToPage(currentPage() + 1); }
    void goToFirstPage() { goToPage(0); }
    void goToLastPage() { goToPage(pageCount() - 1); }

    // Zooming leaves the fit modes; a fit mode follows the window's size.
    void zoomIn();
    void zoomOut();
    void showActualSize();
    void fitWidth();
    void fitPage();
    // Screen pixels per pixel of the page at 96 dpi, as the page is drawn now (1 is actual size).
    double effectiveZoom() const;

    // The text of a page as QtPdf extracts it from what is shown.
    QString pageText(int page);

    // Called after the page shown, the zoom or the document changed.
    void setPlaceChanged(std::function<void()> changed) { placeChanged_ = std::move(changed); }

protected:
    // Page Up, Page Down, Home and End move by whole pages here, not by a screenful.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string load(tables::HostDocument& document);
    // Moves as a page key says; false for another key.
    bool moveByPageKey(int key);
    void setZoom(double factor);
    void tellPlaceChanged();

    tables::HostDocument* document_ = nullptr;
    QPdfDocument pdf_;
    QByteArray bytes_;  // the document written to memory, read by QtPdf for as long as it is shown
    QBuffer buffer_;
    std::function<void()> placeChanged_;
};

}  // namespace hostapp::gui
