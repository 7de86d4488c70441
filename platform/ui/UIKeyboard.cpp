#include "platform/ui/UIKeyboard.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextInput.h"

namespace {

std::string& primaryLanguage() {
  static std::string language = "zh-Hans";
  return language;
}

CGRect shownFrame() {
  CGRect screen = UIScreen::mainScreen().bounds();
  return CGRectMake(0, screen.size.height - UIKeyboard::kHeight, screen.size.width, UIKeyboard::kHeight);
}

CGRect hiddenFrame() {
  CGRect screen = UIScreen::mainScreen().bounds();
  return CGRectMake(0, screen.size.height, screen.size.width, UIKeyboard::kHeight);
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
  auto num = [&v](const char* k) { return v.contains(k) && v[k].is_number() ? v[k].get<double>() : 0.0; };
  return CGRectMake(num("x"), num("y"), num("width"), num("height"));
}

UIKeyboard& UIKeyboard::shared() {
  static UIKeyboard* keyboard = new UIKeyboard();
  return *keyboard;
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
  if (!input) return false;
  input->returnKeyPressed();
  return true;
}

void UIKeyboard::inputDidBeginEditing() {
  if (!visible_) move(true);
}

void UIKeyboard::inputDidEndEditing() {
  if (visible_ && !switching_) move(false);
}

void UIKeyboard::move(bool show) {
  const CGRect begin = frame();
  visible_ = show;
  Json info = {{kFrameBeginUserInfoKey, UIKeyboardFrameValue(begin)},
               {kFrameEndUserInfoKey, UIKeyboardFrameValue(frame())},
               {kAnimationDurationUserInfoKey, kAnimationDuration},
               {kAnimationCurveUserInfoKey, kAnimationCurve}};
  auto& center = NSNotificationCenter::defaultCenter();
  center.postNotificationName(kWillChangeFrameNotification, nullptr, info);
  center.postNotificationName(show ? kWillShowNotification : kWillHideNotification, nullptr, info);
  RunLoop::main().performAfter(kAnimationDuration, [info, show] {
    auto& c = NSNotificationCenter::defaultCenter();
    c.postNotificationName(show ? kDidShowNotification : kDidHideNotification, nullptr, info);
    c.postNotificationName(kDidChangeFrameNotification, nullptr, info);
  });
}

void UIKeyboard::reset() {
  visible_ = false;
  switching_ = false;
}
