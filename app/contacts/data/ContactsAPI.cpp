/*
 * Builds the web requests behind the directory, friend, friend group, group chat and server
 * message features, sends them and reduces the JSON replies to what callers use. A method gathers
 * its parameters, usually has a `_time` entry added, and passes them to the GET or POST helper,
 * which signs the query when its flag asks for it. Both helpers end in one sender, whose reply is
 * either a non-empty JSON object or nothing. Some methods return that object untouched, so their
 * callers must read `result` themselves; others check it first and pick out lists, counts or
 * flags. No state is kept here between calls.
 */
#include "app/contacts/data/ContactsAPI.h"

#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/ServiceHosts.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/foundation/ServiceCall.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"

namespace {

// The body entry under this key never becomes a form field; httpPostWithUrl takes the binary
// uploads out of it.
constexpr const char* kContactsFilesKey = "NSData";
// Written by contactsTimed and recognised again by httpPostWithUrl, which leaves it out of an
// unsigned body, so both must go on using the same key.
constexpr const char* kContactsTimeKey = "_time";

// The parameters with `_time` added as their last entry.
Json contactsTimed(Json params) {
  params[kContactsTimeKey] = ContactsAPI::getSystemTimeStamp();
  return params;
}

// A value that has no text form becomes "", so its form field is still sent, only empty, rather
// than being dropped.
std::string contactsValueText(const Json& value) { return JsonValues::text(value).value_or(""); }

std::string contactsLearningUrl(const std::string& path) {
  return ServiceHosts::urlForKey(ContactsAPI::kLearningHostKey, path);
}
std::string contactsCourseUrl(const std::string& path) {
  return ServiceHosts::urlForKey(ContactsAPI::kCourseHostKey, path);
}
// The host and path are simply joined, here and in contactsAppsUrl, so the paths passed in carry
// their own leading slash.
std::string contactsGroupUrl(const std::string& path) { return ServiceHosts::groupHost() + path; }
std::string contactsAppsUrl(const std::string& path) { return ServiceHosts::appsHost() + path; }

// A signed GET of the path with `_time` added.
std::optional<Json> contactsSignedGet(const std::string& url, Json params) {
  return ContactsAPI::httpGetWithUrl(url, contactsTimed(std::move(params)), true);
}

// A reply without `result` counts as refused. Callers check that a reply exists before they
// dereference it for this test.
bool contactsResultIsTrue(const Json& reply) {
  const auto result = reply.find("result");
  return result != reply.end() && JsonValues::flag(*result);
}

// The directory's departments alone want `result` 1 (a true flag reads as 1).
bool contactsResultIsOne(const Json& reply) {
  const auto result = DictionaryValues::number(reply, "result");
  // The comparison is made on a real number, so 1 and 1.0 both pass.
  return result && result->is_number() && JsonValues::real(*result) == 1;
}

// Looks up reply.data[key] and gives nullptr when either level is absent, so callers need one
// check instead of two. The pointer is not a copy: use it only while `reply` is alive.
const Json* contactsDataMember(const Json& reply, const char* key) {
  const Json* data = DictionaryValues::present(reply, "data");
  return data ? DictionaryValues::present(*data, key) : nullptr;
}

// Accepts the nullptr that contactsDataMember may return and reads it as 0, so a missing count and
// a count of zero look the same to callers.
int64_t contactsIntegerOf(const Json* value) { return value ? JsonValues::integer(*value) : 0; }

// Puts a comma before each id but the first: {"3","4"} gives "3,4", one id gives no comma, and an
// empty list gives "".
std::string contactsJoin(const std::vector<std::string>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + ids[i];
  return text;
}

// "[a,b]" of the ids (sent as one component, so encoded on the way).
std::string contactsBracketList(const std::vector<std::string>& ids) { return "[" + contactsJoin(ids) + "]"; }
// Unlike the bracketed form, which turns an empty list into "[]", this one yields "" for it.
std::string contactsCommaList(const std::vector<std::string>& ids) { return contactsJoin(ids); }

// The creation and member adding of group chats: `msg` (or the whole reply) on
// success, {"errorMsg"} when refused with a text, nothing otherwise.
std::optional<Json> contactsGroupChatAnswer(const std::optional<Json>& reply, bool wholeReply) {
  // No reply at all ends here, so the caller gets nothing and no error text. That is how a
  // transport failure differs from a refusal that carries `errorMsg`.
  if (!reply) return std::nullopt;
  if (contactsResultIsTrue(*reply)) {
    if (wholeReply) return reply;
    const Json* msg = DictionaryValues::present(*reply, "msg");
    // A success without `msg` is also returned as nothing when the caller asked for `msg` alone;
    // with wholeReply set, the same reply would be handed back complete.
    return msg ? std::optional<Json>(*msg) : std::nullopt;
  }
  const auto it = reply->find("errorMsg");
  // Only a string is passed on, so a caller that finds `errorMsg` in a reduced answer can show it
  // as text.
  if (it != reply->end() && it->is_string()) return Json{{"errorMsg", *it}};
  return std::nullopt;
}

// Maps the unit id "-1" to "0" and leaves every other id unchanged. Both directory listings send
// their `fid` through here; getSubscribeCountByUid sends its own as given.
std::string contactsUnitFid(const std::string& fid) { return fid == "-1" ? "0" : fid; }

}  // namespace

// --- Request layer ---

