#include "app/widgets/KeyboardWatch.h"

#include <utility>

#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIView.h"

KeyboardWatch::~KeyboardWatch() { stop(); }

void KeyboardWatch::start(Follow follow) {
  stop();
  auto& center = NSNotificationCenter::defaultCenter();
  tokens_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [follow](const NSNotification& note) {
    follow(UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height, note.userInfo);
  }));
  tokens_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                              [follow](const NSNotification& note) { follow(0, note.userInfo); }));
}

void KeyboardWatch::stop() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : tokens_) center.removeObserver(token);
  tokens_.clear();
}

void KeyboardWatch::animateAlong(const Json& keyboardInfo, std::function<void()> change) {
  double duration = UIKeyboard::kAnimationDuration;
  int curve = UIKeyboard::kAnimationCurve;
  if (keyboardInfo.is_object()) {
    duration = keyboardInfo.value(UIKeyboard::kAnimationDurationUserInfoKey, duration);
    curve = keyboardInfo.value(UIKeyboard::kAnimationCurveUserInfoKey, curve);
  }
  UIView::animateWithDuration(duration, 0, UIViewAnimationOptionBeginFromCurrentState | (curve << 16), std::move(change),
                              nullptr);
}

void KeyboardWatch::fitPanel(UIView& panel, CGFloat top, CGFloat hostHeight, CGFloat wordsBottom,
                             CGFloat keyboardHeight, const Json& keyboardInfo) {
  const CGFloat keyboardTop = hostHeight - keyboardHeight;
  CGFloat height = hostHeight - top;
  if (keyboardHeight > 0 && wordsBottom > keyboardTop) height -= wordsBottom - keyboardTop;
  animateAlong(keyboardInfo, [panel = &panel, height] {
    CGRect frame = panel->frame();
    frame.size.height = height;
    panel->setFrame(frame);
  });
}
