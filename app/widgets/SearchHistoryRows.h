#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"

struct NSIndexPath;
class UIButton;
class UITableView;
class UITableViewCell;

// The rows of a search screen's history, as the catalogue search and the discovery
// search show them: every word searched before, each with the history picture and a
// delete button, then one row "清除历史记录" that clears them all; no rows, and no
// hairlines, without words. The screen keeps the words and their store.
namespace SearchHistoryRows {

constexpr const char* kWordCellIdentifier = "searchHistory";
constexpr const char* kClearCellIdentifier = "clear";
constexpr const char* kClearTitle = "清除历史记录";
constexpr const char* kHistoryImageName = "Folivant.bundle/search_history.png";
constexpr const char* kDeleteImageName = "Folivant.bundle/search_history_delete.png";
constexpr const char* kClearImageName = "Folivant.bundle/search_history_clear.png";

using Words = std::optional<std::vector<std::string>>;

inline size_t wordCount(const Words& words) { return words ? words->size() : 0; }
// The words' rows and the clear row.
int64_t numberOfRows(UITableView& table, const Words& words);
// The row at `path`; a word row's delete button runs `remove` with itself.
std::shared_ptr<UITableViewCell> cell(UITableView& table, const NSIndexPath& path, const Words& words,
                                      std::function<void(UIButton&)> remove);
// The row of a word whose delete button is `button`.
std::optional<NSIndexPath> rowOfDeleteButton(UITableView& table, UIButton& button, const Words& words);
// Takes the word of `path` off the list and out of the table.
void removeRow(UITableView& table, std::vector<std::string>& words, const NSIndexPath& path);
// The table's height animated to `height` (the keyboard came or went).
void setTableHeight(UITableView& table, CGFloat height, double duration);

}  // namespace SearchHistoryRows
