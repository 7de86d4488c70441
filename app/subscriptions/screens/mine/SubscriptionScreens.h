#pragma once

// Registers the my-subscriptions screen with the registry of screen makers
// (`MySubscribedResRequest`). Called by the client's start (once; again is
// harmless) and by tests.
class SubscriptionScreens {
 public:
  static void install();
};
