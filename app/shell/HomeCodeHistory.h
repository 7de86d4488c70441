#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/subscriptions/screens/InviteCodeHistoryView.h"

class HomepageTopButton;
class UIView;
class UIViewController;

// The invitation-code history panel under the home's title button: the button
// opens it for a logged-in user (re-trying a lost login first, or asking for the
// login) and closes it again; a code picked in it opens its screen once the panel
// has faded. The button shows the panel's state. The home lends its hints, its
// login and its push through a `Host`. Main thread.
class HomeCodeHistory : public InviteCodeHistoryViewDelegate, public std::enable_shared_from_this<HomeCodeHistory> {
 public:
  static constexpr double kFadeSeconds = 0.25;

  struct Host {
    std::function<void()> dismissMask;  // the page's mask goes first
    std::function<void(const std::string& text)> displayAtBottom;
    std::function<void(std::function<void()> succeeded)> reLogin;
    std::function<void(const std::shared_ptr<UIViewController>& screen, bool animated)> push;
    std::function<UIView*()> view;  // the home's view, where no window root is
  };

  HomeCodeHistory(std::weak_ptr<HomepageTopButton> titleButton, Host host)
      : titleButton_(std::move(titleButton)), host_(std::move(host)) {}

  void showAndDissmissCodeHistory();
  void showCodeHistory();
  // Closes the panel when it is open; false when it was not.
  bool dismissIfShown();
  void dismissCodeHistoryView(InviteCodeHistoryView& panel, bool animated) override;
  void triggerPushEventInInviteCodeHistoryViewWithViewController(const std::shared_ptr<UIViewController>& screen,
                                                                 bool animated) override;
  InviteCodeHistoryView* codeHistoryView() const { return codeHistoryView_.get(); }

 private:
  void setTitleSelected(bool selected) const;

  std::weak_ptr<HomepageTopButton> titleButton_;
  Host host_;
  std::shared_ptr<InviteCodeHistoryView> codeHistoryView_;
};
