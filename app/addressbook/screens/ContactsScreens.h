#pragma once

// The contacts screens' places in the registry of screen makers:
// "ContactsMainViewController" with {"needBackButton", "isFromGroup",
// "isFromSendNotification", "actionCreateSingleChat", "actionCreateGroupChat",
// "actionAddChatMember", "webProtocolResult"}; "MyContactsViewController" by its typed
// request (MyContactsRequest) or with {"dataInfoType", "needBackButton", "isSelectMode",
// "isContactMain", "loacalData"}; "CreatePersonViewController" with {"departmentId",
// "departmentName"}.
class ContactsScreens {
 public:
  static void install();
};
