// The group service (role "group"): the user's groups and folders (filing, the
// user's order of both), recommended groups, one group (also by its QR code),
// members and managers, topics (new ones too), replies, praise, joining and
// leaving, and the refusals of editing, deleting, pinning and dismissing without
// the right. The user is always the session's; the "uid" the client sends is not
// trusted. What users change lives as long as the service runs.
#include <algorithm>
#include <memory>
#include <mutex>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include <optional>

#include "platform/core/Strings.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/routes/GroupMarketRoutes.h"
#include "service/SignedQuery.h"
#include "service/routes/GroupSampleData.h"
#include "service/routes/TopicPageRoutes.h"
#include "service/routes/TopicRoutes.h"
#include "service/routes/SamplePictures.h"

namespace {

// Answers the group service's requests from one in-memory state per service, copied from shared
// sample data. addGroupRoutes ties paths to handlers; groupRoute wraps most of them: it finds the
// session's user, takes the state's mutex and calls the handler, which looks up its group or
// topic, checks the user's role and reads or changes the Json records in place. Routes outside
// that wrapper take the same mutex themselves where they touch the state. A pointer to a record
// holds until its list grows, shrinks or is sorted, so handlers copy the ids they still need
// before such a change.
constexpr const char* kGroupRole = "group";
// Roles are numbers in a member's "manager" field and rights are tested by comparing them: above 0
// manages, 0 is a plain member, and exactly this value is the creator.
constexpr int64_t kCreatorRole = 5;
constexpr int64_t kInviteCodeDays = 90;
constexpr const char* kQRCodePath = "/apis/circle/qrcode/";
constexpr const char* kLogoPath = "/apis/circle/logo/";
constexpr size_t kLogoMaxBytes = 2u << 20;
// An upload's body is larger than its picture, as it also carries the form's boundaries and other
// fields. The extra 64 KB bring the cap to 2,162,688 bytes, so a picture of exactly 2 MB still
// reaches storeGroupLogo.
constexpr size_t kLogoBodyCap = kLogoMaxBytes + (64u << 10);

std::string groupText(const Json& object, const char* key) {
  // A missing key and a value without a text form both give "", so callers can compare the result
  // without testing for the key first.
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

int64_t groupNumber(const std::string& text, int64_t fallback) {
  // Zero and negative numbers fall back as well. groupPageOf depends on that, since it divides by
  // the page size: "pageSize=0" becomes 20.
  if (text.empty()) return fallback;
  const int64_t value = Strings::integerValue(text);
  return value > 0 ? value : fallback;
}

// One page of a list: {"pageCount", "allCount", "page", "pageSize", "list"}.
Json groupPageOf(const Json& items, const ServiceRequest& request) {
  const int64_t size = groupNumber(request.queryValue("pageSize"), 20);
  const int64_t page = groupNumber(request.queryValue("page"), 1);
  const int64_t count = static_cast<int64_t>(items.size());
  // 45 entries at 20 a page give 1 + 44 / 20 = 3 pages. An empty list still counts as one page.
  const int64_t pages = count == 0 ? 1 : 1 + (count - 1) / size;
  Json list = Json::array();
  // Written so that a page size of the whole 64-bit range (everything at once) cannot overflow.
  int64_t start = 0;
  // Dividing the count avoids a product that could overflow. With 45 entries of 20 a page, page 3
  // tests 20 > 22 and starts at 40, listing five; page 4 tests 20 > 15 and starts at 45, so its
  // list is empty while "page" still says 4.
  if (page > 1) start = size > count / (page - 1) ? count : (page - 1) * size;
  for (int64_t i = start; i < count && i - start < size; ++i) list.push_back(items[static_cast<size_t>(i)]);
  return {{"pageCount", pages}, {"allCount", count}, {"page", page}, {"pageSize", size}, {"list", list}};
}

}  // namespace

// The sample groups, topics and members every service starts from, made once per
// process (a test program starts many services).
const Json& groupServiceSamples() {
  // The language runs this initialisation once even when two services start at the same moment.
  // Text that does not parse leaves an empty object to add the samples to.
  static const Json samples = [] {
    Json data = parseJsonLenient(groupSampleDataText()).value_or(Json::object());
    addGroupPageSamples(data);
    // Replaces the member lists of groups it finds by id, so those groups must already be in the
    // data at this point.
    addMemberListSamples(data);
    addTopicPageSamples(data);
    addUserTopicSamples(data);
    addClassGroupSamples(data);
    return data;
  }();
  return samples;
}

namespace {

// The sample groups with what users did to them since the service started.
class GroupServiceState {
 public:
  // Copies the shared samples, so a change made in one service does not show in another, nor in
  // one started later.
  GroupServiceState() : data_(groupServiceSamples()) {}

  // Not recursive. Handlers under groupRoute and the work passed to the access functions run with
  // it held and must not lock it again.
  std::mutex mutex;

  // A given id decides alone; "bbsid" counts only when the id is empty, so a wrong id is not
  // rescued by a right bbsid. With both empty the result is null.
  Json* group(const std::string& id, const std::string& bbsid = "") {
    for (Json& group : data_["groups"]) {
      if ((!id.empty() && groupText(group, "id") == id) ||
          (id.empty() && !bbsid.empty() && groupText(group, "bbsid") == bbsid))
        return &group;
    }
    return nullptr;
  }
  Json* topic(const std::string& id) {
    for (Json& topic : data_["topics"])
      if (groupText(topic, "id") == id) return &topic;
    return nullptr;
  }
  Json& groups() { return data_["groups"]; }
  Json& topics() { return data_["topics"]; }
  const Json& replies() { return data_["replies"]; }
  Json& folders() { return data_["folders"]; }
  // Both the id and the owner must match, so a request cannot reach another user's folder by its
  // id.
  Json* folder(const std::string& id, const std::string& uid) {
    for (Json& folder : data_["folders"])
      if (groupText(folder, "id") == id && groupText(folder, "uid") == uid) return &folder;
    return nullptr;
  }
  // Takes a group out of every folder of the user.
  void unfile(const std::string& groupId, const std::string& uid) {
    // Ids are stored as Json strings, hence the comparison with Json(groupId). A group that is
    // filed nowhere is no error.
    for (Json& folder : data_["folders"]) {
      if (groupText(folder, "uid") != uid) continue;
      Json& ids = folder["groups"];
      ids.erase(std::remove(ids.begin(), ids.end(), Json(groupId)), ids.end());
    }
  }
  // The user's own order of top-level entries: keys "f<id>" (folders) and "g<id>" (groups).
  std::vector<std::string>& order(const std::string& uid) { return orders_[uid]; }
  Json& changeableReplies() { return data_["replies"]; }

  // The role of a user in a group (5 creator, 1 manager, 0 member), -1 for none.
  static int64_t role(const Json& group, const std::string& uid) {
    // A group needs its "members" list and a member its "manager" number: both are const here, so
    // a lookup does not add a missing key.
    for (const Json& member : group["members"])
      if (groupText(member, "uid") == uid) return JsonValues::integer(member["manager"]);
    return -1;
  }

  bool praised(const std::string& topicId, const std::string& uid) const { return praises_.count({topicId, uid}) > 0; }
  // True when the praise is new. A second one by the same user changes nothing and gives false,
  // which praiseTopic turns into a refusal.
  bool praise(const std::string& topicId, const std::string& uid) { return praises_.insert({topicId, uid}).second; }
  bool unpraise(const std::string& topicId, const std::string& uid) { return praises_.erase({topicId, uid}) > 0; }
  // The set is ordered by topic and then by uid, so the praisers come out in the text order of
  // their uids and not in the order in which they praised.
  std::vector<std::string> praisers(const std::string& topicId) const {
    std::vector<std::string> uids;
    for (const auto& [topic, uid] : praises_)
      if (topic == topicId) uids.push_back(uid);
    return uids;
  }
  size_t praiseCount(const std::string& topicId) const {
    return static_cast<size_t>(
        std::count_if(praises_.begin(), praises_.end(), [&](const auto& entry) { return entry.first == topicId; }));
  }
  bool requestJoin(const std::string& groupId, const std::string& uid) {
    return joinRequests_.insert({groupId, uid}).second;
  }
  bool hasRequested(const std::string& groupId, const std::string& uid) const {
    return joinRequests_.count({groupId, uid}) > 0;
  }
  // Uploaded logos by the name the service gave them.
  std::map<std::string, std::pair<std::string, std::string>>& logos() { return logos_; }  // name -> type, bytes

