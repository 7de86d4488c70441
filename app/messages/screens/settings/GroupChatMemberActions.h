#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class EMGroup;
class GroupChatMemberListSearchView;
class GroupChatMemberListSearchViewDelegate;
class MemberInfo;
class UIView;
class UIViewController;

// What every member screen of a group chat does alike: a member's personal page and
// the friend request (a refusal's text, the validation screen, or the member marked
// a friend with the service's text); the members as the user service describes the
// chat kit's occupants, and the user's friends that mark them; the search header,
// the section headers, and the member search laid over the screen and taken off.
class GroupChatMemberActions {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;

  // The page, pushed on the screen's stack; nothing for a record without an id.
  static void openPersonPage(UIViewController& screen, const MemberInfo& member);
  // Nothing for a member marked 1 or 2 or without an id; `say` gets the text to
  // show, `done` runs when the request has ended (also without an answer).
  static void requestFriend(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
                            std::function<void(const std::string& text)> say, std::function<void()> done);

  // --- Loading (blocking: on a worker thread) ---
  // The uids of the user's friends; none when the list did not load.
  static std::vector<std::string> friendIds();
  // One request for all the occupants (their ids joined with "," and a last ","):
  // a member of each user entry of the reply's "msg" list, in reply order, marked
  // 2 for the user, 1 for a friend, else 0, with the score service's ids ("puid",
  // "fid") when `scoreIds`; none for a reply without that list.
  static Members usersOfOccupants(const std::vector<std::string>& occupants, const std::vector<std::string>& friendIds,
                                  bool scoreIds);
  // The found members in the group's occupant order, the owner first and marked the
  // creator (the others' marks cleared when `clearOthers`); occupants not found left out.
  static Members inOccupantOrder(const EMGroup& group, const Members& found, bool clearOthers);
  // The members the contacts cache knows among the group's occupants (no user id: they
  // take no tap until the server's pass).
  static Members cachedMembers(const EMGroup& group);
  // The head pictures and names of the first four occupants as the contacts cache
  // knows them (a name: the person's name, else nick, else the occupant's id).
  struct Faces {
    std::vector<std::string> heads, names;
  };
  static Faces firstOccupants(const std::vector<std::string>& occupants);

  // --- Views ---
  // The 49-point table header: the "搜索" field under a button that runs `open`,
  // closed by a hairline when `closingLine`.
  static std::shared_ptr<UIView> searchHeader(CGFloat width, bool closingLine, std::function<void()> open);
  static CGFloat sectionHeaderHeight();
  // A section's grey header with its text at the left.
  static std::shared_ptr<UIView> sectionHeader(CGFloat width, const std::string& text);
  // The 44-point footer under the first members of a longer list: the white
  // "drop_down.png" button that runs `expand`.
  static std::shared_ptr<UIView> moreMembersFooter(CGFloat width, std::function<void()> expand);

  // --- The member search ---
  // The search over the screen's bounds, for `delegate`, transparent until shown.
  static std::shared_ptr<GroupChatMemberListSearchView> makeSearch(
      UIViewController& screen, const std::shared_ptr<GroupChatMemberListSearchViewDelegate>& delegate);
  // Lays the search over the screen (the back swipe off) with its field brought in, fading in.
  static void showSearch(UIViewController& screen, const std::shared_ptr<GroupChatMemberListSearchView>& search,
                         const std::string& groupId);
  // Puts the field back and fades the search out; then takes it off, turns the back
  // swipe on again and runs `gone` (while the screen is there).
  static void dismissSearch(UIViewController& screen, const std::shared_ptr<GroupChatMemberListSearchView>& search,
                            std::function<void()> gone);
};

// A member screen's friend requests, one at a time: while one runs, another is not
// sent.
class MemberFriendRequests {
 public:
  // The request (`GroupChatMemberActions::requestFriend`) unless one runs; `answered`
  // gets the text to show while the screen is there.
  void request(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
               std::function<void(const std::string& text)> answered);
  bool running() const { return *running_; }

 private:
  std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};
