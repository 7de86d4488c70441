#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIFont.h"
#include "platform/ui/UIView.h"

class QMTableIndexView;

class QMTableIndexViewDelegate {
 public:
  virtual ~QMTableIndexViewDelegate() = default;
  virtual void indexSelectionDidChange(QMTableIndexView& view, int index, const std::string& title) = 0;
};

// A narrow bar of index titles over the right edge of a long list. The titles are its
// label subviews, in order, spread over the bar's full height; while a finger rests on
// the bar a rounded highlight lies behind them and the delegate hears which title is
// under the finger, on every start and move.
class QMTableIndexView : public UIView {
 public:
  static constexpr long kHighlightTag = 1000;
  static constexpr CGFloat kLabelHeight = 24;

  QMTableIndexView();  // without the defaults
  explicit QMTableIndexView(CGRect frame);

  void initializeDefaults();
  void setIndexes(const std::vector<std::string>& titles);
  void clearIndex();

  void layoutSubviews() override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
  void touchesEndedOrCancelled(const UITouchSet& touches, UIEvent* event);

  // The top of label `index` of `count` in a bar of `height` points.
  static CGFloat labelTop(size_t index, size_t count, CGFloat height);

  std::shared_ptr<QMTableIndexViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<QMTableIndexViewDelegate> d) { delegate_ = std::move(d); }
  const UIFontPtr& textFont() const { return textFont_; }
  void setTextFont(UIFontPtr font) { textFont_ = std::move(font); }
  const UIColor& textColor() const { return textColor_; }
  void setTextColor(const UIColor& color) { textColor_ = color; }
  const UIColor& highlightedBackgroundColor() const { return highlightedBackgroundColor_; }
  void setHighlightedBackgroundColor(const UIColor& color) { highlightedBackgroundColor_ = color; }

 private:
  void reportTouch(const UITouchSet& touches);

  std::weak_ptr<QMTableIndexViewDelegate> delegate_;
  UIFontPtr textFont_;
  UIColor textColor_ = UIColor::blackColor();
  UIColor highlightedBackgroundColor_ = UIColor::lightGrayColor();
};
