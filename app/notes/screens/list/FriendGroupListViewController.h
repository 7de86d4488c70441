#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/widgets/ListScreen.h"
#include "platform/ui/UIAlertView.h"

class FriendGroupListCell;
class FriendGroupModel;
class PersonListViews;
class UIButton;

// "好友分组": the user's friend groups, newest first, reloaded whenever the screen
// appears and on a pull-down. A row opens the member picker for the group; its
// swipe menu renames the group or deletes it. A deletion takes the row away at once
// and sends one request for it; a refusal brings the row back with the service's
// text, and only a deletion the service took turns the group's notebook private.
class FriendGroupListViewController
    : public ListScreen<FriendGroupListViewController, std::shared_ptr<FriendGroupModel>>,
      public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "FriendGroupListViewController";
  static constexpr const char* kTitle = "好友分组";
  static constexpr const char* kEmptyPrompt = "暂无分组\n针对不同好友阅读和发表笔记内容";
  static constexpr const char* kDeleteQuestion = "确认删除";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kAddImage = "global_add_horizontal.png";
  static constexpr const char* kCellId = "FriendGroupListCell";
  static constexpr const char* kPageSize = "9999";
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";
  static constexpr int64_t kPickerNewGroupMode = 7;
  static constexpr int64_t kPickerGroupMode = 8;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr double kHintSeconds = 3;

  // Registers the friend-group screens (`FriendGroupListRequest`,
  // `CreateFriendGroupRequest`).
  static void install();
  // Shares a friend group's notebook with the members the picker settled on (the
  // start-up hands it to the member picker; worker thread).
  static void shareFriendGroupNotebook(const std::string& gid, const std::vector<std::string>& memberUids);

  FriendGroupListViewController();
  ~FriendGroupListViewController() override;

  void getFriendGroupList(bool refresh);
  // The swipe menu's "删除" of a row: asks first; "确定" deletes.
  void askToDelete(const std::shared_ptr<FriendGroupModel>& group);
  void deleteFriendGroup(const std::shared_ptr<FriendGroupModel>& group);
  void editFriendGroup(const std::shared_ptr<FriendGroupModel>& group);
  void addButtonAction();

  const std::vector<std::shared_ptr<FriendGroupModel>>& myDataSource() const { return model().items(); }
  bool isLoading() const { return model().loading(); }
  int64_t currPage() const { return model().nextPage(); }
  int64_t allPageCount() const { return model().totalPages(); }
  bool isDeleting(const std::string& groupId) const { return deleting_.count(groupId) > 0; }
  std::shared_ptr<FriendGroupListCell> activeCell() const { return activeCell_.lock(); }
  UIMyTableView& myTableView() const { return tableView(); }
  UIButton& addButton() const { return *add_; }
  PersonListViews& hints() const { return *hints_; }

  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::function<Reply()> pageRequest(int64_t page) override;
  std::shared_ptr<UITableViewCell> cellForItem(UITableView& table,
                                               const std::shared_ptr<FriendGroupModel>& group) override;
  void listDidLoad(UIView& root) override;
  void pageWillFinish(int64_t page, Reply& reply) override;
  void pageDidFinish(Outcome outcome) override;
  bool showOperateMenuFor(const std::shared_ptr<FriendGroupListCell>& cell);
  void hideOperateMenuFor(const FriendGroupListCell& cell);
  void closeActiveCell();
  void updatePrompt();
  void restoreDeletedGroup(const std::shared_ptr<FriendGroupModel>& group, size_t row, const std::string& text);

  std::weak_ptr<FriendGroupListCell> activeCell_;
  std::shared_ptr<FriendGroupModel> activeModel_;
  std::set<std::string> deleting_;
  std::shared_ptr<UIAlertView> deleteAlert_;
  std::shared_ptr<UIButton> add_;
  std::unique_ptr<PersonListViews> hints_;
};
