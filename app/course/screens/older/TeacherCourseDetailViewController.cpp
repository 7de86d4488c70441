// The older teacher course home: the title bar, the header with the cover, the
// portal link and the function grid, the class list and what the cells open.
// The discussion below the header is in TeacherCourseDetailDiscussion.cpp.
#include "app/course/screens/older/TeacherCourseDetailViewController.h"

#include "app/course/data/records/TeacherCourseScreens.h"
#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/homes/teacherFuncBtnView.h"
#include "app/course/screens/homes/teacherWebViewController.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/TeacherStatisticsRequest.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/course/data/service/CourseServiceSettings.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

constexpr const char* kOlderTeacherGoNext = "TeacherCourseImage.bundle/Teacher_Course_gotoNextPic.png";

UIColor olderTeacherBackground() { return UIColor::colorWithRGB255(244, 245, 247); }
UIColor olderTeacherHairline() { return UIColor::colorWithRGB255(207, 207, 207); }

// One function of the grid: its caption, its picture and the member function that a tap runs on
// the screen. A member pointer lets the table stay constant and shared, as the screen itself is
// supplied only at the tap.
struct OlderTeacherCell {
  const char* label;
  const char* image;
  void (TeacherCourseDetailViewController::*action)();
};

// The index is the place in the grid, four to a row, so the fifth entry, "作业", opens the second
// row. createHeaderView reads exactly seven entries and leaves the eighth cell blank; its bound
// has to change together with this table.
const OlderTeacherCell kOlderTeacherCells[] = {
    {"课堂", "TeacherCourseImage.bundle/Teacher_Course_ketang.png", &TeacherCourseDetailViewController::KTBtnPressed},
    {"教材", "TeacherCourseImage.bundle/Teacher_Course_jiaocai.png", &TeacherCourseDetailViewController::dirBtnPressed},
    {"通知", "TeacherCourseImage.bundle/Teacher_Course_notice.png",
     &TeacherCourseDetailViewController::NoticeBtnClicked},
    {"管理", "TeacherCourseImage.bundle/Teacher_Course_guanli.png",
     &TeacherCourseDetailViewController::manageMentBtnPressed},
    {"作业", "TeacherCourseImage.bundle/Teacher_Course_homeWork.png",
     &TeacherCourseDetailViewController::homeWorkBtnClicked},
    {"考试", "TeacherCourseImage.bundle/Teacher_Course_test.png", &TeacherCourseDetailViewController::TestBtnPressed},
    {"统计", "TeacherCourseImage.bundle/Teacher_Course_tongji.png",
     &TeacherCourseDetailViewController::statisticalBtnClicked},
};

}  // namespace

TeacherCourseDetailViewController::TeacherCourseDetailViewController() { setHidesBottomBarWhenPushed(true); }

TeacherCourseDetailViewController::~TeacherCourseDetailViewController() = default;

std::shared_ptr<TeacherCourseDetailViewController> TeacherCourseDetailViewController::initWithCourse(
    std::shared_ptr<Course> course) {
  auto screen = std::make_shared<TeacherCourseDetailViewController>();
  // A null course becomes an empty one, so the code that builds the title bar and the header can
  // read course_ without a check.
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  // The discussion is there from the start: its counts are read before the view loads.
  screen->makeDiscussion();
  return screen;
}

// Gives the discussion its links back to this screen. They go through a weak pointer because the
// screen owns the discussion: a strong one would make a cycle and neither would be freed.
void TeacherCourseDetailViewController::makeDiscussion() {
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  TeacherCourseDiscussion::Host host;
  // The board id is looked up at each call, not copied, so it follows clazz_ when getChapterData
  // or sendBackClazzInfo changes it. With no class or no screen it is an empty string.
  host.bbsid = [weak] {
    auto screen = weak.lock();
    return screen && screen->clazz_ ? screen->clazz_->bbsid : std::string();
  };
  // Gives null while the view has not been loaded, since createSubviews makes the indicator and
  // the discussion exists before that.
  host.spinner = [weak] {
    auto screen = weak.lock();
    return screen ? screen->activityIndicator_ : nullptr;
  };
  host.push = guardedBy(weak, &TeacherCourseDetailViewController::push);
  host.toast = guardedBy(weak, &TeacherCourseDetailViewController::showAndDismissMessage);
  host.display = guardedBy(weak, &TeacherCourseDetailViewController::displayMessage);
  discussion_ = std::make_shared<TeacherCourseDiscussion>(std::move(host));
}

