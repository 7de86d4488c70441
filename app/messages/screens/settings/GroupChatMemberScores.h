#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class MemberInfo;
class NewPetalModel;
class NewPetalResult;
class UIViewController;

// The score flowers of a course chat's member rows: the members' scores asked for
// in batches of `kScoreBatch` students, each answer written to the members'
// `petalDataArray` (and to the open score pop-up when it is of that student), and
// the pop-up of a row's flower over the screen, whose explanation opens its page
// and whose change of a score asks again. The screen says what it lists and how it
// redraws through `Host`; nothing is answered once the part is gone.
class GroupChatMemberScores : public std::enable_shared_from_this<GroupChatMemberScores> {
 public:
  using Members = std::vector<std::shared_ptr<MemberInfo>>;
  using Scores = std::vector<std::shared_ptr<NewPetalModel>>;
  static constexpr size_t kScoreBatch = 20;

  struct Host {
    std::function<Members()> members;
    std::function<void()> reload;
    std::function<void(const std::string& text)> say;
  };
  static std::shared_ptr<GroupChatMemberScores> create(UIViewController& screen, std::string classId,
                                                       std::string courseId, bool isTeacher, Host host);

  // A score entry as the member rows keep it.
  static Json scoreEntry(const NewPetalModel& model);
  // The members' score requests, in batches of `kScoreBatch` (a key without a value left out).
  static std::vector<std::vector<Json>> scoreBatches(const Members& members, const std::string& classId,
                                                     const std::string& courseId);

  // Loads the members' scores; an open pop-up whose student's decimal uid is
  // answered takes that student's new scores too.
  void setupNewPetalData(const std::shared_ptr<NewPetalResult>& popup = nullptr, int64_t uid = 0);
  // The score pop-up of a member row's flower (its scores and the first one's uid).
  void showScorePopup(const Scores& scores, int64_t uid);

  size_t scoreRequests() const { return scoreRequests_; }
  NewPetalResult* scorePopup() const { return scorePopup_.lock().get(); }

  struct Passkey {};
  GroupChatMemberScores(Passkey, std::weak_ptr<UIViewController> screen, std::string classId, std::string courseId,
                        bool isTeacher, Host host);

 private:
  std::weak_ptr<UIViewController> screen_;
  std::string classId_;
  std::string courseId_;
  bool isTeacher_ = false;
  Host host_;
  size_t scoreRequests_ = 0;
  std::weak_ptr<NewPetalResult> scorePopup_;
};
