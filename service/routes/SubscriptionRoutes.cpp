#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

constexpr int kSubscriptionNoSession = 2;
// The guest list's rows stand in subscriptions.json under this name (no user has it).
constexpr const char* kGuestListOwner = "guest";
// A user's special topics stand there under "topics:" and the uid.
constexpr const char* kTopicsOwnerPrefix = "topics:";
// A user's recent-use log stands there under "recent:" and the uid, newest first.
constexpr const char* kRecentOwnerPrefix = "recent:";
// The resources only their owner's friends open stand there under this name.
constexpr const char* kRestrictedOwner = "restricted";
// The market's levels stand there under "market:" and the folder id.
constexpr const char* kMarketOwnerPrefix = "market:";
constexpr size_t kLogoLimit = 2 * 1024 * 1024;

ServiceAnswer subscriptionNeedsLogin() { return ServiceAnswer::refusal(200, "请先登录", kSubscriptionNoSession); }

// The session's user, when the request names that user (or no user at all).
std::string subscriptionRequester(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  const std::string named = request.queryValue("uid");
  return !uid.empty() && (named.empty() || named == uid) ? uid : std::string();
}

// A field of the body: urlencoded, or a part of a multipart body (as the client sends).
std::string subscriptionFormValue(const ServiceRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.form)
    if (key == name) return value;
  if (const ServiceFormPart* part = request.part(name)) return part->content;
  return "";
}

// A folder id of the query: -1 (the root) or one of the user's folders.
std::optional<long long> subscriptionTargetFolder(const ServiceRequest& request, ServiceContext& context,
                                                  const std::string& uid) {
  const std::string text = request.queryValue("cfid");
  if (text.empty() || text.size() > 18 || text.find_first_not_of("-0123456789") != std::string::npos) return std::nullopt;
  long long cfid = 0;
  try {
    cfid = std::stoll(text);
  } catch (...) {
    return std::nullopt;
  }
  if (cfid != -1 && !context.database.customFolder(uid, cfid)) return std::nullopt;
  return cfid;
}

ServiceAnswer guestList(const ServiceRequest& request, ServiceContext& context) {
  if (request.queryValue("productId").empty()) return ServiceAnswer::refusal(400, "productId is needed");
  return ServiceAnswer::json({{"result", 1},
                              {"channelList", context.database.subscriptions(kGuestListOwner)},
                              {"cataChannelList", context.database.controls()}});
}

// One page (of "pageSize", 30 when missing) of the special topics "hisUid" made,
// narrowed to the names that hold "kw" when it is given.
ServiceAnswer specialTopicsOfUser(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = request.queryValue("hisUid");
  if (uid.empty()) return ServiceAnswer::refusal(200, "用户信息有误");
  auto number = [&request](const char* key, long long fallback) {
    const std::string text = request.queryValue(key);
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
    const long long value = std::stoll(text);
    return value > 0 ? value : fallback;
  };
  const long long page = number("pageNo", 1);
  const long long size = number("pageSize", 30);
  const std::string keyword = request.queryValue("kw");
  Json matching = Json::array();
  for (const Json& topic : context.database.subscriptions(std::string(kTopicsOwnerPrefix) + uid)) {
    const std::string name = topic.is_object() && topic.contains("name") && topic["name"].is_string()
                                 ? topic["name"].get<std::string>()
                                 : std::string();
    if (keyword.empty() || name.find(keyword) != std::string::npos) matching.push_back(topic);
  }
  const long long count = static_cast<long long>(matching.size());
  Json list = Json::array();
  for (long long i = (page - 1) * size; i < count && i < page * size; ++i) list.push_back(matching[static_cast<size_t>(i)]);
  return ServiceAnswer::json({{"result", 1},
                              {"data",
                               {{"allCount", count},
                                {"pageCount", (count + size - 1) / size},
                                {"pageSize", size},
                                {"page", page},
                                {"list", list}}}});
}

ServiceAnswer addSubscription(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string key = request.queryValue("key");
  const std::string cataid = request.queryValue("cataid");
  if (key.empty() || cataid.empty()) return ServiceAnswer::refusal(200, "资源信息有误");
  const auto folder = subscriptionTargetFolder(request, context, uid);
  if (!folder) return ServiceAnswer::refusal(200, "文件夹不存在");
  const auto content = parseJsonLenient(subscriptionFormValue(request, "content"));
  const Json item{{"key", key}, {"cataid", cataid}, {"cfid", *folder}, {"topsign", 0},
                  {"content", content && content->is_object() ? *content : Json::object()}};
  if (!context.database.addSubscription(uid, item)) return ServiceAnswer::refusal(200, "已经订阅过了");
  return ServiceAnswer::json({{"result", 1}, {"msg", item}});
}

// Pins (1) or unpins (0) one of the user's own subscriptions.
ServiceAnswer pinSubscription(const ServiceRequest& request, ServiceContext& context, int topsign) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const bool changed = context.database.editSubscription(uid, request.queryValue("key"), request.queryValue("cataid"),
                                                         [topsign](Json& item) { item["topsign"] = topsign; });
  if (!changed) return ServiceAnswer::refusal(200, "不能置顶不属于您的订阅");
  return ServiceAnswer::json({{"result", 1}});
}

