/*
 * Keeps the shelf's two levels in memory and in step with the database: controller_all is the top
 * level, and a group in it holds its members in subData. Moves, merges and renumbering change the
 * lists, then write group ids and order tags inside a SqliteSession. Deletions pass through
 * removeBook(), which deletes the book by its id and takes it out of the recent list and its own
 * list. Positions are plain indexes into these lists, so they go stale as soon as an item is
 * inserted or erased, and the order of steps below depends on that.
 */
#include "app/shelf/data/lists/ShelfStructure.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/SqliteSession.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

namespace {

bool ssIndexIn(int index, const ShelfStructure::BookList& list) {
  return index >= 0 && static_cast<size_t>(index) < list.size();
}

// Removes the first item of `list` with the book's folder name.
void ssRemoveSameFolder(ShelfStructure::BookList& list, const book_info& book) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it && (*it)->m_file_dir == book.m_file_dir) {
      list.erase(it);
      return;
    }
  }
}

}  // namespace

std::shared_ptr<book_info> ShelfStructure::groupAt(int group) const {
  return ssIndexIn(group, controller_all) ? controller_all[group] : nullptr;
}

bool ShelfStructure::canMoveItem(int, int, int) const { return controller_all.size() > 1; }

// Changes the list in memory only; updateOrdersInGroup() stores the new order.
void ShelfStructure::didMoveItem(int tag, int from, int to, int group) {
  BookList* list = &controller_all;
  if (tag == kGroupTag) {
    auto owner = groupAt(group);
    if (!owner) return;
    list = &owner->subData;
  }
  if (!ssIndexIn(from, *list) || !ssIndexIn(to, *list)) return;
  auto item = (*list)[from];
  list->erase(list->begin() + from);
  // The target index counts after the removal: moving 0 to 2 in A, B, C leaves B, C and then gives
  // B, C, A.
  list->insert(list->begin() + to, item);
}

void ShelfStructure::didMergeItem(int, int from, int to) {
  if (from == to || !ssIndexIn(from, controller_all) || !ssIndexIn(to, controller_all)) return;
  auto dragged = controller_all[from];
  auto target = controller_all[to];
  // A dragged group is refused, which keeps groups from nesting.
  if (!dragged || !target || dragged->type == book_info::kTypeGroup) return;
  fvBookSQLite store;
  if (target->type == book_info::kTypeGroup) {
    // Goes behind the last member: if that one has order 4, the new one gets 5.
    dragged->m_n_order_tag = target->subData.empty() ? 0 : target->subData.back()->m_n_order_tag + 1;
    target->subData.push_back(dragged);
    controller_all.erase(controller_all.begin() + from);
    if (SqliteSession session(store); session) {
      store.updateGroupId(target->m_fvid, dragged->m_fvid);
      store.updateOrderTag(*dragged);
    }
    return;
  }
  auto group = std::make_shared<book_info>();
  group->type = book_info::kTypeGroup;
  group->m_book_name = kGroupName;
  group->m_fvid = BookFileManager().getTimeBasedFVID("group");
  group->m_file_dir = group->m_fvid;
  // The new group takes over the target's place in the order.
  group->m_n_order_tag = target->m_n_order_tag;
  group->subData = {dragged, target};
  // Replaced before the erase, while both indexes still fit. Dragging 0 onto 2 in A, B, C gives A,
  // B, group and then B, group; erasing first would shift the target to 1.
  controller_all[to] = group;
  controller_all.erase(controller_all.begin() + from);
  dragged->m_n_order_tag = 0;
  target->m_n_order_tag = 1;
  store.addBookWithInfor(*group);
  if (SqliteSession session(store); session) {
    store.updateGroupId(group->m_fvid, target->m_fvid);
    store.updateGroupId(group->m_fvid, dragged->m_fvid);
    store.updateOrderTag(*dragged);
    store.updateOrderTag(*target);
  }
}

bool ShelfStructure::moveOutItem(int, int member, int group) {
  auto owner = groupAt(group);
  if (!owner || !ssIndexIn(member, owner->subData)) return false;
  auto book = owner->subData[member];
  owner->subData.erase(owner->subData.begin() + member);
  fvBookSQLite store;
  if (SqliteSession session(store); session) store.updateGroupId(fvBookSQLite::kTopLevelGroupId, book->m_fvid);
  bool removed = false;
  if (owner->subData.empty()) {
    // The emptied group goes before the book is inserted at the front, because the insertion would
    // move the group to index + 1.
    deleteItem(kTopLevelTag, group, group, 3);
    if (deleteTopLevelItemInView) deleteTopLevelItemInView(group);
    removed = true;
  }
  controller_all.insert(controller_all.begin(), book);
  // Numbers the top level from 0, so the book moved out gets 0. The return value tells whether its
  // group disappeared.
  updateOrdersInGroup(-1);
  return removed;
}

