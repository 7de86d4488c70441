/*
 * Runs a share sheet with a panel of targets and an editor panel for the three weibo services. A
 * tapped target goes through selectTarget to its share method, which asks readyForRoute; if a
 * thumbnail or short link is still needed, asyGetThumbImageAndShareLink fetches it and enters the
 * share method again. WeChat gets a request, messages and mail get a composer shown by the host,
 * and weibo posts go through the process-wide clients with this sheet as their delegate. All
 * routes share the post text, link and thumbnail, so what one target changes is seen by the next.
 */
#include "app/forwarding/share/ShareListViewController.h"

#include <cmath>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/forwarding/share/ShareListItemView.h"
#include "app/forwarding/share/ShareLoginRecords.h"
#include "app/forwarding/share/weiboCommom.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/MessageView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/kits/share/WXApi.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/core/Json.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

// Both fields begin with "&" because they are added only to a query that already has content;
// addingProductFields returns an empty query unchanged.
constexpr const char* kShareListProductField = "&productId=%@";
constexpr const char* kShareListShareField = "&shareId=%@";
constexpr const char* kShareListPictureMessage = "%@\n链接 %@";
constexpr const char* kShareListKindSubject = "%@分享—— %@";
constexpr const char* kShareListTitleSubject = "%@分享—— 《%@》";
constexpr const char* kShareListPictureMail =
    "<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><span><img src=\"%@\"></span>"
    "<a href=\"%@\" style=\"display:block;padding-bottom:20px\">%@</a></body></html>";
constexpr const char* kShareListMail =
    "<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><a href=\"%@\">%@</a></body></html>";

// Appends the field with its value encoded as one query component, unless the
// text holds it already (letter case ignored).
std::string shareListWithField(const std::string& text, const char* format, const std::string& value) {
  // The value is encoded before the search so that it is compared in the form in which it was
  // appended. With "id=5" and product "7" the first call gives "id=5&productId=7", and a second
  // call returns that text unchanged.
  const std::string field = stringWithFormat(format, QueryBuilder::encodeComponent(value));
  if (Strings::contains(text, field, Strings::kCaseInsensitive)) return text;
  return text + field;
}

// These are seconds, and a sent message or mail waits for both in turn: 0.4 after the composer is
// dismissed until the success text shows, then 0.5 until the sheet closes, 0.9 in all.
constexpr double kShareListComposerDelay = 0.4;
constexpr double kShareListCloseDelay = 0.5;
constexpr double kShareListSlideSeconds = 0.25;
constexpr double kShareListAuthorizeFailureDelay = 0.25;
// The editor panel's top above the keyboard's.
constexpr CGFloat kShareListEditorAboveKeyboard = 164;
constexpr const char* kShareListAppMessage = "quillmarshare://info?%@";
constexpr const char* kShareListWeChatPage = "%@&appType=wx";
constexpr const char* kShareListAppIcon = "icon.png";
// The WeChat description is the text when the description is shorter than this.
constexpr size_t kShareListShortDescription = 7;

}  // namespace

// The order here is the order on the panel. An off image marks a target that needs WeChat
// installed; null means the target is always offered. viewDidLoad has two row positions of four
// columns, so a ninth entry would land on top of the fifth.
const std::vector<ShareListViewController::Target>& ShareListViewController::targets() {
  static const std::vector<Target> kTargets = {
      {"微信好友", "share_friend_on.png", "share_friend_off.png", kWeChatFriendRoute},
      {"微信朋友圈", "share_circle_on.png", "share_circle_off.png", kWeChatMomentsRoute},
      {"腾讯微博", "share_tecent_on.png", nullptr, kTencentRoute},
      {"短信", "share_msg_on.png", nullptr, kShortMessageRoute},
      {"邮箱", "share_mail_on.png", nullptr, kMailRoute},
      {"新浪微博", "share_sina_on.png", nullptr, kSinaRoute},
      {"人人网", "share_renren_on.png", nullptr, kRenRenRoute},
  };
  return kTargets;
}

std::shared_ptr<ShareListViewController> ShareListViewController::create() {
  return std::make_shared<ShareListViewController>();
}

ShareListViewController::ShareListViewController() = default;

// The link request's callback uses a bare this pointer, so it must not run after this point. The
// other callbacks hold weak pointers and would find no sheet.
ShareListViewController::~ShareListViewController() {
  stopObservingKeyboard();
  authorizeFailure_.cancel();
  pending_.cancel();
  shareLinkRequest_.cancel();
  thumbRequest_.cancel();
}

// shared_from_this needs a living shared owner, so this cannot be used in the constructor or
// destructor, and the sheet has to be made through create() or another shared_ptr.
std::shared_ptr<ShareListViewController> ShareListViewController::self() {
  return std::static_pointer_cast<ShareListViewController>(shared_from_this());
}

UIView* ShareListViewController::panelView() const { return panel_.get(); }

UIView* ShareListViewController::editorPanelView() const { return editorPanel_.get(); }

