#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/members/GroupCheckTableViewCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class DispatchQueue;
class GroupCheckInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UILabel;

// "小组验证": the user's join requests to decide, invitations, outcomes and leavings,
// loaded once when the screen opens. Answers are shown at once and sent one after
// another in tap order; a refused or unanswered one brings the buttons back.
class GroupCheckListViewController : public QMViewController,
                                     public UIMyTableViewDataSource,
                                     public UIMyTableViewDelegate,
                                     public GroupCheckTableViewCellDelegate {
 public:
  static constexpr const char* kScreen = "GroupCheckListViewController";
  static constexpr const char* kTitle = "小组验证";
  static constexpr const char* kEndText = "亲，已经到底啦~(>_<)~~";
  static constexpr const char* kPersonPage = "UserInforViewController";
  static constexpr const char* kGroupPage = "EnterSectionViewController";
  static constexpr double kHintSeconds = 1;

  GroupCheckListViewController();

  void viewDidLoad() override;
  void refreshCheckList();
  // Runs on the answer queue: one answer request, its outcome applied on the main thread.
  void agreeOrRefuseJoin(const std::shared_ptr<GroupCheckInfo>& info, int64_t actionType);
  void backAction();

  // GroupCheckTableViewCellDelegate
  void agreeJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) override;
  void refuseJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) override;
  void didClickIcon(const std::shared_ptr<GroupCheckInfo>& info) override;
  void didClickStarFlower(const std::shared_ptr<GroupCheckInfo>& info) override;

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  // The rows drawn again in place, against what the table shows.
  void showRowsInPlace();
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // For tests.
  const std::vector<std::shared_ptr<GroupCheckInfo>>& checkListArray() const { return checkListArray_; }
  bool isRefreshingCheckList() const { return isRefreshingCheckList_; }
  bool hasEndFooter() const { return endLabel_ != nullptr; }
  UIMyTableView& table() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }

 private:
  void loadBadges();
  std::weak_ptr<GroupCheckListViewController> weakSelf();
  void buildView();
  void createView();
  void answer(const std::shared_ptr<GroupCheckInfo>& info, int64_t actionType);
  void showHint(const std::string& text);

  std::vector<std::shared_ptr<GroupCheckInfo>> checkListArray_;
  std::vector<std::string> shownKeys_;  // the table's rows by request
  bool isRefreshingCheckList_ = false;
  std::shared_ptr<DispatchQueue> actionSerialQueue_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIView> endFooter_;
  std::shared_ptr<UILabel> endLabel_;
};
