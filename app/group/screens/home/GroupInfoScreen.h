#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/group/screens/home/GroupInfoTableCell.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Json.h"

class GroupInfo;
class LoadView;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
struct NSNotification;

// What the group's settings and details screens share: the title bar with its back
// button and "加入", the table of information rows, the spinner, the reload view and
// the hint box; the group's loading by id; joining; one change of the group sent at
// a time; and the rename, seen through the shared record.
class GroupInfoScreen : public QMViewController,
                        public UIMyTableViewDataSource,
                        public UIMyTableViewDelegate,
                        public GroupInfoTableCellDelegate {
 public:
  static constexpr const char* kJoinTitle = "加入";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr const char* kNetworkBusyText = "啊哦，网络罢工啦！请稍后再试";
  static constexpr const char* kOfflineText = "亲，您的网络出错了哦";
  static constexpr const char* kJoinNotification = "AddGroupFinished";
  static constexpr double kLeaveDelay = 0.5;

  ~GroupInfoScreen() override;

  void setGroupId(std::string groupId) { groupId_ = std::move(groupId); }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return group_; }

  // The text of a reply's `key`, empty when it has none.
  static std::string replyText(const Json* reply, const char* key);
  // What a failed request tells the user: busy, or offline.
  static std::string networkText();

  // "加入": one request at a time; on success the group is joined, "AddGroupFinished"
  // is posted with the record and the screen closes after kLeaveDelay.
  void joinButtonPressed();

  // For tests.
  UIMyTableView* table() const { return table_.get(); }
  UIButton& joinButton() const { return *joinButton_; }
  MessageCenterView& hintBox() const { return *hint_; }
  LoadView& reloadView() const { return *reload_; }

 protected:
  // Called when the service took a change, with its reply and the text the hint is
  // to show (the reply's "msg"), which the screen may replace.
  using ChangeAccepted = std::function<void(const Json& reply, std::string& hint)>;

  explicit GroupInfoScreen(const char* title);

  // Builds the bar, the table below it (hidden until a group shows), the spinner, the
  // reload view and the hint box on the screen's view, and observes the rename.
  void buildChrome();
  // Loads the group by its id: groupArrived() once it is there, else the service's
  // "errorMsg" (when it sent one) and the reload view.
  void getGroupInfo();
  // Sends change `type` with `value` unless `*busy` says one of its kind is on its
  // way. The hint shows the reply's "msg" when accepted, else its "errorMsg" or the
  // network's text; refreshRows() follows either way.
  void sendChange(int64_t type, std::string value, bool* busy, ChangeAccepted accepted);
  void showHint(const std::string& text);
  // While a request that changes the group is out: no back, no table, no swipe back.
  void setTakesTouches(bool on);
  // The hint for a change the service did not answer at all.
  virtual std::string noAnswerText() const { return networkText(); }

  virtual void groupArrived() = 0;
  virtual void refreshRows() = 0;
  virtual void groupRenamed() = 0;
  virtual void joined() {}

  std::string groupId_;
  std::shared_ptr<GroupInfo> group_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UIButton> joinButton_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<LoadView> reload_;
  bool loading_ = false;
  bool joining_ = false;
  double hintSeconds_ = 2;  // MessageCenterView::kFadeOutAfterDelay unless a screen wants longer

 private:
  std::weak_ptr<GroupInfoScreen> weakScreen();
  void groupLoaded(std::shared_ptr<GroupInfo> group, const std::string& errorMsg);
  void nameChanged(const NSNotification& notification);

  const char* title_;
};
