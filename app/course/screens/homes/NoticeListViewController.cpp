/*
 * Shows the notices of one class in a table and opens a tapped one on its own page. The view's
 * load either asks for the notices at once or first looks up a course and class, then asks. The
 * request runs on a background queue and its answer fills noticeArray_, which the table methods
 * read. A captcha demand is stored instead and presented once the screen is visible, at the latest
 * attempt from viewDidAppear.
 */
#include "app/course/screens/homes/NoticeListViewController.h"

#include "app/course/data/CourseClassLookup.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/screens/homes/CourseNoticeListCell.h"
#include "app/course/screens/homes/NoticeDetailViewController.h"
#include "app/course/screens/pages/CourseScreenRoot.h"
#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/screens/pages/VerificationCodeViewController.h"
#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/course/data/records/Notice.h"
#include "app/course/data/records/StudentCourseScreens.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

NoticeListViewController::NoticeListViewController() {
  setHidesBottomBarWhenPushed(true);
  CourseApi::ensureSchoolSystemType();
}

void NoticeListViewController::install() {
  ScreenMakers::registerRequest<NoticeListRequest>([](const NoticeListRequest& request) -> std::shared_ptr<UIViewController> {
    auto list = std::make_shared<NoticeListViewController>();
    // A missing course or class becomes an empty record, so the page starts with non-null
    // pointers.
    list->setCourse(request.course ? request.course : std::make_shared<Course>());
    list->setClazz(request.clazz ? request.clazz : std::make_shared<Clazz>());
    // A class without an ID counts as no class: the lookup then replaces both the class and the
    // course given here.
    list->setLookUpFirstClass(!request.clazz || request.clazz->ID.empty());
    return list;
  });
}

void NoticeListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  auto [root, W, H, T] = CourseScreenRoot::of(*this, CourseTitleBar::kHeight);
  auto self = std::static_pointer_cast<NoticeListViewController>(sharedController());
  std::weak_ptr<NoticeListViewController> weak = self;

  noticeListTable_ = std::make_shared<UITableView>(CGRectMake(0, T, W, H - T));
  noticeListTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  noticeListTable_->setBackgroundColor(UIColor::whiteColor());
  noticeListTable_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  noticeListTable_->setSeparatorColor(UIColor::colorWithRGB255(229, 229, 229));
  noticeListTable_->setSeparatorInset(UIEdgeInsetsZero);
  auto clear = [] {
    auto view = std::make_shared<UIView>(CGRectZero);
    view->setBackgroundColor(UIColor::clearColor());
    return view;
  };
  noticeListTable_->setTableHeaderView(clear());
  noticeListTable_->setTableFooterView(clear());
  noticeListTable_->setDataSource(self);
  noticeListTable_->setDelegate(self);
  root.addSubview(noticeListTable_);

  noticeIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centres the 20-point spinner in the area below the bar: with W 320, H 568 and T 64 its frame
  // starts at (150, 306).
  noticeIndicator_->setFrame(CGRectMake((W - 20) / 2, T + (H - T - 20) / 2, 20, 20));
  noticeIndicator_->setHidesWhenStopped(true);
  root.addSubview(noticeIndicator_);

  toolbar_ = CourseTitleBar::make(W, kTitle, [weak] {
    if (auto list = weak.lock()) list->backAction();
  });
  root.addSubview(toolbar_);

  if (lookUpFirstClass_) {
    noticeIndicator_->startAnimating();
    // The lookup holds the page weakly, so a result that arrives after the page is gone is
    // dropped.
    CourseClassLookup::firstClass(false, [weak](std::shared_ptr<Course> course, std::shared_ptr<Clazz> clazz) {
      auto list = weak.lock();
      if (!list) return;
      // Both records are needed for a request; if either is missing the spinner stops and the
      // table stays empty.
      if (!course || !clazz) {
        list->noticeIndicator_->stopAnimating();
        return;
      }
      list->course_ = std::move(course);
      list->clazz_ = std::move(clazz);
      list->getNoticeData();
    });
    return;
  }
  getNoticeData();
}

void NoticeListViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // Picks up a demand that came in while the screen was not visible.
  if (isCodeVerify_) presentWaitingCaptcha();
}

void NoticeListViewController::presentWaitingCaptcha() {
  if (!isCodeVerify_ || !isVisible()) return;
  // The flag is cleared only when the captcha page was really presented; otherwise the demand
  // waits for the next appearance.
  if (VerificationCodeViewController::presentFrom(*this, dataModal_)) {
    isCodeVerify_ = false;
    ++captchaPagesShown_;
  }
}

