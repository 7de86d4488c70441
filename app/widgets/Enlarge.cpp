/*
 * Keeps touch margins as a value attached to a button and uses them to widen its hit area.
 * enlargedHitTest asks enlargedRect for the area on each call, so changed margins count from the
 * next touch.
 */
#include "app/widgets/Enlarge.h"

#include <any>

#include "platform/ui/UIButton.h"

namespace enlarge_detail {
constexpr const char* kMarginsKey = "Enlarge.margins";
struct Margins {
  float top = 0, left = 0, bottom = 0, right = 0;
};
const Margins* margins(const UIButton& button) {
  const std::any* value = button.associatedValue(kMarginsKey);
  // The pointer form of any_cast gives nullptr for a value of another type instead of throwing, so
  // that case counts as no margins.
  return value ? std::any_cast<Margins>(value) : nullptr;
}
}  // namespace enlarge_detail

void setEnlargedEdgeWithTop(UIButton& button, double top, double left, double bottom, double right) {
  button.setAssociatedValue(enlarge_detail::kMarginsKey,
                            enlarge_detail::Margins{static_cast<float>(top), static_cast<float>(left),
                                                    static_cast<float>(bottom), static_cast<float>(right)});
}

void setEnlargedEdge(UIButton& button, double margin) { setEnlargedEdgeWithTop(button, margin, margin, margin, margin); }

double enlargedEdge(const UIButton& button) {
  const auto* m = enlarge_detail::margins(button);
  return m ? m->top : 0;
}

CGRect enlargedRect(const UIButton& button) {
  const CGRect bounds = button.bounds();
  const auto* m = enlarge_detail::margins(button);
  if (!m) return bounds;
  // The origin moves out by the left and top margins, and the size grows by both margins of each
  // axis. A 20 x 20 button with margins of 10 answers in a 40 x 40 area starting at -10, -10.
  return CGRectMake(bounds.origin.x - m->left, bounds.origin.y - m->top, button.frame().size.width + m->left + m->right,
                    button.frame().size.height + m->top + m->bottom);
}

UIView* enlargedHitTest(UIButton& button, CGPoint point, UIEvent*) {
  if (button.alpha() <= 0.01 || !button.isUserInteractionEnabled() || button.isHidden()) return nullptr;
  return CGRectContainsPoint(enlargedRect(button), point) ? &button : nullptr;
}

void installEnlarge() { UIButton::setHitTestOverride(enlargedHitTest); }
