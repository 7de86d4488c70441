/*
 * Runs the calendar of a newspaper's past issues: it reads which years, months and days have
 * issues and lets the user move among them. viewDidLoad() reads in the background the years, the
 * last listed year's months and that year's last month's days, then CreateContontView() builds the
 * calendar, mask and picker. Other months and days are read when a step or the picker first needs
 * them and are kept in the shared entries of ranges_. Steps start from selectedDate_, which after
 * loading changes only in didSelectDate(). Until loading succeeds calendar_ and picker_ are null,
 * hence the checks for them.
 */
#include "app/academic/screens/browse/IssueCalendarViewController.h"

#include <algorithm>
#include <cstdio>

#include "app/academic/data/AcademicBrowseFetch.h"
#include "app/academic/screens/browse/AcademicBrowseParts.h"
#include "app/academic/data/AcademicBrowseRequests.h"
#include "app/academic/data/records/academicSearchStatus.h"
#include "app/academic/data/records/issue_year_range.h"
#include "app/academic/data/records/newspaper_info.h"
#include "app/academic/data/AcademicSearchRequests.h"
#include "app/academic/screens/search/academicSearchBrowser.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CalendarDay.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMonthState.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

// With its top 12 below the title bar the hint ends at 36, clear of the calendar header that
// starts at 45.
constexpr CGFloat kCalendarHintHeight = 24;

// Null when the year doesn't list the month, which includes a year whose months haven't been read
// yet.
std::shared_ptr<issue_month_range> calendarMonthEntry(const issue_year_range& year, int32_t month) {
  for (const auto& entry : year.m_month_list)
    if (entry->m_month == month) return entry;
  return nullptr;
}

}  // namespace

// Starts with the current sites; setSites() can replace them before the screen loads.
IssueCalendarViewController::IssueCalendarViewController()
    : sites_(std::make_shared<AcademicSearchSites>(AcademicSearchSites::current())),
      fetch_(std::make_shared<AcademicBrowseFetch>()) {}

// Background reads hold their own reference to the fetcher, so it can outlive the screen and is
// told to cancel here.
IssueCalendarViewController::~IssueCalendarViewController() { fetch_->cancel(); }

// Needs the controller to be owned by a shared_ptr, so it can't be used from the constructor.
std::weak_ptr<IssueCalendarViewController> IssueCalendarViewController::weakSelf() {
  return std::static_pointer_cast<IssueCalendarViewController>(sharedController());
}

void IssueCalendarViewController::setSites(const AcademicSearchSites& sites) {
  // Makes a new object and leaves the old one untouched, so a background read that holds the old
  // pointer goes on with unchanged values.
  sites_ = std::make_shared<AcademicSearchSites>(sites);
}

std::string IssueCalendarViewController::dateText(double date) {
  const CalendarDay day = CalendarDay::fromDate(date);
  char text[16];
  // Zero padding gives a fixed ten characters, 5 September 2014 becoming "2014.09.05".
  // didSelectDate() also puts this text into the search condition, so the format is more than a
  // matter of display.
  std::snprintf(text, sizeof text, "%04d.%02d.%02d", day.year, day.month, day.day);
  return text;
}

void IssueCalendarViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  auto bar = ScreenParts::addTitleBar(root, info_ ? info_->m_newspaper_name : "", "goback_button_background.png",
                                      [weak = weakSelf()] {
                                        if (auto screen = weak.lock()) screen->toggleGoBack();
                                      });
  auto hint = std::make_shared<UILabel>(CGRectMake(IssueCalendarView::kSideMargin, top + 12, 200, kCalendarHintHeight));
  hint->setFont(getDefaultFontWithSize(14));
  hint->setBackgroundColor(UIColor::clearColor());
  hint->setText(kOtherContentText);
  root.addSubview(hint);
  // The swipe leaves without animation and without touching the picker, unlike the back button,
  // which goes through toggleGoBack().
  AcademicBrowseParts::addSwipeBack(root, [weak = weakSelf()] {
    auto screen = weak.lock();
    if (!screen) return;
    if (auto* stack = screen->navigationController()) stack->popViewControllerAnimated(false);
  });
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((w - 20) / 2, (h - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  spinner_->startAnimating();
  NSNotificationCenter::defaultCenter().addObserver(
      weakSelf().lock(), UIApplication::kSignificantTimeChangeNotification, nullptr,
      [](IssueCalendarViewController& screen, const NSNotification&) { screen.significantTimeChange(); });
  loading_ = true;
  const std::string npid = info_ ? info_->m_newspaper_id : "";
  // The work captures the fetcher, id and sites by value and never the screen, so the screen can
  // go away during the read; the reply then finds the weak pointer empty and stops.
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, npid, sites = sites_] { return loadRanges(*fetch, npid, *sites); },
      [weak = weakSelf()](Ranges ranges) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->loading_ = false;
        screen->spinner_->stopAnimating();
        screen->ranges_ = std::move(ranges.years);
        // No day to open on (no years, or the first day list unreadable): the same failure.
        if (screen->ranges_.empty() || ranges.initialDate == 0) {
          // Returns before CreateContontView(), so the screen stays without calendar and picker,
          // and the methods that test for them do nothing.
          screen->showLoadFailure();
          return;
        }
        // Both dates are set before the calendar is built, since building opens on initialDate_
        // and the later steps count from selectedDate_.
        screen->initialDate_ = ranges.initialDate;
        screen->selectedDate_ = ranges.initialDate;
        screen->CreateContontView();
      });
}

void IssueCalendarViewController::showLoadFailure() { AcademicBrowseParts::showAlert(kNoIssuesText); }

IssueCalendarViewController::Ranges IssueCalendarViewController::loadRanges(AcademicBrowseFetch& fetch,
                                                                           const std::string& npid,
                                                                           const AcademicSearchSites& sites) {
  Ranges ranges;
  const auto years = AcademicBrowseFetch::integersOf(fetch.fetch(AcademicBrowseRequests::newspaperDatesUrl(npid, 0, 0, sites)));
  // Turned round, because the rest of the code takes a later position as a later date. An answer
  // of 2014, 2013, 2012 is kept as 2012, 2013, 2014, and back() is then 2014.
  for (auto it = years.rbegin(); it != years.rend(); ++it) {
    auto entry = std::make_shared<issue_year_range>();
    entry->m_year = *it;
    ranges.years.push_back(entry);
  }
  // Only the last year is read further; the others keep empty month lists until they are needed.
  // initialDate stays 0 if no valid day turns up.
  if (!ranges.years.empty()) readMonths(fetch, npid, sites, *ranges.years.back(), &ranges.initialDate);
  return ranges;
}

void IssueCalendarViewController::readMonths(AcademicBrowseFetch& fetch, const std::string& npid,
                                             const AcademicSearchSites& sites, issue_year_range& year,
                                             double* firstDay) {
  // Appends to the year's list, so callers pass a year whose list is empty; a second read would
  // double the months.
  const auto months = AcademicBrowseFetch::integersOf(
      fetch.fetch(AcademicBrowseRequests::newspaperDatesUrl(npid, year.m_year, 0, sites)));
  for (auto it = months.rbegin(); it != months.rend(); ++it) {
    // A number that is no month is skipped, so the dates and day counts made from the list later
    // have a valid month.
    if (*it < 1 || *it > 12) continue;
    auto entry = std::make_shared<issue_month_range>();
    entry->m_month = *it;
    year.m_month_list.push_back(entry);
  }
  // Reads the days of the last month in the list, the one a step backwards into this year lands
  // on. The other months stay without days.
  if (!year.m_month_list.empty()) readDays(fetch, npid, sites, year.m_year, *year.m_month_list.back(), firstDay);
}

void IssueCalendarViewController::readDays(AcademicBrowseFetch& fetch, const std::string& npid,
                                           const AcademicSearchSites& sites, int32_t year, issue_month_range& month,
                                           double* firstDay) {
  // Appends as well, so it is called for a month whose day list is empty. An unanswered or empty
  // read leaves the list empty, and a later visit tries again.
  const auto days = AcademicBrowseFetch::integersOf(
      fetch.fetch(AcademicBrowseRequests::newspaperDatesUrl(npid, year, month.m_month, sites)));
  for (auto it = days.rbegin(); it != days.rend(); ++it) {
    const CalendarDay day{year, month.m_month, *it};
    // Checked against the real length of the month: a 31 in April or a 30 in February is dropped.
    if (*it < 1 || *it > day.daysInMonth()) continue;
    month.m_day_list.push_back(day.date());
  }
  // `firstDay` may be null when the caller needs no opening day. Days 19, 18, 15 of September 2014
  // are kept as 15, 18, 19, so the opening day is the 19th.
  if (firstDay && *firstDay == 0 && !month.m_day_list.empty()) *firstDay = month.m_day_list.back();
}