std::string ContactsAPI::getParamStringWithDictionary(const Json& params) {
  // The unsigned counterpart of signedQuery: both use the same signing policy value, but this one
  // only joins the entries into pairs. httpGetWithUrl relies on the text starting with a
  // separator, which it overwrites.
  return ServiceCall::pairs(SigningPolicy::everyEntry, ServiceCall::entries(params));
}

std::string ContactsAPI::signedQuery(const Json& params) {
  return ServiceCall::signedQuery(SigningPolicy::everyEntry, params);
}

// The single gate for replies. A status other than 200, an empty body, text that does not parse, a
// top-level array and "{}" all become nullopt, so callers cannot tell these cases apart, but any
// value they do get is an object with at least one member and can be searched by key straight
// away.
std::optional<Json> ContactsAPI::replyFromBody(int statusCode, const std::string& body) {
  if (statusCode != 200 || body.empty()) return std::nullopt;
  auto parsed = parseJsonLenient(BaseApi::replaceTheImplicitCharacter(body));
  if (!parsed || !parsed->is_object() || parsed->empty()) return std::nullopt;
  return parsed;
}

namespace {

// Every GET and POST ends here, so the timeout and the reply rules are the same for all of them.
// The response is returned directly, which means the calling thread waits until the request
// finishes or times out.
std::optional<Json> sendContactsRequest(HttpRequest request) {
  request.setTimeout(ContactsAPI::kTimeoutSeconds);
  const HttpResponse response = HttpClient::shared().send(request);
  return ContactsAPI::replyFromBody(response.statusCode, response.bodyText());
}

}  // namespace

// Appends the parameters to the address in one of two forms: a signed query after "?", or plain
// pairs. The flag chooses the form only; adding `_time` is left to the caller, which is why the
// methods here run their parameters through contactsTimed first.
std::optional<Json> ContactsAPI::httpGetWithUrl(const std::string& url, const Json& params,
                                                bool useTokenSecurityPolicy) {
  std::string address = url;
  // Only an object adds a query. messageDelete relies on this: it passes a null value, so its
  // address goes out exactly as given although its flag is true.
  if (params.is_object()) {
    if (useTokenSecurityPolicy) {
      address += "?" + signedQuery(params);
    } else {
      std::string pairs = getParamStringWithDictionary(params);
      // The first character of the pair text is replaced, not prefixed: "&a=1&b=2" becomes
      // "?a=1&b=2". The emptiness test keeps an empty dictionary from writing into an empty
      // string.
      if (!pairs.empty()) pairs[0] = '?';
      address += pairs;
    }
  }
  return sendContactsRequest(HttpRequest(address));
}

// Sends `body` as form fields and, when signing is on, `query` twice: signed in the address and
// again as plain form fields. For addUser2Dept the form therefore holds `users`, `deptid` and
// `_time`, while the address holds the signed `deptid` and `_time`. With signing off, `query` is
// not used at all.
std::optional<Json> ContactsAPI::httpPostWithUrl(const std::string& url, const Json& body, const Json& query,
                                                 bool multiFileMode, bool useTokenSecurityPolicy) {
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<std::vector<uint8_t>> files;
  if (body.is_object()) {
    for (const auto& [name, value] : body.items()) {
      if (name == kContactsFilesKey) {
        // Uploads are an object keyed "0", "1", "2" and so on, without gaps. The loop runs up to
        // the number of entries, so with the keys "0" and "2" it looks up 0 and 1 and never
        // reaches "2". An entry that is missing or not binary is passed over.
        for (size_t i = 0; value.is_object() && i < value.size(); ++i) {
          const auto file = value.find(std::to_string(i));
          if (file != value.end() && file->is_binary()) files.push_back(file->get_binary());
        }
        // Leaves the upload entry out of the fields even when it held no usable file.
        continue;
      }
      // An unsigned body goes without its time stamp; a signed one keeps it if the caller put it
      // there.
      if (!useTokenSecurityPolicy && name == kContactsTimeKey) continue;
      fields.emplace_back(name, contactsValueText(value));
    }
  }
  std::string address = url;
  if (useTokenSecurityPolicy && query.is_object()) {
    // Added after the body fields, and nothing removes duplicates: a name present in both `body`
    // and `query` is sent twice.
    for (const auto& [name, value] : query.items()) fields.emplace_back(name, contactsValueText(value));
    address += "?" + signedQuery(query);
  }
  HttpRequest request(address, "POST");
  // The encoding follows from the files actually collected, not from multiFileMode. Calls without
  // uploads, such as those in this class, send an ordinary form whatever that flag says.
  if (files.empty()) {
    QueryBuilder form;
    for (const auto& [name, value] : fields) form.add(name, value);
    request.setFormBody(form);
  } else {
    MultipartForm form;
    for (const auto& [name, value] : fields) form.addField(name, value);
    for (size_t i = 0; i < files.size(); ++i) {
      // The number in the file name counts the files that were kept, so three uploads are named
      // upfile0.jpg, upfile1.jpg and upfile2.jpg. multiFileMode changes only the field name, and
      // with "files" each part repeats that same name.
      form.addFile(multiFileMode ? "files" : "file", stringWithFormat("upfile%d.jpg", static_cast<int>(i)), "file",
                   files[i]);
    }
    request.setMultipartForm(std::move(form));
  }
  return sendContactsRequest(std::move(request));
}

std::string ContactsAPI::getSystemTimeStamp() { return BaseApi::getSystemTimeStamp(); }

// --- Directory ---

