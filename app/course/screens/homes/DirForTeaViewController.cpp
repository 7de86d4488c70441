/*
 * Drives a screen with two tables, the chapters and a class drop-down, that share this object as
 * data source and delegate and are told apart by comparing addresses with moreTable_. Data arrive
 * in two steps: applyClazzList fills moreArray_ and picks clazz_, then loadClazzDataSuccess asks
 * for that class's profile and applyProfile swaps in the course_ that feeds the chapter rows.
 * Picking another class repeats only the second step. The pager opened from a chapter asks back
 * through nextChapter and prevChapter, which read the same course_.
 */
#include "app/course/screens/homes/DirForTeaViewController.h"

#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/homes/DirTeaTableViewCell.h"
#include "app/course/screens/homes/clazzInfoCell.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseReplies.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr CGFloat kTeacherDirectoryTop = CourseTitleBar::kHeight;

}  // namespace

// Set at construction because the navigation controller reads it when the screen is pushed.
DirForTeaViewController::DirForTeaViewController() { setHidesBottomBarWhenPushed(true); }

DirForTeaViewController::~DirForTeaViewController() = default;

std::shared_ptr<DirForTeaViewController> DirForTeaViewController::initWithCourse(std::shared_ptr<Course> course) {
  auto screen = std::make_shared<DirForTeaViewController>();
  // A null course becomes an empty one, since the loading and table methods dereference course_
  // without a check.
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  // The title is copied, so the bar keeps it when applyProfile later replaces course_.
  screen->title_ = screen->course_->title;
  screen->needLoadData_ = true;
  return screen;
}

std::shared_ptr<DirForTeaViewController> DirForTeaViewController::initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                                std::shared_ptr<Course> course) {
  auto screen = initWithCourse(std::move(course));
  screen->clazz_ = std::move(clazz);
  return screen;
}

void DirForTeaViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setEdgesForExtendedLayout(UIRectEdgeNone);
  auto [root, w, h, t] = CourseScreenRoot::of(*this, kTeacherDirectoryTop);
  // The screen owns the views and the views own these closures; a strong pointer in them would
  // form a cycle and keep the screen alive for good.
  std::weak_ptr<DirForTeaViewController> weak = self();

  toolBar_ = CourseTitleBar::make(w, title_, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
  root.addSubview(toolBar_);

  chapterListTable_ = std::make_shared<UITableView>(CGRectMake(0, t + kClazzBarHeight, w, h - t - kClazzBarHeight),
                                                    UITableViewStylePlain);
  chapterListTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  chapterListTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  chapterListTable_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  chapterListTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  chapterListTable_->setDataSource(self());
  chapterListTable_->setDelegate(self());
  // Stays hidden until applyProfile has a reply to show.
  chapterListTable_->setHidden(true);
  root.addSubview(chapterListTable_);

  clazzNameBtn_ = std::make_shared<UIControl>(CGRectMake(0, t, w, kClazzBarHeight));
  clazzNameBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  clazzNameBtn_->setBackgroundColor(UIColor::whiteColor());
  clazzNameLabel_ = std::make_shared<UILabel>(CGRectZero);
  clazzNameLabel_->setFont(getDefaultFontWithSize(15));
  clazzNameLabel_->setTextColor(UIColor::colorWithRGB255(2, 153, 255));
  clazzNameLabel_->setBackgroundColor(UIColor::clearColor());
  clazzNameBtn_->addSubview(clazzNameLabel_);
  arrowView_ = std::make_shared<UIImageView>(CGRectZero);
  arrowView_->setBackgroundColor(UIColor::clearColor());
  setArrowImage(kArrowDown);
  clazzNameBtn_->addSubview(arrowView_);
  // One device pixel in points: at scale 2 it is 0.5, so the line lies at y 49.5 of the 50-high
  // bar.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto barLine = std::make_shared<UIView>(CGRectMake(0, kClazzBarHeight - pixel, w, pixel));
  barLine->setBackgroundColor(UIColor::colorWithRGB255(200, 199, 204));
  barLine->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  clazzNameBtn_->addSubview(barLine);
  clazzNameBtn_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showMoreClazz();
  }, UIControlEventTouchUpInside);
  clazzNameBtn_->setHidden(true);
  // Taps are let through only after applyClazzList has found classes to choose from.
  clazzNameBtn_->setEnabled(false);
  root.addSubview(clazzNameBtn_);

  // The dimming layer copies the chapter table's frame and so must be made after it. It is a
  // control so that a tap beside the class list closes the drop-down.
  bottomView_ = std::make_shared<UIControl>(chapterListTable_->frame());
  bottomView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  bottomView_->setBackgroundColor(UIColor::colorWithRed(0, 0, 0, 0.5));
  bottomView_->setAlpha(0);
  bottomView_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showMoreClazz();
  }, UIControlEventTouchUpInside);
  root.addSubview(bottomView_);

  // Height 0 is the closed state that isDropDownOpen tests. As a child of the dimming layer, the
  // list fades in and out with it.
  moreTable_ = std::make_shared<UITableView>(CGRectMake(0, 0, w, 0), UITableViewStylePlain);
  moreTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  moreTable_->setBackgroundColor(UIColor::clearColor());
  moreTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  moreTable_->setDataSource(self());
  moreTable_->setDelegate(self());
  bottomView_->addSubview(moreTable_);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake(0, 0, 20, 20));
  activityIndicator_->setCenter(CGPointMake(w / 2, h / 2));
  activityIndicator_->setHidesWhenStopped(true);
  root.addSubview(activityIndicator_);
}

void DirForTeaViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  // needLoadData_ stays true after a load, so coming back from a pushed page loads again.
  if (needLoadData_) getChapterData({}, false);
}

// --- loading ---

void DirForTeaViewController::getChapterData(const std::vector<std::shared_ptr<Chapter>>&, bool) {
  activityIndicator_->startAnimating();
  // The callback holds the screen strongly, so it still exists when the answer comes, even if it
  // was popped meanwhile.
  CourseClassLookup::taughtCourseClasses(course_->ID, [screen = self()](CourseClassLookup::TaughtClasses answer) {
    screen->applyClazzList(std::move(answer));
  });
}

// Sorts the answer in a fixed order: a captcha demand, a service error with a message, an answer
// without a list, and last a usable list. Only the last touches moreArray_ and clazz_, so a failed
// reload leaves the earlier classes in place.
void DirForTeaViewController::applyClazzList(CourseAnswer<CourseResult<ClazzList>, CourseCookieFailure> answer) {
  ++clazzListAnswers_;
  if (auto* demand = std::get_if<CaptchaDemand>(&answer)) {
    if (*demand) presentCaptcha(**demand);
    return;
  }
  // A cookie failure gives null here and so ends in the quiet branch below, without an alert.
  auto* result = std::get_if<CourseResult<ClazzList>>(&answer);
  if (result && !result->requestErrorCodeMsg.empty()) {
    failed(result->requestErrorCodeMsg);
    return;
  }
  if (!result || !result->payload) {
    // Nothing to show, and nothing left spinning.
    activityIndicator_->stopAnimating();
    return;
  }
  moreArray_.clear();
  // Null entries are dropped so that the table methods can dereference every element of
  // moreArray_.
  for (const auto& clazz : *result->payload)
    if (clazz) moreArray_.push_back(clazz);
  clazzNameBtn_->setHidden(false);
  if (moreArray_.empty()) {
    activityIndicator_->stopAnimating();
    return;
  }
  clazzNameBtn_->setEnabled(true);
  // A reload returns to the first class, whatever was picked in the drop-down before.
  clazz_ = moreArray_.front();
  curSelectedClazzID_ = clazz_->ID;
  loadClazzDataSuccess(clazz_);
  if (moreArray_.size() >= 2) {
    moreTable_->reloadData();
  } else {
    // A single class leaves nothing to choose, so the bar turns into a plain label. Taking the
    // arrow out of its superview also tells showMoreClazz not to set a picture on it.
    clazzNameBtn_->setEnabled(false);
    arrowView_->removeFromSuperview();
    arrowImageName_.clear();
  }
}

