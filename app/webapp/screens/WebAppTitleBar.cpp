/*
 * Builds the title bar of the web-app host and lets the page change it through JSON commands.
 * createTopToolbar has to run first, since it makes the toolbar and the buttons that the other
 * methods work on. A page command stores scripts or menu entries in the public fields and updates
 * the controls; a later tap reads those fields and runs the script in the page through the host.
 * Button pictures arrive asynchronously and are set when their request ends. Whenever the menu
 * buttons change, the title is measured again so that it stays clear of them.
 */
#include "app/webapp/screens/WebAppTitleBar.h"

#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/webapp/data/WebAppPageRequests.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"

namespace web_app_title_bar_detail {

// Compares the version as a number, because as text "10.0" would sort before "7.0". atof stops at
// the second dot, so "6.1.3" counts as 6.1, and an empty version gives 0 and so false.
bool systemAtLeast7() {
  const std::string& version = DeviceProfile::current().systemVersion;
  return std::atof(version.c_str()) >= 7.0;
}

// A whole number the page gave; nothing when the field holds none.
std::optional<int64_t> number(const Json& dict, const std::string& key) {
  auto value = DictionaryValues::number(dict, key);
  if (!value) return std::nullopt;
  return JsonValues::integer(*value);
}

UIColor menuBlue() { return UIColor::colorWithRed(0, 0.6, 1, 1); }

std::shared_ptr<UIButton> plainButton(CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  return button;
}

// The shared pointer lives only for this call, so a callback that keeps the result does not keep
// the host alive.
std::weak_ptr<WebAppViewController> weakHost(WebAppViewController& host) {
  return std::static_pointer_cast<WebAppViewController>(host.sharedController());
}

}  // namespace web_app_title_bar_detail

namespace tbd = web_app_title_bar_detail;

// From version 7 on the bar also covers the 20 points of the status bar: 20 + 44 = 64. Below that
// it is 44 high with no offset, so the row for buttons and title is 44 points in both cases.
double WebAppTitleBar::statusOffset() { return tbd::systemAtLeast7() ? 20 : 0; }
double WebAppTitleBar::barHeight() { return tbd::systemAtLeast7() ? 64 : 44; }

