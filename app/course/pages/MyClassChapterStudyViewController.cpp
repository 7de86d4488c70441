#include "app/course/pages/MyClassChapterStudyViewController.h"

#include <filesystem>
#include <optional>
#include <tuple>

#include "app/academic/records/recentPlayInfo.h"
#include "app/academic/records/videoInfo.h"
#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/pages/CourseTitleBar.h"
#include "app/course/pages/VerificationCodeViewController.h"
#include "app/course/pages/verificationInfo.h"
#include "app/course/records/ChapterLockMessages.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/Course.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/academic/store/fvVideoSqlite.h"
#include "app/pagebook/records/ReaderScreens.h"
#include "app/pagebook/records/book_info.h"
#include "app/player/records/CourseVideoPlay.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSTimer.h"
#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UITabBarController.h"

// Direction of the last flip that met a lock: 0 for the previous point, 1 for the next, -1 while
// there has been none. It is static, so all instances of the screen share the one value; flip
// writes it and slideView reads it.
std::atomic<int32_t> MyClassChapterStudyViewController::prevFilpAction{-1};

namespace chapter_study_detail {

const UIColor kStudyTabNormal = UIColor::colorWithRGB255(51, 51, 51);
const UIColor kStudyTabSelected = UIColor::colorWithRGB255(123, 159, 49);

// Gives an empty string when the key is absent or its value has no text form, so callers test for
// empty instead of handling a missing member.
std::string studyText(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// Packs the demand under the same three keys that presentVerification unpacks. A key renamed here
// must be renamed there too, or that field arrives empty.
Json studyDemand(const VerificationModel& demand) {
  return {{"verify_png_path", demand.verify_png_path},
          {"unlock_form_path", demand.unlock_form_path},
          {"unlock_form_ucodename", demand.unlock_form_ucodename}};
}

// The neighbours and locks of a course's points in tree order, for a study screen
// that found its point itself (no course home opened it).
class StudyCourseOrder : public MyClassChapterStudyViewControllerDelegate {
 public:
  // Keeps the course alive for as long as the order is in use. neighbour dereferences it
  // unchecked, so it must not be null; findPoint creates this object only after a course was
  // found.
  explicit StudyCourseOrder(std::shared_ptr<Course> course) : course_(std::move(course)) {}
  std::shared_ptr<Chapter> nextChapter(const std::string& chapterId) override { return neighbour(chapterId, 1); }
  std::shared_ptr<Chapter> prevChapter(const std::string& chapterId) override { return neighbour(chapterId, -1); }
  // A closed point is locked outright, a timed one until its begin time. beginTime is text in
  // milliseconds: "1700000000000" becomes 1700000000.0 seconds and locks while the clock is below
  // that. At the exact second the point is open, as the comparison is strict.
  bool chapterLocked(const Chapter& point) override {
    if (point.status == Chapter::kStatusClose) return true;
    return point.status == Chapter::kStatusTime &&
           static_cast<double>(Strings::integerValue(point.beginTime)) / 1000.0 > Clock::nowSeconds();
  }
  // The point being left makes no difference here; both directions use the same lock test.
  bool chapterLocked(const Chapter& point, const Chapter&) override { return chapterLocked(point); }
  // There is no server state to reload in this order, so the screen is called back at once, before
  // this method returns. Callers must have stored what slideView needs beforehand.
  void refreshChaptersStatus(const std::shared_ptr<ChapterStudyPage>& page) override {
    if (page) page->slideView();
  }

 private:
  // Points without children are the ones studied.
  std::shared_ptr<Chapter> neighbour(const std::string& chapterId, int step) {
    // The leaves are collected again on each call, so changes to the course's list are picked up.
    // With leaves A, B, C, step 1 from B gives C, while step -1 from A gives nothing. Parent
    // points are skipped, so a step can cross from one parent's last leaf to the next parent's
    // first.
    std::vector<std::shared_ptr<Chapter>> leaves;
    for (const auto& point : course_->chapterList)
      if (point->childList.empty()) leaves.push_back(point);
    for (size_t i = 0; i < leaves.size(); ++i) {
      if (leaves[i]->ID != chapterId) continue;
      // Signed arithmetic lets the step before the first leaf come out as -1 and be caught by the
      // range check; an unsigned index would wrap to a huge number.
      const auto at = static_cast<int64_t>(i) + step;
      if (at < 0 || at >= static_cast<int64_t>(leaves.size())) return nullptr;
      return leaves[static_cast<size_t>(at)];
    }
    // An id that is not among the leaves, such as that of a point with children, has no
    // neighbours.
    return nullptr;
  }
  std::shared_ptr<Course> course_;
};

}  // namespace chapter_study_detail

// Any of the three may be null. In that case setFindPoint has to be called before the view loads,
// or the screen is built without looking anything up.
MyClassChapterStudyViewController::MyClassChapterStudyViewController(std::shared_ptr<Chapter> chapter,
                                                                     std::shared_ptr<Course> course,
                                                                     std::shared_ptr<Clazz> clazz)
    : chapter_(std::move(chapter)), course_(std::move(course)), clazz_(std::move(clazz)) {
  setHidesBottomBarWhenPushed(true);
}

// Covers a screen that is destroyed without the leaving steps having run. The timer is invalidated
// because it repeats and would otherwise go on firing, and a running download is cancelled because
// nobody is left to open its file.
MyClassChapterStudyViewController::~MyClassChapterStudyViewController() {
  auto& center = NSNotificationCenter::defaultCenter();
  if (observingVerification_) center.removeObserver(verificationToken_);
  if (studySateTimer_) studySateTimer_->invalidate();
  asyRequest_.cancel();
}

// Typed shared pointer to this screen. Callbacks turn it into a weak pointer, so a pending
// request, timer or button handler does not keep a closed screen alive.
std::shared_ptr<MyClassChapterStudyViewController> MyClassChapterStudyViewController::self() {
  return std::static_pointer_cast<MyClassChapterStudyViewController>(sharedController());
}

void MyClassChapterStudyViewController::install() {
  // Registers the maker that turns a request into this screen, so that other code can open it
  // through ScreenMakers without knowing the class.
  ScreenMakers::registerRequest<ChapterStudyRequest>([](const ChapterStudyRequest& request) {
    auto screen = std::make_shared<MyClassChapterStudyViewController>(request.chapter, request.course, request.clazz);
    screen->setTeacherRole(request.teacherRole);
    screen->setStudentBrownModel(request.studentBrownModel);
    screen->setDelegate(request.delegate);
    // If even one of the three is missing, the screen goes into lookup mode, and a successful
    // lookup replaces all three together so that they belong to one another.
    if (!request.chapter || !request.course || !request.clazz) screen->setFindPoint("", "", "");
    return std::static_pointer_cast<UIViewController>(screen);
  });
}

// Must be called before the view loads, since viewDidLoad reads the flag once. An empty class or
// point id means no preference and is resolved by findPoint.
void MyClassChapterStudyViewController::setFindPoint(std::string courseId, std::string clazzId, std::string chapterId) {
  findPoint_ = true;
  findCourseId_ = std::move(courseId);
  findClazzId_ = std::move(clazzId);
  findChapterId_ = std::move(chapterId);
}

// --- opening ---

void MyClassChapterStudyViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  view()->setBackgroundColor(UIColor::whiteColor());
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  // Card pages ask for a verification through this notification. The block holds the screen weakly
  // and ignores a payload that is not an object or has no "VerificationModel" member.
  verificationToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      MyClassChapterContentViewController::kVerificationNotification, nullptr, [weak](const NSNotification& n) {
        auto screen = weak.lock();
        if (!screen || !n.userInfo.is_object()) return;
        if (const Json* demand = DictionaryValues::member(n.userInfo, "VerificationModel"))
          screen->presentVerification(*demand, false);
      });
  // Records that the token is registered, so that viewDidDisappear and the destructor remove it
  // once between them.
  observingVerification_ = true;
  const CGRect bounds = view()->bounds();
  // The pagers live in this area below the title bar. Clipping matters during a flip, when one
  // pager lies partly or wholly outside the bounds.
  container_ = std::make_shared<UIView>(
      CGRectMake(0, CourseTitleBar::kHeight, bounds.size.width, bounds.size.height - CourseTitleBar::kHeight));
  container_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  container_->setClipsToBounds(true);
  view()->addSubview(container_);
  // Lookup mode with something missing: show a bare title bar, so the user can go back while
  // waiting, and a spinner. build is then called from the reply in findPoint, not from here.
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

