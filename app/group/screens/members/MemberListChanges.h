#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"

class GroupMemberRoster;
class MemberInfo;
class UIViewController;

// What the member list does to a member, each asked first: removes him from the
// group, makes him a manager or unmakes him (one of these at a time, the list
// taking no touches while it is out), befriends him (a friend request he must
// confirm opens its screen) or drops him as a friend. The list owns it and hears
// from it through the host.
class MemberListChanges : public UIAlertViewDelegate, public std::enable_shared_from_this<MemberListChanges> {
 public:
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kMemberRemovedNotice = "DeleteGroupMemberSuccessFinished";
  static constexpr const char* kManagerChangedNotice = "SetGroupManagerTypeSuccessFinished";

  struct Host {
    // The list: a friend request that must be confirmed opens over it.
    std::weak_ptr<UIViewController> screen;
    std::string groupId;
    std::function<GroupMemberRoster&()> roster;
    // A change is out (the spinner, no touches) or over.
    std::function<void(bool out)> working;
    // The list's hint; the submitting text stays until the answer.
    std::function<void(const std::string& text)> hint;
    std::function<void()> showSubmitting;
    // The group's new member count (the title).
    std::function<void(int64_t count)> memberCount;
    // The rows again.
    std::function<void()> changed;
    // Any answer but "确定": the open rows close.
    std::function<void()> declined;
  };

  explicit MemberListChanges(Host host) : host_(std::move(host)) {}

  void askRemoval(const std::shared_ptr<MemberInfo>& member);
  void askManagerChange(const std::shared_ptr<MemberInfo>& member);
  void submitDeleteMember(const std::shared_ptr<MemberInfo>& member);
  void submitSetAdminMember(const std::shared_ptr<MemberInfo>& member);
  void toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member);
  // The answers to the questions.
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;
  // A removal or a role change is out.
  bool isBusy() const { return removeBusy_ || managerBusy_; }

 private:
  void sendFriendChange(bool add, const std::shared_ptr<MemberInfo>& member);

  Host host_;
  bool removeBusy_ = false;
  bool managerBusy_ = false;
  bool isAddorCancelFriend_ = false;
};
