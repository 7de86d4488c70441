/*
 * Builds the older course home and feeds it: a header, a segment bar, a sideways pager with one
 * list per segment, and a menu laid over them. The value of taught() when the view loads decides
 * the pages: discussions and notices if it is true, chapters and discussions if not. This one
 * object serves all the tables as data source and delegate, so the table and scroll methods tell
 * them apart by address. Each load claims a flag, works on a background queue with copied values
 * and stores its result in the reply; a captcha demand keeps the flag set until captchaFor's hold
 * is released.
 */
#include "app/course/older/CourseDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "app/course/config/CourseUserAndFacilityConfig.h"
#include "app/course/CourseClassLookup.h"
#include "app/course/older/CourseDetailChapterCell.h"
#include "app/course/older/CourseNoticeCell.h"
#include "app/course/older/DiscussDetailViewController.h"
#include "app/course/older/DiscussScreenParts.h"
#include "app/course/older/MyClassDiscussCell.h"
#include "app/course/pages/ChapterWorkViewController.h"
#include "app/course/records/Chapter.h"
#include "app/course/records/Clazz.h"
#include "app/course/records/ClazzProgress.h"
#include "app/course/records/Course.h"
#include "app/course/records/Discuss.h"
#include "app/course/records/Notice.h"
#include "app/course/records/VerificationModel.h"
#include "app/course/service/CourseDiscussions.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIActivityIndicatorView.h"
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
constexpr const char* kCourseHomeDiscussCell = "discussCell";

UIColor courseHomeLine() { return UIColor::colorWithRGB255(229, 229, 229); }
UIColor courseHomeGreen() { return UIColor::colorWithRGB255(123, 159, 49); }
UIColor courseHomePale() { return UIColor::colorWithRGB255(244, 245, 247); }

// The label stretches with its parent by default. Callers that work out the width themselves have
// to switch the autoresizing mask off afterwards.
std::shared_ptr<UILabel> courseHomeLabel(CGRect frame, CGFloat size, const UIColor& colour) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(colour);
  label->setNumberOfLines(1);
  label->setBackgroundColor(UIColor::clearColor());
  label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  return label;
}

}  // namespace

