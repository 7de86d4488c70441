// The parsing half of the resource parser: answers, derived values and the
// concrete models. The control data and ownership tests, which read the store and
// the current user, are in QMResParserControls.cpp.
#include "app/resource/data/records/QMResParser.h"

#include <initializer_list>
#include <utility>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResAreaInfo.h"
#include "app/resource/data/records/ResControlInfo.h"
#include "app/resource/data/records/ResFolderDictInfoParser.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/ResSiteInfo.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/RssSiteDictInfoParser.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/records/WebappDictInfoParser.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"

namespace res_parser_detail {

using V = DictionaryValues;

// What a category code says about its resources: kind, and the JSON keys of the
// site id, the title and the logo (nullptr: none; courses read theirs apart).
struct Category {
  // Compared as text with the record's cateIdStr, so "0" matches but "00" does not.
  const char* code;
  int64_t resType;
  const char* keyField;
  const char* titleField;
  const char* logoField;
};

// Values of resType. The source kind is also the fallback for a record whose category is unknown
// or whose content is unusable.
constexpr int64_t kKindSource = 300;
constexpr int64_t kKindApp = 400;
constexpr int64_t kKindCourse = 500;
constexpr int64_t kKindMarketFolder = 700;
constexpr int64_t kKindUserFolder = 800;

// One row for each category whose values are looked up by key. A nullptr key means the value is
// absent or, for courses, read by parseCourseCommonInfoWithInfo. A code without a row, such as the
// book code, yields no site id, title or logo and counts as a source. A new category needs a row
// here and a branch in getItemInfoInResInfo.
constexpr Category kCategories[] = {
    {QMResInfo::kCateApp, kKindApp, "aid", "appname", "logopath"},
    {QMResInfo::kCateSpecialTopic, kKindApp, "aid", "appname", "logopath"},
    {QMResInfo::kCateCourse, kKindCourse, "courseid", nullptr, nullptr},
    {QMResInfo::kCateLibrary, kKindApp, "aid", "appname", "logopath"},
    {QMResInfo::kCateNewspaper, kKindSource, "rzid", "npName", "cover"},
    {QMResInfo::kCateJournal, kKindApp, "aid", "appname", "logopath"},
    {QMResInfo::kCateWebReading, kKindSource, "uuid", "channel", "imgUrl"},
    {QMResInfo::kCateApp2, kKindApp, "aid", "appname", "logopath"},
    {QMResInfo::kCateVideo, kKindSource, "rzid", "videoName", "cover"},
    {QMResInfo::kCateAudioBook, kKindSource, "rzid", "audioName", "cover"},
    {QMResInfo::kCateGroup, kKindSource, nullptr, "name", "logo"},
    {QMResInfo::kCateMarketFolder, kKindMarketFolder, "cfid", "folderName", "logopath"},
    {QMResInfo::kCateWebPage, kKindSource, nullptr, "resTitle", "resLogo"},
    {QMResInfo::kCateVideoSeries, kKindSource, nullptr, "title", "imgUrl"},
    {QMResInfo::kCateUserFolder, kKindUserFolder, "cfid", "folderName", "logopath"},
    {QMResInfo::kCateResourceArea, kKindSource, nullptr, "name", "appLogo"},
};

// Returns a pointer into the constant table, so it stays valid for the whole run; nullptr for an
// unknown or empty code.
const Category* categoryOf(const std::string& code) {
  for (const Category& category : kCategories) {
    if (code == category.code) return &category;
  }
  return nullptr;
}

bool isCode(const QMResInfo& res, const char* code) { return res.cateIdStr == code; }

bool isAnyCode(const QMResInfo& res, std::initializer_list<const char*> codes) {
  for (const char* code : codes) {
    if (res.cateIdStr == code) return true;
  }
  return false;
}

// The record's JSON object, or nothing.
std::optional<Json> objectOf(const QMResInfo& res) {
  // Text that does not parse and JSON of another type, such as an array, are treated alike: no
  // object.
  auto json = parseJsonLenient(res.resJsonContent);
  if (!json || !json->is_object()) return std::nullopt;
  return json;
}

// The JSON object of a record whose derived values can be read: a category and
// an object.
std::optional<Json> derivableObjectOf(const QMResInfo& res) {
  // Without a category nobody knows which keys to read, so the content is not even parsed.
  if (res.cateIdStr.empty()) return std::nullopt;
  return objectOf(res);
}

// The mark "tea" may stand anywhere in the id and is case-sensitive: "tea_12" is a taught course,
// "12" a studied one. The answer selects both the model (Course or Clazz) and the place where the
// course's fields are looked up.
bool isTaught(const QMResInfo& res) { return res.resUID.find("tea") != std::string::npos; }

// An id with everything up to and including the first "_fy_" removed.
std::string idAfterMirrorMark(const std::string& id) {
  static constexpr std::string_view kMark = "_fy_";
  // In "12_fy_34" the mark is found at 2 and the rest starts at 2 + 4, giving "34". Only the first
  // mark counts, so "1_fy_2_fy_3" gives "2_fy_3"; an id that ends with the mark gives an empty
  // string.
  const size_t at = id.find(kMark);
  return at == std::string::npos ? id : id.substr(at + kMark.size());
}

// A course's own fields from its object: the id past the mirror mark, the title,
// the picture, the teacher and whether it is a mirror.
void readCourse(Course& course, const Json& json) {
  course.ID = idAfterMirrorMark(V::text(json, "id"));
  course.title = V::text(json, "name");
  course.imageUrl = V::text(json, "imageurl");
  course.creator = V::text(json, "teacherfactor");
  course.isMirror = V::flag(json, "isMirror");
}

// The member when it is an object; nullptr otherwise.
const Json* objectMember(const Json& object, const char* key) {
  // The result points into the object passed in, so that object must outlive it.
  const Json* member = DictionaryValues::member(object, key);
  return member && member->is_object() ? member : nullptr;
}

// The first element of `object`.`key`.data when it is an object.
const Json* firstDataElement(const Json& object, const char* key) {
  const Json* holder = objectMember(object, key);
  const Json* data = holder ? DictionaryValues::member(*holder, "data") : nullptr;
  // An empty array has to be ruled out before element 0 is taken. The returned pointer refers into
  // the caller's JSON, which must stay alive while it is used.
  if (!data || !data->is_array() || data->empty()) return nullptr;
  return &(*data)[0];
}

// The subtitle of a group row from its latest topic.
std::string groupSubtitle(const TopicInfo& topic) {
  static constexpr const char* kColon = "：";
  static constexpr const char* kPicture = "[图片]";
  const std::string& name = topic.createrName;
  // The colon is written only when there is an author, so an unnamed topic does not start with
  // one.
  const auto withName = [&](const std::string& text) { return name.empty() ? text : name + kColon + text; };
  // The title wins over the text, and a topic with an id but neither of them is shown as a
  // picture. With author "A": title "Hi" gives "A：Hi", no title or text gives "A：[图片]", and
  // without an id just "A" remains. With nothing set the result is empty.
  if (!topic.title.empty()) return withName(topic.title);
  if (!topic.textContent.empty()) return withName(topic.textContent);
  if (!name.empty() && !topic.ID.empty()) return name + kColon + kPicture;
  if (!topic.ID.empty()) return kPicture;
  return name;
}

// Leaves resSiteUID and resType unset; realQMResInfoWithInfo derives them afterwards from the
// category and content copied here.
std::shared_ptr<QMResInfo> recordFromApp(const RssAppInfo& app) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = app.siteUUID;
  res->cateIdStr = app.cateIdStr;
  res->parentFid = app.parentFid;
  res->cateName = WebappDictInfoParser::cataNameOfRssAppInfo(app).value_or("");
  res->resJsonContent = app.jsonContent;
  return res;
}

