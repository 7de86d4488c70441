// The chat's requests: group chats made from picked members, members added, the
// group chat of a group, persons found by phone or mail, and a group chat's name,
// description (its settings' flags), invite code with its expiry and QR picture.
#include "service/routes/ChatRoutes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/GroupSampleData.h"
#include "service/routes/SamplePictures.h"

namespace chat_routes_detail {

constexpr const char* kContactsFixture = "contacts.json";

// What the service knows of its group chats, and the chat server's maker.
class ChatRoomState {
 public:
  // A room's invite code and its expiry, milliseconds since 1970.
  struct InviteCode {
    // Empty until createChatGroupIncode fills it; that emptiness is how the code is known to be
    // still unmade.
    std::string code;
    long long expireTime = 0;
  };

  // Guards every field below. It is held while the maker and namer run, and it is not recursive,
  // so neither callback may call back into ServiceChatRooms on the same thread.
  std::mutex mutex;
  // Without a maker, rooms are kept here and no chat server is asked.
  ServiceChatRooms::Maker maker;
  ServiceChatRooms::Namer namer;
  // Rooms by id, as last accepted by stand. The owner is kept apart from the members, so the two
  // together make up the room.
  std::map<std::string, ServiceChatRoom> rooms;
  // Invite codes by room id; an entry is made only for a room that is in `rooms`.
  std::map<std::string, InviteCode> codes;
  // One counter for both fallback room ids and invite codes, so the numbers of either kind may
  // have gaps.
  long long made = 0;

