#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class book_info;

// The shelf's lists and the operations that change their structure: user-made
// groups, the order of books and groups, and deletion, in memory and in the shelf
// database. The grouped list calls these as its delegate (tags tell its two views
// apart: the top level and an open group; a group index of -1 is the top level).
// Main thread only.
class ShelfStructure {
 public:
  using BookList = std::vector<std::shared_ptr<book_info>>;
  static constexpr int kTopLevelTag = 300;
  static constexpr int kGroupTag = 301;
  static constexpr const char* kGroupName = "自定义分组";
  static constexpr const char* kRecBookInfoToServer = "RecBookInfoToServer";

  BookList controller_all;     // the top level: books and groups (their books in subData)
  BookList controller_recent;  // the recently read list
  int64_t m_nRecentReadCount = 0;

  // Tells the list's view to delete the top-level item at a row (a group that
  // became empty).
  std::function<void(int item)> deleteTopLevelItemInView;

  // --- The list's delegate operations ---
  bool canMoveItem(int tag, int item, int group) const;
  bool canMoveItemFromTo(int, int, int, int) const { return true; }
  bool canMoveItemMerge(int, int, int, int) const { return false; }
  void didMoveItem(int tag, int from, int to, int group);
  // Drops the top-level item at `from` onto the one at `to`.
  void didMergeItem(int tag, int from, int to);
  // Takes a book out of a group; true when the group was removed as empty.
  bool moveOutItem(int tag, int member, int group);
  void setGroupTitle(int tag, const std::string& title, int group);
  void deleteItem(int tag, int item, int group, int deleteType);
  std::shared_ptr<book_info> datasource(int tag, int item, int group) const;
  void longPressCancell() { updateOrdersInGroup(-1); }

  // --- Order ---
  // The top level numbered 1, 2, 3 ... (a new book with 0 comes first).
  void setBookOrderAfterBookInfo();
  // The group's items (the top level for a negative index) numbered 0, 1, 2 ...
  void updateOrdersInGroup(int group);
  bool isUpdatingOrders() const { return isUpdatingOrders_; }

  // --- Deletion ---
  bool removeBook(const book_info& book, int group);
  void removeFromRecent(const book_info& book);
  void removeFromAll(const book_info& book);
  void removeFromGroup(const book_info& book, int group);

  // The removal record for the user's server-side list: only with a logged-in
  // user and for books not from a user's catalogue.
  static std::optional<Json> removalRecord(const book_info& book);

 private:
  std::shared_ptr<book_info> groupAt(int group) const;
  std::atomic<bool> isUpdatingOrders_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