void WebAppTitleBar::createTopToolbar() {
  UIView& view = *host_.view();
  const CGFloat width = view.bounds().size.width;
  // A button 25 points high set 9 below the status bar sits about in the middle of the 44-point
  // row.
  const CGFloat top = statusOffset() + 9;
  topToolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight()));
  topToolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topToolbar_->setTitle(host_.options().appHomeTitle());
  auto me = std::static_pointer_cast<WebAppViewController>(host_.sharedController());
  // The host owns this bar and the bar owns its buttons, so a tap handler holding the host
  // strongly would close a ring and none of them would be freed.
  std::weak_ptr<WebAppViewController> weak = me;

  topBackButton_ = tbd::plainButton(CGRectMake(0, top, 50, 25));
  topBackButton_->setImage(UIImage::imageNamed(WebAppViewController::kBackImageName), UIControlStateNormal);
  // Opposite insets move the arrow 7 points to the left without changing its size; the area that
  // takes the tap stays as it is.
  topBackButton_->setImageEdgeInsets(UIEdgeInsets{0, -7, 0, 7});
  topBackButton_->setHidden(host_.options().backButtonHidden());
  topBackButton_->addTarget(me, &WebAppViewController::TopGoBack, UIControlEventTouchUpInside);
  topToolbar_->addSubview(topBackButton_);

  customLeftButton_ = tbd::plainButton(CGRectMake(10, top, 40, 25));
  // Shares its place with the back button; showCustomLeftButtonWithInfor shows one and hides the
  // other.
  customLeftButton_->setHidden(true);
  customLeftButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto host = weak.lock()) host->titleBar().leftButtonBePressed();
  }, UIControlEventTouchUpInside, this);
  topToolbar_->addSubview(customLeftButton_);

  closeAppButton_ = tbd::plainButton(CGRectMake(50, top, 45, 25));
  closeAppButton_->setImage(UIImage::imageNamed(WebAppViewController::kCloseImageName), UIControlStateNormal);
  // Hidden until the host finds, at the end of a load, that there is a page to go back to.
  closeAppButton_->setHidden(true);
  closeAppButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto host = weak.lock()) host->goingBack().goBackToExitWebapp();
  }, UIControlEventTouchUpInside, this);
  topToolbar_->addSubview(closeAppButton_);

  const UIColor blue = tbd::menuBlue();
  menuButton0_ = tbd::plainButton(CGRectMake(width - 50, top, 40, 25));
  menuButton1_ = tbd::plainButton(CGRectMake(width - 92, top, 40, 25));
  // Button 0 is the right one and button 1 stands to its left, 2 points away. Both stay hidden
  // until the page sets them up, and the index caught by the handler picks the matching script and
  // entries.
  for (long index : {0L, 1L}) {
    auto& button = index == 0 ? menuButton0_ : menuButton1_;
    button->setTitleColor(blue, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(15));
    button->imageView()->setContentMode(UIViewContentModeScaleAspectFit);
    button->setHidden(true);
    button->addTarget([weak, index](UIControl&, UIEvent*) {
      if (auto host = weak.lock()) host->titleBar().menuButtonBePressed(index);
    }, UIControlEventTouchUpInside, this);
    topToolbar_->addSubview(button);
  }

  homeButton_ = tbd::plainButton(CGRectMake(width - 60, top, 40, 25));
  homeButton_->setImage(UIImage::imageNamed(WebAppViewController::kHomeImageName), UIControlStateNormal);
  // The insets leave a square of 20 by 20 points for the picture inside the 40 by 25 button.
  homeButton_->setImageEdgeInsets(UIEdgeInsets{2, 10, 3, 10});
  homeButton_->setHidden(!host_.options().needAppHomeButton());
  homeButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto host = weak.lock()) host->goingBack().goBackToWebAppHome();
  }, UIControlEventTouchUpInside, this);
  topToolbar_->addSubview(homeButton_);

  view.addSubview(topToolbar_);
}

// --- CLIENT_CUSTOM_MENU ---