// Missing arguments are replaced by empty records, so clazz_ and course_ are not null on a screen
// made here. The loading methods rely on that and read their IDs without a test.
std::shared_ptr<CourseDetailViewController> CourseDetailViewController::initWithClazz(std::shared_ptr<Clazz> clazz,
                                                                                     std::shared_ptr<Course> course) {
  auto screen = std::make_shared<CourseDetailViewController>();
  screen->clazz_ = clazz ? std::move(clazz) : std::make_shared<Clazz>();
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  screen->isOnlyShowDelicate_ = false;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

// Works only while a shared pointer owns the screen, as it does when initWithClazz makes it.
std::shared_ptr<CourseDetailViewController> CourseDetailViewController::self() {
  return std::static_pointer_cast<CourseDetailViewController>(sharedController());
}

bool CourseDetailViewController::taught() const { return course_ && course_->courseType == Course::kTaught; }

void CourseDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat W = root.bounds().size.width;
  const CGFloat T = ScreenParts::barHeight();
  // The buttons belong to views that the screen owns, so a strong pointer in their handlers would
  // form a cycle and the screen would never be freed.
  const std::weak_ptr<CourseDetailViewController> weak = self();

  // Course header.
  header_ = std::make_shared<UIView>(CGRectMake(0, T, W, kHeaderHeight));
  header_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  header_->setBackgroundColor(courseHomePale());
  header_->layer().setBorderWidth(0.5);
  header_->layer().setBorderColor(courseHomeLine());
  cover_ = std::make_shared<UIImageView>(CGRectMake(15, 10, 115, 80));
  cover_->setContentMode(UIViewContentModeScaleAspectFill);
  cover_->setClipsToBounds(true);
  header_->addSubview(cover_);
  titleLabel_ = courseHomeLabel(CGRectMake(140, 15, W - 155, 20), 16, UIColor::colorWithRGB255(51, 51, 51));
  header_->addSubview(titleLabel_);
  creatorLabel_ = courseHomeLabel(CGRectMake(140, 40, W - 155, 16), 12, UIColor::colorWithRGB255(135, 135, 136));
  header_->addSubview(creatorLabel_);
  // Shares its place at y 69 with the task-point line. They do not collide: the class name shows
  // only when taught() is true, the task-point line only when it is false.
  clazzLabel_ = courseHomeLabel(CGRectMake(140, 69, W - 155, 16), 12, UIColor::colorWithRGB255(135, 135, 136));
  header_->addSubview(clazzLabel_);
  const UIColor taskText = UIColor::colorWithRGB255(10, 39, 39);
  taskCountLabel_ = courseHomeLabel(CGRectMake(140, 69, 0, 16), 12, taskText);
  // The width comes from measured text in showTaskPointLine, so resizing the header must not
  // stretch it.
  taskCountLabel_->setAutoresizingMask(UIViewAutoresizingNone);
  taskCountLabel_->setHidden(true);
  header_->addSubview(taskCountLabel_);
  taskPointImage_ = std::make_shared<UIImageView>(CGRectMake(140, 73, 11, 11));
  taskPointImage_->setImage(UIImage::imageNamed("Course.bundle/taskPoint.png"));
  taskPointImage_->setHidden(true);
  header_->addSubview(taskPointImage_);
  taskTailLabel_ = courseHomeLabel(CGRectMake(140, 69, 0, 16), 12, taskText);
  taskTailLabel_->setAutoresizingMask(UIViewAutoresizingNone);
  // The text is set up front because showTaskPointLine measures the label's own text to size it.
  taskTailLabel_->setText("任务点未完成");
  taskTailLabel_->setHidden(true);
  header_->addSubview(taskTailLabel_);
  root.addSubview(header_);

  // Title bar.
  toolbar_ = DiscussScreenParts::addTitleBar(root, kTitle, [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
  moreButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // With a title bar higher than 44 the button sits 20 points lower, at 29 instead of 9.
  moreButton_->setFrame(CGRectMake(W - 45, T > 44 ? 29 : 9, 45, 25));
  moreButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  const UIImagePtr moreImage = UIImage::imageNamed("Course.bundle/chapter_showMore.png");
  moreButton_->setImage(moreImage, UIControlStateNormal);
  const CGFloat moreWidth = moreImage ? moreImage->size().width : 0;
  // The left inset depends on the image's width: an image 5 wide gives 20, and a missing one
  // counts as 0 and gives 25.
  moreButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 45 - moreWidth - 20, 0, 0));
  moreButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->moreButtonPressed();
  }, UIControlEventTouchUpInside);
  toolbar_->addSubview(moreButton_);

  // Segments.
  const SegControlInfo chapters{"章节", SegControlInfo::kChapterTag};
  const SegControlInfo discussions{"讨论", SegControlInfo::kDiscussTag};
  const SegControlInfo notices{"通知", SegControlInfo::kNoticeTag};
  // The order in this array is the order of the pages too, so pageOfSegmentTag and buildPages have
  // to agree with it.
  segControlArray_ = taught() ? std::vector<SegControlInfo>{discussions, notices}
                              : std::vector<SegControlInfo>{chapters, discussions};
  const CGFloat n = static_cast<CGFloat>(segControlArray_.size());
  segmentBar_ = std::make_shared<UIView>(CGRectMake(0, T + kHeaderHeight, W, kSegmentBarHeight));
  segmentBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  segmentBar_->setBackgroundColor(UIColor::whiteColor());
  for (size_t i = 0; i < segControlArray_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // The buttons share the width evenly: at 320 with two segments they are 160 wide, at x 0 and
    // 160. One point at the bottom is left free for the indicator.
    button->setFrame(CGRectMake(W / n * static_cast<CGFloat>(i), 0, W / n, kSegmentBarHeight - 1));
    button->setTitle(segControlArray_[i].segControlTitle, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setTitleColor(UIColor::colorWithRGB255(51, 51, 51), UIControlStateNormal);
    button->setTitleColor(courseHomeGreen(), UIControlStateSelected);
    button->setTag(segControlArray_[i].segControlTag);
    const int64_t tag = segControlArray_[i].segControlTag;
    button->addTarget([weak, tag](UIControl&, UIEvent*) {
      // The tag is turned into a page at the moment of the tap, because the same tag stands on
      // different pages depending on taught().
      if (auto screen = weak.lock()) screen->setCurrentSegmentWithIndex(screen->pageOfSegmentTag(tag));
    }, UIControlEventTouchUpInside);
    segmentBar_->addSubview(button);
    segmentButtons_.push_back(button);
  }
  auto hairline = std::make_shared<UIView>(CGRectMake(0, 39.5, W, 0.5));
  hairline->setBackgroundColor(courseHomeLine());
  segmentBar_->addSubview(hairline);
  indicator_ = std::make_shared<UIView>(CGRectMake(0, 39, W / n, 1));
  indicator_->setBackgroundColor(courseHomeGreen());
  indicator_->setTag(kIndicatorTag);
  segmentBar_->addSubview(indicator_);
  root.addSubview(segmentBar_);

  // Needs segControlArray_ for the number of pages, and runs before the menu views are added so
  // that those lie on top of the lists.
  buildPages();

  // The More menu with the layer that closes it.
  tapLayer_ = std::make_shared<UIView>(CGRectMake(0, T, W, root.bounds().size.height - T));
  tapLayer_->setBackgroundColor(UIColor::clearColor());
  // While the menu is closed the layer lets touches through to the lists. It is added below the
  // menu table, so that taps on menu rows do not end up in the closing gesture.
  tapLayer_->setUserInteractionEnabled(false);
  tapLayer_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->closeMenu();
  }));
  root.addSubview(tapLayer_);
  // Height 0 is the closed state of both the background and the table; moreButtonPressed and
  // closeMenu change the two together.
  menuBackground_ = std::make_shared<UIImageView>(CGRectMake(W - 100, T, 100, 0));
  const UIImagePtr menuImage = UIImage::imageNamed("Course.bundle/myclass_moreTable_bg.png");
  // The insets keep the image's edges from stretching when the background grows to the menu's
  // height.
  if (menuImage) menuBackground_->setImage(menuImage->resizableImageWithCapInsets(UIEdgeInsetsMake(0, 5, 5, 5)));
  root.addSubview(menuBackground_);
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

  // In this mode the screen opens without a known class and asks for the first one. When it comes,
  // everything derived from the two records is filled in again.
  if (lookUpFirstClass_) {
    const auto screen = self();
    CourseClassLookup::firstClass(false, [screen](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
      // If no class is found, the screen stays as it is.
      if (!course || !clazz) return;
      screen->course_ = std::move(course);
      screen->clazz_ = std::move(clazz);
      screen->fillHeader();
      // buildMoreArray only appends, and its links contain the course and class IDs, so the old
      // entries have to go first.
      screen->moreArray_.clear();
      screen->buildMoreArray();
      // The stored chapter is looked up by class and course, so the lookup is repeated with the
      // new IDs.
      screen->getCurrentChapterIndex();
      if (screen->chapterTable_) screen->chapterTable_->reloadData();
      // viewWillAppear held these loads back while the class had no ID, so they are started here.
      screen->loadsOnDisplay();
    });
  }
  fillHeader();
  setCurrentSegmentWithIndex(0);
  getCurrentChapterIndex();
  // Set so that the first progress to arrive scrolls the chapter list to the current chapter.
  fistViewAppear_ = true;
}

