/*
 * Teaches ScreenMakers to build four screens, each from its own request type, so that a caller
 * needs the request and not the controller class. Each maker creates a new controller, copies in
 * the fields its request carries and returns it as a plain UIViewController; showing it is left to
 * the caller.
 */
#include "app/webapp/screens/WebAppScreens.h"

#include "app/widgets/ScreenMakers.h"
#include "app/webapp/screens/AppMarketViewController.h"
#include "app/webapp/screens/FunctionDispatcher.h"
#include "app/webapp/screens/MySubscriptionViewController.h"
#include "app/webapp/data/records/LauncherHomeRequest.h"
#include "app/webapp/data/records/WebAppShelfRequests.h"
#include "app/webapp/screens/WebAppShelfViewController.h"
#include "app/webapp/screens/WebAppViewController.h"

void WebAppScreens::install() {
  ScreenMakers::registerRequest<WebAppShelfRequest>([](const WebAppShelfRequest& request) {
    auto shelf = std::make_shared<WebAppShelfViewController>();
    shelf->setToolbarTitle(request.toolbarTitle);
    shelf->setAppType(request.appType);
    return std::static_pointer_cast<UIViewController>(shelf);
  });
  ScreenMakers::registerRequest<AppMarketRequest>([](const AppMarketRequest& request) {
    auto market = std::make_shared<AppMarketViewController>();
    market->setToolbarTitle(request.toolbarTitle);
    market->setWebAppType(request.webAppType);
    return std::static_pointer_cast<UIViewController>(market);
  });
  ScreenMakers::registerRequest<LauncherHomeRequest>([](const LauncherHomeRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<MySubscriptionViewController>());
  });
  ScreenMakers::registerRequest<WebAppPageRequest>([](const WebAppPageRequest& request) {
    auto page = std::make_shared<WebAppViewController>();
    // An unset title is not passed on, so the options keep whatever title they start with.
    if (request.title) page->options().setWebAppHomeTitle(*request.title);
    page->options().setWebAppHomeLink(request.link);
    page->options().setToolbarType(request.toolbarType);
    page->options().setBackButtonHidden(request.backButtonHidden);
    if (request.appInfo) page->options().setWebAppInfo(request.appInfo);
    // False is not written; it leaves the option at its default.
    if (request.webscaleEnabled) page->options().setWebscaleEnabled(true);
    // Null, an array or an empty object counts as no post values.
    if (request.postValues.is_object() && !request.postValues.empty()) page->options().setPostValues(request.postValues);
    // UIKit reads this flag at the push, so it has to be set before the page is handed out.
    page->setHidesBottomBarWhenPushed(true);
    return std::static_pointer_cast<UIViewController>(page);
  });
}
