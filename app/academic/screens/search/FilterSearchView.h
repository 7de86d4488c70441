/*
 * Declares the filter overlay and the interface through which it reports to its owner. The setters
 * store a state, resetPickViewWithChannelType turns it into picker rows, and showPickView and
 * hidePickView slide the panel. The overlay never starts a search or hides itself: it calls the
 * delegate, which decides.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UIView.h"

class UIButton;

// The owner's side of the overlay. Both calls must be implemented, as the view does nothing
// further by itself after a confirm or a cancel.
class FilterSearchViewDelegate {
 public:
  virtual ~FilterSearchViewDelegate() = default;
  // Passes the value behind the chosen field row, not the row number; the two differ in channel 3.
  virtual void triggerFilterEventWithSearchField(int64_t field, int64_t sortedBy, int64_t languageIn) = 0;
  virtual void hideFilterView() = 0;
};

// The dimmed overlay with a three-column picker (field, sort order, language) that
// narrows a book, journal or newspaper search. "确 认" hands the chosen values to
// the owner; "取 消" and a tap on the dimmed part ask the owner to close it.
class FilterSearchView : public UIView,
                         public UIPickerViewDataSource,
                         public UIPickerViewDelegate,
                         public UIGestureRecognizerDelegate {
 public:
  // Must equal the button strip of 44 plus the picker's 216, as laid out in the constructor.
  static constexpr CGFloat kPanelHeight = 260;
  static constexpr double kSlideDuration = 0.3;
  // The numbers are the picker's component indexes, so they must run from 0 and agree with the
  // count of 3 that numberOfComponentsInPickerView returns.
  enum Column { kFieldColumn = 0, kSortColumn = 1, kLanguageColumn = 2 };

  static std::shared_ptr<FilterSearchView> create(CGRect frame);
  explicit FilterSearchView(CGRect frame);
  ~FilterSearchView() override;

  // This and the next two setters don't touch the wheels; the values show after the next
  // resetPickViewWithChannelType.
  void setFieldIndex(int64_t field) { fieldIndex_ = field; }
  void setSortedType(int32_t sort) { sortedType_ = sort; }
  void setLanguageType(int32_t language) { languageType_ = language; }
  int32_t sortedType() const { return sortedType_; }
  int32_t languageType() const { return languageType_; }
  int64_t channelType() const { return channelType_; }
  void resetPickViewWithChannelType(int64_t channel);
  void showPickView();
  void hidePickView();
  bool pickViewVisible() const { return pickViewVisible_; }
  void goFilter();
  void goCancel();
  void EnableUserInput() {}
  void CloseUserInput() {}
  void setDelegate(std::weak_ptr<FilterSearchViewDelegate> d) { delegate_ = std::move(d); }

  UIPickerView& pickView() const { return *pickView_; }
  UIView& pickerPanel() const { return *panel_; }
  const std::vector<std::string>& fieldRows() const { return fieldList_; }
  // The value a field row stands for; -1 outside the rows.
  int64_t fieldValueOfRow(int64_t row) const;

  int64_t numberOfComponentsInPickerView(UIPickerView&) override { return 3; }
  int64_t numberOfRowsInComponent(UIPickerView&, int64_t component) override;
  std::optional<std::string> titleForRow(UIPickerView&, int64_t row, int64_t component) override;
  void didSelectRow(UIPickerView&, int64_t row, int64_t component) override;
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override;

 private:
  void fillFieldRows();
  int64_t rowOfFieldValue(int64_t value) const;
  void switchLanguage(int32_t language);

  int64_t channelType_ = 0;
  // The field value to preselect on a reset. It doesn't follow the wheel, which goFilter reads
  // directly.
  int64_t fieldIndex_ = 0;
  int32_t sortedType_ = 0;
  int32_t languageType_ = 0;
  bool pickViewVisible_ = false;
  std::vector<std::string> fieldList_;
  // Runs parallel to fieldList_; fillFieldRows replaces both together.
  std::vector<int64_t> fieldValues_;
  std::vector<std::string> sortList_;
  std::vector<std::string> languageList_;
  std::shared_ptr<UIView> panel_;
  std::shared_ptr<UIPickerView> pickView_;
  std::shared_ptr<UIButton> cancelButton_;
  std::shared_ptr<UIButton> confirmButton_;
  std::shared_ptr<UIGestureRecognizer> tap_;
  // Weak, so the overlay doesn't keep its owner alive; once the owner is gone, confirm and cancel
  // do nothing.
  std::weak_ptr<FilterSearchViewDelegate> delegate_;
};