std::optional<ContactsAPI::Departments> ContactsAPI::getDepartmentListInfo(const std::string& fid,
                                                                           const std::string& pid,
                                                                           const std::string& page,
                                                                           const std::string& pageSize,
                                                                           const std::string& type) {
  const auto reply = contactsSignedGet(
      contactsLearningUrl("/apis/roster/getDepts"),
      Json{{"fid", contactsUnitFid(fid)}, {"pid", pid}, {"cpage", page}, {"pageSize", pageSize}, {"type", type}});
  // Uses the numeric test where the other listings use the flag test; see contactsResultIsOne.
  if (!reply || !contactsResultIsOne(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  // Having no array is treated as a failure, but an empty array is not: it goes on to the record
  // parser, so callers can tell "no departments" from "could not load".
  if (!msg || !msg->is_array()) return std::nullopt;
  return DepartmentInfo::listFromServiceJson(*msg);
}

namespace {

// Shared by both person listings, which differ only in how they treat an empty `type`: with
// alwaysType false the key is left out, with true it is sent as an empty value.
Json contactsPersonListParams(const std::string& fid, const std::string& deptId, const std::string& name,
                              const std::string& uid, const std::string& page, const std::string& pageSize,
                              const std::string& type, bool alwaysType) {
  Json params{{"fid", contactsUnitFid(fid)}, {"deptid", deptId}, {"name", name}, {"uid", uid}, {"cpage", page},
              {"pageSize", pageSize}};
  if (alwaysType || !type.empty()) params["type"] = type;
  return params;
}

}  // namespace

// Asks the same address as getPersonListInfoNew but accepts only an array in `msg`. A reply in the
// grouped form, where `msg` is an object, therefore gives nothing here.
std::optional<ContactsAPI::Persons> ContactsAPI::getPersonListInfo(const std::string& fid, const std::string& deptId,
                                                                   const std::string& name, const std::string& uid,
                                                                   const std::string& page, const std::string& pageSize,
                                                                   const std::string& type) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/roster/getUsers"),
                                       contactsPersonListParams(fid, deptId, name, uid, page, pageSize, type, false));
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_array()) return std::nullopt;
  return PersonInfo::listFromServiceJson(*msg);
}

// Expects `msg` to be an object holding one list per user group, and returns the lists keyed by
// the service's own group names.
std::optional<std::map<std::string, ContactsAPI::Persons>> ContactsAPI::getPersonListInfoNew(
    const std::string& fid, const std::string& deptId, const std::string& name, const std::string& uid,
    const std::string& page, const std::string& pageSize, const std::string& type) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/roster/getUsers"),
                                       contactsPersonListParams(fid, deptId, name, uid, page, pageSize, type, true));
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_object()) return std::nullopt;
  std::map<std::string, Persons> groups;
  // All three keys are set on success, with an empty list for a group the reply leaves out, so
  // callers can look up any of them without a presence check.
  for (const char* group : {"innerUsers", "ownerUsers", "otherUsers"}) groups[group] = parserUsers(*msg, group);
  return groups;
}

// Reads one group's list out of `msg` and stamps each person with that group's type. "ownerUsers"
// also gets custom = 1, "otherUsers" gets its own type with custom = 0, and any other name, not
// just "innerUsers", is treated as inner.
ContactsAPI::Persons ContactsAPI::parserUsers(const Json& msg, const std::string& userType) {
  const Json* list = DictionaryValues::present(msg, userType);
  Persons persons = list ? PersonInfo::listFromServiceJson(*list) : Persons{};
  int64_t type = PersonInfo::kInnerUserType;
  int64_t custom = 0;
  if (userType == "ownerUsers") {
    type = PersonInfo::kOwnerUserType;
    custom = 1;
  } else if (userType == "otherUsers") {
    type = PersonInfo::kOtherUserType;
  }
  // Runs after parsing, so the group decides both fields and replaces whatever the parser had put
  // there.
  for (auto& person : persons) {
    person->userType = type;
    person->custom = custom;
  }
  return persons;
}

// Like the rename and delete calls below, this hands back the reply without looking at `result`,
// so receiving a value does not mean the change was accepted.
std::optional<Json> ContactsAPI::createDept(const std::string& name, const std::string& parentPid) {
  return contactsSignedGet(contactsLearningUrl("/apis/dept/createDept"), Json{{"name", name}, {"pid", parentPid}});
}

std::optional<Json> ContactsAPI::updateDeptName(const std::string& name, const std::string& deptId) {
  return contactsSignedGet(contactsLearningUrl("/apis/dept/updateDept"), Json{{"name", name}, {"deptid", deptId}});
}

std::optional<Json> ContactsAPI::deleteDept(const std::string& deptId) {
  return contactsSignedGet(contactsLearningUrl("/apis/dept/deleteDept"), Json{{"deptid", deptId}});
}

// The users travel as one JSON text in the form body, while the department id goes into the signed
// query. If the users cannot be written as JSON, the field is sent as "".
std::optional<Json> ContactsAPI::addUser2Dept(const std::string& deptId, const Json& users) {
  return httpPostWithUrl(contactsLearningUrl("/apis/dept/addUserDept"),
                         Json{{"users", BaseApi::getJsonStringWithDictionary(users).value_or("")}},
                         contactsTimed(Json{{"deptid", deptId}}), true, true);
}

// Built like addUser2Dept, but the service expects the list under `userids` here instead of
// `users`.
std::optional<Json> ContactsAPI::deleteUserFromDept(const std::string& deptId, const Json& users) {
  return httpPostWithUrl(contactsLearningUrl("/apis/dept/deleteUserDept"),
                         Json{{"userids", BaseApi::getJsonStringWithDictionary(users).value_or("")}},
                         contactsTimed(Json{{"deptid", deptId}}), true, true);
}

