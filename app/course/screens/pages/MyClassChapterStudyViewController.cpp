#include "app/course/screens/pages/MyClassChapterStudyViewController.h"

#include <optional>

#include "app/course/data/CourseClassLookup.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/pages/ChapterDocuments.h"
#include "app/course/data/study/ChapterStudyWatch.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/study/StudyCourseOrder.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/ChapterLockMessages.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/player/data/records/CourseVideoPlay.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"

// Direction of the last flip refused by a lock: 0 for the previous point, 1 for the next, -1 while
// there has been none. It is static, so every instance of this screen reads and writes the same
// value.
std::atomic<int32_t> MyClassChapterStudyViewController::prevFilpAction{-1};

namespace chapter_study_detail {

// Used by build and buildNextUI alike, so the tabs keep their colours when a flip replaces the
// pager.
const UIColor kStudyTabNormal = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kStudyTabSelected = UIColor::colorWithRGB255(123, 159, 49);

// Puts a demand into the Json form that presentVerification reads, so the watch, the progress
// reply and the page notification share one entry. The keys here must match the ones read there.
Json studyDemand(const VerificationModel& demand) {
  return {{"verify_png_path", demand.verify_png_path},
          {"unlock_form_path", demand.unlock_form_path},
          {"unlock_form_ucodename", demand.unlock_form_ucodename}};
}

}  // namespace chapter_study_detail

MyClassChapterStudyViewController::MyClassChapterStudyViewController(std::shared_ptr<Chapter> chapter,
                                                                     std::shared_ptr<Course> course,
                                                                     std::shared_ptr<Clazz> clazz)
    : chapter_(std::move(chapter)), course_(std::move(course)), clazz_(std::move(clazz)) {
  setHidesBottomBarWhenPushed(true);
}

// The parts are made with the view: they talk back through weak handles.
void MyClassChapterStudyViewController::makeParts() {
  // The screen owns both parts and the parts keep these callbacks, so a strong handle here would
  // form a cycle and the screen would not be destroyed.
  const std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  ChapterDocuments::Host documents;
  documents.view = [weak]() -> UIView* {
    const auto screen = weak.lock();
    return screen ? screen->view() : nullptr;
  };
  documents.push = [weak](const std::shared_ptr<UIViewController>& page) {
    const auto screen = weak.lock();
    if (UINavigationController* nav = screen ? screen->navigationController() : nullptr)
      nav->pushViewController(page, true);
  };
  documents_ = std::make_shared<ChapterDocuments>(std::move(documents));
  ChapterStudyWatch::Host watch;
  // A destroyed screen counts as left, so the watch gets the same answer whether the user went
  // back or the object is gone.
  watch.left = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->left_;
  };
  watch.teacher = [weak] {
    const auto screen = weak.lock();
    return screen && screen->teacherRole_;
  };
  watch.captcha = guardedBy(weak, [](MyClassChapterStudyViewController& screen, const VerificationModel& demand) {
    // Passes false for requireTop, so a demand from the watch may be shown even while another page
    // lies on top of this one in the navigation stack.
    screen.presentVerification(chapter_study_detail::studyDemand(demand), false);
  });
  watch.state = guardedBy(weak, &MyClassChapterStudyViewController::showStudyStateAlertView);
  watch_ = std::make_shared<ChapterStudyWatch>(std::move(watch));
}

// Needed for a screen destroyed without viewDidDisappear having run. After that method the flag is
// false and the token is not removed twice.
MyClassChapterStudyViewController::~MyClassChapterStudyViewController() {
  auto& center = NSNotificationCenter::defaultCenter();
  if (observingVerification_) center.removeObserver(verificationToken_);
}