void ShareListViewController::viewDidLoad() {
  UIView* root = view();
  const CGSize size = root->bounds().size;
  panel_ = std::make_shared<UIView>(CGRectMake(0, size.height, size.width, kPanelHeight));
  panel_->setBackgroundColor(UIColor::colorWithRGB255(240, 243, 247));
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto title = std::make_shared<UILabel>(CGRectMake(0, 0, size.width, 44));
  title->setText(kPanelTitle);
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setFont(UIFont::systemFontOfSize(16));
  title->setTextColor(UIColor::colorWithWhite(0.2, 1));
  title->setBackgroundColor(UIColor::clearColor());
  panel_->addSubview(title);
  auto line = std::make_shared<UIView>(CGRectMake(20, kPanelHeight - 45, size.width - 40, 1));
  line->setBackgroundColor(UIColor::colorWithWhite(0.7, 1));
  panel_->addSubview(line);
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(0, kPanelHeight - 44, size.width, 44));
  cancel->setTitle(kCancelTitle, UIControlStateNormal);
  cancel->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateNormal);
  if (cancel->titleLabel()) cancel->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  // The handlers are kept by views that the sheet owns. A strong pointer in them would form a
  // cycle and the sheet would never be freed.
  std::weak_ptr<ShareListViewController> weak = self();
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto sheet = weak.lock()) sheet->quiteShareViews();
      },
      UIControlEventTouchUpInside, this);
  panel_->addSubview(cancel);

  const bool weChat = WXApi::isWXAppInstalled();
  // Four items and five equal gaps fill the width. With a width of 320 and items 60 wide, the gap
  // is (320 - 240) / 5 = 16 and the columns start at 16, 92, 168 and 244.
  const CGFloat gap = (size.width - 4 * ShareListItemView::kWidth) / 5;
  size_t index = 0;
  for (const Target& target : targets()) {
    const size_t row = index / 4, column = index % 4;
    auto item = std::make_shared<ShareListItemView>(CGRectMake(gap + (gap + ShareListItemView::kWidth) * column,
                                                               row == 0 ? 44 : 120, ShareListItemView::kWidth,
                                                               ShareListItemView::kHeight));
    // WeChat's presence is checked once, when the view loads. A target that is off shows its other
    // image and takes no touches, so its handler does not run.
    const bool off = target.offImageName && !weChat;
    item->setTitle(target.title, off ? target.offImageName : target.imageName);
    item->setUserInteractionEnabled(!off);
    const int route = target.route;
    item->addTarget(
        [weak, route](UIControl&, UIEvent*) {
          if (auto sheet = weak.lock()) sheet->selectTarget(route);
        },
        UIControlEventTouchUpInside, this);
    panel_->addSubview(item);
    items_.push_back(item);
    ++index;
  }
  root->addSubview(panel_);
  buildEditorPanel();

  // Added after both panels so that its texts lie over them; with interaction off it does not take
  // the touches meant for the buttons beneath.
  hint_ = MessageView::create(CGRectMake(0, 0, size.width, size.height - 90));
  hint_->setAlpha(0);
  hint_->setUserInteractionEnabled(false);
  root->addSubview(hint_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  });
  // shouldReceiveTouch keeps this recogniser away from touches on the panels. Without the
  // delegate, a tap inside the editor panel could close the sheet.
  tap->setDelegate(std::weak_ptr<UIGestureRecognizerDelegate>(self()));
  root->addGestureRecognizer(tap);

  keyboardObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        if (auto sheet = weak.lock()) sheet->keyboardWillShow(note);
      });
}

void ShareListViewController::buildEditorPanel() {
  UIView* root = view();
  const CGFloat width = root->bounds().size.width;
  // The panel waits just below the view's bottom edge. It comes up only through keyboardWillShow,
  // once the editor has the focus.
  editorPanel_ = std::make_shared<UIView>(CGRectMake(0, root->bounds().size.height, width, kEditorPanelHeight));
  editorPanel_->setBackgroundColor(UIColor::colorWithRGB255(240, 243, 247));
  editorPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  editorTitle_ = std::make_shared<UILabel>(CGRectMake(0, 0, width, 44));
  editorTitle_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  editorTitle_->setText(kEditorTitle);
  editorTitle_->setTextAlignment(NSTextAlignmentCenter);
  editorTitle_->setFont(getDefaultFontWithSize(16));
  editorTitle_->setTextColor(UIColor::blackColor());
  editorTitle_->setBackgroundColor(UIColor::clearColor());
  editorPanel_->addSubview(editorTitle_);

  std::weak_ptr<ShareListViewController> weak = self();
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(0, 6.5, 65, 31));
  cancel->setBackgroundImage(UIImage::imageNamed("share_cancel.png"), UIControlStateNormal);
  cancel->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancel->setTitleColor(UIColor::colorWithWhite(0.3, 1), UIControlStateNormal);
  if (cancel->titleLabel()) cancel->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancel->addTarget([weak](UIControl&, UIEvent*) {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  }, UIControlEventTouchUpInside, this);
  editorPanel_->addSubview(cancel);
  auto submit = UIButton::buttonWithType(UIButtonTypeCustom);
  submit->setFrame(CGRectMake(width - 65, 6.5, 65, 31));
  submit->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  submit->setBackgroundImage(UIImage::imageNamed("share_submit.png"), UIControlStateNormal);
  submit->setTitle(std::string(kSubmitTitle), UIControlStateNormal);
  submit->setTitleColor(UIColor::colorWithRGB255(14, 111, 231), UIControlStateNormal);
  if (submit->titleLabel()) submit->titleLabel()->setFont(getDefaultFontWithSize(14));
  submit->addTarget([weak](UIControl&, UIEvent*) {
    if (auto sheet = weak.lock()) sheet->shareToWeibo();
  }, UIControlEventTouchUpInside, this);
  editorPanel_->addSubview(submit);

  // The text runs from 44 to 144 and the counter from 144 to 164. That depth is
  // kShareListEditorAboveKeyboard, so a change to these heights needs the same change there, or
  // the keyboard covers the counter.
  editor_ = std::make_shared<UITextView>(CGRectMake(10, 44, width - 20, 100));
  editor_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  editor_->setBackgroundColor(UIColor::whiteColor());
  editor_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  editor_->setFont(getDefaultFontWithSize(14));
  editor_->setTextContainerInset(UIEdgeInsetsMake(6, 4, 6, 4));
  editor_->layer().setBorderWidth(1);
  editor_->layer().setBorderColor(UIColor::colorWithWhite(0.7, 1));
  editor_->layer().setCornerRadius(0);
  editor_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
  editorPanel_->addSubview(editor_);
  counter_ = std::make_shared<UILabel>(CGRectMake(width - 135, 144, 120, 20));
  counter_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  counter_->setFont(getDefaultFontWithSize(12));
  counter_->setTextColor(UIColor::colorWithWhite(0.7, 1));
  counter_->setTextAlignment(NSTextAlignmentRight);
  counter_->setBackgroundColor(UIColor::clearColor());
  editorPanel_->addSubview(counter_);
  root->addSubview(editorPanel_);
}

