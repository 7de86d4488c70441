// The feeds addressed to a user on the group service: the replies to the user
// ("/apis/message/getMessageNewsList" type 6) and the mentions of the user (type
// 5), both the session user's own messages with their read marks, his own replies
// ("/apis/invitation/myReplys", from the stored replies) and the read mark of one
// message ("/apis/message/updateMessageReadStatus", refused for another user's).
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/JsonValues.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/routes/TopicPageRoutes.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr const char* kReplyFeedRole = "group";
constexpr const char* kReplyFeedOwner = "80001";
constexpr int kReplyFeedReplies = 45;
constexpr int kReplyFeedMentions = 6;

std::string replyFeedText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

std::string replyFeedName(ServiceContext& context, const std::string& uid) {
  const auto user = context.database.userById(uid);
  if (!user) return "";
  const std::string name = replyFeedText(user->profile, "name");
  return name.empty() ? user->username : name;
}

std::string replyFeedPicture(const std::string& host, int scene) {
  return "http://" + host + kTopicPagePicturePath + "thumb/scene-" + std::to_string(scene % 8) + ".png";
}

Json replyFeedPictures(const std::string& host, int count, int first) {
  Json list = Json::array();
  for (int n = 0; n < count; ++n) {
    const std::string address = replyFeedPicture(host, first + n);
    list.push_back({{"imgUrl", address}, {"litimg", address}});
  }
  return list;
}

// One page: {"pageCount", "allCount", "page", "pageSize", "list"}.
Json replyFeedPage(const Json& items, const ServiceRequest& request) {
  const int64_t asked = Strings::integerValue(request.queryValue("pageSize"));
  const int64_t size = asked > 0 ? asked : 20;
  const int64_t page = std::max<int64_t>(1, Strings::integerValue(request.queryValue("page")));
  const int64_t count = static_cast<int64_t>(items.size());
  Json list = Json::array();
  const int64_t start = page - 1 > count / size ? count : (page - 1) * size;
  for (int64_t i = start; i < count && i - start < size; ++i) list.push_back(items[static_cast<size_t>(i)]);
  return {{"pageCount", count == 0 ? 1 : 1 + (count - 1) / size}, {"allCount", count}, {"page", page},
          {"pageSize", size}, {"list", list}};
}

class ReplyFeedState {
 public:
  std::mutex mutex;
  std::set<std::string> read;

  static std::string messageId(const std::string& owner, const char* kind, int n) {
    return "msg-" + owner + "-" + kind + "-" + std::to_string(n);
  }
  static std::string ownerOf(const std::string& id) {
    if (id.rfind("msg-", 0) != 0) return "";
    const size_t dash = id.find('-', 4);
    return dash == std::string::npos ? "" : id.substr(4, dash - 4);
  }
};

const char* const kReplyFeedTexts[] = {"说得对，我也这么觉得。", "周六一起去吧！", "这个书单太有用了",
                                       "谢谢分享，已收藏。", "我借到了第二本", "能再详细讲讲吗？",
                                       "下次活动算我一个", "图片拍得真好看"};

// The replies to the demo account: group replies quoting its topics or replies,
// some with pictures, one from a group that is gone.
Json replyFeedReplies(ServiceContext& context, const std::string& host, const ReplyFeedState& state) {
  Json items = Json::array();
  const std::string me = replyFeedName(context, kReplyFeedOwner);
  constexpr long long kFeedTime = 1766100000000LL;
  for (int i = 0; i < kReplyFeedReplies; ++i) {
    const std::string from = i % 2 == 0 ? "80002" : "80003";
    const std::string id = ReplyFeedState::messageId(kReplyFeedOwner, "reply", i);
    Json item = {{"replyType", 1},
                 {"circle", {{"cId", i == 7 ? "" : "9144"}, {"cName", i == 7 ? "" : "图书馆读书角"}}},
                 {"replyCon", std::string(kReplyFeedTexts[i % 8]) + (i % 6 == 4 ? "这条回复写得比较长，要看清楚上下文才能明白，所以多写了几句话，好让大家都能理解我的意思。" : "")},
                 // The floors of topic "9144001", so that an opened item lands on its floor.
                 {"replyId", std::to_string(9145001 + i)},
                 {"replyName", replyFeedName(context, from)},
                 {"replyUid", from},
                 {"logo", ""},
                 {"create_time", std::to_string(kFeedTime - i * 1800000LL)},
                 {"createrFacility", from == "80002" ? "青川市图书馆" : "青川大学"},
                 {"msgId", id},
                 {"isRead", state.read.count(id) ? 1 : (i % 4 == 0 ? 0 : 1)},
                 {"img_data", replyFeedPictures(host, i % 5 == 1 ? 5 : (i % 5 == 3 ? 2 : 0), i)}};
    if (i % 3 == 0) {
      item["reply"] = {{"rContent", "我觉得三楼的自习室最安静"}, {"name", me}, {"creater_id", kReplyFeedOwner}};
      item["topic"] = {{"tId", "9144001"}};
    } else {
      Json topic = {{"tId", "9144001"}, {"tTitle", i % 7 == 2 ? "" : "本周好书推荐"}, {"name", me},
                    {"creater_id", kReplyFeedOwner}, {"logo", ""}};
      if (i % 7 == 2) topic["img_data"] = replyFeedPictures(host, 1, i);
      item["topic"] = topic;
    }
    items.push_back(std::move(item));
  }
  return items;
}

