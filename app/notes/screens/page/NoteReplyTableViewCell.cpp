/*
 * Makes the note page's reply row in two steps, so that setup() runs on a fully constructed cell,
 * when the class's overrides are in force.
 */
#include "app/notes/screens/page/NoteReplyTableViewCell.h"

std::shared_ptr<NoteReplyTableViewCell> NoteReplyTableViewCell::create(double cellWidth,
                                                                       const std::string& reuseIdentifier) {
  auto cell = std::make_shared<NoteReplyTableViewCell>(cellWidth, reuseIdentifier);
  cell->setup();
  return cell;
}

NoteReplyTableViewCell::NoteReplyTableViewCell(double cellWidth, const std::string& reuseIdentifier)
    : ReplyRowCell(cellWidth, reuseIdentifier) {}