std::optional<Json> ContactsAPI::sendInviteMsg(const std::string& uid, const std::string& phone,
                                               const std::string& email) {
  return contactsSignedGet(contactsLearningUrl("/apis/service/sendInviteMsg"),
                           Json{{"uid", uid}, {"phone", phone}, {"email", email}});
}

// Returns the people only. searchUserV2 asks a different address, whose reply also carries the
// totals needed for paging.
std::optional<ContactsAPI::Persons> ContactsAPI::searchUser(const std::string& keyword, int64_t page,
                                                            int64_t pageSize) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/user/searchUser"),
                                       Json{{"kw", keyword}, {"page", page}, {"pageSize", pageSize}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_array()) return std::nullopt;
  return PersonInfo::listFromServiceJson(*msg);
}

std::optional<ContactsAPI::SearchPage> ContactsAPI::searchUserV2(const std::string& keyword, int64_t page,
                                                                 int64_t pageSize) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/user/searchUserWithCnt"),
                                       Json{{"kw", keyword}, {"page", page}, {"pageSize", pageSize}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* list = contactsDataMember(*reply, "list");
  if (!list || !list->is_array()) return std::nullopt;
  SearchPage result;
  result.members = PersonInfo::listFromServiceJson(*list);
  // A missing total is read as 0, so totalPage == 0 can accompany a non-empty member list. Do not
  // take it as proof that nothing was found.
  result.totalPage = contactsIntegerOf(contactsDataMember(*reply, "pageCount"));
  result.totalResult = contactsIntegerOf(contactsDataMember(*reply, "allCount"));
  return result;
}

// The query holds nothing but the time stamp, so `uid` appears in the form body and not in the
// address.
std::optional<Json> ContactsAPI::getMemberInfosParamsWithUUID(const std::string& uid) {
  return httpPostWithUrl(contactsLearningUrl("/apis/user/getUser4C"), Json{{"uid", uid}}, contactsTimed(Json::object()),
                         true, true);
}

// Takes text that is already JSON and sends it unchanged as one parameter; building that text is
// the caller's part.
std::optional<Json> ContactsAPI::getMemberInfosByEmailOrPhone(const std::string& usersJson) {
  return contactsSignedGet(contactsLearningUrl("/apis/user/getUser4CByEmailOrPhone"), Json{{"users", usersJson}});
}

std::optional<std::map<std::string, Json>> ContactsAPI::getUserTongInfoWithUid(const std::string& uid,
                                                                               const std::vector<std::string>& uids) {
  // With no ids to ask about, no request is made, and the caller gets the same empty answer as for
  // a failed one.
  if (uids.empty()) return std::nullopt;
  const auto reply =
      httpPostWithUrl(contactsGroupUrl("/apis/user/getUsersTong"), Json{{"uids", contactsCommaList(uids)}},
                      contactsTimed(Json{{"uid", uid}}), false, true);
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* list = contactsDataMember(*reply, "list");
  if (!list || !list->is_array()) return std::nullopt;
  std::map<std::string, Json> counts;
  // Keys the counts by uid. An item without a uid is skipped, one without `count` is kept with an
  // empty object, and a repeated uid keeps its last value. Items {"uid":"7","count":{"a":1}} and
  // {"uid":"8"} give "7" with {"a":1} and "8" with {}.
  for (const Json& item : *list) {
    const auto itemUid = DictionaryValues::optionalText(item, "uid");
    if (!itemUid) continue;
    const Json* count = DictionaryValues::present(item, "count");
    counts[*itemUid] = count ? *count : Json::object();
  }
  return counts;
}

// The whole `uids` text is sent as the single parameter `uid`, and the answer is returned as the
// service's own `msg` object.
std::optional<Json> ContactsAPI::getSubscribeCountByUid(const std::string& uids, const std::string& fid) {
  const auto reply =
      contactsSignedGet(contactsAppsUrl("/apis/app/getSubscribeCntByUid.jspx"), Json{{"uid", uids}, {"fid", fid}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_object()) return std::nullopt;
  return *msg;
}

std::optional<Json> ContactsAPI::reSetIMAccount(const std::string& uid) {
  return contactsSignedGet(contactsLearningUrl("/apis/im/updatetUserImPass"), Json{{"uid", uid}});
}

// Goes to the course host rather than the learning host that most of these calls use, and returns
// the reply unchecked.
std::optional<Json> ContactsAPI::studentExitCourse(const std::string& uid, const std::string& clazzID) {
  return contactsSignedGet(contactsCourseUrl("/visit/doarchive/student"), Json{{"uid", uid}, {"clazzid", clazzID}});
}

// --- Friends ---

std::optional<ContactsAPI::Persons> ContactsAPI::getFriends(int64_t friendof) { return getFriends(friendof, 1, 0, {}); }

// `vs` decides both what is asked and where the answer is read: any value but 0 expects data.list,
// while 0 expects the list directly in `msg`. The one-argument overload asks with vs 1, so it
// reads data.list, and passes no callback.
std::optional<ContactsAPI::Persons> ContactsAPI::getFriends(int64_t friendof, int64_t vs, int64_t topsign,
                                                            const std::function<void(int64_t)>& completion) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/friend/getFriends4C"),
                                       Json{{"friendof", friendof}, {"vs", vs}, {"topsign", topsign}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* list = nullptr;
  if (vs != 0) {
    const Json* data = DictionaryValues::present(*reply, "data");
    if (!data) return std::nullopt;
    // The callback runs before the list is checked, so it may report a count even though the
    // method then returns nothing. It is not called when vs is 0, when the request is refused or
    // when `data` is missing. The test guards against calling an empty std::function, which would
    // throw.
    if (completion) completion(contactsIntegerOf(DictionaryValues::present(*data, "careFriendsCount")));
    list = DictionaryValues::present(*data, "list");
  } else {
    list = DictionaryValues::present(*reply, "msg");
  }
  if (!list || !list->is_array()) return std::nullopt;
  return PersonInfo::listFromServiceJson(*list, true);
}

// Shares its address with addConcernFrienfNeedValidate, which sends a name and an account as well.
std::optional<Json> ContactsAPI::setFriendFollow(const std::string& uid, const std::string& friendUid,
                                                 int64_t topsign) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/updateFriendTopsign"),
                           Json{{"uid", uid}, {"friend", friendUid}, {"topsign", topsign}});
}

