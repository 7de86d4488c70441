/*
 * Loads a course home's discussions and notices, fills their two tables, opens composers and
 * discussion details, and slides a bottom bar in or out as a list scrolls. attach has to run
 * before a discussion load or toggle, because those use the discussion table and its spinner
 * without a null check. A load sets its in-flight flag, fetches on a global queue, then stores the
 * answer and reloads the table; while the flag is set, another load of the same list returns at
 * once. One table serves both the full and the essence discussions, and isOnlyShowDelicate_ picks
 * which it shows. The notice table may be absent.
 */
#include "app/course/screens/older/CourseHomeBoards.h"

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/older/CourseNoticeCell.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/older/DiscussDetailViewController.h"
#include "app/course/screens/older/MyClassDiscussCell.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace {

// Each identifier is used both to dequeue a cell and to create one. The two uses have to match, or
// cells would never be found for reuse.
constexpr const char* kCourseHomeDiscussCell = "discussCell";
constexpr const char* kCourseHomeNoticeCell = "noticeCell";

}  // namespace

CourseHomeBoards::CourseHomeBoards(Host host) : host_(std::move(host)) {}

// Takes over the tables and adds a spinner and a bottom bar for each. The discussion table is
// required; a null notice table ends the setup early and leaves the notice spinner and bar null.
// shared_from_this means the object must already be held by a shared_ptr, so this work can't move
// into the constructor.
void CourseHomeBoards::attach(const std::shared_ptr<UIScrollView>& pager,
                              const std::shared_ptr<UITableView>& discussTable,
                              const std::shared_ptr<UITableView>& noticeTable) {
  pager_ = pager;
  discussTable_ = discussTable;
  noticeTable_ = noticeTable;
  const auto lists = shared_from_this();
  for (const auto& table : {discussTable_, noticeTable_}) {
    if (!table) continue;
    table->setDataSource(lists);
    table->setDelegate(lists);
  }
  discussSpinner_ = addSpinner(*discussTable_);
  const CGRect discussFrame = discussTable_->frame();
  // The bar sits directly under its list and at the same x, so it lands on that list's page of the
  // pager. This agrees with the shown position in hideOrShowBar when the table comes in kBarHeight
  // shorter than the page.
  discussBar_ = makeBottomBar(CGRectMake(discussFrame.origin.x, CGRectGetMaxY(discussFrame), discussFrame.size.width,
                                         kBarHeight),
                              true);
  pager->addSubview(discussBar_);
  if (!noticeTable_) return;
  noticeSpinner_ = addSpinner(*noticeTable_);
  const CGRect noticeFrame = noticeTable_->frame();
  noticeBar_ = makeBottomBar(
      CGRectMake(noticeFrame.origin.x, CGRectGetMaxY(noticeFrame), noticeFrame.size.width, kBarHeight), false);
  pager->addSubview(noticeBar_);
}

std::shared_ptr<UIActivityIndicatorView> CourseHomeBoards::addSpinner(UITableView& table) {
  const CGSize size = table.frame().size;
  auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner->setFrame(CGRectMake(0, 0, 20, 20));
  // The centre is worked out once, from the table's frame at this moment; hideOrShowBar later
  // changes the table's height without moving the spinner.
  spinner->setCenter(CGPointMake(size.width / 2, size.height / 2));
  spinner->setHidesWhenStopped(true);
  table.addSubview(spinner);
  return spinner;
}

