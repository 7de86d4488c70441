/*
 * Draws the dimmed guide with its two pictures and passes a tap anywhere on it to the delegate,
 * which does the hiding.
 */
#include "app/cloud/screens/CloudStorgeGuideView.h"

#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UIImageView.h"

CloudStorgeGuideView::CloudStorgeGuideView(CGRect frame) : UIView(frame) {
  setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Set from the right edge, 3 points short of it: in a frame 320 wide the arrow runs from x 55 to
  // 317.
  auto arrow = std::make_shared<UIImageView>(CGRectMake(frame.size.width - 265, 25, 262, 163));
  arrow->setImage(UIImage::imageNamed("cs_guide_arrow.png"));
  addSubview(arrow);
  auto text = std::make_shared<UIImageView>(CGRectMake((frame.size.width - 228) / 2, 200, 228, 90));
  text->setImage(UIImage::imageNamed("cs_guide_text.png"));
  addSubview(text);
  // The recognizer belongs to this view, so a shared pointer to the view in its action would form
  // a cycle. With the delegate gone, a tap does nothing.
  auto tap = std::make_shared<UITapGestureRecognizer>([this](UIGestureRecognizer&) {
    if (auto delegate = delegate_.lock()) delegate->dismissCSGuideViewAnimated(true);
  });
  addGestureRecognizer(tap);
}