void ShareListViewController::keyboardWillShow(const NSNotification& note) {
  // A keyboard raised for some other view must not pull the editor panel up, so the notification
  // counts only while the editor has the focus.
  if (!editorPanel_ || !editor_ || !editor_->isFirstResponder()) return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGFloat height = view()->bounds().size.height;
  UIView::animateWithDuration(kShareListSlideSeconds, [this, keyboard, height] {
    CGRect frame = editorPanel_->frame();
    // Places the panel's top so that its first 164 points stay above the keyboard. A view 568 high
    // with a keyboard of 216 gives 568 - 164 - 216 = 188.
    frame.origin.y = height - kShareListEditorAboveKeyboard - keyboard.size.height;
    editorPanel_->setFrame(frame);
  });
}

// Clearing the stored observer lets quitting, a failed share and the destructor all call this in
// any order. Only viewDidLoad registers the observer, so after this call the editor panel no
// longer follows the keyboard.
void ShareListViewController::stopObservingKeyboard() {
  if (keyboardObserver_) NSNotificationCenter::defaultCenter().removeObserver(*keyboardObserver_);
  keyboardObserver_.reset();
}

bool ShareListViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  if (!panel_) return true;
  // The touch is converted to each panel's own coordinates, so the test stays right wherever the
  // panel has slid. False means the closing tap ignores the touch.
  if (CGRectContainsPoint(panel_->bounds(), touch.locationInView(panel_.get()))) return false;
  return !editorPanel_ || !CGRectContainsPoint(editorPanel_->bounds(), touch.locationInView(editorPanel_.get()));
}

void ShareListViewController::showPanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height - kPanelHeight, size.width, kPanelHeight));
}

// Both panels go down, because after a switch to the editor it is the editor panel that is
// showing.
void ShareListViewController::hidePanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
  if (editorPanel_) editorPanel_->setFrame(CGRectMake(0, size.height, size.width, kEditorPanelHeight));
}

// Serves both a tap and the return from a fetch. kWeChatFriendThumbOnlyRoute has no case here,
// which is why asyGetThumbImageAndShareLink calls shareToSceneSession itself for that route.
void ShareListViewController::selectTarget(int route) {
  switch (route) {
    case kShortMessageRoute:
      shareToShortMessage();
      return;
    case kMailRoute:
      shareToMail();
      return;
    case kWeChatFriendRoute:
      shareToSceneSession();
      return;
    case kWeChatMomentsRoute:
      shareToSceneTimeline();
      return;
    case kTencentRoute:
    case kSinaRoute:
    case kRenRenRoute:
      tryShareToWeibo(route);
      return;
    default:
      return;
  }
}

// Works in two steps: first the thumbnail, if it is not settled, then the short link, if shareLink
// is empty and the route needs one. Each step runs even when the thumbnail failed, since a share
// can go without it, but a missing link ends the share with the network error text. Either way the
// loading text is taken down before control moves on.
void ShareListViewController::asyGetThumbImageAndShareLink(int route) {
  selectedSharePath = route;
  std::weak_ptr<ShareListViewController> weak = self();
  const auto linkDone = [weak](int linkedRoute, bool linked) {
    auto sheet = weak.lock();
    if (!sheet) return;
    // The dismissal has to come first: showErrorMessage uses the same hint view, so the other
    // order would remove the error text at once.
    if (sheet->hint_) sheet->hint_->dismissMessageViewWithoutAnimation();
    if (!linked) {
      sheet->showErrorMessage(kNetworkErrorText);
      return;
    }
    sheet->shareWhithSharePath(linkedRoute);
  };
  const auto afterThumb = [weak, route, linkDone] {
    auto sheet = weak.lock();
    if (!sheet) return;
    if (route == kWeChatFriendThumbOnlyRoute || !sheet->shareLink.empty()) {
      if (sheet->hint_) sheet->hint_->dismissMessageViewWithoutAnimation();
      if (route == kWeChatFriendThumbOnlyRoute) {
        sheet->shareToSceneSession();
      } else {
        sheet->shareWhithSharePath(route);
      }
      return;
    }
    sheet->asyGetShareLink(route, shortLinkHost(), linkDone);
  };
  if (hint_) hint_->showMessage(kLoadingText);
  if (!thumbnailSettled()) {
    // No address counts as a failed thumbnail. Unless the failure is marked, thumbnailSettled
    // stays false and the share method would send the route back here without end. The same holds
    // for a failed download below.
    if (thumbImageURL.empty()) {
      getThumbImagFaild = true;
      afterThumb();
      return;
    }
    thumbRequest_.start(HttpRequest(thumbImageURL), [weak, afterThumb](const HttpResponse& answer) {
      auto sheet = weak.lock();
      if (!sheet) return;
      if (answer.succeeded()) {
        sheet->storeThumbnail(answer.body);
      } else {
        sheet->getThumbImagFaild = true;
      }
      afterThumb();
    });
    return;
  }
  afterThumb();
}