void CourseDetailViewController::fillHeader() {
  // The class's own course record is preferred, but only if it has a title; otherwise the header
  // shows the screen's course.
  const Course* shown = clazz_ && clazz_->course && !clazz_->course->title.empty() ? clazz_->course.get()
                                                                                  : course_.get();
  const UIImagePtr placeholder = UIImage::imageNamed("Course.bundle/course_center_course_bg.png");
  if (shown && !shown->imageUrl.empty()) {
    // Asks for another version of the picture by swapping one path part: "/origin/a.png" becomes
    // "/230_160c/a.png". An address without that part is used unchanged.
    setImageWithURL(*cover_, Strings::escapeUrl(Strings::replaceAll(shown->imageUrl, "/origin/", "/230_160c/")),
                    placeholder);
  } else {
    cover_->setImage(placeholder);
  }
  titleLabel_->setText(shown ? shown->title : "");
  creatorLabel_->setText(shown ? shown->creator : "");
  clazzLabel_->setHidden(!taught());
  clazzLabel_->setText(clazz_ && !clazz_->name.empty() ? "班级: " + clazz_->name : "");
}

// Places the pages side by side in the pager, each as wide as the view. With a width of 320, the
// discussions start at x 0 when taught() is true and at 320 otherwise. Only one of chapterTable_
// and noticeTable_ is made; the other stays null, so code that uses either must test it.
void CourseDetailViewController::buildPages() {
  UIView& root = *view();
  const CGFloat W = root.bounds().size.width;
  const CGFloat top = ScreenParts::barHeight() + kHeaderHeight + kSegmentBarHeight;
  const CGFloat P = root.bounds().size.height - top;
  const CGFloat n = static_cast<CGFloat>(segControlArray_.size());
  pager_ = std::make_shared<UIScrollView>(CGRectMake(0, top, W, P));
  pager_->setPagingEnabled(true);
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setShowsVerticalScrollIndicator(false);
  pager_->setContentSize(CGSizeMake(W * n, P));
  // scrollViewDidScroll uses the pager's movement to carry the indicator along and to select the
  // segment.
  pager_->setDelegate(self());
  root.addSubview(pager_);
  const CGFloat discussX = taught() ? 0 : W;
  if (!taught()) {
    chapterTable_ = makeList(CGRectMake(0, 0, W, P));
    pager_->addSubview(chapterTable_);
  }
  // The list ends where the bottom bar begins; hideOrShowBar gives it the full height while the
  // bar is out of sight.
  discussTable_ = makeList(CGRectMake(discussX, 0, W, P - kBarHeight));
  pager_->addSubview(discussTable_);
  discussSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  discussSpinner_->setFrame(CGRectMake(0, 0, 20, 20));
  discussSpinner_->setCenter(CGPointMake(W / 2, (P - kBarHeight) / 2));
  // Stopping the spinner also hides it, so no other line has to care about its visibility.
  discussSpinner_->setHidesWhenStopped(true);
  discussTable_->addSubview(discussSpinner_);
  discussBar_ = makeBottomBar(CGRectMake(discussX, P - kBarHeight, W, kBarHeight), true);
  pager_->addSubview(discussBar_);
  if (taught()) {
    noticeTable_ = makeList(CGRectMake(W, 0, W, P - kBarHeight));
    pager_->addSubview(noticeTable_);
    noticeSpinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    noticeSpinner_->setFrame(CGRectMake(0, 0, 20, 20));
    noticeSpinner_->setCenter(CGPointMake(W / 2, (P - kBarHeight) / 2));
    noticeSpinner_->setHidesWhenStopped(true);
    noticeTable_->addSubview(noticeSpinner_);
    noticeBar_ = makeBottomBar(CGRectMake(W, P - kBarHeight, W, kBarHeight), false);
    pager_->addSubview(noticeBar_);
  }
}

