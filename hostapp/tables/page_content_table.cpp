// The PagePDEContent table: a page's editable content per extension.
#include "engine/missing_glyphs.h"
#include "engine/page_content.h"
#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_tables.h"
#include "tables/stamp_tracking.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// Resolves the handle to a held page, raising kBadParameter for a foreign or released one, and
// only then counts the call against the injected errors of that page's index.
HostPage& enterPage(const char* operation, hostsdk::Page page) {
    Host& host = Host::requireCurrent();
    HostPage& held = host.objects().pages.require(page);
    host.injection().enter(operation, held.index);
    return held;
}

// Glyph-less characters are noted only when the run has an engine element and every link down to
// the engine font is present; a run missing any link is skipped rather than dereferenced.
void noteMissingGlyphs(Host& host, const HostTextRun& run) {
    if (run.engine && run.font != nullptr && run.font->sysFont != nullptr && run.font->sysFont->font != nullptr) {
        host.missingGlyphs().note(*run.font->sysFont->font, engine::charactersWithoutGlyph(run.engine->glyphs()));
    }
}

hostsdk::PageContent acquireContent(hostsdk::Page page, hostsdk::ExtensionId extension) {
    return raising([&] {
        HostPage& held = enterPage("acquireContent", page);
        // operator[] creates an empty slot the first time this extension asks. A repeated acquire
        // by the same extension returns the same handle and raises acquisitions, which
        // releaseContent counts back down.
        auto& content = held.contents[extension];
        if (content) {
            ++content->acquisitions;
        } else {
            content = std::make_unique<HostContent>();
            content->page = &held;
            content->extension = extension;
        }
        return toHandle<hostsdk::PageContent>(content.get());
    });
}

// Needs a content acquired earlier for this extension, else kBadParameter. Runs are inserted in
// element order, then in run order within each element, so that order is their order in the
// written page content.
void writeContent(hostsdk::Page page, hostsdk::ExtensionId extension) {
    raising([&] {
        HostPage& held = enterPage("writeContent", page);
        auto found = held.contents.find(extension);
        if (found == held.contents.end()) {
            throw HostError(errors::kBadParameter);
        }
        HostContent& content = *found->second;
        Host& host = Host::requireCurrent();
        const engine::Page stampedPage = held.document->engine->page(held.index);
        // The page is prepared for stamping only when there is something to write.
        if (!content.elements.empty()) {
            prepareStampedPage(host, *held.document, stampedPage);
        }
        engine::PageContent edit(stampedPage);
        for (HostTextElement* element : content.elements) {
            for (HostTextRun& run : element->runs) {
                edit.insert(run.engine);
            }
        }
        edit.writeBack();
        // Recorded once the text is on the page: an element that never reaches one warns of nothing.
        for (HostTextElement* element : content.elements) {
            for (const HostTextRun& run : element->runs) {
                noteMissingGlyphs(host, run);
            }
            noteStampedElement(host, *held.document, stampedPage, *element);
        }
        // What was written is part of the page now; a later write adds only newer elements.
        std::vector<HostTextElement*> written = std::move(content.elements);
        // A moved-from std::vector is only guaranteed valid, not empty, so it is cleared before
        // later inserts reuse it.
        content.elements.clear();
        for (HostTextElement* element : written) {
            // Drops the reference insertElement took; the element is freed only if the plug-in has
            // released its own reference as well.
            host.sharedObjects().releaseTextElement(*element);
        }
    });
}

// Errors are swallowed, and an unknown page or an extension that never acquired is ignored. With
// acquisitions at 1, one release brings it to 0 and destroys the content together with its element
// references.
void releaseContent(hostsdk::Page page, hostsdk::ExtensionId extension) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        HostPage* held = host.objects().pages.find(page);
        if (held == nullptr) {
            return;
        }
        auto found = held->contents.find(extension);
        if (found != held->contents.end() && --found->second->acquisitions <= 0) {
            host.sharedObjects().destroyContent(*held, extension);
        }
    });
}

const hostsdk::PagePDEContentTable kPagePDEContent = {
    .acquireContent = acquireContent,
    .writeContent = writeContent,
    .releaseContent = releaseContent,
};

}  // namespace

const hostsdk::PagePDEContentTable& pagePdeContentTable() {
    return kPagePDEContent;
}

}  // namespace hostapp::tables
