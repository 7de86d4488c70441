// A topic's page on the group service: the topic, its reply pages, the floor of
// a reply, the user's friend ids and the reply pictures.
#include "service/routes/TopicPageRoutes.h"

#include <algorithm>
#include <string>

#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr const char* kTopicPageGroupRole = "group";
constexpr int64_t kTopicPageReplySize = 10;

// Returns "" for a missing key as well as for a value without a text form, so the callers can
// chain lookups without checking each one.
std::string topicPageText(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return "";
  return JsonValues::text(*found).value_or("");
}

ServiceAnswer topicPageRefusal(const std::string& text) {
  return ServiceAnswer::json({{"result", 0}, {"msg", ""}, {"errorMsg", text}});
}

// Falls back in two steps: a user without a profile name is shown by username, and an unknown id
// gives an empty name.
std::string topicPageUserName(ServiceContext& context, const std::string& uid) {
  const auto user = context.database.userById(uid);
  if (!user) return "";
  const std::string name = topicPageText(user->profile, "name");
  return name.empty() ? user->username : name;
}

// A null group counts as no membership. As a missing group is not open either, a topic whose group
// can't be found is refused to everyone.
bool topicPageMember(const Json* group, const std::string& uid) {
  if (!group) return false;
  for (const Json& member : (*group)["members"])
    if (topicPageText(member, "uid") == uid) return true;
  return false;
}

const Json* topicPageGroupOf(const GroupPosts& posts, const Json& topic) {
  const std::string id = topicPageText(topic, "circleId");
  for (const Json& group : posts.groups)
    if (topicPageText(group, "id") == id) return &group;
  return nullptr;
}

const Json* topicPageTopic(const GroupPosts& posts, const std::string& id) {
  for (const Json& topic : posts.topics)
    if (topicPageText(topic, "id") == id) return &topic;
  return nullptr;
}

// Stored pictures given as paths of this service become addresses on the host asked.
Json topicPagePictures(const Json& item, const std::string& host) {
  Json pictures = item.contains("imgs") && item["imgs"].is_array() ? item["imgs"] : Json::array();
  for (Json& picture : pictures)
    for (const char* key : {"imgUrl", "litimg"})
      if (const std::string address = topicPageText(picture, key); !address.empty() && address[0] == '/')
        picture[key] = "http://" + host + address;
  return pictures;
}

// Serves floors and sub-replies alike. The topic's id is passed in by the caller, so a sub-reply
// need not store one.
Json topicPageReplyObject(ServiceContext& context, const Json& reply, const std::string& topicId,
                          const std::string& host, const std::string& uid) {
  const Json praisers = reply.value("praisers", Json::array());
  const bool praised = std::find(praisers.begin(), praisers.end(), Json(uid)) != praisers.end();
  // The count is a stored base number plus the users in "praisers": a stored 3 with two praisers
  // gives 5. Only the list changes when someone praises, so "isPraise" is read from it.
  Json object = {{"id", topicPageText(reply, "id")},
                 {"topic_id", topicId},
                 {"creater_id", topicPageText(reply, "createrId")},
                 {"creater_name", topicPageUserName(context, topicPageText(reply, "createrId"))},
                 {"photo", samplePersonPhoto(context, topicPageText(reply, "createrId"))},
                 {"content", topicPageText(reply, "content")},
                 {"create_time", topicPageText(reply, "create_time")},
                 {"img_data", topicPagePictures(reply, host)},
                 {"praiseCount", reply.value("praiseCount", 0) + static_cast<int64_t>(praisers.size())},
                 {"isPraise", praised ? 1 : 0},
                 {"isdelete", reply.value("isdelete", 0)},
                 {"updateText", topicPageText(reply, "updateText")}};
  // The key is left out altogether when the reply answers nobody in particular.
  if (const std::string to = topicPageText(reply, "replyTo"); !to.empty())
    object["replyTo"] = {{"replyToUid", to}, {"replyToName", topicPageUserName(context, to)}};
  return object;
}

// The topic's top-level replies in floor order.
std::vector<const Json*> topicPageFloors(const GroupPosts& posts, const std::string& topicId) {
  // The pointers lead to the stored elements themselves, and topicPageFloor relies on that when it
  // searches by address. They are valid only until posts.replies changes.
  std::vector<const Json*> floors;
  for (const Json& reply : posts.replies)
    if (topicPageText(reply, "topicId") == topicId) floors.push_back(&reply);
  return floors;
}