void IssueCalendarViewController::CreateContontView() {
  UIView& root = *view();
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, top = ScreenParts::barHeight();
  // Made before the calendar, which reads its title while being built and shares it from then on.
  monthState_ = std::make_shared<UIMonthState>(initialDate_);
  calendar_ = IssueCalendarView::create(CGRectMake(0, top, w, h - top),
                                        std::static_pointer_cast<IssueCalendarViewDelegate>(weakSelf().lock()),
                                        monthState_);
  // The calendar covers the area of the hint line added earlier in viewDidLoad(); the white set by
  // build() would hide it.
  calendar_->setBackgroundColor(UIColor::clearColor());
  root.addSubview(calendar_);
  calendar_->selectDate(initialDate_);
  show_marked_tile(initialDate_);
  mask_ = std::make_shared<UIView>(CGRectMake(0, top, w, h - top));
  mask_->setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  mask_->setAlpha(0);
  // While clear, the mask must let touches through to the calendar below it;
  // presentModalViewAnimated() switches this along with the alpha.
  mask_->setUserInteractionEnabled(false);
  mask_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->presentModalViewAnimated(true);
  }));
  root.addSubview(mask_);
  // Starts just below the lower edge of the screen, at y = h, and is slid up when shown.
  picker_ = newspaper_picker_view::create(CGRectMake(0, h, w, newspaper_picker_view::kHeight));
  picker_->setDelegate(std::static_pointer_cast<picker_delegage>(weakSelf().lock()));
  // The picker works with the same year entries as this screen, so months and days read for one
  // serve the other.
  picker_->setM_year_list(ranges_);
  root.addSubview(picker_);
  // The views added above now cover the spinner; this puts it directly under the mask, over the
  // calendar.
  root.insertSubviewBelow(spinner_, mask_.get());
}

std::shared_ptr<issue_year_range> IssueCalendarViewController::yearEntry(int32_t year) const {
  for (const auto& entry : ranges_)
    if (entry->m_year == year) return entry;
  return nullptr;
}

void IssueCalendarViewController::show_marked_tile(double date) {
  if (!calendar_) return;
  const CalendarDay day = CalendarDay::fromDate(date);
  // Stays empty for a month that is not listed or not read, which replaces the marks of the month
  // shown before with none.
  std::vector<double> marks;
  if (auto year = yearEntry(day.year))
    if (auto month = calendarMonthEntry(*year, day.month)) marks = month->m_day_list;
  calendar_->markTilesForDates(marks);
}

std::shared_ptr<issue_year_range> IssueCalendarViewController::adjacentYear(int32_t year, int32_t month,
                                                                          bool forward) const {
  // Finds the year that holds the neighbouring listed month, which may be the same year. With 2013
  // [3, 11] and 2014 [1, 9], going back from September 2014 gives 2014, back from January gives
  // 2013, and forward from September gives null.
  const auto found = std::find_if(ranges_.begin(), ranges_.end(), [year](const auto& e) { return e->m_year == year; });
  if (found == ranges_.end()) return nullptr;
  const auto& months = (*found)->m_month_list;
  const auto at = std::find_if(months.begin(), months.end(), [month](const auto& e) { return e->m_month == month; });
  // Null too when the month is not in the lists, so there is no step from a month without issues.
  if (at == months.end()) return nullptr;
  if (forward) {
    if (at + 1 != months.end()) return *found;
    // The neighbouring year is returned even if its months are still unread; stepMonth() reads
    // them.
    return found + 1 != ranges_.end() ? *(found + 1) : nullptr;
  }
  if (at != months.begin()) return *found;
  return found != ranges_.begin() ? *(found - 1) : nullptr;
}

void IssueCalendarViewController::showPreviousMonth() { stepMonth(false); }
void IssueCalendarViewController::showFollowingMonth() { stepMonth(true); }

