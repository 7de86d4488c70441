#pragma once

// The page commands of subscriptions and folders on the web-app host:
// "CLIENT_APP_SUBSCRIPTION_STATUS", "CLIENT_RES_SUBSCRIPTION_STATUS",
// "CLIENT_SUBSCRIBE_RES", "CLIENT_REMOVE_RES" (confirmed first) and
// "CLIENT_OPEN_RES", all on the core the home tab shares
// (ResSubscriptionCommands). install() sets their entries in WebAppCommandTable
// once; every host calls it when it is made.
class WebAppResCommands {
 public:
  static void install();
  static void reinstall();
};
