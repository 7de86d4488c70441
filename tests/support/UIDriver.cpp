#include "tests/support/UIDriver.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"

namespace UIDriver {

void advance(double seconds) { RunLoop::main().runFor(seconds); }

void tapPoint(CGPoint p, double settle) {
  UIViewRunDisplayPass();
  auto& fingers = UITouchInjector::shared();
  int id = fingers.touchDown(p);
  if (id >= 0) fingers.touchUp(id, p);
  advance(settle);
}

void tapView(UIView& view, double settle) {
  UIViewRunDisplayPass();
  CGRect r = view.convertRectToView(view.bounds(), nullptr);
  CGPoint p = CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r));
  if (auto* w = view.window()) p = CGPointMake(p.x + w->frame().origin.x, p.y + w->frame().origin.y);
  tapPoint(p, settle);
}

void drag(CGPoint from, CGPoint to, int steps, double seconds) {
  auto& fingers = UITouchInjector::shared();
  int id = fingers.touchDown(from);
  if (id < 0) return;
  for (int i = 1; i <= steps; ++i) {
    advance(seconds / steps);
    double t = static_cast<double>(i) / steps;
    fingers.touchMove(id, CGPointMake(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
  }
  fingers.touchUp(id, to);
}

bool type(const std::string& text) { return UIKeyboard::shared().typeText(text); }

bool answerPanel(long index) {
  auto* panel = ButtonPanelView::topmostPanel();
  if (!panel || !panel->isVisible()) return false;
  advance(ButtonPanelView::kFadeDuration);  // a panel fading in takes no touches yet
  if (auto* button = panel->buttonAtIndex(index)) tapView(*button);
  else panel->tapButtonAtIndex(index);
  advance(ButtonPanelView::kFadeDuration + 0.05);
  return true;
}

std::string dumpTexts(UIView& view) {
  std::string out;
  std::string own = view.displayedText();
  if (!own.empty() && !view.isHidden()) out += own + "\n";
  for (auto& child : view.subviews()) {
    if (!child->isHidden()) out += dumpTexts(*child);
  }
  return out;
}

}  // namespace UIDriver
