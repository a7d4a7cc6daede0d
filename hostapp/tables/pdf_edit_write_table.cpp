// The PDFEditWrite table: text elements and their runs, colour spaces and fonts.
#include <algorithm>
#include <cstring>

#include "engine/colour_space.h"
#include "tables/fixed_math.h"
#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_tables.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// The new element has no runs and is not yet on any content.
hostsdk::TextElement createTextElement() {
    return raising([&] {
        Host& host = enter("createTextElement");
        return toHandle<hostsdk::TextElement>(host.objects().textElements.make());
    });
}

void requireColorSpace(Host& host, hostsdk::ColorSpace space) {
    // No colour space means the one family the host draws with.
    if (space != nullptr) {
        host.objects().colorSpaces.require(space);
    }
}

// For example, a Fixed meaning 1.5 gives 1.0, and a negative one gives 0.
double colourComponent(hostsdk::Fixed value) {
    return std::clamp(fixedToDouble(value), 0.0, 1.0);
}

engine::GraphicState engineGraphicState(Host& host, const hostsdk::GraphicState& record) {
    requireColorSpace(host, record.fillColorSpace);
    requireColorSpace(host, record.strokeColorSpace);
    engine::GraphicState state;
    // Exactly three components are copied for fill and for stroke, matching the one RGB family the
    // host accepts.
    for (std::size_t i = 0; i < 3; ++i) {
        state.fill[i] = colourComponent(record.fillColor[i]);
        state.stroke[i] = colourComponent(record.strokeColor[i]);
    }
    state.lineWidth = fixedToDouble(record.lineWidth);
    state.miterLimit = fixedToDouble(record.miterLimit);
    state.flatness = fixedToDouble(record.flatness);
    return state;
}

// The text state and the second matrix are ignored. Null bytes are allowed only with length 0,
// giving an empty run.
void addTextRun(hostsdk::TextElement element, const char* bytes, std::size_t length, hostsdk::Font font,
                const hostsdk::GraphicState* gstate, std::size_t gstateSize, const hostsdk::TextState*,
                const hostsdk::FixedMatrix* textMatrix, const hostsdk::FixedMatrix*) {
    raising([&] {
        Host& host = enter("addTextRun");
        HostTextElement& held = host.objects().textElements.require(element);
        HostFont& runFont = host.objects().fonts.require(font);
        if ((bytes == nullptr && length != 0) || gstate == nullptr || textMatrix == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        // The size must equal the record exactly; a larger one is rejected as well.
        if (gstateSize != sizeof(hostsdk::GraphicState)) {
            throw HostError(errors::kBadRecordSize);
        }
        // The bytes are copied by length, so they need no terminator and may contain zero bytes.
        auto run = std::make_shared<engine::TextElement>(std::string(bytes == nullptr ? "" : bytes, length),
                                                         runFont.engine, engineGraphicState(host, *gstate),
                                                         toMatrix(*textMatrix));
        held.runs.push_back(HostTextRun{std::move(run), &runFont});
        // The run keeps a pointer to the HostFont; this reference keeps the font alive after the
        // plug-in's releaseFont, until the element itself is freed.
        ++runFont.references;
    });
}

HostTextRun& requireRun(HostTextElement& element, std::int32_t runIndex) {
    // Valid indexes run from 0 to size minus 1; an empty element accepts none.
    if (runIndex < 0 || static_cast<std::size_t>(runIndex) >= element.runs.size()) {
        throw HostError(errors::kBadParameter);
    }
    return element.runs[static_cast<std::size_t>(runIndex)];
}

void setTextRunMatrix(hostsdk::TextElement element, std::int32_t runIndex, const hostsdk::FixedMatrix* matrix) {
    raising([&] {
        Host& host = enter("setTextRunMatrix");
        HostTextRun& run = requireRun(host.objects().textElements.require(element), runIndex);
        if (matrix == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        // The engine element is changed in place, so a change made before writeContent reaches the
        // page.
        run.engine->setMatrix(toMatrix(*matrix));
    });
}

// A position at or past the end appends, and a negative one is rejected. Each insertion takes its
// own reference, so one element may sit in several contents.
void insertElement(hostsdk::PageContent content, std::int32_t position, hostsdk::TextElement element) {
    raising([&] {
        Host& host = enter("insertElement");
        HostContent* into = host.sharedObjects().findContent(content);
        HostTextElement& inserted = host.objects().textElements.require(element);
        if (into == nullptr || position < 0) {
            throw HostError(errors::kBadParameter);
        }
        auto at = static_cast<std::size_t>(position) >= into->elements.size() ? into->elements.end()
                                                                                : into->elements.begin() + position;
        into->elements.insert(at, &inserted);
        ++inserted.references;
    });
}

// Drops the plug-in's reference; the element and its fonts' references go only when no content
// holds it either.
void releaseTextElement(hostsdk::TextElement element) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        if (HostTextElement* held = host.objects().textElements.find(element)) {
            host.sharedObjects().releaseTextElement(*held);
        }
    });
}

