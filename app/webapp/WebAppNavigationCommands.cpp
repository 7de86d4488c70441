#include "app/webapp/WebAppNavigationCommands.h"

#include <mutex>

#include "app/webapp/PageBackgroundRequest.h"
#include "app/webapp/WebAppCommandTable.h"
#include "app/webapp/WebAppViewController.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/PopMenuView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UIWindow.h"

namespace web_app_navigation_detail {


std::string text(const Json& dict, const std::string& key) {
  return dict.is_object() ? DictionaryValues::optionalText(dict, key).value_or("") : "";
}

std::optional<int64_t> number(const Json& dict, const std::string& key) {
  if (!dict.is_object()) return std::nullopt;
  auto value = DictionaryValues::number(dict, key);
  if (!value) return std::nullopt;
  return JsonValues::integer(*value);
}

const Json* member(const Json& dict, const std::string& key) {
  return dict.is_object() ? DictionaryValues::present(dict, key) : nullptr;
}

bool systemAtLeast7() { return WebAppViewController::statusOffset() > 0; }

UIColor menuBlue() { return UIColor::colorWithRed(0, 0.6, 1, 1); }

void installEntries() {
  using T = WebAppCommandTable;
  using H = WebAppViewController;
  T::setHandler(T::kExitWebapp, [](H& host, const Json&) { host.goingBack().goBackToExitWebapp(); });
  T::setHandler(T::kBackHome, [](H& host, const Json&) { host.goingBack().goBackToWebAppHome(); });
  T::setHandler(T::kExitLevel, [](H& host, const Json&) { host.goingBack().goBackToExitCurLevel(); });
  T::setHandler(T::kExitAll, [](H& host, const Json&) { host.goingBack().goBackToExitAll(); });
  T::setHandler(T::kOpenUrl, [](H& host, const Json& info) { host.openNewWebpageWithUserInfor(info); });
  T::setHandler(T::kToolbarType, [](H& host, const Json& info) { host.changeTopToolbarTypeWithUserInfor(info); });
  T::setHandler(T::kPostDatainfo, [](H& host, const Json& info) { host.webPostDataWithInfor(info); });
  T::setHandler(T::kCustomMenu, [](H& host, const Json& info) { host.showCustomMenuButtonWithInfor(info); });
  T::setHandler(T::kCustomLeftbtn, [](H& host, const Json& info) { host.showCustomLeftButtonWithInfor(info); });
  T::setHandler(T::kAddCollection, [](H& host, const Json& info) { host.toFavoriteItem(info); });
  T::setHandler(T::kCollectionStatus,
                [](H& host, const Json& info) { host.reSetsetFavoriteButtonStateWithServerRequests(info); });
  T::setHandler(T::kDisplayMessage, [](H& host, const Json& info) { host.displayMessageWithUserInfor(info); });
  T::setHandler(T::kRefreshStatus, [](H& host, const Json& info) { host.changeRefreshStatusWithUserInfor(info); });
  T::setHandler(T::kSegmentControl, [](H& host, const Json& info) { host.showCustomSegmentWithInfo(info); });
  // "CLIENT_OPEN_NOTE_FOLDER" is recognised and does nothing: it keeps no entry.
}

}  // namespace web_app_navigation_detail

void WebAppNavigationCommands::install() {
  static std::once_flag once;
  std::call_once(once, web_app_navigation_detail::installEntries);
}

void WebAppNavigationCommands::reinstall() { web_app_navigation_detail::installEntries(); }

// --- CLIENT_OPEN_URL ---

