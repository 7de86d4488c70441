#include "app/course/data/service/CourseDiscussions.h"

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

namespace {

constexpr const char* kDiscussFields =
    "/gas/discuss?fields=id,content,createtime,title,quillmarid,creatorname,isdelicate,replycount,praisecount,"
    "lastreplytime,top,knowledgeid,data";

// The discussion list of a class, of one point when given; the best ones only
// when `onlyDelicate`.
std::string discussListUrl(const std::string& clazzId, const std::optional<std::string>& chapterId,
                           const Course& course, bool onlyDelicate) {
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  std::string path = kDiscussFields;
  path += chapterId ? CourseReplies::fill("&clazzid=%@&courseid=%@&knowledgeid=%@&schoolid=%@&limit=100&order=delicate",
                                          {clazzId, course.ID, *chapterId, schoolId})
                    : CourseReplies::fill("&clazzid=%@&courseid=%@&schoolid=%@&limit=100&order=delicate",
                                          {clazzId, course.ID, schoolId});
  if (onlyDelicate) path += "&onlydelicate=true";
  return CourseApi::getMoocDomain() + path + "&view=json";
}

void fillReplyAuthor(User& author, const Json& item) {
  author.userid = CourseReplies::text(item, "quillmarid");
  author.realName = CourseReplies::text(item, "creatorname");
  author.roleID = CourseReplies::text(item, "role");
  if (!author.userid.empty()) author.imageUrl = CourseReplies::avatarAddress(author.userid);
}

// The form POSTs that answer a "status".
CourseAnswer<bool> postForStatus(const std::string& url, const Json& form) {
  const auto reply = CourseReplies::postJson(url, form);
  if (!reply) return false;
  if (auto demand = CourseApi::parseVerificationCode(*reply)) return demand;
  return CourseReplies::flag(*reply, "status");
}

}  // namespace

CourseAnswer<DiscussList> CourseDiscussions::discussWithClazzId(const std::string& clazzId,
                                                        const std::optional<std::string>& chapterId,
                                                        const Course& course) {
  return parseDiscussList(discussListUrl(clazzId, chapterId, course, false));
}

CourseAnswer<DiscussList> CourseDiscussions::delicateDiscussWithClazzId(const std::string& clazzId,
                                                                const std::optional<std::string>& chapterId,
                                                                const Course& course) {
  return parseDiscussList(discussListUrl(clazzId, chapterId, course, true));
}

CourseAnswer<DiscussList> CourseDiscussions::parseDiscussList(const std::string& url) {
  const Json reply = CourseApi::httpGetWithUrl(url);
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  DiscussList discussions;
  for (const Json& item : CourseReplies::list(*object, "data")) discussions.push_back(parseDiscuss(item));
  return discussions;
}

std::shared_ptr<Discuss> CourseDiscussions::parseDiscuss(const Json& item) {
  auto discussion = std::make_shared<Discuss>();
  discussion->ID = CourseReplies::text(item, "id");
  discussion->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
  discussion->title = CourseReplies::plainText(CourseReplies::text(item, "title"));
  discussion->createtime = CourseReplies::text(item, "createtime");
  discussion->user->userid = CourseReplies::text(item, "quillmarid");
  discussion->user->realName = CourseReplies::text(item, "creatorname");
  if (!discussion->user->userid.empty())
    discussion->user->imageUrl = CourseReplies::avatarAddress(discussion->user->userid);
  discussion->isDelicate = CourseReplies::flag(item, "isdelicate");
  discussion->replyCount = CourseReplies::integer(item, "replycount");
  discussion->praiseCount = CourseReplies::integer(item, "praisecount");
  discussion->lastReplyTime = CourseReplies::text(item, "lastreplytime");
  discussion->isTop = CourseReplies::flag(item, "top");
  discussion->chapterID = CourseReplies::text(item, "knowledgeid");
  for (const Json& entry : CourseReplies::list(item, "data")) {
    auto praiser = std::make_shared<User>();
    praiser->realName = CourseReplies::text(entry, "realname");
    praiser->userName = CourseReplies::text(entry, "username");
    praiser->userid = CourseReplies::text(entry, "qmid");
    discussion->praiseList.push_back(std::move(praiser));
  }
  return discussion;
}

CourseAnswer<std::shared_ptr<Discuss>> CourseDiscussions::discussDetail(const std::string& discussId) {
  const Json reply = CourseApi::httpGetWithUrl(
      CourseApi::getMoocDomain() +
      CourseReplies::fill("/gas/reply?order=delicate&discussid=%@&fields=id,content,createtime,quillmarid,creatorname,"
                          "secondresults,create_time,creater_name,role&schoolid=%@&view=json",
                          {discussId, CourseUserAndFacilityConfig::getSchoolID()}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  auto discussion = std::make_shared<Discuss>();
  for (const Json& item : CourseReplies::list(*object, "data")) {
    auto answer = std::make_shared<DiscussReply>();
    answer->ID = CourseReplies::text(item, "id");
    answer->content = CourseReplies::plainText(CourseReplies::text(item, "content"));
    answer->createtime = CourseReplies::text(item, "createtime");
    fillReplyAuthor(*answer->user, item);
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

CourseAnswer<bool> CourseDiscussions::discussReply(const std::string& discussId, const std::string& content,
                                           const std::string& userId, const std::string& clazzId,
                                           const std::string& rootId) {
  Json form = {{"discussId", discussId}, {"content", content},
               {"userId", userId},       {"schoolId", CourseUserAndFacilityConfig::getSchoolID()},
               {"clazzId", clazzId},     {"ut", "s"},
               {"view", "json"}};
  if (!rootId.empty()) form["rootid"] = rootId;
  return postForStatus(CourseApi::getMoocDomain() + "/bbsapi/addClassDiscussReply", form);
}

CourseAnswer<bool> CourseDiscussions::discussPublish(const std::string& userId, const std::string& courseId,
                                             const std::string& clazzId, const std::string& title,
                                             const std::string& content, const std::vector<std::string>& selectedIds,
                                             bool askTeacher, const std::string& ut) {
  Json form = {{"moocId", courseId},
               {"clazzId", clazzId},
               {"userId", userId},
               {"title", title},
               {"content", content},
               {"schoolId", CourseUserAndFacilityConfig::getSchoolID()},
               {"ask", askTeacher ? "1" : "0"},
               {"ut", ut},
               {"view", "json"}};
  if (!selectedIds.empty()) form["chapterIds"] = CourseReplies::joined(selectedIds);
  return postForStatus(CourseApi::getMoocDomain() + "/bbsapi/addDiscuss", form);
}

CourseAnswer<Json> CourseDiscussions::discussPraise(const std::string& discussId, const std::string& schoolId,
                                            const std::string& userId) {
  const Json reply = CourseApi::httpGetWithUrl(
      CourseApi::getMoocDomain() + CourseReplies::fill("/bbsapi/addBBSPraise?schoolid=%@&discussid=%@&type=0&userid=%@&view=json",
                                            {schoolId, discussId, userId}));
  const Json* object = CourseReplies::object(reply);
  if (!object) return {};
  if (auto demand = CourseApi::parseVerificationCode(*object)) return demand;
  return *object;
}
