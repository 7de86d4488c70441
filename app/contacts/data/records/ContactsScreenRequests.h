#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What opens the contacts home (`ContactsMainViewController`) from another screen: its
// back button and the pick's purpose; a hosted page's entry and `--open-screen`
// hand the same keys over as JSON.
struct ContactsMainRequest : ContactsPurpose {
  static constexpr const char* kScreen = "ContactsMainViewController";

  bool needBackButton = false;

  Json toJson() const {
    Json arguments{{"needBackButton", needBackButton}};
    addTo(arguments);
    return arguments;
  }
  static ContactsMainRequest fromJson(const Json& arguments) {
    const Json args = arguments.is_object() ? arguments : Json::object();
    ContactsMainRequest request;
    request.needBackButton = DictionaryValues::flag(args, "needBackButton");
    request.purpose() = ContactsPurpose::fromJson(args);
    return request;
  }
};

// What opens the new-person form (`CreatePersonViewController`): the own-made list the
// person goes into (at the top without one).
struct CreatePersonRequest {
  static constexpr const char* kScreen = "CreatePersonViewController";

  std::shared_ptr<DepartmentInfo> departmentInfo{};

  Json toJson() const {
    Json arguments = Json::object();
    if (departmentInfo) {
      arguments["departmentId"] = departmentInfo->departmentId;
      arguments["departmentName"] = departmentInfo->departmentName;
    }
    return arguments;
  }
  static CreatePersonRequest fromJson(const Json& arguments) {
    CreatePersonRequest request;
    const std::string id = arguments.is_object() ? DictionaryValues::text(arguments, "departmentId") : "";
    if (id.empty()) return request;
    request.departmentInfo = std::make_shared<DepartmentInfo>();
    request.departmentInfo->departmentId = id;
    request.departmentInfo->departmentName = DictionaryValues::text(arguments, "departmentName");
    return request;
  }
};