// Registers the maker that lets other screens open this one through a ChapterStudyRequest, without
// naming this class.
void MyClassChapterStudyViewController::install() {
  ScreenMakers::registerRequest<ChapterStudyRequest>([](const ChapterStudyRequest& request) {
    auto screen = std::make_shared<MyClassChapterStudyViewController>(request.chapter, request.course, request.clazz);
    screen->setTeacherRole(request.teacherRole);
    screen->setStudentBrownModel(request.studentBrownModel);
    screen->setDelegate(request.delegate);
    // If any of the three objects is null, this raises findPoint_, which sends viewDidLoad to the
    // lookup instead of straight to build.
    if (!request.chapter || !request.course || !request.clazz) screen->setFindPoint("", "", "");
    return std::static_pointer_cast<UIViewController>(screen);
  });
}

// Must be called before the view loads, since viewDidLoad is where findPoint_ is tested. The ids
// are used only if the chapter, course or class is still null by then.
void MyClassChapterStudyViewController::setFindPoint(std::string courseId, std::string clazzId, std::string chapterId) {
  findPoint_ = true;
  findCourseId_ = std::move(courseId);
  findClazzId_ = std::move(clazzId);
  findChapterId_ = std::move(chapterId);
}

// --- opening ---

void MyClassChapterStudyViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // Comes first because build starts watch_, and on the direct path build runs before this method
  // returns.
  makeParts();
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  view()->setBackgroundColor(UIColor::whiteColor());
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  verificationToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      MyClassChapterContentViewController::kVerificationNotification, nullptr, [weak](const NSNotification& n) {
        auto screen = weak.lock();
        // A notification whose userInfo is not an object, or lacks the VerificationModel member,
        // is ignored.
        if (!screen || !n.userInfo.is_object()) return;
        if (const Json* demand = DictionaryValues::member(n.userInfo, "VerificationModel"))
          screen->presentVerification(*demand, false);
      });
  observingVerification_ = true;
  const CGRect bounds = view()->bounds();
  container_ = std::make_shared<UIView>(
      CGRectMake(0, CourseTitleBar::kHeight, bounds.size.width, bounds.size.height - CourseTitleBar::kHeight));
  container_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // During a flip one pager lies a full width to the side of this container. Clipping keeps it
  // from being drawn outside.
  container_->setClipsToBounds(true);
  view()->addSubview(container_);
  // With something still to be looked up, only a title bar with a working back button and a
  // spinner are shown. build then runs from the reply in findPoint.
  if (findPoint_ && (!chapter_ || !course_ || !clazz_)) {
    toolbar_ = CourseTitleBar::make(bounds.size.width, "", [weak] {
      if (auto screen = weak.lock()) screen->backAction();
    }, &backButton_);
    view()->addSubview(toolbar_);
    findSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    findSpinner_->setFrame(CGRectMake((bounds.size.width - 20) / 2, (bounds.size.height - 20) / 2, 20, 20));
    findSpinner_->setHidesWhenStopped(true);
    view()->addSubview(findSpinner_);
    findSpinner_->startAnimating();
    findPoint();
    return;
  }
  build();
}

