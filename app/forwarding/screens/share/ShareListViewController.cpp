/*
 * Runs the share sheet: a panel of targets slides up, and a tap sends the post by WeChat, text
 * message, mail or one of three microblog clients. Each target first checks whether the thumbnail
 * and short link it needs are ready. If they are not, asyGetThumbImageAndShareLink fetches them
 * and comes back to the same target, which then passes the check. Microblog posts take one more
 * step through the text editor, and their results return by way of the account object. The host,
 * reached through the weak delegate, presents pages and closes the sheet.
 */
#include "app/forwarding/screens/share/ShareListViewController.h"


#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/forwarding/screens/share/ShareListItemView.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/widgets/MessageView.h"
#include "platform/kits/share/WXApi.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/core/Json.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace {

// The wait between asking the host to dismiss a composer and acting on its result.
constexpr double kShareListComposerDelay = 0.4;
// How long the success text stays up before the sheet closes.
constexpr double kShareListCloseDelay = 0.5;
constexpr double kShareListSlideSeconds = 0.25;

}  // namespace

// The order here is the order on the panel, four to a row. A null off-picture marks a target that
// is shown as available whether or not WeChat is installed.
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

// The Weibo clients' pages go through the host; a failed login or post is told here
// (the sheet owns the accounts, which the clients hold weakly).
ShareListViewController::ShareListViewController() {
  // The host is looked up at the time of each call, so one set or lost after construction is
  // handled; without a host the page calls do nothing.
  weiboAccounts_ = std::make_shared<ShareWeiboAccounts>(ShareWeiboAccounts::Host{
      [this](std::shared_ptr<UIViewController> page) {
        if (auto host = delegate()) host->pushShareComponentViewController(std::move(page));
      },
      [this] {
        if (auto host = delegate()) host->popShareComponentViewController();
      },
      [this] { showErrorMessage(kAuthorizeFailedText); },
      [this](const std::optional<ShareError>& error, bool sina) { afterWeiboPost(error, sina); }});
}

// The short-link callback holds a bare pointer to this sheet, so its request has to be cancelled
// before the members go. The delayed work and the thumbnail callback lock a weak pointer first.
ShareListViewController::~ShareListViewController() {
  pending_.cancel();
  shortLink_.cancel();
  thumbRequest_.cancel();
}

// Needs the sheet to be owned by a shared_ptr, as create() makes it, and so cannot be used from
// the constructor.
std::shared_ptr<ShareListViewController> ShareListViewController::self() {
  return std::static_pointer_cast<ShareListViewController>(shared_from_this());
}

UIView* ShareListViewController::panelView() const { return panel_.get(); }

void ShareListViewController::viewDidLoad() {
  UIView* root = view();
  const CGSize size = root->bounds().size;
  // The panel starts just below the visible area, and showPanalView brings it up.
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
  // The sheet owns the panel, which holds the buttons and their handlers. A strong pointer in a
  // handler would close that ring and keep the sheet alive.
  std::weak_ptr<ShareListViewController> weak = self();
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto sheet = weak.lock()) sheet->quiteShareViews();
      },
      UIControlEventTouchUpInside, this);
  panel_->addSubview(cancel);

  // Read once while the view loads, so installing WeChat afterwards does not enable its two
  // targets on this sheet.
  const bool weChat = WXApi::isWXAppInstalled();
  // Four items leave five equal gaps. At a width of 320 the gap is (320 - 240) / 5 = 16, and the
  // columns start at 16, 92, 168 and 244.
  const CGFloat gap = (size.width - 4 * ShareListItemView::kWidth) / 5;
  size_t index = 0;
  for (const Target& target : targets()) {
    // Indices 0 to 3 fall in the row at 44 and 4 to 6 in the row at 120. An eighth target would
    // still fit; a ninth would land on top of the second row.
    const size_t row = index / 4, column = index % 4;
    auto item = std::make_shared<ShareListItemView>(CGRectMake(gap + (gap + ShareListItemView::kWidth) * column,
                                                               row == 0 ? 44 : 120, ShareListItemView::kWidth,
                                                               ShareListItemView::kHeight));
    // Only a target with an off-picture can be greyed, and it then ignores touches as well.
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
  editor_ = ShareWeiboEditor::create(size.width, size.height,
                                     ShareWeiboEditor::Host{[weak] {
                                                              if (auto sheet = weak.lock()) sheet->quiteShareViews();
                                                            },
                                                            [weak] {
                                                              if (auto sheet = weak.lock()) sheet->shareToWeibo();
                                                            }});
  root->addSubview(editor_);

  // Added last so that messages lie over the panel and the editor. With interaction off, touches
  // go through to what is below.
  hint_ = MessageView::create(CGRectMake(0, 0, size.width, size.height - 90));
  hint_->setAlpha(0);
  hint_->setUserInteractionEnabled(false);
  root->addSubview(hint_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  });
  // Without this delegate a tap on the panel or the editor would also count as a tap on the
  // background and close the sheet.
  tap->setDelegate(std::weak_ptr<UIGestureRecognizerDelegate>(self()));
  root->addGestureRecognizer(tap);
}