void ShareListViewController::shareWhithSharePath(int route) {
  // The link goes into the post text first, because the share methods read postText as it stands.
  // By now the thumbnail is settled and the link the route needs is there, so the share method
  // does not come back for another fetch.
  getSharePostTextByMaxShareLength();
  if (route >= kWeChatFriendRoute && route <= kRenRenRoute) selectTarget(route);
}

std::vector<uint8_t> ShareListViewController::weChatThumbnail() const {
  std::vector<uint8_t> thumbnail;
  // Both sources pass through scaleImageIfNeed, so whatever is returned keeps within
  // kMaxThumbBytes. An empty result from the fetched thumbnail, because there is none or it cannot
  // be shrunk, leads to the app icon.
  if (!thumbImageData.empty()) thumbnail = scaleImageIfNeed(thumbImageData);
  if (thumbnail.empty()) {
    if (const UIImagePtr icon = UIImage::imageNamed(kShareListAppIcon)) thumbnail = scaleImageIfNeed(UIImagePNGRepresentation(*icon));
  }
  return thumbnail;
}

std::shared_ptr<WXMediaMessage> ShareListViewController::weChatMessage() {
  auto message = WXMediaMessage::message();
  message->title = postTitle;
  if (shareMediaType == kWebPageKind) {
    // The shortened text is written back to postText, so later targets see it too. A repeated call
    // changes nothing, as cutPostText leaves a text that already holds the link alone.
    postText = cutPostText(postText, shareLink);
    message->description = postText;
  } else {
    // The length is counted in UTF-16 units: a description of 6 units is replaced by the post
    // text, one of 7 is kept.
    message->description =
        Strings::utf16Length(postDescription) < kShareListShortDescription ? postText : postDescription;
  }
  message->thumbData = weChatThumbnail();
  return message;
}

SendMessageToWXReq ShareListViewController::weChatRequest(int scene) {
  auto message = weChatMessage();
  if (shareMediaType == kPictureKind) {
    auto picture = WXImageObject::object();
    picture->imageData = postImageData;
    message->mediaObject = picture;
  } else if (shareMediaType == kWebPageKind || scene == WXSceneTimeline) {
    // Moments takes a web page for every kind except a picture; the app message below is for a
    // chat only. A short link built by shortLinkFromAnswer already has "?id=", so "&appType=wx"
    // continues its query.
    auto page = WXWebpageObject::object();
    page->webpageUrl = stringWithFormat(kShareListWeChatPage, shareLink);
    message->mediaObject = page;
  } else {
    // The product fields must be in extraInfor before it is formatted into extInfo. On this route
    // no link request need have run, so they may not have been added yet.
    addProductIDField();
    auto item = WXAppExtendObject::object();
    item->extInfo = stringWithFormat(kShareListAppMessage, extraInfor);
    message->mediaObject = item;
  }
  SendMessageToWXReq request;
  request.bText = false;
  request.message = message;
  request.scene = scene;
  return request;
}

void ShareListViewController::shareToSceneSession() {
  if (!readyForRoute(kWeChatFriendRoute)) {
    asyGetThumbImageAndShareLink(kWeChatFriendThumbOnlyRoute);
    return;
  }
  // WeChat's answer reaches the application shell; the sheet stays open.
  WXApi::sendReq(weChatRequest(WXSceneSession));
}

void ShareListViewController::shareToSceneTimeline() {
  if (!readyForRoute(kWeChatMomentsRoute)) {
    asyGetThumbImageAndShareLink(kWeChatMomentsRoute);
    return;
  }
  WXApi::sendReq(weChatRequest(WXSceneTimeline));
}

void ShareListViewController::tryShareToTencentWeiBo() { tryShareToWeibo(kTencentRoute); }
void ShareListViewController::tryShareToSinaWeibo() { tryShareToWeibo(kSinaRoute); }
void ShareListViewController::tryShareToRenRenWeiBo() { tryShareToWeibo(kRenRenRoute); }

