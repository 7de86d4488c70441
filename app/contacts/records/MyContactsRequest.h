#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/MyContactsViewDelegate.h"
#include "app/contacts/records/PersonInfo.h"
#include "platform/core/Json.h"

// What opens the contacts list (`MyContactsViewController`) from another screen:
// the list's kind (2 the unit's contacts, 3 the own-made lists, 4 the phone's
// book), the back button, picking, whether it stands as the contacts tab, and
// persons it lists instead of loading (the phone-book import); for the chat member
// picker the chat job its pick finishes and the persons already picked; for the
// group invitation (`isFromGroup`) the departments already picked, whether
// departments may be picked, and the receiver of the pick.
struct MyContactsRequest {
  static constexpr const char* kScreen = "MyContactsViewController";

  uint64_t dataInfoType = 2;
  bool needBackButton = true;
  bool isSelectMode = false;
  bool isContactMain = true;
  std::vector<std::shared_ptr<PersonInfo>> loacalData{};
  bool actionCreateSingleChat = false;
  bool actionCreateGroupChat = false;
  bool actionAddChatMember = false;
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  bool isFromGroup = false;
  bool canSelectDept = true;
  std::vector<std::shared_ptr<DepartmentInfo>> selectedDeptListArray{};
  std::weak_ptr<MyContactsViewDelegate> delegate{};

  Json toJson() const {
    Json persons = Json::array();
    for (const auto& person : loacalData)
      if (person)
        persons.push_back(Json{{"uid", person->uid},       {"name", person->name},     {"pinyin", person->pinyin},
                               {"simPin", person->simPin}, {"mphone", person->mphone}, {"email", person->email},
                               {"addPersonType", person->addPersonType}});
    Json arguments = {{"dataInfoType", dataInfoType},
                      {"needBackButton", needBackButton},
                      {"isSelectMode", isSelectMode},
                      {"isContactMain", isContactMain}};
    if (!loacalData.empty()) arguments["loacalData"] = persons;
    if (actionCreateSingleChat) arguments["actionCreateSingleChat"] = true;
    if (actionCreateGroupChat) arguments["actionCreateGroupChat"] = true;
    if (actionAddChatMember) arguments["actionAddChatMember"] = true;
    if (isFromGroup) arguments["isFromGroup"] = true;
    if (!canSelectDept) arguments["canSelectDept"] = false;
    return arguments;
  }
};