ServiceAnswer topicPageTopicAnswer(const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                                   const TopicDetailObject& topicObject, const std::string& uid) {
  const Json* topic = topicPageTopic(posts, request.queryValue("topicId"));
  if (!topic) return topicPageRefusal("话题不存在");
  const Json* group = topicPageGroupOf(posts, *topic);
  // An open group's topics can be read by any signed-in user; otherwise membership is required.
  const bool open = group && JsonValues::integer((*group)["ispublic"]) == 1;
  if (!open && !topicPageMember(group, uid)) return topicPageRefusal("你不是该小组成员，不能查看话题");
  return ServiceAnswer::json({{"result", 1}, {"data", topicObject(*topic, uid, request, context)}});
}

ServiceAnswer topicPageReplies(const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                               const std::string& uid) {
  const std::string topicId = request.queryValue("topicId");
  const Json* topic = topicPageTopic(posts, topicId);
  if (!topic) return topicPageRefusal("话题不存在");
  const Json* group = topicPageGroupOf(posts, *topic);
  const bool open = group && JsonValues::integer((*group)["ispublic"]) == 1;
  if (!open && !topicPageMember(group, uid)) return topicPageRefusal("你不是该小组成员，不能查看话题");
  // A search ("kw") lists the floors whose text holds the words.
  const std::string words = request.queryValue("kw");
  // The full list is built first, then reversed if asked, and cut into a page last, so the counts
  // cover all matching floors and not just the page.
  Json items = Json::array();
  int64_t floor = 0;
  for (const Json* reply : topicPageFloors(posts, topicId)) {
    // Counted before the search filter, so a hit keeps its real floor number: if only the second
    // and fifth floors match, they are listed as 2 and 5.
    ++floor;
    // A plain, case-sensitive substring test on the floor's own text. Sub-replies are not
    // searched, but they come along with a floor that matches.
    if (!words.empty() && topicPageText(*reply, "content").find(words) == std::string::npos) continue;
    Json object = topicPageReplyObject(context, *reply, topicId, request.host, uid);
    object["floor"] = floor;
    Json second = Json::array();
    for (const Json& sub : (*reply)["sub"])
      second.push_back(topicPageReplyObject(context, sub, topicId, request.host, uid));
    object["second_data"] = std::move(second);
    items.push_back(std::move(object));
  }
  // Reversing before paging puts the last floors on page 1. The floor numbers are already set in
  // the objects and don't change.
  if (request.queryValue("order") == "1") std::reverse(items.begin(), items.end());
  // A size that is zero or negative falls back to 10, which also keeps the divisions below from
  // dividing by zero.
  const int64_t size = std::max<int64_t>(1, Strings::integerValue(request.queryValue("pageSize")) > 0
                                                ? Strings::integerValue(request.queryValue("pageSize"))
                                                : kTopicPageReplySize);
  const int64_t page = std::max<int64_t>(1, Strings::integerValue(request.queryValue("page")));
  const int64_t count = static_cast<int64_t>(items.size());
  // Rounds up without adding size to count: 20 items at size 10 give 1 + 19 / 10 = 2 pages, 21
  // items give 3. An empty list still counts as one page.
  const int64_t pages = count == 0 ? 1 : 1 + (count - 1) / size;
  Json list = Json::array();
  // Written so that a page far past the end cannot overflow.
  const int64_t start = page - 1 > count / size ? count : (page - 1) * size;
  // Compares i - start with size, since start + size could overflow for a very large requested
  // size.
  for (int64_t i = start; i < count && i - start < size; ++i) list.push_back(items[static_cast<size_t>(i)]);
  // "page" is the page asked for, raised to at least 1, and may lie beyond "pageCount"; the list
  // is then empty.
  return ServiceAnswer::json({{"result", 1},
                              {"data", {{"pageCount", pages}, {"allCount", count}, {"page", page},
                                        {"pageSize", size}, {"list", list}}}});
}

// The floor of a reply, or of the reply a sub-reply answers.
ServiceAnswer topicPageFloor(const ServiceRequest& request, GroupPosts& posts) {
  const std::string id = request.queryValue("replyId");
  for (const Json& reply : posts.replies) {
    // A hit on the floor's own id or on one of its sub-replies leads to the same floor number.
    bool found = topicPageText(reply, "id") == id;
    for (const Json& sub : reply["sub"]) found = found || topicPageText(sub, "id") == id;
    if (!found) continue;
    const auto floors = topicPageFloors(posts, topicPageText(reply, "topicId"));
    // Finds the floor by address, so the loop above must take replies by reference; a copy would
    // never be found. The reply's own "topicId" selected the list, so it is sure to be in it. The
    // third floor gives position 2 and the record "3".
    const auto at = std::find(floors.begin(), floors.end(), &reply);
    return ServiceAnswer::json(
        {{"result", 1}, {"msg", ""}, {"data", {{"record", std::to_string(at - floors.begin() + 1)}}}});
  }
  return topicPageRefusal("评论不存在");
}