// Resolves class, course and point in that order on a background queue, each step needing the one
// before. A failed step leaves its pointer null, the later ones are skipped, and the reply treats
// any null as one failure.
void MyClassChapterStudyViewController::findPoint() {
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  // Copied into locals so that the background work does not touch the screen's members.
  const std::string wantedClazz = findClazzId_, wantedChapter = findChapterId_;
  MainQueueReply::run(
      DispatchQueue::global(),
      [wantedClazz, wantedChapter] {
        std::shared_ptr<Clazz> clazz;
        std::shared_ptr<Course> course;
        std::shared_ptr<Chapter> point;
        const auto classes = CourseApi::studentClazz(CourseUserAndFacilityConfig::getUserId().value_or(""));
        if (const auto* list = std::get_if<ClazzList>(&classes)) {
          // The test on clazz keeps the first match and passes over the rest. With classes 7, 8,
          // 9, an empty wanted id gives 7 and the wanted id 8 gives 8.
          for (const auto& candidate : *list)
            if (!clazz && (wantedClazz.empty() || candidate->ID == wantedClazz)) clazz = candidate;
        }
        if (clazz) {
          const auto answer = CourseApi::courseProfileWithID(clazz->ID);
          if (const auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
              result && result->payload)
            course = *result->payload;
        }
        if (course) {
          for (const auto& candidate : course->chapterList) {
            // Without a wanted id, the first point that has cards is taken, so leading headings
            // without cards are passed over. With an id, that point is taken even if it has no
            // cards.
            const bool wanted = wantedChapter.empty() ? !candidate->cardList.empty() : candidate->ID == wantedChapter;
            if (wanted) {
              point = candidate;
              break;
            }
          }
        }
        return std::make_tuple(clazz, course, point);
      },
      [weak](auto values) {
        auto& [clazz, course, point] = values;
        auto screen = weak.lock();
        // The user may have gone back during the lookup. Building now would start a timer and
        // create pages after the leaving steps had already run, and those steps do not run twice.
        if (!screen || screen->left_) return;
        screen->findSpinner_->stopAnimating();
        // On failure the screen stays open with its temporary title bar, so the back button still
        // works.
        if (!clazz || !course || !point) {
          UIAlertView::create("", kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
          return;
        }
        screen->clazz_ = clazz;
        screen->course_ = course;
        // The discussion button opens by the course's bbsid, so an empty one is filled from the
        // class.
        if (screen->course_->bbsid.empty()) screen->course_->bbsid = clazz->bbsid;
        screen->chapter_ = point;
        if (!screen->delegate_.lock()) {
          // delegate_ is a weak pointer, so the order object needs an owner: ownOrder_. Without it
          // the object would be gone at the end of this block and no flip would find a neighbour.
          // A living delegate from the opener is kept instead.
          screen->ownOrder_ = std::make_shared<chapter_study_detail::StudyCourseOrder>(course);
          screen->delegate_ = screen->ownOrder_;
        }
        // createToolbar makes a new bar with the point's title, so the temporary one has to go
        // first or both would lie on top of each other.
        if (screen->toolbar_) screen->toolbar_->removeFromSuperview();
        screen->build();
      });
}

// Needs container_ to exist and runs once per screen; later flips go through slideToChapter
// instead. That is why the login watch is started here and not with each point.
void MyClassChapterStudyViewController::build() {
  createToolbar();
  const CGRect area = container_->bounds();
  slideSwitchView_ = SlideSwitchView::initWithFrame(area);
  slideSwitchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  slideSwitchView_->setSlideSwitchViewDelegate(std::static_pointer_cast<SlideSwitchViewDelegate>(self()));
  slideSwitchView_->setTabItemNormalColor(chapter_study_detail::kStudyTabNormal);
  slideSwitchView_->setTabItemSelectedColor(chapter_study_detail::kStudyTabSelected);
  container_->addSubview(slideSwitchView_);
  // The cards must exist before buildUI, because numberOfTab and slideSwitchViewViewOfTab answer
  // from cardViewList_. Built the other way round, the pager would find no tabs.
  initCards();
  sendClassProgress();
  slideSwitchView_->buildUI();
  animation_ = 0;
  startWatch();
}

void MyClassChapterStudyViewController::createToolbar() {
  const CGFloat width = view()->bounds().size.width;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  // Index and title are joined by a space: index "1.2" and title "Cells" give "1.2 Cells".
  // slideToChapter uses the same format when it changes the title.
  const std::string title = chapter_ ? stringWithFormat("%@ %@", chapter_->indexString, chapter_->title) : "";
  toolbar_ = CourseTitleBar::make(width, title, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  }, &backButton_);
  actionButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  actionButton_->setFrame(CGRectMake(width - 55, 29, 45, 25));
  actionButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  // The button depends on two flags. A teacher gets the point's status and its publish settings, a
  // student gets the discussion, and with studentBrownModel_ set neither branch runs, so the
  // button has no image, title or action.
  if (teacherRole_ && !studentBrownModel_) {
    const std::string& status = chapter_ ? chapter_->status : "";
    // Any status other than open, time or close, including the empty one used when there is no
    // point, falls through to the task image.
    const char* image = status == Chapter::kStatusOpen    ? "Course.bundle/teacher_status_open.png"
                        : status == Chapter::kStatusTime  ? "Course.bundle/teacher_status_time.png"
                        : status == Chapter::kStatusClose ? "Course.bundle/teacher_status_lock.png"
                                                          : "Course.bundle/teacher_status_task.png";
    actionButton_->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    actionButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          auto screen = weak.lock();
          if (!screen || !screen->course_ || !screen->clazz_ || !screen->chapter_) return;
          WebAppPageRequest request;
          request.title = kPublishTitle;
          // The ids are read when the button is tapped, not when it is made, so after a flip the
          // link names the point now shown.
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
          // A course without a bbsid has no discussion to open, so the tap does nothing.
          if (!screen || !screen->course_ || screen->course_->bbsid.empty()) return;
          auto page = ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupbbsid", screen->course_->bbsid}});
          if (auto* nav = screen->navigationController()) nav->pushViewController(page, true);
        },
        UIControlEventTouchUpInside);
  }
  toolbar_->addSubview(actionButton_);
  view()->addSubview(toolbar_);
}