std::shared_ptr<UIView> CourseHomeBoards::makeBottomBar(CGRect frame, bool discussion) {
  // The button handlers get a weak pointer. This object owns the bar and the bar holds its
  // buttons, so a shared pointer in a handler would close an ownership cycle.
  const std::weak_ptr<CourseHomeBoards> weak = shared_from_this();
  const UIColor line = UIColor::colorWithRGB255(229, 229, 229);
  auto bar = std::make_shared<ToolbarWithTitle>(frame);
  bar->setHaveBackground(false);
  bar->setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
  bar->layer().setBorderWidth(0.5);
  bar->layer().setBorderColor(line);
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51);
  // Only the discussion bar gets the essence button, and showEssenceOrAll relies on essenceButton_
  // having been set here.
  if (discussion) {
    essenceButton_ = DiscussScreenParts::essenceButton(kBarHeight);
    essenceButton_->addTarget(guardedBy(weak, &CourseHomeBoards::showEssenceOrAll), UIControlEventTouchUpInside);
    bar->addSubview(essenceButton_);
  }
  auto newButton = UIButton::buttonWithType(UIButtonTypeCustom);
  // A 100 point wide button flush with the right edge: in a bar 375 wide it starts at x 275.
  newButton->setFrame(CGRectMake(frame.size.width - 100, 0, 100, kBarHeight));
  newButton->setImage(UIImage::imageNamed("Course.bundle/new_discuss_green.png"), UIControlStateNormal);
  newButton->setImageEdgeInsets(UIEdgeInsetsMake(0, -5, 0, 0));
  newButton->setTitle(discussion ? "新建讨论" : "新建通知", UIControlStateNormal);
  newButton->titleLabel()->setFont(getDefaultFontWithSize(16));
  newButton->setTitleEdgeInsets(UIEdgeInsetsMake(0, -5, 0, -10));
  newButton->setTitleColor(dark, UIControlStateNormal);
  newButton->addTarget(guardedBy(weak, discussion ? &CourseHomeBoards::newDiscussAction
                                                  : &CourseHomeBoards::newNoticeAction),
                       UIControlEventTouchUpInside);
  bar->addSubview(newButton);
  return bar;
}

// --- the loads ---

void CourseHomeBoards::updateDiscussSpinner(bool fromToggle) {
  // A toggle restarts the spinner even when the chosen list is already loaded, since its rows may
  // be replaced by the coming answer.
  if (fromToggle) {
    discussSpinner_->stopAnimating();
    discussSpinner_->startAnimating();
    return;
  }
  // Other loads show the spinner only while a list with no data yet is in flight. A refresh over
  // existing rows, such as the one after publishing, leaves them undisturbed. The flags are read
  // here, so getDiscussData sets its flag before calling this.
  if ((isLoadingDiscussData_ && !discussData_) || (isLoadingDelicateData_ && !discussDelicateData_))
    discussSpinner_->startAnimating();
}

// Loads the essence list when best is true, otherwise the full list. Each has its own flag, so the
// two may be in flight together, while a repeated request for the same one is dropped before it
// touches the spinner.
void CourseHomeBoards::getDiscussData(bool best, bool fromToggle) {
  bool& loading = best ? isLoadingDelicateData_ : isLoadingDiscussData_;
  if (loading) return;
  loading = true;
  updateDiscussSpinner(fromToggle);
  // The id and the course are copied before the work is queued, so the background lambda doesn't
  // reach through the host. Both host objects have to be non-null here.
  const std::string clazzId = host_.clazz()->ID;
  const Course course = *host_.course();
  // The reply lambda holds this shared pointer, which keeps the lists alive until the answer has
  // been handled.
  const auto lists = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [best, clazzId, course] {
        return best ? CourseDiscussions::delicateDiscussWithClazzId(clazzId, std::nullopt, course)
                    : CourseDiscussions::discussWithClazzId(clazzId, std::nullopt, course);
      },
      [lists, best](CourseAnswer<DiscussList> answer) {
        // Counted before the answer is examined, so captcha demands and failures count as answers
        // too.
        ++(best ? lists->delicateAnswered_ : lists->discussAnswered_);
        // A demand that is held but empty doesn't enter this branch: it goes on to clear the flag
        // and, with no list in the answer, stores nothing.
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          // This list's own flag is still set at this point, so the spinner keeps turning exactly
          // when the other list's flag is set as well.
          if (!(lists->isLoadingDiscussData_ && lists->isLoadingDelicateData_)) lists->discussSpinner_->stopAnimating();
          const std::weak_ptr<CourseHomeBoards> weak = lists;
          // The in-flight flag is left set and handed over as the release callback. Until that
          // runs, further loads of this list return at once instead of sending another request
          // while the captcha is pending.
          lists->host_.captcha(**demand, guardedBy(weak, [best](CourseHomeBoards& boards) {
                                 (best ? boards.isLoadingDelicateData_ : boards.isLoadingDiscussData_) = false;
                               }));
          return;
        }
        (best ? lists->isLoadingDelicateData_ : lists->isLoadingDiscussData_) = false;
        if (!(lists->isLoadingDiscussData_ && lists->isLoadingDelicateData_)) lists->discussSpinner_->stopAnimating();
        auto* list = std::get_if<DiscussList>(&answer);
        // A failed load keeps the rows already shown, and a host that is leaving gets no table
        // update. The flag was cleared above, so a later call can try again.
        if (!list || lists->host_.leaving()) return;
        (best ? lists->discussDelicateData_ : lists->discussData_) = std::move(*list);
        // Reloading is right even if the answer belongs to the list not on display, because the
        // data source reads through shownDiscussions.
        lists->discussTable_->reloadData();
      });
}

