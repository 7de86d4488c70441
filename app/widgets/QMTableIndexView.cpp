#include "app/widgets/QMTableIndexView.h"

#include "platform/ui/UILabel.h"
#include "platform/ui/UITouch.h"

QMTableIndexView::QMTableIndexView() = default;

QMTableIndexView::QMTableIndexView(CGRect frame) : UIView(frame) { initializeDefaults(); }

void QMTableIndexView::initializeDefaults() {
  setBackgroundColor(UIColor::clearColor());
  textFont_ = UIFont::fontWithName("HelveticaNeue-Bold", 11);
  if (!textFont_) textFont_ = UIFont::boldSystemFontOfSize(11);
  textColor_ = UIColor::blackColor();
  highlightedBackgroundColor_ = UIColor::lightGrayColor();
}

CGFloat QMTableIndexView::labelTop(size_t index, size_t count, CGFloat height) {
  if (index == 0 || count == 0) return 0;
  const float usable = static_cast<float>(height - kLabelHeight);
  if (index + 1 == count) return usable;
  // Single precision, as the bar has always placed them.
  const float n = static_cast<float>(count);
  const float gap = usable / n;
  return static_cast<float>(index) * (gap + gap / n);
}

void QMTableIndexView::setIndexes(const std::vector<std::string>& titles) {
  clearIndex();
  const CGSize size = bounds().size;
  for (size_t i = 0; i < titles.size(); ++i) {
    auto label = std::make_shared<UILabel>(CGRectMake(0, labelTop(i, titles.size(), size.height), size.width,
                                                      kLabelHeight));
    label->setText(titles[i]);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setFont(textFont_);
    label->setTextColor(textColor_);
    label->setBackgroundColor(UIColor::clearColor());
    addSubview(label);
  }
}

void QMTableIndexView::clearIndex() {
  auto children = subviews();
  for (auto& child : children) child->removeFromSuperview();
}

void QMTableIndexView::layoutSubviews() {
  std::vector<UILabel*> labels;
  for (auto& child : subviews())
    if (auto* label = dynamic_cast<UILabel*>(child.get())) labels.push_back(label);
  const CGSize size = bounds().size;
  for (size_t i = 0; i < labels.size(); ++i) {
    CGRect f = labels[i]->frame();
    f.origin.y = labelTop(i, labels.size(), size.height);
    labels[i]->setFrame(f);
  }
}

void QMTableIndexView::touchesBegan(const UITouchSet& touches, UIEvent*) {
  auto highlight = std::make_shared<UIView>(bounds());
  highlight->setBackgroundColor(highlightedBackgroundColor_);
  highlight->layer().setCornerRadius(bounds().size.width / 2);
  highlight->setClipsToBounds(true);
  highlight->setTag(kHighlightTag);
  addSubview(highlight);
  sendSubviewToBack(highlight.get());
  if (delegate()) reportTouch(touches);
}

void QMTableIndexView::touchesMoved(const UITouchSet& touches, UIEvent*) { reportTouch(touches); }

void QMTableIndexView::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  UIView::touchesEnded(touches, event);
  touchesEndedOrCancelled(touches, event);
}

void QMTableIndexView::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
  UIView::touchesCancelled(touches, event);
  touchesEndedOrCancelled(touches, event);
}

void QMTableIndexView::touchesEndedOrCancelled(const UITouchSet&, UIEvent*) {
  // Every highlight, should a second finger have added another.
  while (UIView* highlight = viewWithTag(kHighlightTag)) {
    if (highlight == this) break;
    highlight->removeFromSuperview();
  }
}

void QMTableIndexView::reportTouch(const UITouchSet& touches) {
  auto d = delegate();
  if (!d || touches.empty()) return;
  const CGPoint p = touches.front()->locationInView(this);
  if (p.x < 0) return;
  UILabel* chosen = nullptr;
  int index = -1;
  for (auto& child : subviews()) {
    auto* label = dynamic_cast<UILabel*>(child.get());
    if (!label) continue;
    chosen = label;
    ++index;
    if (CGRectGetMaxY(label->frame()) > p.y) break;
  }
  if (chosen) d->indexSelectionDidChange(*this, index, chosen->text());
}
