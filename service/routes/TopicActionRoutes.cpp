// What users do on a topic's page besides writing: praising replies, deleting
// replies and reporting topics or replies. The rights are checked here: the
// client only hides the buttons a user may not use.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/JsonValues.h"
#include "platform/core/DictionaryValues.h"
#include "service/ServiceRoutes.h"
#include "service/routes/TopicPageRoutes.h"

namespace {

constexpr const char* kTopicActionRole = "group";
// The same text is stored in the deleted floor and sent back as "data", so the client shows at
// once what a later page load will show.
constexpr const char* kTopicActionDeletedText = "该评论已被删除";

// A missing key and a value that has no text form both come out as "", so callers compare ids
// without a separate check for absence.
std::string topicActionText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// Refusals carry "result" 0 with the reason in "errorMsg"; the successes below carry "result" 1
// and put their text in "msg".
ServiceAnswer topicActionRefusal(const std::string& text) {
  return ServiceAnswer::json({{"result", 0}, {"msg", ""}, {"errorMsg", text}});
}

// A reply or sub-reply by id, with the floor it belongs to (itself for a floor).
struct TopicActionReply {
  // Both pointers lead into the stored posts. They hold only while the lock is held and until the
  // array around them is changed.
  Json* reply = nullptr;
  Json* floor = nullptr;
};

// An empty id is turned away first, because a stored reply without an id also reads as "" and
// would match. "sub" is tested with contains() before it is indexed, since indexing a missing key
// on a mutable object would insert a null there.
TopicActionReply topicActionReply(GroupPosts& posts, const std::string& id) {
  if (id.empty()) return {};
  for (Json& floor : posts.replies) {
    if (topicActionText(floor, "id") == id) return {&floor, &floor};
    if (!floor.contains("sub") || !floor["sub"].is_array()) continue;
    for (Json& sub : floor["sub"])
      if (topicActionText(sub, "id") == id) return {&sub, &floor};
  }
  return {};
}

const Json* topicActionTopic(const GroupPosts& posts, const std::string& id) {
  for (const Json& topic : posts.topics)
    if (topicActionText(topic, "id") == id) return &topic;
  return nullptr;
}

// The role of a user in the group of a topic (5 creator, 1 manager, 0 member), -1 for none.
int64_t topicActionRole(const GroupPosts& posts, const Json* topic, const std::string& uid) {
  // A null topic arises when a reply's "topicId" matches no stored topic. The result -1 then
  // refuses praise as well as the deletion of other people's replies.
  if (!topic) return -1;
  const std::string groupId = topicActionText(*topic, "circleId");
  for (const Json& group : posts.groups) {
    if (topicActionText(group, "id") != groupId) continue;
    for (const Json& member : group["members"])
      if (topicActionText(member, "uid") == uid) return JsonValues::integer(member["manager"]);
  }
  return -1;
}

ServiceAnswer topicActionPraise(const ServiceRequest& request, GroupPosts& posts, const std::string& uid, bool add) {
  const TopicActionReply found = topicActionReply(posts, request.queryValue("replyId"));
  if (!found.reply) return topicActionRefusal("评论不存在");
  // The topic is looked up through the floor, also for a sub-reply, so a sub-reply needs no
  // "topicId" of its own.
  const Json* topic = topicActionTopic(posts, topicActionText(*found.floor, "topicId"));
  // A plain member has role 0 and passes; only -1, meaning no membership found, is refused.
  if (topicActionRole(posts, topic, uid) < 0) return topicActionRefusal("加入小组后才能点赞");
  Json& reply = *found.reply;
  // The list must be an array before the reference and the iterator below are taken, since
  // push_back on another type, such as a string, throws.
  if (!reply.contains("praisers") || !reply["praisers"].is_array()) reply["praisers"] = Json::array();
  Json& praisers = reply["praisers"];
  const auto at = std::find(praisers.begin(), praisers.end(), Json(uid));
  if (add) {
    // Refusing a second praise keeps each user in the list at most once. The reply page adds the
    // list's length to its praise count, so a duplicate would count one user twice.
    if (at != praisers.end()) return topicActionRefusal("已经赞过了");
    praisers.push_back(uid);
    return ServiceAnswer::json({{"result", 1}, {"msg", "点赞成功"}});
  }
  if (at == praisers.end()) return topicActionRefusal("还没有赞过");
  praisers.erase(at);
  return ServiceAnswer::json({{"result", 1}, {"msg", "已取消赞"}});
}

// A floor with sub-replies stays listed with a replacement text, so that its
// sub-replies keep their place; any other reply goes.
ServiceAnswer topicActionDelete(const ServiceRequest& request, GroupPosts& posts, const std::string& uid) {
  const TopicActionReply found = topicActionReply(posts, request.queryValue("replyId"));
  if (!found.reply) return topicActionRefusal("评论不存在");
  const Json* topic = topicActionTopic(posts, topicActionText(*found.floor, "topicId"));
  const bool own = topicActionText(*found.reply, "createrId") == uid;
  // Authors may delete their own replies whatever their role, even after leaving the group. For
  // other people's replies a role of 1 or 5 is needed; 0 and -1 are both refused.
  if (!own && topicActionRole(posts, topic, uid) <= 0) return topicActionRefusal("无权删除他人的评论");
  // Copied before any removal: remove_if moves elements within the array, after which found.reply
  // may point at a different reply.
  const std::string id = topicActionText(*found.reply, "id");
  // For a floor both pointers are equal, so a difference means a sub-reply, which is taken out of
  // its floor's own list.
  if (found.reply != found.floor) {
    Json& subs = (*found.floor)["sub"];
    subs.erase(std::remove_if(subs.begin(), subs.end(), [&](const Json& sub) { return topicActionText(sub, "id") == id; }),
               subs.end());
    return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}, {"data", ""}});
  }
  // value() returns a copy, or an empty array when "sub" is missing, so this test leaves the
  // stored floor as it is.
  const Json& subs = found.floor->value("sub", Json::array());
  if (subs.is_array() && !subs.empty()) {
    (*found.floor)["content"] = kTopicActionDeletedText;
    (*found.floor)["imgs"] = Json::array();
    (*found.floor)["isdelete"] = 1;
    return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}, {"data", kTopicActionDeletedText}});
  }
  // Floor numbers are counted from positions in this list, so removing a floor moves the later
  // floors of its topic up by one.
  posts.replies.erase(std::remove_if(posts.replies.begin(), posts.replies.end(),
                                     [&](const Json& reply) { return topicActionText(reply, "id") == id; }),
                      posts.replies.end());
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}, {"data", ""}});
}

