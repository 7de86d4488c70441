/*
 * Runs the older course home: a header, a segment bar over a sideways pager of lists, and a
 * drop-down More menu. The lists belong to chapters_ and boards_, which reach this screen only
 * through callbacks; both must exist before the view loads, because buildPages attaches tables to
 * them. taught() decides segments, pages and menu entries, so their orders have to change
 * together. Taps and swipes both end in setCurrentSegmentWithIndex, which keeps buttons, pager and
 * indicator in step. Data loads on each appearance, or after the first-class lookup answers.
 */
#include "app/course/screens/older/CourseDetailViewController.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/older/CourseHomeBoards.h"
#include "app/course/screens/older/CourseHomeChapters.h"
#include "app/course/screens/older/CourseHomeHeader.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Guarded.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

constexpr const char* kCourseHomeMoreCell = "MoreContentCell";

UIColor courseHomeLine() { return UIColor::colorWithRGB255(229, 229, 229); }
UIColor courseHomeGreen() { return UIColor::colorWithRGB255(123, 159, 49); }

}  // namespace

std::shared_ptr<CourseDetailViewController> CourseDetailViewController::initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                                     std::shared_ptr<Course> course) {
  auto screen = std::make_shared<CourseDetailViewController>();
  // Missing records become empty ones, so that later code can read their IDs without a null check.
  // makeParts needs self(), which works only once a shared pointer owns the screen, hence the call
  // from here and not from a constructor.
  screen->clazz_ = clazz ? std::move(clazz) : std::make_shared<Clazz>();
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  screen->makeParts();
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

// The parts are made with the home: the counts and lists are there before its view loads.
void CourseDetailViewController::makeParts() {
  // The screen owns both parts and they own these callbacks, so the callbacks hold it weakly to
  // avoid a cycle.
  const std::weak_ptr<CourseDetailViewController> weak = self();
  // Course and class are looked up at each call, not copied once: after the first-class lookup
  // replaces them, the parts see the new records.
  const auto course = [weak] {
    const auto screen = weak.lock();
    return screen ? screen->course_ : nullptr;
  };
  const auto clazz = [weak] {
    const auto screen = weak.lock();
    return screen ? screen->clazz_ : nullptr;
  };
  const auto captcha = [weak](const VerificationModel& demand, std::function<void()> release) {
    if (const auto screen = weak.lock()) screen->captchaFor(demand, std::move(release));
  };
  const auto push = [weak](const std::shared_ptr<UIViewController>& screen) {
    const auto home = weak.lock();
    if (UINavigationController* nav = home ? home->navigationController() : nullptr)
      nav->pushViewController(screen, true);
  };
  CourseHomeChapters::Host chapters;
  chapters.course = course;
  chapters.clazz = clazz;
  chapters.captcha = captcha;
  // Only a course that isn't taught has a chapter page, so only there does new progress refresh
  // the header's task-point line.
  chapters.progressShown = guardedBy(weak, [](CourseDetailViewController& home) {
    if (!home.taught()) home.showTaskPointLine();
  });
  chapters.push = push;
  chapters_ = std::make_shared<CourseHomeChapters>(std::move(chapters));
  CourseHomeBoards::Host boards;
  boards.course = course;
  boards.clazz = clazz;
  boards.taught = [weak] {
    const auto screen = weak.lock();
    return screen && screen->taught();
  };
  boards.captcha = captcha;
  // A screen already destroyed counts as leaving.
  boards.leaving = [weak] {
    const auto screen = weak.lock();
    return !screen || screen->leaving_;
  };
  boards.push = push;
  boards_ = std::make_shared<CourseHomeBoards>(std::move(boards));
}

bool CourseDetailViewController::taught() const { return course_ && course_->courseType == Course::kTaught; }

void CourseDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, W, H, T] = CourseScreenRoot::of(*this, ScreenParts::barHeight());
  const std::weak_ptr<CourseDetailViewController> weak = self();

  // Course header.
  header_ = CourseHomeHeader::create(CGRectMake(0, T, W, CourseHomeHeader::kHeight));
  root.addSubview(header_);

  // Title bar.
  toolbar_ = DiscussScreenParts::addTitleBar(root, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
  moreButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // A title bar taller than 44 includes the 20-point status bar, so the button moves down from 9
  // to 29.
  moreButton_->setFrame(CGRectMake(W - 45, T > 44 ? 29 : 9, 45, 25));
  moreButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  const UIImagePtr moreImage = UIImage::imageNamed("Course.bundle/chapter_showMore.png");
  moreButton_->setImage(moreImage, UIControlStateNormal);
  const CGFloat moreWidth = moreImage ? moreImage->size().width : 0;
  // Moves the image towards the right edge. A missing image counts as 0 wide, which gives an inset
  // of 25.
  moreButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 45 - moreWidth - 20, 0, 0));
  moreButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->moreButtonPressed();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(moreButton_);

  // Segments.
  const SegControlInfo chapters{"章节", SegControlInfo::kChapterTag};
  const SegControlInfo discussions{"讨论", SegControlInfo::kDiscussTag};
  const SegControlInfo notices{"通知", SegControlInfo::kNoticeTag};
  // The order here is the page order: buildPages places the lists by it and pageOfSegmentTag maps
  // tags back to it.
  segControlArray_ = taught() ? std::vector<SegControlInfo>{discussions, notices}
                              : std::vector<SegControlInfo>{chapters, discussions};
  const CGFloat n = static_cast<CGFloat>(segControlArray_.size());
  segmentBar_ = std::make_shared<UIView>(CGRectMake(0, T + CourseHomeHeader::kHeight, W, kSegmentBarHeight));
  segmentBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  segmentBar_->setBackgroundColor(UIColor::whiteColor());
  for (size_t i = 0; i < segControlArray_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // The segments split the width evenly, 187.5 each for two on a 375-point screen. The last
    // point of height stays free for the hairline and the indicator.
    button->setFrame(CGRectMake(W / n * static_cast<CGFloat>(i), 0, W / n, kSegmentBarHeight - 1));
    button->setTitle(segControlArray_[i].segControlTitle, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
    button->setTitleColor(courseHomeGreen(), UIControlStateSelected);
    button->setTag(segControlArray_[i].segControlTag);
    const int64_t tag = segControlArray_[i].segControlTag;
    button->addTarget([weak, tag](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->setCurrentSegmentWithIndex(screen->pageOfSegmentTag(tag));
    }, UIControlEventTouchUpInside);
    segmentBar_->addSubview(button);
    segmentButtons_.push_back(button);
  }
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 39.5, W, 0.5));
  hairline->setBackgroundColor(courseHomeLine());
  segmentBar_->addSubview(hairline);
  // Added after the hairline, so it is drawn over it.
  indicator_ = std::make_shared<UIView>(CGRectMake(0, 39, W / n, 1));
  indicator_->setBackgroundColor(courseHomeGreen());
  indicator_->setTag(kIndicatorTag);
  segmentBar_->addSubview(indicator_);
  root.addSubview(segmentBar_);

  // Called before the menu is added, so that the menu and its closing layer lie above the pager.
  buildPages();

  // The More menu with the layer that closes it.
  tapLayer_ = std::make_shared<UIView>(CGRectMake(0, T, W, root.bounds().size.height - T));
  tapLayer_->setBackgroundColor(UIColor::clearColor());
  // The layer covers everything under the title bar, so it ignores touches until the menu opens;
  // otherwise it would swallow every tap meant for the lists. The menu table is added after it and
  // so still gets its own taps.
  tapLayer_->setUserInteractionEnabled(false);
  tapLayer_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->closeMenu();
  }));
  root.addSubview(tapLayer_);
  menuBackground_ = std::make_shared<UIImageView>(CGRectMake(W - 100, T, 100, 0));
  const UIImagePtr menuImage = UIImage::imageNamed("Course.bundle/myclass_moreTable_bg.png");
  if (menuImage) menuBackground_->setImage(menuImage->resizableImageWithCapInsets(UIEdgeInsetsMake(0, 5, 5, 5)));
  root.addSubview(menuBackground_);
  // A height of 0 is the closed state; moreButtonPressed and closeMenu change only the height.
  menuTable_ = std::make_shared<UITableView>(CGRectMake(W - 100, T, 100, 0), UITableViewStylePlain);
  menuTable_->setBackgroundColor(UIColor::whiteColor());
  menuTable_->layer().setBorderWidth(0.5);
  menuTable_->layer().setBorderColor(courseHomeLine());
  menuTable_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  menuTable_->setScrollEnabled(false);
  menuTable_->setDataSource(self());
  menuTable_->setDelegate(self());
  root.addSubview(menuTable_);
  buildMoreArray();

  if (lookUpFirstClass_) {
    // The strong pointer keeps the screen alive until the lookup answers.
    const auto screen = self();
    CourseClassLookup::firstClass(false, [screen](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
      // Without both a course and a class the screen keeps its empty records and loads nothing
      // here.
      if (!course || !clazz) return;
      screen->course_ = std::move(course);
      screen->clazz_ = std::move(clazz);
      screen->fillHeader();
      // buildMoreArray only appends, and the old entries carry links made from the old IDs, so the
      // menu is emptied and built anew.
      screen->moreArray_.clear();
      screen->buildMoreArray();
      screen->chapters_->getCurrentChapterIndex();
      if (UITableView* table = screen->chapters_->chapterTable()) table->reloadData();
      // viewWillAppear skips loading while the class ID is empty, so the first load for the found
      // class starts here.
      screen->loadsOnDisplay();
    });
  }
  fillHeader();
  // Moves the pager and the indicator, so it has to come after both are created.
  setCurrentSegmentWithIndex(0);
  chapters_->getCurrentChapterIndex();
  chapters_->scrollOnFirstProgress();
}

