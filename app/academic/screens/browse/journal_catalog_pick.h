/*
 * Declares a screen that is the data source and delegate of its own year wheel and the delegate of
 * its issue grid and the grid's cells, so choices made in either come back to one object. The
 * creator hands it the journal, channel, language and sites before pushing it; the inline setters
 * just store what they get. Both the years and the issues are held as journal_info records, the
 * same type as the journal itself. The view accessors dereference their pointers without a check,
 * so call them only once those views exist.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "app/widgets/grids/QMLauncherScrollView.h"
#include "platform/ui/UIPickerView.h"

// Forward declarations suffice because this header uses these types only through pointers and
// references; code that calls into them needs their own headers.
class AcademicBrowseFetch;
class UIActivityIndicatorView;
class UIImageView;
class UIPageControl;
class journal_info;
struct AcademicSearchSites;

// The year and issue picker of one journal: the years in a wheel, the chosen
// year's issues as a paged grid of buttons; an issue opens the results screen with
// its articles. Made once by the publication browser and pushed again on each
// visit, it keeps its year, its grid and the journal record's year and issue.
class journal_catalog_pick : public QMViewController,
                             public UIPickerViewDataSource,
                             public UIPickerViewDelegate,
                             public QMLauncherScrollViewDelegate,
                             public QMMyLauncherCellDelegate {
 public:
  static constexpr const char* kNoYearsText = "获取期刊卷期信息失败！";
  // With 4 rows of 3 columns a page holds 12 issues, so 30 issues would take three pages.
  static constexpr int32_t kIssueRows = 4;
  static constexpr int32_t kIssueColumns = 3;
  static constexpr CGFloat kWheelBackgroundHeight = 234;
  static constexpr double kWheelSlideSeconds = 0.4;

  journal_catalog_pick();
  ~journal_catalog_pick() override;

  // Shares the record with the caller instead of copying it, so a year or issue written through
  // this pointer is seen by every other holder, the publication browser included.
  void setM_journal_info(std::shared_ptr<journal_info> journal) { journal_ = std::move(journal); }
  void setM_channel_type(int64_t channel) { channel_ = channel; }
  void setM_languageType(int64_t language) { language_ = language; }
  void setSites(const AcademicSearchSites& sites);
  const std::shared_ptr<journal_info>& m_journal_info() const { return journal_; }
  int64_t m_SelectedRow() const { return selectedRow_; }
  const std::vector<std::shared_ptr<journal_info>>& m_years_array() const { return years_; }
  const std::vector<std::shared_ptr<journal_info>>& m_issues_array() const { return issues_; }
  // Years requests made so far (tests).
  int yearsRequests() const { return yearsRequests_; }
  bool loading() const { return pendingIssues_ > 0; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  QMLauncherScrollView& launchView() const { return *launchView_; }
  UIPageControl& pageControl() const { return *pageControl_; }
  UIPickerView& yearsPicker() const { return *yearsPicker_; }
  UIActivityIndicatorView& indicator() const { return *indicator_; }

  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
  int64_t numberOfRowsInComponent(UIPickerView&, int64_t) override;
  std::shared_ptr<UIView> viewForRow(UIPickerView&, int64_t row, int64_t, std::shared_ptr<UIView> reusing) override;
  void didSelectRow(UIPickerView&, int64_t row, int64_t) override;
  void gridScrollViewDidChangePage(QMLauncherScrollView&, int64_t page) override;
  void cell_selected(const std::any& object, int32_t type) override;
  void go_back();

 private:
  std::weak_ptr<journal_catalog_pick> weakSelf();
  void get_years_infor();
  void start_show_infor();
  void get_issues_infor();
  void Refresh_InforViews(std::vector<std::shared_ptr<journal_info>> issues, const std::string& year);
  void presentModalViewAnimated(bool hide);

  std::shared_ptr<journal_info> journal_;
  // 2 is the value the publication browser uses for journals.
  int64_t channel_ = 2;
  int64_t language_ = 0;
  int64_t selectedRow_ = 0;
  int yearsRequests_ = 0;
  // A count, not a flag: loading() stays true until it is back to zero, so with two requests
  // counted, one ending is not enough.
  int pendingIssues_ = 0;
  uint64_t issuesGeneration_ = 0;
  std::vector<std::shared_ptr<journal_info>> years_;
  std::vector<std::shared_ptr<journal_info>> issues_;
  std::shared_ptr<AcademicSearchSites> sites_;
  std::shared_ptr<AcademicBrowseFetch> fetch_;
  std::shared_ptr<QMLauncherScrollView> launchView_;
  std::shared_ptr<UIPageControl> pageControl_;
  std::shared_ptr<UIPickerView> yearsPicker_;
  std::shared_ptr<UIImageView> wheelBackground_;
  std::shared_ptr<UIActivityIndicatorView> indicator_;
};
