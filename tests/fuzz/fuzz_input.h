#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Splitting one fuzzer input into the several values a target needs.
namespace quillmark::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    // The bytes up to the next zero byte (or the end), which is consumed.
    std::string text() {
        const std::size_t end = rest_.find('\0');
        std::string piece(rest_.substr(0, end));
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return piece;
    }
    // One byte, 0 at the end.
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const auto value = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return value;
    }
    // Eight bytes, little-endian, missing ones 0.
    std::int64_t number() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(byte()) << (8 * i);
        return static_cast<std::int64_t>(value);
    }
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

// Stops the run with the fuzzer's crash report when a property does not hold.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace quillmark::fuzz
