#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forwarding/share/RenRenWeibo.h"
#include "app/forwarding/share/ShareConnection.h"
#include "app/forwarding/records/ShareSheetRequest.h"
#include "app/forwarding/share/SinaWeibo.h"
#include "app/forwarding/share/TencentWeibo.h"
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
                                public UITextViewDelegate,
                                public MFMessageComposeViewControllerDelegate,
                                public MFMailComposeViewControllerDelegate,
                                public SinaWeiboDelegate,
                                public TencentWeiboDelegate,
                                public RenRenWeiboDelegate {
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
  UIView* editorPanelView() const;
  UITextView* editorView() const { return editor_.get(); }
  UILabel* editorTitle() const { return editorTitle_.get(); }
  UILabel* editorCounter() const { return counter_.get(); }
  const std::vector<std::shared_ptr<ShareListItemView>>& items() const { return items_; }
  MessageView* hintLayer() const { return hint_.get(); }

  // A target's tap: sends at once when ready, else prepares first.
  void selectTarget(int route);
  void shareToShortMessage();
  void shareToMail();
  void shareToSceneSession();
  void shareToSceneTimeline();
  // The WeChat message of the item (the kind-5 cut applied), without its media object.
  std::shared_ptr<WXMediaMessage> weChatMessage();
  // The request of a WeChat scene with its media object by kind (WXSceneSession or
  // WXSceneTimeline); the app-message item gains the product fields.
  SendMessageToWXReq weChatRequest(int scene);
  // The WeChat thumbnail: the item's made small enough, else the app icon's.
  std::vector<uint8_t> weChatThumbnail() const;

  // The Weibo route.
  void tryShareToTencentWeiBo();
  void tryShareToSinaWeibo();
  void tryShareToRenRenWeiBo();
  void swichToContentPanalView();
  void shareToWeibo();
  void showErrorWhenAuthorizeFaild();
  void asyGetThumbImageAndShareLink(int route);
  void shareWhithSharePath(int route);
  void displayMessage(const std::string& text);
  void showErrorMessage(const std::string& text);
  void triggerShareSuccedEvent();
  void quiteShareViews();

  bool shouldReceiveTouch(UIGestureRecognizer& recognizer, UITouch& touch) override;
  bool shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) override;
  void textViewDidChange(UITextView& view) override;
  // The Weibo editors' rule: replacing characters is always allowed, an insertion
  // only while the text stays within kMaxPostLength UTF-16 units.
  static bool editorAcceptsChange(const std::string& text, NSRange range, const std::string& replacement);

  // The clients' pages and reports.
  void pushViewController(std::shared_ptr<UIViewController> page) override;
  void popViewController() override;
  void sinaweiboDidLogIn(SinaWeibo& client) override;
  void sinaweiboLogInDidCancel(SinaWeibo& client) override;
  void sinaweiboLogInDidFailWithError(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboAccessTokenInvalidOrExpired(SinaWeibo& client, const ShareError& error) override;
  void sinaweiboDidFinishedPostStatus(SinaWeibo& client, const std::optional<ShareError>& error) override;
  void tencentweiboDidLogIn(TencentWeibo& client) override;
  void tencentweiboDidFinishedPostStatus(TencentWeibo& client, const std::optional<ShareError>& error) override;
  void renrenweiboDidLogIn(RenRenWeibo& client) override;
  void renrenweiboLogInDidFailWithError(RenRenWeibo& client, const ShareError& error) override;
  void renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo& client, const ShareError& error) override;
  void renrenweiboDidFinishedPostStatus(RenRenWeibo& client, const std::optional<ShareError>& error) override;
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

  // A Weibo post's length with its link, in UTF-16 units (one blank between).
  static constexpr size_t kMaxShareLength = 139;
  // The editor panel's longest text, in UTF-16 units.
  static constexpr size_t kMaxPostLength = 140;
  static constexpr CGFloat kEditorPanelHeight = 204;
  static constexpr const char* kEditorTitle = "分享至微博";
  static constexpr const char* kSubmitTitle = "提交";
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kAuthorizeFailedText = "授权失败";
  static constexpr const char* kRepeatedPostText = "您已经分享过了哦";
  static constexpr int64_t kRepeatedPostCode = 20019;
  static constexpr const char* kCounterFormat = "还可以输入%ld字";
  // The WeChat thumbnail's largest size in bytes.
  static constexpr size_t kMaxThumbBytes = 32768;

  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr const char* kNoMessagesText = "您还没有激活iMessage哦";
  static constexpr const char* kNoMailText = "您还没有设置邮箱哦";
  static constexpr const char* kShareSucceededText = "分享成功";
  static constexpr const char* kShareFailedText = "分享失败";
  static constexpr const char* kShortLinkPath = "/apis/other/getUrlHandle.jspx";
  static constexpr const char* kShortLinkTargetPath = "/url.ht";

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
  static std::string cutPostText(const std::string& text, const std::string& link);

  // `extraInfor` with the product and share ids appended unless present.
  void addProductIDField();
  static std::string addingProductFields(const std::string& extra, const std::string& productId,
                                         const std::string& shareId);

  // The short-link request's address on the mobile-site API host `host`.
  std::string shortLinkRequestURL(const std::string& host) const;
  // The short link of an answer (status and body), nothing when it does not count.
  static std::optional<std::string> shortLinkFromAnswer(const std::string& host, int status,
                                                        const std::string& body);

  // The mobile-site API host of the short links (a setting, plain HTTP).
  static std::string shortLinkHost();
  // Asks for the short link (the product fields added first; at most one request,
  // a new one replaces the running one). On a link that counts `shareLink` is set;
  // `done` gets the route and whether it did, on the main queue; never after
  // `cancelShareLink` or the sheet's end.
  void asyGetShareLink(int route, const std::string& host, std::function<void(int route, bool linked)> done);
  void cancelShareLink();
  bool shareLinkRunning() const { return shareLinkRequest_.isRunning(); }

  // Stores a fetched thumbnail by its address's type; false (and the failure set)
  // when it is no usable picture or the address is neither ".jpg" nor ".png".
  bool storeThumbnail(const std::vector<uint8_t>& imageBytes);
  // The data unchanged up to kMaxThumbBytes, else shrunk as JPEG until it fits.
  static std::vector<uint8_t> scaleImageIfNeed(const std::vector<uint8_t>& data);

  std::string shortMessageBody() const;
  std::string mailSubject(const std::string& clientName) const;
  std::string mailBody() const;

 private:
  std::shared_ptr<ShareListViewController> self();
  void afterComposer(bool sent, bool failed);
  void buildEditorPanel();
  void updateCounter();
  void keyboardWillShow(const NSNotification& note);
  void stopObservingKeyboard();
  // The Weibo item of route 4, 5 or 6.
  void tryShareToWeibo(int route);
  void afterWeiboPost(const std::optional<ShareError>& error, bool sina);

  ShareConnection shareLinkRequest_;
  ShareConnection thumbRequest_;
  std::weak_ptr<ShareListViewDelegate> delegate_;
  std::shared_ptr<UIView> panel_;
  std::vector<std::shared_ptr<ShareListItemView>> items_;
  std::shared_ptr<UIView> editorPanel_;
  std::shared_ptr<UILabel> editorTitle_;
  std::shared_ptr<UITextView> editor_;
  std::shared_ptr<UILabel> counter_;
  std::optional<NSNotificationCenter::ObserverToken> keyboardObserver_;
  PerformToken authorizeFailure_;
  std::shared_ptr<MessageView> hint_;
  PerformToken pending_;
};
