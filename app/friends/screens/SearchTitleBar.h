#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class ToolbarWithTitle;
class UIMyTableView;
class UIMyTableViewDataSource;
class UIMyTableViewDelegate;
class UITextField;
class UITextFieldDelegate;
class UIView;

// The top of a search screen: the title bar across `root` (no title, the back
// button with `backImage`) and in it the search field (TitleBarSearchField) at
// `fieldFrame`, whose return and start of editing go to the screen. The screen
// keeps all three; the field's answer is held only here.
struct SearchTitleBar {
  std::shared_ptr<ToolbarWithTitle> bar;
  std::shared_ptr<UITextField> field;
  std::shared_ptr<UITextFieldDelegate> answer;

  struct Actions {
    std::function<void()> back, returned, began;
  };
  static SearchTitleBar add(UIView& root, const std::string& backImage, CGRect fieldFrame,
                            const std::string& placeholder, CGFloat cornerRadius, Actions actions);

  // The results list of the screen under the bar, from `top` to the bottom of `root`:
  // hidden until there are results, no refresh views, no rules below the last row.
  static std::shared_ptr<UIMyTableView> addResultsTable(UIView& root, CGFloat top,
                                                        std::weak_ptr<UIMyTableViewDataSource> source,
                                                        std::weak_ptr<UIMyTableViewDelegate> delegate);

  // The same with the screen's own members, run while the screen is alive.
  template <class Screen>
  static SearchTitleBar add(UIView& root, const std::string& backImage, CGRect fieldFrame,
                            const std::string& placeholder, CGFloat cornerRadius, const std::weak_ptr<Screen>& screen,
                            void (Screen::*back)(), void (Screen::*returned)(), void (Screen::*began)()) {
    auto call = [screen](void (Screen::*member)()) {
      return [screen, member] {
        if (auto alive = screen.lock()) (alive.get()->*member)();
      };
    };
    return add(root, backImage, fieldFrame, placeholder, cornerRadius, Actions{call(back), call(returned), call(began)});
  }
};
