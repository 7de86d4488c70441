#pragma once

#include <memory>
#include <string>

#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/Json.h"

// The older notice reading screen: the notice as handed over, or, opened by name
// with only an id (or nothing), the notice the screen loads itself: the one of
// that id, else the user's newest received notice.
struct NoticeReadRequest {
  static constexpr const char* kScreen = "NoticeReadViewController";
  std::shared_ptr<NoticeInfo> noticeInfo;
  std::string noticeId;

  Json toJson() const {
    return Json{{"noticeId", noticeInfo ? noticeInfo->noticeId : noticeId}};
  }
  static NoticeReadRequest fromJson(const Json& arguments) {
    NoticeReadRequest request;
    if (arguments.is_object() && arguments.contains("noticeId") && arguments["noticeId"].is_string())
      request.noticeId = arguments["noticeId"].get<std::string>();
    return request;
  }
};

// The screens this area opens by name whose owners are not built yet, with the
// arguments they are handed.
struct NoticeScreenNames {
  // The read and unread receivers of a notice: {"noticeId"}.
  static constexpr const char* kReadCount = "NoticeReadCountViewController";
  // The picture viewer: {"arrPreviewImg", "curIndex", "deleteHidden", "isCanZoom", "image_url_type"}.
  static constexpr const char* kImagePreview = "ImagePreviewViewController";
};