std::shared_ptr<QMResInfo> recordFromSite(const rssSiteInfo& site) {
  auto res = std::make_shared<QMResInfo>();
  res->resUID = site.siteUUID;
  res->parentFid = site.parentFid;
  // The category is worked out from the site itself. When none is found the code stays empty, and
  // the later derivation then gives no site id and the source kind.
  res->cateIdStr = RssSiteDictInfoParser::cataIDStringOfRssSite(&site).value_or("");
  res->cateName = RssSiteDictInfoParser::cataNameOfRssSite(&site).value_or("");
  res->resJsonContent = site.jsonContent;
  return res;
}

// The record's id and category on a model made of it.
template <class Model>
void carryIdAndCategory(Model& model, const QMResInfo& res) {
  model.resUID = res.resUID;
  model.cateName = res.cateName;
  model.cateIdStr = res.cateIdStr;
}

// The model of a page-like record: `read(model, object)` takes what it needs from the
// record's object, and the model keeps the record's id, category and content.
template <class Model, class Read>
std::shared_ptr<Model> pageModelOf(const QMResInfo& res, Read read) {
  // Unusable content becomes an empty object, so the reader can look up its keys as usual and a
  // model is still returned, carrying the record's id and category.
  const Json json = objectOf(res).value_or(Json::object());
  auto model = std::make_shared<Model>();
  read(*model, json);
  // Runs after the reader, so the record's id and category replace whatever the reader may have
  // put in those members.
  carryIdAndCategory(*model, res);
  model->jsonContent = res.resJsonContent;
  return model;
}

