/*
 * Answers the friend requests of a signed-in user: each route passes friendRoute, which checks the
 * signature and then the session before the handler runs. A handler that reads or changes
 * friendships builds a FriendState, which locks one process-wide mutex, loads the JSON state from
 * disk and keeps both until the handler returns. Changes touch only that copy in memory, so a
 * handler has to call save() before it reports success, and a refusal without it leaves the file
 * as it was. People are looked up separately, in the accounts first and then in the contacts
 * fixture. ServiceFriendships::friendsOf reads the same state for callers outside the routes.
 */
#include "service/routes/FriendRoutes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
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
#include "service/routes/SamplePictures.h"

namespace friend_routes_detail {

// Written by FriendState::save() in the state folder. The contacts fixture below is only read: it
// gives the first friend lists and the directory persons.
constexpr const char* kFriendshipFile = "friendships.json";
constexpr const char* kFriendContactsFixture = "contacts.json";
// The push type the client opens as the friend request list.
constexpr int kFriendRequestPushType = 31;

// The sample friend groups: the demo user's "读书会好友" (周以宁, 林浩然) and one of
// another user's, which the demo user may not change.
Json friendSampleGroups() {
  // Keyed by group id, with the owner inside each group, so handlers have to compare "owner" with
  // the user before they show or change one. Members are uids as text.
  return Json{{"fg801", {{"owner", "80001"}, {"name", "读书会好友"}, {"members", {"80003", "810003"}}, {"updatetime", 1766000000000LL}}},
              {"fg803", {{"owner", "80003"}, {"name", "同桌"}, {"members", {"80001"}}}}};
}

// The sample friend requests: three the demo user received (two waiting, one agreed,
// one without a message) and three the demo user sent (agreed, refused, waiting).
Json friendSampleAsks() {
  // The status is 0 while waiting, 1 once agreed and -1 once refused; friendAnswer accepts only a
  // 0. The time is milliseconds written as text, the form friendSendValidate stores too.
  const auto ask = [](long long id, const char* from, const char* to, const char* msg, int status, const char* time) {
    return Json{{"id", id}, {"from", from}, {"to", to}, {"msg", msg}, {"status", status}, {"inserttime", time}};
  };
  return Json::array({ask(501, "810002", "80001", "我是林子涵，想加你为好友", 0, "1765951200000"),
                      ask(502, "810005", "80001", "一起讨论作业吧", 0, "1765954800000"),
                      ask(503, "810006", "80001", "", 1, "1765940000000"),
                      ask(504, "80001", "810007", "你好，我是林晓", 1, "1765930000000"),
                      ask(505, "80001", "810009", "读书会见过", -1, "1765925000000"),
                      ask(506, "80001", "820001", "想和你交流读书心得", 0, "1765920000000")});
}

// Allocated once and never deleted, so it stays valid for threads still running while static
// objects are destroyed at exit. It is not recursive: a thread that already holds a FriendState
// must not build a second one or call friendsOf.
std::mutex& friendStateMutex() {
  static std::mutex* shared = new std::mutex();
  return *shared;
}

// Gives a uid written as a number or as text one text form, so 80003 and "80003" compare equal.
// Anything else gives "".
std::string friendIdText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return "";
}