// Answering true lets the tap close the sheet. The touch is converted into each view's own
// coordinates, so the test holds wherever the panel or editor has slid to.
bool ShareListViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  if (!panel_) return true;
  if (CGRectContainsPoint(panel_->bounds(), touch.locationInView(panel_.get()))) return false;
  return !editor_ || !CGRectContainsPoint(editor_->bounds(), touch.locationInView(editor_.get()));
}

// Sets the final frame without an animation of its own; a caller that wants the panel to slide has
// to wrap the call. Before the view loads it does nothing.
void ShareListViewController::showPanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height - kPanelHeight, size.width, kPanelHeight));
}

void ShareListViewController::hidePanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
  // The editor goes down too, since either of the two may be the one on show.
  if (editor_) editor_->setFrame(CGRectMake(0, size.height, size.width, ShareWeiboEditor::kHeight));
}

// Serves both a tap on the panel and the return after a fetch. The thumbnail-only route has no
// case here, which is why the fetch calls shareToSceneSession directly for it.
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

// Fetches what is missing in two steps, thumbnail first and link second, skipping what is already
// there. A missing thumbnail does not stop the share, but a missing link does, except on the
// thumbnail-only route.
void ShareListViewController::asyGetThumbImageAndShareLink(int route) {
  selectedSharePath = route;
  std::weak_ptr<ShareListViewController> weak = self();
  const auto linkDone = [weak](int linkedRoute, bool linked) {
    auto sheet = weak.lock();
    if (!sheet) return;
    // The loading hint goes first, because an error text is shown in the same hint view.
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
    // Sharing to a WeChat friend needs no short link, so that route ends here even when the link
    // is empty.
    if (route == kWeChatFriendThumbOnlyRoute || !sheet->shareLink.empty()) {
      if (sheet->hint_) sheet->hint_->dismissMessageViewWithoutAnimation();
      if (route == kWeChatFriendThumbOnlyRoute) {
        sheet->shareToSceneSession();
      } else {
        sheet->shareWhithSharePath(route);
      }
      return;
    }
    sheet->asyGetShareLink(route, ShareShortLink::shortLinkHost(), linkDone);
  };
  if (hint_) hint_->showMessage(kLoadingText);
  if (!thumbnailSettled()) {
    if (thumbImageURL.empty()) {
      // Marking the thumbnail as failed makes it count as settled. Otherwise afterThumb would lead
      // back to shareToSceneSession, find it unsettled and start this method again without end.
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
        // A failed download is not retried on this sheet; the share goes on without the picture.
        sheet->getThumbImagFaild = true;
      }
      afterThumb();
    });
    return;
  }
  // The thumbnail was already settled, so at most the link remains to be fetched.
  afterThumb();
}

// The text is cut first because the targets read postText as soon as they run. The range test
// depends on the panel's routes being numbered from kWeChatFriendRoute to kRenRenRoute.
void ShareListViewController::shareWhithSharePath(int route) {
  getSharePostTextByMaxShareLength();
  if (route >= kWeChatFriendRoute && route <= kRenRenRoute) selectTarget(route);
}

ShareMessages::Item ShareListViewController::item() const {
  // The values are matched by position, so their order has to follow the fields of
  // ShareMessages::Item; two strings swapped would still compile.
  return ShareMessages::Item{shareMediaType, postTitle,    postText,       postDescription, shareLink,
                             extraInfor,     postImageURL, thumbImageData, postImageData};
}

// Changes postText and extraInfor on the sheet itself, and must do so before item() copies them
// into the request.
SendMessageToWXReq ShareListViewController::weChatRequest(int scene) {
  if (shareMediaType == kWebPageKind) postText = ShareShortLink::cutPostText(postText, shareLink);
  if (ShareMessages::isAppMessage(shareMediaType, scene)) addProductIDField();
  return ShareMessages::request(item(), scene);
}

void ShareListViewController::shareToSceneSession() {
  if (!readyForRoute(kWeChatFriendRoute)) {
    // Asks for the thumbnail-only route rather than its own, so no time is spent on a link; the
    // fetch calls this method again once the thumbnail is settled.
    asyGetThumbImageAndShareLink(kWeChatFriendThumbOnlyRoute);
    return;
  }
  // WeChat's answer reaches the application shell; the sheet stays open.
  WXApi::sendReq(weChatRequest(WXSceneSession));
}

