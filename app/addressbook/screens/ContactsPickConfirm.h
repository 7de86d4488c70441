#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class DepartmentInfo;
class PersonInfo;
class UIViewController;

// The endings of a pick that the contacts screens share: the pick handed to the
// hosted page that asked for it, or to the notice composer or group inviter below.
class ContactsPickConfirm {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  static constexpr const char* kWebPage = "WebAppViewController";
  static constexpr const char* kNoticeComposer = "SendNotificationViewController";
  static constexpr const char* kGroupInviter = "InviteGroupMemberViewController";
  // Posted with the pick as the hosted pages receive it (`ContactsListParts::pickJson`).
  static constexpr const char* kWebProtocolResult = "contactsWebProtocolResult";

  // Posts the pick (nothing when it is empty), then goes back to the nearest hosted
  // page below `from` at a place of `lowest` or more, else one step back.
  static void toWebPage(UIViewController& from, const Persons& persons, const Departments& departments,
                        size_t lowest = 0);
  // Posts "SelectPersonFinished" with the pick, then goes back to the lowest notice
  // composer or group inviter; without one the screen stays.
  static void toNoticeComposer(UIViewController& from, const Persons& persons, const Departments& departments);
};