  // Makes or widens the room; false when the chat server refused.
  bool stand(const ServiceChatRoom& room) {
    // The maker is asked before the map changes, so a refusal leaves the stored room as it was.
    // Callers therefore edit a copy and pass it in, with the mutex already held.
    if (maker && !maker(room)) return false;
    rooms[room.id] = room;
    return true;
  }
};

ChatRoomState& state() {
  // Made on first use and not destroyed, so requests that still run while the program shuts down
  // find it intact.
  static ChatRoomState* shared = new ChatRoomState();
  return *shared;
}

std::optional<ServiceAnswer> signatureRefusal(const ServiceRequest& request, ServiceContext& context) {
  // The clock gives seconds and the check takes milliseconds, hence the factor of 1000. The
  // handlers registered with checkedInside call this first and go on only when it returns nullopt.
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// "[a,b]" as the ids it holds (empty entries dropped).
std::vector<std::string> bracketList(const std::string& text) {
  // Each bracket is optional, so "a,b" reads like "[a,b]".
  std::string inner = text;
  if (!inner.empty() && inner.front() == '[') inner.erase(0, 1);
  if (!inner.empty() && inner.back() == ']') inner.pop_back();
  std::vector<std::string> ids;
  size_t start = 0;
  // The bound includes inner.size(): after a closing comma, start equals the size, and substr then
  // gives an empty entry that is dropped. So [12, "34",] yields 12 and 34, and an empty text
  // yields nothing.
  while (start <= inner.size()) {
    const size_t comma = inner.find(',', start);
    std::string id = inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    // Spaces and quotes are removed anywhere in an entry, so quoted and bare ids come out alike.
    id.erase(std::remove_if(id.begin(), id.end(), [](char c) { return c == ' ' || c == '"'; }), id.end());
    if (!id.empty()) ids.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

// Brings ids to one form, so that 123 and "123" compare equal. Null, fractions and other types
// become "", which membersOf drops.
std::string idText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<long long>());
  return "";
}

// The sample group of an id, as the group service has it (the group page's own
// among them); null when there is none.
const Json* sampleGroup(const std::string& groupId) {
  // Parsed once and kept for the run, which keeps the returned pointers valid. If the sample text
  // does not parse, the list starts from an empty object; the group page's samples are added
  // before "groups" is taken out.
  static const Json groups = [] {
    Json data = parseJsonLenient(groupSampleDataText()).value_or(Json::object());
    addGroupPageSamples(data);
    return data.value("groups", Json::array());
  }();
  for (const Json& group : groups)
    if (idText(group.value("id", Json())) == groupId) return &group;
  return nullptr;
}

// The sample groups' members by group id.
std::vector<std::string> groupMembers(const std::string& groupId) {
  // Stays empty for an unknown group, so callers cannot tell that apart from a group without chat
  // members.
  std::vector<std::string> members;
  if (const Json* group = sampleGroup(groupId)) {
    for (const Json& member : group->value("members", Json::array())) {
      // Sample readers without accounts (they carry their own names) cannot chat.
      if (member.contains("name")) continue;
      members.push_back(idText(member.value("uid", Json())));
    }
  }
  return members;
}

// The contacts fixture's persons (uid, name, phone, email), and its departments' members.
class ChatDirectory {
 public:
  // Reads the fixture once for each directory object; a missing fixture means a directory without
  // persons.
  explicit ChatDirectory(ServiceContext& context)
      : fixture_(context.database.fixtureDocument(kContactsFixture).value_or(Json::object())) {}

  std::vector<Json> persons() const {
    std::vector<Json> all;
    // Held in a variable because items() only refers to the object it walks; called on the
    // temporary from value(), it would be left with a dead object.
    const Json units = fixture_.value("units", Json::object());
    for (const auto& [unitId, unit] : units.items())
      for (const Json& person : unit.value("persons", Json::array())) all.push_back(person);
    return all;
  }
  // Lists a department's members across all units. Someone entered twice is listed twice here;
  // membersOf removes the repeat.
  std::vector<std::string> department(const std::string& id) const {
    std::vector<std::string> members;
    for (const Json& person : persons())
      if (idText(person.value("dept", Json())) == id) members.push_back(idText(person.value("uid", Json())));
    return members;
  }
  // The person a user entry names by phone or mail.
  std::optional<Json> find(const Json& entry) const {
    // value() throws on anything but an object, so entries such as plain strings are turned away
    // first.
    if (!entry.is_object()) return std::nullopt;
    const std::string phone = entry.value("phone", "");
    const std::string email = entry.value("email", "");
    for (const Json& person : persons()) {
      // A phone or mail counts only when the entry gives one. Without the emptiness checks, an
      // entry with just a phone would match the first person who has no mail, since both read as
      // "". The first person who fits either one wins.
      if ((!phone.empty() && person.value("phone", "") == phone) ||
          (!email.empty() && person.value("email", "") == email))
        return person;
    }
    return std::nullopt;
  }

 private:
  Json fixture_;
};

// Everyone the four lists name, each once, in order: persons, departments'
// members, groups' members and the user entries that name someone.
std::vector<std::string> membersOf(const ServiceRequest& request, ServiceContext& context) {
  // Touches the contacts and sample groups but not the chat state, so it can be called with or
  // without the state's mutex held.
  ChatDirectory directory(context);
  std::vector<std::string> members;
  const auto add = [&members](const std::string& uid) {
    // Keeps the first place of a repeated id: persons 7 and 8 plus a department of 8 and 9 give 7,
    // 8, 9. Empty ids from idText end here.
    if (!uid.empty() && std::find(members.begin(), members.end(), uid) == members.end()) members.push_back(uid);
  };
  for (const auto& uid : bracketList(request.queryValue("members"))) add(uid);
  for (const auto& id : bracketList(request.queryValue("deptids")))
    for (const auto& uid : directory.department(id)) add(uid);
  for (const auto& id : bracketList(request.queryValue("circleIds")))
    for (const auto& uid : groupMembers(id)) add(uid);
  // Text that does not parse counts as no entries, so the other three lists still work.
  const Json users = parseJsonLenient(request.queryValue("users")).value_or(Json::array());
  // Looping over a JSON object would walk its values, so only a real list is accepted.
  if (users.is_array())
    for (const Json& entry : users)
      if (const auto person = directory.find(entry)) add(idText(person->value("uid", Json())));
  return members;
}

// This and the handlers' other refusals about sessions, rooms and members pass 200, while a bad
// signature passes 403.
ServiceAnswer needLogin() { return ServiceAnswer::refusal(200, "请先登录"); }

ServiceAnswer createChatGroup(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = signatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  // The owner in the query must be the session's user, so a room cannot be made in someone else's
  // name.
  if (request.queryValue("owner") != uid) return ServiceAnswer::refusal(200, "只能以自己的身份创建群聊");
  std::vector<std::string> members = membersOf(request, context);
  // The owner is stored apart from the members, so the caller is taken out of the list. Picking
  // only oneself leaves it empty and is refused below.
  members.erase(std::remove(members.begin(), members.end(), uid), members.end());
  if (members.empty()) return ServiceAnswer::refusal(200, "请选择群聊成员");
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  // Without a namer the id is built from the clock's seconds and the counter, such as
  // "cg1700000000x1"; the counter keeps two rooms made in the same second apart.
  const std::string id = rooms.namer ? rooms.namer()
                                     : "cg" + std::to_string(static_cast<long long>(context.now())) + "x" +
                                           std::to_string(++rooms.made);
  // The description starts as "{}", an empty settings object, which updateChatGroupInfo reads as
  // not muted.
  ServiceChatRoom room{id, request.queryValue("groupname"), "{}", uid, members};
  if (!rooms.stand(room)) return ServiceAnswer::refusal(200, "群聊创建失败");
  // The count adds the owner back: owner 1 who picks 1, 2, 3 and 2 gets members 2 and 3 and a
  // count of 3.
  return ServiceAnswer::json(
      {{"result", true}, {"msg", {{"groupid", room.id}, {"count", static_cast<long long>(members.size() + 1)}}}});
}

ServiceAnswer addChatMembers(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = signatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  const auto found = rooms.rooms.find(request.queryValue("groupid"));
  if (found == rooms.rooms.end()) return ServiceAnswer::refusal(200, "群聊不存在");
  // Works on a copy; the stored room changes only when stand accepts the wider one.
  ServiceChatRoom room = found->second;
  const bool inside = room.owner == uid || std::count(room.members.begin(), room.members.end(), uid) > 0;
  if (!inside) return ServiceAnswer::refusal(200, "你不在该群聊中，不能添加成员");
  // People already in the room are passed over without an error. With owner 1 and members 2 and 3,
  // a request for 1, 3 and 4 adds only 4.
  for (const auto& member : membersOf(request, context))
    if (member != room.owner && std::count(room.members.begin(), room.members.end(), member) == 0)
      room.members.push_back(member);
  if (!rooms.stand(room)) return ServiceAnswer::refusal(200, "添加成员失败");
  return ServiceAnswer::json({{"result", true}, {"msg", "添加成功"}});
}

ServiceAnswer groupChat(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = signatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  // The uid in the query must be the session's own, as with the owner in createChatGroup.
  if (request.queryValue("uid") != uid) return ServiceAnswer::refusal(200, "只能以自己的身份进入群聊");
  const std::string groupId = request.queryValue("circleId");
  std::vector<std::string> members = groupMembers(groupId);
  // Also covers a group id that is not in the samples. Past this check the group exists and has a
  // member, which the use of front() and of sampleGroup's pointer below relies on.
  if (members.empty()) return ServiceAnswer::refusal(200, "小组不存在");
  if (std::find(members.begin(), members.end(), uid) == members.end())
    return ServiceAnswer::refusal(200, "你不是该小组成员，不能进入小组群聊");
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  // The group's first chat member becomes the room's owner, whoever sends the request, and then
  // leaves the list because owner and members are kept apart. The room id is "circle" plus the
  // group id, so every member of the group arrives at the same room.
  const std::string owner = members.front();
  members.erase(members.begin());
  // The group's chat goes by the group's name.
  ServiceChatRoom room{"circle" + groupId, sampleGroup(groupId)->value("name", ""), "{}", owner, members};
  if (!rooms.stand(room)) return ServiceAnswer::refusal(200, "群聊创建失败");
  return ServiceAnswer::json(
      {{"result", true},
       {"msg", "ok"},
       {"data", {{"groupChatId", room.id}, {"groupChatMemcount", static_cast<long long>(members.size() + 1)}}}});
}

ServiceAnswer personsByPhoneOrMail(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = signatureRefusal(request, context)) return *refusal;
  if (context.sessionUser(request).empty()) return needLogin();
  ChatDirectory directory(context);
  // Uses the same "users" form and the same matching as membersOf, but answers with the persons'
  // details and leaves the rooms alone, so it takes no lock.
  const Json users = parseJsonLenient(request.queryValue("users")).value_or(Json::array());
  Json found = Json::array();
  if (users.is_array()) {
    for (const Json& entry : users) {
      const auto person = directory.find(entry);
      // Entries that match no one are left out, so the answer can be shorter than the request and
      // its positions need not correspond.
      if (!person) continue;
      // Every text field falls back to "", so a person with gaps in the fixture still has all the
      // keys; uid and status go through idText and are strings even when stored as numbers.
      found.push_back({{"uid", idText(person->value("uid", Json()))},
                       {"name", person->value("name", "")},
                       {"nick", person->value("nick", "")},
                       {"pic", samplePictureOr(context, person->value("pic", ""), idText(person->value("uid", Json())))},
                       {"phone", person->value("phone", "")},
                       {"email", person->value("email", "")},
                       {"status", idText(person->value("status", Json()))}});
    }
  }
  return ServiceAnswer::json({{"result", true}, {"msg", found}});
}

bool inRoom(const ServiceChatRoom& room, const std::string& uid) {
  // Both parts are needed, because the owner is not in the members list.
  return room.owner == uid || std::count(room.members.begin(), room.members.end(), uid) > 0;
}

// Declared long long so that the expiry in milliseconds is computed in 64 bits.
constexpr long long kInviteCodeDays = 90;
// Used for the route and for the picture address in the invite answer, which keeps the two equal.
constexpr const char* kChatGroupQRPath = "/apis/im/chatGroupQRCode";

// A group chat's name and description: any member may change them; they go onto
// the chat server's room.
ServiceAnswer updateChatGroupInfo(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = signatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  const auto found = rooms.rooms.find(request.queryValue("groupid"));
  if (found == rooms.rooms.end()) return ServiceAnswer::refusal(200, "群聊不存在");
  if (!inRoom(found->second, uid)) return ServiceAnswer::refusal(200, "你不在该群聊中，不能修改群聊");
  // Name and description are both changed on this copy, so a refused description also leaves the
  // name unchanged.
  ServiceChatRoom room = found->second;
  // hasQuery tells a missing parameter from an empty one: a missing name is left alone, an empty
  // one is refused.
  if (request.hasQuery("groupname")) {
    const std::string name = request.queryValue("groupname");
    // The size counts bytes, not characters; at three bytes for a common Chinese character in
    // UTF-8, 200 bytes hold 66 of them.
    if (name.empty() || name.size() > 200) return ServiceAnswer::refusal(200, "群名不合适");
    room.subject = name;
  }
  if (request.hasQuery("desc")) {
    const std::string description = request.queryValue("desc");
    // Also a limit in bytes. Unlike the name, the description may be empty.
    if (description.size() > 4000) return ServiceAnswer::refusal(200, "群描述太长");
    // Muting everyone is the owner's (the teacher's) right.
    const auto silentOf = [](const std::string& text) {
      // Text that is not a JSON object counts as not muted, and so does a "silent" that is
      // missing, zero or not a number, which includes true.
      const Json parsed = parseJsonLenient(text).value_or(Json::object());
      const auto found = parsed.is_object() ? parsed.find("silent") : parsed.end();
      return found != parsed.end() && found->is_number() && found->get<double>() != 0;
    };
    // Compares the old and new flags rather than refusing the flag itself, so a member may edit
    // the other settings of a muted room. Going from {"silent":1} to {} is refused to a member
    // just as the opposite is, while 1 to 2 counts as no change.
    if (silentOf(description) != silentOf(room.description) && room.owner != uid)
      return ServiceAnswer::refusal(200, "只有群主可以设置全员禁言");
    room.description = description;
  }
  if (!rooms.stand(room)) return ServiceAnswer::refusal(200, "修改群聊失败");
  return ServiceAnswer::json({{"result", true}, {"msg", "修改成功"}});
}

// The invite code of a group chat (made once, valid for 90 days) for a member.
ServiceAnswer createChatGroupIncode(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  // "cg" holds the group chat as JSON, of which only the id is read, as a number or as text.
  // Anything unreadable gives "", which is then looked up like any other id.
  const Json group = parseJsonLenient(request.queryValue("cg")).value_or(Json::object());
  const std::string id = group.is_object() ? idText(group.value("id", Json())) : "";
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  const auto found = rooms.rooms.find(id);
  if (found == rooms.rooms.end()) return ServiceAnswer::refusal(200, "群聊不存在");
  if (!inRoom(found->second, uid)) return ServiceAnswer::refusal(200, "你不在该群聊中");
  // operator[] adds a missing entry, so this comes after the room and membership checks; otherwise
  // requests for unknown ids would leave codes behind.
  ChatRoomState::InviteCode& code = rooms.codes[id];
  // Later calls return the same code, with the expiry the owner may have set since.
  if (code.code.empty()) {
    // The remainder lies between 0 and 899999, which keeps the number at six digits, 100000 to
    // 999999. If nothing else has used the counter, the first code is QC100001.
    code.code = "QC" + std::to_string(100000 + (++rooms.made % 900000));
    // Milliseconds since 1970: 90 days add 7,776,000,000, more than 32 bits hold. The product
    // starts with the long long constant, so each step is computed in 64 bits.
    code.expireTime = static_cast<long long>(context.now() * 1000) + kInviteCodeDays * 24 * 3600 * 1000;
  }
  const std::string base = "http://" + request.host;
  // The picture's size goes where the blanks are.
  const std::string picture = base + kChatGroupQRPath + "?id=" + id + "&w= &h= ";
  return ServiceAnswer::json({{"result", 1},
                              {"data",
                               {{"chatgroupId", id},
                                {"shortLink", base + "/g/" + code.code},
                                {"inviteCode", code.code},
                                {"code2Url", picture},
                                {"expireTime", code.expireTime}}}});
}

// A new expiry, by the group chat's owner only, later than now.
ServiceAnswer updateChatGroupIncode(const ServiceRequest& request, ServiceContext& context) {
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return needLogin();
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  const std::string id = request.queryValue("cgid");
  const auto found = rooms.rooms.find(id);
  const auto code = rooms.codes.find(id);
  // A room whose invite code was not yet made gets the same answer as an unknown room, so
  // createChatGroupIncode has to come first.
  if (found == rooms.rooms.end() || code == rooms.codes.end()) return ServiceAnswer::refusal(200, "群聊不存在");
  if (found->second.owner != uid) return ServiceAnswer::refusal(200, "只有群主可以设置有效期");
  // The caller must also name the current code, not just the room.
  if (request.queryValue("incode") != code->second.code) return ServiceAnswer::refusal(200, "邀请码不对");
  const std::string text = request.queryValue("expireTime");
  // At most 15 digits and nothing else, so the std::stoll below can neither throw nor overflow. A
  // sign, a space or a fraction is refused here.
  const bool digits = !text.empty() && text.size() < 16 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return ServiceAnswer::refusal(200, "有效期不对");
  const long long when = std::stoll(text);
  // Both sides are in milliseconds; a time equal to now is refused as well.
  if (when <= static_cast<long long>(context.now() * 1000)) return ServiceAnswer::refusal(200, "有效期必须晚于现在");
  code->second.expireTime = when;
  return ServiceAnswer::json({{"result", true}, {"msg", "设置成功"}});
}

// The QR picture of a group chat that has an invite code.
ServiceAnswer chatGroupQRCode(const ServiceRequest& request, ServiceContext&) {
  ChatRoomState& rooms = state();
  std::lock_guard lock(rooms.mutex);
  // The picture exists only once createChatGroupIncode has made a code for the room, so an id
  // without one gets 404.
  if (rooms.codes.count(request.queryValue("id")) == 0) return ServiceAnswer::refusal(404, "没有这张图片");
  ServiceAnswer answer;
  answer.contentType = "image/png";
  // The same sample picture serves every room; the size in the query is not read.
  answer.body = groupSampleQRCodePng();
  return answer;
}

}  // namespace chat_routes_detail