void WebAppTitleBar::showCustomMenuButtonWithInfor(const Json& userInfo) {
  // The menu buttons are made together with the toolbar, so a toolbar that exists means both can
  // be used below without a check.
  if (!userInfo.is_object() || !topToolbar_) return;
  auto index = tbd::number(userInfo, "index");
  // Everything below treats an index other than 0 as button 1, so other values have to stop here.
  if (!index || (*index != 0 && *index != 1)) return;
  int64_t width = DictionaryValues::integer(userInfo, "width");
  int64_t height = DictionaryValues::integer(userInfo, "height");
  // A missing, zero or negative size falls back to the size the buttons are created with.
  if (width < 1) width = 40;
  if (height < 1) height = 25;
  const int scale = static_cast<int>(UIScreen::mainScreen().scale());
  // The icon address carries the word "origin" where the pixel size belongs: 40 by 25 points at
  // scale 2 turns it into "80_50".
  const std::string pixels = std::to_string(width * scale) + "_" + std::to_string(height * scale);
  const std::string icon = Strings::replaceAll(DictionaryValues::text(userInfo, "icon"), "origin", pixels);

  const CGFloat screenWidth = host_.view()->bounds().size.width;
  const CGFloat offset = statusOffset();
  UIButton& b0 = *menuButton0_;
  UIButton& b1 = *menuButton1_;
  // Whole-number division: a height of 25 gives 19 / 2 = 9.
  const int64_t newTop = (44 - height) / 2;
  // Both buttons are placed again whichever one changed, since button 1 is measured from the width
  // of button 0. On a screen 320 wide, a new button 0 of width 60 starts at 250, and a button 1 of
  // width 40 starts at 200, which leaves 10 points between them.
  if (*index == 0) {
    const CGSize other = b1.frame().size;
    b0.setFrame(CGRectMake(screenWidth - width - 10, newTop + offset, width, height));
    b1.setFrame(CGRectMake(screenWidth - other.width - width - 20,
                           static_cast<int64_t>(44 - other.height) / 2 + offset, other.width, other.height));
  } else {
    // Here button 0 keeps its size and its place at the right edge, and the new button 1 goes 10
    // points to its left.
    const CGSize other = b0.frame().size;
    b0.setFrame(CGRectMake(screenWidth - other.width - 10, static_cast<int64_t>(44 - other.height) / 2 + offset,
                           other.width, other.height));
    b1.setFrame(CGRectMake(screenWidth - width - other.width - 20, newTop + offset, width, height));
  }

  UIButton& button = *index == 0 ? b0 : b1;
  std::string& option = *index == 0 ? menuOption0 : menuOption1;
  Json& entries = *index == 0 ? arrPopMenu0 : arrPopMenu1;
  // Cleared before anything is read, so a command that hides the button or leaves out a field does
  // not keep the script or entries of an earlier one.
  option.clear();
  entries = Json();

  // Only a "show" of exactly 1 keeps the button. Title and picture are removed as well, so they do
  // not come back when the button is shown again.
  if (DictionaryValues::integer(userInfo, "show") != 1) {
    button.setHidden(true);
    button.setTitle(std::string(), UIControlStateNormal);
    button.setImage(nullptr, UIControlStateNormal);
    resizeTitleFrame();
    return;
  }
  const std::string menu = DictionaryValues::text(userInfo, "menu");
  // A text wins over an icon. With an icon alone the button is not shown here but when its picture
  // has arrived.
  if (!menu.empty()) {
    button.setTitle(menu, UIControlStateNormal);
    button.setHidden(false);
  } else if (!icon.empty()) {
    downLoadMenuButtonCoverWithURL(icon, *index);
  }
  const std::string script = DictionaryValues::text(userInfo, "option");
  if (!script.empty()) option = script;
  const Json* children = DictionaryValues::present(userInfo, "children");
  if (children && children->is_array()) entries = *children;
  // Counts only the buttons visible now; one that is waiting for its picture is taken in by the
  // download's own call.
  resizeTitleFrame();
}

void WebAppTitleBar::downLoadMenuButtonCoverWithURL(const std::string& url, long index) {
  // An address this short is not requested, and the button stays as it is.
  if (url.size() <= 5) return;
  auto weak = tbd::weakHost(host_);
  // The host keeps the request's token, while the callback holds the host weakly and does nothing
  // if the host has gone in the meantime.
  host_.addRequest(WebAppPageRequests::fetchPicture(url, [weak, index](std::vector<uint8_t> body) {
    auto host = weak.lock();
    if (!host) return;
    auto image = UIImage::imageWithData(body);
    // A body that is no picture leaves the button unchanged, so a hidden one does not appear
    // empty.
    if (!image) return;
    WebAppTitleBar& bar = host->titleBar();
    UIButton* button = index == 0 ? bar.menuButton0() : bar.menuButton1();
    button->setImage(image, UIControlStateNormal);
    button->setHidden(false);
    bar.resizeTitleFrame();
  }));
}