Json replyFeedMentions(ServiceContext& context, const ReplyFeedState& state) {
  Json items = Json::array();
  const std::string me = replyFeedName(context, kReplyFeedOwner);
  for (int i = 0; i < kReplyFeedMentions; ++i) {
    const std::string from = i % 2 == 0 ? "80003" : "80002";
    const std::string id = ReplyFeedState::messageId(kReplyFeedOwner, "at", i);
    items.push_back({{"atType", 1},
                     {"circle", {{"id", "9144"}, {"name", "图书馆读书角"}}},
                     {"replyCon", "@" + me + " " + kReplyFeedTexts[(i + 3) % 8]},
                     {"id", std::to_string(9145001 + 2 * i)},
                     {"creater_name", replyFeedName(context, from)},
                     {"creater_id", from},
                     {"photo", sampleAvatarAddress(context, from)},
                     {"topic_id", "9144001"},
                     {"create_time", std::to_string(1766050000000LL - i * 3600000LL)},
                     {"msgId", id},
                     {"isRead", state.read.count(id) ? 1 : (i < 2 ? 0 : 1)},
                     {"users", Json::array({{{"name", me}, {"uid", kReplyFeedOwner}}})},
                     {"topic", {{"id", "9144001"}, {"title", "本周好书推荐"}, {"createrName", me},
                                {"createrId", kReplyFeedOwner}}}});
  }
  return items;
}

// The session user's own replies, newest first, with the topic each answers.
Json replyFeedOwn(ServiceContext& context, GroupPosts& posts, const std::string& uid) {
  Json items = Json::array();
  const auto add = [&](const Json& reply, const std::string& topicId) {
    const Json* topic = nullptr;
    for (const Json& t : posts.topics)
      if (replyFeedText(t, "id") == topicId) topic = &t;
    std::string groupName;
    const std::string groupId = topic ? replyFeedText(*topic, "circleId") : "";
    for (const Json& g : posts.groups)
      if (replyFeedText(g, "id") == groupId) groupName = replyFeedText(g, "name");
    items.push_back({{"circle", {{"cId", groupId}, {"cName", groupName}}},
                     {"replyCon", replyFeedText(reply, "content")},
                     {"replyId", replyFeedText(reply, "id")},
                     {"replyName", replyFeedName(context, uid)},
                     {"replyUid", uid},
                     {"logo", ""},
                     {"create_time", replyFeedText(reply, "create_time")},
                     {"topic", {{"tId", topicId},
                                {"tTitle", topic ? replyFeedText(*topic, "title") : ""},
                                {"name", topic ? replyFeedName(context, replyFeedText(*topic, "createrId")) : ""},
                                {"creater_id", topic ? replyFeedText(*topic, "createrId") : ""}}}});
  };
  for (const Json& reply : posts.replies) {
    const std::string topicId = replyFeedText(reply, "topicId");
    if (replyFeedText(reply, "createrId") == uid) add(reply, topicId);
    if (!reply.contains("sub") || !reply["sub"].is_array()) continue;
    for (const Json& sub : reply["sub"])
      if (replyFeedText(sub, "createrId") == uid) add(sub, topicId);
  }
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return replyFeedText(a, "create_time") > replyFeedText(b, "create_time");
  });
  return items;
}

Json replyFeedFiltered(const Json& items, const std::string& words, const char* textKey) {
  if (words.empty()) return items;
  Json kept = Json::array();
  for (const Json& item : items)
    if (replyFeedText(item, textKey).find(words) != std::string::npos) kept.push_back(item);
  return kept;
}

}  // namespace

void addReplyFeedRoutes(ServiceRoutes& routes, GroupPostsAccess access) {
  const auto state = std::make_shared<ReplyFeedState>();
  const auto signedIn = [](const ServiceRequest& request, ServiceContext& context) { return context.sessionUser(request); };
  routes.add(kReplyFeedRole, "/apis/message/getMessageNewsList", ServiceRoutes::Signing::Required,
             [state, signedIn](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = signedIn(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const std::string type = request.queryValue("type");
               if (type != "5" && type != "6") return ServiceAnswer::json({{"result", 0}, {"errorMsg", "消息类型有误"}});
               std::lock_guard lock(state->mutex);
               Json items = Json::array();
               if (uid == kReplyFeedOwner)
                 items = type == "6" ? replyFeedReplies(context, request.host, *state) : replyFeedMentions(context, *state);
               items = replyFeedFiltered(items, request.queryValue("kw"), "replyCon");
               return ServiceAnswer::json({{"result", 1}, {"data", replyFeedPage(items, request)}});
             });
  routes.add(kReplyFeedRole, "/apis/invitation/myReplys", ServiceRoutes::Signing::Required,
             [access, signedIn](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = signedIn(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               return access([&](GroupPosts& posts) {
                 const Json items = replyFeedFiltered(replyFeedOwn(context, posts, uid), request.queryValue("kw"), "replyCon");
                 return ServiceAnswer::json({{"result", 1}, {"data", replyFeedPage(items, request)}});
               });
             });
  routes.add(kReplyFeedRole, "/apis/message/updateMessageReadStatus", ServiceRoutes::Signing::Required,
             [state, signedIn](const ServiceRequest& request, ServiceContext& context) {
               const std::string uid = signedIn(request, context);
               if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
               const std::string id = request.queryValue("id");
               if (ReplyFeedState::ownerOf(id) != uid)
                 return ServiceAnswer::json({{"result", 0}, {"errorMsg", "不能修改他人的消息"}});
               std::lock_guard lock(state->mutex);
               state->read.insert(id);
               return ServiceAnswer::json({{"result", 1}, {"msg", "已读"}});
             });
}
