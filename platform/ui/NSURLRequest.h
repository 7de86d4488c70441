#pragma once

#include <string>
#include <utility>
#include <vector>

enum NSURLRequestCachePolicy {
  NSURLRequestUseProtocolCachePolicy = 0,
  NSURLRequestReloadIgnoringLocalCacheData = 1,
  NSURLRequestReturnCacheDataElseLoad = 2,
  NSURLRequestReturnCacheDataDontLoad = 3,
};

// A request as web views and the screens that drive them state it: address,
// method, header fields, body, cache policy and time-out.
struct NSURLRequest {
  static constexpr double kDefaultTimeoutInterval = 60;

  std::string URL;
  std::string HTTPMethod = "GET";
  std::vector<std::pair<std::string, std::string>> headerFields;
  std::string HTTPBody;
  NSURLRequestCachePolicy cachePolicy = NSURLRequestUseProtocolCachePolicy;
  double timeoutInterval = kDefaultTimeoutInterval;

  static NSURLRequest requestWithURL(std::string url, NSURLRequestCachePolicy policy = NSURLRequestUseProtocolCachePolicy,
                                     double timeout = kDefaultTimeoutInterval) {
    NSURLRequest r;
    r.URL = std::move(url);
    r.cachePolicy = policy;
    r.timeoutInterval = timeout;
    return r;
  }
  void setValueForHTTPHeaderField(std::string value, std::string field);
  std::string valueForHTTPHeaderField(const std::string& field) const;
  // Lower case, "" without a scheme.
  std::string scheme() const;
  // The part after "scheme://" up to the first "/", "?" or "#" (port included).
  std::string host() const;
};

// A failure as web views report it.
struct NSError {
  static constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
  std::string domain = kURLErrorDomain;
  int code = 0;
  std::string localizedDescription;
};