namespace {

// Two flags must hold: `result` says the request worked, `msg` carries the answer itself. False
// thus means either "not a friend" or "could not find out", and callers cannot separate the two.
bool contactsFriendAnswerIsTrue(const std::optional<Json>& reply) {
  if (!reply || !contactsResultIsTrue(*reply)) return false;
  const auto msg = reply->find("msg");
  return msg != reply->end() && JsonValues::flag(*msg);
}

}  // namespace

bool ContactsAPI::isFriend(const std::string& friendUid) {
  return contactsFriendAnswerIsTrue(
      contactsSignedGet(contactsLearningUrl("/apis/friend/isFriend2C"), Json{{"friendid", friendUid}}));
}

// The same question as isFriend, put to the same address, with the other person identified by
// `friendPuid` instead of `friendid`.
bool ContactsAPI::isFriendWithFriendPuid(const std::string& friendPuid) {
  return contactsFriendAnswerIsTrue(
      contactsSignedGet(contactsLearningUrl("/apis/friend/isFriend2C"), Json{{"friendPuid", friendPuid}}));
}

// Decided by data.isCare alone; `result` is not consulted. A missing reply, `data` or `isCare`
// gives false.
bool ContactsAPI::isconcer(const std::string& friendUid, const std::string& vs) {
  const auto reply =
      contactsSignedGet(contactsLearningUrl("/apis/friend/isFriend2C"), Json{{"friendid", friendUid}, {"vs", vs}});
  if (!reply) return false;
  const Json* care = contactsDataMember(*reply, "isCare");
  return care && JsonValues::flag(*care);
}

std::optional<Json> ContactsAPI::cancelUserFriend(const std::string& uid, const std::string& friendUid) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/cancelUserFriend"),
                           Json{{"uid", uid}, {"friendid", friendUid}});
}

// The next method asks the same question for a person known by `friendPuid`. Only that key
// differs, so a change to the other parameters belongs in both.
std::optional<Json> ContactsAPI::addUserFriendNeedValidate(const std::string& uid, const std::string& friendUid,
                                                           const std::string& name, const std::string& account) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/needValidate"),
                           Json{{"uid", uid}, {"friendid", friendUid}, {"name", name}, {"account", account}});
}

std::optional<Json> ContactsAPI::addUserFriendNeedValidateWhithFriendPuid(const std::string& uid,
                                                                          const std::string& friendPuid,
                                                                          const std::string& name,
                                                                          const std::string& account) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/needValidate"),
                           Json{{"uid", uid}, {"friendPuid", friendPuid}, {"name", name}, {"account", account}});
}

// Here the other person goes under `friend`, not `friendid` as in the friend requests, and the
// `vs` argument is sent as `topsign`.
std::optional<Json> ContactsAPI::addConcernFrienfNeedValidate(const std::string& uid, const std::string& friendUid,
                                                              const std::string& name, const std::string& account,
                                                              const std::string& vs) {
  return contactsSignedGet(
      contactsLearningUrl("/apis/friend/updateFriendTopsign"),
      Json{{"uid", uid}, {"friend", friendUid}, {"name", name}, {"account", account}, {"topsign", vs}});
}

// Pairs with sendValidateWhithFriendPuid in the same way: one address, two ways to name the
// receiver.
std::optional<Json> ContactsAPI::sendValidate(const std::string& uid, const std::string& friendUid,
                                              const std::string& msg, const std::string& alias) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/sendValidate"),
                           Json{{"uid", uid}, {"friendid", friendUid}, {"msg", msg}, {"alias", alias}});
}

std::optional<Json> ContactsAPI::sendValidateWhithFriendPuid(const std::string& uid, const std::string& friendPuid,
                                                             const std::string& msg, const std::string& alias) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/sendValidate"),
                           Json{{"uid", uid}, {"friendPuid", friendPuid}, {"msg", msg}, {"alias", alias}});
}

// Returns nothing on a refusal or when `msg` is not an array, whereas a user without requests gets
// the parsed result of an empty array.
std::optional<std::vector<std::shared_ptr<FriendCheckInfo>>> ContactsAPI::getFriendAsks(const std::string& uid) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/friend/asks"), Json{{"uid", uid}, {"v", "1"}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_array()) return std::nullopt;
  return FriendCheckInfo::listFromServiceJson(*msg);
}

std::optional<Json> ContactsAPI::friendAnswer(const std::string& askId, const std::string& status) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/answer"), Json{{"askid", askId}, {"status", status}});
}

std::optional<Json> ContactsAPI::cancelAsk(const std::string& uid, const std::string& askId) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/cancelAsk"), Json{{"uid", uid}, {"askid", askId}});
}

