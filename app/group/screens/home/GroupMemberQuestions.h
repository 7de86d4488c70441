#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class MemberInfo;
class UIAlertViewDelegate;
class UIViewController;

// The questions the group details and the member list ask before they act on a
// member ("取消" / "确定", the member in the event data), the reading of the answer,
// and the member's petal pop-up. The screens do the acts themselves.
class GroupMemberQuestions {
 public:
  static constexpr int64_t kRemoveEvent = 10;
  static constexpr int64_t kManagerEvent = 20;
  static constexpr const char* kRemoveQuestion = "确定要把%@从小组中删除吗？";
  static constexpr const char* kMakeManagerQuestion = "确定要把%@设为管理员吗？";
  static constexpr const char* kUnmakeManagerQuestion = "确定要把%@取消管理员吗？";
  static constexpr const char* kRemoveFriendQuestion = "您确定要删除好友？";

  // What a removal or role question carries: the event and its member.
  struct MemberEvent {
    int64_t eventType = 0;
    std::shared_ptr<MemberInfo> dataInfo;
  };

  // What the asker does with a "确定" (or, for `declined`, any other button).
  struct Answers {
    std::function<void(const std::shared_ptr<MemberInfo>&)> remove;
    std::function<void(const std::shared_ptr<MemberInfo>&)> changeManager;
    std::function<void(const std::shared_ptr<MemberInfo>&)> cancelFriend;
    std::function<void()> declined;
  };

  // A question with `info` as its event data; `asker` hears the answer.
  static void ask(const std::weak_ptr<UIAlertViewDelegate>& asker, std::any info, const std::string& message);
  static void askRemoval(const std::weak_ptr<UIAlertViewDelegate>& asker, const std::shared_ptr<MemberInfo>& member);
  // Sets the role asked for (`newManageType`) and asks for it.
  static void askManagerChange(const std::weak_ptr<UIAlertViewDelegate>& asker,
                               const std::shared_ptr<MemberInfo>& member);
  static void askFriendRemoval(const std::weak_ptr<UIAlertViewDelegate>& asker,
                               const std::shared_ptr<MemberInfo>& member);
  // The answer to one of these questions, by its event data.
  static void answered(const std::any& info, long buttonIndex, const Answers& answers);

  static void showPetal(UIViewController& screen, const std::shared_ptr<MemberInfo>& member);
};
