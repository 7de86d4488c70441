/*
 * Registers with ScreenMakers one maker for each of four news request types, each returning its
 * new controller as a shared UIViewController. The list and detail makers leave reading the
 * request to the controller's own fromRequest.
 */
#include "app/news/screens/NewsScreens.h"

#include "app/news/screens/DownloadSettingsViewController.h"
#include "app/news/screens/DownloadViewController.h"
#include "app/news/screens/NewsDetailViewController.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/news/data/records/NewsListRequest.h"
#include "app/news/data/records/NewsScreenRequests.h"
#include "app/widgets/ScreenMakers.h"

void NewsScreens::install() {
  ScreenMakers::registerRequest<NewsListRequest>([](const NewsListRequest& request) {
    return std::static_pointer_cast<UIViewController>(NewsListViewController::fromRequest(request));
  });
  ScreenMakers::registerRequest<NewsDetailRequest>([](const NewsDetailRequest& request) {
    return std::static_pointer_cast<UIViewController>(NewsDetailViewController::fromRequest(request));
  });
  // The request's type alone picks this screen; its contents are not read.
  ScreenMakers::registerRequest<NewsDownloadRequest>([](const NewsDownloadRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<DownloadViewController>());
  });
  ScreenMakers::registerRequest<NewsDownloadSettingsRequest>([](const NewsDownloadSettingsRequest& request) {
    auto settings = std::make_shared<DownloadSettingsViewController>();
    // The cast yields null when downloadScreen is empty or its object is no
    // DownloadSettingsDelegate, and the settings screen is still returned.
    settings->setDelegate(std::dynamic_pointer_cast<DownloadSettingsDelegate>(request.downloadScreen));
    return std::static_pointer_cast<UIViewController>(settings);
  });
}
