// The home tab's web page as the home uses it (the page itself is `HomeWebPage`):
// choosing the address for the unit, the table of the page's commands,
// and "CLIENT_OPEN_URL"; the three login commands are `HomePageLogin`.

#include <map>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/shell/HomeResourceGrid.h"
#include "app/shell/HomeAddressBook.h"
#include "app/shell/HomePageLogin.h"
#include "app/shell/HomeScanner.h"
#include "app/shell/HomeWebPage.h"
#include "app/shell/HomeSearchStrip.h"
#include "app/shell/MyHomepageViewController.h"
#include "app/webapp/data/WebPageTrust.h"
#include "app/webapp/data/PageBackgroundRequest.h"
#include "app/webapp/screens/ResSubscriptionCommands.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWebView.h"

namespace homepage_page_detail {

// Also the name under which the answer to a loadType 3 request goes back to the page.
constexpr const char* kOpenUrl = "CLIENT_OPEN_URL";

using Handler = void (MyHomepageViewController::*)(const Json&);

// The subscription commands run on the core the web-app host shares.
using ResCommand = void (ResSubscriptionCommands::*)(const Json&);

// Wraps the removal because it takes a second argument, so its member pointer does not fit
// ResCommand and cannot go through res().
void removeWithConfirm(MyHomepageViewController& home, const Json& info) {
  home.resCommands().removeResSubscriptionWithUserInfor(info, true);
}

// The page's commands and their handlers; other names do nothing.
const std::map<std::string, std::function<void(MyHomepageViewController&, const Json&)>>& commandTable() {
  using H = MyHomepageViewController;
  // Turns a member pointer into a table entry. The pointer is captured by value because the entry
  // outlives this call; the screen is passed in on each run, so one table serves every instance.
  auto member = [](Handler handler) {
    return [handler](H& home, const Json& info) { (home.*handler)(info); };
  };
  // Same as member(), but fetches resCommands() from the screen when the command runs, so the
  // table holds no reference to a particular core.
  auto res = [](ResCommand command) {
    return [command](H& home, const Json& info) { (home.resCommands().*command)(info); };
  };
  // Built on the first call and kept for the life of the process; entries must therefore not
  // capture a screen or a call's userInfo.
  static const std::map<std::string, std::function<void(H&, const Json&)>> table{
      {kOpenUrl, member(&H::openNewWebpageWithUserInfor)},
      {HomePageLogin::kLogin, [](H& home, const Json& info) { home.pageLogin().triggerLoginEventWithInfor(info); }},
      {HomePageLogin::kLoginStatus,
       [](H& home, const Json& info) { home.pageLogin().feedBackLoginStatusWithInfor(info); }},
      {HomePageLogin::kGetUserInfo,
       [](H& home, const Json& info) { home.pageLogin().feedBackAccountInforWithInfor(info); }},
      {"CLIENT_OPEN_CONTACTS",
       [](H& home, const Json& info) { home.addressBook().showContactsComponentWithUserInfor(info); }},
      {"CLIENT_OPEN_SEND_NOTICE", member(&H::showSendNoticeWithUserInfo)},
      {"CLIENT_OPEN_RES", res(&ResSubscriptionCommands::openResSubscriptionWithUserInfor)},
      {"CLIENT_SUBSCRIPTION_MARKET", member(&H::toggleSubscribeMarketWithUserInfor)},
      {"CLIENT_RES_SUBSCRIPTION_STATUS", res(&ResSubscriptionCommands::feedBackSubscripedResWithUserInfor)},
      {"CLIENT_SUBSCRIBE_RES", res(&ResSubscriptionCommands::addToResSubscriptionWithUserInfor)},
      {"CLIENT_REMOVE_RES", removeWithConfirm},
      {"CLIENT_USER_SUBSCRIBES", member(&H::openUserResWithUserInfo)},
      {"CLIENT_OPEN_GROUPLIST", member(&H::showGroupListWithUserInfor)},
      {"CLIENT_OPEN_GROUP", member(&H::showGroupSectionWithUserInfor)},
      {"CLIENT_PREVIEW_IMAGES", member(&H::showImagePreviewWithUserInfor)},
      {"CLIENT_DISPLAY_MESSAGE", member(&H::displayMessageWithUserInfor)},
      {"CLIENT_OPEN_NOTICE_BYID", member(&H::openNoticeMessage)},
      {"CLIENT_BARCODE_SCANNER", [](H& home, const Json& info) { home.scanner().showScannerWithUserInfor(info); }},
      {"CLIENT_SHOW_PETAL", member(&H::showPetalResultFourView)},
  };
  return table;
}

CGFloat barHeight() { return WebAppTitleBar::barHeight(); }

}  // namespace homepage_page_detail

// --- choosing and loading the main view ---