// Builds the screen as initWithCourse does, then sets the class object and its id together. A null
// class leaves the screen without a current one until the class list arrives.
std::shared_ptr<TeacherCourseDetailViewController> TeacherCourseDetailViewController::initWithClazz(
    std::shared_ptr<Clazz> clazz, std::shared_ptr<Course> course) {
  auto screen = initWithCourse(std::move(course));
  if (clazz) {
    screen->curSelectedClazzID_ = clazz->ID;
    screen->clazz_ = std::move(clazz);
  }
  return screen;
}

// Builds the views first, because both ways of loading start the activity indicator that
// createSubviews makes. With a known course the class list is requested at once; otherwise the
// course is looked up and the request waits for that answer.
void TeacherCourseDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  MobClick::event("openTeacherCourse");
  // The screen draws its own title bar in createToolbar, so the navigation bar would be a second
  // one.
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(olderTeacherBackground());
  createSubviews();
  if (!lookUpFirstCourse_) {
    startLoading();
    return;
  }
  // Opened by name: the first course the user teaches.
  activityIndicator_->startAnimating();
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  CourseClassLookup::firstClass(true, [weak](std::shared_ptr<Course> course, std::shared_ptr<Clazz>) {
    auto screen = weak.lock();
    // The lookup holds the screen weakly, so an answer that comes after the screen is gone is
    // dropped.
    if (!screen) return;
    if (!course) {
      screen->activityIndicator_->stopAnimating();
      DiscussScreenParts::alert(kServiceFailed);
      return;
    }
    screen->course_ = std::move(course);
    // The title bar and the cover were built from the course held before the lookup, so both are
    // set again from the one found. Only then does loading start, as it needs the new course's id
    // and mirror flag.
    screen->toolBar_->setTitle(screen->course_->title);
    setImageWithURL(*screen->cover_, GlobalEncoder::URLEscapedAddress(screen->course_->imageUrl),
                    UIImage::imageNamed(kCoverPlaceholder));
    screen->startLoading();
  });
}

// Needs the final course in course_. The mirror flag goes into the shared user defaults, outside
// this screen, and is written before the class request is started.
void TeacherCourseDetailViewController::startLoading() {
  NSUserDefaults::standardUserDefaults().setBool(course_->isMirror, CourseApi::kMirrorSettingKey);
  getChapterData();
}

// The order matters: the header must exist before the discussion table, which takes it as an
// argument, and the toast box and the indicator are added after the table so that they lie above
// it. The observer is added last, when all the views are there; backAction removes it.
void TeacherCourseDetailViewController::createSubviews() {
  createToolbar();
  createHeaderView();
  // initWithCourse has already made the discussion; this covers a screen that was created without
  // it.
  if (!discussion_) makeDiscussion();
  discussion_->createDiscussionTable(*view(), tableViewHeaderView_);
  messageView_ = std::make_shared<MessageCenterView>(CGRectZero);
  const CGRect area = view()->bounds();
  // Centred, with its lower edge 75 points above the bottom: in a view 568 high the box runs from
  // 433 to 493.
  messageView_->setFrame(CGRectMake((area.size.width - 200) / 2, area.size.height - 60 - 75, 200, 60));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                    UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  // The box is always in the view tree but transparent until a toast sets its alpha to 1, and it
  // takes no touches, so the list under it can still be used.
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  view()->addSubview(messageView_);
  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  activityIndicator_->setBackgroundColor(UIColor::clearColor());
  activityIndicator_->setHidesWhenStopped(true);
  view()->addSubview(activityIndicator_);
  discussion_->addObserver();
}