// Rebuilds the page list for the current point and makes this screen the delegate of each page.
// Without a point the list stays empty and the pager has zero tabs.
void MyClassChapterStudyViewController::initCards() {
  clearCards();
  if (!chapter_) return;
  auto me = self();
  int position = 0;
  for (const auto& item : chapter_->cardList) {
    auto page = std::make_shared<MyClassChapterContentViewController>(item, chapter_, clazz_, course_,
                                                                      navigationController());
    page->setDelegate(std::static_pointer_cast<MyClassChapterContentViewControllerDelegate>(me));
    // Tabs are numbered from 1, as the counter is raised before use: the first card "Intro"
    // becomes "1 Intro".
    page->setTitle(stringWithFormat("%d %@", ++position, item->title));
    cardViewList_.push_back(std::move(page));
  }
}

// Stops progress notifications first, then unhooks each page from this screen before clearing it,
// so that clearing a page cannot call back into a list that is being emptied. It can be called
// again on an empty list.
void MyClassChapterStudyViewController::clearCards() {
  if (progressToken_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(progressToken_);
  progressToken_ = {};
  for (const auto& page : cardViewList_) {
    page->setDelegate({});
    page->clearContent();
  }
  cardViewList_.clear();
}

// Reports the current point as being studied. It runs on opening and after each flip; the report
// is skipped if any of the three objects is missing. The ids are copied first because chapter_ may
// change by a flip while the request runs.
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
        // Only a captcha demand leads to anything visible. Other answers, errors included, are
        // dropped, so a failed report does not disturb the study.
        if (!demand || !*demand || verificationInfo::sharedVerificationInfo().hidden()) return std::nullopt;
        return chapter_study_detail::studyDemand(**demand);
      },
      [weak](std::optional<Json> data) {
        if (!data) return;
        if (auto screen = weak.lock()) screen->presentVerification(*data, true);
      });
}

