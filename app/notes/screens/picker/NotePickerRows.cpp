/*
 * Builds and measures the rows of a list that mixes notebooks and notes. An item with a notebook
 * set is shown as a notebook, otherwise its note is used. Both functions make that choice with the
 * same test and read the width from the same table, so a row's height fits the cell built for it.
 */
#include "app/notes/screens/picker/NotePickerRows.h"

#include "app/notes/screens/picker/NewNoteBookCell.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "platform/ui/UITableView.h"

namespace NotePickerRows {

std::shared_ptr<UITableViewCell> cell(UITableView& table, const NotePickerItem& item, bool selecting, int64_t noteType,
                                      const std::shared_ptr<NewNoteBookCellDelegate>& notebookOwner,
                                      const std::shared_ptr<NewNoteCellDelegate>& noteOwner) {
  const double width = table.frame().size.width;
  if (item.notebook) {
    // The cast gives null both when the table has no spare cell and when the spare one has another
    // type; either way a new cell is made.
    auto row = std::dynamic_pointer_cast<NewNoteBookCell>(
        table.dequeueReusableCellWithIdentifier(NewNoteBookCell::kReuseIdentifier));
    if (!row) row = std::make_shared<NewNoteBookCell>();
    row->delegate = notebookOwner;
    row->configCellWithInfo(item.notebook, width, selecting);
    return row;
  }
  auto row = std::dynamic_pointer_cast<NewNoteCell>(table.dequeueReusableCellWithIdentifier(NewNoteCell::kReuseIdentifier));
  if (!row) row = std::make_shared<NewNoteCell>();
  row->delegate = noteOwner;
  row->configCellWithInfo(item.note, width, selecting, noteType);
  return row;
}

CGFloat height(UITableView& table, const NotePickerItem& item, int64_t noteType) {
  if (item.notebook) return NewNoteBookCell::heightForCell();
  return NewNoteCell::heightForCellWithInfo(item.note, table.frame().size.width, noteType);
}

}  // namespace NotePickerRows
