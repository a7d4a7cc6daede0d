/*
 * Holds the list state in two vectors, columns and rows, with each row carrying its own cells,
 * data, check mark and selection flag. Each successful change made here, except to item data,
 * reports through the change hook: the row concerned, or -1 when the columns, the style or the
 * positions of rows changed.
 */
#include "win/ui/list_view.h"

#include <algorithm>

namespace win::ui {

// The hook is optional; without one, changes go unreported.
void ListView::notify(int row) const {
    if (changed_) {
        changed_(row);
    }
}

void ListView::setExtendedStyle(unsigned style) {
    extendedStyle_ = style;
    notify(-1);
}

int ListView::insertColumn(int index, ListColumn column) {
    if (index < 0) {
        return -1;
    }
    // Clamping appends: with 3 columns, index 10 inserts at 3 and answers 3.
    const int at = std::min(index, columnCount());
    columns_.insert(columns_.begin() + at, std::move(column));
    notify(-1);
    return at;
}

ListColumn ListView::column(int index) const {
    return index >= 0 && index < columnCount() ? columns_[index] : ListColumn{};
}

int ListView::insertItem(int index, std::string text) {
    if (index < 0) {
        return -1;
    }
    const int at = std::min(index, itemCount());
    Row row;
    row.cells.push_back(std::move(text));
    rows_.insert(rows_.begin() + at, std::move(row));
    // Only the new row is reported, although every row after it has moved down by one.
    notify(at);
    return at;
}

bool ListView::deleteItem(int row) {
    if (!valid(row)) {
        return false;
    }
    // Erasing shifts the later rows up, so the whole list is reported.
    rows_.erase(rows_.begin() + row);
    notify(-1);
    return true;
}

void ListView::deleteAllItems() {
    rows_.clear();
    notify(-1);
}

std::string ListView::itemText(int row, int column) const {
    // Cells past those ever set read as empty, as do columns above 0 of a row inserted with only
    // its first text.
    if (!valid(row) || column < 0 || column >= static_cast<int>(rows_[row].cells.size())) {
        return {};
    }
    return rows_[row].cells[column];
}

bool ListView::setItemText(int row, int column, std::string text) {
    if (!valid(row) || column < 0) {
        return false;
    }
    auto& cells = rows_[row].cells;
    // Writing column 3 of a row that has one cell grows it to four cells, leaving cells 1 and 2
    // empty.
    if (column >= static_cast<int>(cells.size())) {
        cells.resize(static_cast<std::size_t>(column) + 1);
    }
    cells[column] = std::move(text);
    notify(row);
    return true;
}

ItemData ListView::itemData(int row) const {
    return valid(row) ? rows_[row].data : 0;
}

bool ListView::setItemData(int row, ItemData data) {
    if (!valid(row)) {
        return false;
    }
    rows_[row].data = data;
    return true;
}

bool ListView::checkState(int row) const {
    return valid(row) && rows_[row].checked;
}

bool ListView::setCheckState(int row, bool checked) {
    if (!valid(row)) {
        return false;
    }
    rows_[row].checked = checked;
    notify(row);
    return true;
}

bool ListView::isItemSelected(int row) const {
    return valid(row) && rows_[row].selected;
}

bool ListView::setItemSelected(int row, bool selected) {
    if (!valid(row)) {
        return false;
    }
    // All rows are cleared, the target included, so that afterwards only the target is selected;
    // deselecting touches only the given row.
    if (selected && singleSelection_) {
        for (auto& other : rows_) {
            other.selected = false;
        }
    }
    rows_[row].selected = selected;
    notify(row);
    return true;
}

std::vector<int> ListView::selectedItems() const {
    std::vector<int> rows;
    for (int row = 0; row < itemCount(); ++row) {
        if (rows_[row].selected) {
            rows.push_back(row);
        }
    }
    return rows;
}

int ListView::selectedCount() const {
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.selected; }));
}

int ListView::nextSelectedItem(int after) const {
    // Starting at max(after + 1, 0) makes any negative `after` scan from row 0.
    for (int row = std::max(after + 1, 0); row < itemCount(); ++row) {
        if (rows_[row].selected) {
            return row;
        }
    }
    return -1;
}

}  // namespace win::ui
