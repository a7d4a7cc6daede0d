#pragma once

#include "tables/host_objects.h"

namespace hostapp::tables {

class Host;

// With HostConfig::labelStampedPages, gives a document this run stamped the page labels of what
// it stamped (see engine/page_labels.h): a viewer's page box then shows the stamped number. Pages
// without a stamp keep the labels they had. Called before every save of a document.
void labelStampedPages(Host& host, HostDocument& document);

}  // namespace hostapp::tables