void ServiceChatRooms::setMaker(Maker maker) {
  auto& rooms = chat_routes_detail::state();
  std::lock_guard lock(rooms.mutex);
  rooms.maker = std::move(maker);
  // An empty maker only removes the old one; from then on stand accepts rooms without asking.
  if (!rooms.maker) return;
  // Stands the course rooms at the new chat server. It uses the state's own stand because the lock
  // is already held; the public one would lock again and hang. A refused room is not stored, and
  // the loop goes on with the next.
  for (const ServiceChatRoom& room : courseChatRooms()) rooms.stand(room);
}

void ServiceChatRooms::setNamer(Namer namer) {
  auto& rooms = chat_routes_detail::state();
  std::lock_guard lock(rooms.mutex);
  // An empty namer brings back the ids built from clock and counter.
  rooms.namer = std::move(namer);
}

// The way in for callers outside the handlers: takes the lock, then does the same as the state's
// stand, returning false when the chat server refuses.
bool ServiceChatRooms::stand(const ServiceChatRoom& room) {
  auto& rooms = chat_routes_detail::state();
  std::lock_guard lock(rooms.mutex);
  return rooms.stand(room);
}

void addChatRoutes(ServiceRoutes& routes) {
  namespace detail = chat_routes_detail;
  // None means that the route table does no checking of its own here, so a handler registered with
  // this value has to call signatureRefusal itself before anything else.
  const auto checkedInside = ServiceRoutes::Signing::None;  // the contacts form, checked by each route
  routes.add("learning", "/apis/im/creatChatGroups", checkedInside, detail::createChatGroup);
  routes.add("learning", "/apis/im/addUsersToGroupBatch", checkedInside, detail::addChatMembers);
  routes.add("learning", "/apis/user/getUser4CByEmailOrPhone", checkedInside, detail::personsByPhoneOrMail);
  routes.add("group", "/apis/circle/circleGroupChat", checkedInside, detail::groupChat);
  routes.add("learning", "/apis/im/updatetChatGroupsInfo", checkedInside, detail::updateChatGroupInfo);
  // The invite code's requests carry the session only, as the client sends them.
  routes.add("learning", "/apis/im/createChatGroupIncode", ServiceRoutes::Signing::None, detail::createChatGroupIncode);
  routes.add("learning", "/apis/im/updateChatGroupIncode", ServiceRoutes::Signing::None, detail::updateChatGroupIncode);
  // Registered under the constant that createChatGroupIncode puts into "code2Url", so the address
  // it hands out leads here.
  routes.add("learning", detail::kChatGroupQRPath, ServiceRoutes::Signing::None, detail::chatGroupQRCode);
}
