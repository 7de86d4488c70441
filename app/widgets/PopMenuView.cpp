/*
 * Builds the menu once in create: the titles are measured, the frame is sized from them, a clear
 * control as large as the window is made, and then the entries and the position follow. show puts
 * that control and then the menu into the window; hidden takes both out but keeps them built, so
 * the same menu can be shown again. A tap finds its way back through the button's tag to
 * entryPressed, which calls the block and closes the menu. One outline, made from the bounds and
 * the arrow point, serves both the shadow and the drawing.
 */
#include "app/widgets/PopMenuView.h"

#include <algorithm>

#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"

namespace pop_menu_view_detail {
UIColor pressedTitleColor() { return UIColor::colorWithRGB255(0, 156, 250); }
}  // namespace pop_menu_view_detail

PopMenuView::PopMenuView(CGRect frame) : UIView(frame) {}

PopMenuView::~PopMenuView() = default;

std::shared_ptr<PopMenuView> PopMenuView::create(std::vector<std::string> titles, CGRect showRect, ClickBlock block) {
  auto menu = std::make_shared<PopMenuView>(CGRectZero);
  // The view stays clear so that the band beside the arrow shows what lies behind; drawRect paints
  // the visible box.
  menu->setBackgroundColor(UIColor::clearColor());
  menu->showRect_ = showRect;
  menu->titleAry_ = std::move(titles);
  menu->clickBlock_ = std::move(block);

  const auto font = UIFont::systemFontOfSize(kFontSize);
  for (const std::string& title : menu->titleAry_) {
    // Measured in the 100 x 50 box: a title that would run wider takes the box's width.
    const CGFloat oneLine = sizeWithAttributes(title, {{NSFontAttributeName, font}}).width;
    const CGRect measured = boundingRectWithSize(title, CGSizeMake(kMeasureWidth, kMeasureHeight),
                                                 NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading,
                                                 {{NSFontAttributeName, font}});
    const CGFloat width = oneLine > kMeasureWidth ? kMeasureWidth : std::min(measured.size.width, kMeasureWidth);
    // The widest title decides for all entries. With a widest title of 62 the menu is 62 + 40 =
    // 102 wide, and three titles make it 3 * 44 + 7 = 139 high.
    menu->buttonWidth_ = std::max(menu->buttonWidth_, width);
  }
  menu->setFrame(CGRectMake(0, 0, menu->buttonWidth_ + kExtraWidth,
                            static_cast<CGFloat>(menu->titleAry_.size()) * kEntryHeight + kArrowBand));

  UIWindow* window = findCurrentWindow();
  menu->overControl_ = std::make_shared<UIControl>(window ? window->bounds() : UIScreen::mainScreen().bounds());
  menu->overControl_->setBackgroundColor(UIColor::clearColor());
  // The menu owns this control and, through its subviews, the buttons, so their handlers hold it
  // weakly; a strong capture would keep the menu alive for good.
  std::weak_ptr<PopMenuView> weak = menu;
  menu->overControl_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->hidden();
      },
      UIControlEventTouchUpInside);

  menu->buildEntries();
  // Needs the final size set above, because both the position and the outline are worked out from
  // it.
  menu->place();
  return menu;
}

void PopMenuView::buildEntries() {
  const CGFloat width = buttonWidth_ + kExtraWidth;
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  std::weak_ptr<PopMenuView> weak = std::static_pointer_cast<PopMenuView>(sharedView());
  for (size_t i = 0; i < titleAry_.size(); ++i) {
    const CGFloat top = static_cast<CGFloat>(i) * kEntryHeight + kArrowBand;
    auto entry = UIButton::buttonWithType(UIButtonTypeCustom);
    entry->setFrame(CGRectMake(0, top, width, kEntryHeight));
    entry->setBackgroundColor(UIColor::clearColor());
    entry->titleLabel()->setFont(UIFont::systemFontOfSize(kFontSize));
    entry->setTitle(titleAry_[i], UIControlStateNormal);
    entry->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    entry->setTitleColor(pop_menu_view_detail::pressedTitleColor(), UIControlStateHighlighted);
    // The tag carries the index to entryPressed and setMenuTextColor: the third entry has tag
    // 5002.
    entry->setTag(kEntryTagBase + static_cast<long>(i));
    entry->setExclusiveTouch(true);
    entry->addTarget(
        [weak](UIControl& sender, UIEvent*) {
          if (auto self = weak.lock()) self->entryPressed(static_cast<UIButton&>(sender));
        },
        UIControlEventTouchUpInside);
    addSubview(entry);
    // One line of a single device pixel, centred on the border between two entries, so none above
    // the first. At scale 2 it is 0.5 thick and starts 0.25 above the border.
    if (i > 0) {
      auto line = std::make_shared<UIView>(CGRectMake(0, top - pixel / 2, width, pixel));
      line->setBackgroundColor(separatorColor_);
      addSubview(line);
    }
  }
}

