#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class RssAppInfo;

// What opens the web-app host (`WebAppViewController`) on one page, for screens of
// other subsystems (made through `ScreenMakers::make(request)`): the page, its
// title (the host's own when none), the toolbar type (0, 1 or 2), whether the
// back button is hidden and the values the page is posted with (form-encoded; none:
// a plain load). The host is pushed with the bottom bar hidden.
struct WebAppPageRequest {
  static constexpr const char* kScreen = "WebAppViewController";
  // The host's back-button picture, which screens that look like the host share.
  static constexpr const char* kBackImageName = "goback_button_background.png";

  std::string link;
  std::optional<std::string> title{};
  int64_t toolbarType = 2;
  bool backButtonHidden = false;
  // The app whose own page it is (its pages may use the bridge), and pinch zoom on.
  std::shared_ptr<RssAppInfo> appInfo{};
  bool webscaleEnabled = false;
  Json postValues = Json::object();

  Json toJson() const {
    Json arguments = {{"link", link}, {"toolbarType", toolbarType}, {"backButtonHidden", backButtonHidden}};
    if (title) arguments["title"] = *title;
    if (webscaleEnabled) arguments["webscaleEnabled"] = true;
    if (postValues.is_object() && !postValues.empty()) arguments["postValues"] = postValues;
    return arguments;
  }
};

// The web-app host as screens of other subsystems see it when they hold one (a
// tab's root): its page can be loaded again.
class WebAppPage {
 public:
  virtual ~WebAppPage() = default;
  virtual void reloadWebAppCurrentPage() = 0;
};
