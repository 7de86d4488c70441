#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Json.h"

class AlertAnswer;
class PersonInfo;
class PersonListViews;
class UIViewController;

// What a person list gives the friend actions of its rows.
class FriendActionsHost {
 public:
  virtual ~FriendActionsHost() = default;
  // The screen's hint box (toasts and the invitation's lasting hint).
  virtual PersonListViews& friendActionHints() = 0;
  // The person became a friend / is no longer one: mark the listed person and redraw.
  virtual void addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) = 0;
  virtual void cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) = 0;
  // The other user checks requests: open the validation message for that uid.
  virtual void needCheckInfo(const std::string& friendUid) = 0;
};

// The friendship actions every person list carries on its rows: adding (at once,
// or through the validation message the service asks for), removing after a
// question, and inviting a person who has no account yet. One add or remove
// request runs at a time; taps meanwhile do nothing. Requests run on the global
// queue; everything they change happens on the main thread.
class FriendActions : public std::enable_shared_from_this<FriendActions> {
 public:
  static constexpr const char* kDeleteQuestion = "您确定要删除好友？";
  static constexpr const char* kSendingInviteText = "正在发送，请稍候...";
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";

  static std::shared_ptr<FriendActions> create(std::weak_ptr<FriendActionsHost> host);

  // The row's friend button: a friend is asked about first, anyone else is added.
  void didAddOrCancelFriend(const std::shared_ptr<PersonInfo>& person);
  // The removal question for `deleteFriendInfo`.
  void deleteFriendTip();
  // The row's invitation, after its own question.
  void didSendInvite(const std::shared_ptr<PersonInfo>& person);

  bool isAddorCancelFriend() const { return isAddorCancelFriend_; }
  const std::shared_ptr<PersonInfo>& deleteFriendInfo() const { return deleteFriendInfo_; }

  // Pushes the validation message screen for the user (uid, else passport uid) on
  // the stack of `from`, the bottom bar hidden.
  static void pushValidationScreen(UIViewController& from, const std::string& friendUid,
                                   const std::string& friendPuid = "");

 private:
  explicit FriendActions(std::weak_ptr<FriendActionsHost> host);
  void addUserFriend(const std::shared_ptr<PersonInfo>& person);
  void cancelUserFriend(const std::shared_ptr<PersonInfo>& person);
  // Runs `call` on a worker; on the main queue, while this lives, the friendship
  // request is over, and the host, if there still is one, takes the answer (no answer
  // does nothing).
  void askService(std::function<std::optional<Json>()> call,
                  std::function<void(FriendActionsHost&, const Json&)> answered);
  void sendInfiteMsg(const std::shared_ptr<PersonInfo>& person);

  std::weak_ptr<FriendActionsHost> host_;
  std::shared_ptr<PersonInfo> deleteFriendInfo_;
  std::shared_ptr<AlertAnswer> deleteAnswer_;
  bool isAddorCancelFriend_ = false;
};
