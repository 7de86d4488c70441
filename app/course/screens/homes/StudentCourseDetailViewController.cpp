/*
 * Runs the student's home of one course as a chain of loads in which one answer starts the next
 * request. clazzMember asks whether the user belongs to the class: a member goes on to the work
 * and exam info, the course by class and the progress, while others get the course by its ID and a
 * browse list. Requests work on copied IDs in the background and answer to the apply methods. A
 * captcha demand ends the chain where it stands, and two flags tell viewWillAppear how to go on.
 * Rows, locks and the current point belong to `chapters_`, which reads this screen's data through
 * its host.
 */
#include "app/course/screens/homes/StudentCourseDetailViewController.h"


#include "app/course/data/CourseClassLookup.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/homes/CourseFunctionBar.h"
#include "app/course/data/CourseHomeLoading.h"
#include "app/course/screens/homes/StudentHomeHeader.h"
#include "app/course/screens/homes/StudentReviewNotice.h"
#include "app/course/screens/homes/StudentUnlockPanel.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/verificationInfo.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/ClazzProgress.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"

namespace student_home_detail {

UIColor studentHomeRgb(int r, int g, int b) { return UIColor::colorWithRGB255(r, g, b); }

}  // namespace student_home_detail

// The course's mirror flag goes into the user defaults, which the whole app shares, so opening
// another course here replaces it. Linking the class to the course matters later: the course ID,
// the cover and `bbsid` are read through `clazz_->course`.
std::shared_ptr<StudentCourseDetailViewController> StudentCourseDetailViewController::initWithClazz(
    std::shared_ptr<Clazz> clazz, std::shared_ptr<Course> course) {
  auto screen = create();
  screen->clazz_ = std::move(clazz);
  screen->course_ = std::move(course);
  if (screen->clazz_ && screen->course_) screen->clazz_->course = screen->course_;
  const bool mirror = screen->course_ && screen->course_->isMirror;
  CourseApi::ensureSchoolSystemType();
  NSUserDefaults::standardUserDefaults().setBool(mirror, CourseApi::kMirrorSettingKey);
  screen->isLoadingChapterData_ = false;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void StudentCourseDetailViewController::install() {
  ScreenMakers::registerRequest<StudentCourseDetailRequest>(
      [](const StudentCourseDetailRequest& request) -> std::shared_ptr<UIViewController> {
        // A request without a class gets a new one with an empty ID, which viewDidLoad takes as
        // the sign to look up the first class.
        auto clazz = request.clazz ? request.clazz : std::make_shared<Clazz>();
        return initWithClazz(clazz, clazz->course ? clazz->course : std::make_shared<Course>());
      });
}

// Has to run before viewDidLoad, which hands the list to the table. The getters hold the screen
// weakly because the screen owns the list and the list owns the host; a strong capture would close
// that circle and keep all of them alive. Once the screen is gone they give null or false.
void StudentCourseDetailViewController::didCreate() {
  StudentChapterList::Host host;
  std::weak_ptr<StudentCourseDetailViewController> weak = self();
  host.course = [weak] { auto screen = weak.lock(); return screen ? screen->course_ : nullptr; };
  host.clazz = [weak] { auto screen = weak.lock(); return screen ? screen->clazz_ : nullptr; };
  host.progress = [weak] { auto screen = weak.lock(); return screen ? screen->clazzProgress_ : nullptr; };
  host.learnMode = [weak] { auto screen = weak.lock(); return screen && screen->learnMode_; };
  host.open = guarded(&StudentCourseDetailViewController::openChapterStudy);
  host.reloadProgress = guarded(
      [](StudentCourseDetailViewController& screen, const std::shared_ptr<ChapterStudyPage>& page) {
        // `course_` is used unchecked here; StudentChapterList::refreshChaptersStatus returns
        // early when there is no course.
        screen.getChapterData(screen.course_->chapterList, page);
      });
  host.unlock = guarded([](StudentCourseDetailViewController& screen, const std::shared_ptr<Chapter>& chapter) {
    screen.unlockPanel_->show(chapter, screen.clazz_);
  });
  chapters_ = std::make_shared<StudentChapterList>(std::move(host));
}

void StudentCourseDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  using namespace student_home_detail;
  MobClick::event(kAnalyticsEvent);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(UIRectEdgeNone);
  auto [root, W, H, T] = CourseScreenRoot::of(*this, CourseTitleBar::kHeight);
  std::weak_ptr<StudentCourseDetailViewController> weak = self();

  toolbar_ = CourseTitleBar::make(W, course_ ? course_->title : "", [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
  root.addSubview(toolbar_);

  // Leaves a strip of `kBarHeight` free at the bottom, which setListFrameForMode gives to the
  // table in browse mode.
  chapterListTable_ = std::make_shared<UITableView>(CGRectMake(0, T, W, H - T - kBarHeight));
  chapterListTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  chapterListTable_->setBackgroundColor(UIColor::whiteColor());
  chapterListTable_->setSeparatorColor(studentHomeRgb(229, 229, 229));
  chapterListTable_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  chapterListTable_->setSeparatorInset(UIEdgeInsetsZero);
  chapterListTable_->setDataSource(chapters_);
  chapterListTable_->setDelegate(chapters_);
  // Stays hidden until there are rows to show: loadChapterDataSucceed reveals it in learn mode,
  // applyCourse in browse mode.
  chapterListTable_->setHidden(true);
  root.addSubview(chapterListTable_);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake((W - 20) / 2, (H - 20) / 2, 20, 20));
  activityIndicator_->setHidesWhenStopped(true);
  root.addSubview(activityIndicator_);

  messageView_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, H - 135, 200, 60));
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  // The course function bar (learn mode only), filled once the class's work and exams are known.
  functionView_ = CourseFunctionBar::create(CGSizeMake(W, H));
  functionView_->setHome(self());
  root.addSubview(functionView_);

  // Lies in the strip below the table and is shown only for a Waiting outcome, when the function
  // bar is hidden.
  startCourseLabel_ = std::make_shared<UILabel>(CGRectMake(0, H - kBarHeight, W, kBarHeight));
  startCourseLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  startCourseLabel_->setBackgroundColor(studentHomeRgb(242, 242, 242));
  startCourseLabel_->setFont(UIFont::systemFontOfSize(15));
  startCourseLabel_->setTextAlignment(NSTextAlignmentCenter);
  startCourseLabel_->setHidden(true);
  root.addSubview(startCourseLabel_);

  // The panel's callback is the course load by class, which goes on to the progress and so brings
  // fresh locks.
  unlockPanel_ = StudentUnlockPanel::create(root.bounds(), guarded(&StudentCourseDetailViewController::getCourseDetail));
  unlockPanel_->attach(root);

  chapters_->getCurrentChapterIndex();
  chapters_->attach(chapterListTable_);
  // Opened by name without a class: the user's first studied class.
  if (clazz_ && clazz_->ID.empty()) {
    // The placeholder class and course are replaced together, so what was taken from them is done
    // again: the mirror flag, the title and the stored point. Membership is checked only then,
    // because it needs the ID of the class.
    CourseClassLookup::firstClass(false, [weak](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
      auto screen = weak.lock();
      if (!screen || !course || !clazz) return;
      clazz->course = course;
      screen->clazz_ = std::move(clazz);
      screen->course_ = std::move(course);
      NSUserDefaults::standardUserDefaults().setBool(screen->course_->isMirror, CourseApi::kMirrorSettingKey);
      screen->toolbar_->setTitle(screen->course_->title);
      screen->chapters_->getCurrentChapterIndex();
      screen->clazzMember();
    });
    // Keeps clazzMember from asking about an empty class ID and from setting its busy flag, which
    // would make the call in the callback above return at once.
    return;
  }
  clazzMember();
}

void StudentCourseDetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // Still set when the captcha page was left other than by its back button, which clears it. The
  // membership check is then asked for again, as the start of the chain.
  if (VerificationAppeaerd_) {
    VerificationAppeaerd_ = false;
    clazzMember();
  }
  // A captcha page left by its back button holds the reloads off for this one
  // appearance only (the flag is cleared here, so later returns reload again).
  if (VerificationGoBack_) {
    VerificationGoBack_ = false;
    return;
  }
  // Until the flag is cleared, the progress is left to the chain that viewDidLoad started.
  if (!chapters_->isFirstAppear()) loadChapterData();
}

// --- the captcha ---

void StudentCourseDetailViewController::presentCaptcha(const VerificationModel& demand) {
  auto page = VerificationCodeViewController::presentOnTop(*this, demand,
                                                          std::static_pointer_cast<VerificationCodeGoBackDelegate>(self()));
  // Set only when a page came up; otherwise the next ordinary appearance would ask for the
  // membership check again.
  if (page) VerificationAppeaerd_ = true;
}

// Gives true for a demand even when no page came up, so the caller stops either way. Null, which
// std::get_if gives for another kind of answer, counts as no demand.
bool StudentCourseDetailViewController::handleCaptcha(const CaptchaDemand* demand) {
  if (!demand || !*demand) return false;
  presentCaptcha(**demand);
  return true;
}