// Fills in the class, course and point from their ids, then builds the pager. If any one of them
// is not found, an alert is shown and the screen stays as it is, with the back button as the way
// out.
void MyClassChapterStudyViewController::findPoint() {
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  CourseClassLookup::studyPoint(findClazzId_, findChapterId_, [weak](CourseClassLookup::StudyPoint found) {
    auto screen = weak.lock();
    // The user can go back while the lookup runs. Building after that would restart the watch and
    // the cards that leaving has just stopped.
    if (!screen || screen->left_) return;
    screen->findSpinner_->stopAnimating();
    if (!found.clazz || !found.course || !found.point) {
      UIAlertView::create("", kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
      return;
    }
    screen->clazz_ = found.clazz;
    screen->course_ = found.course;
    // The discussion button needs the course's bbsid and does nothing when it is empty, so the
    // class's value fills the gap.
    if (screen->course_->bbsid.empty()) screen->course_->bbsid = found.clazz->bbsid;
    screen->chapter_ = found.point;
    // Without a delegate there is nobody to name the neighbouring points, and flips would do
    // nothing. delegate_ is only a weak handle, so ownOrder_ holds the object that keeps it alive.
    if (!screen->delegate_.lock()) {
      screen->ownOrder_ = std::make_shared<StudyCourseOrder>(found.course);
      screen->delegate_ = screen->ownOrder_;
    }
    // The provisional bar has to go, because build makes a new one with the point's title and the
    // action button.
    if (screen->toolbar_) screen->toolbar_->removeFromSuperview();
    screen->build();
  });
}

void MyClassChapterStudyViewController::build() {
  createToolbar();
  const CGRect area = container_->bounds();
  slideSwitchView_ = SlideSwitchView::initWithFrame(area);
  slideSwitchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  slideSwitchView_->setSlideSwitchViewDelegate(std::static_pointer_cast<SlideSwitchViewDelegate>(self()));
  slideSwitchView_->setTabItemNormalColor(chapter_study_detail::kStudyTabNormal);
  slideSwitchView_->setTabItemSelectedColor(chapter_study_detail::kStudyTabSelected);
  container_->addSubview(slideSwitchView_);
  // Must precede buildUI: numberOfTab and slideSwitchViewViewOfTab read cardViewList_, which would
  // still be empty.
  initCards();
  sendClassProgress();
  slideSwitchView_->buildUI();
  animation_ = 0;
  watch_->startWatch();
}

// Makes the title bar and its right-hand button, which depends on the role. A teacher gets the
// publish state and a way to change it, a student gets the discussion group, and with
// studentBrownModel_ set the button has neither picture, title nor action.
void MyClassChapterStudyViewController::createToolbar() {
  const CGFloat width = view()->bounds().size.width;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  const std::string title = chapter_ ? stringWithFormat("%@ %@", chapter_->indexString, chapter_->title) : "";
  toolbar_ = CourseTitleBar::make(width, title, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  }, &backButton_);
  actionButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Leaves 10 points to the right edge: on a view 375 wide the button spans 320 to 365.
  actionButton_->setFrame(CGRectMake(width - 55, 29, 45, 25));
  actionButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  if (teacherRole_ && !studentBrownModel_) {
    // The two arms differ in type, so the conditional yields a temporary string whose life this
    // reference extends. With no chapter it is empty. A status that matches none of the three
    // constants gets the task picture.
    const std::string& status = chapter_ ? chapter_->status : "";
    const char* image = status == Chapter::kStatusOpen    ? "Course.bundle/teacher_status_open.png"
                        : status == Chapter::kStatusTime  ? "Course.bundle/teacher_status_time.png"
                        : status == Chapter::kStatusClose ? "Course.bundle/teacher_status_lock.png"
                                                          : "Course.bundle/teacher_status_task.png";
    actionButton_->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    actionButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto screen = weak.lock();
          // The members are read at the moment of the tap, so after a flip the link carries the id
          // of the point now shown, not the one the bar was made for.
          if (!screen || !screen->course_ || !screen->clazz_ || !screen->chapter_) return;
          WebAppPageRequest request;
          request.title = kPublishTitle;
          request.link = CourseApi::getMoocDomain() +
                         stringWithFormat("/course/phone/node/publish-setting?courseId=%@&clazzid=%@&chapterId=%@",
                                          screen->course_->ID, screen->clazz_->ID, screen->chapter_->ID);
          request.toolbarType = 2;
          auto page = ScreenMakers::make(request);
          page->setHidesBottomBarWhenPushed(true);
          if (auto* nav = screen->navigationController()) nav->pushViewController(page, true);
        },
        UIControlEventTouchUpInside);
  } else if (!teacherRole_ && !studentBrownModel_) {
    const UIColor blue = UIColor::colorWithRGB255(0, 156, 251);
    actionButton_->setTitle(std::string(kDiscussTitle), UIControlStateNormal);
    actionButton_->setTitleColor(blue, UIControlStateNormal);
    actionButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
    actionButton_->layer().setBorderColor(blue);
    actionButton_->layer().setBorderWidth(0.5);
    actionButton_->layer().setCornerRadius(1.5);
    actionButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto screen = weak.lock();
          if (!screen || !screen->course_ || screen->course_->bbsid.empty()) return;
          auto page = ScreenMakers::make([&] {
            EnterSectionRequest group;
            group.groupbbsid = screen->course_->bbsid;
            return group;
          }());
          if (auto* nav = screen->navigationController()) nav->pushViewController(page, true);
        },
        UIControlEventTouchUpInside);
  }
  toolbar_->addSubview(actionButton_);
  view()->addSubview(toolbar_);
}

