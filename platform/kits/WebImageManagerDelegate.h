#pragma once

#include <string>

#include "platform/kits/WebImageTypes.h"

class WebImageManager;

// The delegate style of download: one call per address when it ends. Both calls
// are optional; a delegate overrides the ones it answers.
class WebImageManagerDelegate {
 public:
  virtual ~WebImageManagerDelegate() = default;
  virtual void webImageManagerDidFinishWithImage(WebImageManager&, const UIImagePtr&, const std::string& /*url*/) {}
  virtual void webImageManagerDidFailWithError(WebImageManager&, const WebImageError&, const std::string& /*url*/) {}
};
