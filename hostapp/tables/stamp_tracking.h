#pragma once

#include "engine/page.h"
#include "tables/host_objects.h"

// The host's part around writing a stamp onto a page: replacing its own earlier stamps first (when
// configured), and afterwards recording what reached the page and checking where it landed.
namespace hostapp::tables {

class Host;

// Before the first stamp of a run reaches a page: with HostConfig::replaceOwnStamps, the page
// loses the stamps this host made on it before.
void prepareStampedPage(Host& host, const HostDocument& document, const engine::Page& page);

// After an element reached the page: its text and box go into the host's stamp record, and the
// stamp checks look at where it landed.
void noteStampedElement(Host& host, const HostDocument& document, const engine::Page& page,
                        const HostTextElement& element);

}  // namespace hostapp::tables
