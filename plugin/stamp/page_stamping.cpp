#include "stamp/page_stamping.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "stamp/placement.h"
#include "win/ui/message_pump.h"

namespace quillmark::stamp {

using namespace quillmark::host;
namespace {

constexpr char kColorSpaceMethod[] = "CPageNumberingDialog::createPDEColorSpace";

// Something acquired from the host, released at the latest when the scope ends (also when a
// host error passes); release() gives it back earlier, in the order the page needs.
class Held {
public:
    explicit Held(std::function<void()> release) : release_(std::move(release)) {}
    ~Held() {
        if (release_) {
            try {
                release_();
            } catch (...) {
                // A failing release must not replace the error that is passing.
            }
        }
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    void release() { std::exchange(release_, nullptr)(); }

private:
    std::function<void()> release_;
};

hostsdk::Fixed colourComponent(int value) {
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

void stampPage(hostsdk::Document document, int pageIndex, std::string_view text, hostsdk::Font font,
               const hostsdk::GraphicState& graphicState, double size, int stampedCount,
               const settings::NumberingSettings& settings, bool listFile) {
    const HostTables& host = hostTables();
    const hostsdk::ExtensionId extension = host.extensionId;

    hostsdk::Page page = host.pdModel->acquirePage(document, pageIndex);
    Held heldPage([&] { host.pdModel->releasePage(page); });
    hostsdk::FixedMatrix textMatrix = initTextMatrix(page, size);

    hostsdk::PageContent content = host.pagePDEContent->acquireContent(page, extension);
    Held heldContent([&] { host.pagePDEContent->releaseContent(page, extension); });
    if (listFile) {
        win::ui::pumpOnePendingMessage();
    }

    // One element with one run, measured where it first stands, then moved into place.
    hostsdk::TextElement element = host.pdfEditWrite->createTextElement();
    Held heldElement([&] { host.pdfEditWrite->releaseTextElement(element); });
    const char* bytes = text.empty() ? "" : text.data();
    host.pdfEditWrite->addTextRun(element, bytes, text.size(), font, &graphicState, sizeof graphicState,
                                  nullptr, &textMatrix, nullptr);
    hostsdk::FixedRect textBox{};
    host.pdfEditRead->textRunBoundingBox(element, 0, &textBox);
    placeText(textMatrix, textBox, page, size, stampedCount, settings);
    host.pdfEditWrite->setTextRunMatrix(element, 0, &textMatrix);
    host.pdfEditWrite->insertElement(content, hostsdk::kInsertAfterLast, element);

    heldElement.release();
    host.pagePDEContent->writeContent(page, extension);
    if (!listFile) {
        host.pdModel->notifyContentsChanged(page);
    }
    heldContent.release();
    heldPage.release();

    if (listFile) {
        win::ui::pumpOnePendingMessage();
    }
}

}  // namespace quillmark::stamp
