/*
 * Builds a panel of attachment buttons in a four-column grid and slides it between a low and a
 * high state. Each button reports its tag through clickBut to the weakly held delegate; the panel
 * itself does not act on a tap. Tags tie the parts together: addRoDel finds the item views again
 * by the tags createTabView gave them. The panel must already be owned by a shared_ptr before any
 * button is made or addRoDel is called with the close or expand tag, since both use
 * shared_from_this.
 */
#include "app/notices/screens/send/BottomAttachmentTabView.h"

#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

BottomAttachmentTabView::BottomAttachmentTabView() : UIView(CGRectZero) {
  setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
}

BottomAttachmentTabView::BottomAttachmentTabView(CGRect frame) : UIView(frame) {}

// The columns share the width right of the left band. For index 5 at width 320, column 1 and row 1
// give x = 66 + 254 / 4 = 129.5 and y = 12 + 72 = 84.
CGRect BottomAttachmentTabView::itemFrame(size_t index, CGFloat width) {
  const size_t column = index % 4;
  const size_t row = index / 4;
  return CGRectMake(kLeftBand + column * (width - kLeftBand) / 4, 12 + row * 72.0, 40, 60);
}

// Views are only added here, so a second call puts another line and another set of items on top of
// the first.
void BottomAttachmentTabView::createSubviews(const std::vector<BottomTabBarInfo>& items) {
  auto line = std::make_shared<UIView>(CGRectMake(0, 0, frame().size.width, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  addSubview(line);
  if (!items.empty()) bottomInfos_ = items;
  for (size_t i = 0; i < bottomInfos_.size(); ++i)
    addSubview(createTabView(bottomInfos_[i], itemFrame(i, frame().size.width)));
}

std::shared_ptr<UIButton> BottomAttachmentTabView::framedButton(CGRect frame, const std::string& imageName, long tag,
                                                                CGFloat radius) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(UIColor::colorWithRGB255(133, 137, 143));
  button->layer().setCornerRadius(radius);
  button->setClipsToBounds(true);
  button->setTag(tag);
  // The button lives inside the panel and keeps this closure, so a strong pointer would make a
  // cycle and the panel would never be freed.
  const std::weak_ptr<BottomAttachmentTabView> weak =
      std::static_pointer_cast<BottomAttachmentTabView>(shared_from_this());
  button->addTarget([weak](UIControl& control, UIEvent*) {
    if (auto panel = weak.lock()) panel->clickBut(static_cast<UIButton&>(control));
  }, UIControlEventTouchUpInside);
  return button;
}

std::shared_ptr<UIView> BottomAttachmentTabView::createTabView(const BottomTabBarInfo& item, CGRect frame) {
  auto view = std::make_shared<UIView>(frame);
  // The view and its button sit in the same tree, so the offset keeps their tags apart: an item
  // with tag 3 has button 3 and view 166669.
  view->setTag(static_cast<long>(item.bottomTabBarTag) + kItemViewTagOffset);
  view->addSubview(framedButton(CGRectMake(0, 0, 40, 40), item.imageName, static_cast<long>(item.bottomTabBarTag), 5));
  auto title = std::make_shared<UILabel>(CGRectMake(0, 40, 40, 20));
  title->setText(item.text);
  title->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setFont(UIFont::systemFontOfSize(14));
  title->setBackgroundColor(UIColor::clearColor());
  view->addSubview(title);
  return view;
}

void BottomAttachmentTabView::createAddBut(const std::string& imageName) {
  addSubview(framedButton(CGRectMake(17, (frame().size.height - 32) / 2, 32, 32), imageName, kCloseTag, 15));
}

void BottomAttachmentTabView::clickBut(UIButton& button) {
  if (auto delegate = delegate_.lock()) delegate->bottomTabBarAction(button.tag());
}

void BottomAttachmentTabView::addRoDel(long tag) {
  const bool collapse = tag == kCloseTag;
  const bool expand = tag == kExpandTag;
  if (collapse || expand) {
    const std::weak_ptr<BottomAttachmentTabView> weak =
        std::static_pointer_cast<BottomAttachmentTabView>(shared_from_this());
    UIView::animateWithDuration(0.3, [weak, collapse] {
      auto panel = weak.lock();
      if (!panel) return;
      CGRect frame = panel->frame();
      // The expanded height of 150 holds two rows, as the second ends at 84 + 60 = 144; a third
      // would start at 156.
      frame.size.height = collapse ? kCollapsedHeight : kExpandedHeight;
      panel->setFrame(frame);
      for (size_t i = 0; i < panel->bottomInfos_.size(); ++i) {
        UIView* item = panel->viewWithTag(static_cast<long>(panel->bottomInfos_[i].bottomTabBarTag) + kItemViewTagOffset);
        if (!item) continue;
        CGRect place = itemFrame(i, frame.size.width);
        // Collapsed items keep their x but all move to y 56, one point below the bottom of the
        // 55-point panel. Expanding takes the grid place from itemFrame again.
        if (collapse) place = CGRectMake(item->frame().origin.x, 56, place.size.width, place.size.height);
        item->setFrame(place);
      }
    });
  }
  if (UIView* button = viewWithTag(tag)) button->setFrame(CGRectMake(17, (frame().size.height - 32) / 2, 32, 32));
}
