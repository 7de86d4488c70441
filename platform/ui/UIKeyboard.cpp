/*
 * Raises, moves and lowers the on-screen keyboard and passes editing commands to the first
 * responder. Inputs report the start and end of editing; these lead to move() or
 * reloadInputViews(), which load the input's accessory and return key, place the host view and
 * post the notices. visible_ records the intended state and flips when a slide starts, not when it
 * finishes. Frames depend on the accessory's height, so loadInput() has to run before they are
 * computed.
 */
#include "platform/ui/UIKeyboard.h"

#include <algorithm>

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIInputSetHostView.h"
#include "platform/ui/UIKeyboardView.h"
#include "platform/ui/UIRemoteKeyboardWindow.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextInput.h"

namespace {

// Function-local, so it is ready on first use even during static initialisation.
std::string& primaryLanguage() {
  static std::string language = "zh-Hans";
  return language;
}

}  // namespace

const std::string& UITextInputMode::currentPrimaryLanguage() { return primaryLanguage(); }
void UITextInputMode::setCurrentPrimaryLanguage(std::string language) { primaryLanguage() = std::move(language); }

Json UIKeyboardFrameValue(const CGRect& f) {
  return Json{{"x", f.origin.x}, {"y", f.origin.y}, {"width", f.size.width}, {"height", f.size.height}};
}

CGRect UIKeyboardFrameFromUserInfo(const Json& userInfo, const std::string& key) {
  if (!userInfo.is_object() || !userInfo.contains(key) || !userInfo[key].is_object()) return CGRectZero;
  const Json& v = userInfo[key];
  // A missing or non-numeric member reads as 0, so a damaged frame still gives a rectangle.
  auto num = [&v](const char* k) { return v.contains(k) && v[k].is_number() ? v[k].get<double>() : 0.0; };
  return CGRectMake(num("x"), num("y"), num("width"), num("height"));
}

UIKeyboard& UIKeyboard::shared() {
  // Never deleted, so delayed blocks may capture `this`.
  static UIKeyboard* keyboard = new UIKeyboard();
  return *keyboard;
}

UIRemoteKeyboardWindow& UIKeyboard::window() {
  if (!window_) window_ = std::make_shared<UIRemoteKeyboardWindow>();
  return *window_;
}

UITextEffectsWindow& UIKeyboard::textEffectsWindow() {
  if (!effectsWindow_) effectsWindow_ = std::make_shared<UITextEffectsWindow>();
  return *effectsWindow_;
}

UIInputSetHostView& UIKeyboard::hostView() { return window().hostView(); }
UIKeyboardView& UIKeyboard::keyboardView() { return hostView().keyboardView(); }

CGRect UIKeyboard::shownFrame() const {
  const CGRect screen = UIScreen::mainScreen().bounds();
  // Asking for the frame doesn't create the window; until it exists there is no accessory to
  // count.
  const CGFloat height = window_ ? window_->hostView().preferredHeight() : kHeight;
  return CGRectMake(0, screen.size.height - height, screen.size.width, height);
}

// Same size as the shown frame, with its top at the screen's bottom edge.
CGRect UIKeyboard::hiddenFrame() const {
  CGRect f = shownFrame();
  f.origin.y = UIScreen::mainScreen().bounds().size.height;
  return f;
}

CGRect UIKeyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

UITextInput* UIKeyboard::activeInput() const { return dynamic_cast<UITextInput*>(UIResponder::currentFirstResponder()); }

bool UIKeyboard::typeText(const std::string& text) {
  auto* input = activeInput();
  if (!input) return false;
  input->insertText(text);
  return true;
}

bool UIKeyboard::setMarkedText(const std::string& text) {
  auto* input = activeInput();
  if (!input) return false;
  input->setMarkedText(text);
  return true;
}

bool UIKeyboard::commitMarkedText() {
  auto* input = activeInput();
  if (!input) return false;
  input->unmarkText();
  return true;
}

bool UIKeyboard::deleteBackward() {
  auto* input = activeInput();
  if (!input) return false;
  input->deleteBackward();
  return true;
}

bool UIKeyboard::pressReturn() {
  auto* input = activeInput();
  if (!input || !isReturnKeyEnabled()) return false;
  input->returnKeyPressed();
  return true;
}

// With no input, or one that doesn't ask for automatic enabling, the key counts as on. Unfinished
// composition counts as text.
bool UIKeyboard::isReturnKeyEnabled() const {
  auto* input = activeInput();
  if (!input || !input->textInputTraits().enablesReturnKeyAutomatically) return true;
  return input->hasText() || input->hasMarkedText();
}

void UIKeyboard::dismiss() {
  // A first responder that is not a text input keeps its status.
  if (!activeInput()) return;
  if (auto* responder = UIResponder::currentFirstResponder()) responder->resignFirstResponder();
}

void UIKeyboard::followDrag(CGFloat screenY) {
  if (!visible_) return;
  auto& host = hostView();
  const CGRect rest = shownFrame();
  CGRect f = host.frame();
  // A finger still above the resting keyboard has nothing to move. Once the keyboard is below its
  // rest, the same finger position brings it back up.
  if (screenY <= rest.origin.y && f.origin.y == rest.origin.y) return;
  // On a 480-point screen with no accessory the rest is y = 264: a finger at 300 gives 300, at 250
  // gives 264 and at 500 gives 480.
  f.origin.y = std::clamp(screenY, rest.origin.y, UIScreen::mainScreen().bounds().size.height);
  // Set without animation so that the view stays under the finger.
  UIView::performWithoutAnimation([&host, f] { host.setFrame(f); });
}