// The clients are shared by the whole process and may still report to an earlier sheet, so this
// one makes itself the delegate before it checks the login. The login comes before any fetch:
// without a valid one the method stops, and nothing is downloaded for a share that cannot go
// ahead.
void ShareListViewController::tryShareToWeibo(int route) {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  auto me = self();
  bool valid = false;
  if (route == kTencentRoute) {
    clients.tencentWeibo->setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
    valid = clients.tencentWeibo->isAuthValid();
    if (!valid) clients.tencentWeibo->logIn();
  } else if (route == kSinaRoute) {
    clients.sinaWeibo->setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(me));
    valid = clients.sinaWeibo->isAuthValid();
    if (!valid) clients.sinaWeibo->logIn();
  } else if (route == kRenRenRoute) {
    clients.renRenWeibo->setDelegate(std::static_pointer_cast<RenRenWeiboDelegate>(me));
    valid = clients.renRenWeibo->isAuthValid();
    if (!valid) clients.renRenWeibo->logIn();
  }
  // Without a login the client shows its page through the host; the person taps again.
  if (!valid) return;
  if (!readyForRoute(route)) {
    asyGetThumbImageAndShareLink(route);
    return;
  }
  // Exactly one flag ends up true. shareToWeibo takes no route and picks its client by these
  // flags, so they must be set before the editor appears.
  tencentEnabled = route == kTencentRoute;
  sinaEnabled = route == kSinaRoute;
  renrenEnabled = route == kRenRenRoute;
  for (const Target& target : targets()) {
    if (target.route == route && editorTitle_) editorTitle_->setText(target.title);
  }
  // When nothing had to be fetched, shareWhithSharePath did not run and the text may still lack
  // the link. After a fetch this second call changes nothing.
  if (shareMediaType == kWebPageKind) getSharePostTextByMaxShareLength();
  swichToContentPanalView();
}

void ShareListViewController::swichToContentPanalView() {
  if (!editor_) return;
  editor_->setText(postText);
  updateCounter();
  // Taking the focus raises the keyboard, and its notification slides the editor panel up. The
  // animation here only moves the target panel out of the way, so without the keyboard observer no
  // editor would appear.
  editor_->becomeFirstResponder();
  const CGSize size = view()->bounds().size;
  UIView::animateWithDuration(kShareListSlideSeconds, [this, size] {
    panel_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
  });
}

void ShareListViewController::updateCounter() {
  if (!counter_ || !editor_) return;
  // Both lengths are made signed before the subtraction. The text set by swichToContentPanalView
  // is not cut to kMaxPostLength, and an unsigned difference would wrap to a huge number where
  // this shows a negative one.
  const long remaining = static_cast<long>(kMaxPostLength) - static_cast<long>(Strings::utf16Length(editor_->text()));
  counter_->setText(stringWithFormat(kCounterFormat, remaining));
}

bool ShareListViewController::editorAcceptsChange(const std::string& text, NSRange range,
                                                  const std::string& replacement) {
  // Replacing or deleting a selection is let through uncounted, so a text that starts over the
  // limit can still be shortened. A plain insertion must fit: 5 units below the limit, 5 more are
  // accepted and 6 are refused.
  if (range.length > 0) return true;
  return Strings::utf16Length(text) + Strings::utf16Length(replacement) <= kMaxPostLength;
}

bool ShareListViewController::shouldChangeTextInRange(UITextView& view, NSRange range, const std::string& replacement) {
  return editorAcceptsChange(view.text(), range, replacement);
}

void ShareListViewController::textViewDidChange(UITextView&) { updateCounter(); }

void ShareListViewController::shareToWeibo() {
  if (hint_) hint_->showMessage(kSubmittingText);
  // The edited text replaces postText, so it is what gets posted and what a later target starts
  // from.
  if (editor_) postText = editor_->text();
  const auto& clients = weiboCommom::getAllWeiboInstances();
  auto me = self();
  const bool picture = shareMediaType == kPictureKind;
  if (tencentEnabled) {
    TencentWeibo& client = *clients.tencentWeibo;
    client.setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
    // A picture share sends its own image; other kinds send the thumbnail's bytes when there are
    // some. Sina can also fall back to the thumbnail's address before plain text, while Tencent
    // goes straight to plain text.
    if (picture) client.postStatus(postText, postImageData);
    else if (!thumbImageData.empty()) client.postStatus(postText, thumbImageData);
    else client.postStatus(postText);
  } else if (sinaEnabled) {
    SinaWeibo& client = *clients.sinaWeibo;
    client.setDelegate(std::static_pointer_cast<SinaWeiboDelegate>(me));
    if (picture) client.postStatus(postText, postImageData);
    else if (!thumbImageData.empty()) client.postStatus(postText, thumbImageData);
    else if (!thumbImageURL.empty()) client.postStatus(postText, thumbImageURL);
    else client.postStatus(postText);
  } else if (renrenEnabled) {
    RenRenWeibo& client = *clients.renRenWeibo;
    client.setDelegate(std::static_pointer_cast<RenRenWeiboDelegate>(me));
    // RenRen gets no image bytes, even for a picture: it takes the title, description and target
    // page as separate fields, with the thumbnail as an optional address.
    client.postStatusMessage(postText, postTitle, postDescription, targetURL,
                             thumbImageURL.empty() ? std::nullopt : std::optional<std::string>(thumbImageURL));
  }
}

void ShareListViewController::showErrorWhenAuthorizeFaild() {
  std::weak_ptr<ShareListViewController> weak = self();
  // Reports may come from another thread: the message waits on the main one.
  authorizeFailure_ = RunLoop::main().performAfter(kShareListAuthorizeFailureDelay, [weak] {
    if (auto sheet = weak.lock()) sheet->showErrorMessage(kAuthorizeFailedText);
  });
}

