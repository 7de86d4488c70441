/*
 * Answers the contacts requests by laying the changes kept in the service's database over a
 * shared, read-only fixture. Each handler checks the signature, then the session, and then builds
 * a ContactsDirectory for that one request, which merges both sources into departments, persons,
 * lists and friends. Changes never touch the fixture: a handler takes a copy of a list's record,
 * alters it and stores it in the database, where it stands in for the original of the same id.
 * Deleting a list or taking a person out only adds a mark to that record, and the reading methods
 * leave the marked ones out.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "service/SignedQuery.h"
#include "service/routes/FriendRoutes.h"
#include "service/routes/SamplePictures.h"

namespace {

constexpr const char* kContactsFixture = "contacts.json";

// The contacts service signs in the form where `_time` is one of the parameters.
std::optional<ServiceAnswer> contactsSignatureRefusal(const ServiceRequest& request, ServiceContext& context) {
  // The check wants the time in milliseconds, hence the factor of 1000, while the window is given
  // in seconds. A valid signature gives nullopt, so callers go on only when nothing comes back.
  const auto verdict =
      SignedQuery::checkOlderForm(request.rawQuery, context.settings.requestToken, context.settings.requestKey,
                                  context.now() * 1000.0, context.settings.signatureWindowSeconds);
  if (verdict == SignedQuery::Verdict::Valid) return std::nullopt;
  return ServiceAnswer::refusal(403, SignedQuery::describe(verdict), -1);
}

// Sent with status 200, unlike a failed signature, which gets 403.
ServiceAnswer contactsNeedLogin() { return ServiceAnswer::refusal(200, "请先登录"); }

// A uid as text, whether it came as a number or as a string.
std::string contactsUidText(const Json& uid) {
  // Uids must be compared in one form: the number 80002 and the text "80002" both become "80002".
  // Anything else, null included, gives "", which callers take as having no uid.
  if (uid.is_string()) return uid.get<std::string>();
  if (uid.is_number_integer()) return std::to_string(uid.get<long long>());
  return "";
}

// The sample directory of contacts.json, with the service's users as persons.
class ContactsDirectory {
 public:
  explicit ContactsDirectory(ServiceContext& context)
      : context_(context), fixture_(context.database.fixture(kContactsFixture)) {
    // Without the fixture an empty object takes its place, so the methods can use the pointer
    // unchecked and simply find no units and no lists.
    if (!fixture_) fixture_ = std::make_shared<const Json>(Json::object());
  }

  // The unit of a user of the service, "" for none.
  std::string unitOf(const std::string& uid) {
    const auto user = context_.database.userById(uid);
    return user ? user->unitId : "";
  }

  // The departments of a unit; `pid` empty for all of them.
  Json departments(const std::string& unitId, const std::string& pid) {
    Json list = Json::array();
    for (const Json& department : arrayIn(unit(unitId), "departments")) {
      if (!pid.empty() && department.value("pid", "") != pid) continue;
      Json item = department;
      item["fid"] = unitId;
      item["custom"] = 0;
      // Persons of the direct child departments are counted too, so one in a child adds to the
      // count of both the child and its parent.
      item["usercount"] = unitPersonCount(unitId, department.value("id", ""));
      list.push_back(std::move(item));
    }
    return list;
  }

  // Every own-made list: those of contacts.json as renamed through the service,
  // then those made through it.
  // Every own-made list: those of contacts.json as changed through the service
  // (renamed, members taken out), then those made through it; deleted ones left out.
  Json lists() {
    Json stored = context_.database.contactsLists();
    Json all = Json::array();
    for (const Json& own : arrayIn(*fixture_, "lists")) {
      Json list = own;
      // The stored record replaces the fixture's as a whole, not key by key, so it must carry
      // everything the list needs.
      for (const Json& changed : stored)
        if (changed.value("id", "") == own.value("id", "")) list = changed;
      all.push_back(std::move(list));
    }
    for (const Json& made : stored) {
      // Searches all the lists gathered so far, so a changed fixture list, already placed above,
      // is not added a second time.
      const bool fromFixture = std::any_of(all.begin(), all.end(), [&made](const Json& list) {
        return list.value("id", "") == made.value("id", "");
      });
      if (!fromFixture) all.push_back(made);
    }
    // Deleted lists are dropped last for a reason. Were their stored records skipped earlier,
    // nothing would replace the fixture's original and the deleted list would come back.
    Json kept = Json::array();
    for (Json& list : all)
      if (!list.value("deleted", false)) kept.push_back(std::move(list));
    return kept;
  }

  // A list's record as stored: the fixture's or the service's, deleted or not.
  std::optional<Json> storedList(const std::string& id) {
    // The database goes first, because its record is the newer one when both have the id.
    for (const Json& changed : context_.database.contactsLists())
      if (changed.value("id", "") == id) return changed;
    for (const Json& own : arrayIn(*fixture_, "lists"))
      if (own.value("id", "") == id) return own;
    return std::nullopt;
  }

  // The own-made lists the user made, at the top (`pid` empty), or every list inside
  // a list (whoever made it).
  Json listsOf(const std::string& uid, const std::string& pid = "") {
    Json list = Json::array();
    // An empty pid, "0" and "-1" all mean the top, as they do for a list's own parent below.
    const bool atTop = pid.empty() || pid == "0" || pid == "-1";
    for (const Json& own : lists()) {
      // The creator matters only at the top. Inside a list the parent's id alone decides.
      if (atTop && own.value("creatorid", "") != uid) continue;
      const std::string parent = own.value("pid", "-1");
      const bool top = parent.empty() || parent == "-1" || parent == "0";
      // At the top this skips lists that have a parent, and otherwise those whose parent is not
      // the one asked for.
      if (atTop ? !top : parent != pid) continue;
      // A summary for display, not the stored record: it has no members, and a top list shows pid
      // "0" even if "-1" is stored. The level is "2" for a list at any depth below the top, and
      // "fid" is the unit of the user asking.
      list.push_back(Json{{"id", own.value("id", "")},
                          {"name", own.value("name", "")},
                          {"level", top ? "1" : "2"},
                          {"pid", top ? "0" : parent},
                          {"fid", unitOf(uid)},
                          {"custom", 1},
                          {"creatorid", own.value("creatorid", "")},
                          {"usercount", static_cast<long long>(listMembers(own).size())},
                          {"category", ""}});
    }
    return list;
  }

  // Despite its name it finds any list that is not deleted, whoever made it. Handlers that change
  // a list must compare "creatorid" themselves.
  std::optional<Json> ownList(const std::string& id) {
    for (const Json& own : lists())
      if (own.value("id", "") == id) return own;
    return std::nullopt;
  }

  // The persons of a unit (of one department and those below it when given).
  std::vector<Json> unitPersonsOf(const std::string& unitId, const std::string& departmentId) {
    std::vector<Json> persons;
    forUnitPersons(unitId, departmentId, [&](const Json& person) { persons.push_back(personObject(person, unitId)); });
    return persons;
  }

  // Counts without building the person objects, which would cost a picture address and a unit
  // lookup for each one.
  long long unitPersonCount(const std::string& unitId, const std::string& departmentId) {
    long long count = 0;
    forUnitPersons(unitId, departmentId, [&count](const Json&) { ++count; });
    return count;
  }

  // The list's members: those of contacts.json, then those added through the
  // service, without the ones taken out.
  std::vector<Json> listMembers(const Json& own) {
    // Both the fixture's members and the added ones pass through this filter. The uids are
    // compared as text, so it does not matter whether either side holds a number. A person without
    // a usable uid is never filtered out.
    const Json removed = own.value("removed", Json::array());
    const auto taken = [&removed](const Json& person) {
      const std::string uid = contactsUidText(person.value("uid", Json()));
      return !uid.empty() && std::any_of(removed.begin(), removed.end(),
                                         [&uid](const Json& out) { return contactsUidText(out) == uid; });
    };
    std::vector<Json> persons;
    // The fixture's members are only uids, and one that personByUid cannot find is passed over.
    // The added ones below are whole persons and need no lookup.
    for (const Json& uid : own.value("members", Json::array()))
      if (auto person = personByUid(contactsUidText(uid)); person && !taken(*person)) persons.push_back(std::move(*person));
    for (const Json& added : context_.database.contactsListMembers(own.value("id", "")))
      if (!taken(added)) persons.push_back(added);
    return persons;
  }

  // Every person the service knows with the uid.
  std::optional<Json> personByUid(const std::string& uid) {
    // The contacts are searched first, unit by unit, and the service's users only when no contact
    // has the uid. So a person known to both is shown as the contacts have them.
    for (const auto& [unitId, unitData] : units().items())
      for (const Json& person : arrayIn(unitData, "persons"))
        if (jsonCompact(person.value("uid", Json())) == uid) return personObject(person, unitId);
    if (auto user = context_.database.userById(uid)) {
      Json person = user->profile;
      // Stored as a number like the contacts' uids, because contactsIsFriend compares the uid's
      // JSON text, which for a string would include the quotes. The user's uid must be numeric for
      // this.
      person["uid"] = std::stoll(user->uid);
      if (auto unitObject = context_.database.unit(user->unitId)) person["schoolname"] = unitObject->value("name", "");
      person["fid"] = user->unitId;
      person["accountInfo"] = Json{{"imAccount", {{"username", "im" + user->uid}}}};
      return person;
    }
    return std::nullopt;
  }

  // Covers the persons of the units in the fixture only, so a service user who is not in there is
  // not found by the searches.
  std::vector<Json> everyone() {
    std::vector<Json> persons;
    for (const auto& [unitId, unitData] : units().items())
      for (const Json& person : arrayIn(unitData, "persons"))
        persons.push_back(personObject(person, unitId));
    return persons;
  }

  // The user's friends, each with its "topsign".
  std::vector<Json> friendsOf(const std::string& uid) {
    std::vector<Json> friends;
    for (const Json& entry : ServiceFriendships::friendsOf(context_, uid)) {
      auto person = personByUid(entry.value("uid", ""));
      // A friend whom neither the contacts nor the service's users know is left out, so the list
      // can be shorter than the stored friendships.
      if (!person) continue;
      (*person)["topsign"] = entry.value("topsign", 0);
      friends.push_back(std::move(*person));
    }
    return friends;
  }

 private:
  // Visits the persons of a unit in fixture order; unitPersonsOf and unitPersonCount both rest on
  // it, so list and count agree. An empty department id means the whole unit. Otherwise the
  // department and its direct children are collected first, and a person is visited when their
  // department is among them.
  template <typename Visit>
  void forUnitPersons(const std::string& unitId, const std::string& departmentId, Visit visit) const {
    std::vector<std::string> departments;
    if (!departmentId.empty()) {
      // Added even if the unit has no such department. That keeps the collection from being empty,
      // which would mean the whole unit, so an unknown id visits nobody.
      departments.push_back(departmentId);
      for (const Json& department : arrayIn(unit(unitId), "departments"))
        if (department.value("pid", "") == departmentId) departments.push_back(department.value("id", ""));
    }
    for (const Json& person : arrayIn(unit(unitId), "persons")) {
      const std::string dept = person.value("dept", "");
      if (departments.empty() || std::find(departments.begin(), departments.end(), dept) != departments.end())
        visit(person);
    }
  }

  // The fixture is read in place: it is shared, parsed once, and large.
  static const Json& arrayIn(const Json& object, const char* key) {
    // The static empty array gives the returned reference something to point to after the call. A
    // key that is missing or holds no array is treated alike, so callers can loop without a check.
    static const Json none = Json::array();
    const auto found = object.find(key);
    return found != object.end() && found->is_array() ? *found : none;
  }

  const Json& units() const {
    static const Json none = Json::object();
    const auto found = fixture_->find("units");
    return found != fixture_->end() && found->is_object() ? *found : none;
  }

  const Json& unit(const std::string& unitId) const {
    static const Json none = Json::object();
    const auto found = units().find(unitId);
    return found != units().end() && found->is_object() ? *found : none;
  }

  // Turns a fixture person into the one clients get. The internal "dept" goes, and several fields
  // are derived from the uid: 80002 gets the puid "p80002" and the chat user name "im80002". The
  // school's name and "rzfid" are set only if the service has a record of the unit.
  Json personObject(const Json& person, const std::string& unitId) {
    Json object = person;
    object.erase("dept");
    const std::string uid = jsonCompact(person.value("uid", Json()));
    object["fid"] = unitId;
    if (const auto& unitObject = unitRecord(unitId)) {
      object["schoolname"] = unitObject->value("name", "");
      object["rzfid"] = unitObject->value("rzfid", "");
    }
    object["puid"] = "p" + uid;
    object["pic"] = sampleAvatarAddress(context_, uid);
    object["rights"] = 1;
    object["type"] = 1;
    object["accountInfo"] = Json{{"imAccount", {{"username", "im" + uid}}}};
    return object;
  }

  // The service's record of a unit, read once per directory.
  const std::optional<Json>& unitRecord(const std::string& unitId) {
    // A unit without a record is remembered too, as an empty optional, so it is not asked for
    // again for each of its persons. The returned reference stays valid, since a std::map does not
    // move its elements when others are added.
    auto found = unitRecords_.find(unitId);
    if (found == unitRecords_.end()) found = unitRecords_.emplace(unitId, context_.database.unit(unitId)).first;
    return found->second;
  }

  // A reference, not a copy: the directory must not outlive the request's context.
  ServiceContext& context_;
  std::shared_ptr<const Json> fixture_;
  std::map<std::string, std::optional<Json>> unitRecords_;
};

bool contactsContainsWord(const Json& person, const std::string& word) {
  // An empty word matches everyone. contactsSearchUser relies on that, while the counted search
  // rules it out beforehand.
  if (word.empty()) return true;
  for (const char* key : {"name", "phone", "fullpinyin", "simplepinyin"}) {
    const auto value = person.find(key);
    // The type is tested first because get_ref throws on a value that is not a string. A phone
    // number stored as a JSON number is therefore not searched.
    if (value != person.end() && value->is_string() &&
        value->get_ref<const std::string&>().find(word) != std::string::npos)
      return true;
  }
  return false;
}

// The unit id a request names: "0" is the session user's own.
std::string contactsRequestedUnit(const ServiceRequest& request, ContactsDirectory& directory, const std::string& uid) {
  const std::string fid = request.queryValue("fid");
  // Any other id is taken as it stands. One that is not in the contacts leads to empty lists, not
  // to an error.
  return fid.empty() || fid == "0" ? directory.unitOf(uid) : fid;
}

ServiceAnswer contactsDepartments(const ServiceRequest& request, ServiceContext& context) {
  // The signature comes before the session in each handler of this kind, so a badly signed request
  // gets 403 even from a user who is not logged in.
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  // With "custom" the "pid" means a parent list and the unit is not used. Otherwise it means a
  // parent department within the unit.
  if (request.queryValue("type") == "custom")
    return ServiceAnswer::json({{"result", 1}, {"msg", directory.listsOf(uid, request.queryValue("pid"))}});
  return ServiceAnswer::json(
      {{"result", 1},
       {"msg", directory.departments(contactsRequestedUnit(request, directory, uid), request.queryValue("pid"))}});
}

ServiceAnswer contactsUsers(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string unitId = contactsRequestedUnit(request, directory, uid);
  const std::string deptId = request.queryValue("deptid");
  const std::string name = request.queryValue("name");
  // Keeps the persons whose name contains the text asked for, or all of them when there is none.
  // It takes its own copy of the vector, so moving the persons out leaves the caller's untouched.
  auto named = [&name](std::vector<Json> persons) {
    Json list = Json::array();
    for (Json& person : persons)
      if (name.empty() || person.value("name", "").find(name) != std::string::npos) list.push_back(std::move(person));
    return list;
  };
  // The id is tried as an own-made list before it is taken as a department, so a list wins if both
  // have the same id.
  if (const auto own = directory.ownList(deptId)) {
    if (request.queryValue("type") != "byuid")
      return ServiceAnswer::json({{"result", true}, {"msg", named(directory.listMembers(*own))}});
    // The persons the user added to the list.
    std::vector<Json> seen;
    // "addedBy" is written by contactsAddUserDept, so this picks out the persons whom this user
    // put on the list through the service.
    for (const Json& person : directory.listMembers(*own))
      if (person.value("addedBy", "") == uid) seen.push_back(person);
    return ServiceAnswer::json({{"result", true}, {"msg", named(std::move(seen))}});
  }
  if (request.queryValue("type") != "bycata") {
    return ServiceAnswer::json({{"result", true}, {"msg", named(directory.unitPersonsOf(unitId, deptId))}});
  }
  std::vector<Json> owners;
  // The summaries from listsOf have no members, so each list is fetched again by id. Only the
  // user's top lists are gone through, and a person on two of them appears twice.
  for (const Json& own : directory.listsOf(uid)) {
    if (auto list = directory.ownList(own.value("id", ""))) {
      for (Json& person : directory.listMembers(*list)) owners.push_back(std::move(person));
    }
  }
  return ServiceAnswer::json({{"result", true},
                              {"msg",
                               {{"innerUsers", named(directory.unitPersonsOf(unitId, deptId))},
                                {"ownerUsers", named(owners)},
                                {"otherUsers", Json::array()}}}});
}

ServiceAnswer contactsSearchUser(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  if (context.sessionUser(request).empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string word = request.queryValue("kw");
  // atoll gives 0 for missing or non-numeric text, which the lower bound raises to 1. A request
  // without a page size thus gets one person per page.
  const long long page = std::max(1LL, std::atoll(request.queryValue("page").c_str()));
  const long long pageSize = std::max(1LL, std::atoll(request.queryValue("pageSize").c_str()));
  std::vector<Json> found;
  for (Json& person : directory.everyone())
    if (contactsContainsWord(person, word)) found.push_back(std::move(person));
  Json list = Json::array();
  // Page 2 with 10 persons per page runs from index 10 to 19. A page past the end gives an empty
  // list.
  for (long long i = (page - 1) * pageSize; i < static_cast<long long>(found.size()) && i < page * pageSize; ++i)
    list.push_back(found[static_cast<size_t>(i)]);
  return ServiceAnswer::json({{"result", true}, {"msg", list}});
}

// The counted search: the page in data.list with data.pageCount and data.allCount.
ServiceAnswer contactsSearchUserWithCount(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  if (context.sessionUser(request).empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string word = request.queryValue("kw");
  const long long page = std::max(1LL, std::atoll(request.queryValue("page").c_str()));
  // Bounded above as well, unlike the plain search: 500 becomes 100, and missing or negative sizes
  // become 1. The pageCount below is worked out from the bounded size.
  const long long pageSize = std::clamp(std::atoll(request.queryValue("pageSize").c_str()), 1LL, 100LL);
  std::vector<Json> found;
  // An empty word finds nobody here, whereas the plain search answers it with everyone.
  for (Json& person : directory.everyone())
    if (!word.empty() && contactsContainsWord(person, word)) found.push_back(std::move(person));
  Json list = Json::array();
  for (long long i = (page - 1) * pageSize; i < static_cast<long long>(found.size()) && i < page * pageSize; ++i)
    list.push_back(found[static_cast<size_t>(i)]);
  const long long all = static_cast<long long>(found.size());
  // The division rounds up: 45 found with 20 per page give (45 + 19) / 20 = 3 pages. Nobody found
  // gives 0.
  return ServiceAnswer::json(
      {{"result", true}, {"data", {{"list", list}, {"pageCount", (all + pageSize - 1) / pageSize}, {"allCount", all}}}});
}

ServiceAnswer contactsFriends(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const bool starredOnly = request.queryValue("topsign") == "1";
  Json list = Json::array();
  long long starred = 0;
  for (Json& person : directory.friendsOf(uid)) {
    const bool star = person.value("topsign", 0) != 0;
    // Counted before the filter, so careFriendsCount is the same whether the client asked for all
    // friends or only the starred ones. The star is also read before the person is moved into the
    // list.
    starred += star ? 1 : 0;
    if (!starredOnly || star) list.push_back(std::move(person));
  }
  // With "vs" set to 0 the answer is the bare list under "msg"; otherwise the list and the count
  // come together under "data".
  if (request.queryValue("vs") == "0") return ServiceAnswer::json({{"result", true}, {"msg", list}});
  return ServiceAnswer::json({{"result", true}, {"data", {{"list", list}, {"careFriendsCount", starred}}}});
}

ServiceAnswer contactsIsFriend(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string friendId = request.queryValue("friendid");
  const std::string friendPuid = request.queryValue("friendPuid");
  bool isFriend = false;
  bool isCare = false;
  for (const Json& person : directory.friendsOf(uid)) {
    // Either id is enough. The test for an empty puid is needed because persons built from a
    // user's profile get no "puid" here: it would read as "" and match a request that did not send
    // one.
    if (jsonCompact(person.value("uid", Json())) == friendId ||
        (!friendPuid.empty() && person.value("puid", "") == friendPuid)) {
      isFriend = true;
      isCare = person.value("topsign", 0) != 0;
    }
  }
  return ServiceAnswer::json({{"result", true}, {"msg", isFriend}, {"data", {{"isCare", isCare}}}});
}

// Adds persons to an own-made list: only to one the session's user made.
ServiceAnswer contactsAddUserDept(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  // Only lists that are not deleted can be found, so a deleted one answers like one that never
  // existed.
  const auto own = directory.ownList(request.queryValue("deptid"));
  if (!own) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "通讯录不存在"}});
  if (own->value("creatorid", "") != uid) {
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能修改自己创建的通讯录"}});
  }
  std::string users;
  // If the field is sent more than once, the last one counts. Without it the text stays empty.
  for (const auto& [name, value] : request.form)
    if (name == "users") users = value;
  const auto persons = parseJsonLenient(users);
  if (!persons || !persons->is_array()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "联系人格式不对"}});
  // Each added person gets an id of the list's own when it comes without one.
  Json added = Json::array();
  // The numbering goes on from the count of persons already added. If the list "L" has two, the
  // first newcomer without a uid becomes "L-3". contactsDeleteUserDept notes removals in the
  // list's record and not among these members.
  size_t next = context.database.contactsListMembers(own->value("id", "")).size();
  for (const Json& person : *persons) {
    Json entry = person;
    if (entry.is_object()) {
      // Set here from the session, so a value sent by the client is overwritten.
      entry["addedBy"] = uid;
      if (contactsUidText(entry.value("uid", Json())).empty())
        entry["uid"] = own->value("id", "") + "-" + std::to_string(++next);
    }
    added.push_back(std::move(entry));
  }
  context.database.addContactsListMembers(own->value("id", ""), added);
  return ServiceAnswer::json({{"result", 1}, {"msg", "添加成功"}});
}

// Makes an own-made list for the session's user, at the top ("-1") or inside one of
// the user's own lists.
ServiceAnswer contactsCreateDept(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  const std::string name = request.queryValue("name");
  if (name.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "部门名称不能为空"}});
  std::string pid = request.queryValue("pid");
  // A missing parent means the top, which is stored as "-1".
  if (pid.empty()) pid = "-1";
  ContactsDirectory directory(context);
  if (pid != "-1") {
    // The parent must exist, not be deleted and belong to the user. Lists can therefore be nested,
    // but not inside someone else's.
    const auto parent = directory.ownList(pid);
    if (!parent || parent->value("creatorid", "") != uid)
      return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能在自己创建的通讯录里新建"}});
  }
  const std::string id = context.database.addContactsList(
      Json{{"name", name}, {"pid", pid}, {"creatorid", uid}, {"members", Json::array()}});
  // An empty id is how the database reports that the list was not stored.
  if (id.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "创建失败"}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "创建成功"}, {"data", {{"id", id}}}});
}

// Renames an own-made list: only one the session's user made.
ServiceAnswer contactsUpdateDept(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  auto own = directory.ownList(request.queryValue("deptid"));
  if (!own) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "通讯录不存在"}});
  if (own->value("creatorid", "") != uid) {
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能修改自己创建的通讯录"}});
  }
  const std::string name = request.queryValue("name");
  if (name.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "部门名称不能为空"}});
  (*own)["name"] = name;
  // Stores the whole record under its old id, with its parent, members and removals. The first
  // rename of a fixture list thus puts a full copy in the database, which lists() prefers from
  // then on.
  if (!context.database.replaceContactsList(*own)) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "修改失败"}});
  return ServiceAnswer::json({{"result", 1}, {"msg", "修改成功"}});
}

// Deletes an own-made list (and the lists inside it): only one the session's user made.
ServiceAnswer contactsDeleteDept(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string id = request.queryValue("deptid");
  // Asked first because storedList also returns deleted records. Without this check, deleting a
  // list a second time would succeed.
  if (!directory.ownList(id)) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "通讯录不存在"}});
  auto own = directory.storedList(id);
  if (!own || own->value("creatorid", "") != uid)
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能删除自己创建的通讯录"}});
  // Grows while it is gone through, so lists at every depth are reached. If A holds B and B holds
  // C, the first round adds B, the second adds C and the third finds nothing more.
  std::vector<std::string> doomed{id};
  // Goes by index because push_back may move the vector's elements, which would break iterators.
  for (size_t i = 0; i < doomed.size(); ++i)
    for (const Json& inside : directory.lists())
      if (inside.value("pid", "") == doomed[i]) doomed.push_back(inside.value("id", ""));
  for (const std::string& each : doomed) {
    // Marks the stored record instead of erasing it: a fixture list cannot be erased, and only a
    // stored record with the mark keeps lists() from showing it.
    auto list = directory.storedList(each);
    if (!list) continue;
    (*list)["deleted"] = true;
    if (!context.database.replaceContactsList(*list))
      return ServiceAnswer::json({{"result", 0}, {"errorMsg", "删除失败"}});
  }
  return ServiceAnswer::json({{"result", 1}, {"msg", "删除成功"}});
}

// Takes persons out of an own-made list: its creator takes anyone out, any other
// user only themselves (leaving the list).
ServiceAnswer contactsDeleteUserDept(const ServiceRequest& request, ServiceContext& context) {
  if (auto refusal = contactsSignatureRefusal(request, context)) return *refusal;
  const std::string uid = context.sessionUser(request);
  if (uid.empty()) return contactsNeedLogin();
  ContactsDirectory directory(context);
  const std::string id = request.queryValue("deptid");
  // ownList is asked only whether the list still stands, and the record to change then comes from
  // storedList.
  auto own = directory.ownList(id) ? directory.storedList(id) : std::nullopt;
  if (!own) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "通讯录不存在"}});
  std::string userids;
  for (const auto& [name, value] : request.form)
    if (name == "userids") userids = value;
  const auto uids = parseJsonLenient(userids);
  // An empty array is refused too, so a request that names nobody does not report success.
  if (!uids || !uids->is_array() || uids->empty())
    return ServiceAnswer::json({{"result", 0}, {"errorMsg", "联系人格式不对"}});
  const bool creator = own->value("creatorid", "") == uid;
  // Goes on from the earlier removals, which would otherwise be lost when the record is replaced.
  // listMembers only asks whether a uid is in here, so one noted twice does no harm.
  Json removed = own->value("removed", Json::array());
  for (const Json& each : *uids) {
    const std::string person = contactsUidText(each);
    if (person.empty()) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "联系人格式不对"}});
    // One uid that the user may not take out refuses the whole request. Nothing has been stored by
    // then, because the list is written only after the loop.
    if (!creator && person != uid)
      return ServiceAnswer::json({{"result", 0}, {"errorMsg", "只能修改自己创建的通讯录"}});
    removed.push_back(person);
  }
  (*own)["removed"] = removed;
  if (!context.database.replaceContactsList(*own)) return ServiceAnswer::json({{"result", 0}, {"errorMsg", "删除失败"}});
  // The creator gets the message for a deletion even when taking only themselves out; anyone else
  // can only have left the list.
  return ServiceAnswer::json({{"result", 1}, {"msg", creator ? "删除成功" : "退出成功"}});
}

}  // namespace

// The learning service's contacts: the unit's departments and persons, the user's
// own-made lists (made, renamed, deleted, left and trimmed here too) and friends, the user search (contacts.json), each signed in the
// contacts client's form and answered for the session's user.
void addContactsRoutes(ServiceRoutes& routes) {
  // The router checks no signature for these routes, so a handler added here must begin with
  // contactsSignatureRefusal or it will answer unsigned requests.
  const auto checkedInside = ServiceRoutes::Signing::None;  // checked by each route in its own form
  routes.add("learning", "/apis/roster/getDepts", checkedInside, contactsDepartments);
  routes.add("learning", "/apis/roster/getUsers", checkedInside, contactsUsers);
  routes.add("learning", "/apis/user/searchUser", checkedInside, contactsSearchUser);
  routes.add("learning", "/apis/user/searchUserWithCnt", checkedInside, contactsSearchUserWithCount);
  routes.add("learning", "/apis/friend/getFriends4C", checkedInside, contactsFriends);
  routes.add("learning", "/apis/friend/isFriend2C", checkedInside, contactsIsFriend);
  routes.add("learning", "/apis/dept/addUserDept", checkedInside, contactsAddUserDept);
  routes.add("learning", "/apis/dept/createDept", checkedInside, contactsCreateDept);
  routes.add("learning", "/apis/dept/updateDept", checkedInside, contactsUpdateDept);
  routes.add("learning", "/apis/dept/deleteDept", checkedInside, contactsDeleteDept);
  routes.add("learning", "/apis/dept/deleteUserDept", checkedInside, contactsDeleteUserDept);
}