// With the flags this way round, the next viewWillAppear neither repeats the membership check nor
// reloads the progress.
void StudentCourseDetailViewController::VerificationCodeGoBackBtnPressed() {
  VerificationGoBack_ = true;
  VerificationAppeaerd_ = false;
}

void StudentCourseDetailViewController::serviceFailureAlert(const std::string& reply) {
  UIAlertView::create("", stringWithFormat("%@（%@）", kServiceFailedText, reply), {}, std::string("确定"))->show();
}

// `lastMessage_` is updated even for an empty text, which shows nothing.
void StudentCourseDetailViewController::showAndDismissMessage(const std::string& text) {
  lastMessage_ = text;
  if (text.empty()) return;
  // Views added later, such as the review notice, would otherwise cover the message.
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setAlpha(1);
  messageView_->showWithMessage(text, 1);
}

void StudentCourseDetailViewController::showActivityIndicator() {
  view()->bringSubviewToFront(activityIndicator_.get());
  activityIndicator_->startAnimating();
}

void StudentCourseDetailViewController::hideActivityIndicator() { activityIndicator_->stopAnimating(); }

// --- the loads ---

void StudentCourseDetailViewController::clazzMember() {
  // `loadWKExData_` spans the membership check and the work and exam request, so a second call
  // during either is dropped. applyWorkAndExam clears it, and so does applyMember when a captcha
  // page comes up.
  if (!clazz_ || loadWKExData_) return;
  loadWKExData_ = true;
  showActivityIndicator();
  // Copied before the jump to the background queue, so the request does not read the screen's
  // members there.
  const std::string clazzId = clazz_->ID;
  const std::string courseId = course_ ? course_->ID : "";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  // This strong reference keeps the screen alive until the answer is applied.
  auto me = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId, courseId, userId] { return CourseApi::studentISMemberOfClazz(clazzId, courseId, userId); },
      [me](CourseAnswer<Json, CourseCookieFailure> answer) { me->applyMember(std::move(answer)); });
}

// Chooses between learn and browse mode. A non-empty array means membership, and the `clazzid` of
// its first entry replaces the class ID: `[{"clazzid":"42"}]` makes it 42. An answer that holds
// nothing also counts as membership, provided a class ID is known. An empty array or a failure
// leads to browse mode.
void StudentCourseDetailViewController::applyMember(CourseAnswer<Json, CourseCookieFailure> answer) {
  ++memberChecksAnswered_;
  if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
    hideActivityIndicator();
    presentCaptcha(**demand);
    // Lets clazzMember run again after the captcha; with the flag still set that call would return
    // at once.
    if (VerificationAppeaerd_) loadWKExData_ = false;
    return;
  }
  if (const Json* list = std::get_if<Json>(&answer); list && list->is_array() && !list->empty()) {
    learnMode_ = true;
    const Json& first = list->front();
    if (const Json* id = DictionaryValues::member(first, "clazzid")) clazz_->ID = JsonValues::text(*id).value_or("");
    getHomeWorkAndExamInfo();
    return;
  }
  if (std::holds_alternative<std::monostate>(answer) && !clazz_->ID.empty()) {
    learnMode_ = true;
    getHomeWorkAndExamInfo();
    return;
  }
  learnMode_ = false;
  getCourseDetailWithCourseID();
}

