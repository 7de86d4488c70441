/*
 * Shows a class's discussions in a table with a bottom bar that switches between all of them and
 * the best ones and opens the composer. Each of the two lists has its own data, loading flag and
 * request counter, and isOnlyShowDelicate_ picks the one the table reads through shownList.
 * Loading runs from loadData, which skips a list already being fetched, to request, which calls
 * the service in the background, to apply, which stores the answer and reloads the table if that
 * list is on show. Dragging the table hides or brings back the bottom bar.
 */
#include "app/course/screens/older/MyClassDiscussViewController.h"

#include "app/course/data/CourseClassLookup.h"
#include "app/course/screens/older/DiscussDetailViewController.h"
#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/older/MyClassDiscussCell.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Discuss.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/course/data/service/CourseDiscussions.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

// Course and class are never left null: empty records stand in, because request dereferences both.
// The chapter may stay null, and the lists are then requested without a chapter id.
std::shared_ptr<MyClassDiscussViewController> MyClassDiscussViewController::initWithCourse(
    std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz, std::shared_ptr<Chapter> chapter, int64_t type) {
  auto screen = std::make_shared<MyClassDiscussViewController>();
  screen->course_ = course ? std::move(course) : std::make_shared<Course>();
  screen->clazz_ = clazz ? std::move(clazz) : std::make_shared<Clazz>();
  screen->chapter_ = std::move(chapter);
  screen->type_ = type;
  screen->setHidesBottomBarWhenPushed(true);
  return screen;
}

void MyClassDiscussViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, W, H, T] = CourseScreenRoot::of(*this, ScreenParts::barHeight());
  auto self = std::static_pointer_cast<MyClassDiscussViewController>(sharedController());
  // The bar and button handlers take this weak reference, since the screen owns the views that own
  // them.
  const std::weak_ptr<MyClassDiscussViewController> weak = self;

  tableView_ = DiscussScreenParts::addTable(root, CGRectMake(0, T, W, H - T - kBottomBarHeight), self, self);

  toolbar_ = DiscussScreenParts::addTitleBar(root, title(), [weak] {
    if (auto screen = weak.lock()) screen->backAction();
  });
  // 34 points high from T - 39, the title ends 5 points above the bar's lower edge; 70 points stay
  // free on either side, which clears the 65-point back button.
  toolbar_->setTitleFrame(CGRectMake(70, T - 39, W - 140, 34));

  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, H - kBottomBarHeight, W, kBottomBarHeight));
  bottomBar_->setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
  bottomBar_->layer().setBorderWidth(0.5);
  bottomBar_->layer().setBorderColor(UIColor::colorWithRGB255(229, 229, 229));
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  const UIColor dark = UIColor::colorWithRGB255(51, 51, 51);
  essenceButton_ = DiscussScreenParts::essenceButton(kBottomBarHeight);
  essenceButton_->setBackgroundColor(UIColor::clearColor());
  essenceButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showEssenceOrAll();
  }, UIControlEventTouchUpInside);
  bottomBar_->addSubview(essenceButton_);
  newButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  newButton_->setFrame(CGRectMake(W - 100, 0, 100, kBottomBarHeight));
  newButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
  newButton_->setImage(UIImage::imageNamed("Course.bundle/new_discuss_green.png"), UIControlStateNormal);
  newButton_->setImageEdgeInsets(UIEdgeInsetsMake(0, -5, 0, 0));
  newButton_->setTitle("新建讨论", UIControlStateNormal);
  newButton_->titleLabel()->setFont(getDefaultFontWithSize(16));
  newButton_->setTitleEdgeInsets(UIEdgeInsetsMake(0, -5, 0, -10));
  newButton_->setTitleColor(dark, UIControlStateNormal);
  newButton_->setBackgroundColor(UIColor::clearColor());
  newButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->newDiscussAction();
  }, UIControlEventTouchUpInside);
  bottomBar_->addSubview(newButton_);
  root.addSubview(bottomBar_);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centred on the table's area between the title bar and the bottom bar, not on the whole screen.
  activityIndicator_->setCenter(CGPointMake(W / 2, T + (H - T - kBottomBarHeight) / 2));
  activityIndicator_->setHidesWhenStopped(true);
  root.addSubview(activityIndicator_);

  // Here the course and class are not known yet, so the first load waits for the lookup, and the
  // return below keeps a request from going out with the empty records. If the lookup finds no
  // course or no class, nothing is loaded.
  if (lookUpFirstClass_) {
    CourseClassLookup::firstClass(false, [self](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
      if (!course || !clazz) return;
      self->course_ = std::move(course);
      self->clazz_ = std::move(clazz);
      self->loadData(false, true, false);
    });
    return;
  }
  // Both lists are fetched at the start, so the switch can show the other one without waiting once
  // its answer is in.
  loadData(false, true, false);
}