void WebAppTitleBar::resizeTitleFrame() {
  if (!topToolbar_) return;
  const CGFloat screenWidth = host_.view()->bounds().size.width;
  const CGFloat t = ToolbarWithTitle::titleWidth();
  const bool shown0 = !menuButton0_->isHidden();
  const bool shown1 = !menuButton1_->isHidden();
  CGFloat width = t;
  // The title is centred on the screen, so the room taken by the buttons on the right is kept free
  // on the left too. With both buttons 40 wide, c is 40 + 40 + 30 = 110, and on a screen of 320
  // the title gets at most 100 points; with one button c is 60 and the limit is 200.
  if (shown0 || shown1) {
    CGFloat c = shown0 && shown1 ? menuButton0_->frame().size.width + menuButton1_->frame().size.width + 30
                                 : (shown0 ? menuButton0_ : menuButton1_)->frame().size.width + 20;
    width = screenWidth - 2 * c > t ? t : screenWidth - 2 * c;
  }
  topToolbar_->setTitleFrame(CGRectMake((screenWidth - width) / 2, statusOffset(), width, 44));
}

void WebAppTitleBar::menuButtonBePressed(long index) {
  const Json& entries = index == 0 ? arrPopMenu0 : arrPopMenu1;
  const std::string& script = index == 0 ? menuOption0 : menuOption1;
  // Entries win over the script, so a button given both opens the menu and its own script is not
  // run. With neither, the tap does nothing.
  if (entries.is_array() && !entries.empty()) {
    showPopMenuWithArrMenu(entries);
  } else if (!script.empty()) {
    host_.evaluateInPage(script);
  }
}

void WebAppTitleBar::showPopMenuWithArrMenu(const Json& entries) {
  std::vector<std::string> titles;
  std::vector<std::string> options;
  if (entries.is_array()) {
    for (const auto& entry : entries) {
      const std::string menu = DictionaryValues::text(entry, "menu");
      const std::string option = DictionaryValues::text(entry, "option");
      // An entry needs both a text and a script. Skipping it for both lists at once keeps them
      // parallel, so the chosen row is also the index of its script.
      if (menu.empty() || option.empty()) continue;
      titles.push_back(menu);
      options.push_back(option);
    }
  }
  // With no usable entry no menu is opened, and the last one stays in popMenu_.
  if (titles.empty()) return;
  // Placed at menu button 0, whichever button opened it.
  const CGRect anchor = menuButton0_->convertRectToView(menuButton0_->bounds(), nullptr);
  auto weak = tbd::weakHost(host_);
  // The scripts are copied into the callback, so a page command that replaces the entries while
  // the menu is open does not change what a row runs. An index outside the list runs nothing.
  popMenu_ = PopMenuView::create(titles, anchor, [weak, options](int64_t chosen) {
    auto host = weak.lock();
    if (host && chosen >= 0 && chosen < static_cast<int64_t>(options.size())) host->evaluateInPage(options[chosen]);
  });
  popMenu_->show();
}

// --- CLIENT_CUSTOM_LEFTBTN ---

void WebAppTitleBar::showCustomLeftButtonWithInfor(const Json& userInfo) {
  // The back button is created before this one, so it can be used below without a check of its
  // own.
  if (!userInfo.is_object() || !customLeftButton_) return;
  // Script and picture of an earlier command go first. If the new one brings no script, the empty
  // string makes leftButtonBePressed go back instead.
  leftButtonOption.clear();
  customLeftButton_->setImage(nullptr, UIControlStateNormal);
  if (DictionaryValues::integer(userInfo, "show") != 1) {
    customLeftButton_->setHidden(true);
    topBackButton_->setHidden(false);
    return;
  }
  customLeftButton_->setHidden(false);
  topBackButton_->setHidden(true);
  leftButtonOption = DictionaryValues::text(userInfo, "option");

  const Json* icon = DictionaryValues::present(userInfo, "icon");
  const Json* ios = icon && icon->is_object() ? DictionaryValues::present(*icon, "ios") : nullptr;
  // The address sits two levels down, under "icon" and then "ios"; scale 3 reads "iconHd" and
  // other scales read "icon". If a level is missing the link is empty and the button stays without
  // a picture.
  const std::string link =
      ios ? DictionaryValues::text(*ios, UIScreen::mainScreen().scale() == 3 ? "iconHd" : "icon") : "";
  if (link.size() < 6) return;
  auto host = std::static_pointer_cast<WebAppViewController>(host_.sharedController());
  host_.addRequest(WebAppPageRequests::fetchPicture(link, [host = std::move(host)](std::vector<uint8_t> body) {
    if (auto image = UIImage::imageWithData(body))
      host->titleBar().customLeftButton()->setImage(image, UIControlStateNormal);
  }));
}