// Works like getDiscussData with a single flag. It also runs without a notice table: the data is
// stored, and the spinner and reload steps are skipped.
void CourseHomeBoards::getNoticeData() {
  if (isLoadingNoticeData_) return;
  isLoadingNoticeData_ = true;
  if (noticeSpinner_ && !noticeData_) noticeSpinner_->startAnimating();
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  // With no user id the request carries an empty string.
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  const std::string courseId = host_.course()->ID;
  const std::string clazzId = host_.clazz()->ID;
  const std::string ut = host_.taught() ? "t" : "s";
  const auto lists = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [schoolId, courseId, clazzId, userId, ut] {
        return CourseApi::getClazzNotice(schoolId, courseId, clazzId, userId, ut);
      },
      [lists](CourseAnswer<NoticeList> answer) {
        ++lists->noticeAnswered_;
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          if (lists->noticeSpinner_) lists->noticeSpinner_->stopAnimating();
          const std::weak_ptr<CourseHomeBoards> weak = lists;
          lists->host_.captcha(**demand, guardedBy(weak, [](CourseHomeBoards& boards) {
                                 boards.isLoadingNoticeData_ = false;
                               }));
          return;
        }
        // Cleared on success and failure alike, but not on the captcha path above, where the
        // release callback does it.
        lists->isLoadingNoticeData_ = false;
        if (lists->noticeSpinner_) lists->noticeSpinner_->stopAnimating();
        auto* list = std::get_if<NoticeList>(&answer);
        if (!list || lists->host_.leaving()) return;
        lists->noticeData_ = std::move(*list);
        if (lists->noticeTable_) lists->noticeTable_->reloadData();
      });
}

void CourseHomeBoards::showEssenceOrAll() {
  // Flipped before the reload below, since the row count and the cells are chosen by this flag.
  isOnlyShowDelicate_ = !isOnlyShowDelicate_;
  essenceButton_->setSelected(isOnlyShowDelicate_);
  // Row 0 has to exist before the table can scroll to it; an empty list skips the step.
  if (discussTable_->numberOfSections() > 0 && discussTable_->numberOfRowsInSection(0) > 0)
    discussTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPositionTop, false);
  // The chosen list shows at once, as far as it has come.
  discussTable_->reloadData();
  // Each toggle also asks for the chosen list again, so rows kept from an earlier load are only a
  // stopgap. If that list is already in flight, the pending answer serves instead.
  getDiscussData(isOnlyShowDelicate_, true);
}

