#include "app/shell/HomeCodeHistory.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/subscriptions/screens/HomepageTopButton.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/ScreenParts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

void HomeCodeHistory::setTitleSelected(bool selected) const {
  if (const auto button = titleButton_.lock()) button->setSelected(selected);
}

bool HomeCodeHistory::dismissIfShown() {
  const auto button = titleButton_.lock();
  if (!button || !button->isSelected() || !codeHistoryView_) return false;
  dismissCodeHistoryView(*codeHistoryView_, true);
  return true;
}

void HomeCodeHistory::showAndDissmissCodeHistory() {
  if (host_.dismissMask) host_.dismissMask();
  if (FunctionAccessGate::isLoggedIn()) {
    if (!dismissIfShown()) showCodeHistory();
  } else if (FunctionAccessGate::isLoginRunning()) {
    if (host_.displayAtBottom) host_.displayAtBottom(FunctionAccessGate::kLoggingInText);
  } else if (BaseUserConfigInfo::canReLoginSilently()) {
    if (!host_.reLogin) return;
    std::weak_ptr<HomeCodeHistory> weak = weak_from_this();
    host_.reLogin([weak] {
      if (auto history = weak.lock(); history && !history->dismissIfShown()) history->showCodeHistory();
    });
  } else {
    FunctionAccessGate::postLoginRequest(0);
  }
}

void HomeCodeHistory::showCodeHistory() {
  if (codeHistoryView_) {
    codeHistoryView_->removeFromSuperview();
    codeHistoryView_.reset();
  }
  UIView* rootView = nullptr;
  const auto& windows = UIApplication::sharedApplication().windows();
  UIWindow* window = windows.empty() ? UIApplication::sharedApplication().keyWindow() : windows.front().get();
  if (window && window->rootViewController()) rootView = window->rootViewController()->view();
  if (!rootView && host_.view) rootView = host_.view();
  if (!rootView) return;
  const CGFloat bar = ScreenParts::barHeight();
  const CGSize size = rootView->bounds().size;
  codeHistoryView_ = std::make_shared<InviteCodeHistoryView>(CGRectMake(0, bar, size.width, size.height - bar));
  codeHistoryView_->setDelegate(weak_from_this());
  codeHistoryView_->setAlpha(0);
  rootView->addSubview(codeHistoryView_);
  rootView->bringSubviewToFront(codeHistoryView_.get());
  auto panel = codeHistoryView_;
  UIView::animateWithDuration(kFadeSeconds, [panel] { panel->setAlpha(1); });
  setTitleSelected(true);
}

void HomeCodeHistory::dismissCodeHistoryView(InviteCodeHistoryView& panel, bool animated) {
  std::shared_ptr<UIView> keep = panel.sharedView();
  if (codeHistoryView_.get() == &panel) codeHistoryView_.reset();
  if (!animated) {
    panel.setAlpha(0);
    setTitleSelected(false);
    panel.removeFromSuperview();
    return;
  }
  UIView::animateWithDuration(
      kFadeSeconds,
      [button = titleButton_, keep] {
        keep->setAlpha(0);
        if (const auto title = button.lock()) title->setSelected(false);
      },
      [keep](bool) { keep->removeFromSuperview(); });
}

void HomeCodeHistory::triggerPushEventInInviteCodeHistoryViewWithViewController(
    const std::shared_ptr<UIViewController>& screen, bool animated) {
  auto panel = codeHistoryView_;
  codeHistoryView_.reset();
  std::weak_ptr<HomeCodeHistory> weak = weak_from_this();
  UIView::animateWithDuration(
      kFadeSeconds,
      [button = titleButton_, panel] {
        if (panel) panel->setAlpha(0);
        if (const auto title = button.lock()) title->setSelected(false);
      },
      [weak, panel, screen, animated](bool) {
        if (panel) panel->removeFromSuperview();
        if (auto history = weak.lock(); history && history->host_.push) history->host_.push(screen, animated);
      });
}
