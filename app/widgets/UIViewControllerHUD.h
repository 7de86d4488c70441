#pragma once

#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class ProgressHUD;
class UIView;
class UIViewController;
class UIWindow;

// Every screen's progress overlay and its text toast. A screen keeps at most one
// overlay, held strongly among the controller's associated values under
// HttpRequestHUDKey, so it lives as long as the screen (or until replaced). Main
// thread only.
inline constexpr const char* HttpRequestHUDKey = "HttpRequestHUDKey";
inline constexpr double kHintDuration = 2.0;
inline constexpr CGFloat kHintMargin = 10;
inline constexpr CGFloat kHintOffsetTallScreen = 200;  // on a screen exactly 568 points high
inline constexpr CGFloat kHintOffset = 150;            // on every other screen height

// The screen's kept overlay, or nullptr.
std::shared_ptr<ProgressHUD> HUD(const UIViewController& controller);
// Keeps the overlay on the screen in place of an earlier one (nullptr forgets it).
void setHUD(UIViewController& controller, std::shared_ptr<ProgressHUD> hud);
// A spinner overlay with the hint over `view`, shown animated and kept. An overlay
// kept earlier is not hidden: it stays where it is, no longer kept.
void showHudInView(UIViewController& controller, UIView& view, const std::string& hint);
// A text-only toast for two seconds, above a visible keyboard; never kept.
void showHint(UIViewController& controller, const std::string& text);
// The same toast on the application's main window, moved down by `yOffset` more.
void showHint(UIViewController& controller, const std::string& text, CGFloat yOffset);
// Hides the kept overlay, animated; it stays kept.
void hideHud(UIViewController& controller);

// The window a toast goes on: the application's main window, unless a keyboard
// window ("UIRemoteKeyboardWindow", or else the last "UITextEffectsWindow") is shown.
UIWindow* hintTargetWindow();