 private:
  // Owns the groups, topics, replies and folders. The accessors above hand out references into it,
  // so what they return may be used only while the mutex is held.
  Json data_;
  std::set<std::pair<std::string, std::string>> praises_;
  std::set<std::pair<std::string, std::string>> joinRequests_;
  std::map<std::string, std::vector<std::string>> orders_;
  std::map<std::string, std::pair<std::string, std::string>> logos_;
};

std::string groupUserName(ServiceContext& context, const std::string& uid) {
  // An empty result stands for a missing account, and memberObject uses it to fall back to the
  // name a sample member carries. An account without a profile name shows its user name.
  const auto user = context.database.userById(uid);
  if (!user) return "";
  const std::string name = groupText(user->profile, "name");
  return name.empty() ? user->username : name;
}


// What a user may do in a group: everything for its creator, the managing rights
// for a manager, leaving and posting for a member, joining for anyone else.
// Whether the user may give and take the manager role: the creator, or a manager of
// a group whose managers appoint managers.
bool groupMayAppoint(const Json& group, const std::string& uid) {
  const int64_t role = GroupServiceState::role(group, uid);
  // A missing "managersAppoint" counts as 0. Role 5 passes by itself, role 1 passes only with the
  // setting on, and roles 0 and -1 fail either way.
  return role == kCreatorRole || (role > 0 && JsonValues::integer(group.value("managersAppoint", Json(0))) == 1);
}

Json groupRights(const Json& group, const std::string& uid) {
  const int64_t role = GroupServiceState::role(group, uid);
  // The rights follow from one number: -1 leaves just joining; 0 gives posting, inviting, chat and
  // leaving instead; 1 adds the managing rights; 5 has those too but trades leaving for
  // dismissing. Appointing managers also depends on the group's setting.
  const int member = role >= 0, manager = role > 0, creator = role == kCreatorRole;
  const int appoints = groupMayAppoint(group, uid);
  return {{"groupAuth",
           {{"quit", member && !creator},
            {"join", !member},
            {"dismiss", creator},
            {"addMem", member},
            {"delMem", manager},
            {"modifyName", manager},
            {"showBarcode", member},
            {"addManager", appoints},
            {"modifyExpose", manager},
            {"modifyVisibleState", manager},
            {"groupChat", member},
            {"sendNotice", manager}}},
          {"operationAuth",
           {{"add", member}, {"delete", manager}, {"update", manager}, {"reply", member}, {"topSet", manager}}}};
}

// Sample pictures are kept as paths of this service; uploaded ones as whole addresses.
Json topicPictures(const Json& topic, const std::string& host) {
  // Works on a copy, so the stored topic keeps its paths and the answer gets the host this client
  // asked for. Whole and empty addresses stay as they are.
  Json pictures = topic.contains("imgs") ? topic["imgs"] : Json::array();
  for (Json& picture : pictures)
    for (const char* key : {"imgUrl", "litimg"})
      if (const std::string address = groupText(picture, key); !address.empty() && address[0] == '/')
        picture[key] = "http://" + host + address;
  return pictures;
}

// Writes a topic for one reader: "isPraise" depends on uid and the picture addresses on host,
// while the counts are the same for everybody.
Json topicObject(GroupServiceState& state, ServiceContext& context, const Json& topic, const std::string& uid,
                 const std::string& host) {
  const std::string id = groupText(topic, "id");
  int64_t replies = 0;
  const Json* last = nullptr;
  // A floor counts as one plus its sub-replies, so a floor with two of them adds 3. The last match
  // in stored order is taken as the newest, which holds while replies are appended in order of
  // time.
  for (const Json& reply : state.replies()) {
    if (groupText(reply, "topicId") != id) continue;
    replies += 1 + static_cast<int64_t>(reply["sub"].size());
    last = &reply;
  }
  Json object = {{"id", id},
          {"createrId", groupText(topic, "createrId")},
          {"createrName", groupUserName(context, groupText(topic, "createrId"))},
          {"photo", samplePersonPhoto(context, groupText(topic, "createrId"))},
          {"create_time", groupText(topic, "create_time")},
          {"title", groupText(topic, "title")},
          {"content", groupText(topic, "content")},
          {"content_imgs", topicPictures(topic, host)},
          {"attachment", topic.contains("attachment") ? topic["attachment"] : Json::array()},
          {"praise_count", state.praiseCount(id)},
          {"reply_count", replies},
          {"isPraise", state.praised(id, uid) ? 1 : 0},
          {"top", JsonValues::integer(topic["top"])},
          {"type", 0},
          {"readPersonCount", 0}};
  // The row's last-reply line: the newest floor.
  if (last)
    object["lastReply"] = {{"replyId", groupText(*last, "id")},
                           {"uid", groupText(*last, "createrId")},
                           {"name", groupUserName(context, groupText(*last, "createrId"))},
                           {"content", groupText(*last, "content")},
                           {"time", groupText(*last, "create_time")}};
  return object;
}

// The photos of a group's first four members: a group without a logo of its own
// shows them as its picture.
Json groupPhotoList(ServiceContext& context, const Json& group) {
  Json photos = Json::array();
  for (const Json& member : group["members"]) {
    if (photos.size() == 4) break;
    photos.push_back(samplePersonPhoto(context, groupText(member, "uid")));
  }
  return photos;
}

// Writes a group as one user sees it: membership, rights, pin and invite code depend on uid, the
// picture addresses on host. Handlers that change a group call it after the change, so that the
// answer shows the new state.
Json groupObject(GroupServiceState& state, ServiceContext& context, const Json& group, const std::string& uid,
                 const std::string& host) {
  const std::string id = groupText(group, "id");
  int64_t topics = 0;
  const Json* latest = nullptr;
  // Times are compared as text, which gives the right order while they have the same number of
  // digits. Of two topics with equal times the first one stays.
  for (const Json& topic : state.topics()) {
    if (groupText(topic, "circleId") != id) continue;
    ++topics;
    if (!latest || groupText(topic, "create_time") > groupText(*latest, "create_time")) latest = &topic;
  }
  const int64_t role = GroupServiceState::role(group, uid);
  // "status_join" tells membership. "check" is separate from it: 0 when a join request of this
  // user is on record, -2 when there is none.
  Json object = {{"id", id},
                 {"bbsid", groupText(group, "bbsid")},
                 {"name", groupText(group, "name")},
                 {"createrId", groupText(group, "createrId")},
                 {"createRealName", groupUserName(context, groupText(group, "createrId"))},
                 {"createTime", group["createTime"]},
                 {"mem_count", group["members"].size()},
                 {"topic_Count", topics},
                 {"status_join", role >= 0 ? 1 : 0},
                 {"check", state.hasRequested(id, uid) ? 0 : -2},
                 {"isCheck", JsonValues::integer(group["isCheck"])},
                 {"ispublic", JsonValues::integer(group["ispublic"])},
                 {"showQrcode", JsonValues::integer(group["showQrcode"])},
                 {"photoList", groupPhotoList(context, group)},
                 {"introduce", groupText(group, "introduce")},
                 {"nowTime", static_cast<int64_t>(context.now() * 1000)},
                 {"userAuth", groupRights(group, uid)["groupAuth"]}};
  // Pins are kept on the group as a list of uids, so one user's pin does not show as "top" to
  // another.
  const Json& pinnedBy = group.contains("pinnedBy") ? group["pinnedBy"] : Json::array();
  object["top"] = std::find(pinnedBy.begin(), pinnedBy.end(), Json(uid)) != pinnedBy.end() ? 1 : 0;
  // Managers always see the invite code and its QR code while they are on;
  // members only when the managers let them.
  const bool codeOn = JsonValues::integer(group["showQrcode"]) == 1;
  // A group that has not stored a choice lets its members see the code.
  const bool membersSee = group.contains("memberVisible") ? JsonValues::integer(group["memberVisible"]) == 1 : true;
  object["memberVisible"] = membersSee ? 1 : 0;
  object["showQrcode_img"] = codeOn && membersSee ? 1 : 0;
  // Without a stored end the code runs from the group's creation. For a group created at
  // 1764900000000, like the sample "9144", 90 days add 7776000000 and give 1772676000000.
  object["expireTime"] = group.contains("expireTime") ? groupText(group, "expireTime")
                                                      : std::to_string(JsonValues::integer(group["createTime"]) +
                                                                       kInviteCodeDays * 86400000LL);
  // Managers get the code even when members may not see it. A stranger's role of -1 fails both
  // tests, so the answer has no "inviteCode" and no "qrcode_img" at all.
  if (codeOn && (role > 0 || (role >= 0 && membersSee))) {
    object["inviteCode"] = groupText(group, "inviteCode");
    object["qrcode_img"] = "http://" + host + kQRCodePath + id + ".png";
  }
  if (group.contains("logo")) {
    const std::string logo = "http://" + host + kLogoPath + groupText(group, "logo");
    object["logo_img"] = {{"imgUrl", logo}, {"litimg", logo}};
  }
  // A group without topics gets neither key. "lastUpdateTime" is written as a number, although the
  // topic keeps its time as text.
  if (latest) {
    object["lastUpdateTime"] = Strings::integerValue(groupText(*latest, "create_time"));
    object["lastTopic"] = {{"topicId", groupText(*latest, "id")},
                           {"topicTitle", groupText(*latest, "title")},
                           {"topicContent", groupText(*latest, "content")},
                           {"createrId", groupText(*latest, "createrId")},
                           {"createrName", groupUserName(context, groupText(*latest, "createrId"))},
                           {"lastUpdateUid", groupText(*latest, "createrId")}};
  }
  return object;
}

// Also works for a member made up on the spot: topicPraisers passes one with just a uid and a
// role. Without an account the profile fields are empty strings.
Json memberObject(ServiceContext& context, const Json& member) {
  const std::string uid = groupText(member, "uid");
  const auto user = context.database.userById(uid);
  const Json profile = user ? user->profile : Json::object();
  return {{"uid", uid},
          {"puid", uid},
          // A sample member without an account carries its own name.
          {"name", groupUserName(context, uid).empty() ? groupText(member, "name") : groupUserName(context, uid)},
          {"pic", samplePersonPhoto(context, uid)},
          {"email", groupText(profile, "email")},
          {"phone", groupText(profile, "phone")},
          {"schoolname", groupText(profile, "dept")},
          {"manager", JsonValues::integer(member["manager"])}};
}

using GroupHandler =
    std::function<ServiceAnswer(const ServiceRequest&, ServiceContext&, GroupServiceState&, const std::string& uid)>;

// Every group route needs a session; the state is locked while it answers.
ServiceRoutes::Handler groupRoute(const std::shared_ptr<GroupServiceState>& state, GroupHandler handler) {
  // The shared pointer captured here keeps the state alive for as long as a route holds the
  // handler.
  return [state, handler](const ServiceRequest& request, ServiceContext& context) {
    const std::string uid = context.sessionUser(request);
    // Tested before the lock, so a request without a session does not wait for it. Behind this
    // line handlers can count on a uid that is not empty.
    if (uid.empty()) return ServiceAnswer::refusal(200, "请先登录", 2);
    // Held for the whole handler, so the checks it makes and the change that follows see the same
    // state.
    std::lock_guard lock(state->mutex);
    return handler(request, context, *state, uid);
  };
}

// A refusal whose text the client reads under "msg" (leaving) or "errorMsg".
ServiceAnswer groupRefusal(const std::string& text) {
  return ServiceAnswer::json({{"result", 0}, {"msg", text}, {"errorMsg", text}});
}

// The position of a top-level entry in the user's order; entries the user never
// placed come after the placed ones, in the service's own order.
size_t groupOrderPlace(const std::vector<std::string>& order, const std::string& key) {
  const auto it = std::find(order.begin(), order.end(), key);
  // Unplaced keys share one place, the size of the order: with two keys placed, a third gets 2.
  // The callers' stable sort then leaves such entries in their former order.
  return it == order.end() ? order.size() : static_cast<size_t>(it - order.begin());
}

Json* requestedGroup(const ServiceRequest& request, GroupServiceState& state) {
  return state.group(request.queryValue("circleId"), request.queryValue("bbsid"));
}

ServiceAnswer myGroups(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                       const std::string& uid) {
  Json data = Json::array();
  // Remembers the groups shown inside a folder, so that the second loop does not list them again
  // at the top level.
  std::set<std::string> filed;
  for (const Json& folder : state.folders()) {
    if (groupText(folder, "uid") != uid) continue;
    Json list = Json::array();
    for (const Json& id : folder["groups"]) {
      const Json* group = state.group(id.get<std::string>());
      // A filed id may name a group that is gone or that the user is no longer in. It is passed
      // over without being marked as filed.
      if (!group || GroupServiceState::role(*group, uid) < 0) continue;
      filed.insert(id.get<std::string>());
      Json object = groupObject(state, context, *group, uid, request.host);
      object["folderId"] = groupText(folder, "id");
      list.push_back(std::move(object));
    }
    data.push_back(
        {{"isFolder", 1}, {"id", groupText(folder, "id")}, {"name", groupText(folder, "name")}, {"list", list}});
  }
  for (const Json& group : state.groups()) {
    if (GroupServiceState::role(group, uid) < 0 || filed.count(groupText(group, "id")) || group.contains("classGroup"))
      continue;
    Json object = groupObject(state, context, group, uid, request.host);
    object["isFolder"] = 0;
    object["folderId"] = "0";  // the top level
    data.push_back(std::move(object));
  }
  const auto& order = state.order(uid);
  // The letter keeps a folder and a group with the same id apart. sortGroups writes its keys in
  // the same form, so the two must change together.
  const auto key = [](const Json& entry) {
    return std::string(JsonValues::integer(entry["isFolder"]) == 1 ? "f" : "g") + groupText(entry, "id");
  };
  // Entries the user never placed compare as equal, so the sort has to be stable to keep them as
  // built above: folders first, then groups.
  std::stable_sort(data.begin(), data.end(), [&](const Json& a, const Json& b) {
    return groupOrderPlace(order, key(a)) < groupOrderPlace(order, key(b));
  });
  return ServiceAnswer::json({{"result", 1}, {"data", data}});
}

// The older list: every joined group with its folder id, and the folders.
ServiceAnswer myGroupsAndFolders(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                                 const std::string& uid) {
  Json folders = Json::array();
  // Maps a group id to its folder and is filled before the groups are walked. A group missing from
  // it belongs to the top level, "0".
  std::map<std::string, std::string> folderOf;
  for (const Json& folder : state.folders()) {
    if (groupText(folder, "uid") != uid) continue;
    folders.push_back({{"id", Strings::integerValue(groupText(folder, "id"))}, {"name", groupText(folder, "name")}});
    for (const Json& id : folder["groups"]) folderOf[id.get<std::string>()] = groupText(folder, "id");
  }
  Json items = Json::array();
  for (const Json& group : state.groups()) {
    if (GroupServiceState::role(group, uid) < 0 || group.contains("classGroup")) continue;
    Json object = groupObject(state, context, group, uid, request.host);
    const auto filed = folderOf.find(groupText(group, "id"));
    object["folderId"] = filed == folderOf.end() ? "0" : filed->second;
    items.push_back(std::move(object));
  }
  // The folders are added after paging, so each page carries the complete folder list whatever its
  // number.
  Json data = groupPageOf(items, request);
  data["folder_list"] = folders;
  return ServiceAnswer::json({{"result", 1}, {"data", data}});
}

ServiceAnswer recommendedGroups(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                                const std::string& uid) {
  Json items = Json::array();
  // Joined groups drop out, and so do those marked "marketOnly", the mark resourceGroup puts on
  // the groups it opens.
  for (const Json& group : state.groups())
    if (GroupServiceState::role(group, uid) < 0 && !group.contains("marketOnly"))
      items.push_back(groupObject(state, context, group, uid, request.host));
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

ServiceAnswer oneGroup(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                       const std::string& uid) {
  // Membership is not asked for: a stranger gets the group too, with "status_join" 0 and without
  // the invite code.
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  return ServiceAnswer::json({{"result", 1}, {"data", groupObject(state, context, *group, uid, request.host)}});
}

// The group of a resource (a book's discussion, "info" {"name", "type", "sid"}): the
// sample one, else one the service opens for it on the first ask. It is open to
// every reader and left out of the recommendations.
ServiceAnswer resourceGroup(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                            const std::string& uid) {
  if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
  // A missing field or text that does not parse becomes a null Json. The is_object() tests turn
  // that into empty strings, and these end in the refusal for a missing type or sid.
  const Json info = parseJsonLenient(request.textField("info").value_or("")).value_or(Json());
  const std::string type = info.is_object() ? groupText(info, "type") : "";
  const std::string sid = info.is_object() ? groupText(info, "sid") : "";
  const std::string name = info.is_object() ? Strings::trimWhitespace(groupText(info, "name")) : "";
  if (type.empty() || sid.empty()) return groupRefusal("参数错误");
  // Type and sid identify the resource together, and the comparison is between whole objects, so
  // both must match. A group without "resource" gives a null Json, which does not equal the key.
  const Json key = {{"type", type}, {"sid", sid}};
  const auto found = std::find_if(state.groups().begin(), state.groups().end(),
                                  [&key](const Json& group) { return group.value("resource", Json()) == key; });
  if (found != state.groups().end())
    return ServiceAnswer::json({{"result", 1}, {"data", groupObject(state, context, *found, uid, request.host)}});
  if (name.empty()) return groupRefusal("参数错误");  // a new group goes by the resource's name
  // New ids start at 2001 and go one above the largest in use, so a group "9144" in the list makes
  // the next id at least 9145. An id that is not a positive number counts as 0 and does not raise
  // the result.
  int64_t next = 2001;
  for (const Json& group : state.groups()) next = std::max(next, groupNumber(groupText(group, "id"), 0) + 1);
  const std::string id = std::to_string(next);
  // Without members role() gives -1 for everybody until they join, and "isCheck" 0 lets them join
  // at once. No creator means that nobody starts with managing rights.
  state.groups().push_back({{"id", id}, {"bbsid", "bbs-" + id}, {"name", name}, {"createrId", ""},
                            {"createTime", static_cast<int64_t>(context.now() * 1000)}, {"isCheck", 0},
                            {"ispublic", 1}, {"showQrcode", 0}, {"categoryId", "1"}, {"marketOnly", true},
                            {"resource", key}, {"introduce", ""}, {"members", Json::array()}});
  return ServiceAnswer::json({{"result", 1}, {"data", groupObject(state, context, state.groups().back(), uid, request.host)}});
}

ServiceAnswer members(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                      const std::string& uid) {
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  // Only members see a group's members.
  if (GroupServiceState::role(*group, uid) < 0) return ServiceAnswer::refusal(200, "您不是该小组的成员");
  const std::string name = request.queryValue("name");
  Json items = Json::array();
  for (const Json& member : (*group)["members"]) {
    // The filter works on the built object, so it searches the name that is shown, whether from
    // the account or the sample entry. It runs before paging, which makes "allCount" the number of
    // matches.
    Json object = memberObject(context, member);
    if (name.empty() || groupText(object, "name").find(name) != std::string::npos) items.push_back(std::move(object));
  }
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

ServiceAnswer managers(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                       const std::string&) {
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  Json items = Json::array();
  // The test is above 0, so the creator appears in this list beside the managers.
  for (const Json& member : (*group)["members"])
    if (JsonValues::integer(member["manager"]) > 0) items.push_back(memberObject(context, member));
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

ServiceAnswer topicList(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                        const std::string& uid) {
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  const std::string words = request.queryValue("kw");
  Json items = Json::array();
  for (const Json& topic : state.topics()) {
    if (groupText(topic, "circleId") != groupText(*group, "id")) continue;
    // Title and content are joined and searched as one text, byte for byte, so upper and lower
    // case differ.
    if (!words.empty() && (groupText(topic, "title") + groupText(topic, "content")).find(words) == std::string::npos)
      continue;
    items.push_back(topicObject(state, context, topic, uid, request.host));
  }
  // Sorted before paging, so that page 1 holds the newest topics. Topics with the same time keep
  // their stored order.
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return groupText(a, "create_time") > groupText(b, "create_time");
  });
  Json data = groupPageOf(items, request);
  data["userAuth"] = groupRights(*group, uid);
  data["update_time"] = static_cast<int64_t>(context.now() * 1000);
  return ServiceAnswer::json({{"result", 1}, {"data", data}});
}

// The pinned topics of a group, newest first, all on one page.
ServiceAnswer pinnedTopicList(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                              const std::string& uid) {
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  Json items = Json::array();
  for (const Json& topic : state.topics())
    if (groupText(topic, "circleId") == groupText(*group, "id") && JsonValues::integer(topic["top"]) == 1)
      items.push_back(topicObject(state, context, topic, uid, request.host));
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return groupText(a, "create_time") > groupText(b, "create_time");
  });
  // Serves as the page size too, so the client sees one complete page; with nothing pinned both
  // numbers are 0.
  const int64_t count = static_cast<int64_t>(items.size());
  return ServiceAnswer::json({{"result", 1},
                              {"data",
                               {{"pageCount", 1}, {"allCount", count}, {"page", 1}, {"pageSize", count},
                                {"list", items}, {"userAuth", groupRights(*group, uid)}}}});
}

ServiceAnswer praiseTopic(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                          const std::string& uid) {
  const Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  // The group is reached through the topic, so the request has no say in which group's members are
  // asked. A topic whose group is gone is refused as for a stranger.
  const Json* group = state.group(groupText(*topic, "circleId"));
  if (!group || GroupServiceState::role(*group, uid) < 0) return ServiceAnswer::refusal(200, "加入小组后才能点赞");
  if (!state.praise(groupText(*topic, "id"), uid)) return ServiceAnswer::refusal(200, "已经赞过了");
  return ServiceAnswer::json({{"result", 1}, {"msg", "点赞成功"}});
}

// Who praised a topic, and who read it (the sample readers are the other members
// of its group), as the praise and reader lists page them.
ServiceAnswer topicPraisers(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                            const std::string& uid) {
  const Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  const Json* group = state.group(groupText(*topic, "circleId"));
  if (!group || GroupServiceState::role(*group, uid) < 0) return ServiceAnswer::refusal(200, "加入小组后才能查看");
  Json items = Json::array();
  for (const std::string& praiser : state.praisers(groupText(*topic, "id"))) {
    // Praises are stored without a time, so the rows share one fixed "insertTime". A made-up
    // member is enough for memberObject to find the name, photo and school.
    const Json person = memberObject(context, Json{{"uid", praiser}, {"manager", 0}});
    items.push_back({{"createUserName", person["name"]}, {"uphoto", person["pic"]}, {"createrUserId", praiser},
                     {"schoolName", person["schoolname"]}, {"insertTime", 1766000000000.0}});
  }
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

ServiceAnswer topicReaders(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                           const std::string& uid) {
  const Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  const Json* group = state.group(groupText(*topic, "circleId"));
  if (!group || GroupServiceState::role(*group, uid) < 0) return ServiceAnswer::refusal(200, "加入小组后才能查看");
  Json items = Json::array();
  // Readers are derived from the member list and not recorded, so their reading time is a fixed
  // number as well.
  for (const Json& member : (*group)["members"]) {
    if (groupText(member, "uid") == groupText(*topic, "createrId")) continue;
    Json person = memberObject(context, member);
    person["insertTime"] = 1766000000000.0;
    items.push_back(std::move(person));
  }
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

ServiceAnswer unpraiseTopic(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                            const std::string& uid) {
  const Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  // Membership is not asked for here, unlike in praiseTopic, so a user who has left the group can
  // still take a praise back.
  if (!state.unpraise(groupText(*topic, "id"), uid)) return ServiceAnswer::refusal(200, "还没有赞过");
  return ServiceAnswer::json({{"result", 1}, {"msg", "已取消赞"}});
}

ServiceAnswer joinGroup(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                        const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  // Comes before the group's own refusal text, so a member of a group that takes nobody in hears
  // of the membership instead.
  if (GroupServiceState::role(*group, uid) >= 0) return ServiceAnswer::refusal(200, "你已是小组成员");
  if (const std::string refusal = groupText(*group, "joinRefusal"); !refusal.empty()) return groupRefusal(refusal);
  // The user is not added here: the request goes on record and "check" 0 is answered, where an
  // immediate join answers 1. A repeated request gets the same answer and is not stored twice.
  if (JsonValues::integer((*group)["isCheck"]) == 1) {
    state.requestJoin(groupText(*group, "id"), uid);
    return ServiceAnswer::json({{"result", 1}, {"msg", "申请已提交，请等待管理员审核"}, {"data", {{"check", 0}}}});
  }
  (*group)["members"].push_back({{"uid", uid}, {"manager", 0}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "加入成功"}, {"data", {{"check", 1}}}});
}

// Deleting a topic: its author, or a manager of its group (editing is the publishing routes').
ServiceAnswer deleteTopic(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                          const std::string& uid) {
  const Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  const Json* group = state.group(groupText(*topic, "circleId"));
  // Authors may delete even when the group is gone or they have left it. For anyone else the group
  // must exist and their role in it be above 0.
  const bool allowed = groupText(*topic, "createrId") == uid || (group && GroupServiceState::role(*group, uid) > 0);
  if (!allowed) return ServiceAnswer::refusal(200, "无权删除他人的话题");
  // Copied first, because topic points into the list that the next statement shifts and shortens.
  const std::string id = groupText(*topic, "id");
  auto& topics = state.topics();
  topics.erase(std::remove_if(topics.begin(), topics.end(), [&](const Json& t) { return groupText(t, "id") == id; }),
               topics.end());
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
}

// Serves both pinning routes, with top 1 to pin and 0 to unpin. Setting the value a topic already
// has counts as success.
ServiceAnswer pinTopic(const ServiceRequest& request, ServiceContext&, GroupServiceState& state, const std::string& uid,
                       int64_t top) {
  Json* topic = state.topic(request.queryValue("topicId"));
  if (!topic) return ServiceAnswer::refusal(200, "话题不存在");
  const Json* group = state.group(groupText(*topic, "circleId"));
  if (!group || GroupServiceState::role(*group, uid) <= 0) return ServiceAnswer::refusal(200, "只有管理员可以置顶");
  (*topic)["top"] = top;
  return ServiceAnswer::json({{"result", 1}, {"msg", top ? "置顶成功" : "已取消置顶"}});
}

ServiceAnswer dismissGroup(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                           const std::string& uid) {
  const Json* group = requestedGroup(request, state);
  if (!group) return ServiceAnswer::refusal(200, "小组不存在");
  if (GroupServiceState::role(*group, uid) != kCreatorRole) return groupRefusal("只有创建者可以解散小组");
  // The id is copied and the members' folders are emptied of the group before the erase, since the
  // group and its member list are gone afterwards.
  const std::string id = groupText(*group, "id");
  for (const Json& member : (*group)["members"]) state.unfile(id, groupText(member, "uid"));
  auto& groups = state.groups();
  groups.erase(std::remove_if(groups.begin(), groups.end(), [&](const Json& g) { return groupText(g, "id") == id; }),
               groups.end());
  return ServiceAnswer::json({{"result", 1}, {"msg", "小组已解散"}});
}

ServiceAnswer quitGroup(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                        const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  const int64_t role = GroupServiceState::role(*group, uid);
  if (role < 0) return groupRefusal("你不是小组成员");
  // Dismissing takes exactly the creator's role, so a group whose creator had left could not be
  // dismissed. The creator has dismissGroup instead.
  if (role == kCreatorRole) return groupRefusal("创建者不能退出小组");
  Json& members = (*group)["members"];
  members.erase(std::remove_if(members.begin(), members.end(),
                               [&](const Json& member) { return groupText(member, "uid") == uid; }),
                members.end());
  // The pointer is still good after the erase above: the group's member list changed, not the list
  // of groups.
  state.unfile(groupText(*group, "id"), uid);
  return ServiceAnswer::json({{"result", 1}, {"msg", "已退出小组"}});
}

std::vector<std::string> groupCommaList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  // "12,,34" gives "12" from 0 to 2, skips the empty piece at 3, gives "34" from 4 to 6, and ends
  // with start at 7. A search that finds no comma is cut to the text's length, and an empty text
  // gives no items.
  while (start <= text.size()) {
    const size_t end = std::min(text.find(',', start), text.size());
    if (end > start) items.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// The members named in "uids" (a comma list) leave the group: the creator may
// remove anyone but itself, a manager plain members only.
ServiceAnswer removeMembers(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                            const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  const int64_t role = GroupServiceState::role(*group, uid);
  if (role <= 0) return groupRefusal("你没有删除成员的权限");
  const std::vector<std::string> uids = groupCommaList(request.queryValue("uids"));
  // This pass only checks, so one uid that may not be removed leaves the whole member list as it
  // was.
  for (const std::string& removed : uids) {
    if (removed.empty()) continue;
    const int64_t target = GroupServiceState::role(*group, removed);
    if (target < 0) return groupRefusal("该用户不是小组成员");
    // The creator cannot be removed. A manager can be removed by whoever may appoint managers: the
    // creator, or another manager where the group's setting allows it.
    if (target == kCreatorRole || (target > 0 && !groupMayAppoint(*group, uid))) return groupRefusal("你没有删除该成员的权限");
  }
  Json& members = (*group)["members"];
  // A uid named twice passes the checks twice, and its second erase simply finds nothing.
  for (const std::string& removed : uids) {
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const Json& member) { return groupText(member, "uid") == removed; }),
                  members.end());
    // The group also leaves the removed user's folders, so after joining again it shows at the top
    // level.
    state.unfile(groupText(*group, "id"), removed);
  }
  return ServiceAnswer::json(
      {{"result", 1}, {"msg", "删除成功"}, {"data", {{"allMemCount", static_cast<long long>(members.size())}}}});
}