// The whole state under the lock: {"friends": {uid: [...]}, "groups": {...},
// "asks": [{"id", "from", "to", "msg", "status", "inserttime"}], "invitations": [...]}.
class FriendState {
 public:
  // The lock is taken before the file is read, so no other request can write between this load and
  // the save() that follows.
  explicit FriendState(ServiceContext& context) : context_(context), lock_(friendStateMutex()) {
    const auto path = file();
    std::ifstream in(path);
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      // Text that cannot be parsed becomes null, which the object test below treats like a missing
      // file.
      state_ = parseJsonLenient(text.str()).value_or(Json());
    }
    if (!state_.is_object()) {
      // Without a usable state file the friends come from the fixture. Nothing is written here:
      // the samples reach the disk with the first save().
      const Json fixture = context.database.fixtureDocument(kFriendContactsFixture).value_or(Json::object());
      Json friends = Json::object();
      const Json sample = fixture.value("friends", Json::object());
      for (const auto& [uid, list] : sample.items()) {
        Json entries = Json::array();
        // Only the uid as text and the star are kept. The text form matters, because friendEntry
        // and unfriend read "uid" as a string and compare it with uids from the query.
        for (const Json& entry : list)
          entries.push_back({{"uid", friendIdText(entry.value("uid", Json()))}, {"topsign", entry.value("topsign", 0)}});
        friends[uid] = std::move(entries);
      }
      state_ = {{"friends", friends}, {"groups", friendSampleGroups()}, {"invitations", Json::array()}};
    }
    // Filled in apart from the rest, so a stored state that has no "asks" key gets the sample
    // requests while its friends and groups stay as they are. An empty list counts as present, so
    // deleted requests do not come back.
    if (!state_.contains("asks")) state_["asks"] = friendSampleAsks();
  }

  // Someone without a list gets an empty one, so callers can loop or append at once. The reference
  // points into the state and is good only while this object lives.
  Json& friends(const std::string& uid) {
    Json& all = state_["friends"];
    if (!all.contains(uid)) all[uid] = Json::array();
    return all[uid];
  }
  // The entry in uid's own list, or null when friendUid is not in it. Friendship is stored once
  // per side, so this says nothing about the other person's list. Adding to or erasing from that
  // list makes the pointer invalid.
  Json* friendEntry(const std::string& uid, const std::string& friendUid) {
    for (Json& entry : friends(uid))
      if (entry.value("uid", "") == friendUid) return &entry;
    return nullptr;
  }
  // Removes one direction only; friendCancel calls it twice, with the uids swapped. Someone who is
  // not in the list changes nothing.
  void unfriend(const std::string& uid, const std::string& friendUid) {
    Json& list = friends(uid);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Json& entry) { return entry.value("uid", "") == friendUid; }),
               list.end());
  }
  // Also one direction only. An existing entry is left alone, so its star survives and no friend
  // is listed twice.
  void befriend(const std::string& uid, const std::string& friendUid) {
    if (!friendEntry(uid, friendUid)) friends(uid).push_back({{"uid", friendUid}, {"topsign", 0}});
  }
  // Tests with contains() first, because indexing an unknown id would add an empty group to the
  // state, and the next save() would store it.
  Json* group(const std::string& gid) {
    Json& groups = state_["groups"];
    return groups.contains(gid) ? &groups[gid] : nullptr;
  }
  Json& groups() { return state_["groups"]; }
  Json& list(const char* name) { return state_[name]; }
  // Null when no request has that id. The pointer is into the array, so adding or deleting a
  // request makes it invalid.
  Json* ask(long long id) {
    for (Json& entry : state_["asks"])
      if (entry.value("id", 0LL) == id) return &entry;
    return nullptr;
  }
  // One more than the highest id stored, and never below 501. With the sample requests 501 to 506
  // the next one is 507.
  long long nextAskId() {
    long long last = 500;
    for (const Json& entry : state_["asks"]) last = std::max(last, entry.value("id", 0LL));
    return last + 1;
  }

  bool save() {
    std::error_code error;
    // A failure here is not reported by itself: without the folder the file below does not open,
    // and the result is false.
    std::filesystem::create_directories(context_.stateFolder, error);
    std::ofstream out(file(), std::ios::trunc);
    // The whole state replaces the old text, which loses no other request's change because the
    // lock has been held since the load.
    out << state_.dump();
    return static_cast<bool>(out);
  }

 private:
  std::string file() const { return (std::filesystem::path(context_.stateFolder) / kFriendshipFile).string(); }

  ServiceContext& context_;
  // Held as a member, so it is released only when the whole FriendState goes out of scope, after
  // save() and after any answer built from the state.
  std::lock_guard<std::mutex> lock_;
  Json state_;
};

