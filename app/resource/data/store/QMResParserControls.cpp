// The half of the resource parser that reads the subscription store and the
// current user: control data and ownership.
#include "app/course/data/records/Course.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResAreaInfo.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/store/RssControlRecords.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"

namespace res_parser_controls_detail {

// The resType whose control data comes from the resource's own app record instead of the control
// table.
constexpr int64_t kAppLikeKind = 400;

// The current user's course-platform uid; nothing when there is none.
std::optional<std::string> courseUserUid() {
  // An empty uid becomes "no uid", so callers have a single case to test.
  auto uid = VeldoUserConfigInfo::getUserUID();
  if (uid && uid->empty()) return std::nullopt;
  return uid;
}

// Both known and equal: an empty id on either side owns nothing.
bool isCurrentUser(const std::string& id) {
  const auto uid = courseUserUid();
  return uid && !id.empty() && id == *uid;
}

// "authorPuid" of a special topic's control configuration, or "".
std::string specialTopicAuthor(const QMResInfo& res) {
  // Gives "" as well when the topic has no control record or its configuration is no object, and
  // isCurrentUser then answers false.
  const auto control = QMResParser::getControlInfoWithResInfo(res);
  if (!control || !control->otherConfig.is_object()) return "";
  return DictionaryValues::optionalText(control->otherConfig, "authorPuid").value_or("");
}

}  // namespace res_parser_controls_detail

// The list replaces the whole table and not just the categories it names, so an empty list leaves
// no control records.
bool QMResParser::saveResControlInfors(const std::vector<std::shared_ptr<ResControlInfo>>& list) {
  return RssControlRecords().replaceResControlInfos(list);
}

std::shared_ptr<ResControlInfo> QMResParser::queryResControlInfoWithCataID(const std::string& cateIdStr) {
  return RssControlRecords().resControlInforWithCataIDString(cateIdStr);
}

// Other kinds share the stored record of their category, which is null when the category has none.
// An app-like resource gets a new record filled from its app, or null without one; only the five
// fields below are set, so cateIdStr, loginURL and the rest keep their defaults.
std::shared_ptr<ResControlInfo> QMResParser::getControlInfoWithResInfo(const QMResInfo& res) {
  if (res.resType != res_parser_controls_detail::kAppLikeKind) return queryResControlInfoWithCataID(res.cateIdStr);
  const auto app = realAppSiteInfoWithInfo(res);
  if (!app) return nullptr;
  auto control = std::make_shared<ResControlInfo>();
  control->loginFlag = app->loginFlag;
  control->loginKey = app->loginKey;
  control->loginId = app->loginId;
  control->availableType = app->availableType;
  control->otherConfig = app->otherConfig;
  return control;
}

// The category decides: a user folder can be deleted by anyone, a special topic only by its
// author, and a course when its resUID contains "tea" at any position, so "tea12" passes and
// "stu12" does not. Other categories and a null resource answer false.
bool QMResParser::getDeleteFlagInRes(const QMResInfo* res) {
  if (res == nullptr) return false;
  if (res->cateIdStr == QMResInfo::kCateUserFolder) return true;
  if (res->cateIdStr == QMResInfo::kCateCourse) return res->resUID.find("tea") != std::string::npos;
  if (res->cateIdStr == QMResInfo::kCateSpecialTopic) {
    return res_parser_controls_detail::isCurrentUser(res_parser_controls_detail::specialTopicAuthor(*res));
  }
  return false;
}

// Each category keeps its creator's id elsewhere: a special topic in its control configuration, a
// course and a resource area in their own records. Without a current uid the answer is false for
// all of them.
bool QMResParser::addMyCreate(const QMResInfo* res) {
  using res_parser_controls_detail::isCurrentUser;
  if (res == nullptr) return false;
  if (res->cateIdStr == QMResInfo::kCateSpecialTopic) {
    return isCurrentUser(res_parser_controls_detail::specialTopicAuthor(*res));
  }
  if (res->cateIdStr == QMResInfo::kCateCourse) return isCurrentUser(realTeachLessonInfoWithInfo(*res)->createUserId);
  if (res->cateIdStr == QMResInfo::kCateResourceArea) return isCurrentUser(realResAreaInfoWithInfo(*res)->createrId);
  return false;
}

// The result is an empty object unless the resource is a special topic with a non-empty
// "authorPuid". Past that check all three keys are present, with "" for a missing title or author
// name, so a caller can test for emptiness alone.
Json QMResParser::getResCreaterMsgWithInfo(const QMResInfo* res) {
  Json message = Json::object();
  if (res == nullptr || res->cateIdStr != QMResInfo::kCateSpecialTopic) return message;
  const auto control = getControlInfoWithResInfo(*res);
  if (!control || !control->otherConfig.is_object()) return message;
  // This refers into control, which must stay alive as long as config is used.
  const Json& config = control->otherConfig;
  const std::string author = DictionaryValues::optionalText(config, "authorPuid").value_or("");
  if (author.empty()) return message;
  message["resName"] = titelForSiteInRes(*res).value_or("");
  message["authorName"] = DictionaryValues::optionalText(config, "author").value_or("");
  message["authorPUID"] = author;
  return message;
}