std::shared_ptr<UITableView> CourseDetailViewController::makeList(CGRect frame) {
  auto table = std::make_shared<UITableView>(frame, UITableViewStylePlain);
  table->setBackgroundColor(UIColor::whiteColor());
  table->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  table->setSeparatorColor(courseHomeLine());
  table->setSeparatorInset(UIEdgeInsetsZero);
  table->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // An empty footer keeps a plain UIKit table from drawing separator lines below its last row.
  table->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setDataSource(self());
  table->setDelegate(self());
  return table;
}

// Builds the bar under either list. Only the discussion bar gets the button that narrows the list,
// and essenceButton_ keeps it because showEssenceOrAll changes its selected state.
std::shared_ptr<UIView> CourseDetailViewController::makeBottomBar(CGRect frame, bool discussion) {
  const std::weak_ptr<CourseDetailViewController> weak = self();
  auto bar = std::make_shared<ToolbarWithTitle>(frame);
  bar->setHaveBackground(false);
  bar->setBackgroundColor(courseHomePale());
  bar->layer().setBorderWidth(0.5);
  bar->layer().setBorderColor(courseHomeLine());
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51);
  if (discussion) {
    essenceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    essenceButton_->setFrame(CGRectMake(0, 0, 100, kBarHeight));
    essenceButton_->setImage(UIImage::imageNamed("Course.bundle/unSelect_essence.png"), UIControlStateNormal);
    essenceButton_->setImage(UIImage::imageNamed("Course.bundle/select_essence.png"), UIControlStateSelected);
    essenceButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, 10, 0, 5));
    essenceButton_->setTitle("显示精华", UIControlStateNormal);
    essenceButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
    essenceButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, 15, 0, 0));
    essenceButton_->setTitleColor(dark, UIControlStateNormal);
    essenceButton_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->showEssenceOrAll();
    }, UIControlEventTouchUpInside);
    bar->addSubview(essenceButton_);
  }
  auto newButton = UIButton::buttonWithType(UIButtonTypeCustom);
  newButton->setFrame(CGRectMake(frame.size.width - 100, 0, 100, kBarHeight));
  newButton->setImage(UIImage::imageNamed("Course.bundle/new_discuss_green.png"), UIControlStateNormal);
  newButton->setImageEdgeInsets(UIEdgeInsetsMake(0, -5, 0, 0));
  newButton->setTitle(discussion ? "新建讨论" : "新建通知", UIControlStateNormal);
  newButton->titleLabel()->setFont(getDefaultFontWithSize(16));
  newButton->setTitleEdgeInsets(UIEdgeInsetsMake(0, -5, 0, -10));
  newButton->setTitleColor(dark, UIControlStateNormal);
  // One handler serves both bars; the captured flag decides which composer opens.
  newButton->addTarget([weak, discussion](UIControl&, UIEvent*) {
    auto screen = weak.lock();
    if (!screen) return;
    if (discussion) {
      screen->newDiscussAction();
    } else {
      screen->newNoticeAction();
    }
  }, UIControlEventTouchUpInside);
  bar->addSubview(newButton);
  return bar;
}

// Turns a menu mark into the address of its page. A mark without a page, such as "notice", gives
// "", which is fine because menuEntrySelected opens a screen of the app for that one.
std::string CourseDetailViewController::moreLink(const std::string& mark) const {
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_ ? course_->ID : "";
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  // Puts the values into the "%@" places from left to right, so their order must match the
  // pattern: "/phone/course/%@.html" with 7 gives "/phone/course/7.html". Values left over are
  // ignored, and places left over stay in the text.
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
    // The statistics link has three forms: with taught() true it carries the school but no user,
    // for system type 1 the user but no school, and otherwise both.
    if (taught())
      return CourseApi::getStatisticalWebDomain() +
             fill("/phone/getphonetjs?courseId=%@&classId=%@&schoolid=%@", {courseId, clazzId, schoolId});
    if (CourseUserAndFacilityConfig::getSchoolSystemType() == 1)
      return CourseApi::getStatisticalWebDomain() +
             fill("/phone/getphonetj?courseId=%@&classId=%@&userid=%@", {courseId, clazzId, userId});
    return CourseApi::getStatisticalWebDomain() +
           fill("/phone/getphonetj?courseId=%@&classId=%@&schoolid=%@&userid=%@", {courseId, clazzId, schoolId, userId});
  }
  return "";
}

// Appends the menu entries and works out their links at once, so it has to run again, after a
// clear, when course or class change. Type 2 with taught() false gives four entries, type 1 with
// taught() true gives two.
void CourseDetailViewController::buildMoreArray() {
  const int32_t type = CourseUserAndFacilityConfig::getSchoolSystemType();
  // Other system types get no entries, so their menu opens with no rows.
  if (type != 1 && type != 2) return;
  const auto add = [this](const char* text, const char* mark) {
    moreArray_.push_back(MyClassMoreContentInfo{text, mark, moreLink(mark)});
  };
  add("简介", "jianjie");
  // Without taught() there is no notice page in the pager, so the notices are reached through the
  // menu.
  if (!taught()) add("通知", "notice");
  if (type == 2) add("作业", "homework");
  add("统计", "tongji");
  if (menuTable_) menuTable_->reloadData();
}