void ShareListViewController::pushViewController(std::shared_ptr<UIViewController> page) {
  if (auto host = delegate()) host->pushShareComponentViewController(std::move(page));
}

void ShareListViewController::popViewController() {
  if (auto host = delegate()) host->popShareComponentViewController();
}

void ShareListViewController::afterWeiboPost(const std::optional<ShareError>& error, bool sina) {
  // Takes down the submitting text that shareToWeibo put up, before the result is shown in the
  // same hint view. The repeated-post code is compared for Sina alone; other services get the
  // general failure text.
  if (hint_) hint_->dismissMessageViewWithoutAnimation();
  if (!error) {
    triggerShareSuccedEvent();
    return;
  }
  showErrorMessage(sina && error->code == kRepeatedPostCode ? kRepeatedPostText : kShareFailedText);
}

void ShareListViewController::sinaweiboDidLogIn(SinaWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kSina, true);
  ShareLoginRecords::store(client);
}
void ShareListViewController::sinaweiboLogInDidCancel(SinaWeibo&) { showErrorWhenAuthorizeFaild(); }
void ShareListViewController::sinaweiboLogInDidFailWithError(SinaWeibo&, const ShareError&) {
  showErrorWhenAuthorizeFaild();
}
void ShareListViewController::sinaweiboAccessTokenInvalidOrExpired(SinaWeibo&, const ShareError&) {
  // The host's page is popped at once, while the message waits 0.25 seconds, so it appears after
  // the pop has begun.
  if (auto host = delegate()) host->popShareComponentViewController();
  showErrorWhenAuthorizeFaild();
}
void ShareListViewController::sinaweiboDidFinishedPostStatus(SinaWeibo&, const std::optional<ShareError>& error) {
  afterWeiboPost(error, true);
}
void ShareListViewController::tencentweiboDidLogIn(TencentWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kTencent, true);
  ShareLoginRecords::store(client);
}
void ShareListViewController::tencentweiboDidFinishedPostStatus(TencentWeibo&,
                                                                const std::optional<ShareError>& error) {
  afterWeiboPost(error, false);
}
void ShareListViewController::renrenweiboDidLogIn(RenRenWeibo& client) {
  ShareLoginRecords::logBinding(weiboCommom::kRenRen, true);
  ShareLoginRecords::store(client);
}
void ShareListViewController::renrenweiboLogInDidFailWithError(RenRenWeibo&, const ShareError&) {
  showErrorWhenAuthorizeFaild();
}
void ShareListViewController::renrenweiboAccessTokenInvalidOrExpired(RenRenWeibo&, const ShareError&) {
  showErrorWhenAuthorizeFaild();
}
void ShareListViewController::renrenweiboDidFinishedPostStatus(RenRenWeibo&, const std::optional<ShareError>& error) {
  afterWeiboPost(error, false);
}

void ShareListViewController::shareToShortMessage() {
  // Asked before the fetch, so a device that cannot send texts gets its message without any
  // download. shareToMail keeps the same order.
  if (!MFMessageComposeViewController::canSendText()) {
    displayMessage(kNoMessagesText);
    return;
  }
  if (!readyForRoute(kShortMessageRoute)) {
    asyGetThumbImageAndShareLink(kShortMessageRoute);
    return;
  }
  auto composer = MFMessageComposeViewController::create();
  composer->setMessageComposeDelegate(std::weak_ptr<MFMessageComposeViewControllerDelegate>(self()));
  composer->setBody(shortMessageBody());
  if (auto host = delegate()) host->presentShareComponentViewController(composer);
}

void ShareListViewController::shareToMail() {
  if (!MFMailComposeViewController::canSendMail()) {
    displayMessage(kNoMailText);
    return;
  }
  if (!readyForRoute(kMailRoute)) {
    asyGetThumbImageAndShareLink(kMailRoute);
    return;
  }
  auto composer = MFMailComposeViewController::create();
  composer->setMailComposeDelegate(std::weak_ptr<MFMailComposeViewControllerDelegate>(self()));
  composer->setSubject(mailSubject(ConfigUtil::appClientName()));
  composer->setMessageBody(mailBody(), true);
  if (auto host = delegate()) host->presentShareComponentViewController(composer);
}

void ShareListViewController::didFinishWithResult(MFMessageComposeViewController& controller,
                                                  MessageComposeResult result) {
  controller.setMessageComposeDelegate({});
  afterComposer(result == MessageComposeResultSent, result == MessageComposeResultFailed);
}

void ShareListViewController::didFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
                                                  const NSError*) {
  controller.setMailComposeDelegate({});
  afterComposer(result == MFMailComposeResultSent, result == MFMailComposeResultFailed);
}

void ShareListViewController::afterComposer(bool sent, bool failed) {
  // The composer is dismissed first and the result is shown 0.4 seconds later, over the sheet. A
  // composer closed without sending or failing sets neither flag, so the sheet just stays open.
  if (auto host = delegate()) host->dismissShareComponentViewController();
  std::weak_ptr<ShareListViewController> weak = self();
  pending_ = RunLoop::main().performAfter(kShareListComposerDelay, [weak, sent, failed] {
    auto sheet = weak.lock();
    if (!sheet) return;
    if (sent) sheet->triggerShareSuccedEvent();
    if (failed) sheet->showErrorMessage(kShareFailedText);
  });
}

