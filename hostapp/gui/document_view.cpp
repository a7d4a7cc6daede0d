/*
 * A QPdfView that shows a host document through its own QPdfDocument, loaded either from the
 * document's file or from bytes the engine writes to memory. show keeps the scroll place when the
 * same document is shown again and otherwise starts at the top. Page navigation, zoom and the page
 * keys all work in whole pages on top of QPdfView's navigator. Every change of page, zoom or fit
 * mode, and each resize in a fit mode, reaches the one callback set with setPlaceChanged.
 */
#include "gui/document_view.h"

#include <algorithm>
#include <exception>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QScreen>
#include <QScrollBar>

#include "tables/host_objects.h"
#include "tables/host_paths.h"

namespace hostapp::gui {
namespace {

// Zooming in from 1.0 gives 1.25, then 1.5625; setZoom keeps every factor within 0.1 to 8.0.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

// Logical pixels per point at zoom 1, as QPdfView lays pages out.
double pixelsPerPoint() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dpi is assumed: 96 / 72 gives about 1.33 pixels per point.
    return (screen != nullptr ? screen->logicalDotsPerInch() : 96.0) / 72.0;
}

}  // namespace

DocumentView::DocumentView(QWidget* parent) : QPdfView(parent) {
    setDocument(&pdf_);
    setPageMode(PageMode::MultiPage);
    setZoomMode(ZoomMode::FitToWidth);
    setFocusPolicy(Qt::StrongFocus);
    // Page, zoom and fit-mode changes all go to the same callback.
    connect(pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { tellPlaceChanged(); });
    connect(this, &QPdfView::zoomFactorChanged, this, [this] { tellPlaceChanged(); });
    connect(this, &QPdfView::zoomModeChanged, this, [this] { tellPlaceChanged(); });
}

DocumentView::~DocumentView() {
    // Members are destroyed before the QPdfView base, so the base is detached from pdf_ while pdf_
    // still exists.
    setDocument(nullptr);
    pdf_.close();
}

std::string DocumentView::show(tables::HostDocument* document) {
    // Computed before document_ is overwritten; the scroll values are read before loading resets
    // them.
    const bool sameDocument = document != nullptr && document == document_;
    const int horizontal = horizontalScrollBar()->value();
    const int vertical = verticalScrollBar()->value();
    document_ = document;
    std::string why;
    // A document without an engine is shown as nothing, like a null one.
    if (document == nullptr || document->engine == nullptr) {
        pdf_.close();
        buffer_.close();
        bytes_.clear();
    } else {
        why = load(*document);
    }
    // The saved place comes back only for the same document loaded without error; any other case
    // starts at the top of the first page.
    if (sameDocument && why.empty()) {
        horizontalScrollBar()->setValue(horizontal);
        verticalScrollBar()->setValue(vertical);
    } else {
        verticalScrollBar()->setValue(0);
    }
    tellPlaceChanged();
    return why;
}

std::string DocumentView::refresh() {
    return show(document_);
}

void DocumentView::forgetDocument() {
    show(nullptr);
}

// An unchanged document is read from its file; a changed one from its current state in memory.
std::string DocumentView::load(tables::HostDocument& document) {
    // pdf_ is closed before the buffer and bytes it may still be reading are released.
    pdf_.close();
    buffer_.close();
    bytes_.clear();
    try {
        if (!document.engine->modified()) {
            const QString file = QString::fromStdString(tables::systemPathOf(document.path));
            if (pdf_.load(file) != QPdfDocument::Error::None) {
                return "the document cannot be rendered";
            }
            return {};
        }
        // writeToMemory may throw; the exception's message becomes the reason given to the caller.
        const std::string written = document.engine->writeToMemory();
        bytes_ = QByteArray(written.data(), static_cast<qsizetype>(written.size()));
    } catch (const std::exception& error) {
        return error.what();
    }
    // bytes_ is a member, so the data read through buffer_ outlives this call.
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    pdf_.load(&buffer_);
    // Loading from a device gives no result, so the status tells whether it worked.
    if (pdf_.status() != QPdfDocument::Status::Ready) {
        pdf_.close();
        return "the document cannot be rendered";
    }
    return {};
}

int DocumentView::pageCount() const {
    // A closed or failed document counts as having no pages, so navigation and zoom treat it as
    // empty.
    return pdf_.status() == QPdfDocument::Status::Ready ? pdf_.pageCount() : 0;
}