void TeacherCourseDetailViewController::createToolbar() {
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  toolBar_ = DiscussScreenParts::addTitleBar(*view(), course_->title, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
}

void TeacherCourseDetailViewController::createHeaderView() {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  tableViewHeaderView_ = std::make_shared<UIView>(CGRectMake(0, 0, W, kHeaderHeight));
  tableViewHeaderView_->setBackgroundColor(olderTeacherBackground());

  cover_ = std::make_shared<UIImageView>(CGRectMake(0, 0, W, kCoverHeight));
  // Image views ignore touches by default, and that would also block the portal link, which is a
  // subview of the cover.
  cover_->setUserInteractionEnabled(true);
  cover_->setClipsToBounds(true);
  cover_->setImage(UIImage::imageNamed(kCoverPlaceholder));
  if (!course_->imageUrl.empty())
    setImageWithURL(*cover_, GlobalEncoder::URLEscapedAddress(course_->imageUrl), UIImage::imageNamed(kCoverPlaceholder));
  tableViewHeaderView_->addSubview(cover_);

  // The link is 68 wide and ends 10 points before the right edge. Inside it the label runs from 5
  // to 49 and the arrow from 56 to 63; neither takes touches, so a tap anywhere on them reaches
  // the control.
  auto link = std::make_shared<UIControl>(CGRectMake(W - 78, 137, 68, 25));
  link->setBackgroundColor(UIColor::colorWithRGB255(2, 153, 255).colorWithAlphaComponent(0.5));
  link->layer().setCornerRadius(3);
  link->setClipsToBounds(true);
  auto linkFont = getDefaultFontWithSize(11);
  const CGFloat lineHeight = linkFont->lineHeight();
  auto linkLabel = std::make_shared<UILabel>(CGRectMake(5, (25 - lineHeight) / 2, 44, lineHeight));
  linkLabel->setFont(linkFont);
  linkLabel->setTextColor(UIColor::whiteColor());
  linkLabel->setBackgroundColor(UIColor::clearColor());
  linkLabel->setText(kPortalText);
  linkLabel->setUserInteractionEnabled(false);
  link->addSubview(linkLabel);
  auto arrow = std::make_shared<UIImageView>(CGRectMake(56, 7, 7, 11));
  arrow->setImage(UIImage::imageNamed(kOlderTeacherGoNext));
  arrow->setUserInteractionEnabled(false);
  link->addSubview(arrow);
  link->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->gotoCoursePortal();
  }, UIControlEventTouchUpInside);
  portalLink_ = link;
  cover_->addSubview(link);

  // One line lies just under the cover, the other at the foot of the header, moved up by one pixel
  // to stay inside it.
  for (CGFloat y : {kCoverHeight, kHeaderHeight - pixel}) {
    auto line = std::make_shared<UIView>(CGRectMake(0, y, W, pixel));
    line->setBackgroundColor(olderTeacherHairline());
    tableViewHeaderView_->addSubview(line);
  }

  const CGFloat w = W / 4;
  for (int i = 0; i < 8; ++i) {
    // The remainder of i by 4 is the column and the quotient the row. With W 320 a cell is 80
    // wide, so i = 5 lands at x 80 in the second row. The extra pixel leaves room for the line
    // under the cover.
    auto cell = teacherFuncBtnView::create(
        CGRectMake(w * (i % 4), kCoverHeight + pixel + kGridRowHeight * (i / 4), w, kGridRowHeight));
    cell->setBackgroundColor(olderTeacherBackground());
    cell->layer().setBorderColor(olderTeacherBackground());
    if (i < 7) {
      const OlderTeacherCell& entry = kOlderTeacherCells[i];
      const auto action = entry.action;
      // The handler copies the member pointer and holds the screen weakly; the screen keeps these
      // cells in functionCells_, so a strong capture would keep it alive through its own cells.
      cell->setNameLabel(entry.label, entry.image, [weak, action](teacherFuncBtnView&) {
        if (auto screen = weak.lock()) ((*screen).*action)();
      });
    } else {
      // The last cell has no caption, picture or handler; it only fills the second row.
      cell->setNameLabel(nullptr, nullptr, nullptr);
    }
    // Each cell draws the divider on its right edge, so the last column needs none. The divider
    // takes no touches, which leaves the whole cell open to taps.
    if (i % 4 != 3) {
      auto line = std::make_shared<UIView>(CGRectMake(w - pixel, 0, pixel, kGridRowHeight));
      line->setBackgroundColor(olderTeacherHairline());
      line->setUserInteractionEnabled(false);
      cell->addSubview(line);
    }
    functionCells_.push_back(cell);
    tableViewHeaderView_->addSubview(cell);
  }
}