// Nothing when the signature is valid, else the finished 403 answer. The check takes the raw query
// text and the time in milliseconds (now() is in seconds), while the window is given in seconds.
std::optional<ServiceAnswer> friendSignatureRefusal(const ServiceRequest& request, ServiceContext& context) {
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// A refusal by a rule of the friend routes, told by "result" 0 and a text to show.
ServiceAnswer friendRefusal(const std::string& text) { return ServiceAnswer::json({{"result", 0}, {"errorMsg", text}}); }

// Someone the service knows: a user with an account, or a person of a unit's
// directory (the other schools' users among them). Accounts check friend
// requests; directory persons do not.
enum class FriendKind { Unknown, Account, DirectoryPerson };

// As made here it means nobody was found: the kind is Unknown and the texts are empty. Callers
// test the kind or an empty uid.
struct FriendPerson {
  FriendKind kind = FriendKind::Unknown;
  std::string uid, name, schoolId, schoolName;
};

// The person with that uid, or (with `byAccount`) that mobile number or e-mail address.
FriendPerson friendPersonOf(ServiceContext& context, const std::string& key, bool byAccount = false) {
  FriendPerson found;
  // Nobody has an empty key. Without this test a directory person with no phone number would match
  // an empty account.
  if (key.empty()) return found;
  const auto schoolOf = [&context](const std::string& unitId) {
    const auto unit = context.database.unit(unitId);
    return unit ? unit->value("name", "") : std::string();
  };
  const auto named = [&](const std::string& uid, const std::string& phone, const std::string& email) {
    return byAccount ? (phone == key || (!email.empty() && Strings::lowercase(email) == Strings::lowercase(key)))
                     : uid == key;
  };
  // Accounts go first, so a uid found both here and in a directory is an Account and has to be
  // asked before becoming a friend.
  if (const auto user = byAccount ? context.database.userByAccount(key) : context.database.userById(key))
    return {FriendKind::Account, user->uid, user->profile.value("name", ""), user->unitId, schoolOf(user->unitId)};
  // Looked up in the shared fixture, copying nothing: an ask's list names a person per ask.
  const std::shared_ptr<const Json> fixture = context.database.fixture(kFriendContactsFixture);
  if (!fixture || !fixture->is_object()) return found;
  const auto units = fixture->find("units");
  if (units == fixture->end() || !units->is_object()) return found;
  // The first match in the units' order wins. Units that are no object or have no array of persons
  // are passed over.
  for (const auto& [unitId, unit] : units->items()) {
    if (!unit.is_object()) continue;
    const auto persons = unit.find("persons");
    if (persons == unit.end() || !persons->is_array()) continue;
    for (const Json& person : *persons) {
      const std::string uid = friendIdText(person.value("uid", Json()));
      if (!named(uid, person.value("phone", ""), person.value("email", ""))) continue;
      return {FriendKind::DirectoryPerson, uid, person.value("name", ""), unitId, schoolOf(unitId)};
    }
  }
  return found;
}

// An empty uid gives Unknown, so the handlers that call this refuse a request that names nobody
// without a test of their own.
FriendKind friendKindOf(ServiceContext& context, const std::string& uid) { return friendPersonOf(context, uid).kind; }

// The person a request names, by uid or (when only that is given) passport uid "p<uid>".
std::string friendNamedIn(const ServiceRequest& request, const char* uidKey) {
  // The plain uid wins. Otherwise "p80003" gives "80003", while "p" alone or a text without the
  // leading p gives "", which callers treat as nobody.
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
  // The order matters: the session is looked at only once the signature holds, and a handler can
  // rely on a uid that is not empty. That uid comes from the session, never from the query, so
  // handlers compare any "uid" in the query with it or read it as another person.
  return [handler](const ServiceRequest& request, ServiceContext& context) {
    if (auto refusal = friendSignatureRefusal(request, context)) return *refusal;
    const std::string uid = context.sessionUser(request);
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录");
    return handler(request, context, uid);
  };
}

ServiceAnswer friendTopsign(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  // Anything but "1" takes the star away, a missing value too. Only the user's own entry changes;
  // the friend's list keeps its own star for the user.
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
  // Tested on the user's side only; the two calls below then remove both directions.
  if (!state.friendEntry(uid, friendUid)) return friendRefusal("对方还不是您的好友");
  state.unfriend(uid, friendUid);
  state.unfriend(friendUid, uid);
  // Only friends can be in a group, so the removed friend also leaves each group this user owns.
  // Other users' groups are passed over.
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
// Without a friend named, "account" (a mobile number or an e-mail address) names one.
ServiceAnswer friendNeedValidate(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  std::string friendUid = friendNamedIn(request, "friendid");
  const std::string account = request.queryValue("account");
  // The account counts only when no friend is named. If nobody has it, the uid stays empty and the
  // kind below is Unknown.
  if (friendUid.empty() && !account.empty()) friendUid = friendPersonOf(context, account, true).uid;
  // Looked up before FriendState is built, so the search through accounts and directories does not
  // hold up other friend requests.
  const FriendKind kind = friendKindOf(context, friendUid);
  if (kind == FriendKind::Unknown) return friendRefusal(account.empty() ? "该用户不存在" : "没有找到该手机号或邮箱的用户");
  if (friendUid == uid) return friendRefusal("不能添加自己为好友");
  FriendState state(context);
  if (state.friendEntry(uid, friendUid)) return friendRefusal("对方已经是您的好友了");
  // Result 2 changes nothing yet: it hands back the uid, which may have been found by account, for
  // the request with the message that friendSendValidate takes.
  if (kind == FriendKind::Account) return ServiceAnswer::json({{"result", 2}, {"data", {{"friendid", friendUid}}}});
  // A directory person cannot answer, so both directions are stored at once, as friendAnswer does
  // after an agreement.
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
  // Counted in UTF-16 units, not bytes: 100 Chinese characters pass and 101 do not, while an emoji
  // outside the basic plane counts as two. An empty message is allowed.
  if (Strings::utf16Length(message) > 100) return friendRefusal("验证信息太长了");
  FriendState state(context);
  if (state.friendEntry(uid, friendUid)) return friendRefusal("对方已经是您的好友了");
  // Taken under the same lock as the push_back and save() below, so two requests at once cannot
  // get the same id.
  const long long id = state.nextAskId();
  state.list("asks").push_back({{"id", id},
                                {"from", uid},
                                {"to", friendUid},
                                {"msg", message},
                                {"status", 0},
                                {"inserttime", std::to_string(static_cast<long long>(context.now() * 1000))}});
  // Saved before the push is queued, so nobody is told of a request that was not stored.
  if (!state.save()) return friendRefusal("发送失败");
  // The one asked hears of it on the devices bound to them.
  const std::string asker = friendPersonOf(context, uid).name;
  // The push id is built from the request's id: request 507 gives "fa507".
  context.database.queuePush(friendUid, {{"id", "fa" + std::to_string(id)},
                                         {"typeid", kFriendRequestPushType},
                                         {"cataname", "好友验证"},
                                         {"alert", asker + "请求加你为好友"},
                                         {"body", Json::object()}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "验证信息已发送"}});
}

ServiceAnswer friendInvite(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  // In this route "uid" in the query is the person invited, while the parameter uid is the one who
  // invites.
  const std::string invited = request.queryValue("uid");
  if (friendKindOf(context, invited) == FriendKind::Unknown) return friendRefusal("该用户不存在");
  if (request.queryValue("phone").empty() && request.queryValue("email").empty())
    return friendRefusal("没有可以发送邀请的手机号或邮箱");
  FriendState state(context);
  // Only the two uids are stored. The phone number or e-mail address has to be present but is not
  // kept.
  state.list("invitations").push_back({{"from", uid}, {"to", invited}});
  if (!state.save()) return friendRefusal("发送失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "邀请已发送"}});
}

// The user's requests, received and sent, newest first, each seen from the user:
// "other" is the other party.
ServiceAnswer friendAsks(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  if (request.queryValue("uid") != uid) return friendRefusal("只能查看自己的好友验证");
  FriendState state(context);
  std::vector<Json> mine;
  for (const Json& entry : state.list("asks"))
    if (entry.value("from", "") == uid || entry.value("to", "") == uid) mine.push_back(entry);
  // Compared as numbers, since the times are stored as text; one without a time counts as 0 and
  // goes last. For the demo user the samples come as 502, 501, 503, 504, 505, 506. Equal times
  // keep their stored order.
  std::stable_sort(mine.begin(), mine.end(), [](const Json& a, const Json& b) {
    return std::atoll(a.value("inserttime", "0").c_str()) > std::atoll(b.value("inserttime", "0").c_str());
  });
  Json list = Json::array();
  for (const Json& entry : mine) {
    const std::string from = entry.value("from", ""), to = entry.value("to", "");
    const FriendPerson other = friendPersonOf(context, from == uid ? to : from);
    // If the other party is no longer known, the uid from the request still fills "other", and the
    // name and school stay empty, so the entry can be shown and deleted.
    list.push_back({{"id", entry.value("id", 0LL)},
                    {"sender", from},
                    {"receiver", to},
                    {"other", other.uid.empty() ? (from == uid ? to : from) : other.uid},
                    {"othername", other.name},
                    {"otherschoolid", other.schoolId},
                    {"otherschoolname", other.schoolName},
                    {"pic", sampleAvatarAddress(context, from == uid ? to : from)},
                    {"msg", entry.value("msg", "")},
                    {"alias", ""},
                    {"status", entry.value("status", 0)},
                    {"inserttime", entry.value("inserttime", "")}});
  }
  // Unlike the other friend answers, the list itself stands under "msg" and "result" is true
  // instead of 1.
  return ServiceAnswer::json({{"result", true}, {"msg", list}});
}

// Agreeing to (1) or refusing (-1) a request the user received and has not answered;
// agreeing makes the two friends.
ServiceAnswer friendAnswer(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  const std::string status = request.queryValue("status");
  if (status != "1" && status != "-1") return friendRefusal("无效的验证答复");
  FriendState state(context);
  // A missing or unreadable "askid" becomes 0. Numbering starts at 501, so that finds no request
  // and is refused below.
  Json* entry = state.ask(std::atoll(request.queryValue("askid").c_str()));
  // Only the receiver may answer. A request the user sent and an unknown id get the same text.
  if (!entry || entry->value("to", "") != uid) return friendRefusal("只能答复发给自己的好友验证");
  // An answer is final: a second one would otherwise turn a refusal into a friendship or mark an
  // agreed request as refused.
  if (entry->value("status", 0) != 0) return friendRefusal("该好友验证已经处理过了");
  (*entry)["status"] = status == "1" ? 1 : -1;
  // If both had asked each other, agreeing to the second request adds nothing, because befriend
  // skips existing entries.
  if (status == "1") {
    state.befriend(uid, entry->value("from", ""));
    state.befriend(entry->value("from", ""), uid);
  }
  if (!state.save()) return friendRefusal("处理失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", status == "1" ? "已同意" : "已拒绝"}});
}