// Shared gate for the three sources of a demand: a card page, the progress report and the login
// watch. It gives up if another screen is already presented, or if this one has been left.
// requireTop also demands that this screen is on top of its stack, which the progress report asks
// for.
void MyClassChapterStudyViewController::presentVerification(const Json& demand, bool requireTop) {
  if (verificationInfo::sharedVerificationInfo().hidden() || presentedViewController() || left_) return;
  UINavigationController* nav = navigationController();
  if (requireTop && (!nav || nav->topViewController() != this)) return;
  // If the navigation stack sits in a tab bar, its tab must be the selected one; otherwise the
  // verification would appear over a tab the user is not looking at.
  if (auto* tabs = nav ? dynamic_cast<UITabBarController*>(nav->parentViewController()) : nullptr;
      tabs && tabs->selectedViewController() != nav)
    return;
  VerificationModel model;
  model.verify_png_path = chapter_study_detail::studyText(demand, "verify_png_path");
  model.unlock_form_path = chapter_study_detail::studyText(demand, "unlock_form_path");
  model.unlock_form_ucodename = chapter_study_detail::studyText(demand, "unlock_form_ucodename");
  VerificationCodeViewController::presentFrom(*this, model);
}

void MyClassChapterStudyViewController::viewDidDisappear(bool animated) {
  QMViewController::viewDidDisappear(animated);
  // Stops reacting to demands from card pages once this screen is out of sight. Clearing the flag
  // afterwards keeps the destructor from removing the same token again.
  if (observingVerification_) NSNotificationCenter::defaultCenter().removeObserver(verificationToken_);
  observingVerification_ = false;
}

// --- the pager ---

size_t MyClassChapterStudyViewController::numberOfTab(SlideSwitchView&) { return cardViewList_.size(); }

// An index beyond the list gives null instead of reading past its end.
std::shared_ptr<UIViewController> MyClassChapterStudyViewController::slideSwitchViewViewOfTab(SlideSwitchView&,
                                                                                             size_t index) {
  return index < cardViewList_.size() ? cardViewList_[index] : nullptr;
}

