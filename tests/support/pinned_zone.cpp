#include "support/pinned_zone.h"

#include <ctime>

namespace testsupport {

PinnedZone::PinnedZone(const std::string& zone) {
    zone_.emplace("TZ", zone);
    ::tzset();
}

PinnedZone::~PinnedZone() {
    // The old zone must be back before the C library reads TZ again.
    zone_.reset();
    ::tzset();
}

}  // namespace testsupport