// Replaces the pages with one per card of the current point. The old pages are cleared even when
// there is no chapter. Titles are numbered from 1, so the third card, named Quiz, becomes "3
// Quiz".
void MyClassChapterStudyViewController::initCards() {
  clearCards();
  if (!chapter_) return;
  auto me = self();
  int position = 0;
  for (const auto& item : chapter_->cardList) {
    auto page = std::make_shared<MyClassChapterContentViewController>(item, chapter_, clazz_, course_,
                                                                      navigationController());
    page->setDelegate(std::static_pointer_cast<MyClassChapterContentViewControllerDelegate>(me));
    page->setTitle(stringWithFormat("%d %@", ++position, item->title));
    cardViewList_.push_back(std::move(page));
  }
}

// Stops the pages before letting go of them. The progress observer goes first, so no report
// reaches a page being shut down, and each page loses its delegate before clearContent, so it
// cannot call back into this screen.
void MyClassChapterStudyViewController::clearCards() {
  if (progressToken_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(progressToken_);
  progressToken_ = {};
  for (const auto& page : cardViewList_) {
    page->setDelegate({});
    page->clearContent();
  }
  cardViewList_.clear();
}

// Tells the course service that this point is being studied. The call blocks, so it runs on a
// background queue with ids copied beforehand, and the worker does not touch the screen. Only a
// captcha demand in the answer leads to anything visible.
void MyClassChapterStudyViewController::sendClassProgress() {
  if (!clazz_ || !course_ || !chapter_) return;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  const std::string clazzId = clazz_->ID, courseId = course_->ID, chapterId = chapter_->ID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId, courseId, chapterId]() -> std::optional<Json> {
        const auto answer = CourseApi::commitClassProgressWithUserId(
            CourseUserAndFacilityConfig::getUserId().value_or(""), clazzId, courseId, chapterId);
        const auto* demand = std::get_if<CaptchaDemand>(&answer);
        // Other answers, an empty demand and a hidden verification all end as an empty optional,
        // which the main-thread reply ignores.
        if (!demand || !*demand || verificationInfo::sharedVerificationInfo().hidden()) return std::nullopt;
        return chapter_study_detail::studyDemand(**demand);
      },
      [weak](std::optional<Json> data) {
        if (!data) return;
        // Passes true for requireTop: the answer may come after another page was pushed, and the
        // captcha should not appear over that page.
        if (auto screen = weak.lock()) screen->presentVerification(*data, true);
      });
}

// The one place where the captcha screen is opened, on the main thread. It refuses while
// verification is hidden, while something is already presented, which also stops a second captcha
// over the first, and after the screen was left.
void MyClassChapterStudyViewController::presentVerification(const Json& demand, bool requireTop) {
  if (verificationInfo::sharedVerificationInfo().hidden() || presentedViewController() || left_) return;
  UINavigationController* nav = navigationController();
  if (requireTop && (!nav || nav->topViewController() != this)) return;
  // When the navigation controller sits in a tab bar whose selected tab is another one, this
  // screen is not visible and must not present anything.
  if (auto* tabs = nav ? dynamic_cast<UITabBarController*>(nav->parentViewController()) : nullptr;
      tabs && tabs->selectedViewController() != nav)
    return;
  VerificationModel model;
  model.verify_png_path = DictionaryValues::text(demand, "verify_png_path");
  model.unlock_form_path = DictionaryValues::text(demand, "unlock_form_path");
  model.unlock_form_ucodename = DictionaryValues::text(demand, "unlock_form_ucodename");
  VerificationCodeViewController::presentFrom(*this, model);
}