// Returns 0 for a failed or refused request as well as for a user without friends, so the number
// suits display but does not prove that the list is empty.
int64_t ContactsAPI::getFriendsCountWithUid(const std::string& uid) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/friend/friendSummer"), Json{{"uid", uid}});
  if (!reply || !contactsResultIsTrue(*reply)) return 0;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  return msg ? contactsIntegerOf(DictionaryValues::present(*msg, "friends")) : 0;
}

std::optional<std::map<std::string, std::string>> ContactsAPI::getfriendsOpenedNoteCount(const std::string& uid) {
  const auto reply =
      contactsSignedGet(contactsGroupUrl("/apis/note_note/getFriendsOpenedNoteCount"), Json{{"uid", uid}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  const Json* msg = DictionaryValues::present(*reply, "msg");
  if (!msg || !msg->is_array()) return std::nullopt;
  std::map<std::string, std::string> counts;
  for (const Json& item : *msg) {
    if (auto itemUid = DictionaryValues::optionalText(item, "uid")) {
      // A uid without a count stays in the map with "", unlike an item without a uid, which is
      // dropped. Callers turning the text into a number must allow for the empty string.
      counts[*itemUid] = DictionaryValues::optionalText(item, "noteCount").value_or("");
    }
  }
  return counts;
}

// --- Friend groups ---

std::optional<Json> ContactsAPI::createFriendGroupWithUid(const std::string& uid, const std::string& name) {
  // Creating a group and changing its members use one address. This call is a GET with `name`; the
  // member calls are POSTs that name an existing group by `gid`.
  return contactsSignedGet(contactsLearningUrl("/apis/friend/addUserFriendGroup"), Json{{"uid", uid}, {"name", name}});
}

// The id lists sit in the signed query and only `uid` in the body, the reverse of the department
// calls. As the query is copied into the form, the ids are sent there too.
std::optional<Json> ContactsAPI::addFriendGroupMembersWithUid(const std::string& uid, const std::string& gid,
                                                              const std::vector<std::string>& fids) {
  return httpPostWithUrl(contactsLearningUrl("/apis/friend/addUserFriendGroup"), Json{{"uid", uid}},
                         contactsTimed(Json{{"gid", gid}, {"fids", contactsCommaList(fids)}}), true, true);
}

// Carries two lists in one request, `dfids` next to `fids`. Both keys are sent even when a list is
// empty, in which case the value is "".
std::optional<Json> ContactsAPI::updateFriendGroupMembersWithUid(const std::string& uid, const std::string& gid,
                                                                 const std::vector<std::string>& fids,
                                                                 const std::vector<std::string>& dfids) {
  return httpPostWithUrl(
      contactsLearningUrl("/apis/friend/addUserFriendGroup"), Json{{"uid", uid}},
      contactsTimed(Json{{"gid", gid}, {"dfids", contactsCommaList(dfids)}, {"fids", contactsCommaList(fids)}}), true,
      true);
}

std::optional<Json> ContactsAPI::updateFriendGroupInfoWithUid(const std::string& uid, const std::string& gid,
                                                              const std::string& name, int64_t) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/updateUserFriendGroup"),
                           Json{{"uid", uid}, {"gid", gid}, {"name", name}});
}

std::optional<Json> ContactsAPI::deleteFriendGroupWithUid(const std::string& uid, const std::string& gid) {
  return contactsSignedGet(contactsLearningUrl("/apis/friend/delUserFriendGroup"), Json{{"uid", uid}, {"gid", gid}});
}

// Has three outcomes. Without a reply it returns nothing; on a refusal it returns an object with
// at most `msg`; on success it returns `data` and `totalPage`. Callers can therefore test for
// `data` to recognise success.
std::optional<Json> ContactsAPI::getFriendGroupListWithUid(const std::string& uid, const std::string& cpage,
                                                           const std::string& pageSize) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/friend/getUserFriendGroup"),
                                       Json{{"uid", uid}, {"cpage", cpage}, {"pageSize", pageSize}});
  if (!reply) return std::nullopt;
  Json result = Json::object();
  if (!contactsResultIsTrue(*reply)) {
    if (const Json* error = DictionaryValues::present(*reply, "errorMsg")) result["msg"] = *error;
    return result;
  }
  Json groups = Json::array();
  // A success without a list still yields `data` as an empty array, so it reads as "no groups" and
  // not as a refusal.
  if (const Json* list = contactsDataMember(*reply, "list"); list && list->is_array()) {
    for (const Json& item : *list) {
      if (!item.is_object()) continue;
      const auto count = DictionaryValues::number(item, "cnt");
      const auto time = DictionaryValues::number(item, "updatetime");
      // Renames the service's keys and fills gaps with defaults: {"id":"5","name":"A","cnt":3}
      // becomes ID "5", name "A", memberCount 3 and insertTime 0.0. Note that insertTime is taken
      // from `updatetime`.
      groups.push_back(Json{{"ID", DictionaryValues::optionalText(item, "id").value_or("")},
                            {"name", DictionaryValues::optionalText(item, "name").value_or("")},
                            {"memberCount", count ? JsonValues::integer(*count) : 0},
                            {"insertTime", time ? JsonValues::real(*time) : 0.0}});
    }
  }
  result["data"] = std::move(groups);
  result["totalPage"] = contactsIntegerOf(contactsDataMember(*reply, "pageCount"));
  return result;
}

