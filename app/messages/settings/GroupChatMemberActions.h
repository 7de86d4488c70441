#pragma once

#include <functional>
#include <memory>
#include <string>

class MemberInfo;
class UIViewController;

// What every member screen of a group chat does alike with one member: its
// personal page, and the friend request (a refusal's text, the validation screen,
// or the member marked a friend with the service's text).
class GroupChatMemberActions {
 public:
  // The page, pushed on the screen's stack; nothing for a record without an id.
  static void openPersonPage(UIViewController& screen, const MemberInfo& member);
  // Nothing for a member marked 1 or 2 or without an id; `say` gets the text to
  // show, `done` runs when the request has ended (also without an answer).
  static void requestFriend(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
                            std::function<void(const std::string& text)> say, std::function<void()> done);
};
