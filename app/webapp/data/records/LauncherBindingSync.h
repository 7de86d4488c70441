#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class RssAppInfo;

// Tells the server of the apps the user binds and unbinds on the launcher home or
// elsewhere, and of the news sources subscribed or removed on other screens (a
// source is named by its id and kind, `siteUUID` and `siteType`), and sends again
// what did not reach it. The resource subsystem sets the
// maker of the real one at start (`setMaker`); without one the launcher home
// keeps its changes on the device only.
class LauncherBindingSync {
 public:
  using Maker = std::function<std::shared_ptr<LauncherBindingSync>()>;

  virtual ~LauncherBindingSync() = default;
  virtual void bindApp(const std::shared_ptr<RssAppInfo>& app) = 0;
  virtual void unbindApp(const std::shared_ptr<RssAppInfo>& app) = 0;
  virtual void subscribeSource(const std::string& siteUUID, int64_t siteType) = 0;
  virtual void cancelSource(const std::string& siteUUID, int64_t siteType) = 0;
  // Sends again every action of the user still waiting for the server.
  virtual void resendPendingActions(const std::string& user) = 0;
  virtual void cancelAllRequests() = 0;

  // Main thread.
  static void setMaker(Maker maker);
  // A new sync from the maker set at start, else null.
  static std::shared_ptr<LauncherBindingSync> make();
};