void StudentCourseDetailViewController::getHomeWorkAndExamInfo() {
  const std::string clazzId = clazz_->ID;
  auto me = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [clazzId] { return CourseApi::studentCourseListGetWorkAndExamInfo(clazzId); },
      [me](CourseAnswer<Json> answer) { me->applyWorkAndExam(std::move(answer)); });
}

void StudentCourseDetailViewController::applyWorkAndExam(CourseAnswer<Json> answer) {
  // Released before the captcha check, so that clazzMember can run again once the page is gone.
  loadWKExData_ = false;
  if (handleCaptcha(std::get_if<CaptchaDemand>(&answer))) {
    hideActivityIndicator();
    return;
  }
  // A missing field, or an answer that is not an object, counts as no work and no exam, and the
  // course is loaded all the same.
  bool work = false;
  bool exam = false;
  if (const Json* object = std::get_if<Json>(&answer); object && object->is_object()) {
    if (const Json* value = DictionaryValues::member(*object, "work")) work = JsonValues::flag(*value);
    if (const Json* value = DictionaryValues::member(*object, "exam")) exam = JsonValues::flag(*value);
  }
  // Called for its side effect: applyProgress puts header and footer on the table only if
  // `tableHeaderView_` exists. `learnMode_` is already set by now, and it decides the header's
  // title.
  tableHeaderView();
  buildFunctionBar(work, exam);
  getCourseDetail();
}

// Reached in learn mode only, hence the fixed true. The bar gets its course, class and mode before
// its entries are added.
void StudentCourseDetailViewController::buildFunctionBar(bool work, bool exam) {
  hasWork_ = work;
  hasExam_ = exam;
  functionView_->setCourse(course_);
  functionView_->setClazz(clazz_);
  functionView_->setLearnMode(true);
  functionView_->addFucSubViews(work, exam);
}

// Loads the course through the class ID, both as a step of the chain and as the unlock panel's
// callback. `byClass` is true in the answer, so applyCourse goes on to the progress.
void StudentCourseDetailViewController::getCourseDetail() {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  auto me = self();
  MainQueueReply::run(
      DispatchQueue::global(), [clazzId] { return CourseApi::courseProfileWithID(clazzId); },
      [me](CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer) { me->applyCourse(std::move(answer), true); });
}

// The load for users outside the class. The class's own course supplies the ID, and `course_` is
// the fallback when it has none.
void StudentCourseDetailViewController::getCourseDetailWithCourseID() {
  showActivityIndicator();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  const std::string courseId = clazz_ && clazz_->course ? clazz_->course->ID : (course_ ? course_->ID : "");
  auto me = self();
  MainQueueReply::run(
      DispatchQueue::global(), [courseId] { return CourseApi::courseProfileWithCourseID(courseId); },
      [me](CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer) { me->applyCourse(std::move(answer), false); });
}

// Both course loads end here. By class, the course is only a step and the progress load that
// follows fills the table; by course ID no progress is loaded, so the browse list is shown at
// once.
void StudentCourseDetailViewController::applyCourse(CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer,
                                                    bool byClass) {
  ++courseLoadsAnswered_;
  hideActivityIndicator();
  // Read before `clazz_->course` is replaced further down, while it still names the course held
  // until now.
  const std::string openerBbsid = clazz_ && clazz_->course ? clazz_->course->bbsid : "";
  auto outcome = CourseHomeLoading::courseOutcome(std::move(answer), byClass, course_, openerBbsid);
  using Kind = CourseHomeLoading::CourseOutcome::Kind;
  if (outcome.kind == Kind::Captcha) {
    presentCaptcha(*outcome.captcha);
    return;
  }
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  if (outcome.kind == Kind::ServiceFailure) {
    serviceFailureAlert(outcome.failure);
    return;
  }
  if (outcome.kind == Kind::NoCourse) {
    showAndDismissMessage(kCourseFailedText);
    return;
  }
  course_ = outcome.course;
  // Keeps class and screen on the same course object, so lookups through either agree.
  if (clazz_) clazz_->course = course_;
  // The bar's pages open the loaded course (its discussion group comes with the load).
  functionView_->setCourse(course_);
  if (toolbar_ && !course_->title.empty()) toolbar_->setTitle(course_->title);
  if (byClass) {
    // The spinner was stopped at the top of this method; applyProgress stops it again after the
    // next load.
    showActivityIndicator();
    // The stored point can be matched only now that `course_` holds the loaded chapters.
    chapters_->getCurrentChapterIndex();
    getChapterData(course_->chapterList, nullptr);
    return;
  }
  chapterListTable_->setHidden(false);
  // Has to come before reloadData, because the rows are drawn against this array.
  chapters_->setBrowseModeArr(std::move(outcome.browseChapters));
  setListFrameForMode();
  functionView_->setHidden(true);
  startCourseLabel_->setHidden(true);
  chapterListTable_->setTableHeaderView(std::static_pointer_cast<UIView>(tableHeaderView().sharedView()));
  chapterListTable_->setTableFooterView(std::static_pointer_cast<UIView>(tableFootView().sharedView()));
  chapterListTable_->reloadData();
}

