/*
 * Connects request types to the screens that answer them, so that other code can open a screen by
 * building a request without knowing its class. One maker is registered here directly; the other
 * screens register their own through their install(). All of it must run before the first such
 * request is made.
 */
#include "app/subscriptions/screens/mine/SubscriptionScreens.h"

#include "app/subscriptions/screens/mine/CreateResAreaViewController.h"
#include "app/subscriptions/screens/mine/MyResRecentlyViewController.h"
#include "app/subscriptions/screens/mine/MySubscribeMarket.h"
#include "app/subscriptions/screens/mine/MySubscribedResViewController.h"
#include "app/subscriptions/screens/mine/UserBookShelfViewController.h"
#include "app/subscriptions/screens/mine/UserCreatedSpecialTopicViewController.h"
#include "app/subscriptions/screens/mine/UserSubscribedResViewController.h"
#include "app/subscriptions/data/records/MySubscribedResRequest.h"
#include "app/widgets/ScreenMakers.h"

void SubscriptionScreens::install() {
  // The maker runs anew for each request, so it takes the notification flag from that request and
  // keeps nothing.
  ScreenMakers::registerRequest<MySubscribedResRequest>(
      [](const MySubscribedResRequest& request) -> std::shared_ptr<UIViewController> {
        return MySubscribedResViewController::create(request.needToReceiveNotificationMsg);
      });
  UserCreatedSpecialTopicViewController::install();
  MyResRecentlyViewController::install();
  UserBookShelfViewController::install();
  CreateResAreaViewController::install();
  UserSubscribedResViewController::install();
  MySubscribeMarket::install();
}