// Moves the active role from the old page to the new one: the old page's timer stops, the progress
// observer is replaced, and the new page is told that it is visible. As there is one token, video
// progress goes to the selected page alone.
void MyClassChapterStudyViewController::slideSwitchViewDidselectTab(SlideSwitchView&, size_t index) {
  if (index >= cardViewList_.size()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  // unselectNumber_ is -1 when no tab of this point was selected yet, and the range check then
  // skips the step.
  if (unselectNumber_ >= 0 && unselectNumber_ < static_cast<int64_t>(cardViewList_.size()))
    cardViewList_[static_cast<size_t>(unselectNumber_)]->clearTimer();
  if (progressToken_.isValid()) center.removeObserver(progressToken_);
  unselectNumber_ = static_cast<int64_t>(index);
  std::weak_ptr<MyClassChapterContentViewController> page = cardViewList_[index];
  progressToken_ = center.addObserverForName(CourseVideoNotifications::kSubmitProgress, nullptr,
                                             [page](const NSNotification& n) {
                                               if (auto living = page.lock()) living->toSubmitVideoProgress(n);
                                             });
  // The role is set before viewDidCurrentView so that the page already knows it when it becomes
  // current.
  cardViewList_[index]->setTeacherRole(teacherRole_);
  cardViewList_[index]->viewDidCurrentView();
}

// Swiping past the left edge means direction 0, the previous point; the right edge below means 1,
// the next. The same two numbers run through flip, slideView and the animation.
void MyClassChapterStudyViewController::slideSwitchViewPanLeftEdge(SlideSwitchView&, UIGestureRecognizer&) { flip(0); }

void MyClassChapterStudyViewController::slideSwitchViewPanRightEdge(SlideSwitchView&, UIGestureRecognizer&) { flip(1); }

// Null stands for no living delegate, no current point or no neighbour on that side; callers treat
// these alike.
std::shared_ptr<Chapter> MyClassChapterStudyViewController::slideChapter(int direction) {
  auto delegate = delegate_.lock();
  if (!delegate || !chapter_) return nullptr;
  return direction == 0 ? delegate->prevChapter(chapter_->ID) : delegate->nextChapter(chapter_->ID);
}

void MyClassChapterStudyViewController::flip(int direction) {
  // animation_ is 1 from here until the slide ends, so further edge swipes during a flip are
  // ignored. The paths below that end without an animation must set it back to 0, or no later flip
  // would start.
  if (animation_ >= 1 || !chapter_) return;
  ++animation_;
  auto target = slideChapter(direction);
  if (!target) {
    animation_ = 0;
    return;
  }
  auto delegate = delegate_.lock();
  // Going forward, the delegate also receives the current point, since the next point's lock may
  // depend on the one being left. Going back, the target alone decides.
  const bool locked = direction == 0 ? delegate->chapterLocked(*target) : delegate->chapterLocked(*target, *chapter_);
  if (locked) {
    animation_ = 0;
    // Stored before the refresh because a delegate may call slideView straight away, as
    // StudyCourseOrder does, and slideView takes its direction from here.
    prevFilpAction.store(direction);
    showLockMessage(target.get());
    delegate->refreshChaptersStatus(self());
    return;
  }
  slideToChapter(target, direction);
}

// The wording depends on the point; when ChapterLockMessages has no text for it, no alert appears.
void MyClassChapterStudyViewController::showLockMessage(const Chapter* point) {
  const auto text = ChapterLockMessages::message(ChapterLockMessages::Screen::ChapterStudy, point);
  if (text) UIAlertView::create("", *text, {}, std::string(kConfirmTitle))->show();
}

// Called by the delegate once lock states are refreshed. The target is worked out afresh from the
// stored direction, and with -1 there is none, so the message is then chosen for a null point.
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

// Switches the screen to the new point before anything is drawn. The order matters: chapter_
// first, since cards and progress report read it, then the cards, then the pager that shows them,
// and the animation last.
void MyClassChapterStudyViewController::slideToChapter(const std::shared_ptr<Chapter>& target, int direction) {
  chapter_ = target;
  if (toolbar_) toolbar_->setTitle(stringWithFormat("%@ %@", chapter_->indexString, chapter_->title));
  // The old number refers to the old page list. Left in place, it could make the first tab
  // selection stop the timer of an unrelated new page.
  unselectNumber_ = -1;
  initCards();
  sendClassProgress();
  // A pager still waiting in the second slot is the one on screen, so it becomes the current one
  // before buildNextUI overwrites that slot.
  if (nextSlideSwitchView_) slideSwitchView_ = nextSlideSwitchView_;
  buildNextUI(direction);
  viewFilpAnimation(direction);
}

void MyClassChapterStudyViewController::buildNextUI(int direction) {
  const CGFloat width = view()->bounds().size.width;
  const CGRect area = container_->bounds();
  nextSlideSwitchView_ =
      SlideSwitchView::initWithFrame(CGRectMake(direction == 1 ? width : -width, 0, width, area.size.height));
  nextSlideSwitchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  nextSlideSwitchView_->setSlideSwitchViewDelegate(std::static_pointer_cast<SlideSwitchViewDelegate>(self()));
  nextSlideSwitchView_->setTabItemNormalColor(chapter_study_detail::kStudyTabNormal);
  nextSlideSwitchView_->setTabItemSelectedColor(chapter_study_detail::kStudyTabSelected);
  container_->addSubview(nextSlideSwitchView_);
  nextSlideSwitchView_->buildUI();
}

void MyClassChapterStudyViewController::viewFilpAnimation(int direction) {
  const CGFloat width = view()->bounds().size.width;
  // Both pagers are captured by shared pointer, so they outlive the animation even if the members
  // are reset meanwhile.
  auto current = slideSwitchView_;
  auto next = nextSlideSwitchView_;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  UIView::animateWithDuration(
      kFlipSeconds,
      [current, next, width, direction] {
        CGRect from = current->frame(), to = next->frame();
        // Both move by one width in the same direction. Forward with a width of 375, the old pager
        // goes from 0 to -375 and the new one from 375 to 0; going back is the mirror image.
        from.origin.x = direction == 1 ? -width : width;
        to.origin.x = 0;
        current->setFrame(from);
        next->setFrame(to);
      },
      [weak, current](bool) {
        auto screen = weak.lock();
        if (!screen) return;
        // Frees the flip guard; from here on an edge swipe is accepted again.
        screen->animation_ = 0;
        current->removeFromSuperview();
        // Promotes the new pager and empties the second slot. After leaving, slideSwitchView_ is
        // null and no longer equals the old pager, so nothing is put back.
        if (screen->slideSwitchView_ == current && screen->nextSlideSwitchView_) {
          screen->slideSwitchView_ = screen->nextSlideSwitchView_;
          screen->nextSlideSwitchView_.reset();
        }
      });
}

// --- the watch for a login elsewhere ---

void MyClassChapterStudyViewController::startWatch() {
  // Lets one version request run at a time and none after leaving. The counter stops the retries:
  // failures one and two start another attempt, the third brings it to 3 and ends them.
  if (versionRunning_ || getVersionFailedNum_.load() > 2 || left_) return;
  versionRunning_ = true;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [] {
        auto answer = CourseApi::getRefreshVersion();
        return answer;
      },
      [weak](auto answer) {
        auto screen = weak.lock();
        if (!screen || screen->left_) return;
        screen->versionRunning_ = false;
        // A captcha demand ends this attempt without counting as a failure and without a retry.
        if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->presentVerification(chapter_study_detail::studyDemand(**demand), false);
          return;
        }
        const auto* reply = std::get_if<Json>(&answer);
        // A missing status counts as false. Success needs an object with a true status; its
        // version is then handed to the repeating timer, and an already existing timer is kept.
        if (reply && reply->is_object() && JsonValues::flag(reply->value("status", Json(false)))) {
          if (screen->studySateTimer_) return;
          const std::string version = chapter_study_detail::studyText(*reply, "version");
          std::weak_ptr<MyClassChapterStudyViewController> again = screen;
          screen->studySateTimer_ =
              NSTimer::scheduledTimerWithTimeInterval(kWatchSeconds, true, [again, version](NSTimer&) {
                if (auto living = again.lock()) living->watchTick(version);
              });
          return;
        }
        if (screen->getVersionFailedNum_.fetch_add(1) + 1 <= 2) screen->startWatch();
      });
}