// In browse mode the table also takes the strip of the function bar. With a view 600 high, a title
// bar of 60 and a function bar of 50, it is 490 high in learn mode and 540 in browse mode.
void StudentCourseDetailViewController::setListFrameForMode() {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat T = CourseTitleBar::kHeight;
  chapterListTable_->setFrame(learnMode_ ? CGRectMake(0, T, W, H - T - kBarHeight) : CGRectMake(0, T, W, H - T));
}

void StudentCourseDetailViewController::loadChapterData() {
  if (!course_) return;
  getChapterData(course_->chapterList, nullptr);
}

void StudentCourseDetailViewController::getChapterData(const std::vector<std::shared_ptr<Chapter>>& nodes,
                                                       const std::shared_ptr<ChapterStudyPage>& studyScreen) {
  // One progress load at a time: a call made during another is dropped together with its
  // `studyScreen`, which then does not slide.
  if (!course_ || isLoadingChapterData_) return;
  isLoadingChapterData_ = true;
  ++progressLoadsSent_;
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  const std::string courseId = course_->ID;
  // Weak, so that the load does not keep alive a pager closed in the meantime.
  std::weak_ptr<ChapterStudyPage> page = studyScreen;
  auto me = self();
  // `nodes` is copied into the block, since the parameter can refer to the course's own list and
  // `course_` may be replaced before the request runs.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, clazzId, courseId, nodes] {
        return CourseApi::myClassProgressWithUserId(userId, clazzId, courseId, nodes);
      },
      [me, page](CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string>
                     answer) { me->applyProgress(std::move(answer), page); });
}

// The captcha, failure and Nothing cases return before `clazzProgress_` is replaced, so the list
// keeps the locks it had.
void StudentCourseDetailViewController::applyProgress(
    CourseAnswer<std::shared_ptr<ClazzProgress>, CourseResult<std::shared_ptr<ClazzProgress>>, std::string> answer,
    const std::weak_ptr<ChapterStudyPage>& studyScreen) {
  ++progressLoadsAnswered_;
  isLoadingChapterData_ = false;
  hideActivityIndicator();
  // Takes the place of a missing course in the call below, which needs an object.
  static const Course none;
  const auto outcome = CourseHomeLoading::progressOutcome(std::move(answer), course_ ? *course_ : none);
  using Kind = CourseHomeLoading::ProgressOutcome::Kind;
  switch (outcome.kind) {
    case Kind::Captcha: presentCaptcha(*outcome.captcha); return;
    case Kind::Alert: UIAlertView::create("", outcome.text, {}, std::string("确定"))->show(); return;
    case Kind::ServiceFailure: serviceFailureAlert(outcome.text); return;
    case Kind::Nothing: return;
    case Kind::Review:
    case Kind::Study:
    case Kind::Waiting: break;
  }
  // Must be set before loadChapterDataSucceed, which reads it back through the host to work out
  // the locks.
  clazzProgress_ = outcome.progress;
  if (tableHeaderView_) {
    chapterListTable_->setTableHeaderView(tableHeaderView_);
    chapterListTable_->setTableFooterView(std::static_pointer_cast<UIView>(tableFootView().sharedView()));
  }
  // The outcome's text takes the place of the function bar, and the table's visibility is left as
  // it was.
  if (outcome.kind == Kind::Waiting) {
    startCourseLabel_->setText(outcome.text);
    startCourseLabel_->setHidden(false);
    view()->bringSubviewToFront(startCourseLabel_.get());
    functionView_->setHidden(true);
    return;
  }
  startCourseLabel_->setHidden(true);
  // The notice replaces both the table and the function bar, so both are hidden before it is
  // added.
  if (outcome.kind == Kind::Review) {
    functionView_->setHidden(true);
    chapterListTable_->setHidden(true);
    createReviewModelView();
    return;
  }
  functionView_->setHidden(false);
  setListFrameForMode();
  chapters_->loadChapterDataSucceed();
  // Comes last, so that what the pager asks the list about the next point and its lock is answered
  // from the new progress.
  if (auto page = studyScreen.lock()) page->slideView();
}