// Moves one subscription ("key", "cataid") or a list of them (form "data":
// [{"cataid", "key"}]) into the folder "cfid"; nothing moves unless every one is
// the user's own.
ServiceAnswer moveSubscriptions(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const auto folder = subscriptionTargetFolder(request, context, uid);
  if (!folder) return ServiceAnswer::refusal(200, "文件夹不存在");
  Json items = Json::array();
  if (!request.queryValue("key").empty()) {
    items.push_back({{"key", request.queryValue("key")}, {"cataid", request.queryValue("cataid")}});
  } else if (const auto list = parseJsonLenient(subscriptionFormValue(request, "data")); list && list->is_array()) {
    items = *list;
  }
  if (items.empty()) return ServiceAnswer::refusal(200, "请选择要移动的订阅");
  for (const Json& item : items) {
    if (!item.is_object()) return ServiceAnswer::refusal(400, "data must list subscriptions");
    const std::string key = item.value("key", "");
    const std::string cataid = item.value("cataid", "");
    // Folders keep their place (only subscriptions change folders here).
    if (cataid == "100000017") continue;
    if (!context.database.editSubscription(uid, key, cataid, [](Json&) {}))
      return ServiceAnswer::refusal(200, "不能移动不属于您的订阅");
  }
  for (const Json& item : items) {
    const long long target = *folder;
    context.database.editSubscription(uid, item.value("key", ""), item.value("cataid", ""),
                                      [target](Json& row) { row["cfid"] = target; });
  }
  return ServiceAnswer::json({{"result", 1}});
}

ServiceAnswer deleteFolder(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  long long cfid = 0;
  try {
    cfid = std::stoll(request.queryValue("cfid"));
  } catch (...) {
    return ServiceAnswer::refusal(400, "cfid is needed");
  }
  if (!context.database.removeCustomFolder(uid, cfid)) return ServiceAnswer::refusal(200, "文件夹不存在");
  return ServiceAnswer::json({{"result", 1}});
}

// A number of the query: its decimal value when positive and short, else `fallback`.
long long subscriptionCount(const ServiceRequest& request, const char* key, long long fallback) {
  const std::string text = request.queryValue(key);
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  const long long value = std::stoll(text);
  return value > 0 ? value : fallback;
}

// One page ("page", "pageSize") of the session user's recent-use log.
ServiceAnswer recentUseLog(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const long long page = subscriptionCount(request, "page", 1);
  const long long size = subscriptionCount(request, "pageSize", 50);
  const Json log = context.database.subscriptions(std::string(kRecentOwnerPrefix) + uid);
  Json list = Json::array();
  for (long long i = (page - 1) * size; i < static_cast<long long>(log.size()) && i < page * size; ++i)
    list.push_back(log[static_cast<size_t>(i)]);
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", list}}}});
}

// A course the session user opened ("cataid" 100000002, "key" its row's key among the
// user's subscriptions) goes to the front of that user's recent-use log, once; any other
// resource, or a key the user does not hold, is taken and not logged.
ServiceAnswer addRecentUse(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string cataid = request.queryValue("cataid");
  const std::string key = request.queryValue("key");
  const std::string owner = std::string(kRecentOwnerPrefix) + uid;
  Json opened;
  if (cataid == "100000002" && !key.empty()) {
    for (const Json& item : context.database.subscriptions(uid))
      if (item.is_object() && item.value("key", std::string()) == key && item.value("cataid", std::string()) == cataid)
        opened = item;
  }
  if (opened.is_object()) {
    const Json log = context.database.subscriptions(owner);
    for (const Json& entry : log)
      if (entry.is_object())
        context.database.removeSubscription(owner, entry.value("key", std::string()), entry.value("cataid", std::string()));
    context.database.addSubscription(owner, opened);
    for (const Json& entry : log)
      if (entry.is_object()) context.database.addSubscription(owner, entry);  // the opened one is there already
  }
  return ServiceAnswer::json({{"result", 1}});
}

// The section page of a special topic or journal in the session user's log ("key" its "aid").
ServiceAnswer recentUseSection(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string cataid = request.queryValue("cataid");
  const std::string key = request.queryValue("key");
  if (key.empty() || (cataid != "100000001" && cataid != "100000006")) return ServiceAnswer::refusal(200, "没有栏目页");
  for (const Json& entry : context.database.subscriptions(std::string(kRecentOwnerPrefix) + uid)) {
    const Json content = entry.is_object() ? entry.value("content", Json::object()) : Json::object();
    if (entry.value("cataid", std::string()) == cataid && content.is_object() && content.value("aid", std::string()) == key) {
      return ServiceAnswer::json(
          {{"result", 1}, {"data", {{"url", "http://m.client.test/sections/" + key}, {"toolbarType", 2}}}});
    }
  }
  return ServiceAnswer::refusal(200, "没有栏目页");
}