void MyClassChapterStudyViewController::watchTick(const std::string& version) {
  // Each tick takes a new number and its answer must still match it. If tick 2 starts before the
  // answer to tick 1 arrives, that answer carries 1 against a current 2 and is ignored.
  const uint64_t generation = ++watchGeneration_;  // an earlier request's answer is dropped
  // Teachers are not watched for another login; the timer runs but sends no request.
  if (teacherRole_) return;
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [version] {
        auto answer = CourseApi::getStudyRefreshState(version);
        return answer;
      },
      [weak, generation](auto answer) {
        auto screen = weak.lock();
        if (!screen || screen->left_ || generation != screen->watchGeneration_) return;
        if (const auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->presentVerification(chapter_study_detail::studyDemand(**demand), false);
          return;
        }
        const auto* state = std::get_if<bool>(&answer);
        // Only an explicit false raises the alert. An answer that is no bool, such as a network
        // error, is read as true, so a bad connection does not throw the user out.
        screen->showStudyStateAlertView(!state || *state);
      });
}

// state true means that study may go on. The alert is shown at most once per screen, since
// haveShowAlert_ is never cleared here, and a playing video is paused first so that it does not
// run on behind the alert.
void MyClassChapterStudyViewController::showStudyStateAlertView(bool state) {
  if (state || haveShowAlert_ || teacherRole_) return;
  if (auto* player = dynamic_cast<CourseVideoPlayer*>(presentedViewController())) player->playerPauseOrPlay(false);
  UIAlertView::create("", kOtherLoginText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                      std::string(kConfirmTitle))
      ->show();
  haveShowAlert_ = true;
}

// After the login alert the user is taken back to the course detail screen. A presented player is
// closed first, as it lies above the navigation stack. The stack is searched from the bottom, and
// without a detail screen in it nothing is popped and the leaving steps do not run.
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
    ToDobeforeDoBackAction();
    if (!nav->isNavigationBarHidden()) nav->setNavigationBarHidden(true, false);
    nav->popToViewController(screen.get(), true);
    return;
  }
}

