#pragma once

#include <memory>
#include <variant>
#include <vector>

#include "app/academic/data/records/bookComment_info.h"
#include "app/academic/data/records/catagory_info.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/records/thesis_info.h"
#include "app/academic/data/records/videoInfo.h"
#include "app/account/data/records/facility_Infor.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/RecordsOf.h"
#include "app/me/data/records/FeedbackInfo.h"
#include "app/me/data/records/QMMessageInfor.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/player/data/records/VideoLessonModel.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssAreaInfo.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/Json.h"

// One element of the older path's result list: a record the reply was read into,
// or a plain JSON value (a vote answer, a calendar value, a cover address, an
// open-class category) where the format hands back what the reply holds.
using ParsedItem = std::variant<
    Json, std::shared_ptr<book_info>, std::shared_ptr<journal_info>, std::shared_ptr<thesis_info>,
    std::shared_ptr<newspaper_info>, std::shared_ptr<catagory_info>,
    std::shared_ptr<bookComment_info>, std::shared_ptr<videoInfo>, std::shared_ptr<rssCatagoryInfo>,
    std::shared_ptr<rssSiteInfo>, std::shared_ptr<rssAreaInfo>, std::shared_ptr<rssNewsInfo>,
    std::shared_ptr<RssAppInfo>, std::shared_ptr<VideoLessonModel>,
    std::shared_ptr<ContestPageInfo>, std::shared_ptr<QMMessageInfor>,
    std::shared_ptr<FeedbackInfo>, std::shared_ptr<facility_Infor>>;

// The plain JSON values of a result list, in list order.
inline std::vector<Json> valuesOf(const std::vector<ParsedItem>& items) {
  std::vector<Json> values;
  for (const auto& item : items) {
    if (auto value = std::get_if<Json>(&item)) values.push_back(*value);
  }
  return values;
}
