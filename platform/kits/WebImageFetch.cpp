#include "platform/kits/WebImageFetch.h"

#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/NetError.h"

namespace web_image_fetch {

HttpRequest requestFor(const std::string& url, const std::optional<WebImageLogin>& login) {
  HttpRequest request(url);
  request.setTimeout(WebImageFetch::kTimeoutSeconds);
  request.setShouldHandleCookies(false);
  request.setHeader("Accept", "image/*;q=0.8");
  if (login) request.setCredential(login->user, login->password, login->preemptive);
  return request;
}

WebImageError error(WebImageError::Kind kind, int code, std::string message) {
  return WebImageError{kind, code, std::move(message)};
}

}  // namespace web_image_fetch

WebImageResult WebImageFetch::run(ImageCache& cache, const HttpClient& client, const std::string& url, Plan plan,
                                  const HttpCancelToken& cancel) {
  WebImageResult result;
  result.url = url;
  if (plan.lookOnDisk) {
    if (auto image = cache.imageFromDiskForKey(url)) {
      cache.storeImage(image, url, ImageCacheStore::MemoryOnly);
      result.image = std::move(image);
      result.cacheType = ImageCacheType::Disk;
      return result;
    }
  }
  HttpResponse response = client.send(web_image_fetch::requestFor(url, plan.login), cancel);
  Decoded decoded = decode(response);
  if (decoded.image) cache.storeImage(decoded.image, response.body, url, plan.storeTo);
  result.image = std::move(decoded.image);
  result.error = std::move(decoded.error);
  return result;
}

WebImageFetch::Decoded WebImageFetch::decode(const HttpResponse& response) {
  using Kind = WebImageError::Kind;
  using web_image_fetch::error;
  if (response.failed()) {
    return {nullptr, error(Kind::Transport, response.errorCode, NetError::description(response.errorCode))};
  }
  if (!response.succeeded()) {
    const int status = response.statusCode;
    return {nullptr, error(Kind::HttpStatus, status, "HTTP status " + std::to_string(status))};
  }
  auto size = UIImage::pixelSizeOfData(response.body);
  if (!size) return {nullptr, error(Kind::NotAnImage, 0, "the answer is not a picture")};
  if (!UIImage::decodersAccept(*size)) {
    return {nullptr, error(Kind::TooLarge, 0,
                           "picture of " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                               " pixels is too large")};
  }
  auto image = UIImage::imageWithData(response.body);
  if (!image) return {nullptr, error(Kind::NotAnImage, 0, "the picture does not decode")};
  return {std::move(image), std::nullopt};
}