// The reads here are waited for, as the step needs their answer before it moves.
void IssueCalendarViewController::stepMonth(bool forward) {
  // Counts from the selected day, not from the month the grid shows.
  const CalendarDay selected = CalendarDay::fromDate(selectedDate_);
  auto target = adjacentYear(selected.year, selected.month, forward);
  if (!target) {
    AcademicBrowseParts::showAlert(kNoDataText);
    return;
  }
  const std::string npid = info_ ? info_->m_newspaper_id : "";
  std::shared_ptr<issue_month_range> month;
  if (target->m_year == selected.year) {
    const auto& months = target->m_month_list;
    for (size_t i = 0; i < months.size(); ++i) {
      if (months[i]->m_month != selected.month) continue;
      // In range without a check: adjacentYear() returned the same year only because a month
      // exists on that side.
      month = forward ? months[i + 1] : months[i - 1];
      break;
    }
  } else {
    // A step enters a year at its near end: the first month going forward, the last going back.
    if (target->m_month_list.empty()) readMonths(*fetch_, npid, *sites_, *target, nullptr);
    if (!target->m_month_list.empty()) month = forward ? target->m_month_list.front() : target->m_month_list.back();
  }
  // Reached when the neighbouring year is listed but reading its months gave none.
  if (!month) {
    AcademicBrowseParts::showAlert(kMonthOutOfRangeText);
    return;
  }
  // Days are read once and kept in the entry, so a month visited before needs no fetch.
  if (month->m_day_list.empty() && calendar_) {
    calendar_->startIndicator(forward);
    readDays(*fetch_, npid, *sites_, target->m_year, *month, nullptr);
    calendar_->stopIndicator(forward);
  }
  const double first = CalendarDay{target->m_year, month->m_month, 1}.date();
  // The state must hold the new month before the grid slides to it. If the days could not be read
  // the month still turns, only without marks.
  monthState_->moveToMonthOfDate(first);
  if (forward) calendar_->slideUp();
  else calendar_->slideDown();
  // Comes after the move, so the marks fall on the new month's tiles.
  show_marked_tile(first);
}

void IssueCalendarViewController::checkButtonState() {
  if (!calendar_) return;
  const CalendarDay selected = CalendarDay::fromDate(selectedDate_);
  // The same lookup that stepMonth() uses, so an enabled arrow has a listed month or year to go
  // to.
  calendar_->setPrevMonthButtonState(adjacentYear(selected.year, selected.month, false) != nullptr);
  calendar_->setNextMonthButtonState(adjacentYear(selected.year, selected.month, true) != nullptr);
}

void IssueCalendarViewController::didSelectDate(double date, bool turnCal, bool isUserSelected) {
  // Recorded for every selection, also those made by code, as steps, picker and arrow states count
  // from it.
  selectedDate_ = date;
  // A day opens its results only if the user chose it and the calendar isn't turning to another
  // month; otherwise selections would push screens by themselves.
  if (!turnCal && isUserSelected && info_) {
    const std::string text = dateText(date);
    // Written into the newspaper's shared record, so other holders of it see the chosen day too.
    info_->m_date = text;
    auto results = std::make_shared<academicSearchBrowser>();
    academicSearchStatus& status = results->searchStatus();
    // The status is filled in before the push, so the results screen has its search when it
    // appears.
    status.channelType = academicSearchStatus::kNewspapers;
    status.browseType = academicSearchStatus::kBrowsing;
    status.languageType = 0;
    status.searchCondition = AcademicBrowseRequests::newspaperDayCondition(info_->m_newspaper_id, text);
    results->setTopToolbartitle(info_->m_newspaper_name + "-" + text);
    if (auto* stack = navigationController()) stack->pushViewController(results, true);
  }
  // Last and on every path, because the neighbours depend on the day just stored.
  checkButtonState();
}

// The argument means hide, so false brings the picker up.
void IssueCalendarViewController::didSelectYearMonth() { presentModalViewAnimated(false); }

