#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/WebImageManagerDelegate.h"
#include "platform/kits/WebImageOperation.h"
#include "platform/kits/WebImageTypes.h"

class HttpClient;
class ImageCache;

// Loads pictures by address through an image cache: memory, then disk, then the
// network (http and https, through HttpClient with its body cap, redirect and
// TLS rules; no cookies). One transfer per address at a time: later callers join
// it. Transfers, decoding and storing run on a global queue; completions run on
// the main queue, never inside downloadImage. An address that failed is not asked
// again in this run unless WebImageRetryFailed is given. A picture is checked
// against the decoders' pixel limits from its header before anything is decoded.
// A download with a login is a transfer of its own (it neither joins nor is
// refused by one without that login); the picture is cached by its address alike.
// Call from the main thread. The cache and the client must outlive the manager.
class WebImageManager {
 public:
  // On the shared image cache and the shared HTTP client.
  static WebImageManager& shared();
  WebImageManager(ImageCache& cache, const HttpClient& client);
  ~WebImageManager();
  WebImageManager(const WebImageManager&) = delete;
  WebImageManager& operator=(const WebImageManager&) = delete;

  // `options` are WebImageOptions flags; `login` goes with the transfer to the
  // picture's server.
  std::shared_ptr<WebImageOperation> downloadImage(const std::string& url, unsigned options,
                                                   WebImageCompletion completion,
                                                   std::optional<WebImageLogin> login = std::nullopt);
  // The same, reporting to a delegate, which is held until the download ends: an
  // error goes to didFail, a finished picture to didFinish. Nothing is reported
  // once the manager is gone.
  std::shared_ptr<WebImageOperation> downloadImage(const std::string& url, unsigned options,
                                                   std::shared_ptr<WebImageManagerDelegate> delegate);

  ImageCache& imageCache() const;
  // The cache key of an address: the address text itself.
  static std::string cacheKeyForURL(const std::string& url) { return url; }
  bool hasFailed(const std::string& url) const;
  // Addresses with a transfer under way.
  size_t runningTransfers() const;

 private:
  class Core;
  std::shared_ptr<Core> core_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // delegates are told only while it lives
};
