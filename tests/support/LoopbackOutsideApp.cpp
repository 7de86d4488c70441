/*
 * Plays the application outside the app that opens its links: it installs itself as the URL
 * handler, records each URL and fetches loopback ones on a detached thread. The load ends either
 * as a stored page or, for a redirect to another scheme, as a URL handed back to the app on the
 * main run loop. Handler, threads and accessors meet in one mutex-guarded record.
 */
#include "tests/support/LoopbackOutsideApp.h"

#include <memory>
#include <thread>

#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"
#include "platform/ui/UIApplication.h"

struct LoopbackOutsideApp::Shared {
  std::string source;
  mutable std::mutex mutex;
  bool refusing = false;
  bool idle = false;
  std::vector<std::string> opened, handedBack;
  std::vector<std::pair<int, std::string>> pages;
  // Loads accepted but not yet stored as a page or taken up for handing back by the main loop.
  int pending = 0;
};

namespace loopback_outside_app_detail {

void load(const std::shared_ptr<LoopbackOutsideApp::Shared>& shared, const std::string& url) {
  HttpRequest request(url);
  // Redirects are not followed, so that the Location field can be read here.
  request.setMaxRedirects(0);
  request.setShouldHandleCookies(false);
  const HttpResponse response = HttpClient::shared().send(request);
  const std::string location = response.headers.value("Location");
  const std::string scheme = Strings::urlScheme(location);
  if (response.statusCode / 100 == 3 && !location.empty() && scheme != "http" && scheme != "https") {
    RunLoop::main().post([shared, location] {
      {
        // The lock ends before handleOpenURL, because the app may open another URL from there and
        // the handler would lock the same mutex again.
        std::lock_guard lock(shared->mutex);
        shared->handedBack.push_back(location);
        --shared->pending;
      }
      UIApplication::sharedApplication().handleOpenURL(location, shared->source);
    });
    return;
  }
  std::lock_guard lock(shared->mutex);
  shared->pages.emplace_back(response.statusCode, response.bodyText());
  --shared->pending;
}

}  // namespace loopback_outside_app_detail

LoopbackOutsideApp::LoopbackOutsideApp(std::string sourceApplication) : shared_(std::make_shared<Shared>()) {
  shared_->source = std::move(sourceApplication);
  // The installed handler does not keep the record alive; running loads do, through their own
  // shared pointers.
  std::weak_ptr<Shared> weak = shared_;
  UIApplication::sharedApplication().setURLHandler([weak](const std::string& url) {
    auto shared = weak.lock();
    if (!shared) return false;
    std::optional<HttpUrl> address = HttpUrl::parse(url);
    {
      std::lock_guard lock(shared->mutex);
      // Recorded before the checks, so refused URLs and those of other hosts show up in opened()
      // too.
      shared->opened.push_back(url);
      if (shared->refusing || !address || address->host != "127.0.0.1") return false;
      if (shared->idle) return true;
      // Counted before the thread starts, so pending() cannot miss an accepted load.
      ++shared->pending;
    }
    std::thread([shared, url] { loopback_outside_app_detail::load(shared, url); }).detach();
    return true;
  });
}

LoopbackOutsideApp::~LoopbackOutsideApp() {
  UIApplication::sharedApplication().setURLHandler(nullptr);
  // Loads on their way finish on their own; they hold the shared record.
}

void LoopbackOutsideApp::setRefusing(bool refusing) {
  std::lock_guard lock(shared_->mutex);
  shared_->refusing = refusing;
}

void LoopbackOutsideApp::setIdle(bool idle) {
  std::lock_guard lock(shared_->mutex);
  shared_->idle = idle;
}

std::vector<std::string> LoopbackOutsideApp::opened() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->opened;
}

std::vector<std::string> LoopbackOutsideApp::handedBack() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->handedBack;
}

std::vector<std::pair<int, std::string>> LoopbackOutsideApp::pages() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->pages;
}

int LoopbackOutsideApp::pending() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->pending;
}