// Another person's list (the session's own, or one its owner lets others see:
// the privacy item "允许他人查看我的订阅"): that person's folders, then the
// subscriptions, each naming its folder and pin flag.
ServiceAnswer subscriptionsOfUser(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string shown = request.queryValue("uid");
  if (shown.empty() || !context.database.userById(shown)) return ServiceAnswer::refusal(200, "用户不存在");
  if (shown != uid) {
    const auto visible = context.database.privacyStatus(shown, 1, 8);
    if (!visible || *visible == 0) return ServiceAnswer::refusal(200, "对方没有公开订阅");
  }
  Json list = context.database.customFolderResources(shown);
  for (const Json& item : context.database.subscriptions(shown)) list.push_back(item);
  return ServiceAnswer::json({{"result", 1}, {"channelList", list}});
}

// Whether the session's user may open a resource ("cataid", "key") of another
// person's list: those the owner keeps for friends are refused with the owner's text.
ServiceAnswer resourceRights(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string key = request.queryValue("key");
  const std::string cataid = request.queryValue("cataid");
  if (key.empty() || cataid.empty()) return ServiceAnswer::refusal(200, "资源信息有误");
  for (const Json& entry : context.database.subscriptions(kRestrictedOwner)) {
    if (!entry.is_object() || entry.value("key", "") != key || entry.value("cataid", "") != cataid) continue;
    if (entry.value("owner", "") != uid) return ServiceAnswer::refusal(200, entry.value("errorMsg", "没有访问权限"));
  }
  return ServiceAnswer::json({{"result", 1}});
}

// A folder of the session's user sent to review as a resource area, with an
// optional JPEG logo in the part "file".
ServiceAnswer publishFolder(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = subscriptionRequester(request, context);
  if (uid.empty()) return subscriptionNeedsLogin();
  const std::string name = request.queryValue("circleName");
  const std::string folder = request.queryValue("sourceFolderId");
  if (name.empty() || folder.empty()) return ServiceAnswer::refusal(200, "请选择要发布的文件夹");
  if (const ServiceFormPart* logo = request.part("file")) {
    const std::string& bytes = logo->content;
    const bool jpeg = bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xD8;
    if (!jpeg || bytes.size() > kLogoLimit) return ServiceAnswer::refusal(200, "域图标必须是JPEG图片");
  }
  return ServiceAnswer::json({{"result", 1}});
}

// One level of the subscription market: the top level without "pid", else the
// entries of that market folder (none for an unknown one).
ServiceAnswer marketLevel(const ServiceRequest& request, ServiceContext& context) {
  if (request.queryValue("productId").empty() || request.queryValue("clientType").empty()) {
    return ServiceAnswer::refusal(400, "productId and clientType are needed");
  }
  return ServiceAnswer::json(
      {{"result", 1}, {"channelList", context.database.subscriptions(std::string(kMarketOwnerPrefix) + request.queryValue("pid"))}});
}

}  // namespace

// The my-subscriptions requests of the apps server (signed): the guest list of the
// unit's resources, subscribing, pinning, moving into folders and deleting a
// folder, each for the session's own subscriptions and folders; and the special
// topics a user made, page by page; the user's recent-use log and the section
// pages of its topics and journals; another person's list, the rights check of
// its resources, the publishing of a folder and the subscription market's levels. Cancelling is a route of the web
// pages' subscriptions.
void addSubscriptionRoutes(ServiceRoutes& routes) {
  const auto signedRoute = ServiceRoutes::Signing::Required;
  routes.add("apps", "/apis/subscribe/getGuestSubscirbe.jspx", signedRoute, guestList);
  routes.add("apps", "/apis/subscribe/addSubscribe.jspx", signedRoute, addSubscription);
  routes.add("apps", "/apis/subscribe/stickSubscribe.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) { return pinSubscription(request, context, 1); });
  routes.add("apps", "/apis/subscribe/cancelStickSubscribe.jspx", signedRoute,
             [](const ServiceRequest& request, ServiceContext& context) { return pinSubscription(request, context, 0); });
  routes.add("apps", "/apis/subscribe/moveFolderUserSubs.jspx", signedRoute, moveSubscriptions);
  routes.add("apps", "/apis/subscribe/delCustomFolder.jspx", signedRoute, deleteFolder);
  routes.add("special", "/apis/special/getHisSpecialList", signedRoute, specialTopicsOfUser);
  routes.add("apps", "/apis/log/getUserOperLogs.jspx", signedRoute, recentUseLog);
  routes.add("apps", "/apis/log/getUserOperLogSection.jspx", signedRoute, recentUseSection);
  routes.add("apps", "/apis/log/addUserOperLog.jspx", signedRoute, addRecentUse);
  routes.add("apps", "/apis/subscribe/getSubscribeByUid.jspx", signedRoute, subscriptionsOfUser);
  routes.add("apps", "/apis/right/checkResdataRights.jspx", signedRoute, resourceRights);
  routes.add("apps", "/apis/circle/createCircle.jspx", signedRoute, publishFolder);
  routes.add("apps", "/apis/app/getRecMarkets.jspx", signedRoute, marketLevel);
}
