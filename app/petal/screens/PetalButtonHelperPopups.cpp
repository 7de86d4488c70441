// The person pop-up of PetalButtonHelper and the fades of pop-ups on the window.
#include <cstdio>

#include "app/petal/screens/NewPetalViews.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/petal/screens/PetalResultView.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace petal_popups_detail {

// Both numbers are passed whatever the pattern holds; a pattern with one placeholder ignores the
// second. Text beyond 63 bytes is cut off.
std::string format(const char* pattern, long long a, long long b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Zero shows a bare 0 without a unit. From 60 minutes on the hours are split off, so 125 gives 2
// hours 5 minutes and 60 gives 1 hour 0 minutes.
std::string readingTitle(int64_t minutes) {
  if (minutes == 0) return format("阅读: %lld", 0);
  if (minutes < 60) return format("阅读: %lld分钟", minutes);
  return format("阅读: %lld小时%lld分钟", minutes / 60, minutes % 60);
}

// Looks only at direct children of the key window. The tag alone is not enough, since a view of
// another type may carry the same one, so the type is checked too. Only the alpha changes: a
// hidden pop-up stays in the window and can be faded in again.
template <class PopUp>
void fadeWindowPopUps(int32_t tag, CGFloat alpha) {
  UIWindow* window = UIApplication::sharedApplication().keyWindow();
  if (!window) return;
  for (const auto& child : window->subviews()) {
    if (child->tag() != tag || !dynamic_cast<PopUp*>(child.get())) continue;
    UIView* view = child.get();
    UIView::animateWithDuration(PetalResultView::kCoverFadeDuration, [view, alpha] { view->setAlpha(alpha); });
  }
}

}  // namespace petal_popups_detail

// A count of zero keeps its picture; a negative count leaves it out and moves the later ones up.
// Null info reads as a default PetalInfo.
std::vector<std::string> PetalButtonHelper::getDefaultPetalImageArrayWithPetalInfo(const PetalInfo* info) {
  const PetalInfo none;
  const PetalInfo& p = info ? *info : none;
  std::vector<std::string> names;
  if (p.visitCount >= 0) names.push_back("person_petal_green_fill.png");
  if (p.subCount >= 0) names.push_back("person_petal_purple_fill.png");
  if (p.topicCount >= 0) names.push_back("person_petal_orange_fill.png");
  if (p.friendCount >= 0) names.push_back("person_petal_blue_fill.png");
  if (p.noteCount >= 0) names.push_back("person_petal_red_fill.png");
  return names;
}

// Like the pictures, a title is left out only for a negative count, so the list can be shorter
// than five.
std::vector<std::string> PetalButtonHelper::getDefaultCellTitleWithPetalInfo(const PetalInfo* info) {
  namespace d = petal_popups_detail;
  const PetalInfo none;
  const PetalInfo& p = info ? *info : none;
  std::vector<std::string> titles;
  if (p.visitCount >= 0) titles.push_back(d::format("使用: %lld", p.visitCount));
  if (p.note_topic_count >= 0) titles.push_back(d::format("笔记: %lld", p.note_topic_count));
  if (p.friendCount >= 0) titles.push_back(d::format("好友: %lld", p.friendCount));
  if (p.subCount >= 0) titles.push_back(d::format("订阅: %lld", p.subCount));
  if (p.readDuration >= 0) titles.push_back(d::readingTitle(p.readDuration));
  return titles;
}

// Gives five values whatever the counts are, negative ones included. The reading time goes from
// minutes to hours, so 90 becomes 1.5.
std::vector<double> PetalButtonHelper::getDefaultCellDataWithPetalInfo(const PetalInfo* info) {
  const PetalInfo none;
  const PetalInfo& p = info ? *info : none;
  return {static_cast<float>(p.visitCount), static_cast<float>(p.note_topic_count), static_cast<float>(p.friendCount),
          static_cast<float>(p.subCount), static_cast<float>(p.readDuration) / 60.0f};
}

// The tags stand in the order of the cell data: visits, notes, friends, subscriptions, reading. A
// change of order there needs the same change here.
std::vector<long> PetalButtonHelper::getDefaultCellTagWithPetalInfo(const PetalInfo*) {
  return {1001, 1005, 1003, 1004, 1002};
}