const DiscussList* MyClassDiscussViewController::shownList() const {
  // An absent list means no answer has been stored yet and gives null; an empty list is an answer
  // with no rows. The pointer leads into the member itself, so it must not be kept past the next
  // apply, which may replace the list.
  const std::optional<DiscussList>& list = isOnlyShowDelicate_ ? discussDelicateData_ : discussData_;
  return list ? &*list : nullptr;
}

void MyClassDiscussViewController::loadData(bool best, bool both, bool switching) {
  // One guard per list: a list whose request runs is not asked again.
  if (both) {
    // With `both` set, `best` is not looked at. If just one list is being fetched, the other is
    // still requested: with the best list under way, only the full list is asked for.
    if (isLoadingDelicateData_ && isLoadingDiscussData_) return;
    if (switching) activityIndicator_->stopAnimating();
    if (!isLoadingDelicateData_) request(true);
    if (!isLoadingDiscussData_) request(false);
  } else {
    // A list already on its way leaves the spinner as it is, even on a switch.
    if (isLoading(best)) return;
    if (switching) activityIndicator_->stopAnimating();
    request(best);
  }
  if (switching) {
    // A switch starts the spinner even when the list is already on show, because it is being
    // fetched again; apply stops it once neither list is loading.
    activityIndicator_->startAnimating();
  } else {
    updateSpinner();
  }
}

void MyClassDiscussViewController::updateSpinner() {
  // Only a list waiting for its first answer starts the spinner. Fetching one again over rows
  // already held, as after publishing, starts nothing, and a spinner that is already running goes
  // on until both lists are idle.
  const bool waiting = (isLoadingDiscussData_ && !discussData_) || (isLoadingDelicateData_ && !discussDelicateData_);
  if (waiting) {
    activityIndicator_->startAnimating();
  } else if (!isLoadingDiscussData_ && !isLoadingDelicateData_) {
    activityIndicator_->stopAnimating();
  }
}

// Sets the list's loading flag and draws a new request number before the work is queued. Callers
// check the flag first; this method does not.
void MyClassDiscussViewController::request(bool best) {
  (best ? isLoadingDelicateData_ : isLoadingDiscussData_) = true;
  // The number travels with the request. If the counter has gone from 3 to 4 when answer 3
  // arrives, apply discards it.
  const int64_t generation = ++(best ? delicateRequests_ : discussRequests_);
  const std::string clazzId = clazz_->ID;
  const std::optional<std::string> chapterId = chapter_ ? std::optional<std::string>(chapter_->ID) : std::nullopt;
  // The course is copied by value, as are the ids, so the background work reads nothing that the
  // screen may change meanwhile.
  const Course course = *course_;
  // The reply holds the screen strongly, so it lives until the answer has been applied, even if it
  // was popped before.
  auto self = std::static_pointer_cast<MyClassDiscussViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [best, clazzId, chapterId, course] {
        return best ? CourseDiscussions::delicateDiscussWithClazzId(clazzId, chapterId, course)
                    : CourseDiscussions::discussWithClazzId(clazzId, chapterId, course);
      },
      [self, best, generation](CourseAnswer<DiscussList> answer) { self->apply(best, generation, std::move(answer)); });
}

void MyClassDiscussViewController::apply(bool best, int64_t generation, CourseAnswer<DiscussList> answer) {
  // Counts every answer, including those the next check discards.
  ++(best ? delicateAnswers_ : discussAnswers_);
  // Only the answer of the list's last request counts.
  if (generation != (best ? delicateRequests_ : discussRequests_)) return;
  (best ? isLoadingDelicateData_ : isLoadingDiscussData_) = false;
  // Comes after the flag is cleared, and tests both flags, so the spinner keeps turning while the
  // other list is still loading.
  if (!isLoadingDiscussData_ && !isLoadingDelicateData_) activityIndicator_->stopAnimating();
  // The answer holds one of several alternatives, and a captcha demand counts only when its
  // pointer is set. The list keeps its old rows, and as the loading flag is already down, a later
  // load can ask again.
  if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
    DiscussScreenParts::presentCaptcha(*this, **demand);
    return;
  }
  auto* list = std::get_if<DiscussList>(&answer);
  // An answer that is neither a demand nor a list leaves the stored rows in place.
  if (!list) return;
  (best ? discussDelicateData_ : discussData_) = std::move(*list);
  // An answer for the list not on show is stored without touching the table; showEssenceOrAll
  // reloads when the user switches to it.
  if (best == isOnlyShowDelicate_) loadDataOK();
}

void MyClassDiscussViewController::loadDataOK() { tableView_->reloadData(); }

void MyClassDiscussViewController::showEssenceOrAll() {
  // Flipped first, because shownList, and through it the table's data source, follows this flag.
  isOnlyShowDelicate_ = !isOnlyShowDelicate_;
  essenceButton_->setSelected(isOnlyShowDelicate_);
  // Scrolling to row 0 needs that row to exist, so an empty table skips it.
  if (tableView_->numberOfSections() > 0 && tableView_->numberOfRowsInSection(0) > 0)
    tableView_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0), UITableViewScrollPositionTop, false);
  // The chosen list shows at once, as far as it has come.
  loadDataOK();
  // The chosen list is then fetched again, and apply replaces the rows when the answer comes.
  loadData(isOnlyShowDelicate_, false, true);
}

