#pragma once

// The character that separates the folders of a path on this platform. Every place that joins
// or splits a path uses it, so the same code builds for a platform with another separator.
namespace quillmark::resources {

inline constexpr char kPathSeparator = '/';

}  // namespace quillmark::resources
