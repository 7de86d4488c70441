// Class notices, discussions and lesson plans.

#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/records/Course.h"
#include "app/course/records/Discuss.h"
#include "app/course/records/Notice.h"
#include "app/course/records/User.h"
#include "app/course/service/CourseApi.h"
#include "app/course/service/CourseReplies.h"
#include "app/course/service/CourseServiceSettings.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

namespace {

// Sends the class's notice, discussion and lesson-plan requests and turns the JSON replies into
// Notice, Discuss, DiscussReply and User records. Notice and discussion calls share one order: the
// reply must be an object, then a verification demand is looked for and returned in place of the
// result, and only then are fields read. Lesson-plan calls skip the demand check and hand back the
// raw object. Nothing is kept between calls, so each one stands alone. This field list already
// opens the query with "?", so whatever is appended to it must start with "&".
constexpr const char* kDiscussFields =
    "/gas/discuss?fields=id,content,createtime,title,quillmarid,creatorname,isdelicate,replycount,praisecount,"
    "lastreplytime,top,knowledgeid,data";

// The discussion list of a class, of one point when given; the best ones only
// when `onlyDelicate`.
std::string discussListUrl(const std::string& clazzId, const std::optional<std::string>& chapterId,
                           const Course& course, bool onlyDelicate) {
  // The school comes from the configuration, not from the caller, unlike in the notice calls,
  // which take it as an argument.
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  std::string path = kDiscussFields;
  // The values replace the "%@" marks in order, so both lists must change together. Only presence
  // is tested: a chapterId that is set but empty still picks the first form and sends
  // "knowledgeid=" with nothing after it.
  path += chapterId ? CourseReplies::fill("&clazzid=%@&courseid=%@&knowledgeid=%@&schoolid=%@&limit=100&order=delicate",
                                          {clazzId, course.ID, *chapterId, schoolId})
                    : CourseReplies::fill("&clazzid=%@&courseid=%@&schoolid=%@&limit=100&order=delicate",
                                          {clazzId, course.ID, schoolId});
  // The parameter is left out altogether for the full list rather than sent as false.
  if (onlyDelicate) path += "&onlydelicate=true";
  return CourseApi::getMoocDomain() + path + "&view=json";
}

// Fills the user that the reply already owns, and serves the first level of replies in
// discussDetail. The second level has other keys and sets its author itself.
void fillReplyAuthor(User& author, const Json& item) {
  author.userid = CourseReplies::text(item, "quillmarid");
  author.realName = CourseReplies::text(item, "creatorname");
  author.roleID = CourseReplies::text(item, "role");
  // The address is derived from the id, so the id has to be read first; without one imageUrl keeps
  // the value it had.
  if (!author.userid.empty()) author.imageUrl = CourseReplies::avatarAddress(author.userid);
}

// The form POSTs that answer a "status".
CourseAnswer<bool> postForStatus(const std::string& url, const Json& form) {
  // Returns one of three things: a verification demand, the reply's "status" flag, or false when
  // no reply came. A caller that gets false cannot tell a failed request from a refused one.
  const auto reply = CourseReplies::postJson(url, form);
  if (!reply) return false;
  // Looked for before "status", as a reply that asks for verification would otherwise be read as a
  // plain refusal.
  if (auto demand = CourseApi::parseVerificationCode(*reply)) return demand;
  return CourseReplies::flag(*reply, "status");
}

// The lesson-plan GETs: the reply object of a 200 answer.
std::optional<Json> lessonPlanReply(const std::string& path) {
  const Json reply = CourseApi::httpGetWithUrl(CourseServiceSettings::lessonPlanHost() + path);
  const Json* object = CourseReplies::object(reply);
  // Both conditions count: an object that comes with an error answer is dropped, and so is a 200
  // answer whose body is no object.
  if (!CourseReplies::ok(reply) || !object) return std::nullopt;
  // Returns a copy, so the result does not depend on the local reply.
  return *object;
}

}  // namespace

// Fetches a class's notices in one request and keeps them in the order of the reply. The values
// are passed as course, user, school, which is not the parameter order; as they are all strings, a
// swap would compile and ask for the wrong thing.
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
  if (auto demand = parseVerificationCode(*object)) return demand;
  const Json* data = DictionaryValues::member(*object, "data");
  // A missing "data" or one that is no array ends in the same default answer as a reply that is no
  // object. An empty array passes and gives an empty list.
  if (!data || !data->is_array()) return {};
  NoticeList notices;
  for (const Json& item : *data) {
    auto notice = std::make_shared<Notice>();
    // The content goes through plainText, while the title below is taken as it comes.
    notice->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
    notice->ID = CourseReplies::text(item, "id");
    notice->senderID = CourseReplies::text(item, "sender");
    notice->qmID = CourseReplies::text(item, "qmid");
    if (!notice->qmID.empty()) notice->imageUrl = CourseReplies::avatarAddress(notice->qmID);
    notice->title = CourseReplies::text(item, "title");
    notice->senderName = CourseReplies::text(item, "senderName");
    // The role is not read from the reply: every notice in this list counts as sent by a teacher.
    notice->senderRoleID = User::kTeacherRoleID;
    // The time is looked up under "insertime", not under "createtime" as for discussions.
    notice->createtime = CourseReplies::text(item, "insertime");
    notice->courseID = CourseReplies::text(item, "courseId");
    notice->courseName = CourseReplies::text(item, "courseName");
    notices.push_back(std::move(notice));
  }
  return notices;
}