void ShareListViewController::displayMessage(const std::string& text) {
  if (hint_) hint_->displayMessage(text);
}

void ShareListViewController::showErrorMessage(const std::string& text) {
  displayMessage(text);
  auto host = delegate();
  // Without a host, or when the host does not want to close on failure, the sheet stays open and
  // another target can be tried. Otherwise it does the same clearing up as quiteShareViews but
  // reports through the host's separate failure event.
  if (!host || !host->closesShareListWhenShareFailed()) return;
  stopObservingKeyboard();
  if (isViewLoaded()) view()->endEditing(true);
  shareLinkRequest_.cancel();
  host->triggerShareListQuiteEventWhenShareFailed();
}

void ShareListViewController::triggerShareSuccedEvent() {
  displayMessage(kShareSucceededText);
  std::weak_ptr<ShareListViewController> weak = self();
  pending_ = RunLoop::main().performAfter(kShareListCloseDelay, [weak] {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  });
}

void ShareListViewController::quiteShareViews() {
  stopObservingKeyboard();
  // isViewLoaded is asked first because view() on a controller that is not loaded would normally
  // load it just to be closed.
  if (isViewLoaded()) view()->endEditing(true);
  shareLinkRequest_.cancel();
  if (auto host = delegate()) {
    host->triggerShareListQuiteEvent();
    return;
  }
  UINavigationController* navigation = navigationController();
  // Reached only without a host. The root page of a navigation stack cannot be popped, so a stack
  // of one, or none at all, is dismissed instead.
  if (!navigation || navigation->viewControllers().size() <= 1) {
    dismissViewControllerAnimated(true);
  } else {
    navigation->popViewControllerAnimated(true);
  }
}

bool ShareListViewController::thumbnailSettled() const {
  return !thumbImageData.empty() || isIgnoreThumbImage || getThumbImagFaild;
}

// A WeChat chat share needs no link, only a settled thumbnail; all other routes need both. Settled
// includes failed and ignored, so a thumbnail that cannot be had does not block a share.
bool ShareListViewController::readyForRoute(int route) const {
  if (route == kWeChatFriendRoute || route == kWeChatFriendThumbOnlyRoute) return thumbnailSettled();
  return !shareLink.empty() && thumbnailSettled();
}

std::string ShareListViewController::cutPostText(const std::string& text, const std::string& link) {
  // This makes the call repeatable: a text that already holds the link, in any letter case, comes
  // back unchanged and is not cut either.
  if (!link.empty() && Strings::contains(text, link, Strings::kCaseInsensitive)) return text;
  const size_t textLength = Strings::utf16Length(text);
  const size_t linkLength = Strings::utf16Length(link);
  std::string kept = text;
  // The space between text and link takes one unit, hence ">=" and the "- 1". With a limit of 100
  // and a link of 20, a text of 79 fits exactly (79 + 1 + 20), while one of 80 is cut to 79. The
  // sum is tested before any subtraction, since these sizes are unsigned.
  if (textLength + linkLength >= kMaxShareLength) {
    // A link that leaves no room keeps no text.
    const size_t room = linkLength < kMaxShareLength - 1 ? kMaxShareLength - 1 - linkLength : 0;
    kept = Strings::prefixUtf16(text, room);
  }
  return kept + " " + link;
}

void ShareListViewController::getSharePostTextByMaxShareLength() {
  if (shareMediaType == kPictureKind) return;
  postText = cutPostText(postText, shareLink);
}

std::string ShareListViewController::addingProductFields(const std::string& extra, const std::string& productId,
                                                         const std::string& shareId) {
  if (extra.empty()) return extra;
  return shareListWithField(shareListWithField(extra, kShareListProductField, productId), kShareListShareField,
                            shareId);
}

void ShareListViewController::addProductIDField() {
  extraInfor =
      addingProductFields(extraInfor, BaseAppConfigInfo::getProductIDString(), BaseAppConfigInfo::getShareIDString());
}

std::string ShareListViewController::shortLinkRequestURL(const std::string& host) const {
  // The host encoded the item's query itself; it goes as it stands.
  return host + kShortLinkPath + "?" + extraInfor;
}