// A page model whose text members are read from the record object's keys and
// whose "toolbarType" is its toolbar type.
template <class Model>
std::shared_ptr<Model> toolbarPageOf(const QMResInfo& res,
                                     std::initializer_list<std::pair<std::string Model::*, const char*>> texts) {
  // Copying an initializer_list copies no elements: the captured list still refers to the caller's
  // array. That works because pageModelOf runs the lambda before returning; it must not be stored
  // for later.
  return pageModelOf<Model>(res, [texts](Model& page, const Json& json) {
    // Each pair joins a pointer to a text member with its JSON key, so {&ResSiteInfo::siteName,
    // "resTitle"} fills siteName from "resTitle".
    for (const auto& [member, key] : texts) page.*member = V::text(json, key);
    page.toolbarType = V::integer(json, "toolbarType");
  });
}

// Call it once cateIdStr and resJsonContent are both in place, since both values are computed from
// them. A missing site id is stored as an empty string.
void deriveSiteAndKind(QMResInfo& res) {
  res.resSiteUID = QMResParser::siteUIDForSiteInRes(res).value_or("");
  res.resType = QMResParser::resTypeForSiteInRes(res);
}

// The elements of `answer`.`key` when it is an array; nothing added otherwise.
void appendEntries(const Json& answer, const char* key, std::vector<const Json*>& entries) {
  const Json* list = DictionaryValues::member(answer, key);
  if (!list || !list->is_array()) return;
  // Stores addresses of elements inside the answer, not copies; the answer must neither change nor
  // go away while the entries are in use.
  for (const Json& entry : *list) entries.push_back(&entry);
}

}  // namespace res_parser_detail

// Answers.

QMResParser::ResList QMResParser::parserResInfoInJsonString(const std::string& text) {
  // Gathers the entries of three lists into one flat result. An answer that cannot be parsed or is
  // no object gives an empty list, which a caller cannot tell from an answer without entries.
  ResList result;
  const auto answer = parseJsonLenient(text);
  if (!answer || !answer->is_object()) return result;
  std::vector<const Json*> entries;
  // The order of the keys is the order of the result: fixed channels first, then the topped ones,
  // then the rest. Nothing removes duplicates, so an entry present in two lists appears twice.
  for (const char* key : {"fixChannelList", "topsignChannelList", "channelList"}) {
    res_parser_detail::appendEntries(*answer, key, entries);
  }
  for (const Json* entry : entries) {
    // An element that is no entry has no meaning; it is skipped.
    if (auto res = parserQMRexInfoInDictInfo(*entry)) result.push_back(std::move(res));
  }
  return result;
}

