/*
 * Reads the rights object the service sends into two parts, one for the group and one for its
 * topics, and answers yes-or-no questions about them. The parser stores the numbers as they come,
 * and the can methods alone decide what counts as granted.
 */
#include "app/group/data/records/UserAuthority.h"

#include "app/group/data/records/GroupRecordRules.h"
#include "platform/core/DictionaryValues.h"

std::shared_ptr<UserAuthority> UserAuthority::configUserAuthority(const Json& rights) {
  auto authority = std::make_shared<UserAuthority>();
  // Each part is read independently: when its object is missing, that part keeps the values it was
  // constructed with. Both parts are dereferenced untested, so constructing a UserAuthority has to
  // create them.
  if (const Json* group = GroupRecordRules::object(rights, "groupAuth")) {
    GroupAuthority& part = *authority->groupAuth;
    const auto read = [group](const char* key) { return DictionaryValues::integer(*group, key); };
    part.quit = read("quit");
    part.join = read("join");
    part.dismiss = read("dismiss");
    // Some keys differ from the fields they fill: "addMem" goes to invite, "delMem" to expelled
    // and "showBarcode" to showQRCode.
    part.invite = read("addMem");
    part.expelled = read("delMem");
    part.modifyName = read("modifyName");
    part.showQRCode = read("showBarcode");
    part.addManager = read("addManager");
    part.modifyExpose = read("modifyExpose");
    part.modifyVisibleState = read("modifyVisibleState");
    part.groupChat = read("groupChat");
    part.sendNotice = read("sendNotice");
  }
  if (const Json* operation = GroupRecordRules::object(rights, "operationAuth")) {
    OperationAuthority& part = *authority->operationAuth;
    const auto read = [operation](const char* key) { return DictionaryValues::integer(*operation, key); };
    // The short keys "add", "delete", "update" and "reply" concern topics here, not members.
    part.addTopic = read("add");
    part.deleteTopic = read("delete");
    part.modifyTopic = read("update");
    part.replyTopic = read("reply");
    part.topSet = read("topSet");
  }
  return authority;
}

// Only the exact value 1 grants a right, so 0, 2 or -1 refuses it. A null part refuses too, which
// keeps these methods usable after a part has been reset.
bool UserAuthority::canInviteMember() const { return groupAuth && groupAuth->invite == 1; }
bool UserAuthority::canDeleteMember() const { return groupAuth && groupAuth->expelled == 1; }
bool UserAuthority::canAddManager() const { return groupAuth && groupAuth->addManager == 1; }
bool UserAuthority::canSetTopTopic() const { return operationAuth && operationAuth->topSet == 1; }
bool UserAuthority::canEditTopic() const { return operationAuth && operationAuth->modifyTopic == 1; }
bool UserAuthority::canDeleteTopic() const { return operationAuth && operationAuth->deleteTopic == 1; }
bool UserAuthority::canShowQRCode() const { return groupAuth && groupAuth->showQRCode == 1; }
bool UserAuthority::canSetExpose() const { return groupAuth && groupAuth->modifyExpose == 1; }
bool UserAuthority::canSetVisibleState() const { return groupAuth && groupAuth->modifyVisibleState == 1; }
bool UserAuthority::canEditName() const { return groupAuth && groupAuth->modifyName == 1; }
bool UserAuthority::canDismissGroup() const { return groupAuth && groupAuth->dismiss == 1; }
bool UserAuthority::canJoinGroup() const { return groupAuth && groupAuth->join == 1; }
bool UserAuthority::canQuitGroup() const { return groupAuth && groupAuth->quit == 1; }
bool UserAuthority::canGroupChat() const { return groupAuth && groupAuth->groupChat == 1; }
bool UserAuthority::canSendNotice() const { return groupAuth && groupAuth->sendNotice == 1; }
