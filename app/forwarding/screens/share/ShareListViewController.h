#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/screens/share/RenRenWeibo.h"
#include "app/forwarding/data/share/ShareConnection.h"
#include "app/forwarding/data/records/ShareSheetRequest.h"
#include "app/forwarding/data/share/ShareShortLink.h"
#include "app/forwarding/screens/share/ShareMessages.h"
#include "app/forwarding/screens/share/ShareWeiboAccounts.h"
#include "app/forwarding/screens/share/ShareWeiboEditor.h"
#include "app/forwarding/screens/share/SinaWeibo.h"
#include "app/forwarding/screens/share/TencentWeibo.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/NSRange.h"
#include "platform/ui/UITextView.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/MFMessageComposeViewController.h"
#include "platform/kits/share/WXApiObject.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"

class MessageView;
class ShareListItemView;
class UIButton;
class UILabel;

// The share sheet's inputs and the rules it applies before a target sends: the
// readiness of a route, the post text cut to a Weibo post with its short link, the
// item's query fields, the short-link answer, the thumbnail's storing and size, and
// the bodies and subjects of the text-message and mail composers; and its screen:
// the target panel laid over the host's screen, the hint layer, the WeChat
// messages, the composers, and the Weibo route: binding an account through the
// host, the editor panel and the post through the account's client.
// Main thread only.
class ShareListViewController : public UIViewController,
                                public ShareSheetPanel,
                                public UIGestureRecognizerDelegate,
                                public MFMessageComposeViewControllerDelegate,
                                public MFMailComposeViewControllerDelegate {
 public:
  static constexpr CGFloat kPanelHeight = 240;
  static constexpr const char* kPanelTitle = "分享";
  static constexpr const char* kCancelTitle = "取消";
  // Titles and pictures of the targets, with their routes, in panel order.
  struct Target {
    const char* title;
    const char* imageName;
    const char* offImageName;  // WeChat's when it is not installed; nullptr otherwise
    int route;
  };
  static const std::vector<Target>& targets();

  static std::shared_ptr<ShareListViewController> create();
  ShareListViewController();
  ~ShareListViewController() override;

  void setDelegate(std::weak_ptr<ShareListViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ShareListViewDelegate> delegate() const { return delegate_.lock(); }

  void viewDidLoad() override;
  bool shouldAutorotate() const override { return false; }
  void showPanalView() override;
  void hidePanalView() override;
  UIView* panelView() const;
  ShareWeiboEditor* editor() const { return editor_.get(); }
  const std::vector<std::shared_ptr<ShareListItemView>>& items() const { return items_; }
  MessageView* hintLayer() const { return hint_.get(); }

  // A target's tap: sends at once when ready, else prepares first.
  void selectTarget(int route);
  void shareToShortMessage();
  void shareToMail();
  void shareToSceneSession();
  void shareToSceneTimeline();
  // The request of a WeChat scene (WXSceneSession or WXSceneTimeline): a web page's
  // text cut to the post, the product fields added to an app message
  // (`ShareMessages`).
  SendMessageToWXReq weChatRequest(int scene);

  // The Weibo route.
  void tryShareToTencentWeiBo();
  void tryShareToSinaWeibo();
  void tryShareToRenRenWeiBo();
  void swichToContentPanalView();
  void shareToWeibo();
  void asyGetThumbImageAndShareLink(int route);
  void shareWhithSharePath(int route);
  void displayMessage(const std::string& text);
  void showErrorMessage(const std::string& text);
  void triggerShareSuccedEvent();
  void quiteShareViews();

  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;

  // The Weibo clients' pages and reports.
  ShareWeiboAccounts& weiboAccounts() const { return *weiboAccounts_; }
  void didFinishWithResult(MFMessageComposeViewController& controller, MessageComposeResult result) override;
  void didFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
                           const NSError* error) override;

  // Kinds of shared item (`shareMediaType`).
  static constexpr int kBookKind = 0;
  static constexpr int kNewsKind = 1;
  static constexpr int kJournalKind = 2;
  static constexpr int kWebPageKind = 5;
  static constexpr int kPictureKind = 7;

  // Share routes (`selectedSharePath`).
  static constexpr int kWeChatFriendRoute = 0;
  static constexpr int kWeChatMomentsRoute = 1;
  static constexpr int kShortMessageRoute = 2;
  static constexpr int kMailRoute = 3;
  static constexpr int kTencentRoute = 4;
  static constexpr int kSinaRoute = 5;
  static constexpr int kRenRenRoute = 6;
  static constexpr int kWeChatFriendThumbOnlyRoute = 100;

  static constexpr const char* kSubmitTitle = ShareWeiboEditor::kSubmitTitle;
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kAuthorizeFailedText = "授权失败";
  static constexpr const char* kRepeatedPostText = "您已经分享过了哦";
  static constexpr int64_t kRepeatedPostCode = 20019;
  // The WeChat thumbnail's largest size in bytes.
  static constexpr size_t kMaxThumbBytes = ShareMessages::kMaxThumbBytes;

  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kNoMessagesText = "您还没有激活iMessage哦";
  static constexpr const char* kNoMailText = "您还没有设置邮箱哦";
  static constexpr const char* kShareSucceededText = "分享成功";
  static constexpr const char* kShareFailedText = "分享失败";

  // Inputs the host sets before the panel shows.
  int shareMediaType = 0;
  std::string postText, postTitle, postDescription, postImageURL, thumbImageURL, extraInfor, targetURL, shareLink;
  std::vector<uint8_t> postImageData, thumbImageData;
  bool isIgnoreThumbImage = false;
  bool sinaEnabled = false, tencentEnabled = false, renrenEnabled = false;

  // Sheet state.
  int selectedSharePath = 0;
  bool getThumbImagFaild = false;

  // A thumbnail is settled: present, ignored or failed.
  bool thumbnailSettled() const;
  // The route may send now (the WeChat friend needs no short link).
  bool readyForRoute(int route) const;

  // The cut of `postText` to a post with the short link (kind 7 never cuts).
  void getSharePostTextByMaxShareLength();
  // `extraInfor` with the product and share ids appended unless present.
  void addProductIDField();

  // Asks `host` for the short link (the product fields added first). On a link that
  // counts `shareLink` is set; `done` gets the route and whether it did, on the main
  // queue; never after the request is cancelled or the sheet's end.
  void asyGetShareLink(int route, const std::string& host, std::function<void(int route, bool linked)> done);
  ShareShortLink& shortLink() { return shortLink_; }

  // Stores a fetched thumbnail by its address's type; false (and the failure set)
  // when it is no usable picture or the address is neither ".jpg" nor ".png".
  bool storeThumbnail(const std::vector<uint8_t>& imageBytes);

  // The item as the routes' messages take it.
  ShareMessages::Item item() const;

 private:
  std::shared_ptr<ShareListViewController> self();
  void afterComposer(bool sent, bool failed);
  // The Weibo item of route 4, 5 or 6.
  void tryShareToWeibo(int route);
  void afterWeiboPost(const std::optional<ShareError>& error, bool sina);

  ShareShortLink shortLink_;
  ShareConnection thumbRequest_;
  std::weak_ptr<ShareListViewDelegate> delegate_;
  std::shared_ptr<UIView> panel_;
  std::vector<std::shared_ptr<ShareListItemView>> items_;
  std::shared_ptr<ShareWeiboEditor> editor_;
  std::shared_ptr<ShareWeiboAccounts> weiboAccounts_;
  std::shared_ptr<MessageView> hint_;
  PerformToken pending_;
};
