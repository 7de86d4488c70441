#include "app/webapp/screens/WebAppNavigationCommands.h"

#include <mutex>

#include "app/webapp/data/PageBackgroundRequest.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/webapp/screens/WebAppViewController.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/net/QueryBuilder.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace web_app_navigation_detail {

std::optional<int64_t> number(const Json& dict, const std::string& key) {
  if (!dict.is_object()) return std::nullopt;
  auto value = DictionaryValues::number(dict, key);
  if (!value) return std::nullopt;
  return JsonValues::integer(*value);
}

const Json* member(const Json& dict, const std::string& key) {
  return dict.is_object() ? DictionaryValues::present(dict, key) : nullptr;
}

void installEntries() {
  using T = WebAppCommandTable;
  using H = WebAppViewController;
  using N = WebAppNavigationCommands;
  T::setHandler(T::kExitWebapp, [](H& host, const Json&) { host.goingBack().goBackToExitWebapp(); });
  T::setHandler(T::kBackHome, [](H& host, const Json&) { host.goingBack().goBackToWebAppHome(); });
  T::setHandler(T::kExitLevel, [](H& host, const Json&) { host.goingBack().goBackToExitCurLevel(); });
  T::setHandler(T::kExitAll, [](H& host, const Json&) { host.goingBack().goBackToExitAll(); });
  T::setHandler(T::kOpenUrl, [](H& host, const Json& info) { host.openNewWebpageWithUserInfor(info); });
  T::setHandler(T::kToolbarType, &N::changeTopToolbarTypeWithUserInfor);
  T::setHandler(T::kPostDatainfo, &N::webPostDataWithInfor);
  T::setHandler(T::kCustomMenu, [](H& host, const Json& info) { host.titleBar().showCustomMenuButtonWithInfor(info); });
  T::setHandler(T::kCustomLeftbtn,
                [](H& host, const Json& info) { host.titleBar().showCustomLeftButtonWithInfor(info); });
  // The favourite commands (toFavoriteItem, reSetsetFavoriteButtonStateWithServerRequests)
  // are recognised and do nothing.
  T::setHandler(T::kAddCollection, [](H&, const Json&) {});
  T::setHandler(T::kCollectionStatus, [](H&, const Json&) {});
  T::setHandler(T::kDisplayMessage, &N::displayMessageWithUserInfor);
  T::setHandler(T::kRefreshStatus, &N::changeRefreshStatusWithUserInfor);
  T::setHandler(T::kSegmentControl, [](H& host, const Json& info) { host.titleBar().showCustomSegmentWithInfo(info); });
  // "CLIENT_OPEN_NOTE_FOLDER" is recognised and does nothing: it keeps no entry.
}

}  // namespace web_app_navigation_detail

void WebAppNavigationCommands::install() {
  WebAppCommandTable::installOnce<web_app_navigation_detail::installEntries>();
}

void WebAppNavigationCommands::reinstall() { web_app_navigation_detail::installEntries(); }

// --- CLIENT_OPEN_URL ---

void WebAppViewController::openNewWebpageWithUserInfor(const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  std::string title = DictionaryValues::text(userInfo, "title");
  if (title.empty()) title = curWebTitle();
  std::string link = Strings::trimWhitespaceAndNewlines(DictionaryValues::text(userInfo, "webUrl"));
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
    next->options().setWebAppHomeTitle(title);
    next->options().setWebAppHomeLink(link);
    next->options().setWebscaleEnabled(true);
    next->options().setWebAppInfo(options().webAppInfo());
    next->options().setExtraInfoDict(options().extraInfoDict());
    auto type = d::number(userInfo, "toolbarType");
    next->options().setToolbarType(type && *type >= 0 && *type <= 2 ? *type : options().toolbarType());
    next->setHidesBottomBarWhenPushed(d::number(userInfo, "tabBarShowFlag").value_or(0) != 1);
    if (auto* nav = navigationController()) nav->pushViewController(next, true);
    return;
  }
  loadWebPageWithTitle(title, link);
}

// --- CLIENT_POST_DATAINFO ---

void WebAppNavigationCommands::webPostDataWithInfor(WebAppViewController& host, const Json& userInfo) {
  namespace d = web_app_navigation_detail;
  const Json* data = d::member(userInfo, "data");
  if (!data || !data->is_object() || d::number(userInfo, "type").value_or(0) != 1) return;
  // The chosen person, in the fields of a contacts person record.
  Json person = {{"email", DictionaryValues::text(*data, "email")}, {"name", DictionaryValues::text(*data, "name")},
                 {"fid", DictionaryValues::text(*data, "fid")},     {"phone", DictionaryValues::text(*data, "phone")},
                 {"puid", DictionaryValues::text(*data, "puid")},   {"pic", DictionaryValues::text(*data, "pic")},
                 {"uname", DictionaryValues::text(*data, "uname")}};
  NSNotificationCenter::defaultCenter().postNotificationName(WebAppViewController::kPostObjectToParentNotification,
                                                             nullptr, Json{{"object", person}, {"type", 1}});
  auto* nav = host.navigationController();
  if (host.presentingViewController() || (nav && nav->presentingViewController())) {
    host.dismissViewControllerAnimated(true);
  } else if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  }
}

// --- CLIENT_TOOLBAR_TYPE ---

void WebAppNavigationCommands::changeTopToolbarTypeWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  auto type = web_app_navigation_detail::number(userInfo, "toolbarType");
  if (type && *type >= 0 && *type <= 2) host.options().setToolbarType(*type);
  host.resetWebViewFrame();
}

// --- hints and refresh ---

void WebAppNavigationCommands::displayMessageWithUserInfor(WebAppViewController& host, const Json& userInfo) {
  const Json* message = web_app_navigation_detail::member(userInfo, "message");
  if (message && message->is_string() && !message->get<std::string>().empty())
    host.displayMessageAtBottom(message->get<std::string>());
}

void WebAppNavigationCommands::changeRefreshStatusWithUserInfor(WebAppViewController&, const Json& userInfo) {
  if (web_app_navigation_detail::number(userInfo, "status").value_or(0) == 1)
    NSNotificationCenter::defaultCenter().postNotificationName(WebAppViewController::kWebRefreshIfNeeded);
}
