#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

class AppDelegate;
class RootTabbarViewController;
class UINavigationController;

// The client's start in the test's process, as the program runs it, for the roads
// that drive its screens by their operations: the delegate made and launched, run
// until the automatic login and the start's requests have ended; at the end the
// client stops as the program does.
class InProcessClient {
 public:
  InProcessClient() = default;
  ~InProcessClient();
  InProcessClient(const InProcessClient&) = delete;
  InProcessClient& operator=(const InProcessClient&) = delete;

  ::testing::AssertionResult launch();
  // What most roads start with: launched, logged in as the demo user and the
  // first-start view taken away, the home tab showing.
  ::testing::AssertionResult launchLoggedIn();
  void quit();

  // A password login as the login screen makes it, published and stored.
  // What remains of a client's end once its background work is done: the
  // application, the push kit's receiver, any panel still on screen and the shared
  // state, as the program's exit leaves them.
  static void endAfterBackgroundWork(std::shared_ptr<AppDelegate>& delegate);

  static ::testing::AssertionResult logIn(const std::string& account, const std::string& password);

  const std::shared_ptr<AppDelegate>& delegate() const { return delegate_; }
  RootTabbarViewController& root() const;
  // The navigation stack of the root's selected tab (none while it shows no stack).
  UINavigationController* selectedStack() const;

 private:
  std::shared_ptr<AppDelegate> delegate_;
};