// Adding `gid` to the request of the group list turns it into a request for one group's members.
// The result holds only their uids, so names and other details have to come from elsewhere.
std::optional<Json> ContactsAPI::getFriendGroupMemberListWithUid(const std::string& uid, const std::string& gid,
                                                                 const std::string& cpage,
                                                                 const std::string& pageSize) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/friend/getUserFriendGroup"),
                                       Json{{"uid", uid}, {"gid", gid}, {"cpage", cpage}, {"pageSize", pageSize}});
  if (!reply) return std::nullopt;
  // A refusal is passed on complete, with the service's own keys, whereas
  // getFriendGroupListWithUid reduces it to `msg`.
  if (!contactsResultIsTrue(*reply)) return reply;
  Json uids = Json::array();
  if (const Json* list = contactsDataMember(*reply, "list"); list && list->is_array()) {
    for (const Json& item : *list) {
      const auto memberUid = DictionaryValues::optionalText(item, "uid");
      // Items without a uid, or with an empty one, are left out, so `data` may be shorter than the
      // page the service sent.
      if (memberUid && !memberUid->empty()) uids.push_back(*memberUid);
    }
  }
  return Json{{"data", std::move(uids)}, {"totalPage", contactsIntegerOf(contactsDataMember(*reply, "pageCount"))}};
}

// --- Group chats ---

std::optional<Json> ContactsAPI::createGroupChat(const std::string& owner, const std::vector<std::string>& deptids,
                                                 const std::vector<std::string>& members, const Json& users,
                                                 const std::vector<std::string>& circleIds) {
  return createGroupChat(owner, "", "", "true", "2000", "false", deptids, members, users, circleIds);
}

std::optional<Json> ContactsAPI::createGroupChat(const std::string& owner, const std::string& groupName,
                                                 const std::string& desc, const std::string& isPublic,
                                                 const std::string& maxusers, const std::string& approval,
                                                 const std::vector<std::string>& deptids,
                                                 const std::vector<std::string>& members, const Json& users,
                                                 const std::vector<std::string>& circleIds) {
  // The ids are joined without quotes, so {"3","4"} is sent as "[3,4]" and an empty list as "[]".
  // `users` is different: it is real JSON, written without extra spacing.
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/im/creatChatGroups"),
                                       Json{{"owner", owner},
                                            {"groupname", groupName},
                                            {"desc", desc},
                                            {"public", isPublic},
                                            {"maxusers", maxusers},
                                            {"approval", approval},
                                            {"deptids", contactsBracketList(deptids)},
                                            {"members", contactsBracketList(members)},
                                            {"circleIds", contactsBracketList(circleIds)},
                                            {"users", jsonCompact(users)}});
  // Returns just the `msg` part on success; adding members, further down, asks for the whole reply
  // instead. Callers of the two must not read the answers alike.
  return contactsGroupChatAnswer(reply, false);
}

std::optional<Json> ContactsAPI::addGroupChatMembers(const std::string& groupId,
                                                     const std::vector<std::string>& deptids,
                                                     const std::vector<std::string>& members, const Json& users,
                                                     const std::vector<std::string>& circleIds) {
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/im/addUsersToGroupBatch"),
                                       Json{{"groupid", groupId},
                                            {"deptids", contactsBracketList(deptids)},
                                            {"members", contactsBracketList(members)},
                                            {"circleIds", contactsBracketList(circleIds)},
                                            {"users", jsonCompact(users)}});
  return contactsGroupChatAnswer(reply, true);
}

// An absent optional leaves its key out of the request, while an optional holding "" is sent as an
// empty value. Pass nullopt, not "", for a setting that is not meant to be part of the update.
std::optional<Json> ContactsAPI::updateGroupChatInfo(const std::string& groupId,
                                                     const std::optional<std::string>& groupName,
                                                     const std::optional<std::string>& description,
                                                     const std::optional<std::string>& maxusers) {
  Json params{{"groupid", groupId}};
  if (groupName) params["groupname"] = *groupName;
  if (description) params["desc"] = *description;
  if (maxusers) params["maxusers"] = *maxusers;
  const auto reply = contactsSignedGet(contactsLearningUrl("/apis/im/updatetChatGroupsInfo"), std::move(params));
  // A refusal becomes nothing here, so its error text is lost to the caller, unlike in the
  // creation and member calls.
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  return reply;
}

std::optional<Json> ContactsAPI::createGroupChatForEnterSection(const std::string& uid,
                                                                const std::vector<std::string>& circleIds) {
  // Differs from createGroupChat in its parameters: the uid is sent as an integer and the circles
  // as a bare comma list, "3,4" and not "[3,4]".
  const auto reply =
      contactsSignedGet(contactsGroupUrl("/apis/circle/circleGroupChat"),
                        Json{{"uid", Strings::integerValue(uid)}, {"circleId", contactsCommaList(circleIds)}});
  if (!reply) return std::nullopt;
  if (contactsResultIsTrue(*reply)) {
    // Success requires both `msg` and `data`. If either is missing, the caller gets nothing,
    // without an error text, even though `result` was true.
    if (DictionaryValues::present(*reply, "msg") && DictionaryValues::present(*reply, "data")) return reply;
    return std::nullopt;
  }
  const auto error = reply->find("errorMsg");
  if (error != reply->end() && error->is_string()) return Json{{"errorMsg", *error}};
  return std::nullopt;
}

// Uses the plain query form, as does the expiry update below. `_time` is still added, and
// `expireTime` appears only when the caller supplies one.
std::optional<Json> ContactsAPI::getGroupChatQR(const Json& chatGroup, const std::optional<std::string>& expireTime) {
  Json params{{"cg", jsonCompact(chatGroup)}};
  if (expireTime) params["expireTime"] = *expireTime;
  return httpGetWithUrl(contactsLearningUrl("/apis/im/createChatGroupIncode"), contactsTimed(std::move(params)), false);
}

