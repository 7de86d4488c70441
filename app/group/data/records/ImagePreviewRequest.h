#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

// Told of each deletion in the picture viewer, with the picture's index in the
// list as it was before.
class ImagePreviewViewControllerDelegate {
 public:
  virtual ~ImagePreviewViewControllerDelegate() = default;
  virtual void imagePreviewDidDeleteWithIndex(int64_t index) = 0;
};

// What opens the full-screen picture viewer (`ImagePreviewViewController`) for
// screens of other subsystems: the addresses (network addresses, library
// addresses, or either by kind 7), the picture shown first, the viewer's kind of
// address and its switches, and the delegate told of deletions.
struct ImagePreviewRequest {
  static constexpr const char* kScreen = "ImagePreviewViewController";

  std::vector<std::string> arrPreviewImg;
  int64_t curIndex = 0;
  int32_t imageUrlType = 1;
  bool deleteHidden = true;
  bool deleteAlert = false;
  bool isCanZoom = true;
  std::weak_ptr<ImagePreviewViewControllerDelegate> delegate{};

  Json toJson() const {
    return {{"arrPreviewImg", arrPreviewImg}, {"curIndex", curIndex},   {"image_url_type", imageUrlType},
            {"deleteHidden", deleteHidden},   {"deleteAlert", deleteAlert}, {"isCanZoom", isCanZoom}};
  }
  static ImagePreviewRequest fromJson(const Json& arguments) {
    ImagePreviewRequest request;
    if (!arguments.is_object()) return request;
    if (auto it = arguments.find("arrPreviewImg"); it != arguments.end() && it->is_array())
      for (const Json& address : *it)
        if (address.is_string()) request.arrPreviewImg.push_back(address.get<std::string>());
    if (auto it = arguments.find("curIndex"); it != arguments.end() && it->is_number_integer()) request.curIndex = *it;
    if (auto it = arguments.find("image_url_type"); it != arguments.end() && it->is_number_integer())
      request.imageUrlType = *it;
    for (auto [key, flag] : {std::pair{"deleteHidden", &request.deleteHidden}, std::pair{"deleteAlert", &request.deleteAlert},
                             std::pair{"isCanZoom", &request.isCanZoom}})
      if (auto it = arguments.find(key); it != arguments.end() && it->is_boolean()) *flag = *it;
    return request;
  }
};
