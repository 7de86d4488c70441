#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class PopMenuView;
class UIButton;
class UIViewController;

// The messages tab's "+" menu under its title-bar button: "通讯录" (the contacts
// home), "发起群聊" (the member picker given the listed chats' chatters), "发通知" (the
// notice composer) and "发邮件" (the writer with a bound mailbox, else the binding).
// The tab pushes what an entry opens and names its chatters through `Host`.
class SessionAddMenu : public std::enable_shared_from_this<SessionAddMenu> {
 public:
  struct Host {
    std::function<void(const std::shared_ptr<UIViewController>& screen)> push;
    std::function<Json()> chatters;
  };
  static const std::vector<std::string>& menuTitles();

  explicit SessionAddMenu(Host host) : host_(std::move(host)) {}

  // Made under the button, hidden.
  void creeatePopMenuView(UIButton& anchor);
  void showOrHideSheetView();
  void menuEntryChosen(int64_t index);

  const std::shared_ptr<PopMenuView>& popMenuView() const { return popMenuView_; }

 private:
  Host host_;
  std::shared_ptr<PopMenuView> popMenuView_;
};
