/*
 * Runs the life of a button panel, from building its buttons to showing it in its own window and
 * fading it out. present() creates the window and build() fills the panel; a tap goes through
 * tapButtonAtIndex() to dismissWithClickedButtonIndex(), whose finish step drops the window.
 * Holding window_ is what makes a panel visible, and dismissing_ blocks further taps and
 * dismissals during the fade. Subclasses supply the layout and position and react through the
 * hooks.
 */
#include "platform/ui/ButtonPanelView.h"

#include <algorithm>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace {

std::vector<std::weak_ptr<ButtonPanelView>>& shownPanels() {
  static std::vector<std::weak_ptr<ButtonPanelView>> panels;
  return panels;
}

}  // namespace

ButtonPanelView::ButtonPanelView() : UIView(CGRectZero) {}

long ButtonPanelView::addButtonWithTitle(const std::string& title) {
  titles_.push_back(title);
  return numberOfButtons() - 1;
}

std::string ButtonPanelView::buttonTitleAtIndex(long index) const {
  return index >= 0 && index < numberOfButtons() ? titles_[index] : "";
}

// Bounded by the built buttons, not the titles: a title added after build() has no button yet and
// gives null.
UIButton* ButtonPanelView::buttonAtIndex(long index) const {
  return index >= 0 && index < static_cast<long>(buttons_.size()) ? buttons_[index].get() : nullptr;
}

// Dead and hidden entries are cleared out here, not on dismissal. A panel that is still fading out
// counts as shown, because it keeps its window until the fade ends. The caller gets no ownership
// of the result.
ButtonPanelView* ButtonPanelView::topmostPanel() {
  auto& panels = shownPanels();
  panels.erase(std::remove_if(panels.begin(), panels.end(),
                              [](auto& w) {
                                auto p = w.lock();
                                return !p || !p->isVisible();
                              }),
               panels.end());
  return panels.empty() ? nullptr : panels.back().lock().get();
}

void ButtonPanelView::styleButton(UIButton& button, long index) const {
  button.titleLabel()->setFont(index == cancelIndex_ ? UIFont::boldSystemFontOfSize(17) : UIFont::systemFontOfSize(17));
  button.setTitleColor(UIColor::systemBlueColor(), UIControlStateNormal);
}

void ButtonPanelView::build() {
  for (auto& b : buttons_) b->removeFromSuperview();
  buttons_.clear();
  for (long i = 0; i < numberOfButtons(); ++i) {
    auto button = std::make_shared<UIButton>();
    button->setTitle(titles_[i], UIControlStateNormal);
    button->setBackgroundColor(UIColor::clearColor());
    styleButton(*button, i);
    // A weak reference, because the panel owns its buttons: a strong one would form a cycle and
    // keep both alive.
    std::weak_ptr<UIResponder> weak = weak_from_this();
    button->addTarget(
        [weak, i](UIControl&, UIEvent*) {
          if (auto self = weak.lock()) static_cast<ButtonPanelView*>(self.get())->tapButtonAtIndex(i);
        },
        UIControlEventTouchUpInside);
    buttons_.push_back(button);
  }
  auto frames = layoutContent(*this);
  for (size_t i = 0; i < buttons_.size(); ++i) {
    if (i < frames.size()) buttons_[i]->setFrame(frames[i]);
    addSubview(buttons_[i]);
  }
}

void ButtonPanelView::present() {
  if (window_) return;
  // The screen as the interface stands: turned across in landscape (the player).
  CGRect screen = UIScreen::mainScreen().bounds();
  const bool landscape = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  // Swaps the sides only when the bounds disagree with the orientation: 320 x 480 in landscape
  // becomes 480 x 320.
  if (landscape != (screen.size.width > screen.size.height)) std::swap(screen.size.width, screen.size.height);
  window_ = std::make_shared<UIWindow>(screen);
  window_->setWindowLevel(UIWindowLevelAlert);
  window_->setBackgroundColor(UIColor::colorWithWhite(0, 0.4));
  // The full width must be set before build(), as layoutContent() works in these bounds. The size
  // it leaves there is then passed to panelFrame().
  setFrame(CGRectMake(0, 0, screen.size.width, 0));
  willPresent();
  build();
  setFrame(panelFrame(screen, bounds().size));
  window_->addSubview(sharedView());
  window_->makeKeyAndVisible();
  shownPanels().push_back(std::static_pointer_cast<ButtonPanelView>(sharedView()));
  window_->setAlpha(0);
  std::weak_ptr<UIResponder> weak = weak_from_this();
  auto window = window_;
  UIView::animateWithDuration(kFadeDuration, 0, 0, [&window] { window->setAlpha(1); },
                              [weak](bool) {
                                if (auto self = weak.lock()) static_cast<ButtonPanelView*>(self.get())->didPresent();
                              });
}

void ButtonPanelView::tapButtonAtIndex(long index) {
  if (!window_ || dismissing_ || index < 0 || index >= numberOfButtons()) return;
  // Keeps the panel alive if clicked() releases the last outside reference. If clicked() has
  // already started a dismissal, the call below returns early and the first index stands.
  auto keep = sharedView();
  clicked(index);
  dismissWithClickedButtonIndex(index, true);
}

void ButtonPanelView::dismissWithClickedButtonIndex(long index, bool animated) {
  if (!window_ || dismissing_) return;
  auto keep = std::static_pointer_cast<ButtonPanelView>(sharedView());
  dismissing_ = true;
  willDismiss(index);
  std::weak_ptr<ButtonPanelView> weak = keep;
  auto finish = [weak, index](bool) {
    auto keep = weak.lock();
    if (!keep) return;
    // State is reset before didDismiss(), so that hook sees a hidden panel and may present it
    // again. The local reference keeps the window alive until it has been hidden.
    auto window = std::move(keep->window_);
    keep->window_.reset();
    keep->dismissing_ = false;
    keep->removeFromSuperview();
    if (window) window->setHidden(true);
    keep->didDismiss(index);
  };
  if (!animated) {
    finish(true);
    return;
  }
  auto window = window_;
  UIView::animateWithDuration(kFadeDuration, 0, 0, [&window] { window->setAlpha(0); }, finish);
}
