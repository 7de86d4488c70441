/*
 * Loads pages of work or exam records on a background queue, lists them and decides what a tap, a
 * reminder cancel or a delete does to them. Page loads, single-row reloads, cancels and deletes
 * share one busy flag, so only one of them runs at a time, and each reply must clear it. A tap
 * stores the row's index; when the refresh notification has come in, the next load fetches just
 * that row's record again instead of a further page. Exams pass more checks than work before their
 * page opens, the last of them a request to the service. Replies hold a strong reference to the
 * screen, so it outlives its pending requests.
 */
#include "app/course/screens/older/StudentHomeWorkViewController.h"

#include <cmath>
#include <cstdio>

#include "app/course/screens/older/DiscussScreenParts.h"
#include "app/course/screens/pages/ChapterWorkViewController.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/data/records/StudentHomeWorkModel.h"
#include "app/course/data/records/VerificationModel.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/VeldoUserConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImageView.h"

namespace {

// The text of a finish standard for the prompt: "80" for 80, "62.5" for 62.5.
std::string homeWorkStandardText(double standard) {
  // The size limit is tested before the cast, so the value is in range for int64_t. NaN is not
  // equal to itself and falls through to the %g form.
  if (std::floor(standard) == standard && std::fabs(standard) < 1e15)
    return std::to_string(static_cast<int64_t>(standard));
  char text[32];
  std::snprintf(text, sizeof text, "%g", standard);
  return text;
}

// Milliseconds of a time text later than now.
bool homeWorkOpensLater(const std::string& milliseconds) {
  // The stored time is in milliseconds and the clock in seconds, hence the division. A time equal
  // to now counts as open.
  return Strings::doubleValue(milliseconds) / 1000 > Clock::nowSeconds();
}

}  // namespace

StudentHomeWorkViewController::StudentHomeWorkViewController() = default;

StudentHomeWorkViewController::~StudentHomeWorkViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// The stored word is sent to the service as the list type and also selects the title and the
// messages, so changing it after loading would mix both kinds in one list.
void StudentHomeWorkViewController::setConType(int64_t type) {
  if (type == 0) dataType_ = "work";
  if (type == 1) dataType_ = "exam";
}

void StudentHomeWorkViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  auto [root, W, H, T] = CourseScreenRoot::of(*this, ScreenParts::barHeight());
  const bool exam = dataType_ == "exam";
  // The button, the gesture and the table get a weak reference, because the screen's own views
  // hold them and a strong one would form a cycle that keeps the screen alive.
  const std::weak_ptr<StudentHomeWorkViewController> weak = self();

  topToolBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, T));
  topToolBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  topToolBar_->setTitle(exam ? "考试" : "作业");
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  // A bar taller than 44 points puts the button 20 points lower.
  back->setFrame(CGRectMake(0, T > 44 ? 29 : 9, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  const CGFloat shift = Device::isIphone6OrLater() ? 12 : 14;
  // Equal and opposite left and right insets move the image to the left without changing its
  // width.
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, -shift, 4, shift));
  back->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->goBack();
  }, UIControlEventTouchUpInside);
  topToolBar_->addSubview(back);
  root.addSubview(topToolBar_);

  tableView_ = UIMyTableView::create(CGRectMake(0, T, W, H - T));
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  tableView_->setBackgroundColor(UIColor::clearColor());
  tableView_->setRefreshViewType(UIMyTableView::kPullUpOnly);
  tableView_->setShowRefreshTimeLable(true);
  tableView_->enablePullUpRefresh();
  UITableView& inner = tableView_->tableView();
  inner.setSeparatorInset(UIEdgeInsetsZero);
  inner.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // An empty footer keeps the table from drawing separators for blank rows below the last record.
  auto clear = std::make_shared<UIView>(CGRectZero);
  clear->setBackgroundColor(UIColor::clearColor());
  inner.setTableFooterView(clear);
  tableView_->setDataSource(weak);
  tableView_->setDelegate(weak);
  root.addSubview(tableView_);

  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->goBack();
  });
  swipe->setDirection(UISwipeGestureRecognizerDirectionRight);
  root.addGestureRecognizer(swipe);

  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake(0, 0, 20, 20));
  indicator_->setCenter(CGPointMake(W / 2, H / 2));
  indicator_->setHidesWhenStopped(true);
  root.addSubview(indicator_);

  messageView_ = MessageView::create(root.bounds());
  messageView_->setAlpha(0);
  root.addSubview(messageView_);

  // The notification loads nothing by itself. It only marks that the next load should fetch the
  // selected row again.
  NSNotificationCenter::defaultCenter().addObserver(
      self(), kRefreshRowNotification, nullptr,
      [](StudentHomeWorkViewController& screen, const NSNotification&) { screen.changeRefreshType(); });

  clearCacheView_ = std::make_shared<MessageCenterView>(CGRectMake((W - 110) / 2, (H - 68) / 2, 110, 68));
  clearCacheView_->setShowIndicator(true);
  clearCacheView_->setAlpha(0);
  root.addSubview(clearCacheView_);

  // Added once and kept transparent; a failed start check fades it in and taskViewGoBack fades it
  // out.
  belowView_ = std::make_shared<TaskFallsBelowView>(root.bounds());
  belowView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  belowView_->setDelegate(weak);
  belowView_->setAlpha(0);
  root.addSubview(belowView_);
}

void StudentHomeWorkViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // This runs on each appearance, also on return from a task page, which is when a pending
  // single-row reload is carried out.
  if (!verificationCodeGoBack_) refreshTableView();
}

void StudentHomeWorkViewController::refreshTableView() {
  // The spinner is left out for a single-row reload, where the list stays on screen and one row is
  // replaced.
  if (!isFromWebView_ && !isUpdating_) indicator_->startAnimating();
  loadHomeWork(false);
}

void StudentHomeWorkViewController::loadHomeWork(bool) {
  // A call during another load, cancel or delete is dropped, not queued.
  if (isUpdating_) return;
  isUpdating_ = true;
  const std::string userId = VeldoUserConfigInfo::getUserUID().value_or("");
  const std::string type = dataType_;
  // This stays unset when the selected row is out of range, its record is null or its ID is empty.
  // The worker then returns a default answer without asking the service.
  std::optional<int64_t> loadId;
  if (isFromWebView_) {
    const size_t at = static_cast<size_t>(selectedIndex_);
    if (at < data_.size() && data_[at] && !data_[at]->ID.empty()) loadId = Strings::integerValue(data_[at]->ID);
  }
  // The mode is copied so that the reply is handled the way the request was made, even if the
  // refresh notification arrives in between. User, type and offset are copied too, so the worker
  // never reads the screen's fields.
  const bool single = isFromWebView_;
  const int64_t offset = curMaxIndex_;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, type, single, loadId, offset]() -> CourseAnswer<Json, CourseCookieFailure> {
        if (single) {
          if (!loadId) return {};
          return CourseApi::getStudentHomeWork(userId, kPageSize, 0, *loadId, type);
        }
        return CourseApi::getStudentHomeWork(userId, kPageSize, offset, 0, type);
      },
      [screen, single](CourseAnswer<Json, CourseCookieFailure> answer) {
        // The spinner and the busy flag are reset before the reply is examined, so the early
        // returns below cannot leave the screen blocked.
        ++screen->loadsAnswered_;
        screen->indicator_->stopAnimating();
        screen->isUpdating_ = false;
        // A captcha during a single-row reload returns with isFromWebView_ still set, so the next
        // load tries that row again.
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->presentCaptcha(**demand, true);
          return;
        }
        if (!single) {
          screen->parseWorkData(answer);
          return;
        }
        const Json* list = std::get_if<Json>(&answer);
        const size_t at = static_cast<size_t>(screen->selectedIndex_);
        // The reply must hold at least one object and the index must still be in range; otherwise
        // the old record stays.
        if (list && list->is_array() && !list->empty() && (*list)[0].is_object() && at < screen->data_.size()) {
          screen->data_[at] = StudentHomeWorkModel::encapsulationFromDic((*list)[0]);
          screen->tableView_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(
                                                                     static_cast<int64_t>(at), 0)},
                                                                 UITableViewRowAnimationNone);
        }
        // Cleared even when no record came back, so the next load is a page load again.
        screen->isFromWebView_ = false;
      });
}