void WebAppViewController::openNewWebpageWithUserInfor(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  std::string title = d::text(userInfo, "title");
  if (title.empty()) title = curWebTitle();
  std::string link = Strings::trimWhitespaceAndNewlines(d::text(userInfo, "webUrl"));
  const int64_t loadType = d::number(userInfo, "loadType").value_or(0);

  if (loadType == 3) {
    HttpCancelToken token;
    addRequest(token);
    const Json* postData = d::member(userInfo, "postData");
    // The block holds the host until its answer is delivered on the main thread.
    auto host = std::static_pointer_cast<WebAppViewController>(sharedController());
    PageBackgroundRequest::send(
        link, postData ? *postData : Json(),
        [host](const Json& answer) { host->postToPage(WebAppCommandTable::kOpenUrl, answer); }, token);
    return;
  }
  if (loadType == 2) {
    // The system opener gets the address as its one argument.
    UIApplication::sharedApplication().openURL(link);
    return;
  }
  if (loadType == 1) {
    auto next = std::make_shared<WebAppViewController>();
    next->setWebAppHomeTitle(title);
    next->setWebAppHomeLink(link);
    next->setWebscaleEnabled(true);
    next->setWebAppInfo(webAppInfo());
    next->setExtraInfoDict(extraInfoDict());
    auto type = d::number(userInfo, "toolbarType");
    next->setToolbarType(type && *type >= 0 && *type <= 2 ? *type : toolbarType());
    next->setHidesBottomBarWhenPushed(d::number(userInfo, "tabBarShowFlag").value_or(0) != 1);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
    return;
  }
  loadWebPageWithTitle(title, link);
}

// --- CLIENT_POST_DATAINFO ---

void WebAppViewController::webPostDataWithInfor(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  const Json* data = d::member(userInfo, "data");
  if (!data || !data->is_object() || d::number(userInfo, "type").value_or(0) != 1) return;
  // The chosen person, in the fields of a contacts person record.
  Json person = {{"email", d::text(*data, "email")}, {"name", d::text(*data, "name")},
                 {"fid", d::text(*data, "fid")},     {"phone", d::text(*data, "phone")},
                 {"puid", d::text(*data, "puid")},   {"pic", d::text(*data, "pic")},
                 {"uname", d::text(*data, "uname")}};
  NSNotificationCenter::defaultCenter().postNotificationName(kPostObjectToParentNotification, nullptr,
                                                             Json{{"object", person}, {"type", 1}});
  auto* nav = navigationController();
  if (presentingViewController() || (nav && nav->presentingViewController())) {
    dismissViewControllerAnimated(true);
  } else if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  }
}

// --- CLIENT_TOOLBAR_TYPE ---

void WebAppViewController::changeTopToolbarTypeWithUserInfor(const Json& userInfo) {
  auto type = web_app_navigation_detail::number(userInfo, "toolbarType");
  if (type && *type >= 0 && *type <= 2) setToolbarType(*type);
  resetWebViewFrame();
}

// --- CLIENT_CUSTOM_MENU ---

void WebAppViewController::showCustomMenuButtonWithInfor(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  if (!userInfo.is_object() || !topToolbar()) return;
  auto index = d::number(userInfo, "index");
  if (!index || (*index != 0 && *index != 1)) return;
  int64_t width = d::number(userInfo, "width").value_or(0);
  int64_t height = d::number(userInfo, "height").value_or(0);
  if (width < 1) width = 40;
  if (height < 1) height = 25;
  const int scale = static_cast<int>(UIScreen::mainScreen().scale());
  const std::string pixels = std::to_string(width * scale) + "_" + std::to_string(height * scale);
  const std::string icon = Strings::replaceAll(d::text(userInfo, "icon"), "origin", pixels);

  const CGFloat screenWidth = view()->bounds().size.width;
  const CGFloat offset = d::systemAtLeast7() ? 20 : 0;
  UIButton& b0 = *menuButton0();
  UIButton& b1 = *menuButton1();
  const int64_t newTop = (44 - height) / 2;
  if (*index == 0) {
    const CGSize other = b1.frame().size;
    b0.setFrame(CGRectMake(screenWidth - width - 10, newTop + offset, width, height));
    b1.setFrame(CGRectMake(screenWidth - other.width - width - 20,
                           static_cast<int64_t>(44 - other.height) / 2 + offset, other.width, other.height));
  } else {
    const CGSize other = b0.frame().size;
    b0.setFrame(CGRectMake(screenWidth - other.width - 10, static_cast<int64_t>(44 - other.height) / 2 + offset,
                           other.width, other.height));
    b1.setFrame(CGRectMake(screenWidth - width - other.width - 20, newTop + offset, width, height));
  }

  UIButton& button = *index == 0 ? b0 : b1;
  std::string& option = *index == 0 ? menuOption0 : menuOption1;
  Json& entries = *index == 0 ? arrPopMenu0 : arrPopMenu1;
  option.clear();
  entries = Json();

  if (d::number(userInfo, "show").value_or(0) != 1) {
    button.setHidden(true);
    button.setTitle(std::string(), UIControlStateNormal);
    button.setImage(nullptr, UIControlStateNormal);
    resizeTitleFrame();
    return;
  }
  const std::string menu = d::text(userInfo, "menu");
  if (!menu.empty()) {
    button.setTitle(menu, UIControlStateNormal);
    button.setHidden(false);
  } else if (!icon.empty()) {
    downLoadMenuButtonCoverWithURL(icon, *index);
  }
  const std::string script = d::text(userInfo, "option");
  if (!script.empty()) option = script;
  const Json* children = d::member(userInfo, "children");
  if (children && children->is_array()) entries = *children;
  resizeTitleFrame();
}

