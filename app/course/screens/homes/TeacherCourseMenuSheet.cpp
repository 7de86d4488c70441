/*
 * Builds a transparent layer, hidden at first, with a small list of buttons near its top right.
 * The create function makes the object, has build lay out picture, panel and buttons, then makes a
 * touch on the layer itself hide it. Once a caller has added the sheet to a view, toggle shows or
 * hides it. The touch closures hold the sheet weakly, because it owns them and a strong pointer
 * would keep it alive for good.
 */
#include "app/course/screens/homes/TeacherCourseMenuSheet.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

TeacherCourseMenuSheet::TeacherCourseMenuSheet(CGRect frame) : UIControl(frame) {}

// No shared owner exists while the constructor runs, so the weak pointer the buttons need is made
// here and passed to build as a second step.
std::shared_ptr<TeacherCourseMenuSheet> TeacherCourseMenuSheet::create(CGRect frame, std::vector<Item> items) {
  auto sheet = std::make_shared<TeacherCourseMenuSheet>(frame);
  std::weak_ptr<TeacherCourseMenuSheet> weak = sheet;
  sheet->build(std::move(items), weak);
  sheet->addTarget([weak](UIControl&, UIEvent*) {
    if (auto layer = weak.lock()) layer->setHidden(true);
  }, UIControlEventTouchUpInside);
  return sheet;
}

void TeacherCourseMenuSheet::build(std::vector<Item> items, const std::weak_ptr<TeacherCourseMenuSheet>& weak) {
  const CGFloat W = bounds().size.width;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  setBackgroundColor(UIColor::clearColor());
  setHidden(true);
  const CGFloat count = static_cast<CGFloat>(items.size());
  // With W = 320 and two items the picture spans x 209 to 313 and y 56 to 162, and the panel lies
  // inside it at x 211 to 310 and y 63 to 159.
  auto background = std::make_shared<UIImageView>(CGRectMake(W - 7 - 104, 56, 104, kItemHeight * count + 10));
  if (auto image = UIImage::imageNamed(kBackgroundImage))
    background->setImage(image->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 15, 25)));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(background);
  auto panel = std::make_shared<UIView>(CGRectMake(W - 7 - 104 + 2, 63, 99, kItemHeight * count));
  panel->setBackgroundColor(UIColor::whiteColor());
  panel->layer().setCornerRadius(4);
  panel->layer().setMasksToBounds(true);
  panel->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  addSubview(panel);
  for (size_t i = 0; i < items.size(); ++i) {
    const CGFloat top = static_cast<CGFloat>(i) * kItemHeight;
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, top, 99, kItemHeight));
    button->setTitle(items[i].title, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(16));
    button->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateHighlighted);
    button->addTarget([weak, action = std::move(items[i].action)](UIControl&, UIEvent*) {
      auto sheet = weak.lock();
      if (!sheet) return;
      // Hiding comes first, so the action runs with the sheet already closed. An empty action just
      // closes it.
      sheet->setHidden(true);
      if (action) action();
    }, UIControlEventTouchUpInside);
    panel->addSubview(button);
    buttons_.push_back(button);
    // The first button gets no line above it. On a 2x screen the line is half a point high.
    if (i > 0) {
      auto line = std::make_shared<UIView>(CGRectMake(0, top, 99, pixel));
      line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
      panel->addSubview(line);
    }
  }
}

void TeacherCourseMenuSheet::toggle() {
  setHidden(!isHidden());
  // Views added to the parent since the last showing would otherwise cover the sheet.
  if (!isHidden())
    if (UIView* parent = superview()) parent->bringSubviewToFront(this);
}
