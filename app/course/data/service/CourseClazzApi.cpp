// Courses and classes: the user's classes and taught courses, a class's or a
// course's chapter tree, the classes of a taught course, class membership and
// the members of a class.

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Teacher.h"
#include "app/course/data/records/card.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

void fillCourseSummary(Course& course, const Json& item) {
  course.ID = CourseReplies::text(item, "id");
  course.title = CourseReplies::text(item, "name");
  course.imageUrl = CourseReplies::text(item, "imageurl");
  course.provideSchool = CourseReplies::text(item, "provideschool");
  course.provideSchoolID = CourseReplies::text(item, "belongschoolid");
  course.creator = CourseReplies::text(item, "teacherfactor");
  course.jobcount = CourseReplies::integer(item, "jobcount");
}

// The knowledge points of a course item, in reply order, then sorted into the tree.
void fillCourseChapters(Course& course, const Json& courseItem) {
  for (const Json& entry : CourseReplies::dataList(courseItem, "knowledge")) {
    auto point = std::make_shared<Chapter>();
    point->ID = CourseReplies::text(entry, "id");
    point->title = CourseReplies::text(entry, "name");
    point->indexOrder = CourseReplies::integer(entry, "indexorder");
    point->parentID = CourseReplies::text(entry, "parentnodeid");
    point->status = CourseReplies::text(entry, "status");
    if (point->status == Chapter::kStatusTime) point->beginTime = CourseReplies::text(entry, "begintime");
    point->level = CourseReplies::integer(entry, "layer");
    point->indexString = CourseReplies::text(entry, "label");
    for (const Json& cardItem : CourseReplies::dataList(entry, "card")) {
      auto page = std::make_shared<card>();
      page->ID = CourseReplies::text(cardItem, "id");
      page->title = CourseReplies::text(cardItem, "title");
      point->cardList.push_back(std::move(page));
    }
    course.chapterList.push_back(std::move(point));
  }
  course.sortChapter();
}

// A reply of the lists under "data": nothing without an object or a "data", the
// captcha demand, or the list `add` makes of the entries, in reply order.
template <typename List, typename Add>
CourseAnswer<List> readDataList(const Json& reply, Add add) {
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  if (!DictionaryValues::member(*object, "data")) return {};
  List list;
  for (const Json& item : CourseReplies::list(*object, "data")) add(item, list);
  return list;
}

// A course profile reply: the GET's failure, the captcha demand, or the course
// `read` makes of the reply object (no payload when it makes none).
template <typename Read>
CourseAnswer<CourseResult<std::shared_ptr<Course>>> readCourseProfile(const Json& reply, Read read) {
  CourseResult<std::shared_ptr<Course>> result;
  if (!CourseReplies::ok(reply)) {
    result.requestErrorCodeMsg = CourseReplies::failure(CourseApi::kCourseProfileOrigin, reply);
    return result;
  }
  const Json* object = CourseReplies::object(reply);
  if (!object) return result;
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  if (auto course = read(*object)) result.payload = std::move(course);
  return result;
}

}  // namespace

void CourseApi::ensureSchoolSystemType() {
  if (CourseUserAndFacilityConfig::getSchoolSystemType() == 0)
    CourseUserAndFacilityConfig::setSchoolSystemType(getSchoolSystemType(CourseUserAndFacilityConfig::getSchoolID()));
}

CourseAnswer<ClazzList> CourseApi::studentClazz(const std::string& userId) {
  ensureSchoolSystemType();
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/clazz?userid=%@&fields=id,bbsid,name,enddate,speakerid,speakername,studymode,jobfinishcount,"
          "course.fields(id,name,imageurl,provideschool,belongschoolid,teacherfactor,jobcount)&view=json",
          {userId}));
  return readDataList<ClazzList>(reply, [](const Json& item, ClazzList& classes) {
    const Json* courseItem = CourseReplies::firstData(item, "course");
    if (!courseItem) return;
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = CourseReplies::text(item, "id");
    clazz->name = CourseReplies::text(item, "name");
    clazz->endDate = CourseReplies::text(item, "enddate");
    fillCourseSummary(*clazz->course, *courseItem);
    clazz->teacher->ID = CourseReplies::text(item, "speakerid");
    clazz->teacher->title = CourseReplies::text(item, "speakername");
    clazz->setStudyModeString(CourseReplies::text(item, "studyMode"));
    clazz->jobfinishcount = CourseReplies::integer(item, "jobfinishcount");
    classes.push_back(std::move(clazz));
  });
}

CourseAnswer<CourseList> CourseApi::teacherCourse(const std::string& userId) {
  ensureSchoolSystemType();
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/course?userid=%@&isteachcourse=true&fields=id,name,imageurl,provideschool,belongschoolid,"
          "teacherfactor,jobcount,clazz.fields(id,bbsid,name,courseid,creatorname)&view=json",
          {userId}));
  return readDataList<CourseList>(reply, [](const Json& item, CourseList& courses) {
    auto course = std::make_shared<Course>();
    fillCourseSummary(*course, item);
    course->courseType = Course::kTaught;
    for (const Json& entry : CourseReplies::dataList(item, "clazz")) {
      auto clazz = std::make_shared<Clazz>();
      clazz->ID = CourseReplies::text(entry, "id");
      clazz->name = CourseReplies::text(entry, "name");
      clazz->bbsid = CourseReplies::text(entry, "bbsid");
      clazz->course = std::make_shared<Course>();
      fillCourseSummary(*clazz->course, item);
      course->clazzList.push_back(std::move(clazz));
    }
    courses.push_back(std::move(course));
  });
}

CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> CourseApi::teacherCourseGetClazzList(
    const std::string& courseId) {
  // The teacher home opens straight from a course item: the unit's type may be unknown yet.
  ensureSchoolSystemType();
  if (auto cookie = refreshLoginCookieIfNeeded()) return CourseCookieFailure{std::move(*cookie)};
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill("/gas/course?id=%@&userid=%@&fields=clazz.fields(id,name,bbsid,chatid,isretire,"
                          "isthirdaq,teacherfactor)&isteachcourse=true&view=json",
                          {courseId, CourseUserAndFacilityConfig::getUserId().value_or("")}));
  const Json* object = CourseReplies::object(reply);
  if (object) {
    if (auto demand = parseVerificationCode(*object)) return demand;
  }
  CourseResult<ClazzList> result;
  if (!CourseReplies::ok(reply)) {
    result.requestErrorCodeMsg = CourseReplies::failure(kClazzListOrigin, reply);
    return result;
  }
  if (!object) return result;
  const Json* first = CourseReplies::first(*object, "data");
  if (!first || !DictionaryValues::member(*first, "clazz")) return result;
  ClazzList classes;
  for (const Json& entry : CourseReplies::dataList(*first, "clazz")) {
    if (!entry.is_object()) continue;
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = CourseReplies::text(entry, "id");
    clazz->name = CourseReplies::text(entry, "name");
    clazz->bbsid = CourseReplies::text(entry, "bbsid");
    clazz->chatID = CourseReplies::text(entry, "chatid");
    clazz->isthirdaq = CourseReplies::text(entry, "isthirdaq");
    clazz->isretire = CourseReplies::integer(entry, "isretire");
    classes.push_back(std::move(clazz));
  }
  result.payload = std::move(classes);
  return result;
}

CourseAnswer<CourseResult<std::shared_ptr<Course>>> CourseApi::courseProfileWithID(const std::string& clazzId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/clazz?id=%@&fields=id,bbsid,state,isstart,begindate,course.fields(id,name,knowledge.fields(id,"
          "begintime,name,indexOrder,parentnodeid,status,layer,label,card.fields(id,title)))&view=json",
          {clazzId}));
  return readCourseProfile(reply, [](const Json& object) -> std::shared_ptr<Course> {
    const Json* clazzItem = CourseReplies::first(object, "data");
    const Json* courseItem = clazzItem ? CourseReplies::firstData(*clazzItem, "course") : nullptr;
    if (!courseItem) return nullptr;
    auto course = std::make_shared<Course>();
    course->ID = CourseReplies::text(*courseItem, "id");
    course->title = CourseReplies::text(*courseItem, "name");
    course->bbsid = CourseReplies::text(*clazzItem, "bbsid");
    course->isstart = CourseReplies::flag(*clazzItem, "isstart");
    course->begindate = CourseReplies::text(*clazzItem, "begindate");
    course->state = CourseReplies::flag(*clazzItem, "state");
    fillCourseChapters(*course, *courseItem);
    return course;
  });
}

CourseAnswer<CourseResult<std::shared_ptr<Course>>> CourseApi::courseProfileWithCourseID(const std::string& courseId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill(
          "/gas/course?id=%@&fields=name,imageurl,privately,teacherfactor,knowledge.fields(id,name,indexOrder,"
          "parentnodeid,status,layer,label,begintime,card.fields(id,title))&view=json",
          {courseId}));
  return readCourseProfile(reply, [&courseId](const Json& object) -> std::shared_ptr<Course> {
    const Json* courseItem = CourseReplies::first(object, "data");
    if (!courseItem || CourseReplies::dataList(*courseItem, "knowledge").empty()) return nullptr;
    auto course = std::make_shared<Course>();
    course->ID = courseId;
    course->title = CourseReplies::text(*courseItem, "name");
    course->courseModel = CourseReplies::text(*courseItem, "privately");
    course->imageUrl = CourseReplies::text(*courseItem, "imageurl");
    fillCourseChapters(*course, *courseItem);
    return course;
  });
}

CourseAnswer<Json, CourseCookieFailure> CourseApi::studentISMemberOfClazz(const std::string& clazzId,
                                                                          const std::string& courseId,
                                                                          const std::string& userId) {
  if (auto cookie = refreshLoginCookieIfNeeded()) return CourseCookieFailure{std::move(*cookie)};
  const Json reply =
      httpGetWithUrl(getMoocDomain() +
                     CourseReplies::fill("/gas/clazzperson?courseid=%@&clazzid=%@&userid=%@&fields=clazzid&view=json",
                                         {courseId, clazzId, userId}));
  const Json* object = CourseReplies::object(reply);
  if (!CourseReplies::ok(reply) || !object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* data = DictionaryValues::member(*object, "data");
  if (!data) return {};
  return *data;
}

std::optional<Json> CourseApi::getClazzPersonList(const std::string& clazzId, const std::string& offset,
                                                  const std::string& limit) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill("/gas/clazz?id=%@&fields=person.fields(userId,username,avatarurl).offset(%@).limit(%@)"
                          "&isteachcourse=true&view=json",
                          {clazzId, offset, limit}));
  const Json* object = CourseReplies::object(reply);
  if (!CourseReplies::ok(reply) || !object) return std::nullopt;
  const Json* first = CourseReplies::first(*object, "data");
  const Json* person = first && first->is_object() ? DictionaryValues::member(*first, "person") : nullptr;
  const Json* members = person && person->is_object() ? DictionaryValues::member(*person, "data") : nullptr;
  if (!members || !members->is_array()) return std::nullopt;
  return *members;
}
