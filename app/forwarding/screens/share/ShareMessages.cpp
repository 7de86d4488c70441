/*
 * Builds what each share route sends from one Item: the WeChat request, the text-message body, and
 * the mail subject and body. The item's kind picks the shape, and for WeChat the scene does too.
 * Thumbnails are re-encoded when stored and shrunk to the byte limit when a request is built. The
 * functions keep no state, so the item's text, link and thumbnail must be filled in before the
 * call.
 */
#include "app/forwarding/screens/share/ShareMessages.h"

#include <cmath>

#include "app/forwarding/data/share/ShareShortLink.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

constexpr const char* kShareMessagesPictureMessage = "%@\n链接 %@";
constexpr const char* kShareMessagesKindSubject = "%@分享—— %@";
constexpr const char* kShareMessagesTitleSubject = "%@分享—— 《%@》";
constexpr const char* kShareMessagesPictureMail =
    "<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><span><img src=\"%@\"></span>"
    "<a href=\"%@\" style=\"display:block;padding-bottom:20px\">%@</a></body></html>";
constexpr const char* kShareMessagesMail =
    "<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><a href=\"%@\">%@</a></body></html>";

constexpr const char* kShareWeChatAppMessage = "quillmarshare://info?%@";
constexpr const char* kShareWeChatPage = "%@&appType=wx";
constexpr const char* kShareWeChatAppIcon = "icon.png";
// The description is the text when the description is shorter than this.
constexpr size_t kShareWeChatShortDescription = 7;

}  // namespace

// A book goes to a chat as an app message but to the timeline as a web page; pictures and web
// pages are never app messages.
bool ShareMessages::isAppMessage(int kind, int scene) {
  return kind != kPictureKind && kind != kWebPageKind && scene != WXSceneTimeline;
}

SendMessageToWXReq ShareMessages::request(const Item& item, int scene) {
  auto message = WXMediaMessage::message();
  message->title = item.title;
  if (item.kind == kWebPageKind) {
    message->description = item.text;
  } else {
    // Length counts UTF-16 units: a description of 6 units or an empty one gives way to the text,
    // one of 7 is kept.
    message->description =
        Strings::utf16Length(item.description) < kShareWeChatShortDescription ? item.text : item.description;
  }
  message->thumbData = thumbnail(item.thumb);
  // Pictures must be tested first, since isAppMessage is false for them too and the next branch
  // would send them as a page.
  if (item.kind == kPictureKind) {
    auto picture = WXImageObject::object();
    picture->imageData = item.image;
    message->mediaObject = picture;
  } else if (!isAppMessage(item.kind, scene)) {
    auto page = WXWebpageObject::object();
    page->webpageUrl = stringWithFormat(kShareWeChatPage, item.link);
    message->mediaObject = page;
  } else {
    auto app = WXAppExtendObject::object();
    app->extInfo = stringWithFormat(kShareWeChatAppMessage, item.extra);
    message->mediaObject = app;
  }
  SendMessageToWXReq request;
  request.bText = false;
  request.message = message;
  request.scene = scene;
  return request;
}

// Falls back to the app icon both when there is no thumbnail and when scaling gives up with an
// empty result. The result is empty only if the icon fails as well.
std::vector<uint8_t> ShareMessages::thumbnail(const std::vector<uint8_t>& thumb) {
  std::vector<uint8_t> scaled;
  if (!thumb.empty()) scaled = scaleImageIfNeed(thumb);
  if (scaled.empty()) {
    if (const UIImagePtr icon = UIImage::imageNamed(kShareWeChatAppIcon)) scaled = scaleImageIfNeed(UIImagePNGRepresentation(*icon));
  }
  return scaled;
}

std::vector<uint8_t> ShareMessages::storedThumbnail(const std::vector<uint8_t>& imageBytes,
                                                         const std::string& address) {
  const UIImagePtr image = imageBytes.empty() ? nullptr : UIImage::imageWithData(imageBytes);
  if (!image) return {};
  // The type is searched for anywhere in the address, in any letter case, so "a.JPG?w=90" counts
  // as JPEG. An address holding both types is stored as JPEG.
  if (Strings::contains(address, ".jpg", Strings::kCaseInsensitive)) return UIImageJPEGRepresentation(*image, 1.0);
  if (Strings::contains(address, ".png", Strings::kCaseInsensitive)) return UIImagePNGRepresentation(*image);
  return {};
}

// Data within the limit comes back unchanged and is never decoded. Larger data is redrawn until it
// fits, and an empty result means it could not be made to fit.
std::vector<uint8_t> ShareMessages::scaleImageIfNeed(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> current = data;
  const CGFloat scale = UIScreen::mainScreen().scale();
  while (current.size() > kMaxThumbBytes) {
    const UIImagePtr image = UIImage::imageWithData(current, scale);
    if (!image) return {};  // no picture: the caller takes the app icon
    // Bytes are taken to grow with area, so each side shrinks by the square root of the ratio: at
    // four times the limit the factor is 0.5, and 300x200 becomes 150x100. JPEG size only roughly
    // follows area, hence the loop.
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
      // The current data is over the limit, so a round that is no smaller is over it too, and this
      // returns empty.
      return next.size() <= kMaxThumbBytes ? next : std::vector<uint8_t>{};
    }
    current = std::move(next);
  }
  return current;
}

std::string ShareMessages::shortMessageBody(const Item& item) {
  if (item.kind == kPictureKind) {
    return stringWithFormat(kShareMessagesPictureMessage, item.text.empty() ? item.description : item.text, item.imageURL);
  }
  if (item.kind == kWebPageKind) return ShareShortLink::cutPostText(item.text, item.link);
  return item.text;
}

std::string ShareMessages::mailSubject(const Item& item, const std::string& clientName) {
  switch (item.kind) {
    case kBookKind:
      return stringWithFormat(kShareMessagesKindSubject, clientName, "图书");
    case kNewsKind:
      return stringWithFormat(kShareMessagesKindSubject, clientName, "新闻");
    case kJournalKind:
      return stringWithFormat(kShareMessagesKindSubject, clientName, "期刊");
    // Picture, web page and unlisted kinds have no kind word and show the item's title instead.
    default:
      return stringWithFormat(kShareMessagesTitleSubject, clientName, item.title);
  }
}

std::string ShareMessages::mailBody(const Item& item) {
  // The templates add the link themselves, so each copy of it is taken out of the text to avoid
  // showing it twice. An empty link skips the replacement.
  const std::string text = item.link.empty() ? item.text : Strings::replaceAll(item.text, item.link, "");
  if (item.kind == kPictureKind) {
    return stringWithFormat(kShareMessagesPictureMail, item.title, text, item.imageURL, item.link, item.link);
  }
  return stringWithFormat(kShareMessagesMail, item.title, text, item.link, item.link);
}