std::optional<Json> ContactsAPI::updateGroupChatQRExpireTime(const std::string& groupId, const std::string& incode,
                                                             const std::string& expireTime) {
  return httpGetWithUrl(contactsLearningUrl("/apis/im/updateChatGroupIncode"),
                        contactsTimed(Json{{"cgid", groupId}, {"incode", incode}, {"expireTime", expireTime}}), false);
}

// --- Server messages and course chats ---

std::optional<Json> ContactsAPI::messageGetSpecies(const std::string& tuid) {
  return contactsSignedGet(contactsGroupUrl("/apis/message/getSpecies"), Json{{"tuid", tuid}, {"version", "20160429"}});
}

// Turns one page of server messages into `data` with this app's key names, then adds the page
// totals and the service's text. A refusal gives nothing.
std::optional<Json> ContactsAPI::messageGetMessageList(const std::string& id, const std::string& extendParam,
                                                       const std::string& tuid, const std::string& kw,
                                                       const std::string& page, const std::string& pageSize) {
  const auto reply =
      contactsSignedGet(contactsGroupUrl("/apis/message/getMessageList"), Json{{"id", id},
                                                                               {"tuid", tuid},
                                                                               {"extend_param", extendParam},
                                                                               {"kw", kw},
                                                                               {"page", page},
                                                                               {"pageSize", pageSize}});
  if (!reply || !contactsResultIsTrue(*reply)) return std::nullopt;
  // A reply without a list keeps its text but brings no `data`, so the lists show
  // that text as a failed load.
  Json result = Json::object();
  if (const Json* list = contactsDataMember(*reply, "list"); list && list->is_array()) {
    Json messages = Json::array();
    for (const Json& item : *list) {
      if (!item.is_object()) continue;
      // Reads a number of the current item, with 0 when it is absent. It holds the item by
      // reference, so it must not be kept beyond this pass of the loop.
      const auto number = [&item](const char* key) {
        const auto value = DictionaryValues::number(item, key);
        return value ? JsonValues::integer(*value) : 0;
      };
      const Json* subtitles = DictionaryValues::present(item, "subtitle");
      // Most keys keep their names, but `id` becomes `messageId` and `subtitle` becomes
      // `subtitles`. Missing texts become "" and missing subtitles an empty array, so each message
      // has all nine keys.
      messages.push_back(Json{{"messageId", number("id")},
                              {"logo", DictionaryValues::optionalText(item, "logo").value_or("")},
                              {"deleteUrl", DictionaryValues::optionalText(item, "deleteUrl").value_or("")},
                              {"desType", number("desType")},
                              {"desUrl", DictionaryValues::optionalText(item, "desUrl").value_or("")},
                              {"isRead", number("isRead")},
                              {"subtitles", subtitles ? *subtitles : Json::array()},
                              {"time", number("time")},
                              {"title", DictionaryValues::optionalText(item, "title").value_or("")}});
    }
    result["data"] = std::move(messages);
  }
  const Json* data = DictionaryValues::present(*reply, "data");
  // Takes the place of a missing `data`, so the lookups below find no value instead of following a
  // null pointer.
  const Json none = Json::object();
  // Each pair is the name in the result, then the name in the reply: allCount 40 arrives as
  // totalCount 40, and pageCount 2 as totalPage 2.
  for (const auto& [key, from] : {std::pair{"totalCount", "allCount"}, std::pair{"totalPage", "pageCount"},
                                  std::pair{"allNoRead", "noRead"}, std::pair{"updateTime", "updateTime"}}) {
    setNoNilObject(result, DictionaryValues::number(data ? *data : none, from), key);
  }
  const Json* msg = DictionaryValues::present(*reply, "msg");
  setNoNilObject(result, msg ? std::optional<Json>(*msg) : std::nullopt, "msg");
  return result;
}

// `deleteUrl` is meant to be the field of the same name from messageGetMessageList, which holds ""
// for a message that came without one. No time stamp is added here.
std::optional<Json> ContactsAPI::messageDelete(const std::string& deleteUrl) {
  // A signed GET without a parameter dictionary: the message's own address goes as
  // it stands, since it already holds what the server needs.
  return httpGetWithUrl(deleteUrl, Json(), true);
}

// Success is judged by the content of `data`, not by `result`. The content is returned unchanged
// under `messages`, whatever JSON type it has.
std::optional<Json> ContactsAPI::getChatCourseHelloInfoWithChatId(const std::string& chatId) {
  const auto reply = contactsSignedGet(contactsCourseUrl("/courseapi/helloinfo"), Json{{"chatid", chatId}});
  if (!reply) return std::nullopt;
  const Json* data = DictionaryValues::present(*reply, "data");
  // The string needs its own test because Json::empty() is false for any string, even "". It is
  // true for null, {} and [], which the first test covers.
  if (!data || data->empty() || (data->is_string() && data->get_ref<const std::string&>().empty())) return std::nullopt;
  return Json{{"messages", *data}};
}

// Returns the page as the service sent it, with `result` unchecked; `limit` and `offset` are
// passed on as text without a range check.
std::optional<Json> ContactsAPI::getChatCourseMessageListWithClazzid(const std::string& clazzId,
                                                                     const std::string& limit,
                                                                     const std::string& offset) {
  return contactsSignedGet(contactsCourseUrl("/courseapi/msg-list"),
                           Json{{"clazzid", clazzId}, {"limit", limit}, {"offset", offset}});
}
