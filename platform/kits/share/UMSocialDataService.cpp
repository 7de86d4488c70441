#include "platform/kits/share/UMSocialDataService.h"

#include <cmath>

#include "platform/kits/share/internal/UMSocialSession.h"
#include "platform/ui/UIGraphics.h"

namespace um_social_data_service_detail {

// JPEG of the picture, made smaller until it fits WeChat's thumbnail limit.
std::vector<uint8_t> thumbnail(const UIImagePtr& image) {
  if (!image) return {};
  UIImagePtr current = image;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::vector<uint8_t> data = UIImageJPEGRepresentation(*current, 0.8);
    if (data.empty()) return {};
    if (data.size() <= WXApi::kMaxThumbBytes) return data;
    const double factor = std::sqrt(static_cast<double>(WXApi::kMaxThumbBytes) / static_cast<double>(data.size()));
    const CGSize size = current->size();
    const CGSize smaller = CGSizeMake(std::max(1.0, std::floor(size.width * factor)),
                                      std::max(1.0, std::floor(size.height * factor)));
    UIGraphicsBeginImageContextWithOptions(smaller, true, 1);
    current->drawInRect(CGRectMake(0, 0, smaller.width, smaller.height));
    UIImagePtr next = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    if (!next) return {};
    current = next;
  }
  return {};
}

std::shared_ptr<SendMessageToWXReq> wechatRequest(const std::string& platform, const std::string& content,
                                                  const UIImagePtr& image) {
  const UMSocialExtConfig& config = UMSocialData::defaultData().extConfig;
  const bool timeline = platform == UMShareToWechatTimeline;
  const UMSocialWechatData& data = timeline ? config.wechatTimelineData : config.wechatSessionData;
  auto request = std::make_shared<SendMessageToWXReq>();
  request->scene = timeline ? WXSceneTimeline : WXSceneSession;
  if (data.url.empty() && !image) {
    request->bText = true;
    request->text = content;
    return request;
  }
  auto message = WXMediaMessage::message();
  message->title = !data.title.empty() ? data.title : !config.title.empty() ? config.title : content;
  message->description = content;
  message->thumbData = thumbnail(image);
  if (!data.url.empty()) {
    auto page = WXWebpageObject::object();
    page->webpageUrl = data.url;
    message->mediaObject = page;
  } else {
    auto picture = WXImageObject::object();
    picture->imageData = UIImageJPEGRepresentation(*image, 0.9);
    message->mediaObject = picture;
  }
  request->message = message;
  return request;
}

}  // namespace um_social_data_service_detail

UMSocialDataService& UMSocialDataService::defaultDataService() {
  static UMSocialDataService* service = new UMSocialDataService();
  return *service;
}

void UMSocialDataService::postSNSWithTypes(const std::vector<std::string>& types, const std::string& content,
                                           const UIImagePtr& image, const std::string& location,
                                           const std::string& urlResource, UIViewController* presentedController,
                                           Completion completion) {
  (void)location;
  (void)urlResource;
  (void)presentedController;
  std::deque<UMSocialSession::Post> posts;
  for (const std::string& type : types) {
    UMSocialSession::Post post;
    post.platformName = type;
    if (type == UMShareToWechatSession || type == UMShareToWechatTimeline) {
      post.request = um_social_data_service_detail::wechatRequest(type, content, image);
    }
    posts.push_back(std::move(post));
  }
  if (posts.empty()) {
    RunLoop::main().post([completion] {
      UMSocialResponseEntity entity;
      entity.responseCode = UMSResponseCodeEmptyContent;
      if (completion) completion(entity);
    });
    return;
  }
  UMSocialSession::shared()->post(std::move(posts), std::move(completion));
}
