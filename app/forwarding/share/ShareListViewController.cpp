#include "app/forwarding/share/ShareListViewController.h"

#include <cmath>

#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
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

}  // namespace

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