void PopMenuView::place() {
  UIWindow* window = findCurrentWindow();
  const CGFloat windowWidth = window ? window->bounds().size.width : UIScreen::mainScreen().bounds().size.width;
  const CGFloat centre = CGRectGetMidX(showRect_);
  CGRect f = frame();
  const CGFloat w = f.size.width;
  // Near an edge the menu keeps 5 points from it and the arrow moves instead. For a menu 140 wide
  // in a window of 375, a centre at 30 gives x 5 and the arrow at 25; 350 gives x 230 and the
  // arrow at 120; 200 gives x 150.5 and the arrow at 49.5.
  if (centre < w / 2) f.origin.x = kWindowMargin;
  else if (windowWidth - centre < w / 2) f.origin.x = windowWidth - kWindowMargin - w;
  else f.origin.x = centre - kArrowInset;
  f.origin.y = CGRectGetMaxY(showRect_) + kTargetGap;
  setFrame(f);
  // In the menu's own coordinates, hence the origin taken off. It must be set before outline is
  // called below.
  arrowPoint_ = CGPointMake(centre - f.origin.x, 0);

  layer().setShadowColor(UIColor::blackColor());
  layer().setShadowOffset(CGSizeMake(0.3, 0.5));
  layer().setShadowOpacity(0.2);
  // The shadow follows the outline as it is now; a later change of size or arrow needs a new path.
  layer().setShadowPath(outline());
  setNeedsDisplay();
}

void PopMenuView::show() {
  if (isShowing()) return;
  UIWindow* window = findCurrentWindow();
  if (!window) return;
  // The control goes in first and so lies under the menu: touches on an entry reach its button,
  // all others in the window reach the control and close the menu.
  if (overControl_) window->addSubview(overControl_);
  window->addSubview(sharedView());
}

void PopMenuView::hidden() {
  if (!isShowing()) return;
  // Leaving the superview can drop the last owner, so this reference keeps the menu alive until
  // the method returns.
  auto keep = sharedView();
  if (overControl_) overControl_->removeFromSuperview();
  removeFromSuperview();
}

void PopMenuView::entryPressed(UIButton& entry) {
  auto keep = sharedView();
  // The block runs while the menu is still in the window and gets the index counted from 0. If it
  // closes the menu itself, the call to hidden below returns at once.
  if (clickBlock_) clickBlock_(entry.tag() - kEntryTagBase);
  hidden();
}

void PopMenuView::setMenuTextColor(const UIColor& color, int64_t index) {
  for (const auto& view : subviews()) {
    auto* entry = dynamic_cast<UIButton*>(view.get());
    // Separator lines are subviews too and are passed over here. An index that matches no tag
    // leaves every entry black.
    if (!entry) continue;
    entry->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    entry->setTitleColor(pop_menu_view_detail::pressedTitleColor(), UIControlStateHighlighted);
    if (entry->tag() == kEntryTagBase + index) entry->setTitleColor(color, UIControlStateNormal);
  }
}

void PopMenuView::setMenuBackgroundColor(const UIColor& color) {
  menuBackgroundColor_ = color;
  setNeedsDisplay();
}

void PopMenuView::setBorderColor(const UIColor& color) {
  borderColor_ = color;
  setNeedsDisplay();
}

void PopMenuView::setBorderWidth(CGFloat width) {
  borderWidth_ = width;
  setNeedsDisplay();
}