// --- the class list ---

void TeacherCourseDetailViewController::getChapterData(const void*, bool) {
  // Asks for the classes of the current course and, on success, makes the first one current and
  // starts the discussion. Every early return in the answer stops the indicator itself, because
  // only the last step may leave it running. The callback holds the screen strongly, so its
  // members can be used without a check even if the screen has been popped.
  activityIndicator_->startAnimating();
  CourseClassLookup::taughtCourseClasses(course_->ID, [screen = self()](CourseClassLookup::TaughtClasses answer) {
    // Counts answers of every kind, failures included, before they are told apart.
    ++screen->classAnswers_;
    if (auto* demand = std::get_if<CaptchaDemand>(&answer)) {
      // The indicator stops here too: nothing else is on its way.
      screen->activityIndicator_->stopAnimating();
      // The demand may be empty; then no captcha page is shown and the answer just ends.
      if (*demand) DiscussScreenParts::presentCaptchaPage(*screen, **demand);
      return;
    }
    if (std::holds_alternative<std::monostate>(answer)) {
      screen->activityIndicator_->stopAnimating();
      DiscussScreenParts::alert(kServiceFailed);
      return;
    }
    auto* result = std::get_if<CourseResult<ClazzList>>(&answer);
    // An answer of any other kind ends quietly, without an alert.
    if (!result) {
      screen->activityIndicator_->stopAnimating();
      return;
    }
    // A result can arrive and still carry an error text; it is shown in brackets after the general
    // failure message, and the payload is not read.
    if (!result->requestErrorCodeMsg.empty()) {
      screen->activityIndicator_->stopAnimating();
      DiscussScreenParts::alert(std::string(kServiceFailed) + "（" + result->requestErrorCodeMsg + "）");
      return;
    }
    if (!result->payload) {
      screen->activityIndicator_->stopAnimating();
      return;
    }
    // The old list is cleared only once a payload is there, so a failed request keeps the classes
    // already held. Null entries are left out, which lets the code below use the first class
    // without a check.
    screen->moreArray_.clear();
    for (const auto& clazz : *result->payload)
      if (clazz) screen->moreArray_.push_back(clazz);
    if (screen->moreArray_.empty()) {
      // No class, no discussion: the indicator stops, the list stays hidden.
      screen->activityIndicator_->stopAnimating();
      return;
    }
    // Class and id are set before the refresh, so that a discussion asking for the board id from
    // here on gets this class's board.
    screen->clazz_ = screen->moreArray_.front();
    screen->curSelectedClazzID_ = screen->clazz_->ID;
    screen->discussion_->refreshTableView();
    // The discussion can reach the same indicator through its host. While it is busy the indicator
    // is left running; otherwise nothing more is awaited and it stops here.
    if (!screen->discussion_->isBusy()) screen->activityIndicator_->stopAnimating();
  });
}

// Takes the class chosen on another page. Null, or the class that is already current, changes
// nothing; otherwise object and id change together, and pages opened later, as well as the
// discussion's board id, use the new class.
void TeacherCourseDetailViewController::sendBackClazzInfo(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz || (clazz_ && clazz->ID == clazz_->ID)) return;
  clazz_ = clazz;
  curSelectedClazzID_ = clazz->ID;
}

// --- what the cells open ---

