#pragma once

#include <optional>
#include <string>

#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageTypes.h"

class HttpCancelToken;
class HttpClient;
struct HttpResponse;

// One load of one address, run on a worker thread: the disk copy when asked
// for, else the network; a downloaded picture is checked from its header,
// decoded and stored in the cache.
class WebImageFetch {
 public:
  // Seconds without data before a transfer fails.
  static constexpr double kTimeoutSeconds = 15.0;

  struct Plan {
    bool lookOnDisk = true;
    ImageCacheStore storeTo = ImageCacheStore::MemoryAndDisk;
    std::optional<WebImageLogin> login;  // for the picture's server
  };

  static WebImageResult run(ImageCache& cache, const HttpClient& client, const std::string& url, Plan plan,
                            const HttpCancelToken& cancel);

  // The picture of an answer, or why there is none.
  struct Decoded {
    UIImagePtr image;
    std::optional<WebImageError> error;
  };
  static Decoded decode(const HttpResponse& response);
};
