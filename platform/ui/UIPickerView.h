#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UIPickerView;

class UIPickerViewDataSource {
 public:
  virtual ~UIPickerViewDataSource() = default;
  virtual long numberOfComponentsInPickerView(UIPickerView&) = 0;
  virtual long numberOfRowsInComponent(UIPickerView&, long component) = 0;
};

// Every operation is optional.
class UIPickerViewDelegate {
 public:
  virtual ~UIPickerViewDelegate() = default;
  virtual std::string titleForRow(UIPickerView&, long row, long component) { (void)row; (void)component; return ""; }
  virtual void didSelectRow(UIPickerView&, long row, long component) { (void)row; (void)component; }
  virtual CGFloat rowHeightForComponent(UIPickerView&, long component) { (void)component; return 32; }
  // 0: an equal share of the width.
  virtual CGFloat widthForComponent(UIPickerView&, long component) { (void)component; return 0; }
};

// Wheels of rows side by side, the selected row of each in the middle band. A
// vertical drag on a wheel moves its selection by whole rows and reports the row
// it settles on; selecting in code reports nothing.
class UIPickerView : public UIView {
 public:
  static constexpr CGFloat kDefaultHeight = 216;

  UIPickerView();
  explicit UIPickerView(CGRect frame);

  std::shared_ptr<UIPickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<UIPickerViewDataSource> d) { dataSource_ = std::move(d); reloadAllComponents(); }
  std::shared_ptr<UIPickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UIPickerViewDelegate> d) { delegate_ = std::move(d); setNeedsDisplay(); }

  long numberOfComponents() const { return static_cast<long>(selected_.size()); }
  long numberOfRowsInComponent(long component) const;
  // -1 when the component has no rows.
  long selectedRowInComponent(long component) const;
  void selectRow(long row, long component, bool animated = false);
  void reloadAllComponents();
  void reloadComponent(long component);
  bool showsSelectionIndicator() const { return showsIndicator_; }
  void setShowsSelectionIndicator(bool on) { showsIndicator_ = on; }
  // The component under a point of the view, -1 outside.
  long componentAtPoint(CGPoint point) const;

  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void drawRect(CGRect rect) override;
  std::string displayedText() const override;

 private:
  std::vector<CGRect> componentFrames() const;
  CGFloat rowHeight(long component) const;

  std::weak_ptr<UIPickerViewDataSource> dataSource_;
  std::weak_ptr<UIPickerViewDelegate> delegate_;
  std::vector<long> rows_;
  std::vector<long> selected_;
  long dragComponent_ = -1;
  CGFloat dragStartY_ = 0;
  long dragStartRow_ = 0;
  bool showsIndicator_ = true;
};
