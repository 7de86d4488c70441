#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The pictures a web page asks the client to show full-screen
// ("CLIENT_PREVIEW_IMAGES"): their addresses under "imageUrls" (each entry an object
// with its "imageUrl"; entries without one are left out) and the index of the one
// shown first ("showIndex"), read with RequestFields. The home tab and the web-app
// host open the picture viewer with them.
struct PagePreviewImages {
  static constexpr const char* kReader = "page pictures";

  std::vector<std::string> addresses;
  int64_t showIndex = 0;
  std::vector<std::string> faults;

  static PagePreviewImages fromJson(const Json& arguments) {
    RequestFields fields(arguments, kReader);
    PagePreviewImages images;
    const Json list = fields.optionalList("imageUrls");
    if (list.is_array())
      for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        RequestFields item(entry, kReader);
        const std::string url = item.optionalText("imageUrl");
        if (!url.empty()) images.addresses.push_back(url);
      }
    images.showIndex = fields.optionalInteger("showIndex");
    fields.logFaults();
    images.faults = fields.faults();
    return images;
  }
};
