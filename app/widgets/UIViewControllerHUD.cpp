/*
 * Shows two kinds of overlay: a progress HUD tied to a controller, and short text toasts tied to
 * none. showHudInView() stores its HUD as an associated value under HttpRequestHUDKey, where HUD()
 * and hideHud() find it again. Toasts go through showToast(), which schedules its own hide, so
 * callers keep no handle.
 */
#include "app/widgets/UIViewControllerHUD.h"

#include <any>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace {

constexpr CGFloat kTallScreenHeight = 568;

// The delegate's window; the key window stands in when the delegate keeps none.
UIWindow* applicationWindow() {
  auto& app = UIApplication::sharedApplication();
  if (auto delegate = app.delegate())
    if (UIWindow* window = delegate->window()) return window;
  return app.keyWindow();
}

CGFloat hintOffset() {
  // The comparison is exact: a height of 568 gets the tall-screen offset, 667 the ordinary one.
  return UIScreen::mainScreen().bounds().size.height == kTallScreenHeight ? kHintOffsetTallScreen : kHintOffset;
}

void showToast(UIWindow* window, const std::string& text, CGFloat yOffset) {
  if (!window) return;
  auto hud = std::make_shared<ProgressHUD>(*window);
  hud->setMode(ProgressHUDMode::Text);
  hud->setUserInteractionEnabled(false);
  hud->setLabelFont(getDefaultFontWithSize(ProgressHUD::kLabelFontSize));
  hud->setLabelText(text);
  hud->setMargin(kHintMargin);
  hud->setYOffset(yOffset);
  // Without this, finished toasts would pile up as subviews of the window.
  hud->setRemoveFromSuperViewOnHide(true);
  window->addSubview(hud);
  hud->show(true);
  hud->hide(true, kHintDuration);
}

}  // namespace

std::shared_ptr<ProgressHUD> HUD(const UIViewController& controller) {
  const std::any* value = controller.associatedValue(HttpRequestHUDKey);
  if (!value) return nullptr;
  // The pointer form of any_cast gives null instead of throwing when the value is empty, as
  // setHUD() leaves it for a null HUD.
  auto hud = std::any_cast<std::shared_ptr<ProgressHUD>>(value);
  return hud ? *hud : nullptr;
}

void setHUD(UIViewController& controller, std::shared_ptr<ProgressHUD> hud) {
  if (hud) controller.setAssociatedValue(HttpRequestHUDKey, std::move(hud));
  else controller.setAssociatedValue(HttpRequestHUDKey, std::any());
}

void showHudInView(UIViewController& controller, UIView& view, const std::string& hint) {
  auto hud = std::make_shared<ProgressHUD>(view);
  hud->setLabelFont(getDefaultFontWithSize(ProgressHUD::kLabelFontSize));
  hud->setLabelText(hint);
  view.addSubview(hud);
  hud->show(true);
  // The move comes last because the lines above still use the pointer.
  setHUD(controller, std::move(hud));
}

UIWindow* hintTargetWindow() {
  UIWindow* target = applicationWindow();
  for (const auto& window : UIApplication::sharedApplication().windows()) {
    const std::string name = window->className();
    // A remote keyboard window wins at once; a text effects window is only remembered, since a
    // keyboard window may follow it in the list.
    if (name == "UIRemoteKeyboardWindow") return window.get();
    if (name == "UITextEffectsWindow") target = window.get();
  }
  return target;
}

void showHint(UIViewController&, const std::string& text) { showToast(hintTargetWindow(), text, hintOffset()); }

void showHint(UIViewController&, const std::string& text, CGFloat yOffset) {
  // yOffset is added to the usual offset, so 0 keeps the usual height. Unlike the other overload,
  // this one does not look for keyboard windows.
  showToast(applicationWindow(), text, hintOffset() + yOffset);
}

void hideHud(UIViewController& controller) {
  if (auto hud = HUD(controller)) hud->hide(true);
}
