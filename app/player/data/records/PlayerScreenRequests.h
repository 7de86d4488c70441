#pragma once

#include <memory>

#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RequestFields.h"

// The players' other screens as other screens open them through the screen makers.

// The full-screen audio-book player of one subscribed source: its id, name and
// kind travel as the record. By name the source's fields come as JSON, under
// "rssSiteInfo" or at the top level ("siteUUID" required, "siteName", "siteType");
// a request read with faults opens the player's failed list.
struct AudioPlayerRequest {
  static constexpr const char* kScreen = "AudioPlayerViewController";
  std::shared_ptr<rssSiteInfo> site;
  bool faulty = false;

  Json toJson() const {
    if (!site) return Json::object();
    return Json{{"rssSiteInfo", {{"siteUUID", site->siteUUID}, {"siteName", site->siteName}, {"siteType", site->siteType}}}};
  }
  static AudioPlayerRequest fromJson(const Json& arguments) {
    const Json* source = arguments.is_object() && arguments.contains("rssSiteInfo") ? &arguments["rssSiteInfo"] : &arguments;
    RequestFields fields(RequestFields::objectOrEmpty(*source), kScreen);
    AudioPlayerRequest request;
    request.site = std::make_shared<rssSiteInfo>();
    request.site->siteUUID = fields.text("siteUUID");
    request.site->siteName = fields.optionalText("siteName");
    request.site->siteType = fields.optionalInteger("siteType", rssSiteInfo::kAudioBook);
    request.faulty = !fields.logFaults();
    return request;
  }
};

// The video downloads list (a tab of the open-class catalogue). No fields.
struct VideoDownloadRequest {
  static constexpr const char* kScreen = "VideoDownloadController";
  Json toJson() const { return Json::object(); }
  static VideoDownloadRequest fromJson(const Json&) { return {}; }
};
