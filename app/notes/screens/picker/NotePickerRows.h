#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/CGGeometry.h"

class NewNoteBookCellDelegate;
class NewNoteCellDelegate;
class UITableView;
class UITableViewCell;
struct NotePickerItem;

// The rows of the note picker's list and of its search alike: a notebook's row or a
// note's (of the picker's `noteType`), as wide as the table, with or without the
// choice marks (`selecting`); their taps go to the list or the search that shows them.
namespace NotePickerRows {

std::shared_ptr<UITableViewCell> cell(UITableView& table, const NotePickerItem& item, bool selecting, int64_t noteType,
                                      const std::shared_ptr<NewNoteBookCellDelegate>& notebookOwner,
                                      const std::shared_ptr<NewNoteCellDelegate>& noteOwner);
CGFloat height(UITableView& table, const NotePickerItem& item, int64_t noteType);

}  // namespace NotePickerRows
