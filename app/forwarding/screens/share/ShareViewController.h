#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/ShareAccountRows.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class ToolbarWithTitle;

// "分享绑定": one row per share account (Sina Weibo, Tencent Weibo, RenRen) with
// the bound account's name and "解绑", or "绑定" when it has no valid login. Binding
// logs in through the platform's authorisation page, pushed on this screen's stack,
// and stores the login's record; unbinding asks first, then logs out and deletes it.
// Pushed, its back button pops; as the first screen of a presented stack, its done
// button at the right dismisses the stack. Main thread only.
class ShareViewController : public UIViewController,
                            public UITableViewDataSource,
                            public UITableViewDelegate,
                            public ShareViewCellDelegate,
                            public UIAlertViewDelegate,
                            public SinaWeiboDelegate,
                            public TencentWeiboDelegate,
                            public RenRenWeiboDelegate {
 public:
  static constexpr const char* kScreen = "ShareViewController";
  static constexpr const char* kTitle = "分享绑定";
  static constexpr const char* kUnbindQuestion = "确定要解除绑定吗？";
  static constexpr const char* kLoginFailedText = "登录失败！";
  static constexpr const char* kSinaName = "新浪微博";
  static constexpr const char* kTencentName = "腾讯微博";
  static constexpr const char* kRenRenName = "人人网";
  static constexpr CGFloat kRowHeight = 55;

  // Registers the screen with the screen makers (no arguments; "title" replaces the title).
  static void install();
  static std::shared_ptr<ShareViewController> create();
  ShareViewController();
  ~ShareViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void goBack();
  void showAlertView();
  // The platform kind of each row, in row order.
  const std::vector<int>& rowKinds() const { return rowKinds_; }
  UITableView* tableView() const { return table_.get(); }
  MessageCenterView* hintBox() const { return hint_.get(); }
  UIButton* backButton() const { return backButton_.get(); }
  // Whether the platform's client has a valid login.
  static bool isBound(int weiboType);

  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return std::nullopt;
  }

  void functionButtonPressedAtIndexPath(const NSIndexPath& indexPath) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  // The clients' authorisation pages and reports.
  void pushViewController(std::shared_ptr<UIViewController> page) override;
  void popViewController() override;
  void sinaweiboDidLogIn(SinaWeibo& client) override;
  void sinaweiboDidLogOut(SinaWeibo& client) override;
  void sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError& error) override;
  void tencentweiboDidLogIn(TencentWeibo& client) override;
  void tencentweiboDidLogOut(TencentWeibo& client) override;
  void tencentweiboLogInDidFailWithError(TencentWeibo& client, const ShareError& error) override;
  void renrenweiboDidLogIn(RenRenWeibo& client) override;
  void renrenweiboDidLogOut(RenRenWeibo& client) override;
  void renrenweiboLogInDidFailWithError(RenRenWeibo& client, const ShareError& error) override;

 private:
  std::shared_ptr<ShareViewController> self();
  // Makes this screen the reporting delegate of the platform's client.
  void takeClient(int weiboType);
  void afterLogin(int weiboType);
  void afterLogout(int weiboType);
  void loginFailed();

  std::vector<int> rowKinds_;
  std::optional<int64_t> weiBoRow_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> backButton_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIAlertView> alert_;
};