// The parameter is ignored, so callers must set clazz_ first.
void DirForTeaViewController::loadClazzDataSuccess(const std::shared_ptr<Clazz>&) {
  if (!clazz_) return;
  const std::string name = clazz_->name;
  const CGFloat height = getDefaultFontWithSize(15)->lineHeight();
  const CGFloat width = TextMetrics::width(name, getDefaultFontWithSize(15), height);
  clazzNameLabel_->setText(name);
  // Only the name is centred, and the arrow follows it. In a bar 320 wide, a name 100 wide starts
  // at 110 and the arrow at 110 + 100 + 10 = 220.
  clazzNameLabel_->setFrame(
      CGRectMake((clazzNameBtn_->bounds().size.width - width) / 2, (kClazzBarHeight - height) / 2, width, height));
  arrowView_->setFrame(CGRectMake(clazzNameLabel_->frame().origin.x + width + 10, 21, 13, 7));
  // Counted per request, while applyProfile counts each answer before looking at it; the two
  // numbers are equal when no reply is outstanding.
  ++profileRequests_;
  // The id is copied so that the work on the global queue does not read clazz_, which a new
  // selection can replace at the same time.
  const std::string clazzId = clazz_->ID;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), [clazzId] { return CourseApi::courseProfileWithID(clazzId); },
      [screen](CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer) { screen->applyProfile(std::move(answer)); });
}

void DirForTeaViewController::applyProfile(CourseAnswer<CourseResult<std::shared_ptr<Course>>> answer) {
  ++profileAnswers_;
  if (auto* demand = std::get_if<CaptchaDemand>(&answer)) {
    if (*demand) presentCaptcha(**demand);
    return;
  }
  auto* result = std::get_if<CourseResult<std::shared_ptr<Course>>>(&answer);
  if (result && !result->requestErrorCodeMsg.empty()) {
    failed(result->requestErrorCodeMsg);
    return;
  }
  // course_ is replaced only by a real course, so it does not become null here. From then on the
  // new object also supplies the course ID for the next class list request and for the publishing
  // link.
  if (result && result->payload && *result->payload) course_ = *result->payload;
  chapterListTable_->setHidden(false);
  chapterListTable_->reloadData();
  activityIndicator_->stopAnimating();
}

// Shared by both loads; the service's message goes in brackets after the fixed text.
void DirForTeaViewController::failed(const std::string& requestErrorCodeMsg) {
  activityIndicator_->stopAnimating();
  UIAlertView::create("", std::string(kServiceFailedText) + "（" + requestErrorCodeMsg + "）", {}, std::string("确定"))
      ->show();
}

void DirForTeaViewController::presentCaptcha(const VerificationModel& demand) {
  // The data stay; the spinner does not run on behind the page.
  activityIndicator_->stopAnimating();
  VerificationCodeViewController::presentOnTop(*this, demand, std::static_pointer_cast<VerificationCodeGoBackDelegate>(self()));
}

// The next viewWillAppear then starts no load, which would otherwise repeat the request that had
// just led to the captcha. Picking a class still loads its profile.
void DirForTeaViewController::VerificationCodeGoBackBtnPressed() { needLoadData_ = false; }

// --- the class drop-down ---

bool DirForTeaViewController::isDropDownOpen() const { return moreTable_ && moreTable_->frame().size.height != 0; }

// Needs arrowView_ to exist, which is why viewDidLoad creates the view before calling this.
void DirForTeaViewController::setArrowImage(const char* name) {
  arrowImageName_ = name;
  arrowView_->setImage(UIImage::imageNamed(name));
}