// Reads the envelope of one entry into the record and keeps its "content" object as compact text,
// from which titles, logos and concrete models are read later on demand.
std::shared_ptr<QMResInfo> QMResParser::parserQMRexInfoInDictInfo(const Json& entry) {
  using V = res_parser_detail::V;
  if (!entry.is_object()) return nullptr;
  auto res = std::make_shared<QMResInfo>();
  res->resID = V::text(entry, "id");
  res->resUID = V::text(entry, "key");
  res->cateIdStr = V::text(entry, "cataid");
  res->cateName = V::text(entry, "cataName");
  res->resTop = V::integer(entry, "topsign");
  res->subscriberCount = V::integer(entry, "subscriberCnt");
  res->praiseCount = V::integer(entry, "praiseCnt");
  // Assigned only when a number is there, so an entry without "cfid" keeps the default -1, the top
  // level, instead of turning into 0.
  if (const auto folder = DictionaryValues::number(entry, "cfid")) res->parentFid = JsonValues::integer(*folder);
  if (const Json* content = res_parser_detail::objectMember(entry, "content")) {
    // When "content" is missing or no object the text stays empty, and the record then has no site
    // id and counts as a source whatever its category.
    res->resJsonContent = jsonCompact(*content);
  }
  // Has to come last, because it reads the category and content set above.
  res_parser_detail::deriveSiteAndKind(*res);
  return res;
}

// Derived values.

std::optional<std::string> QMResParser::siteUIDForSiteInRes(const QMResInfo& res) {
  // Looks up the category's id key in the content: a newspaper with {"rzid": "77"} gives "77".
  // Groups, web pages, video series and resource areas have no such key and give nothing.
  const auto json = res_parser_detail::derivableObjectOf(res);
  const auto* category = res_parser_detail::categoryOf(res.cateIdStr);
  if (!json || !category || !category->keyField) return std::nullopt;
  return DictionaryValues::optionalText(*json, category->keyField);
}

int64_t QMResParser::resTypeForSiteInRes(const QMResInfo& res) {
  const auto* category = res_parser_detail::categoryOf(res.cateIdStr);
  // The category alone is not enough: an app, normally 400, is reported as 300 when its content
  // holds no JSON object.
  if (!category || !res_parser_detail::derivableObjectOf(res)) return res_parser_detail::kKindSource;
  return category->resType;
}

// Parses the stored text and hands it to the overload below; callers that already hold the parsed
// content can use that one directly and save the parsing.
std::optional<std::string> QMResParser::titelForSiteInRes(const QMResInfo& res) {
  const auto json = res_parser_detail::derivableObjectOf(res);
  if (!json) return std::nullopt;
  return titelForSiteInRes(res, *json);
}

// Takes the values from the content passed in, not from the record's stored text; the record
// supplies only its category and, for courses, the id that tells taught from studied.
std::optional<std::string> QMResParser::titelForSiteInRes(const QMResInfo& res, const Json& content) {
  if (res.cateIdStr.empty() || !content.is_object()) return std::nullopt;
  if (res_parser_detail::isCode(res, QMResInfo::kCateCourse)) {
    // The course helper sets "name" as a string in every case, so the conversion cannot fail. A
    // course without a name therefore gives an empty string, where other categories may give
    // nothing.
    return parseCourseCommonInfoWithInfo(res, content)["name"].get<std::string>();
  }
  const auto* category = res_parser_detail::categoryOf(res.cateIdStr);
  if (!category || !category->titleField) return std::nullopt;
  return DictionaryValues::optionalText(content, category->titleField);
}

std::optional<std::string> QMResParser::logoURLForSiteInRes(const QMResInfo& res) {
  const auto json = res_parser_detail::derivableObjectOf(res);
  if (!json) return std::nullopt;
  // Courses are handled before the table is consulted, since their row has no logo key. As with
  // the title, a missing picture comes back as an empty string.
  if (res_parser_detail::isCode(res, QMResInfo::kCateCourse)) {
    return parseCourseCommonInfoWithInfo(res)["imageUrl"].get<std::string>();
  }
  const auto* category = res_parser_detail::categoryOf(res.cateIdStr);
  if (!category || !category->logoField) return std::nullopt;
  return DictionaryValues::optionalText(*json, category->logoField);
}

