/*
 * Connects the subscription screens to the code that opens them. One call to install registers the
 * maker that answers a MySubscribedResRequest, then lets six other screens run their own install.
 * A request can only be turned into its screen after that, so install has to run before the first
 * one is made.
 */
#include "app/subscriptions/mine/SubscriptionScreens.h"

#include "app/subscriptions/mine/CreateResAreaViewController.h"
#include "app/subscriptions/mine/MyResRecentlyViewController.h"
#include "app/subscriptions/mine/MySubscribeMarket.h"
#include "app/subscriptions/mine/MySubscribedResViewController.h"
#include "app/subscriptions/mine/UserBookShelfViewController.h"
#include "app/subscriptions/mine/UserCreatedSpecialTopicViewController.h"
#include "app/subscriptions/mine/UserSubscribedResViewController.h"
#include "app/subscriptions/records/MySubscribedResRequest.h"
#include "app/widgets/ScreenMakers.h"

void SubscriptionScreens::install() {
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
