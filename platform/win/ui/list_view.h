#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win/export.h"

// The state of a report-style list view: columns, rows of cell texts, a check mark and a
// selection flag per row, and item data. Operations are named after the list view messages.
// Indexes out of range are ignored (getters answer neutral values), as a list view ignores them.
namespace win::ui {

enum class ColumnAlignment { Left, Right, Centre };

struct ListColumn {
    std::string heading;  // code page 932
    ColumnAlignment alignment = ColumnAlignment::Left;
    int width = 0;  // pixels
};

// Extended styles, as LVS_EX_*; informative for the backends except kListCheckBoxes.
enum ListExtendedStyle : unsigned {
    kListGridLines = 1u << 0,
    kListCheckBoxes = 1u << 1,  // rows show check marks
    kListFullRowSelect = 1u << 2,
    kListUnderlineCold = 1u << 3,
};

using ItemData = std::uintptr_t;

class QMWIN_API ListView {
public:
    // Told after every change: the row concerned, or -1 for the list as a whole.
    using ChangeHook = std::function<void(int row)>;

    void setChangeHook(ChangeHook hook) { changed_ = std::move(hook); }
    void setSingleSelection(bool single) { singleSelection_ = single; }
    bool singleSelection() const { return singleSelection_; }

    unsigned extendedStyle() const { return extendedStyle_; }
    void setExtendedStyle(unsigned style);

    // Columns. Inserting at or past the end appends; answers the index used.
    int insertColumn(int index, ListColumn column);
    int columnCount() const { return static_cast<int>(columns_.size()); }
    ListColumn column(int index) const;

    // Rows. insertItem puts `text` into column 0 and answers the row's index (appended when
    // `index` is at or past the end, -1 when `index` is negative).
    int insertItem(int index, std::string text);
    bool deleteItem(int row);
    void deleteAllItems();
    int itemCount() const { return static_cast<int>(rows_.size()); }

    std::string itemText(int row, int column) const;
    bool setItemText(int row, int column, std::string text);  // any column >= 0; cells grow as needed
    ItemData itemData(int row) const;
    bool setItemData(int row, ItemData data);

    // Check marks (the state image of a list with check boxes).
    bool checkState(int row) const;
    bool setCheckState(int row, bool checked);

    // Selection. In a single-selection list, selecting a row deselects the others.
    bool isItemSelected(int row) const;
    bool setItemSelected(int row, bool selected);
    std::vector<int> selectedItems() const;  // ascending
    int selectedCount() const;
    // The first selected row after `after` (-1 to start at the top), or -1 (as LVNI_SELECTED).
    int nextSelectedItem(int after = -1) const;

private:
    struct Row {
        std::vector<std::string> cells;
        ItemData data = 0;
        bool checked = false;
        bool selected = false;
    };

    bool valid(int row) const { return row >= 0 && row < itemCount(); }
    void notify(int row) const;

    std::vector<ListColumn> columns_;
    std::vector<Row> rows_;
    unsigned extendedStyle_ = 0;
    bool singleSelection_ = false;
    ChangeHook changed_;
};

}  // namespace win::ui