// Builds the second line of a row, whose source depends on the category: teacher, author, number
// of episodes, unit or latest topic. Other categories have none. A usable content object is
// required first, even for a group, whose line comes from the record's topic.
std::optional<std::string> QMResParser::detailTitleForSiteInRes(const QMResInfo& res) {
  const auto json = res_parser_detail::derivableObjectOf(res);
  if (!json) return std::nullopt;
  const std::string& code = res.cateIdStr;
  if (code == QMResInfo::kCateCourse) return parseCourseCommonInfoWithInfo(res)["teacherName"].get<std::string>();
  if (code == QMResInfo::kCateVideo) {
    const std::string author = res_parser_detail::V::text(*json, "author");
    // Without an author there is no line at all, rather than a label with nothing after it.
    if (author.empty()) return std::nullopt;
    return stringWithFormat("讲师：%@", author);
  }
  if (code == QMResInfo::kCateAudioBook) {
    // An "itemCount" of 12 gives "共12集".
    return stringWithFormat("共%d集", res_parser_detail::V::integer(*json, "itemCount"));
  }
  if (code == QMResInfo::kCateSpecialTopic || code == QMResInfo::kCateJournal) {
    const Json* config = res_parser_detail::objectMember(*json, "otherConfig");
    if (!config) return std::nullopt;
    // The two categories share the "otherConfig" object but not the key: special topics show their
    // "author", journals their "unit".
    return DictionaryValues::optionalText(*config, code == QMResInfo::kCateSpecialTopic ? "author" : "unit");
  }
  if (code == QMResInfo::kCateGroup) {
    // A default topic stands in when the group has none, because groupSubtitle takes a reference.
    return res_parser_detail::groupSubtitle(res.groupLastTopicInfo ? *res.groupLastTopicInfo : TopicInfo());
  }
  return std::nullopt;
}

Json QMResParser::parseCourseCommonInfoWithInfo(const QMResInfo& res) {
  // Uses objectOf, which ignores the category, so this also works on a record whose cateIdStr is
  // empty.
  return parseCourseCommonInfoWithInfo(res, res_parser_detail::objectOf(res).value_or(Json::object()));
}

Json QMResParser::parseCourseCommonInfoWithInfo(const QMResInfo& res, const Json& content) {
  // Static because `source` and `json` may refer to it; it replaces content that is no object and
  // a course element that is missing.
  static const Json kEmpty = Json::object();
  const Json& json = content.is_object() ? content : kEmpty;
  const Json* source = &json;
  // A taught course carries its fields at the top of the content, a studied one inside the first
  // element of course.data, because there the content describes the class.
  if (!res_parser_detail::isTaught(res)) {
    source = res_parser_detail::firstDataElement(json, "course");
    if (source == nullptr) source = &kEmpty;
  }
  // The three keys are set in every case, with "" for a missing value. The title, logo and detail
  // methods rely on this when they read them as strings without a check.
  Json info = Json::object();
  info["name"] = DictionaryValues::optionalText(*source, "name").value_or("");
  info["imageUrl"] = DictionaryValues::optionalText(*source, "imageurl").value_or("");
  info["teacherName"] = DictionaryValues::optionalText(*source, "teacherfactor").value_or("");
  return info;
}

// Concrete models.

ResModel QMResParser::getItemInfoInResInfo(const ResModel& model) {
  // Accepts models of any kind: an empty one stays empty, and one that is no QMResInfo is taken as
  // already concrete and returned unchanged. Only a QMResInfo is converted, by its category code.
  if (resModelIsEmpty(model)) return {};
  const auto res = resModelAs<QMResInfo>(model);
  if (!res) return model;
  using res_parser_detail::isAnyCode;
  if (isAnyCode(*res, {QMResInfo::kCateApp, QMResInfo::kCateSpecialTopic})) return realAppSiteInfoWithInfo(*res);
  // The lesson method takes a pointer because it accepts null; `res` keeps the record alive during
  // the call.
  if (isAnyCode(*res, {QMResInfo::kCateCourse})) return realLessonInfoWithInfo(res.get());
  if (isAnyCode(*res, {QMResInfo::kCateJournal, QMResInfo::kCateApp2, QMResInfo::kCateLibrary})) {
    return realAppSiteInfoWithInfo(*res);
  }
  if (isAnyCode(*res, {QMResInfo::kCateWebReading, QMResInfo::kCateNewspaper, QMResInfo::kCateAudioBook,
                       QMResInfo::kCateVideo})) {
    return realRssSiteInfoWithInfo(*res);
  }
  if (isAnyCode(*res, {QMResInfo::kCateMarketFolder})) return realMarketFolderInfoWithInfo(*res);
  if (isAnyCode(*res, {QMResInfo::kCateUserFolder})) return realUserFolderInfoWithInfo(*res);
  if (isAnyCode(*res, {QMResInfo::kCateVideoSeries})) return realResVideoInfoWithInfo(*res);
  if (isAnyCode(*res, {QMResInfo::kCateWebPage})) return realResSiteInfoWithInfo(*res);
  if (isAnyCode(*res, {QMResInfo::kCateResourceArea})) return realResAreaInfoWithInfo(*res);
  if (isAnyCode(*res, {QMResInfo::kCateGroup})) return realGroupInfoWithInfo(*res);
  // A category without a branch above, such as the book code, gives an empty model.
  return {};
}