void CourseDetailViewController::buildPages() {
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width;
  // Must equal the lower edge of the segment bar placed in viewDidLoad: title bar, header and
  // segment bar added up.
  const CGFloat top = ScreenParts::barHeight() + CourseHomeHeader::kHeight + kSegmentBarHeight;
  const CGFloat P = root.bounds().size.height - top;
  const CGFloat n = static_cast<CGFloat>(segControlArray_.size());
  pager_ = std::make_shared<UIScrollView>(CGRectMake(0, top, W, P));
  pager_->setPagingEnabled(true);
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setShowsVerticalScrollIndicator(false);
  pager_->setContentSize(CGSizeMake(W * n, P));
  pager_->setDelegate(self());
  root.addSubview(pager_);
  // The discussion and notice lists end CourseHomeBoards::kBarHeight above the bottom of the page;
  // the chapter list uses the full height.
  const CGFloat listHeight = P - CourseHomeBoards::kBarHeight;
  if (!taught()) {
    auto chapterTable = makeList(CGRectMake(0, 0, W, P));
    pager_->addSubview(chapterTable);
    chapters_->attach(chapterTable);
  }
  // Discussions are page 0 of a taught course, with notices on page 1; otherwise chapters take
  // page 0 and discussions page 1.
  auto discussTable = makeList(CGRectMake(taught() ? 0 : W, 0, W, listHeight));
  pager_->addSubview(discussTable);
  std::shared_ptr<UITableView> noticeTable;
  if (taught()) {
    noticeTable = makeList(CGRectMake(W, 0, W, listHeight));
    pager_->addSubview(noticeTable);
  }
  // The notice table is null here unless the course is taught.
  boards_->attach(pager_, discussTable, noticeTable);
}

