#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/records/ResModel.h"
#include "platform/core/Json.h"

// The models a resource can be held as are declared with `ResModel`.
class ResControlInfo;

// Reads the subscription service's resource lists and moves between the generic
// resource record and the concrete model of its category. Stateless; any thread.
// Unreadable input gives an empty list or nothing, never an error.
//
// The derived values (site id, title, subtitle, logo) read the record's JSON and
// give nothing when it is no object or the category is empty; the kind is then 300.
class QMResParser {
 public:
  using ResList = std::vector<std::shared_ptr<QMResInfo>>;

  // The channel lists of an answer: fixed, then pinned, then the other resources,
  // each in the service's order; an entry listed twice comes twice.
  static ResList parserResInfoInJsonString(const std::string& text);
  // One channel entry, with its site id and kind derived.
  static std::shared_ptr<QMResInfo> parserQMRexInfoInDictInfo(const Json& entry);

  static std::optional<std::string> siteUIDForSiteInRes(const QMResInfo& res);
  // 300 source or other, 400 app-like, 500 course, 700 market folder, 800 user folder.
  static int64_t resTypeForSiteInRes(const QMResInfo& res);
  // The display title from the category's title field (a course's name for courses).
  static std::optional<std::string> titelForSiteInRes(const QMResInfo& res);
  // The same from the record's content parsed already (no second parse).
  static std::optional<std::string> titelForSiteInRes(const QMResInfo& res, const Json& content);
  // The second line of a resource's row.
  static std::optional<std::string> detailTitleForSiteInRes(const QMResInfo& res);
  static std::optional<std::string> logoURLForSiteInRes(const QMResInfo& res);
  // "name", "imageUrl" and "teacherName" of a course record, each the empty text
  // when missing. A course is taught when its key contains "tea"; a studied
  // course reads them from the first element of its "course" object's "data".
  static Json parseCourseCommonInfoWithInfo(const QMResInfo& res);
  static Json parseCourseCommonInfoWithInfo(const QMResInfo& res, const Json& content);

  // The concrete model of a record's category, or nothing; any other model is
  // given back as it is.
  static ResModel getItemInfoInResInfo(const ResModel& model);
  static std::shared_ptr<RssAppInfo> realAppSiteInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<rssSiteInfo> realRssSiteInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<ResSiteInfo> realResSiteInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<ResAreaInfo> realResAreaInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<ResVideoInfo> realResVideoInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<ResFolderInfo> realMarketFolderInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<FolderInfor> realUserFolderInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<GroupInfo> realGroupInfoWithInfo(const QMResInfo& res);
  // A `Clazz` for a studied course, a `Course` for a taught one; nothing for nothing.
  static ResModel realLessonInfoWithInfo(const QMResInfo* res);
  static std::shared_ptr<Clazz> realStudyLessonInfoWithInfo(const QMResInfo& res);
  static std::shared_ptr<Course> realTeachLessonInfoWithInfo(const QMResInfo& res);

  // A new record made from a concrete model (an app, a source or a group); an
  // empty record for anything else.
  static std::shared_ptr<QMResInfo> realQMResInfoWithInfo(const ResModel& model);

  // Control data: "cataChannelList" of an answer.
  static std::vector<std::shared_ptr<ResControlInfo>> parserControlInfoInJsonString(const std::string& text);
  // Replaces the stored control table as a whole, in one transaction, so that a
  // look-up made meanwhile finds the old data or the new, never none. True when
  // the table was replaced.
  static bool saveResControlInfors(const std::vector<std::shared_ptr<ResControlInfo>>& list);
  // The first stored control record of a category, or nothing.
  static std::shared_ptr<ResControlInfo> queryResControlInfoWithCataID(const std::string& cateIdStr);
  // For an app-like record, the login and availability data of its app model;
  // for any other, the stored control record of its category.
  static std::shared_ptr<ResControlInfo> getControlInfoWithResInfo(const QMResInfo& res);

  // Ownership, against the current user's course-platform uid; false for nothing.
  static bool getDeleteFlagInRes(const QMResInfo* res);
  static bool addMyCreate(const QMResInfo* res);
  // "resName", "authorName" and "authorPUID" of a special topic with an author;
  // an empty dictionary otherwise.
  static Json getResCreaterMsgWithInfo(const QMResInfo* res);

  // Other members of the answers.
  static std::vector<std::shared_ptr<FolderInfor>> parserFolderInfoInJsonString(const std::string& text);
  static std::optional<std::string> parseLastRequestTimeInfoInJsonString(const std::string& text);
  // "cpid" when "result" reads as "1".
  static std::optional<Json> parsePoolNumInfoInJsonString(const std::string& text);
};