// Ends listening for captcha demands from the card pages. Clearing the flag tells the destructor
// that the token has been dealt with.
void MyClassChapterStudyViewController::viewDidDisappear(bool animated) {
  QMViewController::viewDidDisappear(animated);
  if (observingVerification_) NSNotificationCenter::defaultCenter().removeObserver(verificationToken_);
  observingVerification_ = false;
}

// --- the pager ---

size_t MyClassChapterStudyViewController::numberOfTab(SlideSwitchView&) { return cardViewList_.size(); }

std::shared_ptr<UIViewController> MyClassChapterStudyViewController::slideSwitchViewViewOfTab(SlideSwitchView&,
                                                                                             size_t index) {
  return index < cardViewList_.size() ? cardViewList_[index] : nullptr;
}

// Hands the video progress notifications over to the newly selected page. Going from tab 0 to tab
// 2, page 0 has its timer cleared, its observer is removed, unselectNumber_ becomes 2 and page 2
// starts to listen.
void MyClassChapterStudyViewController::slideSwitchViewDidselectTab(SlideSwitchView&, size_t index) {
  if (index >= cardViewList_.size()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  // The value is -1 when no tab of the current card list has been selected yet, and then there is
  // no timer to clear.
  if (unselectNumber_ >= 0 && unselectNumber_ < static_cast<int64_t>(cardViewList_.size()))
    cardViewList_[static_cast<size_t>(unselectNumber_)]->clearTimer();
  // Without this the previous page would stay subscribed, and one notification from the player
  // would be reported for two cards.
  if (progressToken_.isValid()) center.removeObserver(progressToken_);
  unselectNumber_ = static_cast<int64_t>(index);
  std::weak_ptr<MyClassChapterContentViewController> page = cardViewList_[index];
  progressToken_ = center.addObserverForName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                             [page](const NSNotification& n) {
                                               if (auto living = page.lock()) living->toSubmitVideoProgress(n);
                                             });
  // The role is set before viewDidCurrentView, which starts the page's work, so the page already
  // knows it by then.
  cardViewList_[index]->setTeacherRole(teacherRole_);
  cardViewList_[index]->viewDidCurrentView();
}

// Dragging at the left edge asks for the previous point and at the right edge for the next. The
// same 0 and 1 run through all the flip methods.
void MyClassChapterStudyViewController::slideSwitchViewPanLeftEdge(SlideSwitchView&, UIGestureRecognizer&) { flip(0); }

void MyClassChapterStudyViewController::slideSwitchViewPanRightEdge(SlideSwitchView&, UIGestureRecognizer&) { flip(1); }

// Gives null when there is no delegate, no current chapter or no neighbour on that side. Callers
// have to handle null.
std::shared_ptr<Chapter> MyClassChapterStudyViewController::slideChapter(int direction) {
  auto delegate = delegate_.lock();
  if (!delegate || !chapter_) return nullptr;
  return direction == 0 ? delegate->prevChapter(chapter_->ID) : delegate->nextChapter(chapter_->ID);
}