// Publishes to several classes with a single request: the ids are joined into the one classId
// value, so there is one status for the whole group and none per class. An empty list is not
// turned away here.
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
  // As in postForStatus, an unusable reply counts as not published.
  if (!object) return false;
  if (auto demand = parseVerificationCode(*object)) return demand;
  return CourseReplies::flag(*object, "status");
}

// Differs from delicateDiscussWithClazzId only in the last argument, which decides whether
// "onlydelicate=true" is added to the address.
CourseAnswer<DiscussList> CourseApi::discussWithClazzId(const std::string& clazzId,
                                                        const std::optional<std::string>& chapterId,
                                                        const Course& course) {
  return parseDiscussList(discussListUrl(clazzId, chapterId, course, false));
}

CourseAnswer<DiscussList> CourseApi::delicateDiscussWithClazzId(const std::string& clazzId,
                                                                const std::optional<std::string>& chapterId,
                                                                const Course& course) {
  return parseDiscussList(discussListUrl(clazzId, chapterId, course, true));
}

// Common end of both discussion lists. It works from a finished address, so any filter has to be
// in the URL already; the entries stay in the order of the reply.
CourseAnswer<DiscussList> CourseApi::parseDiscussList(const std::string& url) {
  const Json reply = httpGetWithUrl(url);
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  DiscussList discussions;
  for (const Json& item : CourseReplies::list(*object, "data")) discussions.push_back(parseDiscuss(item));
  return discussions;
}

// Turns one entry of a discussion list into a record. It writes through discussion->user without
// creating it, so Discuss must come with its user in place.
std::shared_ptr<Discuss> CourseApi::parseDiscuss(const Json& item) {
  auto discussion = std::make_shared<Discuss>();
  discussion->ID = CourseReplies::text(item, "id");
  discussion->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
  discussion->title = CourseReplies::plainText(CourseReplies::text(item, "title"));
  discussion->createtime = CourseReplies::text(item, "createtime");
  discussion->user->userid = CourseReplies::text(item, "quillmarid");
  discussion->user->realName = CourseReplies::text(item, "creatorname");
  // Same rule as in fillReplyAuthor: no id, no picture address.
  if (!discussion->user->userid.empty())
    discussion->user->imageUrl = CourseReplies::avatarAddress(discussion->user->userid);
  discussion->isDelicate = CourseReplies::flag(item, "isdelicate");
  discussion->replyCount = CourseReplies::integer(item, "replycount");
  discussion->praiseCount = CourseReplies::integer(item, "praisecount");
  discussion->lastReplyTime = CourseReplies::text(item, "lastreplytime");
  discussion->isTop = CourseReplies::flag(item, "top");
  discussion->chapterID = CourseReplies::text(item, "knowledgeid");
  // "data" has two meanings: in the whole reply it holds the discussions, inside one discussion it
  // holds the users who praised it. Their keys differ from the author's too, "realname" and "qmid"
  // instead of "creatorname" and "quillmarid".
  for (const Json& entry : CourseReplies::list(item, "data")) {
    auto praiser = std::make_shared<User>();
    praiser->realName = CourseReplies::text(entry, "realname");
    praiser->userName = CourseReplies::text(entry, "username");
    praiser->userid = CourseReplies::text(entry, "qmid");
    discussion->praiseList.push_back(std::move(praiser));
  }
  return discussion;
}

