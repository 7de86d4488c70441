/*
 * Member records are turned into JSON queries, sent off in batches, and the answers are written
 * back onto those same records before the host is told to redraw. The pop-up is fed by the same
 * path: when it reports a successful change, the load runs again with the pop-up and its student
 * attached, so rows and pop-up take the same new scores. Callbacks hold the part, the screen and
 * the pop-up weakly, so a late answer does not keep a closed screen alive.
 */
#include "app/messages/screens/settings/GroupChatMemberScores.h"

#include "app/group/data/records/MemberInfo.h"
#include "app/petal/data/NewPetalApi.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/data/records/NewPetalModel.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<GroupChatMemberScores> GroupChatMemberScores::create(UIViewController& screen, std::string classId,
                                                                     std::string courseId, bool isTeacher, Host host) {
  // The part has to be owned by a shared_ptr: otherwise weak_from_this() is empty and the
  // callbacks below would return without doing anything.
  return std::make_shared<GroupChatMemberScores>(Passkey{}, screen.sharedController(), std::move(classId),
                                                 std::move(courseId), isTeacher, std::move(host));
}

GroupChatMemberScores::GroupChatMemberScores(Passkey, std::weak_ptr<UIViewController> screen, std::string classId,
                                             std::string courseId, bool isTeacher, Host host)
    : screen_(std::move(screen)),
      classId_(std::move(classId)),
      courseId_(std::move(courseId)),
      isTeacher_(isTeacher),
      host_(std::move(host)) {}

Json GroupChatMemberScores::scoreEntry(const NewPetalModel& model) {
  // Code that reads petalDataArray has to use these exact keys, "addSCore" included, and finds the
  // model's sid under "id".
  return {{"addSCore", model.addScore}, {"classId", model.classId}, {"courseId", model.courseId},
          {"createdate", model.createdate}, {"fid", model.fid}, {"id", model.sid},
          {"score", model.score}, {"type", model.type}, {"uid", model.uid}, {"updatedate", model.updatedate}};
}

std::vector<std::vector<Json>> GroupChatMemberScores::scoreBatches(const Members& members, const std::string& classId,
                                                                   const std::string& courseId) {
  std::vector<std::vector<Json>> batches;
  for (const auto& member : members) {
    Json student = Json::object();
    if (!classId.empty()) student["classId"] = classId;
    if (!courseId.empty()) student["courseId"] = courseId;
    if (!member->puid.empty()) student["uid"] = member->puid;
    if (!member->fid.empty()) student["fid"] = member->fid;
    // A batch is opened just before an entry goes in, so none is ever empty: 45 members give 20,
    // 20 and 5, and no members give no batches.
    if (batches.empty() || batches.back().size() == kScoreBatch) batches.emplace_back();
    batches.back().push_back(std::move(student));
  }
  return batches;
}

void GroupChatMemberScores::setupNewPetalData(const std::shared_ptr<NewPetalResult>& popup, int64_t uid) {
  // A uid of 0 or less becomes empty text, which turns the pop-up update off.
  const std::string popupStudent = uid > 0 ? std::to_string(uid) : "";
  std::weak_ptr<NewPetalResult> weakPopup = popup;
  for (const auto& batch : scoreBatches(host_.members(), classId_, courseId_)) {
    ++scoreRequests_;
    NewPetalApi::getNewpetalWithParamArray(batch, [weak = weak_from_this(), weakPopup, popupStudent](
                                                      const std::vector<NewPetalApi::StudentScores>& scores) {
      auto part = weak.lock();
      if (!part) return;
      const auto open = weakPopup.lock();
      // The list is asked for again because it may have changed while the request was out. Members
      // are matched by puid, not by position, and those absent from the answer keep their earlier
      // scores.
      const Members members = part->host_.members();
      for (const auto& [student, models] : scores) {
        Json entries = Json::array();
        for (const auto& model : models)
          if (model) entries.push_back(scoreEntry(*model));
        for (const auto& member : members)
          if (member->puid == student) member->petalDataArray = entries;
        if (open && !popupStudent.empty() && student == popupStudent) open->setDataArray(models);
      }
      part->host_.reload();
    });
  }
}

void GroupChatMemberScores::showScorePopup(const Scores& scores, int64_t uid) {
  auto screen = screen_.lock();
  if (!screen) return;
  auto popup = NewPetalResult::make(UIScreen::mainScreen().bounds());
  popup->isTeacher = isTeacher_;
  popup->setDataArray(scores);
  popup->clickExplain = [weak = screen_] {
    auto screen = weak.lock();
    if (!screen) return;
    const WebAppPageRequest request = NewPetalResult::explanationPage();
    auto page = ScreenMakers::make(request);
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = screen->navigationController()) stack->pushViewController(page, true);
  };
  std::weak_ptr<NewPetalResult> weakPopup = popup;
  // The pop-up owns this function, so a strong capture of it would be a cycle. A result other than
  // 1 just shows the message; no answer shows nothing.
  popup->reloadData = [weak = weak_from_this(), weakPopup, uid](const std::optional<Json>& answer) {
    auto part = weak.lock();
    if (!part || !answer) return;
    if (DictionaryValues::integer(*answer, "result") == 1) part->setupNewPetalData(weakPopup.lock(), uid);
    part->host_.say(DictionaryValues::text(*answer, "msg"));
  };
  scorePopup_ = popup;
  screen->view()->addSubview(popup);
}