// "type" "topic" or "reply", "reportType" 0 to 4, the reported item's "sourceId"
// and the reason's text; kept as long as the service runs.
ServiceAnswer topicActionReport(const ServiceRequest& request, GroupPosts& posts, const std::string& uid,
                                std::vector<Json>& reports) {
  const std::string type = request.queryValue("type");
  const std::string id = request.queryValue("sourceId");
  const std::string reason = request.queryValue("reportType");
  // Exactly one character from '0' to '4' passes; "", "5" and "12" are refused. The check also
  // makes the subtraction below valid: '3' is stored as the number 3.
  if (reason.size() != 1 || reason[0] < '0' || reason[0] > '4') return topicActionRefusal("举报原因有误");
  bool exists = false;
  if (type == "topic") exists = topicActionTopic(posts, id) != nullptr;
  else if (type == "reply") exists = topicActionReply(posts, id).reply != nullptr;
  else return topicActionRefusal("举报类型有误");
  if (!exists) return topicActionRefusal(type == "topic" ? "话题不存在" : "评论不存在");
  reports.push_back({{"uid", uid},
                     {"type", type},
                     {"sourceId", id},
                     {"reportType", reason[0] - '0'},
                     {"reportDescribe", request.queryValue("reportDescribe")}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "举报成功，我们会尽快处理"}});
}

}  // namespace

void addTopicActionRoutes(ServiceRoutes& routes, GroupPostsAccess access) {
  const auto add = [&](const char* path, auto work) {
    routes.add(kTopicActionRole, path, ServiceRoutes::Signing::Required,
               [access, work](const ServiceRequest& request, ServiceContext& context) {
                 // The user comes from the session and not from a request parameter, so the rights
                 // checks below apply to whoever is signed in.
                 const std::string uid = context.sessionUser(request);
                 if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
                 // The whole action runs inside `access`, because the lookups hand out pointers
                 // into the posts that must stay valid until the change is made.
                 return access([&](GroupPosts& posts) { return work(request, posts, uid); });
               });
  };
  add("/apis/praise/addReplyPraise", [](const ServiceRequest& request, GroupPosts& posts, const std::string& uid) {
    return topicActionPraise(request, posts, uid, true);
  });
  add("/apis/praise/cancelReplyPraise", [](const ServiceRequest& request, GroupPosts& posts, const std::string& uid) {
    return topicActionPraise(request, posts, uid, false);
  });
  add("/apis/invitation/deleteReply", topicActionDelete);
  // Changed only under the data's lock that `access` holds.
  const auto reports = std::make_shared<std::vector<Json>>();
  // The shared pointer is captured by value, so the report list outlives this function and copies
  // of the handler add to the same list.
  add("/apis/report/addReport", [reports](const ServiceRequest& request, GroupPosts& posts, const std::string& uid) {
    return topicActionReport(request, posts, uid, *reports);
  });
}
