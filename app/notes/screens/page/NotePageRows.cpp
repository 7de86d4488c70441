/*
 * Feeds the note page's two-section table from the host's callbacks, holding no copy of the note
 * or the replies. Counts, cells and heights each ask the host afresh, so after a data change the
 * table must be reloaded to agree with them. `note`, `rows` and `look` are called unchecked and
 * must be set, while `loadMore` and `scrolled` may be empty.
 */
#include "app/notes/screens/page/NotePageRows.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/notes/screens/page/NoteDetailTableViewCell.h"
#include "app/notes/screens/page/NotePraiseHeader.h"
#include "app/notes/screens/page/NoteReplyTableViewCell.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

int64_t NotePageRows::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section == 0) return host_.note() ? 1 : 0;
  return host_.look().isAttachment ? 0 : static_cast<int64_t>(host_.rows().size());
}

std::shared_ptr<UITableViewCell> NotePageRows::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const Look look = host_.look();
  if (indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<NoteDetailTableViewCell>(
        table.dequeueReusableCellWithIdentifier(NoteDetailTableViewCell::kReuseIdentifier));
    // The cast gives null both when no cell is waiting for reuse and when the waiting one has
    // another type; a new cell is made in either case.
    if (!cell) cell = NoteDetailTableViewCell::create(look.width);
    cell->setDelegate(host_.noteDelegate);
    // A reused cell still carries the values of its last use, so each of these is set every time.
    cell->isAttachment = look.isAttachment;
    cell->topicIndex = indexPath.row;
    cell->sortOrderType = look.sortOrderType;
    cell->orderbyEnabled = look.orderbyEnabled;
    cell->setNoteInfo(host_.note(), look.width);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<NoteReplyTableViewCell>(
      table.dequeueReusableCellWithIdentifier(NoteReplyTableViewCell::kReuseIdentifier));
  if (!cell) cell = NoteReplyTableViewCell::create(look.width);
  cell->setDelegate(host_.replyDelegate);
  cell->replyIndex = indexPath.row;
  const auto& rows = host_.rows();
  const auto row = static_cast<size_t>(indexPath.row);
  // The list can shrink before the table reloads, so the row is checked; a negative row turns into
  // a huge size_t and fails too. The table still needs a cell, so it is returned without a new
  // reply.
  if (row < rows.size()) cell->setReplyInfo(rows[row], BaseUserConfigInfo::getUserUID());
  return cell;
}

CGFloat NotePageRows::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const Look look = host_.look();
  if (indexPath.section == 0) return host_.note() ? look.noteHeight : 0;
  const auto& rows = host_.rows();
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows.size()) return 0;
  // Measured with the same width and user UID that the cell is built with; if these differed, the
  // height would no longer fit the content.
  return NoteReplyTableViewCell::getTopicReplyCellHeight(*rows[row], look.width, BaseUserConfigInfo::getUserUID());
}

CGFloat NotePageRows::heightForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && host_.look().showsHeader ? NotePraiseHeader::height() : 0;
}

// Tests the same condition as heightForHeaderInSection; change both together, or the header gets
// space without a view or a view without space.
std::shared_ptr<UIView> NotePageRows::viewForHeaderInSection(UITableView&, int64_t section) {
  return section == 1 && host_.look().showsHeader ? host_.header : nullptr;
}

void NotePageRows::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (host_.loadMore) host_.loadMore();
}

void NotePageRows::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(kPopMenuHidden);
}

void NotePageRows::TableViewDidScroll(UITableView& table) {
  if (host_.scrolled) host_.scrolled(table);
}