void WebAppTitleBar::leftButtonBePressed() {
  if (leftButtonOption.empty()) host_.TopGoBack();
  else host_.evaluateInPage(leftButtonOption);
}

// --- CLIENT_SEGMENT_CONTROL ---

void WebAppTitleBar::showCustomSegmentWithInfo(const Json& userInfo) {
  if (!userInfo.is_object() || userInfo.empty() || !topToolbar_) return;
  const Json* segments = DictionaryValues::present(userInfo, "segments");
  // Returns before the title is touched, so a command without segments leaves the bar as it was.
  if (!segments || !segments->is_array() || segments->empty()) return;
  std::vector<std::string> titles;
  for (const auto& segment : *segments) {
    const std::string title = DictionaryValues::text(segment, "title");
    if (title.empty()) continue;
    titles.push_back(title);
    segmentDataArr.push_back(segment);
  }
  // The control takes the middle of the bar, where the title would otherwise show through.
  topToolbar_->setTitle("");
  const CGFloat screenWidth = host_.view()->bounds().size.width;
  segmentedControl_ = std::make_shared<UISegmentedControl>(titles);
  // Centred at a fixed width: on a screen of 320 it starts at (320 - 144) / 2 = 88.
  segmentedControl_->setFrame(CGRectMake((screenWidth - 144) / 2, statusOffset() + 7, 144, 27));
  const UIColor blue = tbd::menuBlue();
  segmentedControl_->setTintColor(blue);
  segmentedControl_->layer().setBorderColor(blue);
  segmentedControl_->layer().setBorderWidth(1);
  segmentedControl_->layer().setCornerRadius(4);
  segmentedControl_->setTitleTextAttributes(getDefaultFontWithSize(14), blue, UIControlStateNormal);
  segmentedControl_->setTitleTextAttributes(getDefaultFontWithSize(14), UIColor::whiteColor(),
                                            UIControlStateSelected);
  const int64_t selected = DictionaryValues::integer(userInfo, "defaultIndex");
  const bool inRange = selected >= 0 && selected < static_cast<int64_t>(titles.size());
  // A default outside the titles selects nothing, and then no script is run below either.
  segmentedControl_->setSelectedSegmentIndex(inRange ? selected : UISegmentedControl::kNoSegment);
  segmentedControl_->addTarget([weak = tbd::weakHost(host_)](UIControl&, UIEvent*) {
    if (auto host = weak.lock()) host->titleBar().segmentedControlDidChange();
  }, UIControlEventValueChanged, this);
  topToolbar_->addSubview(segmentedControl_);
  // In UIKit, selecting a segment from code sends no value-changed event, so the script of the
  // default segment is started here.
  if (inRange && selected < static_cast<int64_t>(segmentDataArr.size())) {
    const std::string option = DictionaryValues::text(segmentDataArr[selected], "option");
    if (!option.empty()) host_.evaluateInPage(option);
  }
}

void WebAppTitleBar::segmentedControlDidChange() {
  if (!segmentedControl_) return;
  const int64_t selected = segmentedControl_->selectedSegmentIndex();
  // A negative index, which is how UIKit reports no selection, or one past the stored entries runs
  // nothing.
  if (selected < 0 || selected >= static_cast<int64_t>(segmentDataArr.size())) return;
  const std::string option = DictionaryValues::text(segmentDataArr[selected], "option");
  if (!option.empty()) host_.evaluateInPage(option);
}