void ShareListViewController::shareToSceneTimeline() {
  // Unlike a share to a friend, this one also waits for the short link.
  if (!readyForRoute(kWeChatMomentsRoute)) {
    asyGetThumbImageAndShareLink(kWeChatMomentsRoute);
    return;
  }
  WXApi::sendReq(weChatRequest(WXSceneTimeline));
}

void ShareListViewController::tryShareToTencentWeiBo() { tryShareToWeibo(kTencentRoute); }
void ShareListViewController::tryShareToSinaWeibo() { tryShareToWeibo(kSinaRoute); }
void ShareListViewController::tryShareToRenRenWeiBo() { tryShareToWeibo(kRenRenRoute); }

// Checks the login before the content, so nothing is fetched for an account that cannot post yet.
// The delegate is set before logIn so that the login's outcome reaches this sheet's accounts. A
// route other than the three leaves valid false and ends without effect.
void ShareListViewController::tryShareToWeibo(int route) {
  const auto& clients = weiboCommom::getAllWeiboInstances();
  const auto& me = weiboAccounts_;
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
  // Exactly one of the three flags is true from here on, and shareToWeibo chooses its client by
  // them.
  tencentEnabled = route == kTencentRoute;
  sinaEnabled = route == kSinaRoute;
  renrenEnabled = route == kRenRenRoute;
  for (const Target& target : targets()) {
    if (target.route == route && editor_) editor_->editorTitle()->setText(target.title);
  }
  // Has to come before the editor opens, because the editor is filled from postText.
  if (shareMediaType == kWebPageKind) getSharePostTextByMaxShareLength();
  swichToContentPanalView();
}

// Opens the editor with the current text while the panel slides out below the screen. The panel is
// moved, not removed, so it can be shown again.
void ShareListViewController::swichToContentPanalView() {
  if (!editor_) return;
  editor_->open(postText);
  const CGSize size = view()->bounds().size;
  UIView::animateWithDuration(kShareListSlideSeconds, [this, size] {
    panel_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
  });
}

void ShareListViewController::shareToWeibo() {
  if (hint_) hint_->showMessage(kSubmittingText);
  // What the person typed replaces the prepared text, and a later attempt starts from it.
  if (editor_) postText = editor_->text();
  const auto& clients = weiboCommom::getAllWeiboInstances();
  const auto& me = weiboAccounts_;
  // A picture post sends the full image. Otherwise Tencent and Sina take the thumbnail's bytes if
  // there are any; Sina alone falls back to the thumbnail's address, and after that the text goes
  // by itself.
  const bool picture = shareMediaType == kPictureKind;
  if (tencentEnabled) {
    TencentWeibo& client = *clients.tencentWeibo;
    client.setDelegate(std::static_pointer_cast<TencentWeiboDelegate>(me));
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
    // RenRen gets the title, description and target address as separate values, and its picture
    // only as an address. An empty address is passed as nullopt, meaning no picture.
    client.postStatusMessage(postText, postTitle, postDescription, targetURL,
                             thumbImageURL.empty() ? std::nullopt : std::optional<std::string>(thumbImageURL));
  }
}

void ShareListViewController::afterWeiboPost(const std::optional<ShareError>& error, bool sina) {
  if (hint_) hint_->dismissMessageViewWithoutAnimation();
  if (!error) {
    triggerShareSuccedEvent();
    return;
  }
  // The repeated-post code is compared only for Sina; the same number from another client gets the
  // general failure text.
  showErrorMessage(sina && error->code == kRepeatedPostCode ? kRepeatedPostText : kShareFailedText);
}

void ShareListViewController::shareToShortMessage() {
  // Tested before the fetch, so a device that cannot send texts gets its message at once and no
  // request is started.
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
  composer->setBody(ShareMessages::shortMessageBody(item()));
  if (auto host = delegate()) host->presentShareComponentViewController(composer);
}

void ShareListViewController::shareToMail() {
  // As with text messages, the device's ability is tested before anything is fetched.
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
  composer->setSubject(ShareMessages::mailSubject(item(), ConfigUtil::appClientName()));
  // The last argument marks the body as HTML.
  composer->setMessageBody(ShareMessages::mailBody(item()), true);
  if (auto host = delegate()) host->presentShareComponentViewController(composer);
}

void ShareListViewController::didFinishWithResult(MFMessageComposeViewController& controller,
                                                  MessageComposeResult result) {
  // Clearing the delegate keeps this composer from reporting a second time while it is being
  // dismissed.
  controller.setMessageComposeDelegate({});
  afterComposer(result == MessageComposeResultSent, result == MessageComposeResultFailed);
}