void IssueCalendarViewController::presentModalViewAnimated(bool hide) {
  if (!picker_) return;
  pickerShown_ = !hide;
  const CGFloat h = view()->bounds().size.height;
  // Set at once, not at the end of the animation, so from the start of the slide the mask takes
  // the touches meant for the calendar.
  mask_->setUserInteractionEnabled(!hide);
  // The block holds picker and mask by shared pointer and does not need the screen. Shown, the
  // picker's top is at h - kHeight; hidden, it is back at h.
  UIView::animateWithDuration(kPickerSeconds, 0, UIViewAnimationOptionCurveEaseInOut,
                              [picker = picker_, mask = mask_, hide, h] {
                                CGRect f = picker->frame();
                                f.origin.y = hide ? h : h - newspaper_picker_view::kHeight;
                                picker->setFrame(f);
                                mask->setAlpha(hide ? 0 : 1);
                              },
                              nullptr);
}

void IssueCalendarViewController::didSelectYear(const std::shared_ptr<issue_year_range>& year) {
  if (!year) return;
  const std::string npid = info_ ? info_->m_newspaper_id : "";
  const int32_t number = year->m_year;
  // Decided here, before the work is handed over, so the background function never looks at the
  // shared entry.
  const bool needsMonths = year->m_month_list.empty();
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(),
      [fetch = fetch_, npid, sites = sites_, number, needsMonths] {
        // Months are read into a local year and moved into the shared entry in the reply, so the
        // lists the screen is using don't change under it.
        issue_year_range read;
        read.m_year = number;
        if (needsMonths) readMonths(*fetch, npid, *sites, read, nullptr);
        return read;
      },
      [weak = weakSelf(), year](issue_year_range read) {
        auto screen = weak.lock();
        if (!screen || !screen->picker_) return;
        // Tested again, because a step or another reply may have filled the list in the meantime;
        // overwriting would lose days already read.
        if (year->m_month_list.empty()) year->m_month_list = std::move(read.m_month_list);
        // If no months came, the picker keeps its former months and year, but its list is still
        // reloaded.
        if (!year->m_month_list.empty()) {
          screen->picker_->setM_month_list(year->m_month_list);
          screen->picker_->setM_current_year(year);
        }
        screen->picker_->reloadMonthList();
      });
}

void IssueCalendarViewController::didConfirmSelect(const std::shared_ptr<issue_year_range>& year,
                                                   const std::shared_ptr<issue_month_range>& month) {
  // First, so the picker closes on every path, also when nothing is to be shown.
  presentModalViewAnimated(true);
  if (!year || !month || !calendar_) return;
  const CalendarDay selected = CalendarDay::fromDate(selectedDate_);
  // The month of the selected day needs no move.
  if (year->m_year == selected.year && month->m_month == selected.month) return;
  if (month->m_day_list.empty()) {
    // Picks the side whose arrow turns into a spinner. With 19 September 2014 selected, November
    // 2014 starts later and takes the next side, August the previous one.
    const bool later = CalendarDay{year->m_year, month->m_month, 1} > selected;
    calendar_->startIndicator(later);
    readDays(*fetch_, info_ ? info_->m_newspaper_id : "", *sites_, year->m_year, *month, nullptr);
    calendar_->stopIndicator(later);
  }
  scrollToDate(year->m_year, month->m_month);
}

void IssueCalendarViewController::scrollToDate(int32_t year, int32_t month) {
  // Needs the calendar and month state, which didConfirmSelect() has made sure of. The grid slides
  // down whichever way the jump goes.
  const double first = CalendarDay{year, month, 1}.date();
  monthState_->moveToMonthOfDate(first);
  calendar_->slideDown();
  show_marked_tile(first);
}

void IssueCalendarViewController::didCancelSelect() { presentModalViewAnimated(true); }

void IssueCalendarViewController::significantTimeChange() {
  // Left alone during a slide, so the jump doesn't cut across a month change in progress.
  if (!calendar_ || calendar_->isSliding()) return;
  calendar_->jumpToSelectedMonth();
  // The jump may change the month shown, so the marks are set again for the selected day's month.
  show_marked_tile(selectedDate_);
}

void IssueCalendarViewController::didReceiveMemoryWarning() {
  QMViewController::didReceiveMemoryWarning();
  // 0 means that no day has been loaded yet, and initialDate_ then stays as it is.
  if (selectedDate_ != 0) initialDate_ = selectedDate_;
}

void IssueCalendarViewController::toggleGoBack() {
  // Null if loading failed or hasn't finished. Closing the picker keeps a screen that is pushed
  // again from coming back with it open.
  if (picker_) presentModalViewAnimated(true);
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}