// The outside people of an invitation, "[{"data":"…","name":"…"},…]": the names come
// with their marks escaped and every backslash doubled; the quoted texts are read
// pairwise as key and value.
std::vector<std::pair<std::string, std::string>> invitedOutsiders(const std::string& sent) {
  // Halving the doubled backslashes comes first: a quotation mark inside a name arrives behind two
  // of them, and the loop below expects one.
  const std::string text = Strings::replaceAll(sent, "\\\\", "\\");
  std::vector<std::string> quoted;
  std::string current;
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash takes the next character as it stands: before a quotation mark it gives the
    // mark, before n it gives the letter n, as escapes are not decoded. Outside quotes both
    // characters are dropped. One at the very end has no partner and is read as ordinary text.
    if (c == '\\' && i + 1 < text.size()) {
      if (inside) current += text[++i];
      else ++i;
      continue;
    }
    if (c == '"') {
      if (inside) quoted.push_back(current);
      current.clear();
      inside = !inside;
      continue;
    }
    if (inside) current += c;
  }
  std::vector<std::pair<std::string, std::string>> people;  // data, name
  std::string data, name;
  // For [{"data":"a","name":"b"}] the quoted texts are data, a, name, b, and two steps give the
  // person (a, b). "data" must come before its "name", since the name completes the person.
  // Clearing data keeps a person sent without one from inheriting the previous contact. A last
  // text without a partner is ignored.
  for (size_t i = 0; i + 1 < quoted.size(); i += 2) {
    if (quoted[i] == "data") data = quoted[i + 1];
    if (quoted[i] == "name") {
      name = quoted[i + 1];
      people.emplace_back(data, name);
      data.clear();
    }
  }
  return people;
}