// The discussions are the first page when taught() is true and the second otherwise; the other two
// kinds have a fixed page. An unknown tag leads to the first page.
int64_t CourseDetailViewController::pageOfSegmentTag(int64_t tag) const {
  if (tag == SegControlInfo::kChapterTag) return 0;
  if (tag == SegControlInfo::kDiscussTag) return taught() ? 0 : 1;
  if (tag == SegControlInfo::kNoticeTag) return 1;
  return 0;
}

// Selects a segment and moves the buttons, the pager and the indicator to it. With a width of 320
// and two segments, index 1 scrolls the pager to 320 and the indicator to 160.
void CourseDetailViewController::setCurrentSegmentWithIndex(int64_t index) {
  // Ignoring the current index also ends the circle with scrollViewDidScroll, which calls back
  // here when the pager comes to rest on a page.
  if (index == currSelectedIndex_ || index < 0 || static_cast<size_t>(index) >= segmentButtons_.size()) return;
  // Recorded before the pager is moved, because the scroll callbacks compare the page they see
  // with this value.
  currSelectedIndex_ = index;
  for (size_t i = 0; i < segmentButtons_.size(); ++i) segmentButtons_[i]->setSelected(static_cast<int64_t>(i) == index);
  const CGFloat W = view()->bounds().size.width;
  pager_->setContentOffset(CGPointMake(W * static_cast<CGFloat>(index), 0), true);
  const CGFloat n = static_cast<CGFloat>(segmentButtons_.size());
  const auto screen = self();
  UIView::animateWithDuration(0.25, [screen, W, n, index] {
    CGRect frame = screen->indicator_->frame();
    frame.origin.x = W / n * static_cast<CGFloat>(index);
    screen->indicator_->setFrame(frame);
  });
}

void CourseDetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The class is still being looked up; a request now would go out with an empty class ID. The
  // lookup's reply starts the loads instead.
  if (lookUpFirstClass_ && clazz_ && clazz_->ID.empty()) return;
  loadsOnDisplay();
}

// Runs at each appearance, so coming back to the screen refreshes its lists. Loads still under way
// are not doubled, since each get method returns at its own flag.
void CourseDetailViewController::loadsOnDisplay() {
  if (CourseUserAndFacilityConfig::getUserRoleID().value_or("") == "1") {
    getDiscussData(false, false);
    getNoticeData();
  } else {
    getChapterData(nullptr);
    getDiscussData(false, false);
  }
}

// After a toggle the spinner starts afresh even if rows are on show. Otherwise it appears only for
// a list that has never arrived, so refreshing visible rows happens quietly.
void CourseDetailViewController::updateDiscussSpinner(bool fromToggle) {
  if (fromToggle) {
    discussSpinner_->stopAnimating();
    discussSpinner_->startAnimating();
    return;
  }
  if ((isLoadingDiscussData_ && !discussData_) || (isLoadingDelicateData_ && !discussDelicateData_))
    discussSpinner_->startAnimating();
}

// Loads either of the two discussion lists; `best` chooses the flag, the request and the place for
// the result. Both can be under way together, because each has its own flag.
void CourseDetailViewController::getDiscussData(bool best, bool fromToggle) {
  // A reference to the member, so the assignment below marks the chosen list itself as loading.
  bool& loading = best ? isLoadingDelicateData_ : isLoadingDiscussData_;
  if (loading) return;
  loading = true;
  updateDiscussSpinner(fromToggle);
  const std::string clazzId = clazz_->ID;
  // The whole record is copied, so the background work does not read course_ while the screen may
  // replace it.
  const Course course = *course_;
  const auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [best, clazzId, course] {
        return best ? CourseDiscussions::delicateDiscussWithClazzId(clazzId, std::nullopt, course)
                    : CourseDiscussions::discussWithClazzId(clazzId, std::nullopt, course);
      },
      [screen, best](CourseAnswer<DiscussList> answer) {
        ++(best ? screen->delicateAnswered_ : screen->discussAnswered_);
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->captchaFor(best ? CaptchaHold::Delicate : CaptchaHold::Discuss, **demand);
          // The flag remains set on purpose: it blocks a repeat of this request until the captcha
          // hold is released.
          return;
        }
        (best ? screen->isLoadingDelicateData_ : screen->isLoadingDiscussData_) = false;
        if (!(screen->isLoadingDiscussData_ && screen->isLoadingDelicateData_)) screen->discussSpinner_->stopAnimating();
        auto* list = std::get_if<DiscussList>(&answer);
        // An answer without a list keeps the old rows, and nothing is redrawn once backAction has
        // marked the screen as leaving.
        if (!list || screen->leaving_) return;
        (best ? screen->discussDelicateData_ : screen->discussData_) = std::move(*list);
        // The table reads the list that isOnlyShowDelicate_ selects, so an answer for the other
        // list is stored without showing up yet.
        screen->discussTable_->reloadData();
      });
}

