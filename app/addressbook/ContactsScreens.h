#pragma once

// The contacts screens' places in the registry of screen makers:
// "ContactsMainViewController" with {"needBackButton", "isFromGroup",
// "isFromSendNotification", "actionCreateSingleChat", "actionCreateGroupChat",
// "actionAddChatMember", "webProtocolResult"}.
class ContactsScreens {
 public:
  static void install();
};