// A member invites platform users ("uids"), outside people by mobile number or e-mail
// address ("eps_name": one with an account joins, the others are kept as invited) and
// departments ("deptids", kept as invited).
ServiceAnswer inviteMembers(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                            const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  // Role 0 is enough, in line with "addMem" in groupRights.
  if (GroupServiceState::role(*group, uid) < 0) return groupRefusal("你没有邀请成员的权限");
  const auto outsiders = invitedOutsiders(request.queryValue("eps_name"));
  const std::vector<std::string> uids = groupCommaList(request.queryValue("uids"));
  const std::vector<std::string> depts = groupCommaList(request.queryValue("deptids"));
  if (std::all_of(uids.begin(), uids.end(), [](const std::string& id) { return id.empty(); }) && outsiders.empty() &&
      std::all_of(depts.begin(), depts.end(), [](const std::string& id) { return id.empty(); }))
    return groupRefusal("请选择要邀请的成员");
  // Both keys exist before references to them are taken (adding a key may move the others).
  if (!(*group)["invited"].is_array()) (*group)["invited"] = Json::array();
  Json& members = (*group)["members"];
  Json& invited = (*group)["invited"];
  // Passing over people already in the group keeps an invitation from adding a second entry with
  // role 0 for a manager. It also covers somebody named both by uid and by contact.
  const auto join = [&](const std::string& id) {
    if (id.empty() || GroupServiceState::role(*group, id) >= 0) return;
    members.push_back({{"uid", id}, {"manager", 0}});
  };
  // Uids without an account are dropped silently, and the answer is still a success.
  for (const std::string& id : uids)
    if (context.database.userById(id)) join(id);
  for (const auto& [contact, name] : outsiders) {
    if (const auto user = context.database.userByAccount(contact)) join(user->uid);
    else invited.push_back({{"data", contact}, {"name", name}});
  }
  for (const std::string& dept : depts)
    if (!dept.empty()) invited.push_back({{"deptid", dept}});
  // Built after the changes, so "mem_count" already includes those who just joined, and
  // "allMemCount" carries the same number.
  Json data = groupObject(state, context, *group, uid, request.host);
  data["allMemCount"] = static_cast<int64_t>(members.size());
  return ServiceAnswer::json({{"result", 1}, {"msg", "邀请成功"}, {"data", data}});
}

