#include "gui/document_view.h"

#include <algorithm>
#include <exception>

#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include "tables/host_objects.h"
#include "tables/host_paths.h"

namespace hostapp::gui {
namespace {

// Screen pixels per point.
constexpr double kScale = 96.0 / 72.0;

}  // namespace

DocumentView::DocumentView(QWidget* parent)
    : QScrollArea(parent), pdf_(std::make_unique<QPdfDocument>()), pageLabel_(new QLabel) {
    pageLabel_->setAlignment(Qt::AlignCenter);
    setWidget(pageLabel_);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
}

DocumentView::~DocumentView() = default;

std::string DocumentView::show(tables::HostDocument* document, int page) {
    document_ = document;
    pdf_->close();
    scratch_.reset();
    pageCount_ = 0;
    image_ = QImage();
    if (document == nullptr || document->engine == nullptr) {
        pageLabel_->clear();
        return {};
    }
    std::string file = tables::systemPathOf(document->path);
    if (document->engine->modified()) {
        // The changes are in memory only: render a copy of the document as it is now.
        scratch_ = std::make_unique<QTemporaryDir>();
        const std::string copy = scratch_->filePath(QStringLiteral("shown.pdf")).toStdString();
        try {
            document->engine->saveCopy(copy, true);
            file = copy;
        } catch (const std::exception& error) {
            pageLabel_->clear();
            return error.what();
        }
    }
    if (pdf_->load(QString::fromStdString(file)) != QPdfDocument::Error::None) {
        pageLabel_->clear();
        return "the document cannot be rendered";
    }
    pageCount_ = pdf_->pageCount();
    page_ = std::clamp(page, 0, std::max(pageCount_ - 1, 0));
    render();
    return {};
}

std::string DocumentView::refresh() {
    return show(document_, page_);
}

void DocumentView::showPage(int page) {
    if (pageCount_ == 0) {
        return;
    }
    page_ = std::clamp(page, 0, pageCount_ - 1);
    render();
}

void DocumentView::render() {
    const QSizeF points = pdf_->pagePointSize(page_);
    const QSize size(std::max(1, qRound(points.width() * kScale)), std::max(1, qRound(points.height() * kScale)));
    // QtPdf leaves transparent what the page does not paint: lay it on white paper.
    image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.drawImage(0, 0, pdf_->render(page_, size));
    painter.end();
    pageLabel_->setPixmap(QPixmap::fromImage(image_));
}

}  // namespace hostapp::gui