std::shared_ptr<UITableView> CourseDetailViewController::makeList(CGRect frame) {
  auto table = std::make_shared<UITableView>(frame, UITableViewStylePlain);
  table->setBackgroundColor(UIColor::whiteColor());
  table->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  table->setSeparatorColor(courseHomeLine());
  table->setSeparatorInset(UIEdgeInsetsZero);
  table->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // An empty footer stops a plain table from drawing separator lines below its last row.
  table->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  return table;
}

void CourseDetailViewController::fillHeader() { header_->fill(clazz_.get(), course_.get(), taught()); }

// Builds the address from the IDs held at the time of the call, so a link made before course_ or
// clazz_ changes stays with the old ones. A mark with no page of its own, such as "notice", gives
// an empty text.
std::string CourseDetailViewController::moreLink(const std::string& mark) const {
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_ ? course_->ID : "";
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  // Each value replaces the first "%@" still left, so values must be listed in the order of the
  // placeholders: "/phone/course/%@.html" with "12" gives "/phone/course/12.html". Values beyond
  // the last placeholder are dropped.
  const auto fill = [](std::string pattern, std::initializer_list<std::string> values) {
    for (const std::string& value : values) {
      const size_t at = pattern.find("%@");
      if (at == std::string::npos) break;
      pattern.replace(at, 2, value);
    }
    return pattern;
  };
  if (mark == "jianjie") return CourseApi::getMoocDomain() + fill("/phone/course/%@.html", {courseId});
  if (mark == "homework") {
    return CourseApi::getStatisticalWebDomain() +
           fill("/android/simulateLogin?courseId=%@&classId=%@&schoolId=%@&userId=%@&ut=%@&enc=%@",
                {courseId, clazzId, schoolId, userId, taught() ? "t" : "s", CourseApi::currentTimeMd5()});
  }
  if (mark == "tongji") {
    if (taught())
      return CourseApi::getStatisticalWebDomain() +
             fill("/phone/getphonetjs?courseId=%@&classId=%@&schoolid=%@", {courseId, clazzId, schoolId});
    // School system type 1 leaves the school ID out of the learner's statistics link; other types
    // send it.
    if (CourseUserAndFacilityConfig::getSchoolSystemType() == 1)
      return CourseApi::getStatisticalWebDomain() +
             fill("/phone/getphonetj?courseId=%@&classId=%@&userid=%@", {courseId, clazzId, userId});
    return CourseApi::getStatisticalWebDomain() +
           fill("/phone/getphonetj?courseId=%@&classId=%@&schoolid=%@&userid=%@", {courseId, clazzId, schoolId, userId});
  }
  return "";
}

