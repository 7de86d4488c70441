#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class RssAppInfo;

// What the openers of a web-app host set before its view is built: the start page
// and its title, the toolbar type (0 no title bar, 1 back through the web view's
// history, 2 back through the host's own page levels; the page may change it), the
// home button, pinch zoom, a hidden back button, the extra information, the web app
// it was opened for and the values every load is posted with.
class WebAppHostOptions {
 public:
  const std::string& appHomeTitle() const { return appHomeTitle_; }
  void setWebAppHomeTitle(const std::string& title) { appHomeTitle_ = title; }
  const std::string& appHomeLink() const { return appHomeLink_; }
  // Trimmed of spaces and line ends at both ends.
  void setWebAppHomeLink(const std::string& link);
  int64_t toolbarType() const { return toolbarType_; }
  void setToolbarType(int64_t type) { toolbarType_ = type; }
  bool needAppHomeButton() const { return needAppHomeButton_; }
  void setNeedAppHomeButton(bool on) { needAppHomeButton_ = on; }
  bool webscaleEnabled() const { return webscaleEnabled_; }
  void setWebscaleEnabled(bool on) { webscaleEnabled_ = on; }
  bool backButtonHidden() const { return backButtonHidden_; }
  void setBackButtonHidden(bool on) { backButtonHidden_ = on; }
  const Json& extraInfoDict() const { return extraInfoDict_; }
  void setExtraInfoDict(Json dict) { extraInfoDict_ = std::move(dict); }
  const std::shared_ptr<RssAppInfo>& webAppInfo() const { return webAppInfo_; }
  void setWebAppInfo(std::shared_ptr<RssAppInfo> info) { webAppInfo_ = std::move(info); }
  // Text pairs; while it holds any, every load of the host is a POST of them.
  const Json& postValues() const { return postValues_; }
  void setPostValues(Json values) { postValues_ = std::move(values); }

 private:
  std::string appHomeTitle_;
  std::string appHomeLink_;
  int64_t toolbarType_ = 0;
  bool needAppHomeButton_ = false;
  bool webscaleEnabled_ = false;
  bool backButtonHidden_ = false;
  Json extraInfoDict_;
  std::shared_ptr<RssAppInfo> webAppInfo_;
  Json postValues_;
};
