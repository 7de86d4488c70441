// Class notices.

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/User.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseReplies.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

// Answers an empty notice list when the service sends an empty array, and a default answer when
// "data" is missing or no array. The values fill the pattern by position, so their order follows
// the address, not the parameters: courseId comes first and userId goes to "moocUserId".
CourseAnswer<NoticeList> CourseApi::getClazzNotice(const std::string& schoolId, const std::string& courseId,
                                                   const std::string& clazzId, const std::string& userId,
                                                   const std::string& ut) {
  const Json reply = httpGetWithUrl(
      getCourseDomain() +
      CourseReplies::fill(
          "/noticeApi/phonelist?courseId=%@&moocUserId=%@&schoolid=%@&size=-1&start=0&ut=%@&classId=%@&enc=%@"
          "&view=json",
          {courseId, userId, schoolId, ut, clazzId, currentTimeMd5()}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  // The demand arrives in the same object as the notices would. It has to be looked for before
  // "data" is read, or it would pass for a reply without notices.
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* data = DictionaryValues::member(*object, "data");
  if (!data || !data->is_array()) return {};
  NoticeList notices;
  for (const Json& item : *data) {
    auto notice = std::make_shared<Notice>();
    // Only the content goes through plainText; the title stays as the service sent it.
    notice->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
    notice->ID = CourseReplies::text(item, "id");
    notice->senderID = CourseReplies::text(item, "sender");
    notice->qmID = CourseReplies::text(item, "qmid");
    // Without an id the address would end at "/u/140/", so imageUrl is left unset.
    if (!notice->qmID.empty()) notice->imageUrl = CourseReplies::avatarAddress(notice->qmID);
    notice->title = CourseReplies::text(item, "title");
    notice->senderName = CourseReplies::text(item, "senderName");
    // The role is not read from the reply: every notice is marked as a teacher's.
    notice->senderRoleID = User::kTeacherRoleID;
    notice->createtime = CourseReplies::text(item, "insertime");
    notice->courseID = CourseReplies::text(item, "courseId");
    notice->courseName = CourseReplies::text(item, "courseName");
    notices.push_back(std::move(notice));
  }
  return notices;
}

// One request serves all the classes. The ids {"12", "34"} are joined to "12,34", which fill
// escapes to "classId=12%2C34".
CourseAnswer<bool> CourseApi::publishNotice(const std::string& schoolId, const std::string& userId,
                                            const std::string& courseId, const std::vector<std::string>& clazzIds,
                                            const std::string& content, const std::string& title) {
  const Json reply = httpGetWithUrl(
      getCourseDomain() +
      CourseReplies::fill(
          "/noticeApi/phoneadd?content=%@&schoolid=%@&title=%@&classId=%@&moocUserId=%@&ut=t&courseId=%@&enc=%@"
          "&view=json",
          {content, schoolId, title, CourseReplies::joined(clazzIds), userId, courseId, currentTimeMd5()}));
  const Json* object = CourseReplies::object(reply);
  // No object in the reply counts as not published; otherwise "status" decides, once a captcha
  // demand is ruled out.
  if (!object) return false;
  if (auto demand = parseVerificationCode(*object)) return demand;
  return CourseReplies::flag(*object, "status");
}