void WebAppViewController::downLoadMenuButtonCoverWithURL(const std::string& url, long index) {
  if (url.size() <= 5) return;
  HttpRequest request(url);
  std::weak_ptr<WebAppViewController> weak = std::static_pointer_cast<WebAppViewController>(sharedController());
  addRequest(HttpClient::shared().sendAsync(request, [weak, index](HttpResponse response) {
    auto host = weak.lock();
    if (!host || response.failed() || response.statusCode != 200 || response.body.empty()) return;
    auto image = UIImage::imageWithData(response.body);
    if (!image) return;
    UIButton* button = index == 0 ? host->menuButton0() : host->menuButton1();
    button->setImage(image, UIControlStateNormal);
    button->setHidden(false);
    host->resizeTitleFrame();
  }));
}

void WebAppViewController::resizeTitleFrame() {
  if (!topToolbar()) return;
  const CGFloat screenWidth = view()->bounds().size.width;
  const CGFloat t = ToolbarWithTitle::titleWidth();
  const bool shown0 = !menuButton0()->isHidden();
  const bool shown1 = !menuButton1()->isHidden();
  CGFloat width = t;
  if (shown0 || shown1) {
    CGFloat c = shown0 && shown1 ? menuButton0()->frame().size.width + menuButton1()->frame().size.width + 30
                                 : (shown0 ? menuButton0() : menuButton1())->frame().size.width + 20;
    width = screenWidth - 2 * c > t ? t : screenWidth - 2 * c;
  }
  topToolbar()->setTitleFrame(
      CGRectMake((screenWidth - width) / 2, web_app_navigation_detail::systemAtLeast7() ? 20 : 0, width, 44));
}

void WebAppViewController::menuButtonBePressed(long index) {
  const Json& entries = index == 0 ? arrPopMenu0 : arrPopMenu1;
  const std::string& script = index == 0 ? menuOption0 : menuOption1;
  if (entries.is_array() && !entries.empty()) {
    showPopMenuWithArrMenu(entries);
  } else if (!script.empty()) {
    evaluateInPage(script);
  }
}

void WebAppViewController::showPopMenuWithArrMenu(const Json& entries) {
  namespace d = web_app_navigation_detail;
  std::vector<std::string> titles;
  std::vector<std::string> options;
  if (entries.is_array()) {
    for (const auto& entry : entries) {
      const std::string menu = d::text(entry, "menu");
      const std::string option = d::text(entry, "option");
      if (menu.empty() || option.empty()) continue;
      titles.push_back(menu);
      options.push_back(option);
    }
  }
  if (titles.empty()) return;
  // Placed at menu button 0, whichever button opened it.
  const CGRect anchor = menuButton0()->convertRectToView(menuButton0()->bounds(), nullptr);
  std::weak_ptr<WebAppViewController> weak = std::static_pointer_cast<WebAppViewController>(sharedController());
  popMenu_ = PopMenuView::create(titles, anchor, [weak, options](int64_t chosen) {
    auto host = weak.lock();
    if (host && chosen >= 0 && chosen < static_cast<int64_t>(options.size())) host->evaluateInPage(options[chosen]);
  });
  popMenu_->show();
}

// --- CLIENT_CUSTOM_LEFTBTN ---