// Appends a page to the list and advances the offset. On a failure both stay as they were, so the
// next pull asks for the same page.
void StudentHomeWorkViewController::parseWorkData(const CourseAnswer<Json, CourseCookieFailure>& answer) {
  const Json* list = std::get_if<Json>(&answer);
  if (!list || !list->is_array()) {
    indicator_->stopAnimating();
    tableView_->loadDataFaild();
    displayMessageAtBottom(dataType_ == "exam" ? "获取考试列表出错" : "获取作业列表出错！");
    isUpdating_ = false;
    return;
  }
  for (const Json& item : *list) {
    // Entries that are not objects are skipped, so data_ can grow by less than the page's length.
    if (item.is_object()) data_.push_back(StudentHomeWorkModel::encapsulationFromDic(item));
  }
  indicator_->stopAnimating();
  if (!data_.empty()) {
    // A list that has records again shows them, not the empty notice.
    if (emptyNotice_) {
      emptyNotice_->removeFromSuperview();
      emptyNotice_.reset();
    }
    // A full page of 20 means more may follow. With 7 entries, or none after an earlier full page,
    // the table is told that everything is loaded.
    if (list->size() > 19) {
      tableView_->loadDataSucceed();
    } else {
      tableView_->reloadData();
      tableView_->hasLoadAll();
    }
    // The next offset is the number of records held: after pages of 20 and 7 it is 27.
    curMaxIndex_ = static_cast<int64_t>(data_.size());
  } else {
    showEmptyNotice();
  }
  isUpdating_ = false;
}

void StudentHomeWorkViewController::showEmptyNotice() {
  // At most one notice exists at a time; parseWorkData removes it once there are records.
  if (emptyNotice_) return;
  const CGRect list = tableView_->frame();
  const CGSize screen = view()->bounds().size;
  emptyNotice_ = std::make_shared<UIView>(CGRectMake(list.origin.x, list.origin.y, screen.width, screen.height));
  emptyNotice_->setBackgroundColor(UIColor::whiteColor());
  auto label = std::make_shared<UILabel>(CGRectMake(0, (screen.height - 20) / 2, screen.width, 20));
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(dataType_ == "exam" ? "您还没有需要进行的考试!" : "您还没有需要完成的作业!");
  emptyNotice_->addSubview(label);
  // Placed directly above the table, so the spinner, the toast and the overlays added after the
  // table still lie over it.
  view()->insertSubviewAbove(emptyNotice_, tableView_.get());
}

void StudentHomeWorkViewController::presentCaptcha(const VerificationModel& demand, bool fromPageLoad) {
  std::weak_ptr<VerificationCodeGoBackDelegate> delegate;
  // Only a captcha from a page load reports back. One from an exam's start check gets an empty
  // delegate, so leaving it does not change whether the list loads on appearance.
  if (fromPageLoad) delegate = self();
  DiscussScreenParts::presentCaptchaPage(*this, demand, delegate);
}

void StudentHomeWorkViewController::displayMessageAtBottom(const std::string& text) {
  lastToast_ = text;
  ++toastsShown_;
  // The message view covers the whole screen, so it must let touches through to the list beneath
  // it.
  messageView_->setUserInteractionEnabled(false);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->displayMessageAtBottom(text);
}

int64_t StudentHomeWorkViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(data_.size());
}

std::shared_ptr<UITableViewCell> StudentHomeWorkViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<StudentHomeWorkCell>(
      table.dequeueReusableCellWithIdentifier(StudentHomeWorkCell::kIdentifier));
  if (!cell) {
    cell = StudentHomeWorkCell::create();
    // Delegate and selection style do not depend on the row, so they are set once at creation and
    // survive reuse.
    cell->setDelegate(self());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const size_t at = static_cast<size_t>(indexPath.row);
  // A row beyond the list gets a cell without a record instead of an out-of-range read.
  if (at >= data_.size()) return cell;
  cell->setCellRow(indexPath.row);
  // A one-time flag set by a successful reminder cancel just before it reloads the row. The first
  // cell built afterwards consumes it and has its count zeroed.
  if (setZeroCount_) {
    setZeroCount_ = false;
    cell->setWorkInfo(data_[at], false);
    cell->setZeroCount();
  } else {
    cell->setWorkInfo(data_[at], true);
    cell->resetFlagForFrame();
  }
  return cell;
}

