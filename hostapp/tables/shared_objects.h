#pragma once

#include "hostsdk/types.h"
#include "tables/host_objects.h"
#include "tables/object_registries.h"

namespace hostapp::tables {

// The counted objects of page editing: pages, their contents, text elements and fonts. Letting go
// of the last reference to one frees it and lets go of what it holds (a content its elements, an
// element its fonts).
class SharedObjects {
public:
    explicit SharedObjects(ObjectRegistries& objects) : objects_(objects) {}

    void releaseTextElement(HostTextElement& element);
    void releaseFont(HostFont& font);
    void releasePage(HostPage& page);
    // Destroys the content an extension acquired of the page, if any.
    void destroyContent(HostPage& page, hostsdk::ExtensionId extension);

    // The content behind a handle, among those of every acquired page, or null.
    HostContent* findContent(const void* contentHandle) const;

private:
    ObjectRegistries& objects_;
};

}  // namespace hostapp::tables