// Gives the chapter label for a discussion cell, or an empty string when the host has no course.
std::string CourseHomeBoards::getChapterIndexString(const std::string& chapterId) const {
  const std::shared_ptr<Course> course = host_.course();
  return course ? course->indexStringOfChapter(chapterId) : "";
}

// --- the composers ---

void CourseHomeBoards::newDiscussAction() {
  auto composer = DiscussNewViewController::initWithCourse(host_.course(), host_.clazz(), std::nullopt);
  // The composer is given a weak reference for reporting back, so it doesn't need to own the
  // lists.
  composer->setDelegate(weak_from_this());
  composer->setHidesBottomBarWhenPushed(true);
  host_.push(composer);
}

void CourseHomeBoards::newNoticeAction() {
  auto composer = std::make_shared<PublishNoticeViewController>();
  composer->setDelegate(weak_from_this());
  composer->setCourse(host_.course());
  composer->setClazz(host_.clazz());
  host_.push(composer);
}

// Refetches the full list even while the essence list is on display; the essence list is fetched
// again at the next toggle to it.
void CourseHomeBoards::publishDiscussFinished() { getDiscussData(false, false); }
void CourseHomeBoards::publishNoticeFinished() { getNoticeData(); }

// --- the bars ---

CGFloat CourseHomeBoards::pageHeight() const {
  // The pager is held weakly, and once it is gone the height reads as 0.
  const std::shared_ptr<UIScrollView> pager = pager_.lock();
  return pager ? pager->bounds().size.height : 0;
}

// Moves the bar and resizes the list together so that they always fill the page. With a page 600
// high and a bar of, say, 50, showing puts the bar at y 550 under a list 550 high; hiding puts it
// at y 600, just below the page, and the list takes all 600.
void CourseHomeBoards::hideOrShowBar(bool discussList, bool hide) {
  UITableView* list = discussList ? discussTable_.get() : noticeTable_.get();
  UIView* bar = discussList ? discussBar_.get() : noticeBar_.get();
  if (!list || !bar) return;
  const CGFloat P = pageHeight();
  const auto lists = shared_from_this();
  // list and bar are raw pointers; capturing lists keeps their owner alive while the animation
  // block exists.
  UIView::animateWithDuration(0.2, [lists, list, bar, P, hide] {
    CGRect barFrame = bar->frame();
    barFrame.origin.y = hide ? P : P - kBarHeight;
    bar->setFrame(barFrame);
    CGRect listFrame = list->frame();
    listFrame.size.height = hide ? P : P - kBarHeight;
    list->setFrame(listFrame);
  });
}

// Records where the drag began. The two handlers below compare later offsets with it, separately
// for each list.
void CourseHomeBoards::scrollViewWillBeginDragging(UIScrollView& scroll) {
  if (&scroll == discussTable_.get()) discuss_contentOffsetY = scroll.contentOffset().y;
  if (&scroll == noticeTable_.get()) notice_contentOffsetY = scroll.contentOffset().y;
}

// Decides at finger lift: more than 5 points towards later rows hides the bar, more than 5 back
// shows it. From 100 to 130 hides it; from 100 to 104 changes nothing yet.
void CourseHomeBoards::scrollViewDidEndDragging(UIScrollView& scroll, bool) {
  const bool discussList = &scroll == discussTable_.get();
  if (!discussList && &scroll != noticeTable_.get()) return;
  const double start = discussList ? discuss_contentOffsetY : notice_contentOffsetY;
  double& end = discussList ? discuss_oldContentOffsetY : notice_oldContentOffsetY;
  // end is a reference to the field, so the lift offset is kept for scrollViewDidEndDecelerating.
  end = scroll.contentOffset().y;
  // Content that fits within the page never moves the bar.
  const bool tall = scroll.contentSize().height > pageHeight();
  if (end - start > 5 && tall) {
    hideOrShowBar(discussList, true);
  } else if (start - end > 5 && tall) {
    hideOrShowBar(discussList, false);
  }
}