void CourseDetailViewController::getNoticeData() {
  if (isLoadingNoticeData_) return;
  isLoadingNoticeData_ = true;
  // loadsOnDisplay goes by the user's role while the notice page goes by taught(), so this can run
  // without a spinner or a table; both are tested for that reason.
  if (noticeSpinner_ && !noticeData_) noticeSpinner_->startAnimating();
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = course_->ID;
  const std::string clazzId = clazz_->ID;
  const std::string ut = taught() ? "t" : "s";
  const auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [schoolId, courseId, clazzId, userId, ut] {
        return CourseApi::getClazzNotice(schoolId, courseId, clazzId, userId, ut);
      },
      [screen](CourseAnswer<NoticeList> answer) {
        ++screen->noticeAnswered_;
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->captchaFor(CaptchaHold::Notice, **demand);
          return;
        }
        screen->isLoadingNoticeData_ = false;
        if (screen->noticeSpinner_) screen->noticeSpinner_->stopAnimating();
        auto* list = std::get_if<NoticeList>(&answer);
        if (!list || screen->leaving_) return;
        screen->noticeData_ = std::move(*list);
        if (screen->noticeTable_) screen->noticeTable_->reloadData();
      });
}

// Notes which load was stopped and opens the captcha page. Several loads can be stopped at the
// same time, so the holds are collected in a list and released together.
void CourseDetailViewController::captchaFor(CaptchaHold hold, const VerificationModel& demand) {
  if (hold == CaptchaHold::Discuss || hold == CaptchaHold::Delicate) {
    // The two discussion loads share one spinner, so either kind of hold has to deal with it.
    if (!(isLoadingDiscussData_ && isLoadingDelicateData_)) discussSpinner_->stopAnimating();
  }
  if (hold == CaptchaHold::Notice && noticeSpinner_) noticeSpinner_->stopAnimating();
  captchaHolds_.push_back(hold);
  const std::weak_ptr<VerificationCodeGoBackDelegate> delegate = self();
  // No page opened (another is up, or the screen is not in front): nothing would
  // free the mark, so it is freed now and the next appearance asks again.
  if (!DiscussScreenParts::presentCaptchaPage(*this, demand, delegate)) releaseCaptchaHolds();
}

void CourseDetailViewController::clearMark(CaptchaHold hold) {
  switch (hold) {
    case CaptchaHold::Discuss: isLoadingDiscussData_ = false; break;
    case CaptchaHold::Delicate: isLoadingDelicateData_ = false; break;
    case CaptchaHold::Notice: isLoadingNoticeData_ = false; break;
    case CaptchaHold::Progress: isLoadingChapterData_ = false; break;
  }
}

// Clears the flags of all held loads. It starts no request itself; it only makes new ones
// possible. A load held twice does no harm, as clearing a flag again changes nothing.
void CourseDetailViewController::releaseCaptchaHolds() {
  for (CaptchaHold hold : captchaHolds_) clearMark(hold);
  captchaHolds_.clear();
}

// Switches between all discussions and the selected ones. The list already held is shown first,
// and a fresh load of the same kind follows.
void CourseDetailViewController::showEssenceOrAll() {
  isOnlyShowDelicate_ = !isOnlyShowDelicate_;
  essenceButton_->setSelected(isOnlyShowDelicate_);
  // UIKit raises an error when told to scroll to a row that does not exist, so the first row is
  // checked beforehand.
  if (discussTable_->numberOfSections() > 0 && discussTable_->numberOfRowsInSection(0) > 0)
    discussTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPositionTop, false);
  // The chosen list shows at once, as far as it has come.
  discussTable_->reloadData();
  getDiscussData(isOnlyShowDelicate_, true);
}

// Finds the number text shown beside a discussion that belongs to a chapter. An ID that is not in
// the course gives "".
std::string CourseDetailViewController::getChapterIndexString(const std::string& chapterId) const {
  if (!course_) return "";
  for (const auto& chapter : course_->chapterList) {
    if (chapter && chapter->ID == chapterId) return chapter->indexString;
  }
  return "";
}

void CourseDetailViewController::newDiscussAction() {
  auto composer = DiscussNewViewController::initWithCourse(course_, clazz_, std::nullopt);
  // As delegate, this screen is told when the discussion is published and then loads the list
  // again.
  composer->setDelegate(self());
  composer->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(composer, true);
}

void CourseDetailViewController::newNoticeAction() {
  auto composer = std::make_shared<PublishNoticeViewController>();
  composer->setDelegate(self());
  composer->setCourse(course_);
  composer->setClazz(clazz_);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(composer, true);
}

// Reloads the list of all discussions, whichever list is on show. The call has no effect while
// such a load is already running.
void CourseDetailViewController::publishDiscussFinished() { getDiscussData(false, false); }
void CourseDetailViewController::publishNoticeFinished() { getNoticeData(); }

// Slides a bottom bar out of or into the page and gives its room to the list. With a page 400 high
// and a bar of 50, hiding moves the bar from y 350 to 400 and lets the list grow from 350 to 400.
void CourseDetailViewController::hideOrShowBar(bool discussList, bool hide) {
  UITableView* list = discussList ? discussTable_.get() : noticeTable_.get();
  UIView* bar = discussList ? discussBar_.get() : noticeBar_.get();
  // The notice list and its bar exist only when taught() was true as the pages were built.
  if (!list || !bar) return;
  const CGFloat P = pager_->bounds().size.height;
  const auto screen = self();
  // The captured screen owns both views, which keeps the plain pointers valid for as long as the
  // animation block exists.
  UIView::animateWithDuration(0.2, [screen, list, bar, P, hide] {
    CGRect barFrame = bar->frame();
    barFrame.origin.y = hide ? P : P - kBarHeight;
    bar->setFrame(barFrame);
    CGRect listFrame = list->frame();
    listFrame.size.height = hide ? P : P - kBarHeight;
    list->setFrame(listFrame);
  });
}

