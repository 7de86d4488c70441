#include "service/routes/FriendRoutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Strings.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"

namespace friend_routes_detail {

constexpr const char* kFriendshipFile = "friendships.json";
constexpr const char* kFriendContactsFixture = "contacts.json";

// The sample friend groups: the demo user's "读书会好友" (周以宁, 林浩然) and one of
// another user's, which the demo user may not change.
Json friendSampleGroups() {
  return Json{{"fg801", {{"owner", "80001"}, {"name", "读书会好友"}, {"members", {"80003", "810003"}}}},
              {"fg803", {{"owner", "80003"}, {"name", "同桌"}, {"members", {"80001"}}}}};
}

std::mutex& friendStateMutex() {
  static std::mutex* shared = new std::mutex();
  return *shared;
}

std::string friendIdText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return "";
}

// The whole state under the lock: {"friends": {uid: [...]}, "groups": {...},
// "requests": [...], "invitations": [...]}.
class FriendState {
 public:
  explicit FriendState(ServiceContext& context) : context_(context), lock_(friendStateMutex()) {
    const auto path = file();
    std::ifstream in(path);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      state_ = parseJsonLenient(text.str()).value_or(Json());
    }
    if (!state_.is_object()) {
      const Json fixture = context.database.fixtureDocument(kFriendContactsFixture).value_or(Json::object());
      Json friends = Json::object();
      const Json sample = fixture.value("friends", Json::object());
      for (const auto& [uid, list] : sample.items()) {
        Json entries = Json::array();
        for (const Json& entry : list)
          entries.push_back({{"uid", friendIdText(entry.value("uid", Json()))}, {"topsign", entry.value("topsign", 0)}});
        friends[uid] = std::move(entries);
      }
      state_ = {{"friends", friends}, {"groups", friendSampleGroups()}, {"requests", Json::array()},
                {"invitations", Json::array()}};
    }
  }

  Json& friends(const std::string& uid) {
    Json& all = state_["friends"];
    if (!all.contains(uid)) all[uid] = Json::array();
    return all[uid];
  }
  Json* friendEntry(const std::string& uid, const std::string& friendUid) {
    for (Json& entry : friends(uid))
      if (entry.value("uid", "") == friendUid) return &entry;
    return nullptr;
  }
  void unfriend(const std::string& uid, const std::string& friendUid) {
    Json& list = friends(uid);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& entry) { return entry.value("uid", "") == friendUid; }),
               list.end());
  }
  void befriend(const std::string& uid, const std::string& friendUid) {
    if (!friendEntry(uid, friendUid)) friends(uid).push_back({{"uid", friendUid}, {"topsign", 0}});
  }
  Json* group(const std::string& gid) {
    Json& groups = state_["groups"];
    return groups.contains(gid) ? &groups[gid] : nullptr;
  }
  Json& groups() { return state_["groups"]; }
  Json& list(const char* name) { return state_[name]; }

  bool save() {
    std::error_code error;
    std::filesystem::create_directories(context_.stateFolder, error);
    std::ofstream out(file(), std::ios::trunc);
    out << state_.dump();
    return static_cast<bool>(out);
  }

 private:
  std::string file() const { return (std::filesystem::path(context_.stateFolder) / kFriendshipFile).string(); }

  ServiceContext& context_;
  std::lock_guard<std::mutex> lock_;
  Json state_;
};

