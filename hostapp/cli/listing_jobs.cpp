/*
 * Implements the two listing commands by reading the plug-in's own dialogs. Each command prepares
 * the session: messages go to stderr, the plug-in is loaded and a document is opened. It then
 * queues a script step that reads the dialog when it appears, runs the plug-in's menu item, and
 * prints what the step collected.
 */
#include "cli/listing_jobs.h"

#include <vector>

#include "cli/blank_pdf.h"
#include "cli/dialog_controls.h"
#include "cli/font_entries.h"
#include "cli/scratch_folder.h"
#include "win/sys/cp932.h"
#include "win/ui/dialog.h"

namespace hostapp::cli {
namespace {

namespace c = controls;

void printMessages(HostSession& session, Console& console) {
    session.ui().onMessage([&console](const CliBackend::Message& m) {
        console.line(stderr, formatMessage(m.icon, m.text));
    });
}

bool prepare(HostSession& session, Console& console, const std::string& file) {
    printMessages(session, console);
    // An empty string from loadPlugin or openDocument means success; anything else is the reason
    // printed.
    if (std::string why = session.loadPlugin(); !why.empty()) {
        console.note("cannot load the plug-in: " + why);
        return false;
    }
    if (std::string why = session.openDocument(file); !why.empty()) {
        console.note("cannot open " + file + ": " + why);
        return false;
    }
    return true;
}

std::string joinCells(const std::vector<std::string>& cells) {
    std::string line;
    // A tab goes only between cells, so a row with cells a and b becomes a, a tab, then b.
    for (const auto& cell : cells) line += (line.empty() ? "" : "\t") + cell;
    return line;
}

}  // namespace

int runSizes(const std::string& file, HostSession& session, Console& console) {
    if (!prepare(session, console, file)) return 1;
    std::vector<std::string> lines;
    // The lambda runs only if the page size dialog is shown; it adds the heading row, then one row
    // per list item, each cell converted from CP932 to UTF-8.
    session.ui().script().in(c::kPageSizeListDialog).inspect([&lines](win::ui::Dialog& dialog) {
        const win::ui::ListView& list = dialog.listView(c::kPageSizeList);
        std::vector<std::string> cells;
        for (int column = 0; column < list.columnCount(); ++column) {
            cells.push_back(win::sys::cp932ToUtf8(list.column(column).heading));
        }
        lines.push_back(joinCells(cells));
        for (int row = 0; row < list.itemCount(); ++row) {
            cells.clear();
            for (int column = 0; column < list.columnCount(); ++column) {
                cells.push_back(win::sys::cp932ToUtf8(list.itemText(row, column)));
            }
            lines.push_back(joinCells(cells));
        }
    });
    if (!session.runMenuItem(c::kMenuPageSizeList)) {
        console.note("the plug-in offers no page size list command");
        return 1;
    }
    // An empty list means the inspection never ran, since a shown dialog always adds at least the
    // heading row.
    if (lines.empty()) {
        console.note("the page size list was not shown");
        return 1;
    }
    for (const auto& line : lines) console.line(stdout, line);
    return 0;
}

int runFonts(HostSession& session, Console& console) {
    // The font list lives in the page numbering dialog, which needs an open document, so a blank
    // PDF is written to a scratch folder and opened.
    ScratchFolder scratch("quillmark-");
    const std::string blank = scratch.path() + "/blank.pdf";
    if (scratch.path().empty() || !writeBlankPdf(blank)) {
        console.note("cannot write a scratch document in the temporary folder");
        return 1;
    }
    if (!prepare(session, console, blank)) return 1;
    std::vector<FontEntry> entries;
    bool shown = false;
    session.ui().script().in(c::kPageNumberingDialog).inspect([&](win::ui::Dialog& dialog) {
        entries = readFontEntries(dialog, c::kFontList);
        shown = true;
    });
    // Close is queued after the inspection, so the dialog is dismissed once its font list has been
    // read and nothing is stamped.
    session.ui().script().click(controls::kClose);
    if (!session.runMenuItem(c::kMenuPageNumbering)) {
        console.note("the plug-in offers no page numbering command");
        return 1;
    }
    if (!shown) {
        console.note("the page numbering dialog was not shown");
        return 1;
    }
    for (const auto& entry : entries) {
        console.line(stdout, win::sys::cp932ToUtf8(entry.displayName) + "\t" + win::sys::cp932ToUtf8(entry.fontName));
    }
    return 0;
}

}  // namespace hostapp::cli
