/*
 * Puts a small score view into the chat's top bar, keeps it hidden until scores arrive, and opens
 * a result popup when the view calls back. setupNewPetalView has to run before setupNewPetalData,
 * which does nothing without the view. Loaded scores go to the view and to a popup still open, and
 * a successful answer in the popup triggers another load.
 */
#include "app/chat/screens/ChatScoreFlower.h"

#include "app/chat/data/records/ChatCourse.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/petal/data/NewPetalApi.h"
#include "app/petal/screens/NewPetalViews.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

std::shared_ptr<ChatScoreFlower> ChatScoreFlower::create(UIViewController& screen, Host host) {
  return std::make_shared<ChatScoreFlower>(Passkey{}, screen.sharedController(), std::move(host));
}

void ChatScoreFlower::setupNewPetalView(UIView& topBar, CGFloat rightInset) {
  if (petalView_) return;
  // The inset runs from the screen's right edge to the view's left edge: width 375 and inset 100
  // give x = 275. The view's centre sits 10 points below the bar's middle, so at 42 in a bar 64
  // high.
  petalView_ = std::make_shared<NewPetalView>(CGRectMake(UIScreen::mainScreen().bounds().size.width - rightInset,
                                                         (topBar.bounds().size.height - kSide) / 2 + 10, kSide, kSide));
  petalView_->setHidden(true);
  petalView_->newPetalViewCallBack =
      guardedBy(weak_from_this(), [](ChatScoreFlower& flower, const NewPetalFrmeView::Scores& scores, int32_t) {
        flower.showScorePopup(scores);
      });
  topBar.addSubview(petalView_);
}

void ChatScoreFlower::removePetalView() {
  // Resetting the pointer lets setupNewPetalView build a new view later, and makes a load still
  // under way drop its answer.
  if (!petalView_) return;
  petalView_->removeFromSuperview();
  petalView_.reset();
}

void ChatScoreFlower::showScorePopup(const Scores& scores) {
  auto screen = screen_.lock();
  if (!screen) return;
  auto popup = NewPetalResult::make(UIScreen::mainScreen().bounds());
  popup->setDataArray(scores);
  // Guarded by the screen rather than by this object, since the push needs nothing else.
  popup->clickExplain = guardedBy(screen_, [](UIViewController& screen) {
    const WebAppPageRequest request = NewPetalResult::explanationPage();
    auto page = ScreenMakers::make(request);
    if (!page) return;
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(page, true);
  });
  // The closure is stored in the popup itself; a strong pointer would form a cycle and keep the
  // popup alive.
  std::weak_ptr<NewPetalResult> weakPopup = popup;
  popup->reloadData = guardedBy(weak_from_this(), [weakPopup](ChatScoreFlower& flower,
                                                              const std::optional<Json>& answer) {
    if (!answer) return;
    // Only result 1 loads the scores again, but the answer's message is shown for other results
    // too.
    if (DictionaryValues::integer(*answer, "result") == 1) flower.setupNewPetalData(weakPopup.lock());
    if (flower.host_.say) flower.host_.say(DictionaryValues::text(*answer, "msg"));
  });
  screen->view()->addSubview(popup);
}

void ChatScoreFlower::setupNewPetalData(const std::shared_ptr<NewPetalResult>& popup) {
  // Host callbacks may be unset; without a course there is nothing to ask for.
  const auto course = host_.course ? host_.course() : nullptr;
  if (!course || !petalView_) return;
  const std::string uid = host_.uid ? host_.uid() : std::string();
  const Json student{{"classId", course->classid},
                     {"courseId", course->courseid},
                     {"uid", uid},
                     {"fid", BaseUserConfigInfo::getppFidString()}};
  std::weak_ptr<NewPetalResult> weakPopup = popup;
  NewPetalApi::getNewpetalWithParamArray(
      {student}, guardedBy(weak_from_this(), [weakPopup, uid](ChatScoreFlower& flower,
                                                              const std::vector<NewPetalApi::StudentScores>& scores) {
        // The view may have been removed while the request was running.
        if (!flower.petalView_) return;
        const auto open = weakPopup.lock();
        for (const auto& [student, models] : scores) {
          if (student != uid) continue;
          flower.petalView_->dataArray = models;
          if (open) open->setDataArray(models);
        }
        flower.petalView_->setNeedsLayout();
        // An empty answer leaves the view as it was: hidden if never shown, visible if shown
        // before.
        if (!scores.empty() && !scores.front().second.empty()) flower.petalView_->setHidden(false);
      }));
}
