#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/document.h"
#include "engine/font.h"
#include "engine/geometry.h"
#include "engine/graphic_state.h"
#include "engine/text_element.h"
#include "engine/system_font.h"
#include "hostsdk/callbacks.h"
#include "hostsdk/records.h"
#include "hostsdk/types.h"

// The objects behind the handles the host hands to plug-ins. They are plain data kept in the
// host's ObjectRegistries; the table functions look a handle up there before they use it.
namespace hostapp::tables {

struct HostCallback {
    hostsdk::ExtensionId extension = nullptr;
    hostsdk::AnyProc proc = nullptr;
};

// A procedure the host calls later (a command, an enabled test), kept as the procedure itself so
// that destroying the callback it came from does not leave a dangling reference.
struct BoundProc {
    hostsdk::AnyProc proc = nullptr;
    void* clientData = nullptr;

    explicit operator bool() const { return proc != nullptr; }
};

struct HostText {
    std::u16string text;
};

// A path name: code page 932 bytes in the platform form ('/' between folders).
struct HostPath {
    std::string text;
};

struct HostFileSystem {};

struct HostDocument;

struct HostFile {
    HostDocument* document;
};

struct HostCosDocument {
    HostDocument* document;
};

struct HostDocument {
    explicit HostDocument(std::unique_ptr<engine::Document> opened, std::string cp932Path, bool hostOwned)
        : engine(std::move(opened)), path(std::move(cp932Path)), ownedByHost(hostOwned) {}

    std::unique_ptr<engine::Document> engine;
    std::string path;          // the bound file, absolute, code page 932
    bool ownedByHost;          // shown in a view: closed by the host, never by a plug-in
    HostFile file{this};
    HostCosDocument cos{this};
    int contentsChangedCount = 0;  // notifications that a page must be redrawn
};

struct HostContent;

// An acquired page: one object per document and index while it is acquired, counted.
struct HostPage {
    HostDocument* document = nullptr;
    int index = 0;
    int acquisitions = 1;
    std::map<hostsdk::ExtensionId, std::unique_ptr<HostContent>> contents;
};

struct HostSysFont {
    const engine::SystemFont* font;
};

// A font object made from a system font; one per system font, counted, shared by every document.
struct HostFont {
    HostSysFont* sysFont = nullptr;
    std::uint32_t flags = 0;
    int references = 1;
    std::shared_ptr<engine::Font> engine;
};

struct HostColorSpace {};

struct HostTextRun {
    std::shared_ptr<engine::TextElement> engine;  // bytes, font, graphic state and matrix
    HostFont* font;                               // counted: the run holds a reference
};

struct HostTextElement {
    int references = 1;
    std::vector<HostTextRun> runs;
};

// A page's editable content as one extension acquired it. The page's existing content is not
// itemised: elements are those inserted since the content was acquired or last written, all of
// them drawn above the existing content when written back.
struct HostContent {
    HostPage* page = nullptr;
    hostsdk::ExtensionId extension = nullptr;
    int acquisitions = 1;
    std::vector<HostTextElement*> elements;  // each holds a reference
};

struct HostDocView {
    HostDocument* document = nullptr;
    bool inPluginWindow = false;
    hostsdk::WindowHandle viewWindow = nullptr;
    hostsdk::WindowHandle ownerWindow = nullptr;
    std::optional<hostsdk::DeviceRect> frame;
    bool visible = true;
    bool readOnly = false;
    std::u16string title;  // the temporary title, when one was given
};

struct HostMenuItem;

struct HostMenu {
    std::string name;
    std::string title;  // host encoding
    hostsdk::ExtensionId owner = nullptr;
    bool hostOwned = false;  // one of the host's own menus: never destroyed
    int acquisitions = 0;
    std::vector<HostMenuItem*> items;
};

struct HostMenuItem {
    std::string name;
    std::string title;  // host encoding
    HostMenu* submenu = nullptr;  // acquired by the item
    hostsdk::Bitmap icon = nullptr;
    bool longMenusOnly = false;
    char shortcut = 0;
    std::uint32_t shortcutFlags = 0;
    hostsdk::ExtensionId owner = nullptr;
    BoundProc execute;
    BoundProc computeEnabled;
    HostMenu* menu = nullptr;      // the menu it is in
    bool creatorReleased = false;  // freed once released and in no menu
};

struct HostMenuBar {
    std::vector<HostMenu*> menus;
};

struct HostToolbarButton;

struct HostToolbar {
    std::string name;
    std::string title;  // host encoding
    std::vector<HostToolbarButton*> buttons;
};

struct HostToolbarButton {
    hostsdk::Atom name = hostsdk::kNoAtom;
    hostsdk::Bitmap icon = nullptr;
    bool longMenusOnly = false;
    bool separator = false;
    BoundProc execute;
    BoundProc computeEnabled;
    std::u16string tooltip;
    HostToolbar* toolbar = nullptr;
};

struct ToolbarPlacement {
    bool external = false;
    hostsdk::ToolbarPosition position{};  // a copy; its floatingWindowName is null, see below
    std::string floatingWindowName;
};

}  // namespace hostapp::tables
