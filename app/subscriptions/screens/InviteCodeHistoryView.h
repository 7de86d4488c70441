#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/InviteCodeInfo.h"
#include "platform/core/Json.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UIView.h"

class InviteCodeHistoryCell;
class InviteCodeHistoryView;
class MessageView;
class UIActivityIndicatorView;
class UIAlertView;
class UIViewController;

class InviteCodeHistoryViewDelegate {
 public:
  virtual ~InviteCodeHistoryViewDelegate() = default;
  virtual void dismissCodeHistoryView(InviteCodeHistoryView& view, bool animated) = 0;
  virtual void triggerPushEventInInviteCodeHistoryViewWithViewController(
      const std::shared_ptr<UIViewController>& screen, bool animated) = 0;
};

class InviteCodeHistoryCellDelegate {
 public:
  virtual ~InviteCodeHistoryCellDelegate() = default;
  virtual void didTriggerSingleTapEventInCell(InviteCodeHistoryCell& cell) = 0;
  virtual void didTriggerLongPressEventInCell(InviteCodeHistoryCell& cell) = 0;
  virtual bool getTableViewEditStatus() = 0;
};

// A row of the code list. A long press on its content always reaches the delegate;
// a single tap only while the table edits (it waits for the long press to fail).
class InviteCodeHistoryCell : public UITableViewCell, public UIGestureRecognizerDelegate {
 public:
  InviteCodeHistoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  std::shared_ptr<InviteCodeHistoryCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<InviteCodeHistoryCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // Adds the two recognisers once (the panel calls it when it hands the row to its table).
  void attachRecognizers();

  void prepareForReuse() override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

 private:
  std::weak_ptr<InviteCodeHistoryCellDelegate> delegate_;
  std::shared_ptr<UIGestureRecognizer> tap_;
  std::shared_ptr<UIGestureRecognizer> longPress_;
};

// The panel under the home title that lists the account's unit invitation codes
// on a half-transparent black sheet: the unit in use carries the check mark, a row
// of another unit switches to it (the verification of the apps service), a long
// press lets the user remove the codes the service allows to remove, and a tap on
// the sheet below the rows closes the panel. It loads its list each time it is
// placed in a window; the shown list is read and changed on the main thread only.
class InviteCodeHistoryView : public UIView,
                              public UITableViewDataSource,
                              public UITableViewRowEditing,
                              public UITableViewDelegate,
                              public UIGestureRecognizerDelegate,
                              public InviteCodeHistoryCellDelegate {
 public:
  static constexpr const char* kListPath = "/apis/right/getHomeConfigByUid.jspx";
  static constexpr const char* kQuitPath = "/apis/right/quitIncode.jspx";
  static constexpr CGFloat kRowHeight = 44;
  static constexpr double kResizeSeconds = 0.25;
  static constexpr const char* kCellIdentifier = "cellIdentifierCodeInfoCell";

  static constexpr const char* kReadFailedText = "读取信息失败";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kVerifyingText = "正在验证，请稍后";
  static constexpr const char* kNoServerText = "亲，无法连接服务器，请检查您的网络设置";
  static constexpr const char* kUnreadableText = "信息解析失败！";
  static constexpr const char* kLoggingInText = "正在登录，请稍候...";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kAccountInfoText = "账号信息异常！";
  static constexpr const char* kAccountLoggedOutText = "账号异常,请重新登录！";
  static constexpr const char* kVerifyFailedText = "验证失败！";

  explicit InviteCodeHistoryView(CGRect frame);
  ~InviteCodeHistoryView() override;

  void setDelegate(std::weak_ptr<InviteCodeHistoryViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<InviteCodeHistoryViewDelegate> delegate() const { return delegate_.lock(); }

  void didMoveToWindow() override;
  void asyGetCodeInfoList();
  void quiteCodeHistoryView();
  void showListTable();
  void reloadTableview();

  // Switches to the unit of a row: "version" and "invitecode" to the verification.
  void triggerVerifyCodeEvent(int64_t row);
  void verifyCodeWithParm(const Json& params);
  void showAlertWithMessage(const std::string& text);

  void displayMessage(const std::string& text);
  void displayMessageAtBottom(const std::string& text);
  void showMessage(const std::string& text);
  void dismissMessageView();
  void dismissMessageWithNoAnimate();

  const std::vector<InviteCodeInfo>& arrListdata() const { return arrListdata_; }
  std::optional<int64_t> selectedRow() const { return selectedRow_; }
  bool isNetWorking() const { return isNetWorking_; }
  UITableView& listTableView() const { return *listTableView_; }
  MessageView& messageView() const { return *messageView_; }
  // The hint or alert text up now (a timed hint counts until it is replaced), "" after a dismissal.
  const std::string& lastMessage() const { return lastMessage_; }

  // UITableView
  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(arrListdata_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle style, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 0; }
  void willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&,
                                                                               const NSIndexPath&) override {
    return std::string("删除");
  }

  // The background tap takes only touches outside the table.
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  // Rows
  void didTriggerSingleTapEventInCell(InviteCodeHistoryCell& cell) override;
  void didTriggerLongPressEventInCell(InviteCodeHistoryCell& cell) override;
  bool getTableViewEditStatus() override;

 private:
  void connect();
  void listLoaded(bool succeeded, std::vector<InviteCodeInfo> entries, const std::string& error);
  void removalEnded(const std::string& code, bool succeeded, const std::string& error);
  void verifyEnded(int64_t row, const std::string& code, bool reached, const Json& answer);
  void switchAccepted(int64_t row);
  void logInAgain(int64_t row);
  void moveCheckMarkTo(int64_t row);
  std::shared_ptr<InviteCodeHistoryView> self();

  std::weak_ptr<InviteCodeHistoryViewDelegate> delegate_;
  bool connected_ = false;
  bool isNetWorking_ = false;
  std::vector<InviteCodeInfo> arrListdata_;
  std::optional<int64_t> selectedRow_;
  std::shared_ptr<UITableView> listTableView_;
  std::shared_ptr<MessageView> messageView_;
  std::shared_ptr<UIActivityIndicatorView> netIndicator_;
  std::shared_ptr<UIGestureRecognizer> backgroundTap_;
  std::shared_ptr<UIAlertView> alert_;
  std::string lastMessage_;
};
