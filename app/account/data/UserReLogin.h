#pragma once

#include <functional>
#include <string>

// The one re-login step of the client: a login address (by default the
// single-sign-on login path, which the stored login cookie identifies) is fetched
// on the high-priority queue and its reply parsed into new records; back on the
// main queue an accepted reply becomes the current user and unit, marked logged
// in. The completion hears the outcome there; the re-validation of the stored
// cookie then posts "AutoLoginThreadOver" with it, for the screens that wait for
// the automatic login. The page-command host, the root and the home tab use it.
class UserReLogin {
 public:
  using Completion = std::function<void(bool succeeded)>;

  // Re-validates the stored login; "AutoLoginThreadOver" follows the completion.
  static void start(Completion completion);
  // Logs in with a page-supplied address; nothing is posted.
  static void startWithUrl(const std::string& url, Completion completion);

 private:
  static void run(const std::string& url, bool postOutcome, Completion completion);
};