std::string StudentCourseDetailViewController::getTimeByTimeForm(const std::string& milliseconds) {
  return CourseApi::getTimeByTimeForm(Json(milliseconds));
}

// No answer is applied, so the block holds nothing but the IDs and the screen may go away
// meanwhile.
void StudentCourseDetailViewController::studyStatistical() {
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_ ? course_->ID : "";
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  MainQueueReply::runUnanswered(
      DispatchQueue::global(), [userId, courseId, clazzId] { CourseApi::studyStatistical(userId, courseId, clazzId); });
}

// --- the views ---

UIView& StudentCourseDetailViewController::tableHeaderView() {
  // Made once and then reused, so title and cover stay as they were at the first call.
  if (tableHeaderView_) return *tableHeaderView_;
  const std::string openerCover = clazz_ && clazz_->course ? clazz_->course->imageUrl : "";
  // The cover depends on the class's course having one. If it does, the cover of `course_` is
  // preferred, and the class's course fills in when that is empty.
  const std::string cover =
      openerCover.empty() || !course_ ? "" : (course_->imageUrl.empty() ? openerCover : course_->imageUrl);
  std::weak_ptr<StudentCourseDetailViewController> weak = self();
  tableHeaderView_ = StudentHomeHeader::create(view()->bounds().size.width, learnMode_ ? kLearnInfoTitle : kBrowseInfoTitle,
                                               cover, guardedBy(weak, &StudentCourseDetailViewController::gotoCoursePortal));
  return *tableHeaderView_;
}

UIView& StudentCourseDetailViewController::tableFootView() {
  // Reused like the header, with the width the table had at the first call.
  if (!footerView_) footerView_ = StudentHomeHeader::footer(chapterListTable_->bounds().size.width);
  return *footerView_;
}

void StudentCourseDetailViewController::createReviewModelView() {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat T = CourseTitleBar::kHeight;
  // A repeated Review outcome would otherwise stack a second notice on the first.
  if (reviewView_) reviewView_->removeFromSuperview();
  reviewView_ = StudentReviewNotice::create(CGRectMake(0, T, W, H - T), course_ ? course_->title : "");
  view()->addSubview(reviewView_);
}

void StudentCourseDetailViewController::gotoCoursePortal() {
  // The function bar's course information page: the student statistics in learn
  // mode, the course portal in browse mode.
  functionView_->setCourse(course_);
  // buildFunctionBar does not run in browse mode, so there the bar gets its class and mode only
  // here.
  functionView_->setClazz(clazz_);
  functionView_->setLearnMode(learnMode_);
  functionView_->gotoCoursePortal();
}

// --- the chapter study pager ---

void StudentCourseDetailViewController::openChapterStudy(const ChapterStudyRequest& request) {
  auto screen = ScreenMakers::make(request);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  // Sent for each chapter opened from the list, in browse mode as well as in learn mode.
  studyStatistical();
}

// --- leaving ---

void StudentCourseDetailViewController::backAction() {
  // Stores the point so that getCurrentChapterIndex can find it on the next visit.
  chapters_->saveCurrentChapterID();
  clazzProgress_.reset();
  // The progress has just been dropped; with this flag cleared, a further appearance of the screen
  // would load it again.
  chapters_->setFirstAppear(false);
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