int DocumentView::currentPage() const {
    // Kept in range: a navigator left at page 5 of a 3-page document gives 2.
    return pageCount() == 0 ? 0 : std::clamp(pageNavigator()->currentPage(), 0, pageCount() - 1);
}

// The navigator scrolls to a page only when the page it holds changes: to show the top of the
// page it already holds, it is moved away and back.
void DocumentView::goToPage(int page) {
    const int count = pageCount();
    if (count == 0) return;
    const int target = std::clamp(page, 0, count - 1);
    QPdfPageNavigator* navigator = pageNavigator();
    if (target == navigator->currentPage()) {
        if (count == 1) {
            // With one page there is nothing to bounce through: a request for that page scrolls to
            // its top, and any request clamped onto it scrolls to its bottom.
            verticalScrollBar()->setValue(target == page ? 0 : verticalScrollBar()->maximum());
            return;
        }
        // Bounces through page 1 when the target is 0, else through the page before the target.
        navigator->jump(target == 0 ? 1 : target - 1, {}, zoomFactor());
    }
    navigator->jump(target, {}, zoomFactor());
    // A request past the end lands at the bottom of the last page: page 5 of 4 goes to page 3 and
    // scrolls to the maximum.
    if (page > target) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void DocumentView::zoomIn() {
    // Starts from the zoom actually shown, so leaving a fit mode zooms from the size on screen.
    setZoom(effectiveZoom() * kZoomStep);
}

void DocumentView::zoomOut() {
    setZoom(effectiveZoom() / kZoomStep);
}

void DocumentView::showActualSize() {
    setZoom(1.0);
}

void DocumentView::fitWidth() {
    setZoomMode(ZoomMode::FitToWidth);
}

void DocumentView::fitPage() {
    setZoomMode(ZoomMode::FitInView);
}

void DocumentView::setZoom(double factor) {
    // The page is taken before the zoom changes and shown again after it, since the new zoom moves
    // the content.
    const int page = currentPage();
    setZoomFactor(std::clamp(factor, kMinZoom, kMaxZoom));
    setZoomMode(ZoomMode::Custom);
    goToPage(page);
}

double DocumentView::effectiveZoom() const {
    if (zoomMode() == ZoomMode::Custom || pageCount() == 0) return zoomFactor();
    // A page 612 points wide at 96 dpi is 816 pixels; in a 1000-pixel viewport with margins of 6
    // each, byWidth is 988 / 816, about 1.21.
    const QSizeF page = pdf_.pagePointSize(currentPage()) * pixelsPerPoint();
    if (page.isEmpty()) return zoomFactor();
    const QMargins margins = documentMargins();
    const double byWidth = (viewport()->width() - margins.left() - margins.right()) / page.width();
    if (zoomMode() == ZoomMode::FitToWidth) return byWidth;
    // FitInView takes the smaller ratio; the height leaves room for the spacing between pages.
    const double byHeight = (viewport()->height() - pageSpacing()) / page.height();
    return std::min(byWidth, byHeight);
}

QString DocumentView::pageText(int page) {
    // A page out of range gives empty text.
    if (page < 0 || page >= pageCount()) return {};
    return pdf_.getAllText(page).text();
}

bool DocumentView::moveByPageKey(int key) {
    switch (key) {
        case Qt::Key_PageUp: goToPreviousPage(); return true;
        case Qt::Key_PageDown: goToNextPage(); return true;
        case Qt::Key_Home: goToFirstPage(); return true;
        case Qt::Key_End: goToLastPage(); return true;
        default: return false;
    }
}

bool DocumentView::event(QEvent* event) {
    // Accepting the shortcut override for an unmodified page key keeps menu shortcuts from taking
    // it, so the key arrives at keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Home ||
             key->key() == Qt::Key_End)) {
            event->accept();
            return true;
        }
    }
    return QPdfView::event(event);
}

void DocumentView::keyPressEvent(QKeyEvent* event) {
    // Keys with modifiers, and other keys, keep QPdfView's own scrolling.
    if (event->modifiers() == Qt::NoModifier && moveByPageKey(event->key())) {
        event->accept();
        return;
    }
    QPdfView::keyPressEvent(event);
}

void DocumentView::resizeEvent(QResizeEvent* event) {
    QPdfView::resizeEvent(event);
    // In a fit mode a resize changes the zoom shown; a custom zoom stays the same.
    if (zoomMode() != ZoomMode::Custom) tellPlaceChanged();
}

void DocumentView::tellPlaceChanged() {
    // Nothing happens until a callback is set.
    if (placeChanged_) placeChanged_();
}

}  // namespace hostapp::gui
