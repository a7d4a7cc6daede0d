/*
 * Frees the counted objects of page editing as a cascade. releasePage destroys each content of the
 * page, destroyContent releases each element the content held, and releaseTextElement, at its last
 * reference, erases the element and then releases the font of each of its runs. Erasing from a
 * registry destroys the object, so the code reads everything it still needs before that erase.
 */
#include "tables/shared_objects.h"

#include <memory>
#include <utility>
#include <vector>

namespace hostapp::tables {

void SharedObjects::releaseTextElement(HostTextElement& element) {
    if (--element.references > 0) {
        return;
    }
    // The runs are moved out first because erasing destroys the element; their fonts are released
    // afterwards.
    std::vector<HostTextRun> runs = std::move(element.runs);
    objects_.textElements.erase(&element);
    for (HostTextRun& run : runs) {
        releaseFont(*run.font);
    }
}

void SharedObjects::releaseFont(HostFont& font) {
    if (--font.references <= 0) {
        objects_.fonts.erase(&font);
    }
}

void SharedObjects::destroyContent(HostPage& page, hostsdk::ExtensionId extension) {
    auto found = page.contents.find(extension);
    if (found == page.contents.end()) {
        return;
    }
    // The content is taken out of the map before its elements are released, so the page no longer
    // lists it during the cascade.
    std::unique_ptr<HostContent> content = std::move(found->second);
    page.contents.erase(found);
    for (HostTextElement* element : content->elements) {
        releaseTextElement(*element);
    }
}

void SharedObjects::releasePage(HostPage& page) {
    if (--page.acquisitions > 0) {
        return;
    }
    // begin() is read anew each pass because destroyContent erases the entry it handles.
    while (!page.contents.empty()) {
        destroyContent(page, page.contents.begin()->first);
    }
    objects_.pages.erase(&page);
}

HostContent* SharedObjects::findContent(const void* contentHandle) const {
    HostContent* result = nullptr;
    // Scans every content of every held page, so the cost grows with all acquired contents.
    objects_.pages.forEach([&](HostPage& page) {
        for (auto& [extension, content] : page.contents) {
            if (content.get() == contentHandle) {
                result = content.get();
            }
        }
    });
    return result;
}

}  // namespace hostapp::tables