// Without a parent view the key window is taken, then the first window; with no window at all the
// parent passed on is still null. The caller has to call show.
std::shared_ptr<PetalResultView> PetalButtonHelper::personalPetalResultView(std::shared_ptr<PetalInfo> info,
                                                                            UIView* parentView) {
  UIApplication& app = UIApplication::sharedApplication();
  if (!parentView) parentView = app.keyWindow();
  if (!parentView && !app.windows().empty()) parentView = app.windows().front().get();
  auto view = PetalResultView::initWithParentView(parentView);
  view->headerHidden = true;
  view->useDefaultTitle = false;
  view->canSelectRow = true;
  // Copied rather than moved, because the arrays below are still built from info.
  if (info) view->petalInfo = info;
  view->viewMode = 1;
  view->setPetalImageSize(CGSizeMake(21, 21));
  view->petalImageArray = getDefaultPetalImageArrayWithPetalInfo(info.get());
  view->petalTitleArray = getDefaultCellTitleWithPetalInfo(info.get());
  view->petalTagArray = getDefaultCellTagWithPetalInfo(info.get());
  view->dataArray = getDefaultCellDataWithPetalInfo(info.get());
  return view;
}

std::shared_ptr<PetalResultView> PetalButtonHelper::showDefaultPetalResultViewWithInfo(
    std::shared_ptr<PetalInfo> info, UIView* parentView, std::weak_ptr<PetalResultViewDelegate> delegate) {
  auto view = personalPetalResultView(std::move(info), parentView);
  // An empty or expired delegate leaves the view's own setting alone. It is set before show, so
  // the pop-up has it when it appears.
  if (!delegate.expired()) view->delegate = std::move(delegate);
  view->show();
  return view;
}

// Null user info and an expired controller are passed over, leaving the view's own values in
// place. Both are set before show.
std::shared_ptr<PetalResultView> PetalButtonHelper::showPetalResultView(
    std::shared_ptr<PetalInfo> info, const Json& userInfo, UIView* parentView,
    std::weak_ptr<UIViewController> parentController) {
  auto view = personalPetalResultView(std::move(info), parentView);
  if (!userInfo.is_null()) view->userInfo = userInfo;
  if (!parentController.expired()) view->parentController = std::move(parentController);
  view->show();
  return view;
}

void PetalButtonHelper::showTabBarCoverViewFormWindow(int32_t tag) {
  petal_popups_detail::fadeWindowPopUps<PetalResultView>(tag, 1);
}

void PetalButtonHelper::hiddenTabBarCoverViewFormWindow(int32_t tag) {
  petal_popups_detail::fadeWindowPopUps<PetalResultView>(tag, 0);
}

std::shared_ptr<UIView> PetalButtonHelper::makePersonBadge(CGRect frame, std::function<void()> tapped) {
  auto badge = std::make_shared<PetalStarView>(frame);
  badge->setPetalStarViewBack(std::move(tapped));
  return badge;
}

// The cast is unchecked: the badge must come from makePersonBadge, as any other view here is
// undefined behaviour. The same holds for takePersonalRanges.
bool PetalButtonHelper::showPersonCounts(UIView& badge, const std::shared_ptr<PetalInfo>& counts, bool shown) {
  return static_cast<PetalStarView&>(badge).showPersonCounts(counts, shown);
}

void PetalButtonHelper::takePersonalRanges(UIView& badge) { static_cast<PetalStarView&>(badge).takePersonalRanges(); }

std::shared_ptr<UIView> PetalButtonHelper::openPersonPopUp(std::shared_ptr<PetalInfo> info, const Json& userInfo,
                                                           std::weak_ptr<UIViewController> screen) {
  // Three arguments pick the overload without a parent view, so the pop-up goes over the key
  // window, or the first window if there is none.
  return showPetalResultView(std::move(info), userInfo, std::move(screen));
}

void PetalButtonHelper::fadePersonPopUps(int32_t tag, bool shown) {
  if (shown) showTabBarCoverViewFormWindow(tag);
  else hiddenTabBarCoverViewFormWindow(tag);
}

// Fades only NewPetalResult views; a PetalResultView is reached through the other pair of methods,
// even if it has the same tag.
void PetalButtonHelper::showTabBarCoverNewPetalViewFormWindow(int32_t tag) {
  petal_popups_detail::fadeWindowPopUps<NewPetalResult>(tag, 1);
}

void PetalButtonHelper::hiddenTabBarCoverNewPetalViewFormWindow(int32_t tag) {
  petal_popups_detail::fadeWindowPopUps<NewPetalResult>(tag, 0);
}