// Toggles the drop-down. The state is read once at the top and captured, because
// moreContentAnimate changes the very height that isDropDownOpen looks at.
void DirForTeaViewController::showMoreClazz() {
  const bool open = isDropDownOpen();
  if (arrowView_->superview()) setArrowImage(open ? kArrowDown : kArrowUp);
  // Three classes open to 3 * 44 = 132; closing goes back to 0.
  const CGFloat height = open ? 0 : kClazzRowHeight * static_cast<CGFloat>(moreArray_.size());
  // The order matters: the dimming layer rises above the chapters first, then the spinner rises
  // above the dimming layer.
  view()->bringSubviewToFront(bottomView_.get());
  view()->bringSubviewToFront(activityIndicator_.get());
  std::weak_ptr<DirForTeaViewController> weak = self();
  UIView::animateWithDuration(
      kDropDownSeconds,
      [weak, open, height] {
        if (auto screen = weak.lock()) {
          screen->bottomView_->setAlpha(open ? 0 : 1);
          screen->moreContentAnimate(height);
        }
      },
      [weak, open](bool) {
        // Rows are reloaded only after opening, which also refreshes the mark on the current
        // class.
        if (auto screen = weak.lock(); screen && !open) screen->loadTable();
      });
}

void DirForTeaViewController::moreContentAnimate(CGFloat height) {
  const CGRect frame = moreTable_->frame();
  moreTable_->setFrame(CGRectMake(frame.origin.x, frame.origin.y, frame.size.width, height));
}

void DirForTeaViewController::loadTable() { moreTable_->reloadData(); }

// Called from a row of the open drop-down, so the toggle in showMoreClazz closes it. The class and
// its ID are set before that, because loadClazzDataSuccess works from clazz_ and the row mark from
// curSelectedClazzID_.
void DirForTeaViewController::selectedClazz(const std::shared_ptr<Clazz>& clazz) {
  if (!clazz) return;
  clazz_ = clazz;
  curSelectedClazzID_ = clazz->ID;
  showMoreClazz();
  // Hides the former class's chapters while the new profile is on its way; applyProfile shows the
  // table again.
  chapterListTable_->setHidden(true);
  activityIndicator_->startAnimating();
  loadClazzDataSuccess(clazz_);
}

void DirForTeaViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// --- the pager's questions ---

int64_t DirForTeaViewController::indexOfChapter(const std::string& chapterId) const {
  const auto& list = course_->chapterList;
  for (size_t at = 0; at < list.size(); ++at)
    if (list[at] && list[at]->ID == chapterId) return static_cast<int64_t>(at);
  return -1;
}

// Level 1 rows are skipped, as didSelectRowAtIndexPath does not open them either. With levels 1,
// 2, 2, 1, 2, the chapter after index 2 is index 4. An unknown ID or the end of the list gives
// null.
std::shared_ptr<Chapter> DirForTeaViewController::nextChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  if (at < 0) return nullptr;
  const auto& list = course_->chapterList;
  for (size_t row = static_cast<size_t>(at) + 1; row < list.size(); ++row)
    if (list[row] && list[row]->level != 1) return list[row];
  return nullptr;
}

std::shared_ptr<Chapter> DirForTeaViewController::prevChapter(const std::string& chapterId) {
  const int64_t at = indexOfChapter(chapterId);
  // Covers both an unknown ID (-1) and the first row, which has nothing before it.
  if (at <= 0) return nullptr;
  const auto& list = course_->chapterList;
  // The counter is signed so that it can reach -1 and end the loop; an unsigned one would wrap
  // round at 0.
  for (int64_t row = at - 1; row >= 0; --row)
    if (list[static_cast<size_t>(row)] && list[static_cast<size_t>(row)]->level != 1)
      return list[static_cast<size_t>(row)];
  return nullptr;
}

// --- the chapters ---