std::shared_ptr<RssAppInfo> QMResParser::realAppSiteInfoWithInfo(const QMResInfo& res) {
  auto app = WebappDictInfoParser::parserRssAppInfoInDictInfo(res_parser_detail::objectOf(res).value_or(Json()));
  if (!app) return nullptr;
  // The record's original text is kept on the app, so realQMResInfoWithInfo can later rebuild a
  // record with the same content. The folder also comes from the record.
  app->jsonContent = res.resJsonContent;
  app->parentFid = res.parentFid;
  return app;
}

std::shared_ptr<rssSiteInfo> QMResParser::realRssSiteInfoWithInfo(const QMResInfo& res) {
  const Json json = res_parser_detail::objectOf(res).value_or(Json());
  std::shared_ptr<rssSiteInfo> site;
  // Each of the four source categories has a parser of its own, as the shape of the content
  // differs between them.
  if (res.cateIdStr == QMResInfo::kCateWebReading) {
    site = RssSiteDictInfoParser::parserRssSiteInfoInDictInfo(json);
  } else if (res.cateIdStr == QMResInfo::kCateNewspaper) {
    site = RssSiteDictInfoParser::parserRssNpInfoInDictInfo(json);
  } else if (res.cateIdStr == QMResInfo::kCateAudioBook) {
    site = RssSiteDictInfoParser::parserRssAudioInfoInDictInfo(json);
  } else if (res.cateIdStr == QMResInfo::kCateVideo) {
    site = RssSiteDictInfoParser::parserRssVideoInfoInDictInfo(json);
  } else {
    // getItemInfoInResInfo sends just the four codes above, so this is reached only by a direct
    // call with another category.
    return nullptr;
  }
  site->jsonContent = res.resJsonContent;
  site->parentFid = res.parentFid;
  return site;
}

std::shared_ptr<ResSiteInfo> QMResParser::realResSiteInfoWithInfo(const QMResInfo& res) {
  // The page's own id, siteUUID, is read from "resUid" in the content, while resUID is taken from
  // the record; the two are separate members.
  return res_parser_detail::toolbarPageOf<ResSiteInfo>(res, {{&ResSiteInfo::siteUUID, "resUid"},
                                                             {&ResSiteInfo::siteName, "resTitle"},
                                                             {&ResSiteInfo::siteURLStr, "resUrl"}});
}

// Built the same way as a web page, with the keys of a resource area; unusable content still gives
// an area with the record's id and category.
std::shared_ptr<ResAreaInfo> QMResParser::realResAreaInfoWithInfo(const QMResInfo& res) {
  return res_parser_detail::toolbarPageOf<ResAreaInfo>(res, {{&ResAreaInfo::areaUUID, "id"},
                                                             {&ResAreaInfo::areaName, "name"},
                                                             {&ResAreaInfo::createrId, "creatorId"},
                                                             {&ResAreaInfo::areaURLStr, "appUrl"}});
}

std::shared_ptr<ResVideoInfo> QMResParser::realResVideoInfoWithInfo(const QMResInfo& res) {
  using V = res_parser_detail::V;
  // Uses pageModelOf directly because a series has a flag to read and no toolbar type, which
  // toolbarPageOf would set.
  return res_parser_detail::pageModelOf<ResVideoInfo>(res, [](ResVideoInfo& series, const Json& json) {
    series.seriesName = V::text(json, "title");
    series.seriesid = V::text(json, "seriesid");
    series.canDownload = V::flag(json, "candownload");
  });
}