// Tries to move to a neighbour. animation_ is raised first, so repeated edge gestures are ignored
// while a flip is under way. Both ways out without a flip set it back to 0, or later gestures
// would be ignored for good. A successful flip resets it when the animation ends.
void MyClassChapterStudyViewController::flip(int direction) {
  if (animation_ >= 1 || !chapter_) return;
  ++animation_;
  auto target = slideChapter(direction);
  if (!target) {
    animation_ = 0;
    return;
  }
  // slideChapter returned a point, so the delegate was alive a moment ago on this same thread.
  auto delegate = delegate_.lock();
  // Going forward, the lock test is also given the current point. Going back, only the target is
  // passed.
  const bool locked = direction == 0 ? delegate->chapterLocked(*target) : delegate->chapterLocked(*target, *chapter_);
  if (locked) {
    animation_ = 0;
    // Stored before the refresh is requested, so that slideView can find the same neighbour again
    // afterwards.
    prevFilpAction.store(direction);
    showLockMessage(target.get());
    delegate->refreshChaptersStatus(self());
    return;
  }
  slideToChapter(target, direction);
}

// Shows the lock text for the given point, or nothing if ChapterLockMessages has none. The point
// may be null when slideView finds no neighbour. The alert has no delegate, so closing it does not
// run didDismissWithButtonIndex.
void MyClassChapterStudyViewController::showLockMessage(const Chapter* point) {
  const auto text = ChapterLockMessages::message(ChapterLockMessages::Screen::ChapterStudy, point);
  if (text) UIAlertView::create("", *text, {}, std::string(kConfirmTitle))->show();
}

// Looks again at the neighbour whose flip was refused, using the direction kept in prevFilpAction.
// With -1 there is no target, and the code falls through to the lock message with a null point.
void MyClassChapterStudyViewController::slideView() {
  const int32_t direction = prevFilpAction.load();
  std::shared_ptr<Chapter> target = direction == 0 || direction == 1 ? slideChapter(direction) : nullptr;
  auto delegate = delegate_.lock();
  if (target && delegate && !delegate->chapterLocked(*target)) {
    // Opened meanwhile: the neighbour is asked for once more and the point stays.
    slideChapter(direction);
    return;
  }
  showLockMessage(target.get());
}

void MyClassChapterStudyViewController::slideToChapter(const std::shared_ptr<Chapter>& target, int direction) {
  // The chapter is switched first, because the title, initCards and sendClassProgress all read
  // chapter_.
  chapter_ = target;
  if (toolbar_) toolbar_->setTitle(stringWithFormat("%@ %@", chapter_->indexString, chapter_->title));
  // The old index belongs to the previous card list. Left in place, it could clear the timer of an
  // unrelated new page at the next selection.
  unselectNumber_ = -1;
  initCards();
  sendClassProgress();
  // If a pager from an earlier flip is still waiting here, it becomes the current one before
  // buildNextUI overwrites the handle. Otherwise the animation would move the wrong view.
  if (nextSlideSwitchView_) slideSwitchView_ = nextSlideSwitchView_;
  buildNextUI(direction);
  viewFilpAnimation(direction);
}

void MyClassChapterStudyViewController::buildNextUI(int direction) {
  const CGFloat width = view()->bounds().size.width;
  const CGRect area = container_->bounds();
  // The new pager starts just outside the visible area. At a width of 375 it is placed at x = 375
  // for the next point and at x = -375 for the previous one.
  nextSlideSwitchView_ =
      SlideSwitchView::initWithFrame(CGRectMake(direction == 1 ? width : -width, 0, width, area.size.height));
  nextSlideSwitchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  nextSlideSwitchView_->setSlideSwitchViewDelegate(std::static_pointer_cast<SlideSwitchViewDelegate>(self()));
  nextSlideSwitchView_->setTabItemNormalColor(chapter_study_detail::kStudyTabNormal);
  nextSlideSwitchView_->setTabItemSelectedColor(chapter_study_detail::kStudyTabSelected);
  container_->addSubview(nextSlideSwitchView_);
  nextSlideSwitchView_->buildUI();
}

