#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the contacts list (`MyContactsViewController`) from another screen:
// the list's kind (2 the unit's contacts, 3 the own-made lists, 4 the phone's
// book), the back button, picking, whether it stands as the contacts tab, and
// persons it lists instead of loading (the phone-book import); for the chat member
// picker the chat job its pick finishes and the persons already picked; for the
// group invitation (`isFromGroup`) the departments already picked, whether
// departments may be picked, and the receiver of the pick; the pick's purpose as the
// contacts screens hold it.
struct MyContactsRequest : ContactsPurpose {
  static constexpr const char* kScreen = "MyContactsViewController";

  uint64_t dataInfoType = 2;
  bool needBackButton = true;
  bool isSelectMode = false;
  bool isContactMain = true;
  std::vector<std::shared_ptr<PersonInfo>> loacalData{};
  std::vector<std::shared_ptr<PersonInfo>> selectedListArray{};
  bool canSelectDept = true;
  std::vector<std::shared_ptr<DepartmentInfo>> selectedDeptListArray{};
  std::weak_ptr<MyContactsViewDelegate> delegate{};

  // The request of a JSON opener: the fields toJson writes, the back button and the
  // tab role on unless told otherwise, local persons making it the phone-book kind.
  static MyContactsRequest fromJson(const Json& arguments) {
    const Json args = arguments.is_object() ? arguments : Json::object();
    MyContactsRequest request;
    if (args.contains("dataInfoType")) request.dataInfoType = static_cast<uint64_t>(DictionaryValues::integer(args, "dataInfoType"));
    request.needBackButton = !args.contains("needBackButton") || DictionaryValues::flag(args, "needBackButton");
    request.isSelectMode = DictionaryValues::flag(args, "isSelectMode");
    request.isContactMain = !args.contains("isContactMain") || DictionaryValues::flag(args, "isContactMain");
    request.purpose() = ContactsPurpose::fromJson(args);
    request.canSelectDept = !args.contains("canSelectDept") || DictionaryValues::flag(args, "canSelectDept");
    if (!args.contains("loacalData")) return request;
    request.dataInfoType = 4;
    const Json& local = args["loacalData"];
    if (!local.is_array()) return request;
    for (const Json& item : local) {
      if (!item.is_object()) continue;
      auto person = std::make_shared<PersonInfo>();
      person->uid = DictionaryValues::text(item, "uid");
      person->name = DictionaryValues::text(item, "name");
      person->pinyin = DictionaryValues::text(item, "pinyin");
      person->simPin = DictionaryValues::text(item, "simPin");
      person->mphone = DictionaryValues::text(item, "mphone");
      person->email = DictionaryValues::text(item, "email");
      person->addPersonType =
          item.contains("addPersonType") ? DictionaryValues::integer(item, "addPersonType") : PersonInfo::kAddressBookEntry;
      if (person->pinyin.empty()) person->pinyin = "#";
      request.loacalData.push_back(std::move(person));
    }
    return request;
  }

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
    purpose().addTo(arguments);
    if (!canSelectDept) arguments["canSelectDept"] = false;
    return arguments;
  }
};