void CourseDetailViewController::buildMoreArray() {
  const int32_t type = CourseUserAndFacilityConfig::getSchoolSystemType();
  // Any other system type leaves the menu without entries, and it then opens with a height of 0.
  if (type != 1 && type != 2) return;
  const auto add = [this](const char* text, const char* mark) {
    moreArray_.push_back(MyClassMoreContentInfo{text, mark, moreLink(mark)});
  };
  add("简介", "jianjie");
  // A taught course already has notices as a segment. For type 2 a learner gets four entries, 简介,
  // 通知, 作业 and 统计, while a teacher gets three.
  if (!taught()) add("通知", "notice");
  if (type == 2) add("作业", "homework");
  add("统计", "tongji");
  if (menuTable_) menuTable_->reloadData();
}

// The reverse of the order in segControlArray_; an unknown tag goes to the first page.
int64_t CourseDetailViewController::pageOfSegmentTag(int64_t tag) const {
  if (tag == SegControlInfo::kChapterTag) return 0;
  if (tag == SegControlInfo::kDiscussTag) return taught() ? 0 : 1;
  if (tag == SegControlInfo::kNoticeTag) return 1;
  return 0;
}

void CourseDetailViewController::setCurrentSegmentWithIndex(int64_t index) {
  // Returning on an unchanged index also ends the round trip in which moving the pager calls
  // scrollViewDidScroll, which may call this method again.
  if (index == currSelectedIndex_ || index < 0 || static_cast<size_t>(index) >= segmentButtons_.size()) return;
  // Recorded before the pager moves, because scrollViewDidScroll compares its page with this
  // value.
  currSelectedIndex_ = index;
  for (size_t i = 0; i < segmentButtons_.size(); ++i) segmentButtons_[i]->setSelected(static_cast<int64_t>(i) == index);
  const CGFloat W = view()->bounds().size.width;
  pager_->setContentOffset(CGPointMake(W * static_cast<CGFloat>(index), 0), true);
  const CGFloat n = static_cast<CGFloat>(segmentButtons_.size());
  const auto screen = self();
  UIView::animateWithDuration(0.25, [screen, W, n, index] {
    CGRect frame = screen->indicator_->frame();
    // With two segments on a 375-point screen, index 1 puts the indicator at 187.5.
    frame.origin.x = W / n * static_cast<CGFloat>(index);
    screen->indicator_->setFrame(frame);
  });
}

void CourseDetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // While the first-class lookup is pending there is no class ID to load for; its answer calls
  // loadsOnDisplay itself.
  if (lookUpFirstClass_ && clazz_ && clazz_->ID.empty()) return;
  loadsOnDisplay();
}

void CourseDetailViewController::loadsOnDisplay() {
  // The choice follows the user's role, not taught(). Role "1" loads discussions and notices; any
  // other role, or none, loads chapters and discussions.
  if (CourseUserAndFacilityConfig::getUserRoleID().value_or("") == "1") {
    boards_->getDiscussData(false, false);
    boards_->getNoticeData();
  } else {
    chapters_->getChapterData(nullptr);
    boards_->getDiscussData(false, false);
  }
}

void CourseDetailViewController::showTaskPointLine() { header_->showTaskPointLine(chapters_->getUnfinishTaskCount()); }

void CourseDetailViewController::captchaFor(const VerificationModel& demand, std::function<void()> release) {
  // Stored before the page is tried, since a failed attempt releases the whole list, holds from
  // earlier demands included.
  captchaHolds_.push_back(std::move(release));
  const std::weak_ptr<VerificationCodeGoBackDelegate> delegate = self();
  // No page opened (another is up, or the screen is not in front): nothing would
  // free the mark, so it is freed now and the next appearance asks again.
  if (!DiscussScreenParts::presentCaptchaPage(*this, demand, delegate)) releaseCaptchaHolds();
}

void CourseDetailViewController::releaseCaptchaHolds() {
  // The list is moved out before any hold runs: a release may lead to a new demand that appends to
  // captchaHolds_, which would upset a loop over the member itself. The clear() makes sure the
  // member is empty after the move.
  const std::vector<std::function<void()>> holds = std::move(captchaHolds_);
  captchaHolds_.clear();
  for (const auto& release : holds) release();
}

void CourseDetailViewController::moreButtonPressed() {
  // The same button opens and closes the menu.
  if (menuOpen_) {
    closeMenu();
    return;
  }
  menuOpen_ = true;
  // The height is taken from the entries at each opening, so a menu rebuilt after the lookup gets
  // the right size. The background reaches 2 points below the table.
  const CGFloat height = kMenuRowHeight * static_cast<CGFloat>(moreArray_.size());
  CGRect frame = menuTable_->frame();
  frame.size.height = height;
  menuTable_->setFrame(frame);
  CGRect background = menuBackground_->frame();
  background.size.height = height + 2;
  menuBackground_->setFrame(background);
  tapLayer_->setUserInteractionEnabled(true);
  menuTable_->reloadData();
}

// Sets fixed values rather than toggling, so calling it on a closed menu changes nothing;
// backAction and the delayed call in menuEntrySelected rely on that.
void CourseDetailViewController::closeMenu() {
  menuOpen_ = false;
  CGRect frame = menuTable_->frame();
  frame.size.height = 0;
  menuTable_->setFrame(frame);
  CGRect background = menuBackground_->frame();
  background.size.height = 0;
  menuBackground_->setFrame(background);
  tapLayer_->setUserInteractionEnabled(false);
}

