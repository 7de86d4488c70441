#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/ResSync.h"
#include "app/resource/data/records/FolderScreenRequests.h"
#include "app/subscriptions/screens/mine/MyResEditViewController.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/subscriptions/screens/mine/SubscribedResViewCell.h"
#include "platform/core/Json.h"

// What the "我的" tab's rows, the folder screens above it and the batch editor change
// in the user's subscriptions: the store is written at once and the server hears of
// it (a logged-in user only); a refused cancel or move is undone with the server's
// text. It answers the folder screens and the editor for the root (their data
// source and delegate) and owns the server requests of the changes. The tab screen
// owns it and is its host: it shows the lists and the messages.
class MySubscribedResChanges : public ResSyncDelegate,
                               public MyResEditViewDelegate,
                               public MyResEditViewDataSource,
                               public MyResInFolderViewDataSource,
                               public MyResInFolderViewDelegate,
                               public std::enable_shared_from_this<MySubscribedResChanges> {
 public:
  static constexpr const char* kResRefreshNotification = "ResRefreshIfNeeded";
  static constexpr const char* kChatClearNotification = "KNOTIFICATION_CHATCOURSE_CLEAR";
  static constexpr const char* kMovedText = "操作成功";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kUnknownNetworkErrorText = "未知网络错误!";

  struct Host {
    // The lists the tab shows (nothing once the screen is gone).
    std::function<MySubscribedResLists*()> lists;
    // The lists again from the store, and shown.
    std::function<void()> reload;
    // The lists again from memory (after a drag), and shown.
    std::function<void()> relayout;
    // The rows again, the lists as they are.
    std::function<void()> reloadRows;
    std::function<void(const std::string&)> displayMessageAtBottom;
    // The lasting hint of a request under way, and its end.
    std::function<void(const std::string&)> showMessage;
    std::function<void()> dismissMessageView;
  };

  // Made with its host; the server requests answer it.
  static std::shared_ptr<MySubscribedResChanges> create(Host host);
  explicit MySubscribedResChanges(Host host) : host_(std::move(host)) {}

  // The folder picker's choice for a resource (-1: the root).
  void moveResourceToFolder(const std::shared_ptr<QMResInfo>& res, int64_t folderID);
  // The row's confirmed delete: the resource leaves the store; a folder takes its
  // members and subfolders along.
  bool didTriggerDeleteEventInCellWithInfo(const SubscribedItem& item);
  // Whether a cancel or move still waits for its answer.
  bool hasPendingChanges() const {
    return !pendingMoves_.empty() || !pendingCancels_.empty() || !pendingBatchCancels_.empty() || pendingBatchMoves_ > 0;
  }

  // --- the folder screens above the tab ---
  MySubscribedResLists::ResList getResInFolderWithFolderID(int64_t folderID) const override;
  // Every resource of the user and unit but the folders, inside folders too.
  MySubscribedResLists::ResList getAllResToBeSearch() const override;
  bool didTriggerDeleteEventInFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override {
    return didTriggerDeleteEventInCellWithInfo(SubscribedItem(res));
  }
  // Moved and stored by a folder screen: the lists are rebuilt and the server hears of it.
  void changeParentFolderWithInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerConfirmOrderEvent() override { reload(); }

  // --- the batch editor ---
  // A new list of the root rows.
  MySubscribedResLists::ResList arrResDataInEditViewController() override;
  // Moved and saved by the editor: the lists are rebuilt and the server hears of it.
  void changeParentFolderWithArrInfo(const MySubscribedResLists::ResList& list) override;
  // Deletes several items with everything inside the folders among them (one
  // store transaction); the server hears of the chosen items only.
  void removeAllDataInArrInfo(const MySubscribedResLists::ResList& list) override;
  // A folder renamed in the editor's picker.
  bool didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) override;
  // A drag: the lists are rebuilt from memory, the editor has stored the order.
  void exchangeObjectInArrAllResWithObject(const std::shared_ptr<QMResInfo>& dragged,
                                           const std::shared_ptr<QMResInfo>& target) override;

  // The classes whose chats no listed course carries, subscribed in one request
  // (whatever the login state); its answer adds their courses to the store.
  void addResLessonsToCLoudWithInfors(const std::vector<std::string>& classIDs);

  // ResSync: a deleted folder and the batch course subscription change the store;
  // a refused cancel or move is undone with the server's text.
  void ResSyncActionDidFinished(int32_t action, const std::string& result, const ResModel& rssSite) override;
  void ResSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) override;

 private:
  static bool loggedIn();
  void reload();
  void displayMessageAtBottom(const std::string& text);
  void removeFromCloudIfNeed(const ResModel& model, const std::shared_ptr<QMResInfo>& res);
  // Posts "KNOTIFICATION_CHATCOURSE_CLEAR" for the chats of the courses among `list`
  // and forgets their unread counts.
  void clearCourseChats(const MySubscribedResLists::ResList& list);
  void undoRefusedChange(int32_t action, const ResModel& model, const Json& reply);

  struct PendingMove {
    std::shared_ptr<QMResInfo> res;
    int64_t parentFid;
    int64_t resOrder;
  };
  Host host_;
  std::shared_ptr<ResSync> resSync_;
  std::vector<PendingMove> pendingMoves_;
  std::vector<std::shared_ptr<QMResInfo>> pendingCancels_;
  std::vector<MySubscribedResLists::ResList> pendingBatchCancels_;
  int64_t pendingBatchMoves_ = 0;
};