void ShareListViewController::didFinishWithResult(MFMailComposeViewController& controller, MFMailComposeResult result,
                                                  const NSError*) {
  controller.setMailComposeDelegate({});
  afterComposer(result == MFMailComposeResultSent, result == MFMailComposeResultFailed);
}

// Dismisses the composer at once and tells the outcome after the delay. A cancelled or saved
// message arrives with both flags false, so the sheet stays open without a text.
void ShareListViewController::afterComposer(bool sent, bool failed) {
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

// Shows the text, and closes the sheet only if the host asks for that on failure. Otherwise the
// sheet stays for another try.
void ShareListViewController::showErrorMessage(const std::string& text) {
  displayMessage(text);
  auto host = delegate();
  if (!host || !host->closesShareListWhenShareFailed()) return;
  // The editor stops listening before the keyboard is sent away, so it does not react to that
  // while the sheet is closing.
  if (editor_) editor_->stopObservingKeyboard();
  if (isViewLoaded()) view()->endEditing(true);
  shortLink_.cancel();
  host->triggerShareListQuiteEventWhenShareFailed();
}

// Leaves through quiteShareViews after the delay, the same way as the cancel button and a tap on
// the background.
void ShareListViewController::triggerShareSuccedEvent() {
  displayMessage(kShareSucceededText);
  std::weak_ptr<ShareListViewController> weak = self();
  pending_ = RunLoop::main().performAfter(kShareListCloseDelay, [weak] {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  });
}

// Ends typing and the link request first, then lets the host close the sheet if there is one. Only
// without a host does the sheet leave by itself.
void ShareListViewController::quiteShareViews() {
  if (editor_) editor_->stopObservingKeyboard();
  if (isViewLoaded()) view()->endEditing(true);
  shortLink_.cancel();
  if (auto host = delegate()) {
    host->triggerShareListQuiteEvent();
    return;
  }
  UINavigationController* navigation = navigationController();
  // The first controller of a navigation stack cannot be popped, so a sheet that is alone there,
  // or in no stack, is dismissed instead.
  if (!navigation || navigation->viewControllers().size() <= 1) {
    dismissViewControllerAnimated(true);
  } else {
    navigation->popViewControllerAnimated(true);
  }
}

// Settled means there is nothing left to wait for, not that a picture exists: it may be loaded,
// unwanted or failed. Code that uses thumbImageData still has to allow for empty data.
bool ShareListViewController::thumbnailSettled() const {
  return !thumbImageData.empty() || isIgnoreThumbImage || getThumbImagFaild;
}

bool ShareListViewController::readyForRoute(int route) const {
  if (route == kWeChatFriendRoute || route == kWeChatFriendThumbOnlyRoute) return thumbnailSettled();
  // An empty shareLink stands for one not fetched yet, so a sheet opened with a link already set
  // skips that request.
  return !shareLink.empty() && thumbnailSettled();
}

void ShareListViewController::getSharePostTextByMaxShareLength() {
  // Picture posts keep their full text; the other kinds are cut with the link taken into account.
  if (shareMediaType == kPictureKind) return;
  postText = ShareShortLink::cutPostText(postText, shareLink);
}

void ShareListViewController::addProductIDField() {
  extraInfor = ShareShortLink::addingProductFields(extraInfor, BaseAppConfigInfo::getProductIDString(),
                                                  BaseAppConfigInfo::getShareIDString());
}

void ShareListViewController::asyGetShareLink(int route, const std::string& host,
                                              std::function<void(int route, bool linked)> done) {
  // The product and share identifiers must be in extraInfor before the request starts, since they
  // are sent with it.
  addProductIDField();
  // This callback uses the sheet without a weak pointer and relies on the destructor cancelling
  // shortLink_. On failure shareLink keeps its old value, and done is told through its second
  // argument.
  shortLink_.start(host, extraInfor, [this, route, done = std::move(done)](std::optional<std::string> link) {
    if (link) shareLink = *link;
    if (done) done(route, link.has_value());
  });
}

bool ShareListViewController::storeThumbnail(const std::vector<uint8_t>& imageBytes) {
  std::vector<uint8_t> stored = ShareMessages::storedThumbnail(imageBytes, thumbImageURL);
  // An empty result means the bytes gave no usable thumbnail. It is recorded like a failed
  // download, so the share goes on without a picture and the address is not fetched again.
  if (stored.empty()) {
    getThumbImagFaild = true;
    return false;
  }
  thumbImageData = std::move(stored);
  return true;
}