// Deleting one of the user's own requests, received or sent.
ServiceAnswer friendCancelAsk(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  if (request.queryValue("uid") != uid) return friendRefusal("只能删除自己的好友验证");
  FriendState state(context);
  const long long id = std::atoll(request.queryValue("askid").c_str());
  const Json* entry = state.ask(id);
  if (!entry || (entry->value("to", "") != uid && entry->value("from", "") != uid))
    return friendRefusal("只能删除自己的好友验证");
  // Both parties share one record, so deleting it removes it from the other's list too. A
  // friendship that came from it stays.
  Json& asks = state.list("asks");
  asks.erase(std::remove_if(asks.begin(), asks.end(), [id](const Json& item) { return item.value("id", 0LL) == id; }),
             asks.end());
  if (!state.save()) return friendRefusal("删除失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
}

// Empty parts are dropped: "80003,,810003" gives two uids and an empty text gives none.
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
    // Another user's group gets the same answer as one that does not exist.
    if (!group || group->value("owner", "") != uid) return friendRefusal("该好友分组不存在");
    for (const Json& member : group->value("members", Json::array())) list.push_back({{"uid", member}});
  } else {
    for (const auto& [id, group] : state.groups().items()) {
      if (group.value("owner", "") != uid) continue;
      // The demo user's sample group fg801 is listed with "cnt" 2. A group without members or a
      // time counts as 0 for either.
      list.push_back({{"id", id},
                      {"name", group.value("name", "")},
                      {"cnt", static_cast<long long>(group.value("members", Json::array()).size())},
                      {"updatetime", group.value("updatetime", Json(0))}});
    }
  }
  // Everything comes at once, so "pageCount" is 1 for groups and members alike.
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
    // The first free number: a count would hand a deleted group's successor an id in use.
    size_t number = state.groups().size() + 900;
    while (state.groups().contains("fg" + std::to_string(number))) ++number;
    const std::string id = "fg" + std::to_string(number);
    // Made later than every group before it, so lists show it first.
    long long latest = 1766000000000LL;
    // Goes over all users' groups. The stamp is the highest one plus a second, not the clock:
    // after 1766000000000 comes 1766000001000.
    for (const auto& [other, group] : state.groups().items())
      latest = std::max(latest, group.value("updatetime", 0LL));
    state.groups()[id] = {{"owner", uid}, {"name", name}, {"members", Json::array()}, {"updatetime", latest + 1000}};
    if (!state.save()) return friendRefusal("创建失败");
    return ServiceAnswer::json({{"result", 1}, {"msg", "创建成功"}, {"data", {{"id", id}, {"gid", id}}}});
  }
  Json* group = state.group(gid);
  if (!group || group->value("owner", "") != uid) return friendRefusal("只能修改自己的好友分组");
  const auto joining = friendCommaList(request.queryValue("fids"));
  // Every uid is checked before the first change, so one stranger in "fids" refuses the whole
  // request.
  for (const std::string& member : joining)
    if (!state.friendEntry(uid, member)) return friendRefusal("只能把好友加入分组");
  Json& members = (*group)["members"];
  // Leaving comes before joining, so a uid in both lists ends up as a member, moved to the end. A
  // uid that is not in the group is ignored.
  for (const std::string& member : friendCommaList(request.queryValue("dfids")))
    members.erase(std::remove(members.begin(), members.end(), Json(member)), members.end());
  for (const std::string& member : joining)
    if (std::find(members.begin(), members.end(), Json(member)) == members.end()) members.push_back(member);
  if (!state.save()) return friendRefusal("修改失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "修改成功"}});
}

