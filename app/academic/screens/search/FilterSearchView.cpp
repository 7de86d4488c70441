/*
 * Fills and runs the filter picker, whose field rows depend on both channel and language. The
 * owner sets field, sort order and language, then calls resetPickViewWithChannelType, which
 * rebuilds the rows and selects the matching ones. While the user turns the wheels, didSelectRow
 * keeps sort order and language up to date; the field is read from its wheel when goFilter runs.
 * Confirming and cancelling go to the delegate, and the view leaves it to the owner to close it.
 */
#include "app/academic/screens/search/FilterSearchView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// Two parallel lists: the row titled titles[i] stands for values[i], so both need the same length
// and order.
struct FilterFieldRows {
  std::vector<std::string> titles;
  std::vector<int64_t> values;
};

// The value is not always the row number: for channel 3 in language 0, row 3 has value 5 and row 4
// has value 4. A pair without an entry, such as channel 3 with language 1, gives empty lists.
FilterFieldRows filterFieldRowsOf(int64_t channel, int32_t language) {
  if (channel == 1 && language == 0) return {{"全部字段", "书名", "作者", "主题词"}, {0, 1, 2, 3}};
  if (channel == 1 && language == 1) return {{"全部字段", "书名", "作者", "目次"}, {0, 1, 2, 3}};
  if (channel == 2 && language == 0)
    return {{"全部字段", "标题", "作者", "刊名", "作者单位", "关键词"}, {0, 1, 2, 3, 4, 5}};
  if (channel == 2 && language == 1) return {{"全部字段", "标题", "作者", "刊名", "关键词"}, {0, 1, 2, 3, 4}};
  if (channel == 3 && language == 0) return {{"全部字段", "标题", "作者", "来源", "全文"}, {0, 1, 2, 5, 4}};
  return {};
}

std::shared_ptr<UIButton> filterPanelButton(const char* title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  button->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  button->titleLabel()->setFont(getDefaultFontWithSize(12));
  button->setBackgroundColor(UIColor::colorWithRGB255(0, 160, 222));
  return button;
}

}  // namespace

// The picker and the recognizer take this view as a shared pointer, which doesn't exist yet inside
// the constructor, so views must be made here. The reload comes last, when the data source can
// answer.
std::shared_ptr<FilterSearchView> FilterSearchView::create(CGRect frame) {
  auto view = std::make_shared<FilterSearchView>(frame);
  view->pickView_->setDataSource(std::static_pointer_cast<UIPickerViewDataSource>(view));
  view->pickView_->setDelegate(std::static_pointer_cast<UIPickerViewDelegate>(view));
  view->tap_->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(view));
  view->pickView_->reloadAllComponents();
  return view;
}

FilterSearchView::FilterSearchView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.7));
  // The row order matters: row 0 and row 1 are used directly as the sortedType_ values 0 and 1.
  sortList_ = {"按相关度", "按时间"};
  const CGFloat w = frame.size.width;
  // The panel starts just below the bottom edge of the view; showPickView slides it up.
  panel_ = std::make_shared<UIView>(CGRectMake(0, frame.size.height, w, kPanelHeight));
  panel_->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(panel_);
  cancelButton_ = filterPanelButton("取 消", CGRectMake(15, 7, 55, 29));
  cancelButton_->addTarget([this](UIControl&, UIEvent*) { goCancel(); }, UIControlEventTouchUpInside);
  panel_->addSubview(cancelButton_);
  confirmButton_ = filterPanelButton("确 认", CGRectMake(w - 70, 7, 55, 29));
  confirmButton_->addTarget([this](UIControl&, UIEvent*) { goFilter(); }, UIControlEventTouchUpInside);
  panel_->addSubview(confirmButton_);
  // The 44 points above the picker hold the two buttons, and 44 + 216 fills kPanelHeight exactly.
  pickView_ = std::make_shared<UIPickerView>(CGRectMake(0, 44, w, 216));
  pickView_->setShowsSelectionIndicator(true);
  panel_->addSubview(pickView_);
  tap_ = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer& r) {
    if (r.state() == UIGestureRecognizerStateEnded) goCancel();
  });
  addGestureRecognizer(tap_);
}

FilterSearchView::~FilterSearchView() = default;

void FilterSearchView::fillFieldRows() {
  FilterFieldRows rows = filterFieldRowsOf(channelType_, languageType_);
  fieldList_ = std::move(rows.titles);
  fieldValues_ = std::move(rows.values);
}

int64_t FilterSearchView::rowOfFieldValue(int64_t value) const {
  for (size_t i = 0; i < fieldValues_.size(); ++i)
    if (fieldValues_[i] == value) return static_cast<int64_t>(i);
  return -1;
}

int64_t FilterSearchView::fieldValueOfRow(int64_t row) const {
  if (row < 0 || row >= static_cast<int64_t>(fieldValues_.size())) return -1;
  return fieldValues_[static_cast<size_t>(row)];
}

