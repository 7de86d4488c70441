#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIView.h"

class UIActivityIndicatorView;
class UIButton;
class issue_month_range;
class issue_year_range;

class picker_delegage {
 public:
  virtual ~picker_delegage() = default;
  virtual void didSelectYear(const std::shared_ptr<issue_year_range>& year) = 0;
  virtual void didConfirmSelect(const std::shared_ptr<issue_year_range>& year,
                                const std::shared_ptr<issue_month_range>& month) = 0;
  virtual void didCancelSelect() = 0;
};

// The year and month wheels of the newspaper issue calendar, latest first, with a
// confirm and a cancel button. While a newly chosen year's months are read the
// month wheel is empty under a spinner and the year wheel and confirm wait.
class newspaper_picker_view : public UIView, public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  static constexpr CGFloat kHeight = 234;
  static constexpr const char* kConfirmTitle = "完  成";
  static constexpr const char* kCancelTitle = "取  消";

  static std::shared_ptr<newspaper_picker_view> create(CGRect frame);
  explicit newspaper_picker_view(CGRect frame);
  ~newspaper_picker_view() override;

  void setDelegate(std::weak_ptr<picker_delegage> delegate) { delegate_ = std::move(delegate); }
  void setM_year_list(std::vector<std::shared_ptr<issue_year_range>> years);
  void setM_month_list(std::vector<std::shared_ptr<issue_month_range>> months) { months_ = std::move(months); }
  void setM_current_year(std::shared_ptr<issue_year_range> year) { currentYear_ = std::move(year); }
  const std::shared_ptr<issue_year_range>& m_current_year() const { return currentYear_; }
  const std::shared_ptr<issue_month_range>& m_current_month() const { return currentMonth_; }
  // Resets the month wheel on the main thread; from another thread it waits there.
  void reloadMonthList();

  UIPickerView& yearWheel() const { return *yearWheel_; }
  UIPickerView& monthWheel() const { return *monthWheel_; }
  UIButton& confirmButton() const { return *confirm_; }
  UIButton& cancelButton() const { return *cancel_; }
  UIActivityIndicatorView& spinner() const { return *spinner_; }

  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
  int64_t numberOfRowsInComponent(UIPickerView& wheel, int64_t) override;
  std::shared_ptr<UIView> viewForRow(UIPickerView& wheel, int64_t row, int64_t, std::shared_ptr<UIView> reusing) override;
  void didSelectRow(UIPickerView& wheel, int64_t row, int64_t) override;

 private:
  void build();
  void resetMonthList();
  void setCurrentDefaultMonth();

  std::weak_ptr<picker_delegage> delegate_;
  std::vector<std::shared_ptr<issue_year_range>> years_;
  std::vector<std::shared_ptr<issue_month_range>> months_;
  std::shared_ptr<issue_year_range> currentYear_;
  std::shared_ptr<issue_month_range> currentMonth_;
  std::shared_ptr<UIPickerView> yearWheel_;
  std::shared_ptr<UIPickerView> monthWheel_;
  std::shared_ptr<UIButton> confirm_;
  std::shared_ptr<UIButton> cancel_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
};