std::shared_ptr<ResFolderInfo> QMResParser::realMarketFolderInfoWithInfo(const QMResInfo& res) {
  auto folder =
      ResFolderDictInfoParser::parserResFolderInfoInDictInfo(res_parser_detail::objectOf(res).value_or(Json()));
  // Id, category, folder and text are those of the record, written after the parser has run so
  // that they take precedence over its values.
  res_parser_detail::carryIdAndCategory(*folder, res);
  folder->parentFid = res.parentFid;
  folder->resJsonContent = res.resJsonContent;
  return folder;
}

std::shared_ptr<FolderInfor> QMResParser::realUserFolderInfoWithInfo(const QMResInfo& res) {
  auto folder = QMFolderParser::parserFolderInfoInDictInfo(res_parser_detail::objectOf(res).value_or(Json()));
  if (!folder) return nullptr;
  folder->resJsonContent = res.resJsonContent;
  // Replaces the "pid" that the folder parser has just read. With "pid" missing the parser gives
  // 0, while a record at the top level sets -1 here.
  folder->parentFid = res.parentFid;
  return folder;
}

std::shared_ptr<GroupInfo> QMResParser::realGroupInfoWithInfo(const QMResInfo& res) {
  // Takes the raw text, since GroupInfo does its own parsing. The values assigned below are those
  // of the record and override any the parser set.
  auto group = GroupInfo::configGroupInfo(res.resJsonContent);
  group->cateIdStr = res.cateIdStr;
  group->parentFid = res.parentFid;
  group->groupLastUpdateTime = res.groupLastUpdateTime;
  return group;
}

// Returns one of two types: a Course for a taught lesson, a Clazz wrapping a Course for a studied
// one. Callers have to test which they got.
ResModel QMResParser::realLessonInfoWithInfo(const QMResInfo* res) {
  if (res == nullptr) return {};
  if (res_parser_detail::isTaught(*res)) return realTeachLessonInfoWithInfo(*res);
  return realStudyLessonInfoWithInfo(*res);
}

// Here the content describes the class: its ids and states lie at the top, and the course it
// belongs to is the first element of course.data.
std::shared_ptr<Clazz> QMResParser::realStudyLessonInfoWithInfo(const QMResInfo& res) {
  using V = res_parser_detail::V;
  const Json json = res_parser_detail::objectOf(res).value_or(Json::object());
  auto clazz = std::make_shared<Clazz>();
  clazz->ID = res_parser_detail::idAfterMirrorMark(V::text(json, "id"));
  clazz->bbsid = V::text(json, "bbsid");
  clazz->chatID = V::text(json, "chatid");
  clazz->isretire = V::integer(json, "isretire");
  clazz->isthirdaq = V::text(json, "isthirdaq");
  if (const Json* first = res_parser_detail::firstDataElement(json, "course")) {
    // Fills the course object that the new Clazz already holds, instead of replacing it.
    Course& course = *clazz->course;
    res_parser_detail::readCourse(course, *first);
    // The content gives the discussion id only on the class, so the course gets a copy.
    course.bbsid = clazz->bbsid;
  }
  // Outside the block above, so the lesson is marked as studied even when the content has no
  // course data.
  clazz->course->courseType = Course::kStudied;
  return clazz;
}

// The reverse layout of a studied lesson: the course's fields lie at the top, with its teacher and
// its classes nested below.
std::shared_ptr<Course> QMResParser::realTeachLessonInfoWithInfo(const QMResInfo& res) {
  using V = res_parser_detail::V;
  const Json json = res_parser_detail::objectOf(res).value_or(Json::object());
  auto course = std::make_shared<Course>();
  res_parser_detail::readCourse(*course, json);
  if (const Json* person = res_parser_detail::firstDataElement(json, "person")) {
    course->createUserId = V::text(*person, "userid");
  }
  if (const Json* classes = res_parser_detail::objectMember(json, "clazz")) {
    const Json* data = DictionaryValues::member(*classes, "data");
    if (data && data->is_array()) {
      for (const Json& clazz : *data) {
        // Classes are kept as raw JSON objects in their original order; elements of another type
        // are dropped.
        if (clazz.is_object()) course->msgList.push_back(clazz);
      }
    }
  }
  course->courseType = Course::kTaught;
  return course;
}