ServiceAnswer topicPageFriendIds(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  // This handler is registered without the `locked` wrapper, as it touches no posts, and so has to
  // check the session itself.
  if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
  const auto contacts = context.database.fixture("contacts.json");
  Json ids = Json::array();
  // Each lookup step may come up empty: no contacts, no "friends", or no entry for this user. All
  // of them lead to an empty id list with "result" 1, not to a refusal.
  const Json* friends = contacts ? DictionaryValues::member(*contacts, "friends") : nullptr;
  const Json* list = friends ? DictionaryValues::member(*friends, uid) : nullptr;
  if (list && list->is_array())
    for (const Json& entry : *list) ids.push_back(entry.value("uid", Json(0)));
  return ServiceAnswer::json({{"result", 1}, {"msg", ids}});
}

// "<size>/scene-N.png": every size is the contest's drawn scene N.
ServiceAnswer topicPagePicture(const ServiceRequest& request, ServiceContext& context) {
  // Cuts off the route's path, leaving for example "120/scene-3.png". The part after the first
  // slash is the file name; without a slash the name is empty and ends in the 404 below.
  const std::string rest = request.path.substr(std::string(kTopicPagePicturePath).size());
  const size_t slash = rest.find('/');
  const std::string name = slash == std::string::npos ? "" : rest.substr(slash + 1);
  // Fixes all eleven characters except the digit, so only eight names can reach the file path.
  // "scene-3.png" passes; "scene-8.png" fails on the digit, and a name with a further folder in
  // front fails on its length.
  const bool scene = name.size() == 11 && name.rfind("scene-", 0) == 0 && name.compare(7, 4, ".png") == 0 &&
                     name[6] >= '0' && name[6] <= '7';
  if (!scene || context.booksFolder.empty()) return ServiceAnswer::refusal(404, "没有这张图片");
  return ServiceAnswer::file(context.booksFolder + "/contest/" + name, "image/png");
}

}  // namespace

void addTopicPageRoutes(ServiceRoutes& routes, GroupPostsAccess access, TopicDetailObject topicObject) {
  // Wraps a handler so that the session is checked first and the work then runs inside `access`.
  // The answer is built completely in there, since the topic and reply pointers refer to the
  // shared posts.
  const auto locked = [access](auto work) {
    return [access, work](const ServiceRequest& request, ServiceContext& context) {
      const std::string uid = context.sessionUser(request);
      if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
      return access([&](GroupPosts& posts) { return work(request, context, posts, uid); });
    };
  };
  routes.add(kTopicPageGroupRole, "/apis/topic/getTopic", ServiceRoutes::Signing::Required,
             locked([topicObject](const ServiceRequest& request, ServiceContext& context, GroupPosts& posts,
                                  const std::string& uid) {
               return topicPageTopicAnswer(request, context, posts, topicObject, uid);
             }));
  // The action routes get the same `access`, so a praise or deletion shows in the next reply page
  // and can't run in the middle of building one.
  addTopicActionRoutes(routes, access);
  routes.add(kTopicPageGroupRole, "/apis/invitation/getReplys", ServiceRoutes::Signing::Required,
             locked(topicPageReplies));
  // The lambda only drops the context and user id that topicPageFloor doesn't need; the wrapper
  // still demands a signed-in user.
  routes.add(kTopicPageGroupRole, "/apis/circle/curDataRecord", ServiceRoutes::Signing::Required,
             locked([](const ServiceRequest& request, ServiceContext&, GroupPosts& posts, const std::string&) {
               return topicPageFloor(request, posts);
             }));
  routes.add("user", "/apis/friend/friendIds", ServiceRoutes::Signing::Required, topicPageFriendIds);
  // Unlike the other routes here, pictures need neither a signed request nor a session, so their
  // addresses can be loaded directly.
  routes.add(kTopicPageGroupRole, kTopicPagePicturePath, ServiceRoutes::Signing::None, topicPagePicture);
}
