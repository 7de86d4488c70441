#pragma once

#include <functional>

class WebAppViewController;

// The answers of the alerts the web-app hosts open, by alert tag: the command
// library that opens alerts of a tag sets their answer once, and a host runs the
// answer of the tag of each alert it dismisses. Main thread.
class WebAppAlertAnswers {
 public:
  using Answer = std::function<void(WebAppViewController& host, long buttonIndex)>;

  // An empty answer takes the tag's answer away.
  static void set(long tag, Answer answer);
  // Runs the answer of `tag` for `host`; false when the tag has none.
  static bool answer(WebAppViewController& host, long tag, long buttonIndex);
};
