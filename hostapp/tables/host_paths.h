#pragma once

#include <string>

// Path names as the host holds them (code page 932, '/' between folders) and as the system
// opens them (UTF-8).
namespace hostapp::tables {

std::string systemPathOf(const std::string& hostPath);
std::string hostPathOf(const std::string& systemPath);

// The path made absolute against the current folder, with "." and ".." resolved by name.
std::string absoluteHostPath(const std::string& hostPath);

// `path` taken relative to the folder `base` (unchanged when `path` is absolute).
std::string joinHostPath(const std::string& base, const std::string& path);

// Empty when the plug-in can carry the UTF-8 path through its code page unchanged; otherwise why
// not, in the host's words, naming the first character that would change (a path with it would
// lead the plug-in to another file, or to none).
std::string unsupportedPathReason(const std::string& systemPath);

// The last component (the file name, extension included); empty for a path ending in '/'.
std::string lastComponent(const std::string& hostPath);

}  // namespace hostapp::tables
