/*
 * Registers makers that build contacts screens from request records, so an opener needs the
 * request type but not the screen class. install has to run before such a request can be answered.
 * The two makers written out here build a new screen for each request and fill in its switches
 * before handing it over, so these are set by the time the opener gets the screen.
 */
#include "app/addressbook/screens/ContactsScreens.h"

#include "app/addressbook/screens/ContactsMainViewController.h"
#include "app/addressbook/screens/CreatePersonViewController.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/data/records/ContactsScreenRequests.h"
#include "app/contacts/data/records/DepartmentRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"

void ContactsScreens::install() {
  ScreenMakers::registerRequest<ContactsMainRequest>(
      [](const ContactsMainRequest& request) -> std::shared_ptr<UIViewController> {
        auto screen = std::make_shared<ContactsMainViewController>();
        screen->needBackButton = request.needBackButton;
        screen->purpose() = request.purpose();
        return screen;
      });
  // A level opened from below (the group invitation's search) with its receiver.
  ScreenMakers::registerRequest<DepartmentRequest>([](const DepartmentRequest& request) -> std::shared_ptr<UIViewController> {
    auto level = std::make_shared<DepartmentViewController>();
    level->departmentInfo = request.departmentInfo;
    // A department with `custom` 1 gives type 3, any other gives 2; a request without a department
    // skips this and leaves the level's own default.
    if (request.departmentInfo) level->dataInfoType = request.departmentInfo->custom == 1 ? 3 : 2;
    level->isSelectMode = request.isSelectMode;
    level->isFromGroup = request.isFromGroup;
    level->isFromInviteGroup = request.isFromInviteGroup;
    level->selectedListArray = request.selectedListArray;
    level->selectedDeptArray = request.selectedDeptArray;
    level->delegate = request.delegate;
    return level;
  });
  MyContactsViewController::install();
  CreatePersonViewController::install();
}
