#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Sets an environment variable, or removes it, for the life of the object; afterwards the
// variable is as it was (removed again when it was not set).
class ScopedEnvironment {
public:
    // Sets `name` to `value`, or removes it when `value` is nothing.
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace testsupport