// The creator (or a manager who may appoint) makes the members named in "uids" managers
// ("manager" 1) or takes it back (0).
ServiceAnswer setManagers(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                          const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  if (!groupMayAppoint(*group, uid)) return groupRefusal("只有创建者可以设置管理员");
  const int64_t manager = request.queryValue("manager") == "1" ? 1 : 0;
  const std::vector<std::string> uids = groupCommaList(request.queryValue("uids"));
  // Walks the members and not the uids, so a uid from outside the group is ignored without a
  // refusal.
  for (Json& member : (*group)["members"]) {
    const std::string id = groupText(member, "uid");
    if (std::find(uids.begin(), uids.end(), id) == uids.end()) continue;
    if (JsonValues::integer(member["manager"]) == kCreatorRole) return groupRefusal("不能更改创建者");
    member["manager"] = manager;
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", manager == 1 ? "已设为管理员" : "已取消管理员"}});
}

// Files a joined group in one of the user's folders, or at the top level ("0").
ServiceAnswer fileGroup(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                        const std::string& uid) {
  const Json* group = requestedGroup(request, state);
  if (!group || GroupServiceState::role(*group, uid) < 0) return groupRefusal("你不是小组成员");
  const std::string folderId = request.queryValue("folderId");
  // "0" needs no folder record. Any other id must be a folder of this user and is refused before
  // anything moves.
  Json* folder = folderId == "0" ? nullptr : state.folder(folderId, uid);
  if (folderId != "0" && !folder) return groupRefusal("文件夹不存在");
  const std::string id = groupText(*group, "id");
  // Taking the group out everywhere first keeps it in one folder at most, and is all that filing
  // at the top level needs. The folder pointer stays good, because unfile changes the id lists
  // inside the folders and not the list of folders.
  state.unfile(id, uid);
  if (folder) (*folder)["groups"].push_back(id);
  return ServiceAnswer::json({{"result", 1}, {"msg", "移动成功"}});
}

// The user's order of top-level folders and groups: a JSON list of {"id",
// "isFolder", "sort"} in the form field "circle_sort".
ServiceAnswer sortGroups(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                         const std::string& uid) {
  // The form field is preferred and the query parameter is the fallback. Unreadable text becomes a
  // null Json, which is refused as not being a list.
  const Json entries = parseJsonLenient(request.textField("circle_sort").value_or(request.queryValue("circle_sort"))).value_or(Json());
  if (!entries.is_array() || entries.empty()) return groupRefusal("排序数据有误");
  // The stored order is replaced only after the whole list has been read, so a bad entry leaves it
  // untouched. Ids are not looked up: a key that matches no entry has no effect in myGroups.
  std::vector<std::pair<int64_t, std::string>> placed;
  for (const Json& entry : entries) {
    if (!entry.is_object() || groupText(entry, "id").empty()) return groupRefusal("排序数据有误");
    const std::string kind = groupText(entry, "isFolder") == "1" ? "f" : "g";
    placed.emplace_back(Strings::integerValue(groupText(entry, "sort")), kind + groupText(entry, "id"));
  }
  // Entries with equal "sort" stay in the order sent. Folder 5 with sort 2 and group 7 with sort 1
  // become the keys g7, f5.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto& order = state.order(uid);
  std::vector<std::string> keys;
  for (const auto& [sort, key] : placed) keys.push_back(key);
  // Entries the list left out (a folder's groups, when one folder was ordered) keep their places after it.
  for (const std::string& key : order)
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  order = std::move(keys);
  return ServiceAnswer::json({{"result", 1}, {"msg", "排序成功"}});
}

// The order of the user's folders: "folderId" the ids joined by commas (type 0),
// or one folder moved to "index" (type 1).
ServiceAnswer sortFolders(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                          const std::string& uid) {
  std::vector<std::string> ids;
  const std::string list = request.queryValue("folderId");
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) ids.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  if (ids.empty()) return groupRefusal("文件夹不存在");
  if (request.queryValue("type") == "1") {
    // A move names exactly one folder. It is turned into the complete list of the user's folders,
    // so that both types share the check and the sort below.
    if (ids.size() != 1 || !state.folder(ids[0], uid)) return groupRefusal("文件夹不存在");
    std::vector<std::string> all;
    for (const Json& folder : state.folders())
      if (groupText(folder, "uid") == uid && groupText(folder, "id") != ids[0]) all.push_back(groupText(folder, "id"));
    // The index counts among the folders without the moved one and is held between 0 and their
    // number. With a, b, c, moving c to 0 gives c, a, b, and moving a to 9 gives b, c, a.
    const auto at = static_cast<size_t>(std::max<int64_t>(0, Strings::integerValue(request.queryValue("index"))));
    all.insert(all.begin() + static_cast<std::ptrdiff_t>(std::min(at, all.size())), ids[0]);
    ids = std::move(all);
  }
  // Checked before the sort, so an unknown folder or another user's changes nothing.
  for (const std::string& id : ids)
    if (!state.folder(id, uid)) return groupRefusal("文件夹不存在");
  Json& folders = state.folders();
  // The list holds the folders of all users. Those whose id is not named share the last place, and
  // the stable sort keeps them in their order behind the named ones.
  std::stable_sort(folders.begin(), folders.end(), [&](const Json& a, const Json& b) {
    return groupOrderPlace(ids, groupText(a, "id")) < groupOrderPlace(ids, groupText(b, "id"));
  });
  return ServiceAnswer::json({{"result", 1}, {"msg", "排序成功"}});
}