// Renames one of the user's friend groups.
ServiceAnswer friendGroupRename(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  FriendState state(context);
  Json* group = state.group(request.queryValue("gid"));
  if (!group || group->value("owner", "") != uid) return friendRefusal("只能修改自己的好友分组");
  // Only the name changes: the id, the members and "updatetime" stay, so the group keeps its place
  // in a list sorted by time.
  const std::string name = request.queryValue("name");
  if (name.empty()) return friendRefusal("分组名称不能为空");
  (*group)["name"] = name;
  if (!state.save()) return friendRefusal("修改失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "修改成功"}});
}

// Deletes one of the user's friend groups; another user's group is refused.
ServiceAnswer friendGroupDelete(const ServiceRequest& request, ServiceContext& context, const std::string& uid) {
  FriendState state(context);
  const std::string gid = request.queryValue("gid");
  const Json* group = state.group(gid);
  if (!group || group->value("owner", "") != uid) return friendRefusal("只能删除自己的好友分组");
  // The pointer from the ownership check is invalid from here on. The members stay the user's
  // friends.
  state.groups().erase(gid);
  if (!state.save()) return friendRefusal("删除失败");
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
}

}  // namespace friend_routes_detail

// Returns a copy made under the lock, so the caller may keep it. Someone without friends gets an
// empty array, and that empty list is not saved.
Json ServiceFriendships::friendsOf(ServiceContext& context, const std::string& uid) {
  friend_routes_detail::FriendState state(context);
  return state.friends(uid);
}

