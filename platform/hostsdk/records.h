#pragma once

// The records that host and plug-in exchange, laid out byte for byte as the 64-bit host
// expects them (little-endian, pointers 8 bytes, host booleans 2 bytes). Every field the
// interface names is checked below with static_assert; "reserved" bytes are always zero.
// Whoever fills a record zero-fills it first (value-initialise: `Record r{};`).
#include <cstddef>
#include <cstdint>

#include "hostsdk/callbacks.h"
#include "hostsdk/types.h"

namespace hostsdk {

struct CoreTable;

// The handshake protocol version spoken by this interface (2.0).
inline constexpr Version kHandshakeVersion = 0x00020000;

// ---- Entry point and handshake -------------------------------------------------------

// PlugInMain's windows data record.
struct EntryWindowsData {
    WindowHandle mainWindow;        // @0  the host's main window
    ModuleInstance moduleInstance;  // @8  the plug-in library itself (for its resources)
};

// The setup procedure's record.
struct SetupRecord {
    Version version;            // @0  in: record version, kHandshakeVersion
    std::uint32_t reserved0;    // @4
    ExtensionId extensionId;    // @8  in: the plug-in's id, passed back with every callback
    const CoreTable* core;      // @16 in: the Core table at handshake version 2.0
    Callback handshake;         // @24 out: callback made from a HandshakeProc
};

// The handshake callback's record.
struct HandshakeRecord {
    Version version;                  // @0  in: record version
    Atom hostName;                    // @4  in: the host's name
    Atom extensionName;               // @6  out: the plug-in's extension name
    Callback exportTables;            // @8  out: from an ExportTablesProc
    Callback importReplaceRegister;   // @16 out: from an ImportReplaceRegisterProc
    Callback init;                    // @24 out: from an InitProc
    Callback unload;                  // @32 out: from an UnloadProc
};

// ---- Menus and toolbars ----------------------------------------------------------------

// A toolbar's default position (AcroViewTable::registerToolbarPosition).
struct ToolbarPosition {
    std::uint64_t size;               // @0  sizeof(ToolbarPosition), 64
    HostBool inDocWindow;             // @8  docked in the document window
    std::uint16_t reserved0;          // @10
    std::int32_t dockPosition;        // @12 0 = top of the frame; 1 bottom, 2 left, 3 right
    const char* floatingWindowName;   // @16 the floating window that holds the toolbar
    std::int32_t stackNumber;         // @24 row (or column) of the dock, from 0
    std::int32_t offset;              // @28 pixels from the row's start; -1 = after the last
    std::int32_t order;               // @32 position among toolbars of the row; -1 = last
    DeviceRect windowFrame;           // @36 frame of the floating window; all 0 = host's choice
    HostBool hidden;                  // @52 the toolbar starts hidden
    HostBool windowHidden;            // @54 the floating window starts hidden
    std::int32_t layout;              // @56 0 = horizontal, 1 = vertical
    std::uint32_t reserved1;          // @60
};

// ---- System fonts ----------------------------------------------------------------------

// A system font's attributes (PDSysFontTable::attributes). Only the two atoms are
// defined; the host may use the other bytes as it likes, and the caller zero-fills the
// record before asking. An atom without a string counts as the empty name.
struct SysFontAttributes {
    Atom fontName;                    // @0  the font's own (PostScript) name
    std::uint8_t hostDefined0[54];    // @2
    Atom platformName;                // @56 the name the operating system gives the font
    std::uint8_t hostDefined1[26];    // @58
};

// ---- Page content ----------------------------------------------------------------------

// The graphic state of a text run (PDFEditWriteTable::addTextRun), passed with its size.
// Colours have three components (as DeviceRGB needs), each from 0 to kFixedOne.
struct GraphicState {
    ColorSpace fillColorSpace;        // @0
    ColorSpace strokeColorSpace;      // @8
    Fixed fillColor[3];               // @16
    Fixed strokeColor[3];             // @28
    Fixed lineWidth;                  // @40
    Fixed miterLimit;                 // @44
    Fixed flatness;                   // @48
    std::int32_t lineCap;             // @52 0 butt, 1 round, 2 projecting square
    std::int32_t lineJoin;            // @56 0 miter, 1 round, 2 bevel
    std::int32_t dashCount;           // @60 used entries of dashLengths; 0 = solid
    Fixed dashPhase;                  // @64
    Fixed dashLengths[16];            // @68
    std::uint32_t reserved0;          // @132
    ExtGState extGState;              // @136 none = null
    std::uint8_t reserved1[88];       // @144
};

// ---- Documents -------------------------------------------------------------------------

// Parameters of PDModelTable::saveWithParams.
struct SaveParams {
    std::uint32_t size;               // @0  sizeof(SaveParams), 64
    std::uint32_t flags;              // @4  kSaveFlagsNone
    Path newPath;                     // @8  where to write; null = the document's own file
    FileSystem fileSystem;            // @16 file system of newPath
    ProgressMonitor monitor;          // @24 none = null
    void* monitorData;                // @32
    Callback cancelProc;              // @40 from a CancelProc; none = null
    void* cancelData;                 // @48
    HostBool copyOnly;                // @56 kTrue: write a copy to newPath; the document stays
                                      //     bound to its own file. kFalse: save as newPath
    std::uint16_t reserved0;          // @58
    std::uint32_t reserved1;          // @60
};

// Save flags.
inline constexpr std::uint32_t kSaveFlagsNone = 0;

// ---- Document views in a plug-in's window --------------------------------------------

inline constexpr char kServerTypeExternal[] = "EXTERNAL";  // a view inside a plug-in's window
inline constexpr char kViewTypeDocView[] = "AVDocView";    // an ordinary document view

// The window a view is drawn in (OpenInWindowParams::serverInfo for kServerTypeExternal).
struct ViewWindowRecord {
    std::uint64_t size;               // @0  sizeof(ViewWindowRecord), 128
    WindowHandle viewWindow;          // @8  the window the view draws into
    std::uint8_t reserved0[56];       // @16
    WindowHandle ownerWindow;         // @72 the window that owns (and closes) the view
    std::uint8_t reserved1[48];       // @80
};

// Parameters of AcroViewTable::openInWindow. Each useX flag says whether X is given.
struct OpenInWindowParams {
    std::uint64_t size;               // @0  sizeof(OpenInWindowParams), 152
    HostBool useFrame;                // @8
    std::uint16_t reserved0;          // @10
    DeviceRect frame;                 // @12
    HostBool useVisible;              // @28
    HostBool visible;                 // @30
    HostBool useServerType;           // @32
    std::uint8_t reserved1[6];        // @34
    const char* serverType;           // @40 kServerTypeExternal
    const void* serverInfo;           // @48 for kServerTypeExternal: a ViewWindowRecord
    HostBool useSourceDoc;            // @56
    std::uint8_t reserved2[6];        // @58
    Document sourceDoc;               // @64
    HostBool useReadOnly;             // @72
    HostBool readOnly;                // @74
    HostBool useViewType;             // @76
    std::uint16_t reserved3;          // @78
    const char* viewType;             // @80 kViewTypeDocView
    HostBool useViewDef;              // @88
    std::uint8_t reserved4[6];        // @90
    const void* viewDef;              // @96
    std::uint8_t reserved5[48];       // @104
};

// ---- Layout checks ---------------------------------------------------------------------

#define HOSTSDK_AT(Type, field, offset) static_assert(offsetof(Type, field) == (offset), #Type "." #field)

static_assert(sizeof(void*) == 8, "the interface is laid out for 64-bit hosts");

static_assert(sizeof(EntryWindowsData) == 16);
HOSTSDK_AT(EntryWindowsData, mainWindow, 0);
HOSTSDK_AT(EntryWindowsData, moduleInstance, 8);

static_assert(sizeof(SetupRecord) == 32);
HOSTSDK_AT(SetupRecord, version, 0);
HOSTSDK_AT(SetupRecord, extensionId, 8);
HOSTSDK_AT(SetupRecord, core, 16);
HOSTSDK_AT(SetupRecord, handshake, 24);

static_assert(sizeof(HandshakeRecord) == 40);
HOSTSDK_AT(HandshakeRecord, version, 0);
HOSTSDK_AT(HandshakeRecord, hostName, 4);
HOSTSDK_AT(HandshakeRecord, extensionName, 6);
HOSTSDK_AT(HandshakeRecord, exportTables, 8);
HOSTSDK_AT(HandshakeRecord, importReplaceRegister, 16);
HOSTSDK_AT(HandshakeRecord, init, 24);
HOSTSDK_AT(HandshakeRecord, unload, 32);

static_assert(sizeof(ToolbarPosition) == 64);
HOSTSDK_AT(ToolbarPosition, size, 0);
HOSTSDK_AT(ToolbarPosition, inDocWindow, 8);
HOSTSDK_AT(ToolbarPosition, dockPosition, 12);
HOSTSDK_AT(ToolbarPosition, floatingWindowName, 16);
HOSTSDK_AT(ToolbarPosition, stackNumber, 24);
HOSTSDK_AT(ToolbarPosition, offset, 28);
HOSTSDK_AT(ToolbarPosition, order, 32);
HOSTSDK_AT(ToolbarPosition, windowFrame, 36);
HOSTSDK_AT(ToolbarPosition, hidden, 52);
HOSTSDK_AT(ToolbarPosition, windowHidden, 54);
HOSTSDK_AT(ToolbarPosition, layout, 56);

static_assert(sizeof(SysFontAttributes) == 84);
HOSTSDK_AT(SysFontAttributes, fontName, 0);
HOSTSDK_AT(SysFontAttributes, platformName, 56);

static_assert(sizeof(GraphicState) == 232);
HOSTSDK_AT(GraphicState, fillColorSpace, 0);
HOSTSDK_AT(GraphicState, strokeColorSpace, 8);
HOSTSDK_AT(GraphicState, fillColor, 16);
HOSTSDK_AT(GraphicState, strokeColor, 28);
HOSTSDK_AT(GraphicState, lineWidth, 40);
HOSTSDK_AT(GraphicState, miterLimit, 44);
HOSTSDK_AT(GraphicState, flatness, 48);
HOSTSDK_AT(GraphicState, lineCap, 52);
HOSTSDK_AT(GraphicState, lineJoin, 56);
HOSTSDK_AT(GraphicState, dashCount, 60);
HOSTSDK_AT(GraphicState, dashPhase, 64);
HOSTSDK_AT(GraphicState, dashLengths, 68);
HOSTSDK_AT(GraphicState, extGState, 136);

static_assert(sizeof(SaveParams) == 64);
HOSTSDK_AT(SaveParams, size, 0);
HOSTSDK_AT(SaveParams, flags, 4);
HOSTSDK_AT(SaveParams, newPath, 8);
HOSTSDK_AT(SaveParams, fileSystem, 16);
HOSTSDK_AT(SaveParams, monitor, 24);
HOSTSDK_AT(SaveParams, monitorData, 32);
HOSTSDK_AT(SaveParams, cancelProc, 40);
HOSTSDK_AT(SaveParams, cancelData, 48);
HOSTSDK_AT(SaveParams, copyOnly, 56);

static_assert(sizeof(ViewWindowRecord) == 128);
HOSTSDK_AT(ViewWindowRecord, size, 0);
HOSTSDK_AT(ViewWindowRecord, viewWindow, 8);
HOSTSDK_AT(ViewWindowRecord, ownerWindow, 72);

static_assert(sizeof(OpenInWindowParams) == 152);
HOSTSDK_AT(OpenInWindowParams, size, 0);
HOSTSDK_AT(OpenInWindowParams, useFrame, 8);
HOSTSDK_AT(OpenInWindowParams, frame, 12);
HOSTSDK_AT(OpenInWindowParams, useVisible, 28);
HOSTSDK_AT(OpenInWindowParams, visible, 30);
HOSTSDK_AT(OpenInWindowParams, useServerType, 32);
HOSTSDK_AT(OpenInWindowParams, serverType, 40);
HOSTSDK_AT(OpenInWindowParams, serverInfo, 48);
HOSTSDK_AT(OpenInWindowParams, useSourceDoc, 56);
HOSTSDK_AT(OpenInWindowParams, sourceDoc, 64);
HOSTSDK_AT(OpenInWindowParams, useReadOnly, 72);
HOSTSDK_AT(OpenInWindowParams, readOnly, 74);
HOSTSDK_AT(OpenInWindowParams, useViewType, 76);
HOSTSDK_AT(OpenInWindowParams, viewType, 80);
HOSTSDK_AT(OpenInWindowParams, useViewDef, 88);
HOSTSDK_AT(OpenInWindowParams, viewDef, 96);

#undef HOSTSDK_AT

}  // namespace hostsdk