// Loads the answers to a discussion in two levels: direct replies, each with its own nested
// replies. The returned Discuss carries just replyList; its ID, title and content are not filled
// here, so a caller needs the list entry for those.
CourseAnswer<std::shared_ptr<Discuss>> CourseApi::discussDetail(const std::string& discussId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() +
      CourseReplies::fill("/gas/reply?order=delicate&discussid=%@&fields=id,content,createtime,quillmarid,creatorname,"
                          "secondresults,create_time,creater_name,role&schoolid=%@&view=json",
                          {discussId, CourseUserAndFacilityConfig::getSchoolID()}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  auto discussion = std::make_shared<Discuss>();
  for (const Json& item : CourseReplies::list(*object, "data")) {
    auto answer = std::make_shared<DiscussReply>();
    answer->ID = CourseReplies::text(item, "id");
    answer->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
    answer->createtime = CourseReplies::text(item, "createtime");
    fillReplyAuthor(*answer->user, item);
    // Nested replies use "create_time" and "creater_name" where the outer ones use "createtime"
    // and "creatorname". No user id is read for them, so they get no picture address either.
    for (const Json& entry : CourseReplies::list(item, "secondresults")) {
      auto secondAnswer = std::make_shared<DiscussReply>();
      secondAnswer->ID = CourseReplies::text(entry, "id");
      secondAnswer->content = CourseReplies::plainText(CourseReplies::text(entry, "content"));
      secondAnswer->createtime = CourseReplies::text(entry, "create_time");
      secondAnswer->user->realName = CourseReplies::text(entry, "creater_name");
      secondAnswer->user->roleID = CourseReplies::text(entry, "role");
      answer->replyList.push_back(std::move(secondAnswer));
    }
    discussion->replyList.push_back(std::move(answer));
  }
  return discussion;
}

// Posts an answer to a discussion, or to one of its replies when rootId is given.
CourseAnswer<bool> CourseApi::discussReply(const std::string& discussId, const std::string& content,
                                           const std::string& userId, const std::string& clazzId,
                                           const std::string& rootId) {
  Json form = {{"discussId", discussId}, {"content", content},
               {"userId", userId},       {"schoolId", CourseUserAndFacilityConfig::getSchoolID()},
               {"clazzId", clazzId},     {"ut", "s"},
               {"view", "json"}};
  // The key is absent, not empty, when the answer belongs to the discussion itself.
  if (!rootId.empty()) form["rootid"] = rootId;
  return postForStatus(getMoocDomain() + "/bbsapi/addClassDiscussReply", form);
}

CourseAnswer<bool> CourseApi::discussPublish(const std::string& userId, const std::string& courseId,
                                             const std::string& clazzId, const std::string& title,
                                             const std::string& content, const std::vector<std::string>& selectedIds,
                                             bool askTeacher, const std::string& ut) {
  // The course id travels under "moocId" here, and the ask flag as the text "1" or "0" rather than
  // as a JSON boolean.
  Json form = {{"moocId", courseId},
               {"clazzId", clazzId},
               {"userId", userId},
               {"title", title},
               {"content", content},
               {"schoolId", CourseUserAndFacilityConfig::getSchoolID()},
               {"ask", askTeacher ? "1" : "0"},
               {"ut", ut},
               {"view", "json"}};
  // Without selected chapters the key is left out, so no empty chapter list is sent.
  if (!selectedIds.empty()) form["chapterIds"] = CourseReplies::joined(selectedIds);
  return postForStatus(getMoocDomain() + "/bbsapi/addDiscuss", form);
}

// Unlike the other discussion actions this returns the whole reply object, so the caller has to
// read the outcome from it.
CourseAnswer<Json> CourseApi::discussPraise(const std::string& discussId, const std::string& schoolId,
                                            const std::string& userId) {
  const Json reply = httpGetWithUrl(
      getMoocDomain() + CourseReplies::fill("/bbsapi/addBBSPraise?schoolid=%@&discussid=%@&type=0&userid=%@&view=json",
                                            {schoolId, discussId, userId}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = parseVerificationCode(*object)) return demand;
  return *object;
}

std::optional<Json> CourseApi::getTeacherLessonPlanList(const std::string& uid, const std::string& courseId) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/list?uid=%@&courseId=%@", {uid, courseId}));
}

// Goes out as a GET through lessonPlanReply, so the four values travel in the address.
std::optional<Json> CourseApi::getNewLessonPlan(const std::string& uid, const std::string& courseId,
                                                const std::string& mastSort, const std::string& fid) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/savetp?uid=%@&courseId=%@&mastSort=%@&fid=%@",
                                             {uid, courseId, mastSort, fid}));
}

std::optional<Json> CourseApi::deleteLessonPlan(const std::string& lessonPlanId) {
  return lessonPlanReply(CourseReplies::fill("/teachingPlanAPI/deletetp?id=%@", {lessonPlanId}));
}

// The one lesson-plan call that posts a form. It bypasses lessonPlanReply and passes on what
// postJson returns.
std::optional<Json> CourseApi::updateLessonPlanName(const std::string& name, const std::string& lessonPlanId) {
  return CourseReplies::postJson(CourseServiceSettings::lessonPlanHost() + "/teachingPlanAPI/updatetp",
                                 Json{{"name", name}, {"id", lessonPlanId}});
}
