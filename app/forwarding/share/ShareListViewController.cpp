#include "app/forwarding/share/ShareListViewController.h"

#include <cmath>

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/forwarding/share/ShareListItemView.h"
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
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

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
  const std::string field = stringWithFormat(format, QueryBuilder::encodeComponent(value));
  if (Strings::contains(text, field, Strings::kCaseInsensitive)) return text;
  return text + field;
}

constexpr double kShareListComposerDelay = 0.4;
constexpr double kShareListCloseDelay = 0.5;

}  // namespace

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

ShareListViewController::~ShareListViewController() {
  pending_.cancel();
  shareLinkRequest_.cancel();
  thumbRequest_.cancel();
}

std::shared_ptr<ShareListViewController> ShareListViewController::self() {
  return std::static_pointer_cast<ShareListViewController>(shared_from_this());
}

UIView* ShareListViewController::panelView() const { return panel_.get(); }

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
  std::weak_ptr<ShareListViewController> weak = self();
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto sheet = weak.lock()) sheet->quiteShareViews();
      },
      UIControlEventTouchUpInside, this);
  panel_->addSubview(cancel);

  const bool weChat = WXApi::isWXAppInstalled();
  const CGFloat gap = (size.width - 4 * ShareListItemView::kWidth) / 5;
  size_t index = 0;
  for (const Target& target : targets()) {
    const size_t row = index / 4, column = index % 4;
    auto item = std::make_shared<ShareListItemView>(CGRectMake(gap + (gap + ShareListItemView::kWidth) * column,
                                                               row == 0 ? 44 : 120, ShareListItemView::kWidth,
                                                               ShareListItemView::kHeight));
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

  hint_ = MessageView::create(CGRectMake(0, 0, size.width, size.height - 90));
  hint_->setAlpha(0);
  hint_->setUserInteractionEnabled(false);
  root->addSubview(hint_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto sheet = weak.lock()) sheet->quiteShareViews();
  });
  tap->setDelegate(std::weak_ptr<UIGestureRecognizerDelegate>(self()));
  root->addGestureRecognizer(tap);
}

bool ShareListViewController::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  if (!panel_) return true;
  const CGPoint point = touch.locationInView(panel_.get());
  return !CGRectContainsPoint(panel_->bounds(), point);
}

void ShareListViewController::showPanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height - kPanelHeight, size.width, kPanelHeight));
}

void ShareListViewController::hidePanalView() {
  if (!panel_) return;
  const CGSize size = view()->bounds().size;
  panel_->setFrame(CGRectMake(0, size.height, size.width, kPanelHeight));
}

void ShareListViewController::selectTarget(int route) {
  switch (route) {
    case kShortMessageRoute:
      shareToShortMessage();
      return;
    case kMailRoute:
      shareToMail();
      return;
    default:
      // The WeChat and Weibo routes send through their own clients.
      if (!readyForRoute(route)) asyGetThumbImageAndShareLink(route);
      return;
  }
}

void ShareListViewController::asyGetThumbImageAndShareLink(int route) {
  selectedSharePath = route;
  std::weak_ptr<ShareListViewController> weak = self();
  const auto linkDone = [weak](int linkedRoute, bool linked) {
    auto sheet = weak.lock();
    if (!sheet) return;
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
      if (route != kWeChatFriendThumbOnlyRoute) sheet->shareWhithSharePath(route);
      return;
    }
    sheet->asyGetShareLink(route, shortLinkHost(), linkDone);
  };
  if (hint_) hint_->showMessage(kLoadingText);
  if (!thumbnailSettled()) {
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
  getSharePostTextByMaxShareLength();
  if (route == kShortMessageRoute) shareToShortMessage();
  if (route == kMailRoute) shareToMail();
}

void ShareListViewController::shareToShortMessage() {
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
  if (!host || !host->closesShareListWhenShareFailed()) return;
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
  if (isViewLoaded()) view()->endEditing(true);
  shareLinkRequest_.cancel();
  if (auto host = delegate()) {
    host->triggerShareListQuiteEvent();
    return;
  }
  UINavigationController* navigation = navigationController();
  if (!navigation || navigation->viewControllers().size() <= 1) {
    dismissViewControllerAnimated(true);
  } else {
    navigation->popViewControllerAnimated(true);
  }
}

bool ShareListViewController::thumbnailSettled() const {
  return !thumbImageData.empty() || isIgnoreThumbImage || getThumbImagFaild;
}

bool ShareListViewController::readyForRoute(int route) const {
  if (route == kWeChatFriendRoute || route == kWeChatFriendThumbOnlyRoute) return thumbnailSettled();
  return !shareLink.empty() && thumbnailSettled();
}

std::string ShareListViewController::cutPostText(const std::string& text, const std::string& link) {
  if (!link.empty() && Strings::contains(text, link, Strings::kCaseInsensitive)) return text;
  const size_t textLength = Strings::utf16Length(text);
  const size_t linkLength = Strings::utf16Length(link);
  std::string kept = text;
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
  std::string host = ConfigUtil::StringWithKey("mobileApiHost", "videoHosts");
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

void ShareListViewController::asyGetShareLink(int route, const std::string& host,
                                              std::function<void(int route, bool linked)> done) {
  addProductIDField();
  HttpRequest request(shortLinkRequestURL(host));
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
  if (status != 200 || body.empty()) return std::nullopt;
  const std::optional<Json> answer = parseJsonLenient(body);
  if (!answer || !answer->is_object()) return std::nullopt;
  const Json* result = JsonValues::member(*answer, "result");
  const Json* msg = JsonValues::member(*answer, "msg");
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return std::nullopt;
  const Json* id = JsonValues::member(*msg, "id");
  const int64_t number = id ? JsonValues::integer(*id) : 0;
  return host + kShortLinkTargetPath + "?id=" + std::to_string(number);
}

bool ShareListViewController::storeThumbnail(const std::vector<uint8_t>& imageBytes) {
  const UIImagePtr image = imageBytes.empty() ? nullptr : UIImage::imageWithData(imageBytes);
  std::vector<uint8_t> stored;
  if (image) {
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
  while (current.size() > kMaxThumbBytes) {
    const UIImagePtr image = UIImage::imageWithData(current, scale);
    if (!image) return {};  // no picture: the caller takes the app icon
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
      return next.size() <= kMaxThumbBytes ? next : std::vector<uint8_t>{};
    }
    current = std::move(next);
  }
  return current;
}

std::string ShareListViewController::shortMessageBody() const {
  if (shareMediaType == kPictureKind) {
    return stringWithFormat(kShareListPictureMessage, postText.empty() ? postDescription : postText, postImageURL);
  }
  if (shareMediaType == kWebPageKind) return cutPostText(postText, shareLink);
  return postText;
}

std::string ShareListViewController::mailSubject(const std::string& clientName) const {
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
  const std::string text = shareLink.empty() ? postText : Strings::replaceAll(postText, shareLink, "");
  if (shareMediaType == kPictureKind) {
    return stringWithFormat(kShareListPictureMail, postTitle, text, postImageURL, shareLink, shareLink);
  }
  return stringWithFormat(kShareListMail, postTitle, text, shareLink, shareLink);
}