void ShelfStructure::setGroupTitle(int, const std::string& title, int group) {
  auto owner = groupAt(group);
  if (!owner) return;
  owner->m_book_name = title;
  fvBookSQLite store;
  if (SqliteSession session(store); session) store.updateGroupTitle(*owner);
}

void ShelfStructure::deleteItem(int tag, int item, int group, int) {
  if (tag == kTopLevelTag) {
    if (!ssIndexIn(item, controller_all)) return;
    auto doomed = controller_all[item];
    while (!doomed->subData.empty()) {
      const auto member = doomed->subData.front();
      const size_t before = doomed->subData.size();
      removeBook(*member, item);
      // removeBook() normally takes the member out by its folder name. If the list did not shrink,
      // this erase does it, so the loop ends.
      if (doomed->subData.size() == before) doomed->subData.erase(doomed->subData.begin());
    }
    if (auto record = removalRecord(*doomed)) {
      Json records = Json::array();
      records.push_back(*record);
      NSNotificationCenter::defaultCenter().postNotificationName(kRecBookInfoToServer, nullptr, records);
    }
    removeBook(*doomed, -1);
    return;
  }
  auto owner = groupAt(group);
  if (!owner || !ssIndexIn(item, owner->subData)) return;
  auto member = owner->subData[item];
  removeBook(*member, group);
}

std::shared_ptr<book_info> ShelfStructure::datasource(int tag, int item, int group) const {
  if (tag == kGroupTag) {
    auto owner = groupAt(group);
    return owner && ssIndexIn(item, owner->subData) ? owner->subData[item] : nullptr;
  }
  return ssIndexIn(item, controller_all) ? controller_all[item] : nullptr;
}

void ShelfStructure::setBookOrderAfterBookInfo() {
  // A call that comes while another is numbering tries again after 0.2 s. The weak alive_ stops
  // that retry from using a structure destroyed in the meantime.
  if (isUpdatingOrders_.exchange(true)) {
    RunLoop::main().performAfter(0.2, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.lock()) setBookOrderAfterBookInfo();
    });
    return;
  }
  if (!controller_all.empty()) {
    fvBookSQLite store;
    if (SqliteSession session(store); session) {
      // Starts at 1, unlike updateOrdersInGroup(), which leaves 0 free for a book just added.
      int order = 1;
      for (const auto& item : controller_all) {
        item->m_n_order_tag = order++;
        store.updateOrderTag(*item);
      }
    }
  }
  // Has to be reached on every way out of the numbering; an early return above would leave the
  // flag set and later calls would retry forever.
  isUpdatingOrders_ = false;
}

// A negative group means the top level; otherwise it is the group's index there. Three items get
// 0, 1 and 2.
void ShelfStructure::updateOrdersInGroup(int group) {
  BookList* list = &controller_all;
  if (group >= 0) {
    auto owner = groupAt(group);
    if (!owner) return;
    list = &owner->subData;
  }
  if (list->empty()) return;
  fvBookSQLite store;
  SqliteSession session(store);
  if (!session) return;
  int order = 0;
  for (const auto& item : *list) {
    item->m_n_order_tag = order++;
    store.updateOrderTag(*item);
  }
}

// The group argument follows the same rule, negative for the top level. The result is true even if
// no list held the book.
bool ShelfStructure::removeBook(const book_info& book, int group) {
  const book_info doomed = book;  // the lists may hold the only other reference
  BookFileManager().deleteBookByFVID(doomed.m_fvid);
  removeFromRecent(doomed);
  if (group < 0) {
    removeFromAll(doomed);
  } else {
    removeFromGroup(doomed, group);
  }
  return true;
}

void ShelfStructure::removeFromRecent(const book_info& book) {
  ssRemoveSameFolder(controller_recent, book);
  m_nRecentReadCount = static_cast<int64_t>(controller_recent.size());
}

void ShelfStructure::removeFromAll(const book_info& book) { ssRemoveSameFolder(controller_all, book); }

void ShelfStructure::removeFromGroup(const book_info& book, int group) {
  if (auto owner = groupAt(group)) ssRemoveSameFolder(owner->subData, book);
}

// Gives nothing without an authorised user with an id, or for a book of source 1. The key is
// m_fvid, or m_rzid when that is empty; with both empty the record has no key.
std::optional<Json> ShelfStructure::removalRecord(const book_info& book) {
  if (!BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) return std::nullopt;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  if (uid.empty() || book.m_n_bookSource == 1) return std::nullopt;
  Json record = Json::object();
  record["uid"] = uid;
  record["op"] = "0";
  const std::string key = book.m_fvid.empty() ? book.m_rzid : book.m_fvid;
  if (!key.empty()) record["key"] = key;
  record["src"] = std::to_string(book.m_n_bookSource);
  return record;
}