// The friend actions of the learning service: starring, removing, adding with or
// without a validation message, the requests (listed, answered, deleted; a new one
// queues a push for the one asked), invitations and the members of friend groups,
// each signed in the contacts client's form and answered for the session's user.
void addFriendRoutes(ServiceRoutes& routes) {
  using namespace friend_routes_detail;
  // The route table does no check for these, so a handler registered without friendRoute would
  // answer unsigned requests.
  const auto checkedInside = ServiceRoutes::Signing::None;  // checked by friendRoute in the contacts form
  routes.add("learning", "/apis/friend/updateFriendTopsign", checkedInside, friendRoute(friendTopsign));
  routes.add("learning", "/apis/friend/cancelUserFriend", checkedInside, friendRoute(friendCancel));
  routes.add("learning", "/apis/friend/needValidate", checkedInside, friendRoute(friendNeedValidate));
  routes.add("learning", "/apis/friend/sendValidate", checkedInside, friendRoute(friendSendValidate));
  routes.add("learning", "/apis/service/sendInviteMsg", checkedInside, friendRoute(friendInvite));
  routes.add("learning", "/apis/friend/getUserFriendGroup", checkedInside, friendRoute(friendGroups));
  routes.add("learning", "/apis/friend/asks", checkedInside, friendRoute(friendAsks));
  routes.add("learning", "/apis/friend/answer", checkedInside, friendRoute(friendAnswer));
  routes.add("learning", "/apis/friend/cancelAsk", checkedInside, friendRoute(friendCancelAsk));
  // This path both makes a group and changes its members, depending on "gid"; the update path
  // below it only renames.
  routes.add("learning", "/apis/friend/addUserFriendGroup", checkedInside, friendRoute(friendGroupMembers));
  routes.add("learning", "/apis/friend/updateUserFriendGroup", checkedInside, friendRoute(friendGroupRename));
  routes.add("learning", "/apis/friend/delUserFriendGroup", checkedInside, friendRoute(friendGroupDelete));
}
