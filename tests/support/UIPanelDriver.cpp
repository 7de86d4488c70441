/*
 * Turns a button index into a finger press at the button's centre, or a direct call on the panel
 * when it has no button there; true means a panel was up, not that the press landed.
 */
#include "tests/support/UIPanelDriver.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITouchInjector.h"
#include "platform/ui/UIWindow.h"

namespace UIPanelDriver {

bool answerPanel(long index) {
  auto* panel = ButtonPanelView::topmostPanel();
  if (!panel || !panel->isVisible()) return false;
  RunLoop::main().runFor(ButtonPanelView::kFadeDuration);  // a panel fading in takes no touches yet
  if (auto* button = panel->buttonAtIndex(index)) {
    UIViewRunDisplayPass();
    CGRect r = button->convertRectToView(button->bounds(), nullptr);
    CGPoint p = CGPointMake(CGRectGetMidX(r), CGRectGetMidY(r));
    // From window to screen coordinates: centre (100, 40) in a window at (0, 20) becomes (100,
    // 60).
    if (auto* w = button->window()) p = CGPointMake(p.x + w->frame().origin.x, p.y + w->frame().origin.y);
    auto& fingers = UITouchInjector::shared();
    int id = fingers.touchDown(p);
    if (id >= 0) fingers.touchUp(id, p);
  } else {
    panel->tapButtonAtIndex(index);
  }
  RunLoop::main().runFor(ButtonPanelView::kFadeDuration + 0.05);
  return true;
}

}  // namespace UIPanelDriver