// A user's topics across the groups: the session user's own ("/apis/topic/myTopics"),
// or another user's ("/apis/topic/getUidTopicList", "uid") in the groups that are
// public or that the session user belongs to; newest first, "kw" filters, with
// the topic's group under "circle".
ServiceAnswer userTopicList(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                            const std::string& sessionUid, bool own) {
  const std::string author = own ? sessionUid : request.queryValue("uid");
  if (author.empty()) return groupRefusal("uid is needed");
  const std::string words = request.queryValue("kw");
  Json items = Json::array();
  for (const Json& topic : state.topics()) {
    if (groupText(topic, "createrId") != author) continue;
    const Json* group = state.group(groupText(topic, "circleId"));
    // A class group's topics are read on its class's discussion only.
    if (!group || group->contains("classGroup")) continue;
    // One's own topics show even from a group one has left. For another user's topics the role
    // asked for is that of the session user, who reads, and not that of the author.
    const bool visible = own || JsonValues::integer((*group)["ispublic"]) == 1 ||
                         GroupServiceState::role(*group, sessionUid) >= 0;
    if (!visible) continue;
    if (!words.empty() && (groupText(topic, "title") + groupText(topic, "content")).find(words) == std::string::npos)
      continue;
    // Written for the session user, so "isPraise" tells whether the reader praised the topic.
    Json object = topicObject(state, context, topic, sessionUid, request.host);
    object["circle"] = {{"cId", groupText(*group, "id")}, {"cName", groupText(*group, "name")}};
    items.push_back(std::move(object));
  }
  std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) {
    return groupText(a, "create_time") > groupText(b, "create_time");
  });
  return ServiceAnswer::json({{"result", 1}, {"data", groupPageOf(items, request)}});
}

// The counts the topic list of a user shows: topics and replies (sub-replies too).
Json userTopicCounts(GroupServiceState& state, const std::string& uid) {
  int64_t topics = 0, replies = 0;
  for (const Json& topic : state.topics()) {
    const Json* group = state.group(groupText(topic, "circleId"));
    if (groupText(topic, "createrId") == uid && !(group && group->contains("classGroup"))) ++topics;
  }
  // A floor and its sub-replies count for their own authors, so a sub-reply under somebody else's
  // floor is found too. A floor without a "sub" list still counts itself.
  for (const Json& reply : state.replies()) {
    if (groupText(reply, "createrId") == uid) ++replies;
    if (!reply.contains("sub") || !reply["sub"].is_array()) continue;
    for (const Json& sub : reply["sub"])
      if (groupText(sub, "createrId") == uid) ++replies;
  }
  return {{"topicCount", topics}, {"myReplyCount", replies}};
}

}  // namespace


// A new invite code of the group, running for 90 days from now: a group's code
// switched on, and a new group's (its code is on from the start).
void openInviteCode(Json& group, const ServiceContext& context) {
  // Made from the id, which the group must therefore have by now: "9144" gets "YQ9144" in place of
  // its sample code. The end is stored as text, the form in which groupObject reads it.
  group["inviteCode"] = "YQ" + groupText(group, "id");
  group["expireTime"] = std::to_string(static_cast<int64_t>(context.now() * 1000) + kInviteCodeDays * 86400000LL);
}

// Changes one setting of a group, for its managers: "name", "ispublic", "check",
// "showQrcode" (switching it on makes a new code that runs for 90 days),
// "memberVisible" or "expireTime" (milliseconds since 1970, in the future).
ServiceAnswer updateGroup(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                          const std::string& uid) {
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  if (GroupServiceState::role(*group, uid) <= 0) return groupRefusal("只有管理员可以修改小组信息");
  const auto given = [&](const char* key) { return request.hasQuery(key); };
  const auto flagValue = [&](const char* key) -> std::optional<int64_t> {
    const std::string value = request.queryValue(key);
    if (value != "0" && value != "1") return std::nullopt;
    return value == "1" ? 1 : 0;
  };
  // One request changes one setting. The first parameter found, in the order of the tests from
  // here down, is applied and answered, and the others are ignored.
  if (given("name")) {
    const std::string name = Strings::trimWhitespace(request.queryValue("name"));
    if (name.empty()) return groupRefusal("小组名称不能为空");
    // Counts UTF-16 units, so a common Chinese character counts as 1 and an emoji outside the
    // basic plane as 2. Blanks at the ends are already gone and do not use up the 16.
    if (Strings::utf16Length(name) > 16) return groupRefusal("小组名称不能超过16个字");
    (*group)["name"] = name;
    return ServiceAnswer::json({{"result", 1}, {"msg", "小组名称修改成功"}});
  }
  // "check" is the request's name for what the group stores as "isCheck"; the other two are stored
  // under their own names.
  for (const char* key : {"ispublic", "check", "memberVisible"}) {
    if (!given(key)) continue;
    const auto value = flagValue(key);
    if (!value) return groupRefusal("参数错误");
    (*group)[std::string(key) == "check" ? "isCheck" : key] = *value;
    return ServiceAnswer::json({{"result", 1}, {"msg", "设置成功"}});
  }
  if (given("showQrcode")) {
    const auto value = flagValue("showQrcode");
    if (!value) return groupRefusal("参数错误");
    (*group)["showQrcode"] = *value;
    // Switching off leaves the stored code in place; groupObject and the QR code route hide it by
    // looking at "showQrcode".
    if (*value == 0) return ServiceAnswer::json({{"result", 1}, {"msg", "邀请码已关闭"}});
    const std::string id = groupText(*group, "id");
    openInviteCode(*group, context);
    // A choice the managers made earlier survives switching the code on again. Without one,
    // members may see it.
    if (!group->contains("memberVisible")) (*group)["memberVisible"] = 1;
    Json data = groupRights(*group, uid);
    data["inviteCode"] = groupText(*group, "inviteCode");
    data["expireTime"] = groupText(*group, "expireTime");
    data["qrcode_img"] = "http://" + request.host + kQRCodePath + id + ".png";
    data["memberVisible"] = JsonValues::integer((*group)["memberVisible"]);
    data["showQrcode"] = 1;
    return ServiceAnswer::json({{"result", 1}, {"msg", "邀请码已开启"}, {"data", data}});
  }
  if (given("expireTime")) {
    const int64_t when = Strings::integerValue(request.queryValue("expireTime"));
    // Both sides are milliseconds. The present moment is refused too, and so is a value that reads
    // as 0.
    if (when <= static_cast<int64_t>(context.now() * 1000)) return groupRefusal("有效期必须晚于现在");
    (*group)["expireTime"] = std::to_string(when);
    return ServiceAnswer::json({{"result", 1}, {"msg", "有效期设置成功"}});
  }
  return groupRefusal("参数错误");
}

// A new logo for a group its managers upload: one PNG or JPEG picture (field
// "file") of at most 2 MB.
// Keeps a logo picture (PNG or JPEG, at most 2 MB) as the group's; the refusal's text
// when it is none of those.
std::optional<std::string> storeGroupLogo(GroupServiceState& state, Json& group, const std::string& content) {
  // Gives no value on success and the refusal's text otherwise, so for the callers a result that
  // tests true means failure.
  if (content.empty()) return "没有收到图片";
  if (content.size() > kLogoMaxBytes) return "图片不能超过2MB";
  static const std::string pngStart("\x89PNG\r\n\x1a\n", 8);
  // The kind is read from the first bytes, not from the file's name or the type the client states.
  // Content shorter than the eight bytes compares as different.
  const bool png = content.compare(0, pngStart.size(), pngStart) == 0;
  const bool jpeg = content.size() > 3 && static_cast<unsigned char>(content[0]) == 0xFF &&
                    static_cast<unsigned char>(content[1]) == 0xD8;
  if (!png && !jpeg) return "只能上传PNG或JPEG图片";
  // Stored logos stay in the map, so the count grows and a new upload gets a new name: a PNG for
  // group 1001 after two earlier logos becomes "1001-3.png". A client that caches by address
  // therefore fetches the new picture.
  const std::string name = groupText(group, "id") + "-" + std::to_string(state.logos().size() + 1) + (png ? ".png" : ".jpg");
  state.logos()[name] = {png ? "image/png" : "image/jpeg", content};
  // The group keeps just the name. groupObject puts host and path in front, and the logo route
  // finds the bytes by it.
  group["logo"] = name;
  return std::nullopt;
}