// The way back from a concrete model to a record, for apps, sites and groups. Any other model, an
// empty one included, gives a blank record instead of nullptr, so a caller should test the fields
// and not the pointer.
std::shared_ptr<QMResInfo> QMResParser::realQMResInfoWithInfo(const ResModel& model) {
  if (const auto app = resModelAs<RssAppInfo>(model)) {
    auto res = res_parser_detail::recordFromApp(*app);
    res_parser_detail::deriveSiteAndKind(*res);
    return res;
  }
  if (const auto site = resModelAs<rssSiteInfo>(model)) {
    auto res = res_parser_detail::recordFromSite(*site);
    res_parser_detail::deriveSiteAndKind(*res);
    return res;
  }
  auto res = std::make_shared<QMResInfo>();
  // A group takes its category from the model and a fixed category name. Site id and kind are not
  // derived on this path, so resType keeps its default 0.
  if (const auto group = resModelAs<GroupInfo>(model)) {
    res->resUID = group->groupBBSIdStr;
    res->parentFid = group->parentFid;
    res->cateIdStr = group->cateIdStr;
    res->cateName = "小组";
    res->resJsonContent = group->infoJsonStr;
  }
  return res;
}

// Control data and the other members of the answers.

std::vector<std::shared_ptr<ResControlInfo>> QMResParser::parserControlInfoInJsonString(const std::string& text) {
  using V = res_parser_detail::V;
  std::vector<std::shared_ptr<ResControlInfo>> controls;
  const auto answer = parseJsonLenient(text);
  // An answer that did not parse is treated like one without the list: both lead to an empty
  // result.
  const Json* list = answer ? DictionaryValues::member(*answer, "cataChannelList") : nullptr;
  if (!list || !list->is_array()) return controls;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    auto control = std::make_shared<ResControlInfo>();
    control->cateName = V::text(entry, "appname");
    control->cateIdStr = V::text(entry, "cataid");
    control->availableType = V::integer(entry, "available");
    control->loginId = V::integer(entry, "loginId");
    control->loginFlag = V::integer(entry, "needLogin");
    control->loginKey = V::text(entry, "accountKey");
    control->loginURL = V::text(entry, "loginUrl");
    control->usableURL = V::text(entry, "usable");
    // The settings are copied, as `answer` is gone after the return; without an object the member
    // keeps its default.
    if (const Json* config = res_parser_detail::objectMember(entry, "otherConfig")) control->otherConfig = *config;
    controls.push_back(std::move(control));
  }
  return controls;
}

std::vector<std::shared_ptr<FolderInfor>> QMResParser::parserFolderInfoInJsonString(const std::string& text) {
  std::vector<std::shared_ptr<FolderInfor>> folders;
  const auto answer = parseJsonLenient(text);
  const Json* list = answer ? DictionaryValues::member(*answer, "customFolderList") : nullptr;
  if (!list || !list->is_array()) return folders;
  for (const Json& object : *list) {
    // The folder parser returns nullptr for an element that is no object; such elements are
    // skipped and the others keep their order.
    if (auto folder = QMFolderParser::parserFolderInfoInDictInfo(object)) folders.push_back(std::move(folder));
  }
  return folders;
}

// Returns the time as the text the service sent, without interpreting it; nothing when the answer
// is unusable or lacks the key.
std::optional<std::string> QMResParser::parseLastRequestTimeInfoInJsonString(const std::string& text) {
  const auto answer = parseJsonLenient(text);
  if (!answer || !answer->is_object()) return std::nullopt;
  return DictionaryValues::optionalText(*answer, "lastRequestTime");
}

std::optional<Json> QMResParser::parsePoolNumInfoInJsonString(const std::string& text) {
  const auto answer = parseJsonLenient(text);
  // An empty optional is unequal to "1", so an answer without "result" is refused just like one
  // that reports another value.
  if (!answer || !answer->is_object() || DictionaryValues::optionalText(*answer, "result") != "1") return std::nullopt;
  return DictionaryValues::number(*answer, "cpid");
}
