#pragma once

// The messages tab's root in the registry of screen makers:
// "SimpleSessionViewController", made once by the shell for its tab, and the list of
// one server-message category, "MessageListViewController" (its openers other than
// the tab, which hands itself over as the list's delegate, get no counts back), and
// the chat member picker, "ChatMemberCategoryViewController" (`ChatMemberCategoryRequest`),
// a chat's settings, "GroupChatDetailViewController" (`GroupChatDetailRequest`), and the
// join screen of a scanned group chat, "GroupChatQRCodeJoinViewController", and a group
// chat's "群组成员", "GroupChatMemberListViewController", each opened by its request in
// app/chat/data/records/MessageScreenRequests.h.
class MessageCentreScreens {
 public:
  static void install();
};