void NoticeListViewController::getNoticeData() {
  isCodeVerify_ = false;
  // One load at a time: a call made while another is marked as running sends nothing.
  if (isLoadingNoticeData_) return;
  isLoadingNoticeData_ = true;
  // An unset noticeArray_ means nothing has been loaded yet, unlike an empty list, so a reload
  // over existing rows shows no spinner.
  if (!noticeArray_) noticeIndicator_->startAnimating();
  // The request's values are copied into strings here, so the background work does not touch the
  // page or its records.
  const std::string schoolId = CourseUserAndFacilityConfig::getSchoolID();
  const std::string courseId = course_ ? course_->ID : "";
  const std::string clazzId = clazz_ ? clazz_->ID : "";
  const std::string userId = CourseUserAndFacilityConfig::getUserId().value_or("");
  // Only a course of type kTaught sends "t"; other types and a null course send "s".
  const std::string ut = course_ && course_->courseType == Course::kTaught ? "t" : "s";
  std::weak_ptr<NoticeListViewController> weak = std::static_pointer_cast<NoticeListViewController>(sharedController());
  // The list lives until its answer is handled.
  auto keep = std::static_pointer_cast<NoticeListViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [schoolId, courseId, clazzId, userId, ut] { return CourseApi::getClazzNotice(schoolId, courseId, clazzId, userId, ut); },
      [keep](CourseAnswer<NoticeList> answer) {
        // Counts every answer, captcha demands and failures included.
        ++keep->loadsAnswered_;
        // The demand is itself optional: an empty one falls through and ends the load like an
        // ordinary answer.
        if (auto* demand = std::get_if<CaptchaDemand>(&answer); demand && *demand) {
          // The spinner keeps turning and the load stays marked until the screen is left.
          keep->dataModal_ = **demand;
          keep->isCodeVerify_ = true;
          keep->presentWaitingCaptcha();
          return;
        }
        keep->isLoadingNoticeData_ = false;
        keep->noticeIndicator_->stopAnimating();
        // Any answer other than a list leaves the rows already shown in place.
        if (auto* list = std::get_if<NoticeList>(&answer)) {
          // The new list must be stored before reloadData, since the row count, heights and cells
          // are read from it.
          keep->noticeArray_ = std::move(*list);
          keep->noticeListTable_->reloadData();
        }
      });
}

void NoticeListViewController::backAction() {
  // From here on the table methods see no list: the row count is 0 and a tap opens nothing.
  noticeArray_.reset();
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(true);
}

int64_t NoticeListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return noticeArray_ ? static_cast<int64_t>(noticeArray_->size()) : 0;
}

std::shared_ptr<UITableViewCell> NoticeListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& indexPath) {
  // The cast gives null both when there is no cell to reuse and when the cell is of another type;
  // a new one is then made at the table's width.
  auto cell = std::dynamic_pointer_cast<CourseNoticeListCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = CourseNoticeListCell::initWithStyle(UITableViewCellStyleDefault, table.bounds().size.width, kCellIdentifier);
  const size_t at = static_cast<size_t>(indexPath.row);
  // A negative row turns into a huge size_t, so this one comparison covers both ends of the range.
  // A null entry is not passed to setData.
  if (noticeArray_ && at < noticeArray_->size() && (*noticeArray_)[at]) cell->setData(*(*noticeArray_)[at]);
  return cell;
}

std::optional<CGFloat> NoticeListViewController::heightForRowAtIndexPath(UITableView& table,
                                                                         const NSIndexPath& indexPath) {
  const size_t at = static_cast<size_t>(indexPath.row);
  // Rows without a notice to measure get a fixed height of 44.
  if (!noticeArray_ || at >= noticeArray_->size() || !(*noticeArray_)[at]) return 44.0;
  // Uses the table's width, as cell creation does, so the height matches the width the text is
  // laid out in.
  return CourseNoticeListCell::getNoticeListCellHeight(*(*noticeArray_)[at], table.bounds().size.width);
}

void NoticeListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  // Done before the range check, so the highlight goes away even when no page opens.
  table.deselectRowAtIndexPath(indexPath, false);
  const size_t at = static_cast<size_t>(indexPath.row);
  if (!noticeArray_ || at >= noticeArray_->size()) return;
  auto detail = std::make_shared<NoticeDetailViewController>();
  // The notice is shared with the list, not copied, and is set before the push because the page
  // reads it when its view loads. A null entry opens a page with only the title bar.
  detail->setNotice((*noticeArray_)[at]);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(detail, true);
}
