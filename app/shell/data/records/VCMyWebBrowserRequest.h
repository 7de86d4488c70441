#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The plain web browser (`VCMyWebBrowser`) on one address: its bar's title ("" keeps
// the address's page title), the quote kind (0 a page of a search, 1 the library's
// own pages) and whether the page is scaled to the screen. `--open-screen` hands
// the same fields over as JSON ("link" required), read with RequestFields.
struct VCMyWebBrowserRequest {
  static constexpr const char* kScreen = "VCMyWebBrowser";

  std::string link;
  std::string title;
  int32_t quoteType = 0;
  bool scalesPageToFit = false;
  std::vector<std::string> faults;

  // The browser on `link`, with the title and quote kind given.
  static VCMyWebBrowserRequest forLink(std::string link, std::string title = {}, int32_t quoteType = 0) {
    VCMyWebBrowserRequest request;
    request.link = std::move(link);
    request.title = std::move(title);
    request.quoteType = quoteType;
    return request;
  }
  // The same, the page scaled to the screen.
  VCMyWebBrowserRequest scaledToFit() const {
    VCMyWebBrowserRequest scaled = *this;
    scaled.scalesPageToFit = true;
    return scaled;
  }

  Json toJson() const {
    Json arguments{{"link", link}, {"quoteType", quoteType}};
    if (!title.empty()) arguments["title"] = title;
    if (scalesPageToFit) arguments["scalesPageToFit"] = true;
    return arguments;
  }
  static VCMyWebBrowserRequest fromJson(const Json& arguments) {
    RequestFields fields(arguments, kScreen);
    VCMyWebBrowserRequest request;
    request.link = fields.text("link");
    request.title = fields.optionalText("title");
    request.quoteType = static_cast<int32_t>(fields.optionalInteger("quoteType"));
    request.scalesPageToFit = fields.optionalFlag("scalesPageToFit");
    request.faults = fields.finish();
    return request;
  }
};