// Slides both pagers by one width. For the next point at width 375, the current one goes from 0 to
// -375 while the new one goes from 375 to 0. The handles are copied so both views outlive the
// animation even if the screen drops its own.
void MyClassChapterStudyViewController::viewFilpAnimation(int direction) {
  const CGFloat width = view()->bounds().size.width;
  auto current = slideSwitchView_;
  auto next = nextSlideSwitchView_;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  UIView::animateWithDuration(
      kFlipSeconds,
      [current, next, width, direction] {
        CGRect from = current->frame(), to = next->frame();
        from.origin.x = direction == 1 ? -width : width;
        to.origin.x = 0;
        current->setFrame(from);
        next->setFrame(to);
      },
      [weak, current](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->animation_ = 0;
        current->removeFromSuperview();
        // If the user left during the animation, slideSwitchView_ is already null, the test fails
        // and no pager is put back.
        if (screen->slideSwitchView_ == current && screen->nextSlideSwitchView_) {
          screen->slideSwitchView_ = screen->nextSlideSwitchView_;
          screen->nextSlideSwitchView_.reset();
        }
      });
}

// --- the watch for a login elsewhere ---

void MyClassChapterStudyViewController::showStudyStateAlertView(bool state) {
  if (state || haveShowAlert_ || teacherRole_) return;
  if (auto* player = dynamic_cast<CourseVideoPlayer*>(presentedViewController())) player->playerPauseOrPlay(false);
  UIAlertView::create("", kOtherLoginText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                      std::string(kConfirmTitle))
      ->show();
  haveShowAlert_ = true;
}

// Runs when the login alert closes, as that is the alert created here with this screen as its
// delegate. It closes a presented player, then goes back to the course detail screen. If neither
// detail screen is in the stack, this screen stays open.
void MyClassChapterStudyViewController::didDismissWithButtonIndex(UIAlertView&, long) {
  if (auto* player = dynamic_cast<CourseVideoPlayer*>(presentedViewController())) {
    player->worksToDoBeforeGoback();
    dismissViewControllerAnimated(false);
  }
  UINavigationController* nav = navigationController();
  if (!nav) return;
  for (const auto& screen : nav->viewControllers()) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (name != "StudentCourseDetailViewController" && name != "CourseDetailViewController") continue;
    // Cleans up before the pop, as backAction does. The return after the pop keeps the loop from
    // going on over a changed stack.
    ToDobeforeDoBackAction();
    if (!nav->isNavigationBarHidden()) nav->setNavigationBarHidden(true, false);
    nav->popToViewController(screen.get(), true);
    return;
  }
}

// --- documents ---

void MyClassChapterStudyViewController::TodownLoadDocOrPptAndOpenIt(const Json& document) {
  // documents_ is null until viewDidLoad has made the parts.
  if (documents_) documents_->TodownLoadDocOrPptAndOpenIt(document);
}

// --- leaving ---

void MyClassChapterStudyViewController::addPlayedVideo(const std::shared_ptr<videoInfo>& video) {
  // Played videos are collected here and written out only on leaving, by saveToPlayList.
  playedVideos_.addPlayedVideo(video);
}

void MyClassChapterStudyViewController::backAction() {
  ToDobeforeDoBackAction();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// Shared by the back button and the login alert. It runs once, and later calls return at the flag.
// The flag is set before anything is stopped, so callbacks arriving during the cleanup already see
// the screen as left.
void MyClassChapterStudyViewController::ToDobeforeDoBackAction() {
  if (left_) return;
  left_ = true;
  // The pages are stopped before the pagers that show them are dropped.
  clearCards();
  if (watch_) watch_->clearTimerAndThread();
  if (documents_) documents_->cancel();
  if (slideSwitchView_) slideSwitchView_->removeFromSuperview();
  slideSwitchView_.reset();
  nextSlideSwitchView_.reset();
  playedVideos_.saveToPlayList();
  // Comes last, after the played videos are saved, and is skipped if the delegate is gone.
  if (auto delegate = delegate_.lock()) delegate->delayRefereshData();
}