std::optional<ServiceAnswer> friendSignatureRefusal(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

ServiceAnswer friendRefusal(const std::string& text) { return ServiceAnswer::json({{"result", 0}, {"errorMsg", text}}); }

// Someone the service knows: a user with an account, or a person of a unit's
// directory. Accounts check friend requests; directory persons do not.
enum class FriendKind { Unknown, Account, DirectoryPerson };

FriendKind friendKindOf(ServiceContext& context, const std::string& uid) {
  if (uid.empty()) return FriendKind::Unknown;
  if (context.database.userById(uid)) return FriendKind::Account;
  const Json fixture = context.database.fixtureDocument(kFriendContactsFixture).value_or(Json::object());
  const Json units = fixture.value("units", Json::object());
  for (const auto& [unitId, unit] : units.items())
    for (const Json& person : unit.value("persons", Json::array()))
      if (friendIdText(person.value("uid", Json())) == uid) return FriendKind::DirectoryPerson;
  return FriendKind::Unknown;
}

// The person a request names, by uid or (when only that is given) passport uid "p<uid>".
std::string friendNamedIn(const ServiceRequest& request, const char* uidKey) {
  std::string uid = request.queryValue(uidKey);
  if (uid.empty()) {
    const std::string puid = request.queryValue("friendPuid");
    if (puid.size() > 1 && puid[0] == 'p') uid = puid.substr(1);
  }
  return uid;
}

using FriendHandler = ServiceAnswer (*)(const ServiceRequest&, ServiceContext&, const std::string& uid);

// Every friend route is signed in the contacts form and answers for a signed-in user.
ServiceRoutes::Handler friendRoute(FriendHandler handler) {
  return [handler](const ServiceRequest& request, ServiceContext& context) {
    if (auto refusal = friendSignatureRefusal(request, context)) return *refusal;
    const std::string uid = context.sessionUser(request);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
    return handler(request, context, uid);
  };
}

ServiceAnswer friendTopsign(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const bool star = request.queryValue("topsign") == "1";
  FriendState state(context);
  Json* entry = state.friendEntry(uid, request.queryValue("friend"));
  if (!entry) return friendRefusal("对方还不是您的好友");
  (*entry)["topsign"] = star ? 1 : 0;
  if (!state.save()) return friendRefusal("设置失败");
  return ServiceAnswer::json({{"result", 1}, {"data", {{"msg", star ? "已设为特别关注" : "已取消特别关注"}}}});
}

ServiceAnswer friendCancel(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const std::string friendUid = request.queryValue("friendid");
  FriendState state(context);
  if (!state.friendEntry(uid, friendUid)) return friendRefusal("对方还不是您的好友");
  state.unfriend(uid, friendUid);
  state.unfriend(friendUid, uid);
  for (auto& [gid, group] : state.groups().items()) {
    if (group.value("owner", "") != uid) continue;
    Json& members = group["members"];
    members.erase(std::remove(members.begin(), members.end(), Json(friendUid)), members.end());
  }
  if (!state.save()) return friendRefusal("删除失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除好友成功"}});
}

