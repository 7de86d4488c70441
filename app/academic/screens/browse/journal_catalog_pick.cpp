/*
 * Lets the user choose a year on a wheel and an issue in a paged grid, then opens the results for
 * that issue. viewDidLoad fetches the years while it waits, then start_show_infor requests the
 * issues of a year in the background and Refresh_InforViews rebuilds the grid from them. Turning
 * the wheel repeats that request, and issuesGeneration_ lets only the newest answer through.
 * journal_ is shared state: its m_year follows the grid on show and its m_issue the tapped cell,
 * and cell_selected builds the search from both. The wheel slides in when the screen appears and
 * out when it leaves.
 */
#include "app/academic/screens/browse/journal_catalog_pick.h"

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/screens/browse/journal_catalog_launcherCell.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/records/journal_info.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPageControl.h"

namespace {

constexpr CGFloat kIssueGridHeight = 175;
constexpr CGFloat kIssueWheelWidth = 100;
constexpr CGFloat kIssueWheelHeight = 199;
constexpr CGFloat kIssueWheelInset = 30;

}  // namespace

journal_catalog_pick::journal_catalog_pick()
    : sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())),
      fetch_(std::make_shared<AcademicBrowseFetch>()) {}

journal_catalog_pick::~journal_catalog_pick() { fetch_->cancel(); }

std::weak_ptr<journal_catalog_pick> journal_catalog_pick::weakSelf() {
  return std::static_pointer_cast<journal_catalog_pick>(sharedController());
}

void journal_catalog_pick::setSites(const AcademicSearchSites& sites) {
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

// The journal has to be set before this runs, since title and years are read from it here. Without
// one the title is empty and the alert for missing years appears.
void journal_catalog_pick::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  ScreenParts::addTitleBar(root, journal_ ? journal_->m_journal_name : "", "goback_button_background.png",
                           [weak = weakSelf()] {
                             if (auto screen = weak.lock()) screen->go_back();
                           });
  // The years have to be there before the wheel gets its data source, because nothing below
  // reloads the wheel afterwards.
  get_years_infor();
  launchView_ = std::make_shared<QMLauncherScrollView>(CGRectMake(0, top + 10, w, kIssueGridHeight));
  launchView_->setM_rowCount(kIssueRows);
  launchView_->setM_columnCount(kIssueColumns);
  launchView_->setBackgroundColor(UIColor::clearColor());
  launchView_->setScrollViewDelegate(std::static_pointer_cast<QMLauncherScrollViewDelegate>(weakSelf().lock()));
  root.addSubview(launchView_);
  // Centred 6 points under the grid; on a view 320 wide its x is (320 - 90) / 2 = 115.
  pageControl_ = std::make_shared<UIPageControl>(CGRectMake((w - 90) / 2, top + 10 + kIssueGridHeight + 6, 90, 16));
  pageControl_->layer().setCornerRadius(4);
  pageControl_->setBackgroundColor(UIColor::colorWithRed(0, 0.273, 0.4375));
  pageControl_->setNumberOfPages(1);
  // The dots only report the page. They follow the grid through gridScrollViewDidChangePage and do
  // not steer it.
  pageControl_->setUserInteractionEnabled(false);
  root.addSubview(pageControl_);
  // Background and wheel start below the visible area, at the view's full height, and
  // viewWillAppear slides them up.
  wheelBackground_ = std::make_shared<UIImageView>(CGRectMake(0, h, w, kWheelBackgroundHeight));
  wheelBackground_->setImage(UIImage::imageNamed("online_resource_newspaper_picker_background.png"));
  wheelBackground_->setContentMode(UIViewContentModeScaleToFill);
  root.addSubview(wheelBackground_);
  yearsPicker_ = std::make_shared<UIPickerView>(
      CGRectMake((w - kIssueWheelWidth) / 2, h + kIssueWheelInset, kIssueWheelWidth, kIssueWheelHeight));
  auto self = weakSelf().lock();
  yearsPicker_->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(self));
  yearsPicker_->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(self));
  root.addSubview(yearsPicker_);
  indicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  indicator_->setFrame(CGRectMake((w - 20) / 2, top + 10 + kIssueGridHeight / 2 - 10, 20, 20));
  indicator_->setHidesWhenStopped(true);
  root.addSubview(indicator_);
  AcademicBrowseParts::addSwipeBack(root, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->go_back();
  });
  indicator_->startAnimating();
  start_show_infor();
}