CGFloat StudentHomeWorkViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 80 : 66;
}

void StudentHomeWorkViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath&) {
  cell.setSeparatorInset(UIEdgeInsetsZero);
}

void StudentHomeWorkViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // With no records there is no further page to ask for, so the pull is ended as failed without a
  // request.
  if (data_.empty()) {
    tableView_->loadDataFaild();
    return;
  }
  loadHomeWork(true);
}

// Closes the visible cells that can be reset while it looks for them, and returns true only if
// there was none. Asking therefore changes the screen.
bool StudentHomeWorkViewController::canShowEditStatus() {
  bool none = true;
  for (const auto& visible : tableView_->visibleCells()) {
    auto* cell = dynamic_cast<StudentHomeWorkCell*>(visible.get());
    if (cell && cell->canReset()) {
      cell->reSetCellFrame();
      none = false;
    }
  }
  return none;
}

void StudentHomeWorkViewController::cellResetFrame() { canShowEditStatus(); }

void StudentHomeWorkViewController::cellDidSelected(int64_t row) {
  // While a row is swiped open, a tap only closes it and opens no task.
  if (!canShowEditStatus()) return;
  const size_t at = static_cast<size_t>(row);
  if (row < 0 || at >= data_.size()) return;
  // Stored before the task page opens, because a later single-row reload finds its record by this
  // index.
  selectedIndex_ = row;
  if (dataType_ == "exam") {
    startTest(data_[at]);
  } else {
    doHomeWork(data_[at]);
  }
}

std::string StudentHomeWorkViewController::getTimeByTimeForm(const std::string& milliseconds) {
  return CourseApi::getTimeByTimeForm(Json(milliseconds));
}

void StudentHomeWorkViewController::openTaskPage(const StudentHomeWorkModel& record) {
  // A record without an address opens nothing and shows no message.
  if (record.doHomeWorkUrl.empty()) return;
  auto page = std::make_shared<ChapterWorkViewController>();
  page->setWorktitle(record.workTitle);
  page->setWorkUrl(record.doHomeWorkUrl);
  page->setHidesBottomBarWhenPushed(true);
  page->refreshHomeWork();
  if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
}

void StudentHomeWorkViewController::doHomeWork(const std::shared_ptr<StudentHomeWorkModel>& record) {
  // An empty opening time ends here, before it could be read as a number and compared with the
  // clock.
  if (!record || record->openTime.empty()) return;
  if (homeWorkOpensLater(record->openTime)) {
    displayMessageAtBottom("该作业未开始，将于 " + getTimeByTimeForm(record->openTime) + " 开放");
    return;
  }
  openTaskPage(*record);
}

// Tests run from local to remote: computer-only first, then the opening time, then the finish
// standard. The service is asked only when all of them pass and the standard is above zero.
void StudentHomeWorkViewController::startTest(const std::shared_ptr<StudentHomeWorkModel>& record) {
  if (!record) return;
  if (record->PCTest != "0") {
    displayMessageAtBottom(kComputerOnly);
    return;
  }
  if (record->openTime.empty()) return;
  if (homeWorkOpensLater(record->openTime)) {
    displayMessageAtBottom("该考试未开始，将于 " + getTimeByTimeForm(record->openTime) + " 开放");
    return;
  }
  // A missing standard is reported as a missing paper. This test must come before the value is
  // dereferenced below.
  if (!record->finishstandard) {
    displayMessageAtBottom(kNoPaper);
    return;
  }
  // Without a positive standard there is nothing for the service to check, so the page opens at
  // once.
  if (*record->finishstandard <= 0) {
    openTaskPage(*record);
    return;
  }
  clearCacheView_->setMessage(kLoadingText);
  clearCacheView_->setAlpha(1);
  // The toast, the prompt and this overlay share one parent, and each is brought to the front
  // before it shows, as another may have been raised since.
  view()->bringSubviewToFront(clearCacheView_.get());
  clearCacheView_->showMessageBelowIndicatorDone(false);
  const int64_t examId = record->taskID.value_or(0);
  const std::string courseId = record->courseID;
  const std::string clazzId = record->clazzID;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [examId, courseId, clazzId] { return CourseApi::studentCanStartTestWork(examId, courseId, clazzId); },
      [screen, record](CourseAnswer<Json> answer) {
        ++screen->checksAnswered_;
        // Dismissed before the reply is examined, so the loading overlay goes away on each path, a
        // captcha or a failure included.
        screen->clearCacheView_->dismiss();
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          screen->presentCaptcha(**demand, false);
          return;
        }
        const Json* reply = std::get_if<Json>(&answer);
        if (!reply) return;
        screen->taskDic_ = *reply;
        if (DictionaryValues::text(*reply, "pass") == "1") {
          screen->openTaskPage(*record);
          return;
        }
        // The standard can be dereferenced here because startTest tested it before sending the
        // request, and the reply holds the same record.
        screen->belowView_->setTaskNum(homeWorkStandardText(*record->finishstandard));
        screen->view()->bringSubviewToFront(screen->belowView_.get());
        UIView::animateWithDuration(0.35, [screen] { screen->belowView_->setAlpha(1); });
      });
}

