#include "app/account/screens/AccountPanelKeyboard.h"

#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIView.h"

namespace {

double panelKeyboardDuration(const Json& userInfo) {
  if (userInfo.is_object()) {
    const auto found = userInfo.find(UIKeyboard::kAnimationDurationUserInfoKey);
    if (found != userInfo.end() && found->is_number()) return found->get<double>();
  }
  return UIKeyboard::kAnimationDuration;
}

void panelKeyboardMove(const std::shared_ptr<UIView>& panel, CGFloat top, double duration) {
  UIView::animateWithDuration(duration, [panel, top] {
    CGRect frame = panel->frame();
    frame.origin.y = top;
    panel->setFrame(frame);
  });
}

}  // namespace

AccountPanelKeyboard::~AccountPanelKeyboard() { stop(); }

void AccountPanelKeyboard::start(const std::shared_ptr<UIView>& host, const std::shared_ptr<UIView>& panel,
                                 CGFloat homeTop) {
  if (showToken_.isValid()) return;
  NSNotificationCenter& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<UIView> weakHost = host;
  std::weak_ptr<UIView> weakPanel = panel;
  showToken_ = center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                         [weakHost, weakPanel](const NSNotification& note) {
    auto hostView = weakHost.lock();
    auto panelView = weakPanel.lock();
    if (!hostView || !panelView) return;
    const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
    const CGFloat highest = hostView->bounds().size.height - keyboard.size.height - panelView->frame().size.height;
    if (panelView->frame().origin.y <= highest) return;
    panelKeyboardMove(panelView, highest, panelKeyboardDuration(note.userInfo));
  });
  hideToken_ = center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                         [weakPanel, homeTop](const NSNotification& note) {
    if (auto panelView = weakPanel.lock()) panelKeyboardMove(panelView, homeTop, panelKeyboardDuration(note.userInfo));
  });
}

void AccountPanelKeyboard::stop() {
  NSNotificationCenter::defaultCenter().removeObserver(showToken_);
  NSNotificationCenter::defaultCenter().removeObserver(hideToken_);
  showToken_ = {};
  hideToken_ = {};
}