hostsdk::ColorSpace createColorSpace(hostsdk::Atom family) {
    return raising([&] {
        Host& host = enter("createColorSpace");
        const char* name = host.atoms().text(family);
        // Only the DeviceRGB family is accepted; an atom with no text raises the same
        // kUnknownColorSpace.
        if (name == nullptr || std::strcmp(name, hostsdk::kColorSpaceDeviceRGB) != 0) {
            throw HostError(errors::kUnknownColorSpace);
        }
        return toHandle<hostsdk::ColorSpace>(host.objects().colorSpaces.make());
    });
}

void releaseColorSpace(hostsdk::ColorSpace colorSpace) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        // find yields null for a foreign handle, and erasing null finds no entry, so unknown
        // handles are ignored.
        host.objects().colorSpaces.erase(host.objects().colorSpaces.find(colorSpace));
    });
}

hostsdk::Font createFontFromSysFont(hostsdk::SysFont sysFont, std::uint32_t flags) {
    return raising([&] {
        Host& host = enter("createFontFromSysFont");
        HostSysFont& source = host.systemFonts().require(sysFont);
        // One HostFont per system font: a repeat request raises references and adds the new flags
        // to those already set.
        HostFont* font = host.objects().fonts.findIf([&](const HostFont& f) { return f.sysFont == &source; });
        if (font != nullptr) {
            ++font->references;
            font->flags |= flags;
        } else {
            // Loaded before the registry entry is made, so a failing load leaves no half-built
            // font and surfaces as kFontCreate.
            std::shared_ptr<engine::Font> loaded = engine::Font::load(*source.font);
            font = host.objects().fonts.make();
            font->sysFont = &source;
            font->flags = flags;
            font->engine = std::move(loaded);
        }
        return toHandle<hostsdk::Font>(font);
    }, errors::kFontCreate);
}

void embedFontNow(hostsdk::Font font, hostsdk::CosDocument document) {
    raising([&] {
        Host& host = enter("embedFontNow");
        HostFont& held = host.objects().fonts.require(font);
        // The cos handle is matched to the document that owns it; any other handle raises
        // kBadParameter.
        HostDocument* target = host.documents().findDocumentOfCos(document);
        if (target == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        held.engine->embedSubset(target->engine->pdf());
        // The subset and the font's objects belong to this reading state: all of them are new.
        target->engine->noteObjectsAdded();
        // The document is marked changed only after the subset has been embedded and its objects
        // noted.
        host.documents().documentChanged(*target);
    }, errors::kFontEmbed);
}

void releaseFont(hostsdk::Font font) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        if (HostFont* held = host.objects().fonts.find(font)) {
            host.sharedObjects().releaseFont(*held);
        }
    });
}

const hostsdk::PDFEditWriteTable kPDFEditWrite = {
    .createTextElement = createTextElement,
    .addTextRun = addTextRun,
    .setTextRunMatrix = setTextRunMatrix,
    .insertElement = insertElement,
    .releaseTextElement = releaseTextElement,
    .createColorSpace = createColorSpace,
    .releaseColorSpace = releaseColorSpace,
    .createFontFromSysFont = createFontFromSysFont,
    .embedFontNow = embedFontNow,
    .releaseFont = releaseFont,
};

// The box is the engine element's bounding box under the run's current matrix, converted to Fixed.
void textRunBoundingBox(hostsdk::TextElement element, std::int32_t runIndex, hostsdk::FixedRect* box) {
    raising([&] {
        Host& host = enter("textRunBoundingBox");
        HostTextRun& run = requireRun(host.objects().textElements.require(element), runIndex);
        if (box == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        *box = toFixedRect(run.engine->boundingBox());
    });
}

const hostsdk::PDFEditReadTable kPDFEditRead = {
    .textRunBoundingBox = textRunBoundingBox,
};

}  // namespace

const hostsdk::PDFEditWriteTable& pdfEditWriteTable() {
    return kPDFEditWrite;
}

const hostsdk::PDFEditReadTable& pdfEditReadTable() {
    return kPDFEditRead;
}

}  // namespace hostapp::tables
