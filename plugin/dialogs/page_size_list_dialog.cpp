#include "dialogs/page_size_list_dialog.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "resources/page_size_list_ids.h"
#include "dialogs/page_size_list_template.h"
#include "resources/string_table.h"
#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "hostsdk/acro_support.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pd_model.h"
#include "win/ui/list_view.h"
#include "win/ui/message_box.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::host;

namespace {

using win::ui::ColumnAlignment;
using win::ui::ControlEvent;

constexpr char kMessageTitle[] = "Quillmark";
constexpr char kChooseRangeMessage[] = "出力範囲に指定する内容を一覧から選択してください。";
// The name under which a host error while the list is filled is reported.
constexpr char kFillListMethod[] = "CPageNumberingDialog::OnBnClickedOk";

struct ListColumn {
    int heading;  // string table id
    ColumnAlignment alignment;
    int width;    // pixels
};

constexpr ListColumn kColumns[] = {
    {kStrPageSizeFirstPage, ColumnAlignment::Left, 70},
    {kStrPageSizeLastPage, ColumnAlignment::Left, 70},
    {kStrPageSizeWidth, ColumnAlignment::Centre, 70},
    {kStrPageSizeHeight, ColumnAlignment::Centre, 70},
    {kStrPageSizeRotation, ColumnAlignment::Centre, 50},
};

// Releases an acquired page when it goes out of scope, also when a host error leaves the loop.
class AcquiredPage {
public:
    AcquiredPage(const HostTables& host, hostsdk::Document document, int index)
        : host_(host), page_(host.pdModel->acquirePage(document, index)) {}
    ~AcquiredPage() { host_.pdModel->releasePage(page_); }
    AcquiredPage(const AcquiredPage&) = delete;
    AcquiredPage& operator=(const AcquiredPage&) = delete;

    hostsdk::Page get() const { return page_; }

private:
    const HostTables& host_;
    hostsdk::Page page_;
};

}  // namespace

CPageSizeListDialog::CPageSizeListDialog(hostsdk::Document document, bool pickMode)
    : Dialog(pageSizeListTemplate()), pickMode(pickMode), document_(document) {
    on(kIdcPageSizeOk, ControlEvent::Clicked, [this] { OnBnClickedOk(); });
}

bool CPageSizeListDialog::onInitDialog() {
    createColumns();
    fillList();
    return true;  // the focus goes to OK, the first control in tab order; no row is selected
}

void CPageSizeListDialog::createColumns() {
    win::ui::ListView& list = listView(kIdcPageSizeList);
    int index = 0;
    for (const ListColumn& column : kColumns) {
        list.insertColumn(index++, {loadString(column.heading), column.alignment, column.width});
    }
    list.setExtendedStyle(win::ui::kListGridLines | win::ui::kListFullRowSelect);
}

void CPageSizeListDialog::fillList() {
    const HostTables& host = hostTables();
    if (!host.pdModel || !host.acroSupport) {
        return;  // no host to ask: an empty list
    }
    try {
        const int pageCount = host.pdModel->pageCount(document_);
        PageSizeRuns runs;
        // One page held at a time; a run's row is added as soon as the next page ends it.
        for (int i = 0; i < pageCount; ++i) {
            AcquiredPage page(host, document_, i);
            hostsdk::FixedRect box{};
            host.pdModel->mediaBox(page.get(), &box);
            const std::int16_t rotation = host.pdModel->rotation(page.get());
            if (std::optional<PageSizeGroup> ended = runs.addPage(i, box, rotation)) {
                addRow(*ended, host.acroSupport->fixedToFloat);
            }
        }
        // A document without pages has no run to show.
        if (std::optional<PageSizeGroup> last = runs.lastRun()) {
            addRow(*last, host.acroSupport->fixedToFloat);
        }
    } catch (const hostsdk::HostError& error) {
        // The rows added so far stay; the dialog opens with them.
        reportHostError(kFillListMethod, error);
    }
}

void CPageSizeListDialog::addRow(const PageSizeGroup& group, FixedToFloat toFloat) {
    win::ui::ListView& list = listView(kIdcPageSizeList);
    const std::array<std::string, 5> cells = pageSizeGroupCells(group, toFloat);
    const int row = list.insertItem(list.itemCount(), cells[0]);
    for (int column = 1; column < static_cast<int>(cells.size()); ++column) {
        list.setItemText(row, column, cells[static_cast<std::size_t>(column)]);
    }
}

void CPageSizeListDialog::OnBnClickedOk() {
    if (!pickMode) {
        endDialog(win::ui::kIdOk);
        return;
    }
    const win::ui::ListView& list = listView(kIdcPageSizeList);
    const int row = list.nextSelectedItem();
    if (row < 0) {
        messageBox(kChooseRangeMessage, kMessageTitle, win::ui::kMbOk | win::ui::kMbIconInformation);
        setFocus(kIdcPageSizeList);
        return;
    }
    pickedFirstPage = list.itemText(row, 0);
    pickedLastPage = list.itemText(row, 1);
    endDialog(win::ui::kIdOk);
}

}  // namespace quillmark::dialogs
