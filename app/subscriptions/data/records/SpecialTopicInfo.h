#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Json.h"

class PetalInfo;

// A special topic as the special-topic service lists it; subscribed, it is a
// resource of category "100000001" under `moocCourseId`.
class SpecialTopicInfo {
 public:
  static constexpr int64_t kOrderUnknown = -1;
  static constexpr int64_t kNotSubscribed = 0;
  static constexpr int64_t kSubscribed = 1;

  std::string Id;
  std::string name;
  std::string cover;
  std::string url;
  std::string signatureName;
  std::string createrName;
  std::string createrId;
  std::string courseId;
  std::string moocCourseId;
  std::string describe;
  std::string kwName;
  int64_t createTime = 0;    // ms since 1970
  int64_t lastEditTime = 0;  // ms since 1970
  bool isDeleted = false;
  bool isShowUserInfo = false;
  int64_t chapterCount = 0;
  int64_t praiseCount = 0;
  int64_t readCount = 0;
  int64_t subCount = 0;
  int64_t type = 0;
  int64_t toolbarType = 2;  // the server's proposal; read from "useClientTool" when parsed
  int64_t orderStatus = kOrderUnknown;
  std::shared_ptr<PetalInfo> petalInfo;

  // A new record from a topic object; the created values for anything else.
  // `toolbarType` is always read (0 when "useClientTool" is missing).
  static std::shared_ptr<SpecialTopicInfo> parserSpecialTopicInfo(const Json& topic);
  // The same from JSON text; an empty or unreadable text gives the created values.
  static std::shared_ptr<SpecialTopicInfo> parserSpecialTopicInfoWithStr(const std::string& text);
};