void CourseDetailViewController::menuEntrySelected(size_t index) {
  if (index >= moreArray_.size()) return;
  // A copy, so the entry stays valid even if moreArray_ is rebuilt meanwhile.
  const MyClassMoreContentInfo entry = moreArray_[index];
  UINavigationController* nav = navigationController();
  // Notices open a native list made from the course and class; the other entries open their link
  // in a web page screen.
  if (entry.contentMark == "notice") {
    auto list = ScreenMakers::make(NoticeListRequest{course_, clazz_});
    list->setHidesBottomBarWhenPushed(true);
    if (nav) nav->pushViewController(list, true);
  } else {
    auto page = std::make_shared<ChapterWorkViewController>();
    page->setWorkUrl(entry.contentUrl);
    page->setWorktitle(entry.contentText);
    page->setHidesBottomBarWhenPushed(true);
    if (nav) nav->pushViewController(page, true);
  }
  const std::weak_ptr<CourseDetailViewController> weak = self();
  // The menu stays up for 0.2 seconds while the push gets under way. The screen may be gone by
  // then, hence the weak pointer.
  RunLoop::main().performAfter(0.2, [weak] {
    if (auto screen = weak.lock()) screen->closeMenu();
  });
}

void CourseDetailViewController::backAction() {
  chapters_->saveCurrentChapterID();
  closeMenu();
  // Set before the pop, so that boards_ can already learn through its leaving callback that the
  // screen is on its way out.
  leaving_ = true;
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// The row methods from here on serve only the More menu, the one table that gets this screen as
// its data source in viewDidLoad.
int64_t CourseDetailViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(moreArray_.size());
}

std::optional<CGFloat> CourseDetailViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kMenuRowHeight;
}

std::shared_ptr<UITableViewCell> CourseDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  auto cell = table.dequeueReusableCellWithIdentifier(kCourseHomeMoreCell);
  // Fonts and colours are set once, at creation; the text is set on every pass because a reused
  // cell still shows its former entry.
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCourseHomeMoreCell);
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    cell->textLabel()->setFont(getDefaultFontWithSize(18));
    cell->textLabel()->setTextColor(UIColor::blackColor());
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
  }
  if (at < moreArray_.size()) cell->textLabel()->setText(moreArray_[at].contentText);
  return cell;
}

void CourseDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  menuEntrySelected(static_cast<size_t>(indexPath.row));
}

void CourseDetailViewController::scrollViewDidScroll(UIScrollView& scroll) {
  // The menu table is a scroll view with this same delegate, so its scrolling has to be kept away
  // from the pager logic.
  if (&scroll != pager_.get()) return;
  const CGFloat W = view()->bounds().size.width;
  const CGFloat n = static_cast<CGFloat>(segmentButtons_.size());
  const CGPoint offset = scroll.contentOffset();
  // Pulling past the left edge gives a negative offset, and the indicator then stays where it is.
  if (offset.x > 0) {
    CGRect frame = indicator_->frame();
    // The indicator follows the finger at a fraction of the pager's speed: halfway between two
    // 375-point pages the offset is 187.5 and the indicator stands at 93.75.
    frame.origin.x = offset.x / n;
    indicator_->setFrame(frame);
  }
  // Only an offset exactly on a page edge selects a page: 375 gives page 1, while 200 selects
  // nothing. The width check comes first because a width of 0 would make the remainder and the
  // division below meaningless.
  if (W > 0 && offset.y == 0 && std::fmod(offset.x, W) == 0) {
    const int64_t page = static_cast<int64_t>(offset.x / W);
    if (page != currSelectedIndex_) setCurrentSegmentWithIndex(page);
  }
}