std::string ShareListViewController::shortLinkHost() {
  // Trailing slashes are removed because the paths are joined to the host directly; "host//"
  // becomes "host".
  std::string host = ConfigUtil::StringWithKey("mobileApiHost", "videoHosts");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

void ShareListViewController::asyGetShareLink(int route, const std::string& host,
                                              std::function<void(int route, bool linked)> done) {
  // Must come before the address is built, because shortLinkRequestURL reads extraInfor as it
  // stands.
  addProductIDField();
  HttpRequest request(shortLinkRequestURL(host));
  // The host is captured so that the link is built on the same host that was asked. A failed
  // answer leaves shareLink as it was but still calls done, with false, which lets the caller take
  // down the loading text.
  shareLinkRequest_.start(std::move(request), [this, route, host, done = std::move(done)](const HttpResponse& answer) {
    const std::optional<std::string> link =
        answer.failed() ? std::nullopt : shortLinkFromAnswer(host, answer.statusCode, answer.bodyText());
    if (link) shareLink = *link;
    if (done) done(route, link.has_value());
  });
}

void ShareListViewController::cancelShareLink() { shareLinkRequest_.cancel(); }

std::optional<std::string> ShareListViewController::shortLinkFromAnswer(const std::string& host, int status,
                                                                        const std::string& body) {
  // Only status 200 with "result" equal to 1 and an object in "msg" gives a link; other answers
  // give nothing. The link is not read from the answer but built from its "id": 42 gives the host,
  // the target path and "?id=42".
  if (status != 200 || body.empty()) return std::nullopt;
  const std::optional<Json> answer = parseJsonLenient(body);
  if (!answer || !answer->is_object()) return std::nullopt;
  const Json* result = DictionaryValues::member(*answer, "result");
  const Json* msg = DictionaryValues::member(*answer, "msg");
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return std::nullopt;
  const Json* id = DictionaryValues::member(*msg, "id");
  const int64_t number = id ? JsonValues::integer(*id) : 0;
  return host + kShortLinkTargetPath + "?id=" + std::to_string(number);
}

bool ShareListViewController::storeThumbnail(const std::vector<uint8_t>& imageBytes) {
  const UIImagePtr image = imageBytes.empty() ? nullptr : UIImage::imageWithData(imageBytes);
  std::vector<uint8_t> stored;
  if (image) {
    // The thumbnail's address, not its bytes, decides the format, with ".jpg" tried first. An
    // address with neither ending leaves nothing stored and counts as failed, just like bytes that
    // do not decode.
    if (Strings::contains(thumbImageURL, ".jpg", Strings::kCaseInsensitive)) {
      stored = UIImageJPEGRepresentation(*image, 1.0);
    } else if (Strings::contains(thumbImageURL, ".png", Strings::kCaseInsensitive)) {
      stored = UIImagePNGRepresentation(*image);
    }
  }
  if (stored.empty()) {
    getThumbImagFaild = true;
    return false;
  }
  thumbImageData = std::move(stored);
  return true;
}

std::vector<uint8_t> ShareListViewController::scaleImageIfNeed(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> current = data;
  const CGFloat scale = UIScreen::mainScreen().scale();
  // Data within the limit, including empty data, is returned as it is without being decoded.
  // Larger data is redrawn smaller and encoded as JPEG until it fits.
  while (current.size() > kMaxThumbBytes) {
    // The picture is decoded and redrawn at the same screen scale, so the factor acts on pixels
    // just as it does on points. With different scales the new picture could have more pixels than
    // planned.
    const UIImagePtr image = UIImage::imageWithData(current, scale);
    if (!image) return {};  // no picture: the caller takes the app icon
    // Byte size is taken to follow the area, so each side shrinks by the square root. Data four
    // times the limit gives 0.5, and a picture of 200 by 100 becomes 100 by 50. This is an
    // estimate, so the loop measures the new data again.
    const float factor = std::sqrt(static_cast<float>(kMaxThumbBytes) / static_cast<float>(current.size()));
    const CGSize size = image->size();
    const CGSize target{std::floor(factor * size.width), std::floor(factor * size.height)};
    if (target.width < 1 || target.height < 1) return {};
    UIGraphicsBeginImageContextWithOptions(target, false, scale);
    image->drawInRect(CGRect{{0, 0}, target});
    const UIImagePtr drawn = UIGraphicsTakeImageAndEndImageContext();
    if (!drawn) return {};
    std::vector<uint8_t> next = UIImageJPEGRepresentation(*drawn, 1.0);
    // A round that does not shrink would never end.
    if (next.empty() || next.size() >= current.size()) {
      // The current data is over the limit here, so a result at least as large is too. Both ways
      // into this block therefore end in an empty vector.
      return next.size() <= kMaxThumbBytes ? next : std::vector<uint8_t>{};
    }
    current = std::move(next);
  }
  return current;
}

std::string ShareListViewController::shortMessageBody() const {
  if (shareMediaType == kPictureKind) {
    // A picture message carries the picture's address, not the short link, and uses the
    // description when there is no post text.
    return stringWithFormat(kShareListPictureMessage, postText.empty() ? postDescription : postText, postImageURL);
  }
  // The link is added to the returned copy only; this method is const and leaves postText alone.
  if (shareMediaType == kWebPageKind) return cutPostText(postText, shareLink);
  return postText;
}

std::string ShareListViewController::mailSubject(const std::string& clientName) const {
  // Three kinds are named by a fixed word and leave the title out; the others put the title in the
  // subject. A client name of "App" and the news kind give "App分享—— 新闻".
  switch (shareMediaType) {
    case kBookKind:
      return stringWithFormat(kShareListKindSubject, clientName, "图书");
    case kNewsKind:
      return stringWithFormat(kShareListKindSubject, clientName, "新闻");
    case kJournalKind:
      return stringWithFormat(kShareListKindSubject, clientName, "期刊");
    default:
      return stringWithFormat(kShareListTitleSubject, clientName, postTitle);
  }
}

std::string ShareListViewController::mailBody() const {
  // The template adds the link as an anchor of its own, so it is taken out of the text to avoid
  // showing it twice. With no link there is nothing to search for and the text goes in whole.
  const std::string text = shareLink.empty() ? postText : Strings::replaceAll(postText, shareLink, "");
  if (shareMediaType == kPictureKind) {
    return stringWithFormat(kShareListPictureMail, postTitle, text, postImageURL, shareLink, shareLink);
  }
  return stringWithFormat(kShareListMail, postTitle, text, shareLink, shareLink);
}