// Asked once, while the view loads, and waited for (up to the request's time-out).
void journal_catalog_pick::get_years_infor() {
  ++yearsRequests_;
  // Cleared before the journal is checked, so that a missing journal leaves an empty list and not
  // the years of an earlier call.
  years_.clear();
  if (!journal_) return;
  const AcademicBrowseFetch::Reply reply =
      fetch_->fetch(AcademicBrowseRequests::journalYearsUrl(journal_->m_journal_id, language_, *sites_));
  // Records without a year are dropped, as the year is both the wheel's label and a part of the
  // issues request.
  for (auto& year : recordsOf<journal_info>(reply.items))
    if (!year->m_year.empty()) years_.push_back(year);
}

void journal_catalog_pick::start_show_infor() {
  if (years_.empty()) {
    AcademicBrowseParts::showAlert(kNoYearsText, "确认");
    indicator_->stopAnimating();
    return;
  }
  // journal_ needs no check here: years_ is filled only when a journal is set, and the empty case
  // has returned above.
  journal_->m_year = years_.front()->m_year;
  get_issues_infor();
}

void journal_catalog_pick::get_issues_infor() {
  // The test for a negative row comes first because the cast to size_t would turn -1 into a huge
  // number.
  if (selectedRow_ < 0 || static_cast<size_t>(selectedRow_) >= years_.size() || !journal_) return;
  const std::string year = years_[static_cast<size_t>(selectedRow_)]->m_year;
  const std::string url = AcademicBrowseRequests::journalIssuesUrl(journal_->m_journal_id, year, language_, *sites_);
  // Counts the requests still under way. The reply lowers it before looking at the generation, so
  // outdated answers are counted off as well.
  ++pendingIssues_;
  // If 2020 is chosen as generation 2 and 2019 as generation 3 before the first answer is in, the
  // answer for 2020 is dropped whichever arrives first. The older request itself is not cancelled.
  const uint64_t generation = ++issuesGeneration_;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, url] { return recordsOf<journal_info>(fetch->fetch(url).items); },
      [weak = weakSelf(), generation, year](std::vector<std::shared_ptr<journal_info>> issues) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->pendingIssues_;
        // Only the answer for the year chosen last changes the grid.
        if (generation != screen->issuesGeneration_) return;
        // Without issues the old grid stays, and so does journal_->m_year, which keeps the year in
        // step with the issues still on show.
        if (issues.empty()) {
          screen->indicator_->stopAnimating();
          return;
        }
        screen->Refresh_InforViews(std::move(issues), year);
      });
}

// Replaces the whole grid. The old pages go first, then the grid's state is reset, and only then
// are the new cells added and laid out by reload().
void journal_catalog_pick::Refresh_InforViews(std::vector<std::shared_ptr<journal_info>> issues,
                                              const std::string& year) {
  issues_ = std::move(issues);
  const int64_t perPage = kIssueRows * kIssueColumns;
  // Rounds up to whole pages: if a page held 12 issues, 12 would give (12 + 11) / 12 = 1 and 13
  // would give (13 + 11) / 12 = 2.
  pageControl_->setNumberOfPages((static_cast<int64_t>(issues_.size()) + perPage - 1) / perPage);
  pageControl_->setCurrentPage(0);
  // Works on a copy of the subview list, since removing a page changes the original during the
  // loop. The type check leaves subviews that are not grid pages in place.
  const auto pages = launchView_->subviews();
  for (const auto& page : pages)
    if (dynamic_cast<QMLauncherView*>(page.get())) page->removeFromSuperview();
  launchView_->resetInitInfor();
  auto self = std::static_pointer_cast<QMMyLauncherCellDelegate>(weakSelf().lock());
  for (const auto& issue : issues_) {
    // The cell starts with an empty frame and places its button when it is laid out. It also
    // carries the channel, which comes back as the type in cell_selected.
    auto cell = std::make_shared<journal_catalog_launcherCell>(CGRectZero, issue, issue->m_issue,
                                                               static_cast<int32_t>(channel_));
    cell->setDelegate(self);
    launchView_->addItem(cell);
  }
  launchView_->reload();
  launchView_->setContentOffset(CGPointMake(0, 0), false);
  // Set only once the grid shows this year's issues, so a tap made while another year is loading
  // still pairs an old issue with its own year.
  journal_->m_year = year;
  indicator_->stopAnimating();
}

