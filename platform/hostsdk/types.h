#pragma once

// Value and handle types of the host's plug-in interface. Everything here has a plain C
// layout; handles are pointers to incomplete structs, one struct per kind, so that a page
// can never be passed where a document is expected. The host completes these structs (or
// casts) on its side; the plug-in only stores and passes them.
#include <cstdint>

// Marks a symbol that must be visible across the host/plug-in library boundary.
#define HOSTSDK_VISIBLE __attribute__((visibility("default")))

namespace hostsdk {

// The host's boolean, 16 bits wide wherever it crosses the interface.
using HostBool = std::uint16_t;
inline constexpr HostBool kFalse = 0;
inline constexpr HostBool kTrue = 1;

constexpr HostBool toHostBool(bool value) { return value ? kTrue : kFalse; }

// A 16-bit host identifier of a string. kNoAtom is never made from a string.
using Atom = std::uint16_t;
inline constexpr Atom kNoAtom = 0;

// Interface and table versions: major version in the upper 16 bits, minor in the lower.
using Version = std::uint32_t;
constexpr Version makeVersion(std::uint16_t major, std::uint16_t minor) {
    return (Version{major} << 16) | minor;
}
constexpr std::uint16_t versionMajor(Version v) { return static_cast<std::uint16_t>(v >> 16); }
constexpr std::uint16_t versionMinor(Version v) { return static_cast<std::uint16_t>(v & 0xFFFFu); }
// What the host answers for a table that carries no version.
inline constexpr Version kUnknownVersion = 0xFFFFFFFFu;

// 16.16 signed fixed point: 65536 is 1.0. Page space is in points held this way.
using Fixed = std::int32_t;
inline constexpr Fixed kFixedZero = 0;
inline constexpr Fixed kFixedOne = 0x10000;
inline constexpr Fixed kFixedHalf = 0x8000;
inline constexpr Fixed kFixedTen = 0xA0000;
inline constexpr Fixed kFixedMax = 0x7FFFFFFF;
inline constexpr Fixed kFixedMin = -0x7FFFFFFF - 1;

// Whole number to fixed; the caller keeps |n| below 32768.
constexpr Fixed fixedFromInt(std::int32_t n) {
    return static_cast<Fixed>(static_cast<std::uint32_t>(n) << 16);
}

// A rectangle in page space. In a page's boxes top is above bottom (top > bottom).
struct FixedRect {
    Fixed left;
    Fixed top;
    Fixed right;
    Fixed bottom;
};

// A transformation matrix in PDF order [a b c d h v]: a b c d the linear part, h v the
// translation. A point (x, y) maps to (a*x + c*y + h, b*x + d*y + v).
struct FixedMatrix {
    Fixed a;
    Fixed b;
    Fixed c;
    Fixed d;
    Fixed h;
    Fixed v;
};

// A rectangle in device pixels (window frames).
struct DeviceRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// A host error code; 0 means no error.
using ErrorCode = std::int32_t;

// The host's identifier of a byte encoding (our host uses the code page number).
using TextEncoding = std::int32_t;

// Opaque handles. Each is a distinct pointer type; a null handle means "none".
#define HOSTSDK_HANDLE(Name) \
    struct Name##Object;     \
    using Name = Name##Object*

HOSTSDK_HANDLE(ExtensionId);      // the plug-in as the host knows it (from the setup record)
HOSTSDK_HANDLE(Callback);         // a host callback made from a plug-in procedure
HOSTSDK_HANDLE(Document);         // an open PDF document
HOSTSDK_HANDLE(CosDocument);      // a document's low-level object store
HOSTSDK_HANDLE(Page);             // an acquired page
HOSTSDK_HANDLE(PageContent);      // a page's editable content
HOSTSDK_HANDLE(TextElement);      // an editable text element holding text runs
HOSTSDK_HANDLE(Font);             // a font object for editable content
HOSTSDK_HANDLE(SysFont);          // a font installed on the system, as the host lists it
HOSTSDK_HANDLE(ColorSpace);       // a colour space object
HOSTSDK_HANDLE(ExtGState);        // an extended graphic state object
HOSTSDK_HANDLE(Text);             // a host text object (holds Unicode text)
HOSTSDK_HANDLE(FileSystem);       // a file system of the host
HOSTSDK_HANDLE(Path);             // a path name within a file system
HOSTSDK_HANDLE(File);             // an open file of the host
HOSTSDK_HANDLE(ProgressMonitor);  // a progress display for long operations
HOSTSDK_HANDLE(MenuBar);          // the host's menu bar
HOSTSDK_HANDLE(Menu);             // a menu
HOSTSDK_HANDLE(MenuItem);         // a menu item
HOSTSDK_HANDLE(Toolbar);          // a toolbar
HOSTSDK_HANDLE(ToolbarButton);    // a toolbar button (or separator)
HOSTSDK_HANDLE(DocView);          // a view of a document in a window
HOSTSDK_HANDLE(Bitmap);           // an operating system bitmap (icons of menus and buttons)
HOSTSDK_HANDLE(WindowHandle);     // an operating system window
HOSTSDK_HANDLE(ModuleInstance);   // an operating system handle of a loaded library

#undef HOSTSDK_HANDLE

// Records whose layout the host owns and never exposes (always passed as null here).
struct TextState;

}  // namespace hostsdk