ServiceAnswer uploadLogo(const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                         const std::string& uid) {
  if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
  Json* group = requestedGroup(request, state);
  if (!group) return groupRefusal("小组不存在");
  if (GroupServiceState::role(*group, uid) <= 0) return groupRefusal("只有管理员可以修改小组头像");
  const ServiceFormPart* file = request.part("file");
  // A missing "file" part goes in as empty content and gets the refusal storeGroupLogo has for
  // that.
  if (const auto refused = storeGroupLogo(state, *group, file ? file->content : std::string())) return groupRefusal(*refused);
  return ServiceAnswer::json({{"result", 1},
                              {"msg", "上传成功"},
                              {"data", {{"logo", "http://" + request.host + kLogoPath + groupText(*group, "logo")}}}});
}

// A new group of the user's (the creator), with the invited accounts of "uids" as
// members and the logo of the first file part, if any.
ServiceAnswer createGroup(const ServiceRequest& request, ServiceContext& context, GroupServiceState& state,
                          const std::string& uid) {
  if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
  const std::string name = Strings::trimWhitespace(request.queryValue("name"));
  if (name.empty()) return groupRefusal("小组名称不能为空");
  if (Strings::utf16Length(name) > 16) return groupRefusal("小组名称不能超过16个字");
  // For "ispublic", and below for "uids" and "introduce", a form field wins over the query value
  // of the same name.
  const std::string check = request.queryValue("check"), visible = request.textField("ispublic").value_or(request.queryValue("ispublic"));
  if ((check != "0" && check != "1") || (visible != "0" && visible != "1")) return groupRefusal("参数错误");
  // Counts ids as resourceGroup does. Both look at the whole list, so a new id differs from those
  // in use, whichever of the two made them.
  int64_t next = 2001;
  for (const Json& group : state.groups()) next = std::max(next, groupNumber(groupText(group, "id"), 0) + 1);
  const std::string id = std::to_string(next);
  Json members = Json::array({{{"uid", uid}, {"manager", kCreatorRole}}});
  // Accounts that do not exist are passed over. So is the creator's own uid, which already stands
  // in the list with role 5.
  for (const std::string& invited : groupCommaList(request.textField("uids").value_or(request.queryValue("uids"))))
    if (!invited.empty() && invited != uid && context.database.userById(invited)) members.push_back({{"uid", invited}, {"manager", 0}});
  Json group = {{"id", id}, {"bbsid", "bbs-" + id}, {"name", name}, {"createrId", uid},
                {"createTime", static_cast<int64_t>(context.now() * 1000)}, {"isCheck", check == "1" ? 1 : 0},
                {"ispublic", visible == "1" ? 1 : 0}, {"showQrcode", 1}, {"categoryId", "1"},
                {"introduce", request.textField("introduce").value_or(request.queryValue("introduce"))}, {"members", members}};
  openInviteCode(group, context);
  // Takes the first part that has a file name and leaves later ones. The group is not in the list
  // yet, so a refused logo means that no group is created.
  for (const auto& part : request.parts) {
    if (part.fileName.empty()) continue;
    if (const auto refused = storeGroupLogo(state, group, part.content)) return groupRefusal(*refused);
    break;
  }
  state.groups().push_back(group);
  Json data = groupObject(state, context, state.groups().back(), uid, request.host);
  data["allMemCount"] = static_cast<int64_t>(members.size());
  return ServiceAnswer::json({{"result", 1}, {"msg", "创建成功"}, {"data", data}});
}

// The join requests, invitations and notices of the inbox, per user: every kind the
// inbox shows, for the demo account.
Json groupJoinCheckSamples() {
  // Keyed by the uid whose inbox it is. groupAnswerCheck settles entries of "type" 0, a request to
  // join, or 2, an invitation, while "isCheck" is 0. That makes c1, c2, c4 and c9 open here; the
  // others get the text for one already handled.
  return parseJsonLenient(R"json({
    "80001": [
      {"id": "c1", "type": 0, "isCheck": 0, "circleId": "1011", "c_name": "毕业论文交流", "personId": "80002",
       "u_name": "周以宁", "u_schoolName": "青川大学图书馆", "joinDesc": "想一起交流论文写作", "checkTime": "1765958400000"},
      {"id": "c2", "type": 0, "isCheck": 0, "circleId": "1011", "c_name": "毕业论文交流", "personId": "80003",
       "u_name": "林雨桐", "u_schoolName": "", "joinDesc": "", "checkTime": "1765944000000"},
      {"id": "c3", "type": 0, "isCheck": 2, "circleId": "1001", "c_name": "青川读书会", "personId": "80004",
       "u_name": "陈思远", "u_schoolName": "青川大学", "joinDesc": "喜欢读书", "checkTime": "1765900000000"},
      {"id": "c4", "type": 2, "isCheck": 0, "circleId": "1003", "c_name": "校园跑团", "personId": "80003",
       "u_name": "林雨桐", "u_schoolName": "青川大学", "checkTime": "1765880000000"},
      {"id": "c5", "type": 1, "isCheck": 1, "circleId": "1004", "c_name": "考研互助小组", "checkTime": "1765860000000"},
      {"id": "c6", "type": 1, "isCheck": 0, "circleId": "1003", "c_name": "校园跑团", "checkTime": ""},
      {"id": "c7", "type": 3, "isCheck": -1, "circleId": "1007", "c_name": "程序设计竞赛", "checkPersonId": "80002",
       "checkPersonName": "周以宁", "check_schoolName": "青川大学图书馆", "checkTime": "1765800000000"},
      {"id": "c8", "type": -1, "isCheck": 0, "circleId": "1005", "c_name": "英语角", "personId": "80003",
       "u_name": "林雨桐", "u_schoolName": "青川大学", "checkTime": "1765700000000"},
      {"id": "c9", "type": 0, "isCheck": 0, "circleId": "1002", "c_name": "摄影爱好者", "personId": "80004",
       "u_name": "陈思远", "u_schoolName": "青川大学", "joinDesc": "求加入", "checkTime": "1765600000000"}
    ]
  })json").value_or(Json::object());
}

ServiceAnswer groupJoinCheckList(ServiceContext& context, const Json& checks, const std::string& uid) {
  // A copy, so the photo addresses are made for this answer and not stored. A user without entries
  // gets an empty list.
  Json list = checks.contains(uid) ? checks[uid] : Json::array();
  // The applicant's photo and the photo of the manager who decided.
  for (Json& entry : list) {
    if (const std::string person = groupText(entry, "personId"); !person.empty())
      entry["u_photo"] = samplePersonPhoto(context, person);
    if (const std::string decider = groupText(entry, "checkPersonId"); !decider.empty())
      entry["checkPersonPhoto"] = samplePersonPhoto(context, decider);
  }
  return ServiceAnswer::json(
      {{"result", 1}, {"data", {{"allCount", static_cast<int64_t>(list.size())}, {"list", list}}}});
}

// Agreeing (1) or refusing (-1) an undecided request of one's group or an invitation.
ServiceAnswer groupAnswerCheck(const ServiceRequest& request, GroupServiceState& state, Json& checks,
                               const std::string& uid) {
  const std::string answer = request.queryValue("isCheck");
  if (answer != "1" && answer != "-1") return groupRefusal("参数错误");
  if (!checks.contains(uid)) return groupRefusal("验证信息不存在");
  for (Json& check : checks[uid]) {
    if (groupText(check, "id") != request.queryValue("checkId")) continue;
    const int64_t kind = JsonValues::integer(check["type"]);
    // Kinds that need no decision get the same text as decided ones. Without the second test a
    // later answer could overturn an earlier one.
    if ((kind != 0 && kind != 2) || JsonValues::integer(check["isCheck"]) != 0) return groupRefusal("该验证已处理");
    Json* group = nullptr;
    for (Json& candidate : state.groups())
      if (groupText(candidate, "id") == groupText(check, "circleId")) group = &candidate;
    if (!group) return groupRefusal("小组不存在");
    // Asked only for a request. Somebody answering an invitation need not be in the group yet, and
    // role() would then give -1.
    if (kind == 0 && GroupServiceState::role(*group, uid) <= 0) return groupRefusal("你不是该小组的管理员");
    // Set after the refusals, so an entry turned away for a missing group or role stays undecided.
    check["isCheck"] = answer == "1" ? 1 : -1;
    // A request brings in the applicant, an invitation the user who answers: agreeing to c1 adds
    // 80002 to group 1011, agreeing to c4 adds 80001 to group 1003. Somebody already in the group
    // is not added again.
    const std::string joining = kind == 0 ? groupText(check, "personId") : uid;
    if (answer == "1" && GroupServiceState::role(*group, joining) < 0)
      (*group)["members"].push_back({{"uid", joining}, {"manager", 0}});
    return ServiceAnswer::json({{"result", 1}, {"msg", answer == "1" ? "已同意" : "已拒绝"}});
  }
  return groupRefusal("验证信息不存在");
}

ServiceAnswer picture(std::string type, std::string bytes) {
  ServiceAnswer answer;
  answer.contentType = std::move(type);
  answer.body = std::move(bytes);
  return answer;
}

