#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class FolderInfor;
class QMResInfo;

// The lists of the my-subscriptions screen, derived from the stored rows of the
// current user and unit: the root rows, the user's folders with their counts, the
// courses that carry chats, and the unread state of course chats. No views.
class MySubscribedResLists {
 public:
  using ResList = std::vector<std::shared_ptr<QMResInfo>>;
  static constexpr const char* kRecentUseTitle = "最新使用";

  // The stored rows (ascending order) and whether the user is logged in.
  void setAllResList(ResList all, bool loggedIn);
  // Root rows, folders and counts, chat courses (no unread counts).
  void resetTableListData();
  // The unread counts of the chat courses and then of the folders.
  void updateMsgCounts();
  // The tab badge for the unread sum: none below 1, the count below 100, "99+".
  static std::optional<std::string> badgeTextForCount(int64_t count);
  int64_t unreadSum() const;

  // A course-chat unread notice (a list of {chatID, classid, unReadMsgCount}):
  // whether a listed course's count changed, and the class ids of chats that no
  // listed course carries and whose count is not 0.
  struct NoticeResult {
    bool changed = false;
    std::vector<std::string> classesToSubscribe;
  };
  NoticeResult applyChatNotice(const Json& entries);
  void clearChatState() { dictMsgInfo_.clear(); }
  void forgetChatState(const std::string& classID) { dictMsgInfo_.erase(classID); }

  ResList getResInFolderWithFolderID(int64_t folderID) const;
  // Moves `item` to the place of `target` in the whole list (the lists are then to be reset).
  void moveInAllResList(const std::shared_ptr<QMResInfo>& item, const std::shared_ptr<QMResInfo>& target);
  ResList getAllResToBeSearch() const;
  // The bookshelf app ("vesk://webapp_rodaz") among the rows.
  static bool isShelfApp(const QMResInfo& res);
  // A row's height in the subscription lists: 55 for folders and the bookshelf app, else 65.
  static double rowHeightFor(const QMResInfo& res);

  const ResList& arrAllResList() const { return all_; }
  const ResList& arrCurResList() const { return root_; }
  const std::vector<std::string>& arrCustomList() const { return custom_; }
  const ResList& arrAllFolderRes() const { return folders_; }
  const ResList& arrMsgResList() const { return msgRes_; }

 private:
  struct Models;
  void countFolders(const std::map<std::string, int64_t>& direct);
  int64_t unreadOfClass(const std::string& classID) const;
  // The folder record of a folder row, parsed once per rebuild.
  std::shared_ptr<FolderInfor> folderOf(const std::shared_ptr<QMResInfo>& res) const;

  ResList all_, root_, folders_, msgRes_;
  // The parsed models of the last rebuild (the folders' records, the chat courses' lessons).
  std::shared_ptr<Models> models_;
  std::vector<std::string> custom_;
  std::map<std::string, Json> dictMsgInfo_;
};
