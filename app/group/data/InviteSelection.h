#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class DepartmentInfo;
class PersonInfo;

// The people an invitation to a group adds, newest first: platform users (from the
// groups, the friends, the contacts, the search and, in class mode, a hosted page),
// departments, phone-book entries and typed numbers or addresses. It holds the
// merge rules of each source and the request texts the whole selection is sent as.
// A user is one person by uid, or by passport id (`puid`) in class mode.
class InviteSelection {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  static constexpr const char* kNoContactText = "亲，还没有输入小伙伴的联系方式哦";
  static constexpr const char* kShortPhoneText = "亲，%d位的手机号能找到小伙伴吗\n╮(╯▽╰)╭";
  static constexpr const char* kLongPhoneText = "呀，%d位的手机号还是头一次见呢\n︽⊙＿⊙︽";
  static constexpr const char* kBadPhoneText = "亲，请输入正确的手机号哦";
  static constexpr const char* kBadMailText = "亲，邮箱出错啦╯﹏╰";
  static constexpr size_t kNameLimit = 16;

  explicit InviteSelection(bool byPassport = false) : byPassport_(byPassport) {}
  void setByPassport(bool byPassport) { byPassport_ = byPassport; }

  // The alert for a typed contact text, or nothing when it is a number or an address
  // to invite.
  static std::optional<std::string> contactRefusal(const std::string& contact);
  // A typed contact text as it is checked and sent: its outer blanks gone.
  static std::string typedContact(const std::string& typed);
  // The entry of a typed name (cut to `kNameLimit`) and a contact `contactRefusal`
  // let through: a typed number or address. Both texts lose their outer blanks.
  static std::shared_ptr<PersonInfo> typedEntry(const std::string& name, const std::string& contact);
  // The person a hosted page posts ({"type": 1, "object": {...}}), or none for
  // anything else it posts.
  static std::shared_ptr<PersonInfo> postedPerson(const Json& posted);
  // The three request texts of a selection: "uids", "mpids" (sent as `eps_name`) and
  // "dids".
  static std::map<std::string, std::string> getParamPersonJsonString(const Persons& selection);
  // The class request's students: {"userArray": [...]}, one per entry with a passport id.
  static Json getParamClassMemberJsonString(const Persons& selection);

  // Friends and group members: those not held yet join at the front.
  void addPersons(const Persons& persons);
  // A contacts picker's whole choice of users and phone-book entries: what it no
  // longer holds of a kind it gave leaves, what is new joins.
  void takeContactsChoice(const Persons& persons);
  // The departments the picker holds ticked: the others leave, the new ones join.
  void mergeDepartments(const Departments& departments);
  // One entry at the front, as it is.
  void addEntry(const std::shared_ptr<PersonInfo>& entry);

  const Persons& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // The platform users, and the departments as departments, as the pickers show them ticked.
  Persons users() const;
  Departments departments() const;

 private:
  const std::string& idOf(const PersonInfo& person) const;
  bool holdsUser(const std::string& id) const;

  bool byPassport_;
  Persons entries_;
};