// Adding: a directory person becomes a friend at once; a user with an account
// checks requests, so the client is asked for a validation message.
ServiceAnswer friendNeedValidate(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const std::string friendUid = friendNamedIn(request, "friendid");
  const FriendKind kind = friendKindOf(context, friendUid);
  if (kind == FriendKind::Unknown) return friendRefusal("该用户不存在");
  if (friendUid == uid) return friendRefusal("不能添加自己为好友");
  FriendState state(context);
  if (state.friendEntry(uid, friendUid)) return friendRefusal("对方已经是您的好友了");
  if (kind == FriendKind::Account) return ServiceAnswer::json({{"result", 2}, {"data", {{"friendid", friendUid}}}});
  state.befriend(uid, friendUid);
  state.befriend(friendUid, uid);
  if (!state.save()) return friendRefusal("添加失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "添加好友成功"}});
}

ServiceAnswer friendSendValidate(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const std::string friendUid = friendNamedIn(request, "friendid");
  if (friendKindOf(context, friendUid) == FriendKind::Unknown) return friendRefusal("该用户不存在");
  if (friendUid == uid) return friendRefusal("不能添加自己为好友");
  const std::string message = request.queryValue("msg");
  if (Strings::utf16Length(message) > 100) return friendRefusal("验证信息太长了");
  FriendState state(context);
  if (state.friendEntry(uid, friendUid)) return friendRefusal("对方已经是您的好友了");
  state.list("requests").push_back({{"from", uid}, {"to", friendUid}, {"msg", message}});
  if (!state.save()) return friendRefusal("发送失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "验证信息已发送"}});
}

ServiceAnswer friendInvite(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const std::string invited = request.queryValue("uid");
  if (friendKindOf(context, invited) == FriendKind::Unknown) return friendRefusal("该用户不存在");
  if (request.queryValue("phone").empty() && request.queryValue("email").empty())
    return friendRefusal("没有可以发送邀请的手机号或邮箱");
  FriendState state(context);
  state.list("invitations").push_back({{"from", uid}, {"to", invited}});
  if (!state.save()) return friendRefusal("发送失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "邀请已发送"}});
}

std::vector<std::string> friendCommaList(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  std::stringstream in(text);
  while (std::getline(in, item, ','))
    if (!item.empty()) items.push_back(item);
  return items;
}

// The user's friend groups, or with "gid" the members of one of them.
ServiceAnswer friendGroups(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  FriendState state(context);
  const std::string gid = request.queryValue("gid");
  Json list = Json::array();
  if (!gid.empty()) {
    const Json* group = state.group(gid);
    if (!group || group->value("owner", "") != uid) return friendRefusal("该好友分组不存在");
    for (const Json& member : group->value("members", Json::array())) list.push_back({{"uid", member}});
  } else {
    for (const auto& [id, group] : state.groups().items()) {
      if (group.value("owner", "") != uid) continue;
      list.push_back({{"id", id},
                      {"name", group.value("name", "")},
                      {"cnt", static_cast<long long>(group.value("members", Json::array()).size())},
                      {"updatetime", 0}});
    }
  }
  return ServiceAnswer::json({{"result", 1}, {"data", {{"list", list}, {"pageCount", 1}}}});
}

// Makes a friend group (a name, no "gid"), or changes the members of one of the
// user's groups: "fids" join, "dfids" leave; only the user's friends can join.
ServiceAnswer friendGroupMembers(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  FriendState state(context);
  const std::string gid = request.queryValue("gid");
  if (gid.empty()) {
    const std::string name = request.queryValue("name");
    if (name.empty()) return friendRefusal("分组名称不能为空");
    const std::string id = "fg" + std::to_string(state.groups().size() + 900);
    state.groups()[id] = {{"owner", uid}, {"name", name}, {"members", Json::array()}};
    if (!state.save()) return friendRefusal("创建失败");
    return ServiceAnswer::json({{"result", 1}, {"msg", "创建成功"}, {"data", {{"id", id}}}});
  }
  Json* group = state.group(gid);
  if (!group || group->value("owner", "") != uid) return friendRefusal("只能修改自己的好友分组");
  const auto joining = friendCommaList(request.queryValue("fids"));
  for (const std::string& member : joining)
    if (!state.friendEntry(uid, member)) return friendRefusal("只能把好友加入分组");
  Json& members = (*group)["members"];
  for (const std::string& member : friendCommaList(request.queryValue("dfids")))
    members.erase(std::remove(members.begin(), members.end(), Json(member)), members.end());
  for (const std::string& member : joining)
    if (std::find(members.begin(), members.end(), Json(member)) == members.end()) members.push_back(member);
  if (!state.save()) return friendRefusal("修改失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "修改成功"}});
}

}  // namespace friend_routes_detail

Json ServiceFriendships::friendsOf(ServiceContext& context, const std::string& uid) {
  friend_routes_detail::FriendState state(context);
  return state.friends(uid);
}

// The friend actions of the learning service: starring, removing, adding with or
// without a validation message, invitations and the members of friend groups,
// each signed in the contacts client's form and answered for the session's user.
void addFriendRoutes(ServiceRoutes& routes) {
  using namespace friend_routes_detail;
  const auto checkedInside = ServiceRoutes::Signing::None;  // checked by friendRoute in the contacts form
  routes.add("learning", "/apis/friend/updateFriendTopsign", checkedInside, friendRoute(friendTopsign));
  routes.add("learning", "/apis/friend/cancelUserFriend", checkedInside, friendRoute(friendCancel));
  routes.add("learning", "/apis/friend/needValidate", checkedInside, friendRoute(friendNeedValidate));
  routes.add("learning", "/apis/friend/sendValidate", checkedInside, friendRoute(friendSendValidate));
  routes.add("learning", "/apis/service/sendInviteMsg", checkedInside, friendRoute(friendInvite));
  routes.add("learning", "/apis/friend/getUserFriendGroup", checkedInside, friendRoute(friendGroups));
  routes.add("learning", "/apis/friend/addUserFriendGroup", checkedInside, friendRoute(friendGroupMembers));
}