void journal_catalog_pick::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (!yearsPicker_) return;
  // Puts the wheel back on the chosen row whenever the screen returns; with no years there is no
  // row to select.
  if (!years_.empty()) yearsPicker_->selectRow(selectedRow_, 0, false);
  presentModalViewAnimated(false);
}

void journal_catalog_pick::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (yearsPicker_) presentModalViewAnimated(true);
}

// With hide true both views move to the lower edge and out of sight, otherwise up by the height of
// the background. The wheel keeps its inset of 30: with the background at 480 it sits at 510.
void journal_catalog_pick::presentModalViewAnimated(bool hide) {
  const CGFloat h = view()->bounds().size.height;
  const CGFloat backgroundTop = hide ? h : h - kWheelBackgroundHeight;
  UIView::animateWithDuration(kWheelSlideSeconds, [this, backgroundTop] {
    CGRect b = wheelBackground_->frame();
    b.origin.y = backgroundTop;
    wheelBackground_->setFrame(b);
    CGRect p = yearsPicker_->frame();
    p.origin.y = backgroundTop + kIssueWheelInset;
    yearsPicker_->setFrame(p);
  });
}

int64_t journal_catalog_pick::numberOfRowsInComponent(UIPickerView&, int64_t) {
  return static_cast<int64_t>(years_.size());
}

std::shared_ptr<UIView> journal_catalog_pick::viewForRow(UIPickerView& picker, int64_t row, int64_t,
                                                         std::shared_ptr<UIView> reusing) {
  auto label = AcademicBrowseParts::wheelRowLabel(picker, reusing);
  const size_t index = static_cast<size_t>(row);
  // A year "2020" is shown as "2020年", and a row outside the list gets an empty label.
  label->setText(index < years_.size() ? years_[index]->m_year + "年" : "");
  return label;
}

void journal_catalog_pick::didSelectRow(UIPickerView&, int64_t row, int64_t) {
  // Settling on the same row again neither starts the indicator nor sends a second request.
  if (row == selectedRow_) return;
  selectedRow_ = row;
  indicator_->startAnimating();
  get_issues_infor();
}

void journal_catalog_pick::gridScrollViewDidChangePage(QMLauncherScrollView&, int64_t page) {
  pageControl_->setCurrentPage(page);
}

void journal_catalog_pick::cell_selected(const std::any& object, int32_t type) {
  // The pointer form of any_cast gives null for another type instead of throwing, so the check
  // below covers a wrong object as well as an empty record.
  const auto* issue = std::any_cast<std::shared_ptr<journal_info>>(&object);
  auto* stack = navigationController();
  if (!issue || !*issue || !journal_ || !stack) return;
  // Stored before the condition and the title are built, because both read the issue back from
  // journal_.
  journal_->m_issue = (*issue)->m_issue;
  auto results = std::make_shared<academicSearchBrowser>();
  academicSearchStatus& status = results->searchStatus();
  status.browseType = academicSearchStatus::kBrowsing;
  status.channelType = type;
  status.languageType = static_cast<int32_t>(language_);
  status.searchCondition = AcademicBrowseRequests::journalIssueCondition(journal_->m_journal_id, journal_->m_year,
                                                                          journal_->m_issue, language_);
  // Joins name, year and issue with hyphens, so issue 3 of 2020 ends in "-2020-3".
  results->setTopToolbartitle(journal_->m_journal_name + "-" + journal_->m_year + "-" + journal_->m_issue);
  stack->pushViewController(results, true);
}

// Only leaves the screen. A request still running is cancelled by the destructor, once the last
// owner lets the screen go.
void journal_catalog_pick::go_back() {
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