void WebAppViewController::showCustomLeftButtonWithInfor(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  if (!userInfo.is_object() || !customLeftButton()) return;
  leftButtonOption.clear();
  customLeftButton()->setImage(nullptr, UIControlStateNormal);
  if (d::number(userInfo, "show").value_or(0) != 1) {
    customLeftButton()->setHidden(true);
    topBackButton()->setHidden(false);
    return;
  }
  customLeftButton()->setHidden(false);
  topBackButton()->setHidden(true);
  leftButtonOption = d::text(userInfo, "option");

  const Json* icon = d::member(userInfo, "icon");
  const Json* ios = icon && icon->is_object() ? d::member(*icon, "ios") : nullptr;
  const std::string link = ios ? d::text(*ios, UIScreen::mainScreen().scale() == 3 ? "iconHd" : "icon") : "";
  if (link.size() < 6) return;
  HttpCancelToken token;
  addRequest(token);
  auto host = std::static_pointer_cast<WebAppViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(), [link, token]() mutable { return HttpClient::shared().send(HttpRequest(link), token); },
      [host = std::move(host)](const HttpResponse& response) {
        if (response.failed() || response.statusCode != 200 || response.body.empty()) return;
        if (auto image = UIImage::imageWithData(response.body))
          host->customLeftButton()->setImage(image, UIControlStateNormal);
      });
}

void WebAppViewController::leftButtonBePressed() {
  if (leftButtonOption.empty()) TopGoBack();
  else evaluateInPage(leftButtonOption);
}

// --- CLIENT_SEGMENT_CONTROL ---

void WebAppViewController::showCustomSegmentWithInfo(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  if (!userInfo.is_object() || userInfo.empty() || !topToolbar()) return;
  const Json* segments = d::member(userInfo, "segments");
  if (!segments || !segments->is_array() || segments->empty()) return;
  std::vector<std::string> titles;
  for (const auto& segment : *segments) {
    const std::string title = d::text(segment, "title");
    if (title.empty()) continue;
    titles.push_back(title);
    segmentDataArr.push_back(segment);
  }
  topToolbar()->setTitle("");
  const CGFloat screenWidth = view()->bounds().size.width;
  segmentedControl_ = std::make_shared<UISegmentedControl>(titles);
  segmentedControl_->setFrame(CGRectMake((screenWidth - 144) / 2, d::systemAtLeast7() ? 27 : 7, 144, 27));
  const UIColor blue = d::menuBlue();
  segmentedControl_->setTintColor(blue);
  segmentedControl_->layer().setBorderColor(blue);
  segmentedControl_->layer().setBorderWidth(1);
  segmentedControl_->layer().setCornerRadius(4);
  segmentedControl_->setTitleTextAttributes(getDefaultFontWithSize(14), blue, UIControlStateNormal);
  segmentedControl_->setTitleTextAttributes(getDefaultFontWithSize(14), UIColor::whiteColor(),
                                            UIControlStateSelected);
  const int64_t selected = d::number(userInfo, "defaultIndex").value_or(0);
  const bool inRange = selected >= 0 && selected < static_cast<int64_t>(titles.size());
  segmentedControl_->setSelectedSegmentIndex(inRange ? selected : UISegmentedControl::kNoSegment);
  segmentedControl_->addTarget(std::static_pointer_cast<WebAppViewController>(sharedController()),
                               &WebAppViewController::segmentedControlDidChange, UIControlEventValueChanged);
  topToolbar()->addSubview(segmentedControl_);
  if (inRange && selected < static_cast<int64_t>(segmentDataArr.size())) {
    const std::string option = d::text(segmentDataArr[selected], "option");
    if (!option.empty()) evaluateInPage(option);
  }
}

void WebAppViewController::segmentedControlDidChange() {
  if (!segmentedControl_) return;
  const int64_t selected = segmentedControl_->selectedSegmentIndex();
  if (selected < 0 || selected >= static_cast<int64_t>(segmentDataArr.size())) return;
  const std::string option = web_app_navigation_detail::text(segmentDataArr[selected], "option");
  if (!option.empty()) evaluateInPage(option);
}

// --- hints and refresh ---

void WebAppViewController::displayMessageWithUserInfor(const Json& userInfo) {
  const Json* message = web_app_navigation_detail::member(userInfo, "message");
  if (message && message->is_string() && !message->get<std::string>().empty())
    displayMessageAtBottom(message->get<std::string>());
}

void WebAppViewController::changeRefreshStatusWithUserInfor(const Json& userInfo) {
  if (web_app_navigation_detail::number(userInfo, "status").value_or(0) == 1)
    NSNotificationCenter::defaultCenter().postNotificationName(kWebRefreshIfNeeded);
}