void UIKeyboard::endDrag(bool movingDown) {
  if (!visible_) return;
  auto& host = hostView();
  const CGRect rest = shownFrame();
  if (host.frame().origin.y == rest.origin.y) return;
  if (movingDown) {
    dismiss();
    // Still visible means the input did not end editing, so the keyboard slides back to rest.
    if (!visible_) return;
  }
  UIView::animateWithDuration(kSnapBackDuration, 0, UIViewAnimationOptionCurveEaseOut, [&host, rest] { host.setFrame(rest); },
                              nullptr);
}

void UIKeyboard::loadInput() {
  auto* input = activeInput();
  if (!input) return;
  hostView().setAccessoryView(input->inputAccessoryView());
  keyboardView().setReturnKey(input->textInputTraits().returnKeyType, isReturnKeyEnabled());
}

void UIKeyboard::inputTextDidChange() {
  if (!visible_ || !activeInput()) return;
  // Called for each text change; the key view redraws only if the type or state differs.
  keyboardView().setReturnKey(activeInput()->textInputTraits().returnKeyType, isReturnKeyEnabled());
}

void UIKeyboard::reloadInputViews() {
  if (!visible_) return;
  auto& host = hostView();
  // Taken before loading, as the new accessory may change the height. It is where the host really
  // stands, so a dragged keyboard is put back to rest and that move is announced too.
  const CGRect begin = host.frame();
  loadInput();
  const CGRect end = shownFrame();
  UIView::performWithoutAnimation([&host, end] {
    host.setFrame(end);
    host.layoutIfNeeded();
  });
  // A change of return key alone moves nothing and posts nothing. Adding a 44-point accessory on a
  // 480-point screen raises the top from 264 to 220 and is announced with duration 0.
  if (CGRectEqualToRect(begin, end)) return;
  Json info = {{kFrameBeginUserInfoKey, UIKeyboardFrameValue(begin)},
               {kFrameEndUserInfoKey, UIKeyboardFrameValue(end)},
               {kAnimationDurationUserInfoKey, 0.0},
               {kAnimationCurveUserInfoKey, kAnimationCurve}};
  post(kWillChangeFrameNotification, info);
  post(kDidChangeFrameNotification, info);
}

void UIKeyboard::inputDidBeginEditing() {
  // When inputs are switched the keyboard is still up here, so only its contents are reloaded.
  if (!visible_) move(true);
  else reloadInputViews();
}

void UIKeyboard::inputDidEndEditing() {
  if (visible_ && !switching_) move(false);
}

void UIKeyboard::post(const char* name, const Json& info) const {
  NSNotificationCenter::defaultCenter().postNotificationName(name, nullptr, info);
}

void UIKeyboard::move(bool show) {
  auto& host = hostView();
  // The host is first put below the screen without animation, which gives the slide its starting
  // point and lays out the new accessory before it is seen.
  if (show) {
    loadInput();
    const CGRect start = hiddenFrame();
    UIView::performWithoutAnimation([&host, start] {
      host.setHidden(false);
      host.setFrame(start);
      host.layoutIfNeeded();
    });
    textEffectsWindow().setHidden(false);
    window().setHidden(false);
  }
  // A hide starts where the keyboard stands, also when a screen has moved it.
  const CGRect begin = show ? hiddenFrame() : host.frame();
  // Must precede frame(), which picks the shown or hidden rectangle from this flag.
  visible_ = show;
  const CGRect end = frame();
  UIView::animateWithDuration(kAnimationDuration, 0, UIViewAnimationOptionCurveEaseInOut, [&host, end] { host.setFrame(end); },
                              nullptr);
  Json info = {{kFrameBeginUserInfoKey, UIKeyboardFrameValue(begin)},
               {kFrameEndUserInfoKey, UIKeyboardFrameValue(end)},
               {kAnimationDurationUserInfoKey, kAnimationDuration},
               {kAnimationCurveUserInfoKey, kAnimationCurve}};
  post(kWillChangeFrameNotification, info);
  post(show ? kWillShowNotification : kWillHideNotification, info);
  // The block keeps its own copy of info, so the did- notices carry the same frames as the will-
  // notices.
  RunLoop::main().performAfter(kAnimationDuration, [this, info, show] {
    post(show ? kDidShowNotification : kDidHideNotification, info);
    post(kDidChangeFrameNotification, info);
    // Shown again meanwhile: the windows stay.
    if (show || visible_) return;
    window().setHidden(true);
    textEffectsWindow().setHidden(true);
    // Dropped only now, so that the accessory slides down together with the keys.
    hostView().setAccessoryView(nullptr);
  });
}

void UIKeyboard::reset() {
  visible_ = false;
  switching_ = false;
  // Windows that were never made are not created just to be hidden.
  if (window_) {
    window_->setHidden(true);
    window_->hostView().setAccessoryView(nullptr);
    // Down at once: a slide still under way ends here, not at its time.
    window_->hostView().layer().removeAllAnimations();
  }
  if (effectsWindow_) effectsWindow_->setHidden(true);
}
