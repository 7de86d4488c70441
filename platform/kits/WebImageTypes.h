#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/UIImage.h"

// Flags of a download (combine with |).
enum WebImageOptions : unsigned {
  // Ask again for an address that failed before (otherwise it is not asked
  // again while the process runs).
  WebImageRetryFailed = 1u << 0,
  // Transfer and decode on the low-priority global queue.
  WebImageLowPriority = 1u << 1,
  // Keep the downloaded picture in memory only, not on disk.
  WebImageCacheMemoryOnly = 1u << 2,
  // Download again even when the picture is cached, and replace the cached copy;
  // a copy in memory is delivered first, not marked finished.
  WebImageRefreshCached = 1u << 3,
};

// A login that goes with a picture's transfer, for servers that keep their pictures
// behind one (a catalogue's covers): it answers the server's challenge, or goes with
// the first request when `preemptive` (Basic). The HTTP client keeps it from other
// hosts a redirect leads to. Never logged.
struct WebImageLogin {
  std::string user;
  std::string password;
  bool preemptive = false;
  bool operator==(const WebImageLogin&) const = default;
};

// Where a delivered picture came from.
enum class ImageCacheType { None, Memory, Disk };

struct WebImageError {
  enum class Kind {
    InvalidURL,    // not an absolute http or https address
    FailedBefore,  // the address failed earlier in this run
    Transport,     // `code` is the NetError code
    HttpStatus,    // `code` is the HTTP status
    NotAnImage,    // the body is no picture the decoders read
    TooLarge,      // the header announces more pixels than the decoders take
  };
  Kind kind = Kind::Transport;
  int code = 0;
  std::string message;
};

struct WebImageResult {
  std::string url;
  UIImagePtr image;
  std::optional<WebImageError> error;
  ImageCacheType cacheType = ImageCacheType::None;
  // False only for a cached copy delivered before a refresh; the last delivery
  // of a download is always finished.
  bool finished = true;
};

using WebImageCompletion = std::function<void(const WebImageResult&)>;