// Catches short flicks that the 5 point threshold missed. The glide has to continue in the drag's
// direction: a start of 100, a lift at 104 and a rest at 180 hide the bar, while a rest at 90
// after the same lift leaves it as it is.
void CourseHomeBoards::scrollViewDidEndDecelerating(UIScrollView& scroll) {
  const bool discussList = &scroll == discussTable_.get();
  if (!discussList && &scroll != noticeTable_.get()) return;
  const double start = discussList ? discuss_contentOffsetY : notice_contentOffsetY;
  const double end = discussList ? discuss_oldContentOffsetY : notice_oldContentOffsetY;
  double& now = discussList ? discuss_newContentOffsetY : notice_newContentOffsetY;
  now = scroll.contentOffset().y;
  const bool tall = scroll.contentSize().height > pageHeight();
  if (now > end && end > start && tall) {
    hideOrShowBar(discussList, true);
  } else if (now < end && end < start && tall) {
    hideOrShowBar(discussList, false);
  }
}

// --- the lists ---

const std::optional<DiscussList>& CourseHomeBoards::shownDiscussions() const {
  // Either list is empty of value until its first successful load, which differs from a loaded
  // list with no entries; callers have to check before dereferencing.
  return isOnlyShowDelicate_ ? discussDelicateData_ : discussData_;
}

int64_t CourseHomeBoards::numberOfRowsInSection(UITableView& table, int64_t) {
  if (&table == noticeTable_.get()) return noticeData_ ? static_cast<int64_t>(noticeData_->size()) : 0;
  const std::optional<DiscussList>& list = shownDiscussions();
  return list ? static_cast<int64_t>(list->size()) : 0;
}

std::optional<CGFloat> CourseHomeBoards::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  if (&table == noticeTable_.get()) {
    // A fixed height stands in when the row has no notice behind it, so the measuring call never
    // dereferences a missing record.
    if (!noticeData_ || at >= noticeData_->size() || !(*noticeData_)[at]) return 49.0;
    return CourseNoticeCell::getNoticeCellHeight(*(*noticeData_)[at], table.bounds().size.width);
  }
  return MyClassDiscussCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> CourseHomeBoards::cellForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  const CGFloat width = table.bounds().size.width;
  if (&table == noticeTable_.get()) {
    // The cast also yields null when nothing could be dequeued, and a new cell is then made at the
    // table's current width.
    auto cell =
        std::dynamic_pointer_cast<CourseNoticeCell>(table.dequeueReusableCellWithIdentifier(kCourseHomeNoticeCell));
    if (!cell) {
      cell = CourseNoticeCell::create(UITableViewCellStyleDefault, width, kCourseHomeNoticeCell);
      cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    }
    if (noticeData_ && at < noticeData_->size() && (*noticeData_)[at]) cell->setData(*(*noticeData_)[at]);
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<MyClassDiscussCell>(table.dequeueReusableCellWithIdentifier(kCourseHomeDiscussCell));
  if (!cell) cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, width, kCourseHomeDiscussCell);
  const std::optional<DiscussList>& list = shownDiscussions();
  if (list && at < list->size() && (*list)[at]) cell->setData((*list)[at], getChapterIndexString((*list)[at]->chapterID));
  return cell;
}

void CourseHomeBoards::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  // Notice rows only lose their highlight; just the discussion rows open a detail page.
  if (&table == noticeTable_.get()) return;
  const size_t at = static_cast<size_t>(indexPath.row);
  const std::optional<DiscussList>& list = shownDiscussions();
  // The row is checked against the list currently chosen, as both the toggle and a finished load
  // can change what stands behind it.
  if (!list || at >= list->size()) return;
  auto detail = DiscussDetailViewController::initWithCourse(host_.course(), host_.clazz(), (*list)[at]);
  detail->setTitle(DiscussDetailViewController::kTitle);
  detail->setHidesBottomBarWhenPushed(true);
  host_.push(detail);
}
