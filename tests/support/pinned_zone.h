#pragma once

#include <optional>
#include <string>

#include "support/scoped_environment.h"

namespace testsupport {

// Pins the process's time zone (TZ, e.g. "Asia/Tokyo") for the life of the object and restores
// it afterwards; the C library is told of both changes.
class PinnedZone {
public:
    explicit PinnedZone(const std::string& zone);
    ~PinnedZone();
    PinnedZone(const PinnedZone&) = delete;
    PinnedZone& operator=(const PinnedZone&) = delete;

private:
    std::optional<ScopedEnvironment> zone_;
};

}  // namespace testsupport
