#pragma once

#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"

// What a pick on a contacts screen is for, as its opener sets it: a hosted web page's
// pick (`webProtocolResult`), the notice composer's receivers, a group invitation, a
// chat's new members, a new group chat or a one-to-one chat. The contacts home, the
// contacts list, a department level and the contacts search hold these switches and
// hand them on to the screens they open.
struct ContactsPurpose {
  bool webProtocolResult = false;
  // The notice composer's pick: it ends with "SelectPersonFinished" and returns to the composer.
  bool isFromSendNotification = false;
  bool isFromGroup = false;
  bool actionAddChatMember = false;
  bool actionCreateGroupChat = false;
  bool actionCreateSingleChat = false;

  ContactsPurpose& purpose() { return *this; }
  const ContactsPurpose& purpose() const { return *this; }

  // A pick for someone (a notice, a group, a chat): chosen departments count too.
  bool anyPickSwitch() const {
    return isFromGroup || isFromSendNotification || actionAddChatMember || actionCreateGroupChat ||
           actionCreateSingleChat;
  }

  // The switches a JSON opener names, each off when it is missing.
  static ContactsPurpose fromJson(const Json& args) {
    ContactsPurpose purpose;
    purpose.webProtocolResult = DictionaryValues::flag(args, "webProtocolResult");
    purpose.isFromSendNotification = DictionaryValues::flag(args, "isFromSendNotification");
    purpose.isFromGroup = DictionaryValues::flag(args, "isFromGroup");
    purpose.actionAddChatMember = DictionaryValues::flag(args, "actionAddChatMember");
    purpose.actionCreateGroupChat = DictionaryValues::flag(args, "actionCreateGroupChat");
    purpose.actionCreateSingleChat = DictionaryValues::flag(args, "actionCreateSingleChat");
    return purpose;
  }

  // The switches that are on, into a JSON opener's arguments.
  void addTo(Json& arguments) const {
    if (webProtocolResult) arguments["webProtocolResult"] = true;
    if (isFromSendNotification) arguments["isFromSendNotification"] = true;
    if (isFromGroup) arguments["isFromGroup"] = true;
    if (actionAddChatMember) arguments["actionAddChatMember"] = true;
    if (actionCreateGroupChat) arguments["actionCreateGroupChat"] = true;
    if (actionCreateSingleChat) arguments["actionCreateSingleChat"] = true;
  }
};

// The switches of a contacts screen that lists departments to pick: its purpose, a
// group invitation's level (`isFromInviteGroup`: its picks go up as members) and
// whether departments can be picked at all.
struct ContactsPickMode : ContactsPurpose {
  bool isFromInviteGroup = false;
  bool canSelectDept = true;
};
