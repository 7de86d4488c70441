#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Student.h"
#include "app/group/data/records/GroupInfo.h"
#include "platform/core/Json.h"

// A member pick as the member list of one group or class hands it back when it
// closes with its back button: for a group the chosen whole groups and members,
// for a class the chosen classes and students.
struct GMemberListSelection {
  std::vector<std::shared_ptr<GroupInfo>> groupinfolist;
  std::vector<std::shared_ptr<PersonInfo>> grouppersoninfolist;
  std::vector<std::shared_ptr<Clazz>> classinfolist;
  std::vector<std::shared_ptr<Student>> classpersoninfolist;
};

class GMemberListViewDelegate {
 public:
  virtual ~GMemberListViewDelegate() = default;
  virtual void didReturnSelectedInfo(const GMemberListSelection& selection) = 0;
};

// What opens the member list of one group (`grouptype` 1, `groupInfo`) or one
// teaching class (`grouptype` 2, `clazz`) (`GMemberListViewController`): the next
// action of its confirm (1 hand back to a composer or inviter, 3 a group chat,
// 4 members added to the open chat), selection on or off, the current choice and
// the opener told the choice on the way back.
struct GMemberListRequest {
  static constexpr const char* kScreen = "GMemberListViewController";

  uint64_t actionType = 1;
  int64_t grouptype = 1;
  bool isSelectMode = true;
  // Mention mode: the choice goes to the delegate only, on confirm.
  bool isFromRemindPerson = false;
  std::shared_ptr<GroupInfo> groupInfo;
  std::shared_ptr<Clazz> clazz;
  GMemberListSelection selection;
  std::weak_ptr<GMemberListViewDelegate> delegate;

  Json toJson() const {
    Json persons = Json::array();
    for (const auto& person : selection.grouppersoninfolist)
      if (person) persons.push_back(person->uid);
    for (const auto& student : selection.classpersoninfolist)
      if (student) persons.push_back(student->userid);
    return Json{{"actionType", actionType},
                {"grouptype", grouptype},
                {"isSelectMode", isSelectMode},
                {"isFromRemindPerson", isFromRemindPerson},
                {"groupId", groupInfo ? groupInfo->groupId : std::string()},
                {"groupName", groupInfo ? groupInfo->groupName : std::string()},
                {"clazzId", clazz ? clazz->ID : std::string()},
                {"selectedPersons", persons}};
  }
};
