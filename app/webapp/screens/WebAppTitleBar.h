#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"

class PopMenuView;
class ToolbarWithTitle;
class UIButton;
class UISegmentedControl;
class WebAppViewController;

// The web-app host's title bar: the bar with its title, the back, close and home
// buttons, the page's own left button, its two menu buttons (a script or a pop-up
// menu each) and its segments ("CLIENT_CUSTOM_MENU", "CLIENT_CUSTOM_LEFTBTN",
// "CLIENT_SEGMENT_CONTROL"). A tap runs the script the page gave through the host.
// Held by the host (holds it by reference); main thread.
class WebAppTitleBar {
 public:
  explicit WebAppTitleBar(WebAppViewController& host) : host_(host) {}

  // The height of the status bar and of the title bar for the system version.
  static double statusOffset();
  static double barHeight();

  // Builds the bar with its buttons on the host's view.
  void createTopToolbar();

  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  UIButton* topBackButton() const { return topBackButton_.get(); }
  UIButton* customLeftButton() const { return customLeftButton_.get(); }
  UIButton* closeAppButton() const { return closeAppButton_.get(); }
  UIButton* menuButton0() const { return menuButton0_.get(); }
  UIButton* menuButton1() const { return menuButton1_.get(); }
  UIButton* homeButton() const { return homeButton_.get(); }
  UISegmentedControl* segmentedControl() const { return segmentedControl_.get(); }
  PopMenuView* popMenu() const { return popMenu_.get(); }

  // --- CLIENT_CUSTOM_MENU ---
  void showCustomMenuButtonWithInfor(const Json& userInfo);
  void menuButtonBePressed(long index);
  void showPopMenuWithArrMenu(const Json& entries);
  void downLoadMenuButtonCoverWithURL(const std::string& url, long index);
  // Centres the title between the shown menu buttons.
  void resizeTitleFrame();
  // --- CLIENT_CUSTOM_LEFTBTN ---
  void showCustomLeftButtonWithInfor(const Json& userInfo);
  // The page's script, else back as the back button goes.
  void leftButtonBePressed();
  // --- CLIENT_SEGMENT_CONTROL ---
  void showCustomSegmentWithInfo(const Json& userInfo);
  void segmentedControlDidChange();

  // What the page set for its buttons.
  std::string leftButtonOption;
  std::string menuOption0;
  Json arrPopMenu0;
  std::string menuOption1;
  Json arrPopMenu1;
  Json segmentDataArr = Json::array();

 private:
  WebAppViewController& host_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIButton> topBackButton_;
  std::shared_ptr<UIButton> customLeftButton_;
  std::shared_ptr<UIButton> closeAppButton_;
  std::shared_ptr<UIButton> menuButton0_;
  std::shared_ptr<UIButton> menuButton1_;
  std::shared_ptr<UIButton> homeButton_;
  std::shared_ptr<UISegmentedControl> segmentedControl_;
  std::shared_ptr<PopMenuView> popMenu_;
};
