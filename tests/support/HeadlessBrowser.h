#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

#include "platform/core/Json.h"

// A real browser for the end-to-end tests: Debian's chromium, headless, driven
// through chromedriver (WebDriver over HTTP) on a free loopback port. The browser
// is kept on 127.0.0.1: every other host name fails to resolve, other traffic goes
// to a proxy that does not exist, and its background services are off. When no
// browser can start, ok() is false and error() says why (the tests then skip).
class HeadlessBrowser {
 public:
  HeadlessBrowser();
  ~HeadlessBrowser();
  HeadlessBrowser(const HeadlessBrowser&) = delete;
  HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

  bool ok() const { return !session_.empty(); }
  const std::string& error() const { return error_; }

  bool open(const std::string& url);
  // The WebDriver id of the first element matching a CSS selector, or nothing.
  std::optional<std::string> element(const std::string& selector);
  // Types into an element; for a file input the text is the file's path.
  bool sendKeys(const std::string& element, const std::string& text);
  bool click(const std::string& element);
  // Runs a script's body in the page ("return …") and gives its value.
  Json script(const std::string& body);

 private:
  // One WebDriver command; the answer's "value", or nothing on failure.
  std::optional<Json> command(const std::string& method, const std::string& path, const Json& body = Json());
  bool startDriver();
  bool startSession();

  pid_t driver_ = -1;
  int port_ = 0;
  std::string profile_;
  std::string session_;
  std::string error_;
};