// Raising the generation makes the answer to a request already under way count as outdated, which
// invalidating the timer alone would not do.
void MyClassChapterStudyViewController::clearTimerAndThread() {
  ++watchGeneration_;
  if (studySateTimer_) studySateTimer_->invalidate();
  studySateTimer_.reset();
}

// --- documents ---

std::string MyClassChapterStudyViewController::documentFolder(const std::string& objectId) {
  const auto name = SafePath::component(stringWithFormat("quicklook_docAndppt_%@", objectId));
  if (objectId.empty() || !name) return "";
  return AppHome::libraryPath() + "/private_document/" + *name;
}

// Opens a document from its local copy or downloads it first. Names come from the page's JSON, so
// folder and file each pass through SafePath before being used in a path; if either fails, the
// user gets an alert and nothing is written.
void MyClassChapterStudyViewController::TodownLoadDocOrPptAndOpenIt(const Json& document) {
  using namespace chapter_study_detail;
  const std::string objectId = studyText(document, "objectID"), fileName = studyText(document, "filename");
  const std::string type = studyText(document, "type");
  const std::string folder = documentFolder(objectId);
  // Name "Intro" and type "pptx" give "Intro.pptx". An empty name is refused below, since ".pptx"
  // alone would not be empty.
  const auto file = SafePath::component(stringWithFormat("%@.%@", fileName, type));
  if (folder.empty() || !file || fileName.empty()) {
    UIAlertView::create("", kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
    return;
  }
  std::error_code ec;
  // The error_code overloads report failure without throwing; an error here reads as no directory
  // and leads to an attempt to create it. The backup exclusion is set when the folder is created.
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    BackupExclusion::setExcluded(folder);
  }
  const std::string path = folder + "/" + *file;
  const Json info = {{"objectID", objectId},
                     {"fileDir", std::filesystem::path(folder).filename().string()},
                     {"savePath", path},
                     {"bookType", type},
                     {"fileName", fileName}};
  // A file already at the path is opened without a request, so a document is not fetched again on
  // later taps.
  if (std::filesystem::is_regular_file(path, ec)) {
    openFileWithUsetInfo(info);
    return;
  }
  // asyRequest_ holds a single download; an earlier one is cancelled before it is replaced.
  asyRequest_.cancel();
  HttpRequest request(studyText(document, "downloadUrl"));
  request.setTimeout(kDownloadTimeout);
  HttpDownload download(request, path);
  download.setAllowsResume(false);
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  download.setProgressHandler([weak](const HttpProgress& progress) {
    const float fraction = static_cast<float>(progress.fractionReceived());
    // The view is updated on the main queue. By the time the block runs the overlay may be gone,
    // hence the check on progressBar_.
    DispatchQueue::main().async([weak, fraction] {
      auto screen = weak.lock();
      if (screen && screen->progressBar_) screen->progressBar_->setProgress(fraction);
    });
  });
  addProgressView();
  downloading_ = true;
  asyRequest_ = download.startAsync([weak, info](HttpResponse response) {
    auto screen = weak.lock();
    // downloading_ tells a real end from a cancelled one: the cancel button and the leaving steps
    // clear it before they cancel.
    if (!screen || !screen->downloading_) return;  // cancelled: nothing to say
    screen->downloading_ = false;
    screen->removeProgressView();
    if (response.succeeded()) {
      screen->openFileWithUsetInfo(info);
      return;
    }
    const bool timedOut = response.errorCode == NetError::kTimedOut;
    UIAlertView::create("", timedOut ? kTimeoutText : kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
  });
}

void MyClassChapterStudyViewController::addProgressView() {
  // Takes away an earlier overlay first, so that at most one is shown and progressBar_ belongs to
  // it.
  removeProgressView();
  const CGRect bounds = view()->bounds();
  // Covers the whole view, title bar included, so that during a download the cancel button is the
  // control within reach.
  overlay_ = std::make_shared<UIView>(bounds);
  overlay_->setTag(kOverlayTag);
  overlay_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  overlay_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  auto box = std::make_shared<UIView>(CGRectMake((bounds.size.width - 290) / 2, (bounds.size.height - 60) / 2, 290, 60));
  box->setBackgroundColor(UIColor::colorWithRGB255(242, 245, 247));
  box->layer().setCornerRadius(2);
  box->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  auto label = std::make_shared<UILabel>(CGRectMake(15, 15, 220, 20));
  label->setText(kDownloadingText);
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label->setTextAlignment(NSTextAlignmentLeft);
  box->addSubview(label);
  progressBar_ = std::make_shared<UIProgressView>(CGRectMake(15, 35, 220, 3));
  progressBar_->setProgressViewStyle(UIProgressViewStyleBar);
  progressBar_->layer().setCornerRadius(1);
  progressBar_->setBackgroundColor(UIColor::colorWithRGB255(179, 179, 179));
  box->addSubview(progressBar_);
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(254, 19, 21, 21));
  cancel->setImage(UIImage::imageNamed("Course.bundle/downLoad_cancel.png"), UIControlStateNormal);
  std::weak_ptr<MyClassChapterStudyViewController> weak = self();
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->removeProgressView();
        if (screen->downloading_) {
          // Cleared before the cancel, so that a completion called by the cancel itself finds
          // false and shows no error alert.
          screen->downloading_ = false;
          screen->asyRequest_.cancel();
        }
      },
      UIControlEventTouchUpInside);
  box->addSubview(cancel);
  overlay_->addSubview(box);
  view()->addSubview(overlay_);
}

