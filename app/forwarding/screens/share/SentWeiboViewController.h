#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/screens/share/ShareAccountRows.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UILabel;

// The composer that sends one post of at most 140 characters to every bound share
// account whose switch is on. The switches are kept per platform in the user
// defaults (per device); an account whose login has expired is offered for a new
// authorisation when the screen first shows, and "绑定微博帐号" opens the binding
// screen in a presented stack. After the send the last report's result shows and
// the screen goes back. Main thread only.
class SentWeiboViewController : public UIViewController,
                                public UITableViewDataSource,
                                public UITableViewDelegate,
                                public UITextViewDelegate,
                                public UIGestureRecognizerDelegate,
                                public SentWeiboViewCellDelegate,
                                public UIAlertViewDelegate,
                                public SinaWeiboDelegate,
                                public TencentWeiboDelegate,
                                public RenRenWeiboDelegate {
 public:
  static constexpr const char* kScreen = "SentWeiboViewController";
  static constexpr const char* kShareTitle = "分享";
  static constexpr const char* kCounterFormat = "还可以输入%d字";
  static constexpr const char* kHeaderTitle = "分享到";
  static constexpr const char* kBindRowTitle = "绑定微博帐号";
  static constexpr const char* kNoAccountText = "请绑定帐号后重试";
  static constexpr const char* kEmptyText = "请输入要分享的内容";
  static constexpr const char* kNoSwitchText = "请开启绑定帐号后重试";
  static constexpr const char* kSendingText = "发送中，请稍候";
  static constexpr const char* kExpiredTitle = "账号失效";
  static constexpr const char* kExpiredFormat = "您所绑定的%@账号授权都已失效，是否重新授权";
  static constexpr const char* kRepeatedText = "您已经分享过了哦";
  static constexpr int64_t kRepeatedPostCode = 20019;
  static constexpr size_t kMaxLength = 140;

  // Registers the screen with the screen makers; the arguments may give "postText",
  // "postImageURL", "postTitle", "postDescription" and "targetURL".
  static void install();
  static std::shared_ptr<SentWeiboViewController> create();
  SentWeiboViewController();
  ~SentWeiboViewController() override;

  // Inputs, set before the view loads.
  void setPostText(const std::string& text) { postText = text; }
  void setPostImage(const std::vector<uint8_t>& data) { postImage = data; }
  std::string postText, postImageURL, postTitle, postDescription, targetURL;
  std::vector<uint8_t> postImage;

  // The switch of a platform kind: stored true on first reading; false for a kind
  // without a key.
  static bool enableShareStateForWeibo(int weiboType);
  static void saveEnableShareState(bool on, int weiboType);
  // The user-defaults key of a platform's switch; "" for a kind without one.
  static std::string shareStateKey(int weiboType);
  // The Tencent Weibo text of a post with a picture address.
  static std::string tencentTextWithAddress(const std::string& text, const std::string& address);
  // The names of the expired platforms, in the fixed order, joined by "、".
  static std::string expiredNames(const std::vector<int>& kinds);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void getAllAuthValidWeiboInstances();
  void sentWeibo();
  void showShareViewController();
  void goBack();

  const std::vector<int>& validKinds() const { return validKinds_; }
  UITextView* editor() const { return editor_.get(); }
  UILabel* counter() const { return counter_.get(); }
  UIButton* shareButton() const { return shareButton_.get(); }
  UITableView* tableView() const { return table_.get(); }
  MessageCenterView* hintBox() const { return hint_.get(); }

  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 50; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int64_t section) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) override;

  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) override;
  void textViewDidChange(UITextView& view) override;
  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  void switchStateChanged(bool on, const NSIndexPath& indexPath) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

  void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) override;
  // A refused token ends that platform's post as failed (else the send would wait
  // for a report that never comes).
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) override;
  void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo& client, const ShareError& error) override;
  void tencentweiboDidFinishedPostStatus(TencentWeibo& client, const std::optional<ShareError>& error) override;
  void renrenweiboDidFinishedPostStatus(RenRenWeibo& client, const std::optional<ShareError>& error) override;

 private:
  std::shared_ptr<SentWeiboViewController> self();
  void updateCounter();
  void flash(const std::string& text);
  void postTo(int weiboType);
  void reportFinished(int weiboType, const std::string& result);

  std::vector<int> validKinds_;
  std::array<bool, 4> sending_{};
  std::array<bool, 4> done_{};
  bool firstAppear_ = true;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> shareButton_;
  std::shared_ptr<UITextView> editor_;
  std::shared_ptr<UILabel> counter_;
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<MessageCenterView> hint_;
  std::shared_ptr<UIAlertView> alert_;
  std::shared_ptr<UIAlertView> renrenAlert_;
  PerformToken leaving_;
};