std::string MyClassDiscussViewController::getChapterIndexString(const std::string& chapterId) const {
  // An empty result makes the row show the creator's name without a chapter.
  return course_ ? course_->indexStringOfChapter(chapterId) : "";
}

void MyClassDiscussViewController::newDiscussAction() {
  auto composer = DiscussNewViewController::initWithCourse(
      course_, clazz_, chapter_ ? std::optional<std::string>(chapter_->ID) : std::nullopt);
  // As the composer's delegate this screen is told through publishDiscussFinished when a
  // discussion has been published.
  composer->setDelegate(std::static_pointer_cast<MyClassDiscussViewController>(sharedController()));
  if (UINavigationController* nav = navigationController()) nav->pushViewController(composer, true);
}

// Fetches only the full list. If the best list is on show, the new rows are stored and appear
// after the next switch.
void MyClassDiscussViewController::publishDiscussFinished() { loadData(false, false, false); }

int64_t MyClassDiscussViewController::numberOfRowsInSection(UITableView&, int64_t) {
  const DiscussList* list = shownList();
  return list ? static_cast<int64_t>(list->size()) : 0;
}

std::shared_ptr<UITableViewCell> MyClassDiscussViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MyClassDiscussCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // A new cell takes the table's present width for its layout and its title measuring.
  if (!cell) cell = MyClassDiscussCell::create(UITableViewCellStyleDefault, table.bounds().size.width, kCellIdentifier);
  const DiscussList* list = shownList();
  const size_t at = static_cast<size_t>(indexPath.row);
  // A row beyond the list, or a null entry, sets no data on the cell.
  if (list && at < list->size() && (*list)[at]) cell->setData((*list)[at], getChapterIndexString((*list)[at]->chapterID));
  return cell;
}

void MyClassDiscussViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  const DiscussList* list = shownList();
  const size_t at = static_cast<size_t>(indexPath.row);
  if (!list || at >= list->size()) return;
  auto detail = DiscussDetailViewController::initWithCourse(course_, clazz_, (*list)[at]);
  detail->setTitle(DiscussDetailViewController::kTitle);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(detail, true);
}

void MyClassDiscussViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
  // The offset where the drag began; the 5-point rule in scrollViewDidScroll measures from here.
  contentOffsetY_ = scrollView.contentOffset().y;
}

void MyClassDiscussViewController::scrollViewDidEndDragging(UIScrollView& scrollView, bool) {
  // The offset where the finger was lifted; compared with the start of the drag it gives the
  // direction while the table coasts on.
  oldContentOffsetY_ = scrollView.contentOffset().y;
}

void MyClassDiscussViewController::scrollViewDidScroll(UIScrollView& scrollView) {
  const CGFloat y = scrollView.contentOffset().y;
  newContentOffsetY_ = y;
  // The bar moves only when the content is taller than the area below the title bar: in a view 568
  // high with a bar of 64, more than 504 points.
  const bool tall = scrollView.contentSize().height > view()->bounds().size.height - ScreenParts::barHeight();
  if (!tall) return;
  // True while the table coasts on downwards after a drag that itself ended further down than it
  // began; the branch below is the same for the way up.
  if (y > oldContentOffsetY_ && oldContentOffsetY_ > contentOffsetY_) {
    hideOrShowBottomBar(true);
  } else if (y < oldContentOffsetY_ && oldContentOffsetY_ < contentOffsetY_) {
    hideOrShowBottomBar(false);
  }
  // Read again, because the calls above may have resized the table, which can move its offset.
  const CGFloat again = scrollView.contentOffset().y;
  // With a drag begun at 100, an offset of 106 hides the bar and 94 brings it back; from 95 to 105
  // this rule does nothing.
  if (again - contentOffsetY_ > 5) {
    hideOrShowBottomBar(true);
    return;
  }
  if (contentOffsetY_ - again > 5) hideOrShowBottomBar(false);
}

void MyClassDiscussViewController::hideOrShowBottomBar(bool hide) {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat T = ScreenParts::barHeight();
  // Bar and table take the same shift, so the table's foot, T + (H - T - bar + shift), stays on
  // the bar's top edge, H - bar + shift. The frames are computed from the view's size and not from
  // the current ones, so repeated calls during a scroll do not add up.
  const CGFloat shift = hide ? kBottomBarHeight : 0;
  UIView::animateWithDuration(0.2, [this, W, H, T, shift] {
    bottomBar_->setFrame(CGRectMake(0, H - kBottomBarHeight + shift, W, kBottomBarHeight));
    tableView_->setFrame(CGRectMake(0, T, W, H - T - kBottomBarHeight + shift));
  });
}

void MyClassDiscussViewController::backAction() {
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