// Works without an overlay as well, so callers need not test for one. Resetting progressBar_ also
// stops late progress updates.
void MyClassChapterStudyViewController::removeProgressView() {
  if (overlay_) overlay_->removeFromSuperview();
  overlay_.reset();
  progressBar_.reset();
}

void MyClassChapterStudyViewController::openFileWithUsetInfo(const Json& info) {
  using namespace chapter_study_detail;
  auto book = std::make_shared<book_info>();
  book->m_n_status = 1;  // downloaded
  const std::string type = studyText(info, "bookType");
  // The comparison is exact and case-sensitive; a type that is not listed leaves m_n_bookType as
  // book_info set it.
  static const std::pair<const char*, int64_t> kDocumentTypes[] = {{"doc", 21},  {"docx", 22}, {"ppt", 23}, {"pptx", 24},
                                                                   {"xls", 25},  {"xlsx", 26}, {"pdf", 10}};
  for (const auto& [name, code] : kDocumentTypes)
    if (type == name) book->m_n_bookType = static_cast<int32_t>(code);
  book->m_book_name = studyText(info, "fileName");
  book->m_fvid = book->m_book_name;
  book->m_file_dir = studyText(info, "fileDir");
  std::shared_ptr<UIViewController> screen;
  if (type == "doc" || type == "docx" || type == "ppt" || type == "pptx") {
    OfficePreviewRequest request;
    request.book = book;
    screen = ScreenMakers::make(request);
  } else if (type == "pdf") {
    PageReaderRequest request;
    request.book = book;
    request.userUUID = CourseUserAndFacilityConfig::getUserId().value_or("");
    screen = ScreenMakers::make(request);
  }
  // Office types and pdf have a viewer; for other types, such as "xls", screen is still null and
  // nothing is pushed.
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

// --- leaving ---

void MyClassChapterStudyViewController::addPlayedVideo(const std::shared_ptr<videoInfo>& video) {
  for (auto it = videoInfoArray_.rbegin(); it != videoInfoArray_.rend(); ++it) {
    if ((*it)->m_series_id == video->m_series_id && (*it)->m_video_id == video->m_video_id) {
      // erase needs a forward iterator, and a reverse iterator's base points one element further
      // on; stepping once before taking the base gives the matched element itself. The loop must
      // end here, as the erase invalidates its iterator.
      videoInfoArray_.erase(std::next(it).base());
      break;
    }
  }
  videoInfoArray_.push_back(video);
}

// The leaving steps come before the pop, while the screen is still alive and on its stack.
void MyClassChapterStudyViewController::backAction() {
  ToDobeforeDoBackAction();
  if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void MyClassChapterStudyViewController::ToDobeforeDoBackAction() {
  // The steps run once, however the screen is left; a second call returns here and neither saves
  // the videos nor tells the delegate again.
  if (left_) return;
  left_ = true;
  clearCards();
  clearTimerAndThread();
  if (downloading_) {
    // The flag goes first, so the completion handler takes the end as cancelled and shows no
    // alert.
    downloading_ = false;
    asyRequest_.cancel();
  }
  removeProgressView();
  if (slideSwitchView_) slideSwitchView_->removeFromSuperview();
  slideSwitchView_.reset();
  nextSlideSwitchView_.reset();
  fvVideoSqlite store;
  store.createFVVideoSqlite();
  store.createTablePlayList();
  for (const auto& video : videoInfoArray_) {
    // Makes room before each save by deleting the row with the lowest rowid, one at most per
    // video, when the table holds more than kPlayListLimit rows.
    if (store.countInTable("play_list") > kPlayListLimit) store.DeleteTheRecordWithMinRowid();
    recentPlayInfo record;
    record.m_video_id = video->m_video_id;
    record.m_current_playtime = 0;
    record.m_m3u8_url = video->m_m3u8_url;
    // The suffix marks the series in the play list: series "77" is stored as "77_webappVideo".
    record.m_series_id = stringWithFormat("%@_webappVideo", video->m_series_id);
    record.dragTime = 0;
    store.saveInforToPlayList(record);
  }
  videoInfoArray_.clear();
  // Told last, when the play list is already saved, so a delegate that reads it on this call sees
  // the new records.
  if (auto delegate = delegate_.lock()) delegate->delayRefereshData();
}