// Lists are emptied first, so an unknown channel leaves the field and language columns without
// rows instead of keeping those of the previous channel.
void FilterSearchView::resetPickViewWithChannelType(int64_t channel) {
  channelType_ = channel;
  fieldList_.clear();
  fieldValues_.clear();
  languageList_.clear();
  if (channel == 3) {
    languageList_ = {"中文资料"};
    if (languageType_ == 0) fillFieldRows();
  } else if (channel == 1 || channel == 2) {
    languageList_ = {"中文资料", "外文资料"};
    fillFieldRows();
  }
  pickView_->reloadComponent(kFieldColumn);
  pickView_->reloadComponent(kLanguageColumn);
  // Selecting has to follow the reload, because the row belongs to the new list. In channel 3 a
  // stored field of 5 selects row 3; a value missing from the list leaves the wheel alone.
  if (const int64_t row = rowOfFieldValue(fieldIndex_); row >= 0) pickView_->selectRow(row, kFieldColumn, true);
  pickView_->selectRow(sortedType_, kSortColumn, true);
  // Channel 3 has one language row, so a stored language of 1 is skipped here rather than
  // selecting a row that doesn't exist.
  if (languageType_ < static_cast<int32_t>(languageList_.size())) pickView_->selectRow(languageType_, kLanguageColumn, true);
}

// In a view 480 points high the panel ends at y = 220, its lower edge on the bottom of the view.
void FilterSearchView::showPickView() {
  pickViewVisible_ = true;
  const CGRect bounds = this->bounds();
  UIView::animateWithDuration(kSlideDuration, [this, bounds] {
    panel_->setFrame(CGRectMake(0, bounds.size.height - kPanelHeight, bounds.size.width, kPanelHeight));
  });
}

void FilterSearchView::hidePickView() {
  pickViewVisible_ = false;
  const CGRect bounds = this->bounds();
  UIView::animateWithDuration(kSlideDuration, [this, bounds] {
    panel_->setFrame(CGRectMake(0, bounds.size.height, bounds.size.width, kPanelHeight));
  });
}

void FilterSearchView::goFilter() {
  // With no valid row the lookup gives -1, which becomes 0, the value of the row for all fields.
  const int64_t field = std::max<int64_t>(0, fieldValueOfRow(pickView_->selectedRowInComponent(kFieldColumn)));
  if (auto d = delegate_.lock()) d->triggerFilterEventWithSearchField(field, sortedType_, languageType_);
}

void FilterSearchView::goCancel() {
  if (auto d = delegate_.lock()) d->hideFilterView();
}

int64_t FilterSearchView::numberOfRowsInComponent(UIPickerView&, int64_t component) {
  switch (component) {
    case kFieldColumn: return static_cast<int64_t>(fieldList_.size());
    case kSortColumn: return static_cast<int64_t>(sortList_.size());
    default: return static_cast<int64_t>(languageList_.size());
  }
}

std::optional<std::string> FilterSearchView::titleForRow(UIPickerView&, int64_t row, int64_t component) {
  const std::vector<std::string>& list =
      component == kFieldColumn ? fieldList_ : component == kSortColumn ? sortList_ : languageList_;
  if (row < 0 || row >= static_cast<int64_t>(list.size())) return std::nullopt;
  return list[static_cast<size_t>(row)];
}

// Rebuilds the field rows for the new language and keeps the user's field where both languages
// have it. The wheel row and the old language must be read before they are overwritten.
void FilterSearchView::switchLanguage(int32_t language) {
  const int64_t row = pickView_->selectedRowInComponent(kFieldColumn);
  const int32_t before = languageType_;
  languageType_ = language;
  fillFieldRows();
  pickView_->reloadComponent(kFieldColumn);
  int64_t target = row;
  // In channel 2, language 0 has one field more (row 4). Going to language 1, the keyword field
  // moves from row 5 to row 4, and the dropped row 4 falls back to all fields; going back, row 4
  // becomes row 5.
  if (channelType_ == 2 && before == 0 && row == 5) target = 4;
  else if (channelType_ == 2 && before == 0 && row == 4) target = 0;
  else if (channelType_ == 2 && before == 1 && row == 4) target = 5;
  else if (channelType_ == 1 && row == 3) target = 0;
  if (target >= 0 && target < static_cast<int64_t>(fieldList_.size())) pickView_->selectRow(target, kFieldColumn, false);
}

void FilterSearchView::didSelectRow(UIPickerView&, int64_t row, int64_t component) {
  if (component == kSortColumn) {
    sortedType_ = row == 1 ? 1 : 0;
  } else if (component == kLanguageColumn) {
    // Acts on a real change of language; settling on the current row again would otherwise reset
    // the field wheel for nothing.
    if ((row == 1 && languageType_ == 0) || (row == 0 && languageType_ == 1)) switchLanguage(static_cast<int32_t>(row));
  }
}

bool FilterSearchView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // The recognizer covers the whole view, panel included. Refusing touches inside the panel keeps
  // the buttons and the wheels from closing the overlay. Point and bounds are both in the panel's
  // own coordinates, so this holds wherever the panel has slid to.
  return !CGRectContainsPoint(panel_->bounds(), touch.locationInView(panel_.get()));
}
