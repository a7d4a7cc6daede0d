/*
 * Splits MFC-style filter strings into label and pattern pairs. It also passes each chooser to the
 * current backend, answering nothing, as for a cancel, when none is installed.
 */
#include "win/ui/choosers.h"

#include "win/sys/cp932.h"
#include "win/ui/backend.h"

namespace win::ui {

std::vector<FileFilter> parseFileFilter(const std::string& filter) {
    // '|' (0x7C) can be the trail byte of a two-byte character, so split character by character.
    std::vector<std::string> parts;
    std::string current;
    for (std::size_t pos = 0; pos < filter.size();) {
        const std::size_t length = sys::cp932CharLength(filter, pos);
        // Only a one-byte '|' separates pieces; the piece so far is moved out and started afresh.
        if (length == 1 && filter[pos] == '|') {
            parts.push_back(std::move(current));
            current.clear();
        } else {
            current.append(filter, pos, length);
        }
        pos += length;
    }
    // A final piece with no closing '|' still counts; an empty one after the last '|' is dropped.
    if (!current.empty()) {
        parts.push_back(std::move(current));
    }
    std::vector<FileFilter> filters;
    // Pieces pair up from even positions, and a lone label with no pattern is dropped: "A|*.a|B"
    // gives one filter. Two consecutive empty pieces at a pair's start end the list, as in
    // "A|*.a|||".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty()) {
            break;  // the "||" that ends the list
        }
        filters.push_back({parts[i], parts[i + 1]});
    }
    return filters;
}

// Each chooser answers what the backend answers; the request passes through unchanged.
std::optional<Rgb> chooseColor(const ColorChooserRequest& request) {
    Backend* backend = currentBackend();
    return backend ? backend->chooseColor(request) : std::nullopt;
}

std::optional<std::vector<std::string>> chooseFilesToOpen(const FileOpenRequest& request) {
    Backend* backend = currentBackend();
    return backend ? backend->chooseFilesToOpen(request) : std::nullopt;
}

std::optional<std::string> chooseFileToSave(const FileSaveRequest& request) {
    Backend* backend = currentBackend();
    return backend ? backend->chooseFileToSave(request) : std::nullopt;
}

std::optional<std::string> chooseFolder(const FolderChooserRequest& request) {
    Backend* backend = currentBackend();
    return backend ? backend->chooseFolder(request) : std::nullopt;
}

}  // namespace win::ui