void CourseDetailViewController::moreButtonPressed() {
  if (menuOpen_) {
    closeMenu();
    return;
  }
  menuOpen_ = true;
  const CGFloat height = kMenuRowHeight * static_cast<CGFloat>(moreArray_.size());
  CGRect frame = menuTable_->frame();
  frame.size.height = height;
  menuTable_->setFrame(frame);
  CGRect background = menuBackground_->frame();
  // The background reaches 2 points further down than the table, so that its lower edge shows
  // beneath the rows.
  background.size.height = height + 2;
  menuBackground_->setFrame(background);
  // From now on a tap beside the menu lands on this layer and closes it.
  tapLayer_->setUserInteractionEnabled(true);
  menuTable_->reloadData();
}

// Only sets fixed values, so calling it on a closed menu, as backAction may do, changes nothing.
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
  // A copy of the entry, so it stays whole even if moreArray_ is cleared and built again.
  const MyClassMoreContentInfo entry = moreArray_[index];
  UINavigationController* nav = navigationController();
  if (entry.contentMark == "notice") {
    auto list = ScreenMakers::make(kNoticeListScreen, Json{{"courseId", course_->ID},
                                                           {"classId", clazz_->ID},
                                                           {"courseType", course_->courseType}});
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
  // The menu closes a moment after the push has begun rather than at the instant of the tap. The
  // weak pointer covers a screen that is gone by then.
  RunLoop::main().performAfter(0.2, [weak] {
    if (auto screen = weak.lock()) screen->closeMenu();
  });
}

// The chapter is stored first, while the screen is still in place. leaving_ is set before the pop,
// so that discussion and notice answers arriving later are dropped.
void CourseDetailViewController::backAction() {
  saveCurrentChapterID();
  closeMenu();
  leaving_ = true;
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

// A table that was never made is null here and so matches no caller. What is left after the three
// tests is the discussion table, and a list that has not arrived counts as 0 rows.
int64_t CourseDetailViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  if (&table == menuTable_.get()) return static_cast<int64_t>(moreArray_.size());
  if (&table == chapterTable_.get()) return course_ ? static_cast<int64_t>(course_->chapterList.size()) : 0;
  if (&table == noticeTable_.get()) return noticeData_ ? static_cast<int64_t>(noticeData_->size()) : 0;
  const std::optional<DiscussList>& list = isOnlyShowDelicate_ ? discussDelicateData_ : discussData_;
  return list ? static_cast<int64_t>(list->size()) : 0;
}

std::optional<CGFloat> CourseDetailViewController::heightForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (&table == menuTable_.get()) return kMenuRowHeight;
  if (&table == chapterTable_.get()) {
    // Headings get 55 points and the chapters below them 50; a row without a chapter is treated as
    // an ordinary one.
    const bool heading = course_ && at < course_->chapterList.size() && course_->chapterList[at] &&
                         course_->chapterList[at]->level == 1;
    return heading ? 55.0 : 50.0;
  }
  if (&table == noticeTable_.get()) {
    // A fixed height stands in when there is no notice to measure.
    if (!noticeData_ || at >= noticeData_->size() || !(*noticeData_)[at]) return 49.0;
    return CourseNoticeCell::getNoticeCellHeight(*(*noticeData_)[at], table.bounds().size.width);
  }
  return MyClassDiscussCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> CourseDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  const CGFloat width = table.bounds().size.width;
  if (&table == menuTable_.get()) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCourseHomeMoreCell);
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
  if (&table == chapterTable_.get()) {
    auto cell = std::dynamic_pointer_cast<CourseDetailChapterCell>(
        table.dequeueReusableCellWithIdentifier(CourseDetailChapterCell::kIdentifier));
    if (!cell) cell = std::make_shared<CourseDetailChapterCell>(UITableViewCellStyleDefault,
                                                                CourseDetailChapterCell::kIdentifier);
    if (course_ && at < course_->chapterList.size() && course_->chapterList[at]) {
      const auto& chapter = course_->chapterList[at];
      const int64_t row = indexPath.row;
      // No row is marked until progress has come. After that the current row is marked; index 0
      // marks rows 0 and 1, while index 3 marks row 3 alone.
      const bool current =
          clazzProgress_ && (row == currentChapterIndex_ || (currentChapterIndex_ == 0 && row <= 1));
      cell->setChapter(chapter, isLock(*chapter), clazzProgress_.get(), current, row);
    }
    return cell;
  }
  if (&table == noticeTable_.get()) {
    auto cell = std::dynamic_pointer_cast<CourseNoticeCell>(table.dequeueReusableCellWithIdentifier("noticeCell"));
    if (!cell) {
      cell = CourseNoticeCell::create(UITableViewCellStyleDefault, width, "noticeCell");
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    if (noticeData_ && at < noticeData_->size() && (*noticeData_)[at]) cell->setData(*(*noticeData_)[at]);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MyClassDiscussCell>(
      table.dequeueReusableCellWithIdentifier(kCourseHomeDiscussCell));
  if (!cell) cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, width, kCourseHomeDiscussCell);
  const std::optional<DiscussList>& list = isOnlyShowDelicate_ ? discussDelicateData_ : discussData_;
  // A discussion holds only its chapter's ID, so the text to display is looked up in the course
  // for each row.
  if (list && at < list->size() && (*list)[at]) cell->setData((*list)[at], getChapterIndexString((*list)[at]->chapterID));
  return cell;
}

void CourseDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // The highlight is removed at once, so no row stays grey when the user comes back.
  table.deselectRowAtIndexPath(indexPath, false);
  const size_t at = static_cast<size_t>(indexPath.row);
  if (&table == menuTable_.get()) {
    menuEntrySelected(at);
    return;
  }
  if (&table == chapterTable_.get()) {
    chapterRowSelected(indexPath.row);
    return;
  }
  // Notice rows lead nowhere from here.
  if (&table == noticeTable_.get()) return;
  // The same choice of list as in numberOfRowsInSection and cellForRowAtIndexPath; if they
  // differed, a tap would open another discussion than the one shown.
  const std::optional<DiscussList>& list = isOnlyShowDelicate_ ? discussDelicateData_ : discussData_;
  if (!list || at >= list->size()) return;
  auto detail = DiscussDetailViewController::initWithCourse(course_, clazz_, (*list)[at]);
  detail->setTitle(DiscussDetailViewController::kTitle);
  detail->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(detail, true);
}

// Remembers where the drag began; the two handlers below compare their offsets with it.
void CourseDetailViewController::scrollViewWillBeginDragging(UIScrollView& scroll) {
  if (&scroll == discussTable_.get()) discuss_contentOffsetY = scroll.contentOffset().y;
  if (&scroll == noticeTable_.get()) notice_contentOffsetY = scroll.contentOffset().y;
}

// Decides about the bottom bar as the finger lifts. More than 5 points towards the end of the list
// hides it, more than 5 back shows it: from 100 to 140 hides, from 100 to 97 does nothing.
void CourseDetailViewController::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  const bool discussList = &scroll == discussTable_.get();
  if (!discussList && &scroll != noticeTable_.get()) return;
  const double start = discussList ? discuss_contentOffsetY : notice_contentOffsetY;
  // Written through the reference because scrollViewDidEndDecelerating needs the lift position as
  // well.
  double& end = discussList ? discuss_oldContentOffsetY : notice_oldContentOffsetY;
  end = scroll.contentOffset().y;
  // The list must be longer than the whole page. One that fits would hardly scroll with the bar
  // hidden, so the user could not bring the bar back.
  const bool tall = scroll.contentSize().height > pager_->bounds().size.height;
  if (end - start > 5 && tall) {
    hideOrShowBar(discussList, true);
  } else if (start - end > 5 && tall) {
    hideOrShowBar(discussList, false);
  }
}

// Catches flicks too short for the 5-point test. Starting at 100, lifting at 103 and gliding to
// 200 hides the bar, because drag and glide went the same way. If the glide ends against the
// direction of the drag, nothing happens.
void CourseDetailViewController::scrollViewDidEndDecelerating(UIScrollView& scroll) {
  const bool discussList = &scroll == discussTable_.get();
  if (!discussList && &scroll != noticeTable_.get()) return;
  const double start = discussList ? discuss_contentOffsetY : notice_contentOffsetY;
  const double end = discussList ? discuss_oldContentOffsetY : notice_oldContentOffsetY;
  double& now = discussList ? discuss_newContentOffsetY : notice_newContentOffsetY;
  now = scroll.contentOffset().y;
  const bool tall = scroll.contentSize().height > pager_->bounds().size.height;
  if (now > end && end > start && tall) {
    hideOrShowBar(discussList, true);
  } else if (now < end && end < start && tall) {
    hideOrShowBar(discussList, false);
  }
}

void CourseDetailViewController::scrollViewDidScroll(UIScrollView& scroll) {
  // The lists report their vertical scrolling here too, since this object is their delegate; only
  // the pager counts.
  if (&scroll != pager_.get()) return;
  const CGFloat W = view()->bounds().size.width;
  const CGFloat n = static_cast<CGFloat>(segmentButtons_.size());
  const CGPoint offset = scroll.contentOffset();
  if (offset.x > 0) {
    CGRect frame = indicator_->frame();
    // Dividing by the number of segments scales the pager's path down to the bar: with two
    // segments of 160, an offset of 160 puts the indicator at 80, halfway to the second button.
    frame.origin.x = offset.x / n;
    indicator_->setFrame(frame);
  }
  // Only an offset of exactly whole pages selects a segment, so a swipe changes it on arrival and
  // not halfway. Testing W first keeps a view without width out of the division.
  if (W > 0 && offset.y == 0 && std::fmod(offset.x, W) == 0) {
    const int64_t page = static_cast<int64_t>(offset.x / W);
    // After a swipe the index is still the old one, and this call brings the buttons up to date;
    // after a tap it usually matches already.
    if (page != currSelectedIndex_) setCurrentSegmentWithIndex(page);
  }
}
