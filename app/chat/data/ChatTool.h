#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class ChatCourse;
class EMConversation;
class EMGroup;
class TransmitChatInfo;

// The chat's shared helpers. Keeps no state: the sticky list of the messages tab
// lives in the user defaults, course and seen marks in a conversation's
// extension, group flags in the group's description.
class ChatTool {
 public:
  // Sticky-list entry keys and the default entry.
  static constexpr const char* kId = "kId";
  static constexpr const char* kIsTop = "kIsTop";
  static constexpr const char* kContactId = "ContactId";

  // 36 upper-case characters, 8-4-4-4-12.
  static std::string createUUID();

  // The mention list of a text (`atToInfo`): one {uid, name} per distinct name
  // written after an at sign; the uid is the cached chat id of the first person
  // of that name, "" when none. Looked up on a global queue; the completion runs
  // on the main queue, also for a text without mentions.
  static void asyncFetchAtToExtsForText(const std::string& text, std::function<void(Json atToInfo)> completion);
  // The names the text mentions, each once, in the order first written.
  static std::vector<std::string> mentionedNames(const std::string& text);

  // Display name of a group chat for a place (`GroupChatSubject`, a record web
  // pages reach without the chat).
  static std::string groupSubject(const std::string& subject, const std::string& groupId,
                                  const std::vector<std::string>& members, int position);

  // The messages tab's sticky list: the stored one, or the one "ContactId" entry.
  static Json sessionMenuDicts();
  // Sticky again moves the entry to the end; un-sticking removes it. Always stored.
  static void updateSessionMenuDictWithId(const std::string& rowId, bool isTop);
  static bool isTopForSessionMenuWithId(const std::string& rowId);

  // Course conversations: each given value is written into a copy of the
  // extension, which goes back to the conversation.
  static void setCourseConversation(EMConversation& conversation, const std::optional<std::string>& chatCourseStr,
                                    std::optional<int64_t> time, const std::optional<std::string>& subTitle);
  static bool hasChatCourse(const EMConversation& conversation);
  static std::shared_ptr<ChatCourse> getChatCourse(const EMConversation& conversation);
  static std::optional<std::string> getSubTitle(const EMConversation& conversation);
  static bool isNewConversation(const EMConversation& conversation);
  static void setOldFlagForConversation(EMConversation& conversation);
  // Removes the kit's conversations that have no message and are no course
  // chats, keeping their messages.
  static void removeEmptyConversationsFromDB();

  // Group flags of a description: muted (`silent`), a flag the description never
  // carries (false), QR code shown (`showQRCode`). Called at once; all false for
  // an empty or unreadable description.
  static void parseGroupDescription(const std::string& description,
                                    const std::function<void(bool silent, bool quit, bool showQRCode)>& completion);
  // The description's object (an empty one for no JSON object) with the keys added.
  static std::string newGroupDescriptionWithDes(const std::string& description, const Json& addParams);

  // {chatID, unReadMsgCount[, latestMessageTime]}.
  static Json chatDictionaryByConversation(const EMConversation* conversation);

  // Forwarding into chats (ChatToolTransmit.cpp).
  // A conversation as a forwarding destination, named and pictured from the
  // contacts cache; a group chat's description marks a course chat as a side
  // effect. Empty for no conversation.
  static std::shared_ptr<TransmitChatInfo> transmitChatInfoWithConversation(EMConversation* conversation);
  // A group chat's destination: members named and pictured from the contacts
  // cache (those it lacks add nothing), the member count, the subject.
  static std::shared_ptr<TransmitChatInfo> transmitChatInfoOfGroup(const std::string& chatter, const EMGroup* group);
  // Every conversation of the shared kit as a forwarding destination (blocking).
  static std::vector<std::shared_ptr<TransmitChatInfo>> getTransmitChatInfoList(const std::string& uid);
  // The card a forwarded item (a forwarding source) sends into a chat: the first
  // record of a note, topic (else the topic's own first item), special topic,
  // newspaper, resource area or journal; nothing for any other source (a group, a
  // notice, a chat message, ...) and for a source without records.
  static std::optional<Json> getAttachmentWithTransmitedObject(const Json& transmitedObject);
};
