#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class PopMenuView;
class UIButton;
class UIViewController;

// The home's "+" menu under the title bar's add button: "扫一扫" (the scanner) and
// "邀请码" (the invitation-code screen for a logged-in user; the login otherwise).
// An open history panel closes first instead. The home lends the scanner, its
// page's mask, the panel, its hints and its push through a `Host`. Main thread.
class HomeAddMenu : public std::enable_shared_from_this<HomeAddMenu> {
 public:
  static constexpr const char* kScanMenuTitle = "扫一扫";
  static constexpr const char* kInviteMenuTitle = "邀请码";
  static constexpr const char* kLoginRunningText = "正在登录中";

  struct Host {
    std::function<void()> scan;
    std::function<void()> dismissMask;  // the page's mask goes first
    std::function<bool()> closeHistory;  // true when an open history panel was closed
    std::function<void(const std::string& text)> displayAtBottom;
    std::function<void(const std::shared_ptr<UIViewController>& screen)> push;
  };

  explicit HomeAddMenu(Host host) : host_(std::move(host)) {}

  // Made under the button, hidden.
  void createPopMenuView(UIButton& anchor);
  void showOrHideGroupSheetView();
  void showInviteCodeViewController();
  PopMenuView* popMenuView() const { return popMenuView_.get(); }

 private:
  Host host_;
  std::shared_ptr<PopMenuView> popMenuView_;
};