std::string MyHomepageViewController::homePageAddress() {
  // With getShowDwtype() 1 the home type decides: type 1 gives the unit's own link, any other type
  // gives "". With any other getShowDwtype() the type is ignored and the service address is
  // returned.
  if (BaseUserConfigInfo::getShowDwtype() == 1) {
    if (BaseUserConfigInfo::getHomepagetype() != 1) return "";
    return Strings::trimWhitespaceAndNewlines(BaseUserConfigInfo::getHomepageWebLink().value_or(""));
  }
  return ServiceHosts::hostForKey(kHomeHostKey) + kHomePagePath;
}

// Rebuilds the main area for the current unit. For example, getShowDwtype() 1 with type 2 shows
// the grid, 1 with type 1 loads the unit's link, and 0 with type 2 loads the service page.
void MyHomepageViewController::setCurrMainShowView() {
  needPostRefresh_ = false;
  // Must stay the same test as the one that makes homePageAddress() return ""; otherwise the web
  // branch would be asked to load an empty address for a grid unit.
  if (BaseUserConfigInfo::getShowDwtype() == 1 && BaseUserConfigInfo::getHomepagetype() != 1) {
    webPage_->safeReleaseWebBrowser();
    showResourceGrid();
    return;
  }
  // The grid is hidden, not destroyed, and may not exist yet if no unit has needed it.
  if (resourceGrid_) resourceGrid_->setHidden(true);
  const std::string address = homePageAddress();
  // The previous browser is released before a new one is made, and the bridge is fetched only
  // after that, so the link is registered on the new page's bridge before loading starts.
  webPage_->safeReleaseWebBrowser();
  webPage_->createWebBrowser(*view(), homepage_page_detail::barHeight() + HomeSearchStrip::kSearchStripHeight);
  // A unit's own home page may use the bridge as the service's pages do.
  webPage_->jsBridge()->trust().addTrustedLink(address);
  webPage_->loadWebPageWithTitle("", address);
}

// Makes the same choice as homePageAddress(), but returns the unit's link as stored, without
// trimming, so the two can differ by surrounding whitespace.
std::string MyHomepageViewController::currentHomepageLink() const {
  if (BaseUserConfigInfo::getShowDwtype() != 1) return ServiceHosts::hostForKey(kHomeHostKey) + kHomePagePath;
  if (BaseUserConfigInfo::getHomepagetype() != 1) return "";
  return BaseUserConfigInfo::getHomepageWebLink().value_or("");
}

// --- the page ---

void MyHomepageViewController::postToPage(const std::string& name, const Json& userInfo) {
  webPage_->postToPage(name, userInfo);
}

// pageAnswered() runs after the handler returns, and also for an empty or unknown name. A handler
// that started background work may still be waiting for its result by then.
void MyHomepageViewController::dispatchPageCommand(const std::string& name, const Json& userInfo) {
  if (!name.empty()) {
    const auto& table = homepage_page_detail::commandTable();
    if (const auto found = table.find(name); found != table.end()) found->second(*this, userInfo);
  }
  webPage_->pageAnswered();
}

// --- CLIENT_OPEN_URL ---

void MyHomepageViewController::openNewWebpageWithUserInfor(const Json& userInfo) {
  namespace d = homepage_page_detail;
  const std::string link = Strings::trimWhitespaceAndNewlines(DictionaryValues::text(userInfo, "webUrl"));
  // loadType picks the target: 3 sends a background request, 2 uses the system opener, 1 pushes a
  // new web screen, and any other value loads the link in the home page itself.
  switch (DictionaryValues::integer(userInfo, "loadType")) {
    case 3: {
      const Json* postData = userInfo.is_object() ? DictionaryValues::present(userInfo, "postData") : nullptr;
      // The weak pointer keeps a pending request from holding the screen alive; an answer that
      // arrives after the screen is gone is dropped.
      std::weak_ptr<MyHomepageViewController> weak = self();
      PageBackgroundRequest::send(link, postData ? *postData : Json(), [weak](const Json& answer) {
        if (auto home = weak.lock()) home->postToPage(d::kOpenUrl, answer);
      });
      return;
    }
    case 2:
      // The system opener gets the address as its one argument.
      UIApplication::sharedApplication().openURL(link);
      return;
    case 1: {
      auto page = std::make_shared<WebAppViewController>();
      const int64_t toolbar = DictionaryValues::integer(userInfo, "toolbarType");
      // Only 1 and 2 pass through; a toolbarType of 5, for instance, becomes 0.
      page->options().setToolbarType(toolbar == 1 || toolbar == 2 ? toolbar : 0);
      page->options().setWebAppHomeTitle(DictionaryValues::text(userInfo, "title"));
      page->options().setWebAppHomeLink(link);
      page->options().setWebscaleEnabled(true);
      // The tab bar stays visible only when tabBarShowFlag is exactly 1.
      page->setHidesBottomBarWhenPushed(DictionaryValues::integer(userInfo, "tabBarShowFlag") != 1);
      // Without a navigation controller nothing is shown and the new page is released on return.
      if (auto* nav = navigationController()) nav->pushViewController(page, true);
      return;
    }
    default:
      webPage_->loadWebPageWithTitle("", link);
  }
}
