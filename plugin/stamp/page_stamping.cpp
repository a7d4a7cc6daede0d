/*
 * Builds the host objects that every stamp of a run shares, and adds one text element to one page.
 * createPDEColorSpace makes the DeviceRGB colour space, and fillGraphicState puts it, with the
 * text colour, into the graphic state a StampStyle carries. stampPage acquires the page and its
 * content, and adds the run at the initial text matrix. It measures the run, lets placeText move
 * it into place, inserts it and writes the content back. Scope guards release what was acquired,
 * in reverse order, also when a host error unwinds.
 */
#include "stamp/page_stamping.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "stamp/placement.h"
#include "win/sys/scope_exit.h"
#include "win/ui/message_pump.h"

namespace quillmark::stamp {

using namespace quillmark::host;

namespace {

constexpr char kColorSpaceMethod[] = "CPageNumberingDialog::createPDEColorSpace";


hostsdk::Fixed colourComponent(int value) {
    // Out-of-range settings are clamped first, so 300 gives 1.0, -5 gives 0, and 128 gives 128 /
    // 255 (about 0.502) before the host turns it into a fixed value.
    return hostTables().acroSupport->floatToFixed(std::clamp(value, 0, 255) / 255.0);
}

}  // namespace

hostsdk::ColorSpace createPDEColorSpace() {
    const HostTables& host = hostTables();
    try {
        return host.pdfEditWrite->createColorSpace(host.core->atomFromString(hostsdk::kColorSpaceDeviceRGB));
    } catch (const hostsdk::HostError& error) {
        reportHostError(kColorSpaceMethod, error);
        return nullptr;
    }
}

void fillGraphicState(hostsdk::GraphicState& graphicState, hostsdk::ColorSpace colorSpace, int colorR, int colorG,
                      int colorB) {
    // Resetting the whole record leaves every field that is not set below at zero.
    graphicState = hostsdk::GraphicState{};
    graphicState.fillColorSpace = colorSpace;
    graphicState.strokeColorSpace = colorSpace;
    const hostsdk::Fixed colour[3] = {colourComponent(colorR), colourComponent(colorG), colourComponent(colorB)};
    std::copy(std::begin(colour), std::end(colour), graphicState.fillColor);
    std::copy(std::begin(colour), std::end(colour), graphicState.strokeColor);
    graphicState.lineWidth = hostsdk::kFixedOne;
    graphicState.miterLimit = hostsdk::kFixedTen;
    graphicState.flatness = hostsdk::kFixedOne;
}

void stampPage(hostsdk::Document document, const PageStamp& stamp, const StampStyle& style,
               const settings::NumberingSettings& settings, bool listFile) {
    const int pageIndex = stamp.pageIndex;
    const std::string_view text = stamp.text;
    const double size = style.size;
    const HostTables& host = hostTables();
    const hostsdk::ExtensionId extension = host.extensionId;

    hostsdk::Page page = host.pdModel->acquirePage(document, pageIndex);
    win::sys::ScopeExit heldPage([&] { host.pdModel->releasePage(page); });
    // The matrix is taken from the media box before the content is acquired; the run is first
    // placed and measured at this position.
    hostsdk::FixedMatrix textMatrix = initTextMatrix(page, size);

    hostsdk::PageContent content = host.pagePDEContent->acquireContent(page, extension);
    win::sys::ScopeExit heldContent([&] { host.pagePDEContent->releaseContent(page, extension); });
    if (listFile) {
        win::ui::pumpOnePendingMessage();
    }

    // One element with one run, measured where it first stands, then moved into place.
    hostsdk::TextElement element = host.pdfEditWrite->createTextElement();
    win::sys::ScopeExit heldElement([&] { host.pdfEditWrite->releaseTextElement(element); });
    // An empty view may hold a null data pointer, so an empty literal is passed in its place.
    const char* bytes = text.empty() ? "" : text.data();
    host.pdfEditWrite->addTextRun(element, bytes, text.size(), style.font, &style.graphicState, sizeof style.graphicState,
                                  nullptr, &textMatrix, nullptr);
    hostsdk::FixedRect textBox{};
    host.pdfEditRead->textRunBoundingBox(element, 0, &textBox);
    // The bounding box was measured at the initial matrix, and placeText uses its width to rewrite
    // that same matrix, which is then set on run 0.
    placeText(textMatrix, textBox, page, size, stamp.stampedCount, settings);
    host.pdfEditWrite->setTextRunMatrix(element, 0, &textMatrix);
    host.pdfEditWrite->insertElement(content, hostsdk::kInsertAfterLast, element);

    // The element is released before the content is written back; the remaining guards go content,
    // then page.
    heldElement.runNow();
    host.pagePDEContent->writeContent(page, extension);
    if (!listFile) {
        // Only the open document has its page change announced to the host; list files are saved
        // and closed instead.
        host.pdModel->notifyContentsChanged(page);
    }
    heldContent.runNow();
    heldPage.runNow();

    if (listFile) {
        win::ui::pumpOnePendingMessage();
    }
}

}  // namespace quillmark::stamp