void DirForTeaViewController::push(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// The ids must follow the order of the placeholders in the link: course, class, chapter. Without a
// class the class id goes in empty.
void DirForTeaViewController::publish(const std::shared_ptr<Chapter>& chapter) {
  if (!chapter) return;
  WebAppPageRequest request;
  request.title = std::string(kPublishTitle);
  // Each id goes in as one query value.
  request.link = CourseApi::getMoocDomain() +
                 CourseReplies::fill("/course/phone/node/publish-setting?courseId=%@&clazzid=%@&chapterId=%@",
                                     {course_->ID, clazz_ ? clazz_->ID : std::string(), chapter->ID});
  request.toolbarType = 2;
  auto page = ScreenMakers::make(request);
  // Has to be set before the push to take effect.
  if (page) page->setHidesBottomBarWhenPushed(true);
  push(page);
}

// The request carries the course_ of this moment, but the pager's later questions to the delegate
// are answered from whatever course_ is current then.
void DirForTeaViewController::openChapter(const std::shared_ptr<Chapter>& chapter) {
  ChapterStudyRequest request;
  request.chapter = chapter;
  request.course = course_;
  request.clazz = clazz_;
  request.teacherRole = true;
  request.delegate = std::static_pointer_cast<MyClassChapterStudyViewControllerDelegate>(self());
  push(ScreenMakers::make(request));
}

// --- the two lists ---

int64_t DirForTeaViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  if (&table == moreTable_.get()) return static_cast<int64_t>(moreArray_.size());
  return static_cast<int64_t>(course_->chapterList.size());
}

std::optional<CGFloat> DirForTeaViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath&) {
  return &table == moreTable_.get() ? kClazzRowHeight : kChapterRowHeight;
}

std::shared_ptr<UITableViewCell> DirForTeaViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  // A row beyond the list gets an empty name instead of reading past the end.
  if (&table == moreTable_.get())
    return clazzInfoCell::dropDownRow(table, kClazzCellIdentifier, at < moreArray_.size() ? moreArray_[at]->name : "");
  auto cell = std::dynamic_pointer_cast<DirTeaTableViewCell>(table.dequeueReusableCellWithIdentifier(kChapterCellIdentifier));
  if (!cell) {
    cell = DirTeaTableViewCell::initWithStyle(UITableViewCellStyleDefault, kChapterCellIdentifier);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto& list = course_->chapterList;
  // A row beyond the list returns the cell without setting a chapter on it.
  if (at >= list.size()) return cell;
  // True when the row is the last before a new level 1 entry. With levels 1, 2, 2, 1 this holds
  // for index 2; the final row gets false because nothing follows it.
  const bool nextLevel = at + 1 < list.size() && list[at + 1] && list[at + 1]->level == 1;
  std::weak_ptr<DirForTeaViewController> weak = self();
  cell->setChapter(
      list[at],
      [weak](const std::shared_ptr<Chapter>& chapter) {
        if (auto screen = weak.lock()) screen->publish(chapter);
      },
      nextLevel);
  return cell;
}

void DirForTeaViewController::willDisplayCell(UITableView& table, UITableViewCell& cell, const NSIndexPath& indexPath) {
  // Marks apply to the drop-down alone, and only when it offers a choice of two or more classes.
  if (&table != moreTable_.get() || moreArray_.size() < 2) return;
  const size_t at = static_cast<size_t>(indexPath.row);
  if (at >= moreArray_.size()) return;
  clazzInfoCell::markDropDownRow(table, cell, indexPath, moreArray_[at]->ID == curSelectedClazzID_);
}

void DirForTeaViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (&table == moreTable_.get()) {
    if (at < moreArray_.size()) selectedClazz(moreArray_[at]);
    return;
  }
  const auto& list = course_->chapterList;
  // Level 1 rows act as headings and do not open; null entries are ignored as well.
  if (at >= list.size() || !list[at] || list[at]->level == 1) return;
  openChapter(list[at]);
}
