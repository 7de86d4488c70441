#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class MessageCenterView;
class ToolbarWithTitle;
class UILabel;
class UIMyTableView;
class UIMyTableViewDataSource;
class UIMyTableViewDelegate;
class UIPickerView;
class UIView;

// What the browsing screens build alike: the bottom bar with the back button, the
// right swipe that goes back, the grey-blue count line, the hint and the alert.
class AcademicBrowseParts {
 public:
  static constexpr CGFloat kBottomBarHeight = 44;
  static constexpr CGFloat kCountLineHeight = 22;
  static constexpr const char* kLoadingText = "正在载入数据，请稍候...";

  // RGB 0, 160, 222: buttons and selected titles.
  static UIColor buttonBlue();
  static std::shared_ptr<UIView> addBottomBar(UIView& root, std::function<void()> back);
  // A bar `height` high across the foot of `root` (not added), growing in width, on
  // the toolbar picture, with the back button at `button` running `back`.
  static std::shared_ptr<UIView> bottomBar(const UIView& root, CGFloat height, CGRect button,
                                           std::function<void()> back);
  // The title bar across the top of `root` (not added), the bar's height, titled.
  static std::shared_ptr<ToolbarWithTitle> titleBar(const UIView& root, const std::string& title);
  // The refreshable list at `frame` in `root`, growing with it, with its refresh type,
  // source and delegate.
  static std::shared_ptr<UIMyTableView> addList(UIView& root, CGRect frame, int32_t refreshType,
                                                std::weak_ptr<UIMyTableViewDataSource> source,
                                                std::weak_ptr<UIMyTableViewDelegate> delegate);
  // A right swipe on `root` runs `back`; `startsAt`, when given, tells which starting
  // points (in `root`) the swipe takes, so a title bar or a scrolling bar keeps its touches.
  static void addSwipeBack(UIView& root, std::function<void()> back, std::function<bool(CGPoint)> startsAt = {});
  static std::shared_ptr<UILabel> countLine(CGFloat width);
  // A row of a year or month wheel: `reusing` when it is a label, else a new one as
  // wide as the wheel's rows and 32 high; centred, font 16, on clear.
  static std::shared_ptr<UILabel> wheelRowLabel(UIPickerView& wheel, const std::shared_ptr<UIView>& reusing);
  // The hint box shows `text` and stays (0: until dismissed) or fades after `seconds`.
  static void showHint(MessageCenterView& hint, const std::string& text, double seconds = 0);
  // An alert with an empty title and one button.
  static void showAlert(const std::string& text, const std::string& button = "确定");
};