void StudentHomeWorkViewController::taskViewGoBack() {
  auto screen = self();
  // Only the alpha changes. The view stays in place for the next exam that does not pass.
  UIView::animateWithDuration(0.35, [screen] { screen->belowView_->setAlpha(0); });
}

void StudentHomeWorkViewController::cellHidenPoint(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) {
  // The same flag guards loads and deletes, so the row number sent along still fits the list when
  // the reply comes.
  if (isUpdating_ || !record) return;
  isUpdating_ = true;
  if (!indicator_->isAnimating()) indicator_->startAnimating();
  const std::string userId = VeldoUserConfigInfo::getUserUID().value_or("");
  const std::string id = record->ID;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, id] { return CourseApi::studentCancelUnfinishedCount(userId, id); },
      [screen, row](CourseAnswer<Json> answer) {
        ++screen->updatesAnswered_;
        screen->indicator_->stopAnimating();
        screen->isUpdating_ = false;
        const Json* reply = std::get_if<Json>(&answer);
        if (!reply || !DictionaryValues::flag(*reply, "status")) return;
        // Must be set before the row is reloaded, since building the cell is what reads it.
        screen->setZeroCount_ = true;
        NSNotificationCenter::defaultCenter().postNotificationName(kRedPointNotification);
        if (row >= 0 && static_cast<size_t>(row) < screen->data_.size())
          screen->tableView_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                                                 UITableViewRowAnimationNone);
      });
}

// Removes the record from the list only after the service confirms; on a refusal or a missing
// reply the row stays.
void StudentHomeWorkViewController::cellDidDelete(const std::shared_ptr<StudentHomeWorkModel>& record, int64_t row) {
  if (isUpdating_ || !record) return;
  isUpdating_ = true;
  const std::string userId = VeldoUserConfigInfo::getUserUID().value_or("");
  const std::string id = record->ID;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [userId, id] { return CourseApi::studentDeleteWorkAndExam(userId, id); },
      [screen, row, record](std::optional<Json> reply) {
        ++screen->updatesAnswered_;
        screen->isUpdating_ = false;
        if (!reply || !DictionaryValues::flag(*reply, "status")) return;
        const size_t at = static_cast<size_t>(row);
        // The row must still hold the very record the delete was asked for, compared by pointer,
        // or another one would be erased.
        if (row < 0 || at >= screen->data_.size() || screen->data_[at] != record) return;
        // With 20 records loaded and row 3 deleted, curMaxIndex_ drops from 20 to 19. The
        // service's record at position 20 has moved to 19, and the next page starts with it
        // instead of skipping it.
        screen->data_.erase(screen->data_.begin() + row);
        // The service's list holds one message less before the next page's offset.
        if (row < screen->curMaxIndex_) --screen->curMaxIndex_;
        screen->tableView_->reloadData();
        // The captured pointer keeps the record alive after it was erased from the list.
        if (record->remindable()) NSNotificationCenter::defaultCenter().postNotificationName(kRedPointNotification);
      });
}

void StudentHomeWorkViewController::goBack() {
  // A pending reply can keep the screen alive after the pop, so it stops observing here and does
  // not wait for the destructor.
  NSNotificationCenter::defaultCenter().removeObserver(this);
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}