void PopMenuView::setSeparatorColor(const UIColor& color) {
  separatorColor_ = color;
  // A copy, since removing a view changes the list being walked. The new entries start out black,
  // so a colour given through setMenuTextColor has to be given again.
  const auto children = subviews();
  for (const auto& view : children) view->removeFromSuperview();
  buildEntries();
}

UIWindow* PopMenuView::findCurrentWindow() {
  UIApplication& app = UIApplication::sharedApplication();
  if (UIWindow* key = app.keyWindow()) return key;
  return app.windows().empty() ? nullptr : app.windows().front().get();
}

bool PopMenuView::IsNavigationbar() {
  UIWindow* window = findCurrentWindow();
  if (!window) return false;
  // A window above the normal level, such as an alert's, does not hold the screen underneath, so
  // the first normal one is taken instead; if there is none, the window found stays.
  if (window->windowLevel() != UIWindowLevelNormal) {
    for (const auto& candidate : UIApplication::sharedApplication().windows()) {
      if (candidate->windowLevel() == UIWindowLevelNormal) {
        window = candidate.get();
        break;
      }
    }
  }
  UIViewController* controller = nullptr;
  // A controller's root view has that controller as its next responder; where the cast fails, the
  // window's root controller is asked.
  if (!window->subviews().empty()) controller = dynamic_cast<UIViewController*>(window->subviews().front()->nextResponder());
  if (!controller) controller = window->rootViewController().get();
  if (!controller) return false;
  if (dynamic_cast<UINavigationController*>(controller)) return true;
  if (auto* tabs = dynamic_cast<UITabBarController*>(controller)) {
    // With tabs, the selected one decides; no selection counts as false.
    return dynamic_cast<UINavigationController*>(tabs->selectedViewController()) != nullptr;
  }
  return false;
}

std::shared_ptr<UIBezierPath> PopMenuView::outline() const {
  const CGSize size = bounds().size;
  const CGFloat top = kArrowBand, left = 0, right = size.width, bottom = size.height;
  // Each corner curve starts and ends 4 points from the corner, with its control points 4 - 1.8 =
  // 2.2 points from it.
  const CGFloat run = kCornerRun, pull = kCornerRun - kCornerControl;
  const CGFloat tip = arrowPoint_.x;
  auto path = UIBezierPath::bezierPath();
  // Runs clockwise from the left edge below the top corner. With the tip at x 49.5, the arrow
  // leaves the top edge at 43.5, rises to y 0 and comes back at 55.5.
  path->moveToPoint(CGPointMake(left, top + run));
  path->addCurveToPoint(CGPointMake(left + run, top), CGPointMake(left, top + pull), CGPointMake(left + pull, top));
  path->addLineToPoint(CGPointMake(tip - kArrowHalfBase, top));
  path->addLineToPoint(CGPointMake(tip, 0));
  path->addLineToPoint(CGPointMake(tip + kArrowHalfBase, top));
  path->addLineToPoint(CGPointMake(right - run, top));
  path->addCurveToPoint(CGPointMake(right, top + run), CGPointMake(right - pull, top), CGPointMake(right, top + pull));
  path->addLineToPoint(CGPointMake(right, bottom - run));
  path->addCurveToPoint(CGPointMake(right - run, bottom), CGPointMake(right, bottom - pull),
                        CGPointMake(right - pull, bottom));
  path->addLineToPoint(CGPointMake(left + run, bottom));
  path->addCurveToPoint(CGPointMake(left, bottom - run), CGPointMake(left + pull, bottom), CGPointMake(left, bottom - pull));
  path->closePath();
  return path;
}

void PopMenuView::drawRect(CGRect) {
  CGContext* c = UIGraphicsGetCurrentContext();
  if (!c) return;
  auto path = outline();
  c->addPath(*path);
  c->setFillColor(menuBackgroundColor_);
  c->fillPath();
  // Filling uses up the context's current path, so it is added again for the border, which is
  // stroked last to lie over the fill.
  c->addPath(*path);
  c->setStrokeColor(borderColor_);
  c->setLineWidth(borderWidth_);
  c->strokePath();
}