void TeacherCourseDetailViewController::push(const std::shared_ptr<UIViewController>& screen) {
  // Without a screen to show or a navigation controller the call does nothing. The flag is set
  // before the push because the navigation controller goes by it while pushing.
  UINavigationController* nav = navigationController();
  if (!screen || !nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

void TeacherCourseDetailViewController::pushTeacherPage(const std::string& title, const std::string& link) {
  // The shared way to the web pages: the callers differ only in title and address, and the page
  // gets both before it is pushed.
  auto page = std::make_shared<teacherWebViewController>();
  page->options().setWebAppHomeTitle(title);
  page->options().setWebAppHomeLink(link);
  page->options().setToolbarType(2);
  push(page);
}

void TeacherCourseDetailViewController::gotoCoursePortal() {
  pushTeacherPage(kPortalText, CourseApi::getMoocDomain() + "/phone/courseindex?courseid=" + course_->ID);
}

void TeacherCourseDetailViewController::KTBtnPressed() {
  pushTeacherPage("课堂", CourseServiceSettings::mobileLearningHost() + "/login/index?type=1&app=4&courseId=" +
                              course_->ID);
}

void TeacherCourseDetailViewController::dirBtnPressed() {
  push(ScreenMakers::make(TeacherDirectoryRequest{course_}));
}

// The composer takes the class's board id when it knows one.
void TeacherCourseDetailViewController::NoticeBtnClicked() {
  NoticeComposerRequest composer;
  // With no class the board id keeps the composer's default, and the composer is opened all the
  // same.
  if (clazz_) composer.bbsId = clazz_->bbsid;
  push(ScreenMakers::make(composer));
}

void TeacherCourseDetailViewController::manageMentBtnPressed() {
  UIAlertView::create("", kManagementText, {}, std::string("ok"))->show();
}

void TeacherCourseDetailViewController::homeWorkBtnClicked() {
  // The address is built at the tap, so it names the class that is current then. With no class the
  // parameter stays in the address with an empty value, ending in "&classId=".
  pushTeacherPage("已发放", CourseApi::getMoocDomain() + "/work/phone/work-tch?courseId=" + course_->ID +
                                "&classId=" + (clazz_ ? clazz_->ID : ""));
}

void TeacherCourseDetailViewController::TestBtnPressed() {
  pushTeacherPage("已发放", CourseApi::getMoocDomain() + "/exam/phone/exam-tch?courseId=" + course_->ID +
                                "&classId=" + (clazz_ ? clazz_->ID : ""));
}

// The statistics pages get the class list, the course and the current class; they
// hand the class chosen there back through `sendBackClazzInfo` of this screen, the
// one below them.
void TeacherCourseDetailViewController::statisticalBtnClicked() {
  TeacherStatisticsRequest request;
  // This pointer shares ownership of the screen but points at its list. Nothing is copied: the
  // pages see later changes to the list, and holding the pointer keeps the screen, and so the
  // list, alive. The const type keeps them from changing it.
  request.clazzArray = std::shared_ptr<const std::vector<std::shared_ptr<Clazz>>>(self(), &moreArray_);
  request.course = course_;
  request.curClazz = clazz_;
  request.delegate = self();
  push(ScreenMakers::make(request));
}

void TeacherCourseDetailViewController::backAction() {
  // Undoes the addObserver of createSubviews before the screen leaves the stack.
  discussion_->removeObserver();
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- the toast box ---

void TeacherCourseDetailViewController::showAndDismissMessage(const std::string& text) {
  // An empty text leaves the box and lastToast_ as they were. Otherwise the view must be loaded,
  // since createSubviews makes the box; it is brought to the front in case views added later cover
  // it.
  if (text.empty()) return;
  lastToast_ = text;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setAlpha(1);
  messageView_->showWithMessage(text, 3);
}

// Takes the same steps as showAndDismissMessage, except that the second argument is the constant
// of MessageCenterView and not a fixed 3.
void TeacherCourseDetailViewController::displayMessage(const std::string& text) {
  if (text.empty()) return;
  lastToast_ = text;
  view()->bringSubviewToFront(messageView_.get());
  messageView_->setAlpha(1);
  messageView_->showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
}
