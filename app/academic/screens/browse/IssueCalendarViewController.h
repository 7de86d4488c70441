#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/academic/screens/browse/IssueCalendarView.h"
#include "app/academic/screens/browse/newspaper_picker_view.h"
#include "app/widgets/QMViewController.h"

class AcademicBrowseFetch;
class UIActivityIndicatorView;
class UIMonthState;
class issue_month_range;
class issue_year_range;
class newspaper_info;
struct AcademicSearchSites;

// Past issues of one newspaper by day: a month calendar with the issue days marked,
// arrows that step only through months with issues, a year and month picker for
// long jumps; a touched issue day opens the results screen for that day. Made once
// by the publication browser and pushed again on each visit.
class IssueCalendarViewController : public QMViewController,
                                    public IssueCalendarViewDelegate,
                                    public picker_delegage {
 public:
  static constexpr const char* kNoIssuesText = "获取报纸内容失败，请重新尝试或联系管理员解决此问题。";
  static constexpr const char* kNoDataText = "没有数据";
  static constexpr const char* kMonthOutOfRangeText = "月号超限";
  static constexpr const char* kOtherContentText = "查看其他内容";
  static constexpr double kPickerSeconds = 0.5;

  IssueCalendarViewController();
  ~IssueCalendarViewController() override;

  void setM_info(std::shared_ptr<newspaper_info> info) { info_ = std::move(info); }
  const std::shared_ptr<newspaper_info>& m_info() const { return info_; }
  void setSites(const AcademicSearchSites& sites);

  void viewDidLoad() override;
  const std::vector<std::shared_ptr<issue_year_range>>& m_times_range() const { return ranges_; }
  double initialDate() const { return initialDate_; }
  double selectedDate() const { return selectedDate_; }
  bool loading() const { return loading_; }
  IssueCalendarView* calendarView() const { return calendar_.get(); }
  newspaper_picker_view* picker() const { return picker_.get(); }
  UIView* maskView() const { return mask_.get(); }
  bool pickerShown() const { return pickerShown_; }

  // Calendar view.
  void showPreviousMonth() override;
  void showFollowingMonth() override;
  void didSelectDate(double date, bool turnCal, bool isUserSelected) override;
  void didSelectYearMonth() override;
  // Picker.
  void didSelectYear(const std::shared_ptr<issue_year_range>& year) override;
  void didConfirmSelect(const std::shared_ptr<issue_year_range>& year,
                        const std::shared_ptr<issue_month_range>& month) override;
  void didCancelSelect() override;
  void presentModalViewAnimated(bool hide);
  void toggleGoBack();
  // A change of the day or of the clock: the calendar shows its selected day's month again.
  void significantTimeChange();
  // Keeps the selected day as the day to open on.
  void didReceiveMemoryWarning() override;

  // The date text of a day: "2014.09.19".
  static std::string dateText(double date);

 private:
  struct Ranges {
    std::vector<std::shared_ptr<issue_year_range>> years;
    double initialDate = 0;
  };
  std::weak_ptr<IssueCalendarViewController> weakSelf();
  static Ranges loadRanges(AcademicBrowseFetch& fetch, const std::string& npid, const AcademicSearchSites& sites);
  // Reads a year's months (and its first-listed month's days); blocking. The first
  // day read becomes `firstDay` when that is still 0.
  static void readMonths(AcademicBrowseFetch& fetch, const std::string& npid, const AcademicSearchSites& sites,
                         issue_year_range& year, double* firstDay);
  static void readDays(AcademicBrowseFetch& fetch, const std::string& npid, const AcademicSearchSites& sites,
                       int32_t year, issue_month_range& month, double* firstDay);
  void CreateContontView();
  void showLoadFailure();
  void show_marked_tile(double date);
  void stepMonth(bool forward);
  std::shared_ptr<issue_year_range> yearEntry(int32_t year) const;
  std::shared_ptr<issue_year_range> adjacentYear(int32_t year, int32_t month, bool forward) const;
  void checkButtonState();
  void scrollToDate(int32_t year, int32_t month);

  std::shared_ptr<newspaper_info> info_;
  std::vector<std::shared_ptr<issue_year_range>> ranges_;
  double initialDate_ = 0;
  double selectedDate_ = 0;
  bool loading_ = false;
  bool pickerShown_ = false;
  std::shared_ptr<AcademicSearchSites> sites_;
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<UIMonthState> monthState_;
  std::shared_ptr<IssueCalendarView> calendar_;
  std::shared_ptr<newspaper_picker_view> picker_;
  std::shared_ptr<UIView> mask_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
