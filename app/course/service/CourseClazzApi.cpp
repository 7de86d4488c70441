// Courses and classes: the user's classes and taught courses, a class's or a
// course's chapter tree, the classes of a taught course, class membership and
// the members of a class.

#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/Course.h"
#include "app/course/records/Teacher.h"
#include "app/course/records/card.h"
#include "app/course/service/CourseApi.h"
#include "app/course/service/CourseReplies.h"
#include "platform/core/JsonValues.h"

namespace {

using R = CourseReplies;

// The host choice finds the configured hosts only for a unit of a known type.
void ensureCourseSystemType() {
  if (CourseUserAndFacilityConfig::getSchoolSystemType() == 0) {
    CourseUserAndFacilityConfig::setSchoolSystemType(
        CourseApi::getSchoolSystemType(CourseUserAndFacilityConfig::getSchoolID()));
  }
}

void fillCourseSummary(Course& course, const Json& item) {
  course.ID = R::text(item, "id");
  course.title = R::text(item, "name");
  course.imageUrl = R::text(item, "imageurl");
  course.provideSchool = R::text(item, "provideschool");
  course.provideSchoolID = R::text(item, "belongschoolid");
  course.creator = R::text(item, "teacherfactor");
  course.jobcount = R::integer(item, "jobcount");
}

// The knowledge points of a course item, in reply order, then sorted into the tree.
void fillCourseChapters(Course& course, const Json& courseItem) {
  for (const Json& entry : R::dataList(courseItem, "knowledge")) {
    auto point = std::make_shared<Chapter>();
    point->ID = R::text(entry, "id");
    point->title = R::text(entry, "name");
    point->indexOrder = R::integer(entry, "indexorder");
    point->parentID = R::text(entry, "parentnodeid");
    point->status = R::text(entry, "status");
    if (point->status == Chapter::kStatusTime) point->beginTime = R::text(entry, "begintime");
    point->level = R::integer(entry, "layer");
    point->indexString = R::text(entry, "label");
    for (const Json& cardItem : R::dataList(entry, "card")) {
      auto page = std::make_shared<card>();
      page->ID = R::text(cardItem, "id");
      page->title = R::text(cardItem, "title");
      point->cardList.push_back(std::move(page));
    }
    course.chapterList.push_back(std::move(point));
  }
  course.sortChapter();
}

}  // namespace

CourseAnswer<ClazzList> CourseApi::studentClazz(const std::string& userId) {
  ensureCourseSystemType();
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/clazz?userid=%@&fields=id,bbsid,name,enddate,speakerid,speakername,studymode,jobfinishcount,"
              "course.fields(id,name,imageurl,provideschool,belongschoolid,teacherfactor,jobcount)&view=json",
              {userId}));
  const Json* object = R::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  if (!JsonValues::member(*object, "data")) return {};
  ClazzList classes;
  for (const Json& item : R::list(*object, "data")) {
    const Json* courseItem = R::firstData(item, "course");
    if (!courseItem) continue;
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = R::text(item, "id");
    clazz->name = R::text(item, "name");
    clazz->endDate = R::text(item, "enddate");
    fillCourseSummary(*clazz->course, *courseItem);
    clazz->teacher->ID = R::text(item, "speakerid");
    clazz->teacher->title = R::text(item, "speakername");
    clazz->setStudyModeString(R::text(item, "studyMode"));
    clazz->jobfinishcount = R::integer(item, "jobfinishcount");
    classes.push_back(std::move(clazz));
  }
  return classes;
}

CourseAnswer<CourseList> CourseApi::teacherCourse(const std::string& userId) {
  ensureCourseSystemType();
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/course?userid=%@&isteachcourse=true&fields=id,name,imageurl,provideschool,belongschoolid,"
              "teacherfactor,jobcount,clazz.fields(id,bbsid,name,courseid,creatorname)&view=json",
              {userId}));
  const Json* object = R::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  if (!JsonValues::member(*object, "data")) return {};
  CourseList courses;
  for (const Json& item : R::list(*object, "data")) {
    auto course = std::make_shared<Course>();
    fillCourseSummary(*course, item);
    course->courseType = Course::kTaught;
    for (const Json& entry : R::dataList(item, "clazz")) {
      auto clazz = std::make_shared<Clazz>();
      clazz->ID = R::text(entry, "id");
      clazz->name = R::text(entry, "name");
      clazz->bbsid = R::text(entry, "bbsid");
      clazz->course = std::make_shared<Course>();
      fillCourseSummary(*clazz->course, item);
      course->clazzList.push_back(std::move(clazz));
    }
    courses.push_back(std::move(course));
  }
  return courses;
}

CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> CourseApi::teacherCourseGetClazzList(
    const std::string& courseId) {
  if (auto cookie = refreshLoginCookieIfNeeded()) return CourseCookieFailure{std::move(*cookie)};
  const Json reply = httpGetWithUrl(
      getMoocDomain() + R::fill("/gas/course?id=%@&userid=%@&fields=clazz.fields(id,name,bbsid,chatid,isretire,"
                                "isthirdaq,teacherfactor)&isteachcourse=true&view=json",
                                {courseId, CourseUserAndFacilityConfig::getUserId().value_or("")}));
  const Json* object = R::object(reply);
  if (object) {
    if (auto demand = parseVerificationCode(*object)) return demand;
  }
  CourseResult<ClazzList> result;
  if (!R::ok(reply)) {
    result.requestErrorCodeMsg = R::failure(kClazzListOrigin, reply);
    return result;
  }
  if (!object) return result;
  const Json* first = R::first(*object, "data");
  if (!first || !JsonValues::member(*first, "clazz")) return result;
  ClazzList classes;
  for (const Json& entry : R::dataList(*first, "clazz")) {
    if (!entry.is_object()) continue;
    auto clazz = std::make_shared<Clazz>();
    clazz->ID = R::text(entry, "id");
    clazz->name = R::text(entry, "name");
    clazz->bbsid = R::text(entry, "bbsid");
    clazz->chatID = R::text(entry, "chatid");
    clazz->isthirdaq = R::text(entry, "isthirdaq");
    clazz->isretire = R::integer(entry, "isretire");
    classes.push_back(std::move(clazz));
  }
  result.payload = std::move(classes);
  return result;
}

CourseAnswer<CourseResult<std::shared_ptr<Course>>> CourseApi::courseProfileWithID(const std::string& clazzId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/clazz?id=%@&fields=id,bbsid,state,isstart,begindate,course.fields(id,name,knowledge.fields(id,"
              "begintime,name,indexOrder,parentnodeid,status,layer,label,card.fields(id,title)))&view=json",
              {clazzId}));
  CourseResult<std::shared_ptr<Course>> result;
  if (!R::ok(reply)) {
    result.requestErrorCodeMsg = R::failure(kCourseProfileOrigin, reply);
    return result;
  }
  const Json* object = R::object(reply);
  if (!object) return result;
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* clazzItem = R::first(*object, "data");
  const Json* courseItem = clazzItem ? R::firstData(*clazzItem, "course") : nullptr;
  if (!courseItem) return result;
  auto course = std::make_shared<Course>();
  course->ID = R::text(*courseItem, "id");
  course->title = R::text(*courseItem, "name");
  course->bbsid = R::text(*clazzItem, "bbsid");
  course->isstart = R::flag(*clazzItem, "isstart");
  course->begindate = R::text(*clazzItem, "begindate");
  course->state = R::flag(*clazzItem, "state");
  fillCourseChapters(*course, *courseItem);
  result.payload = std::move(course);
  return result;
}

CourseAnswer<CourseResult<std::shared_ptr<Course>>> CourseApi::courseProfileWithCourseID(
    const std::string& courseId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/course?id=%@&fields=name,imageurl,privately,teacherfactor,knowledge.fields(id,name,indexOrder,"
              "parentnodeid,status,layer,label,begintime,card.fields(id,title))&view=json",
              {courseId}));
  CourseResult<std::shared_ptr<Course>> result;
  if (!R::ok(reply)) {
    result.requestErrorCodeMsg = R::failure(kCourseProfileOrigin, reply);
    return result;
  }
  const Json* object = R::object(reply);
  if (!object) return result;
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* courseItem = R::first(*object, "data");
  if (!courseItem || R::dataList(*courseItem, "knowledge").empty()) return result;
  auto course = std::make_shared<Course>();
  course->ID = courseId;
  course->title = R::text(*courseItem, "name");
  course->courseModel = R::text(*courseItem, "privately");
  course->imageUrl = R::text(*courseItem, "imageurl");
  fillCourseChapters(*course, *courseItem);
  result.payload = std::move(course);
  return result;
}

CourseAnswer<Json, CourseCookieFailure> CourseApi::studentISMemberOfClazz(const std::string& clazzId,
                                                                          const std::string& courseId,
                                                                          const std::string& userId) {
  if (auto cookie = refreshLoginCookieIfNeeded()) return CourseCookieFailure{std::move(*cookie)};
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/clazzperson?courseid=%@&clazzid=%@&userid=%@&fields=clazzid&view=json", {courseId, clazzId, userId}));
  const Json* object = R::object(reply);
  if (!R::ok(reply) || !object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* data = JsonValues::member(*object, "data");
  if (!data) return {};
  return *data;
}

std::optional<Json> CourseApi::getClazzPersonList(const std::string& clazzId, const std::string& offset,
                                                  const std::string& limit) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      R::fill("/gas/clazz?id=%@&fields=person.fields(userId,username,avatarurl).offset(%@).limit(%@)"
              "&isteachcourse=true&view=json",
              {clazzId, offset, limit}));
  const Json* object = R::object(reply);
  if (!R::ok(reply) || !object) return std::nullopt;
  const Json* first = R::first(*object, "data");
  const Json* person = first && first->is_object() ? JsonValues::member(*first, "person") : nullptr;
  const Json* members = person && person->is_object() ? JsonValues::member(*person, "data") : nullptr;
  if (!members || !members->is_array()) return std::nullopt;
  return *members;
}
