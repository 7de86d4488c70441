#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contacts/screens/PersonListScreen.h"
#include "app/friends/screens/FriendCheckTableViewCell.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class AlertAnswer;
class FriendCheckInfo;
class PersonListViews;
class ToolbarWithTitle;
class UIAlertView;

// "好友验证": the friend requests the user received and sent, with their messages and
// states. A waiting received request is agreed to or refused from its row (the row
// shows the answer at once; a refusal of the service gives the buttons back and
// shows its "errorMsg"); a swipe deletes a request after a question. Loading stores
// the newest request's time under the user's "latestFriendCheckTimeStr", which the
// message centre counts new requests from.
class FriendCheckListViewController : public PersonListScreen<>,
                                      public UIMyTableViewDataSource,
                                      public UITableViewRowEditing,
                                      public UIMyTableViewDelegate,
                                      public FriendCheckTableViewCellDelegate {
 public:
  using Requests = std::vector<std::shared_ptr<FriendCheckInfo>>;
  static constexpr const char* kScreen = "FriendCheckListViewController";
  static constexpr const char* kTitle = "好友验证";
  static constexpr const char* kDeleteButton = "删除";
  static constexpr const char* kDeleteQuestion = "您确定要删除此验证信息？";
  static constexpr double kToastSeconds = 2;

  FriendCheckListViewController();
  ~FriendCheckListViewController() override;

  void viewDidLoad() override;
  void getDataFromServer();
  // The per-user key of the newest request time seen.
  static std::string latestTimeKey();

  // --- rows ---
  void didSendAnswer(const std::shared_ptr<FriendCheckInfo>& request) override;
  void didClickPital(const std::shared_ptr<FriendCheckInfo>& request) override;
  void cancelAsk(const NSIndexPath& indexPath);
  void alertViewClickedButtonAtIndex(UIAlertView& alert, long buttonIndex);

  // --- list callbacks ---
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(dataArray_.size()); }
  // The rows drawn again in place, against what the table shows.
  void showRowsInPlace();
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return kDeleteButton;
  }
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return UITableViewCellEditingStyleDelete;
  }
  bool DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView&) override;

  // --- state, for tests ---
  const Requests& dataArray() const { return dataArray_; }
  int64_t loadsApplied() const { return loadsApplied_; }
  int64_t answersApplied() const { return answersApplied_; }
  int64_t deletionsAnswered() const { return deletionsAnswered_; }
  UIMyTableView* myTableView() const { return table_.get(); }
  PersonListViews* hints() const { return hints_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }
  FriendCheckTableViewCell* rowAt(int64_t row);

 private:
  const PersonListViews* listViews() const override { return hints(); }
  std::shared_ptr<FriendCheckListViewController> self();
  void applyLoad(std::optional<Requests> requests, const std::string& latest);
  void applyAnswer(int64_t fcId, int64_t status, const std::optional<Json>& answer);
  void applyDeletion(int64_t fcId, const std::optional<Json>& answer);
  std::shared_ptr<FriendCheckInfo> requestWithId(int64_t fcId) const;

  Requests dataArray_;
  std::vector<std::string> shownKeys_;  // the table's rows by request
  std::optional<NSIndexPath> deleteIndexPath_;
  std::shared_ptr<AlertAnswer> alertAnswer_;
  int64_t loadsApplied_ = 0;
  int64_t answersApplied_ = 0;
  int64_t deletionsAnswered_ = 0;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> table_;
};