void addGroupRoutes(ServiceRoutes& routes) {
  // One state for the whole service. The handlers below share it through this pointer, which keeps
  // it alive after the function returns.
  const auto state = std::make_shared<GroupServiceState>();
  // Adds the usual kind of route: signed, with a session and under the lock. It is used only
  // inside this function, so capturing by reference is enough.
  const auto add = [&](const char* path, GroupHandler handler) {
    routes.add(kGroupRole, path, ServiceRoutes::Signing::Required, groupRoute(state, std::move(handler)));
  };
  add("/apis/circle/myJoinCircles3", myGroups);
  add("/apis/circle/recomCircleList", recommendedGroups);
  add("/apis/circle/getCircle", oneGroup);
  add("/apis/circle/getBarCircle", oneGroup);
  add("/apis/circle/getCircle2", resourceGroup);
  add("/apis/circle/circleMems", members);
  add("/apis/cmem/managers", managers);
  add("/apis/topic/getTopicList", topicList);
  add("/apis/praise/addPraise", praiseTopic);
  add("/apis/praise/cancelPraise", unpraiseTopic);
  add("/apis/praise/getPraises", topicPraisers);
  // The notes client asks the topic's readers, signed in the notes' form.
  routes.add(kGroupRole, "/apis/topic/getTopicReadPerson", ServiceRoutes::Signing::None,
             [readers = groupRoute(state, topicReaders)](const ServiceRequest& request, ServiceContext& context) {
               // The route is added without the usual signing, so the signature is checked here.
               // The session check and the lock follow inside readers.
               const auto verdict = SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken,
                                                                context.settings.requestKey, context.now() * 1000.0,
                                                                context.settings.signatureWindowSeconds);
               if (verdict != SignedQuery::Verdict::Valid)
                 return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
               return readers(request, context);
             });
  add("/apis/topic/getTopTopicList", pinnedTopicList);
  add("/apis/cmem/joinCircle", joinGroup);
  add("/apis/topic/deleteTopic", deleteTopic);
  add("/apis/topic/topSet", [](const ServiceRequest& r, ServiceContext& c, GroupServiceState& s, const std::string& u) {
    return pinTopic(r, c, s, u, 1);
  });
  add("/apis/topic/topCancel", [](const ServiceRequest& r, ServiceContext& c, GroupServiceState& s,
                                  const std::string& u) { return pinTopic(r, c, s, u, 0); });
  add("/apis/circle/disCircle", dismissGroup);
  add("/apis/circle/myJoinCircles", myGroupsAndFolders);
  add("/apis/cmem/quitCircle", quitGroup);
  add("/apis/cmem/delCmems", removeMembers);
  add("/apis/cmem/addCmems2", inviteMembers);
  // The inbox is kept beside the state and has no lock of its own. Both handlers that use it go
  // through groupRoute, whose lock guards it as well.
  const auto checks = std::make_shared<Json>(groupJoinCheckSamples());
  add("/apis/check/joinCheck", [checks](const ServiceRequest&, ServiceContext& context, GroupServiceState&,
                                         const std::string& uid) { return groupJoinCheckList(context, *checks, uid); });
  add("/apis/check/checkState", [checks](const ServiceRequest& request, ServiceContext&, GroupServiceState& state,
                                          const std::string& uid) {
    return groupAnswerCheck(request, state, *checks, uid);
  });
  add("/apis/cmem/setManager", setManagers);
  add("/apis/circle_folder/addCircleToFolder", fileGroup);
  add("/apis/circle/updateMyCircleSort", sortGroups);
  add("/apis/circle_folder/updateCircleFolderOrder", sortFolders);
  add("/apis/circle/updateCircle", updateGroup);
  add("/apis/topic/myTopics", [](const ServiceRequest& r, ServiceContext& c, GroupServiceState& s, const std::string& u) {
    return userTopicList(r, c, s, u, true);
  });
  add("/apis/topic/getUidTopicList", [](const ServiceRequest& r, ServiceContext& c, GroupServiceState& s,
                                        const std::string& u) { return userTopicList(r, c, s, u, false); });
  // The profile of "/apis/user/getUser" (the user routes'), with the person's topic and
  // reply counts when "fields" asks for them.
  if (const ServiceRoutes::Route* profile = routes.find(kGroupRole, "/apis/user/getUser")) {
    // The profile route must already be there when this function runs, otherwise the counts are
    // not added. The capture copies its handler, so the new route can still call the old one.
    routes.add(kGroupRole, "/apis/user/getUser", ServiceRoutes::Signing::Required,
               [state, profile = profile->handler](const ServiceRequest& request, ServiceContext& context) {
                 // Runs before the lock is taken, so the state is not held while the profile is
                 // made.
                 ServiceAnswer answer = profile(request, context);
                 if (request.queryValue("fields").find("replyCount") == std::string::npos) return answer;
                 Json body = parseJsonLenient(answer.body).value_or(Json());
                 // A refusal, or another body without an object under "msg", goes back unchanged.
                 if (!body.is_object() || !body.contains("msg") || !body["msg"].is_object()) return answer;
                 std::lock_guard lock(state->mutex);
                 body["msg"].update(userTopicCounts(*state, request.queryValue("uid")));
                 return ServiceAnswer::json(body);
               });
  }
  routes.add(kGroupRole, "/apis/circle/uploadCircleLogo", ServiceRoutes::Signing::Required,
             groupRoute(state, uploadLogo), kLogoBodyCap);
  routes.add(kGroupRole, "/apis/circle/addCircle", ServiceRoutes::Signing::Required, groupRoute(state, createGroup),
             kLogoBodyCap);
  // The pictures are plain addresses, as the image cache asks for them.
  routes.add(kGroupRole, kLogoPath, ServiceRoutes::Signing::None, [state](const ServiceRequest& request, ServiceContext&) {
    // This route and the one for QR codes do not pass through groupRoute, so they take the lock
    // themselves and ask for no session.
    std::lock_guard lock(state->mutex);
    // What follows the prefix is a key among the stored logos and is not used as a file path.
    const auto found = state->logos().find(request.path.substr(std::string(kLogoPath).size()));
    if (found == state->logos().end()) return ServiceAnswer::refusal(404, "没有这张图片");
    return picture(found->second.first, found->second.second);
  });
  routes.add(kGroupRole, kQRCodePath, ServiceRoutes::Signing::None, [state](const ServiceRequest& request, ServiceContext&) {
    std::string id = request.path.substr(std::string(kQRCodePath).size());
    // "9144.png" becomes "9144", and a name without the ending is used as it stands.
    if (id.size() > 4 && id.compare(id.size() - 4, 4, ".png") == 0) id.resize(id.size() - 4);
    std::lock_guard lock(state->mutex);
    const Json* group = state->group(id);
    if (!group || JsonValues::integer((*group)["showQrcode"]) != 1) return ServiceAnswer::refusal(404, "没有这张图片");
    // The same sample picture serves all groups: the id decides whether it is shown, not what it
    // holds.
    return picture("image/png", groupSampleQRCodePng());
  });
  addGroupMarketRoutes(routes, [state](const std::function<ServiceAnswer(GroupMarketData&)>& work) {
    // Held while work runs, so the work must not ask for this mutex again. It must not keep data
    // either, which holds references into the state and ends with this call.
    std::lock_guard lock(state->mutex);
    GroupMarketData data{state->groups(), state->folders(),
                         [&state = *state](const Json& group, const std::string& uid, ServiceContext& context,
                                           const std::string& host) { return groupObject(state, context, group, uid, host); }};
    return work(data);
  });
  routes.add(kGroupRole, kGroupSamplePicturePath, ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string name = request.path.substr(std::string(kGroupSamplePicturePath).size());
               // "scene-3.png" has 6 + 1 + 4 = 11 characters, with the number at position 6. Just
               // that character goes into the file path, and it must be 0 to 7, the range that
               // index % 8 gives in groupSamplePicturePath.
               const std::string scene = name.size() == 11 && name.rfind("scene-", 0) == 0 ? name.substr(6, 1) : "";
               if (scene.empty() || scene[0] < '0' || scene[0] > '7' || context.booksFolder.empty())
                 return ServiceAnswer::refusal(404, "没有这张图片");
               return ServiceAnswer::file(context.booksFolder + "/contest/scene-" + scene + ".png", "image/png");
             });
  const GroupPostsAccess access = [state](const std::function<ServiceAnswer(GroupPosts&)>& work) {
    std::lock_guard lock(state->mutex);
    // References to the lists the handlers above read, so what the topic and reply routes change
    // here shows in the next topic list and in the counts.
    GroupPosts posts{state->groups(), state->topics(), state->changeableReplies()};
    return work(posts);
  };
  addTopicRoutes(routes, access);
  addReplyFeedRoutes(routes, access);
  addWebAppTopicPageRoute(routes, access);
  // Called under the lock `access` holds.
  addTopicPageRoutes(routes, access,
                     [state](const Json& topic, const std::string& uid, const ServiceRequest& request,
                             ServiceContext& context) {
                       Json object = topicObject(*state, context, topic, uid, request.host);
                       // The topic page reads a topic's pictures where it reads a reply's.
                       object["img_data"] = object["content_imgs"];
                       // A topic whose group is gone still opens, with an empty object for the
                       // rights.
                       const Json* group = state->group(groupText(topic, "circleId"));
                       object["userAuth"] = group ? groupRights(*group, uid) : Json::object();
                       return object;
                     });
}
