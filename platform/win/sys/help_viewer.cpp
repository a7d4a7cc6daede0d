#include "win/sys/help_viewer.h"

#include <sys/stat.h>

#include <utility>

#include "win/sys/cp932.h"
#include "win/sys/program_launch.h"

namespace win::sys {
namespace {

HelpViewer& installedViewer() {
    static HelpViewer viewer;
    return viewer;
}

bool isRegularFile(const std::string& utf8Path) {
    struct stat info {};
    return ::stat(utf8Path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool endsWithIgnoringCase(const std::string& text, const std::string& lowerSuffix) {
    if (text.size() < lowerSuffix.size()) return false;
    for (std::size_t i = 0; i < lowerSuffix.size(); ++i) {
        char c = text[text.size() - lowerSuffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerSuffix[i]) return false;
    }
    return true;
}

// The desktop's way of showing a document: a program that opens it and returns.
bool showWithDesktopViewer(const std::string& utf8Path) {
    std::string program = findProgramOnPath({"xdg-open", "sensible-browser"});
    return !program.empty() && startDetachedProgram(program, {utf8Path});
}

// The help window that a successful call answers. The viewer runs on its own, so there is no
// window of this process to hand out; this stands for it.
int helpWindow;

}  // namespace

HelpViewer setHelpViewer(HelpViewer viewer) { return std::exchange(installedViewer(), std::move(viewer)); }

std::string helpDocumentToShow(const std::string& utf8HelpFile) {
    if (endsWithIgnoringCase(utf8HelpFile, ".chm")) {
        std::string twin = utf8HelpFile.substr(0, utf8HelpFile.size() - 4) + ".html";
        if (isRegularFile(twin)) return twin;
    }
    return utf8HelpFile;
}

HelpWindowHandle htmlHelp(HelpWindowHandle, const std::string& cp932HelpFile, unsigned command, std::uintptr_t) {
    if (command != kHhDisplayTopic || cp932HelpFile.empty()) return nullptr;
    const std::string file = cp932ToUtf8(cp932HelpFile);
    if (!isRegularFile(file)) return nullptr;
    const std::string document = helpDocumentToShow(file);
    const HelpViewer& viewer = installedViewer();
    bool shown = viewer ? viewer(document) : showWithDesktopViewer(document);
    return shown ? &helpWindow : nullptr;
}

}  // namespace win::sys
