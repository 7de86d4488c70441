/*
 * Derives display texts from the JSON text kept in a resource record. The record's category picks
 * the JSON field that holds the title, except for courses, whose name may sit in a nested object
 * and is read by the course parser. Each call parses the JSON afresh and keeps nothing.
 */
#include "app/resource/QMResParser.h"

#include <map>

#include "app/resource/QMResInfo.h"
#include "platform/core/DictionaryCategories.h"

namespace {

// Courses are absent on purpose of lookup: their title needs more than one field name. The result
// points to a literal, so it stays valid.
const char* titleFieldOf(const std::string& code) {
  static const std::map<std::string, const char*> fields = {
      {QMResInfo::kCateApp, "appname"},          {QMResInfo::kCateSpecialTopic, "appname"},
      {QMResInfo::kCateLibrary, "appname"},      {QMResInfo::kCateJournal, "appname"},
      {QMResInfo::kCateApp2, "appname"},         {QMResInfo::kCateNewspaper, "npName"},
      {QMResInfo::kCateWebReading, "channel"},   {QMResInfo::kCateVideo, "videoName"},
      {QMResInfo::kCateAudioBook, "audioName"},  {QMResInfo::kCateGroup, "name"},
      {QMResInfo::kCateMarketFolder, "folderName"}, {QMResInfo::kCateWebPage, "resTitle"},
      {QMResInfo::kCateVideoSeries, "title"},    {QMResInfo::kCateUserFolder, "folderName"},
      {QMResInfo::kCateResourceArea, "name"},
  };
  const auto found = fields.find(code);
  return found == fields.end() ? nullptr : found->second;
}

std::optional<Json> objectOf(const QMResInfo& res) {
  auto json = parseJsonLenient(res.resJsonContent);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

}  // namespace

std::optional<std::string> QMResParser::titelForSiteInRes(const QMResInfo& res) {
  const auto json = objectOf(res);
  if (!json || res.cateIdStr.empty()) return std::nullopt;
  if (res.cateIdStr == QMResInfo::kCateCourse) {
    // The parser fills "name" with a text in every case, so `get` cannot fail; a nameless course
    // gives "" rather than nothing.
    return parseCourseCommonInfoWithInfo(res)["name"].get<std::string>();
  }
  const char* field = titleFieldOf(res.cateIdStr);
  return field ? NSStringValueForKey(*json, field) : std::nullopt;
}

Json QMResParser::parseCourseCommonInfoWithInfo(const QMResInfo& res) {
  const Json json = objectOf(res).value_or(Json::object());
  const Json* source = &json;
  if (res.resUID.find("tea") == std::string::npos) {
    static const Json kEmpty = Json::object();
    // Falls back to an empty object, not to the outer JSON, so a studied course without usable
    // "data" gives three empty texts.
    source = &kEmpty;
    const auto course = json.find("course");
    if (course != json.end() && course->is_object()) {
      const auto data = course->find("data");
      // Points into `json`, which must outlive the reads below.
      if (data != course->end() && data->is_array() && !data->empty()) source = &(*data)[0];
    }
  }
  Json info = Json::object();
  info["name"] = NSStringValueForKey(*source, "name").value_or("");
  info["imageUrl"] = NSStringValueForKey(*source, "imageurl").value_or("");
  info["teacherName"] = NSStringValueForKey(*source, "teacherfactor").value_or("");
  return info;
}
