#pragma once

#include <functional>
#include <memory>
#include <string>

class RssAppInfo;

// Tells the apps server of the apps the user binds and unbinds on the launcher
// home, and sends again what did not reach it. The resource subsystem sets the
// maker of the real one at start (`setMaker`); without one the launcher home
// keeps its changes on the device only.
class LauncherBindingSync {
 public:
  using Maker = std::function<std::shared_ptr<LauncherBindingSync>()>;

  virtual ~LauncherBindingSync() = default;
  virtual void bindApp(const std::shared_ptr<RssAppInfo>& app) = 0;
  virtual void unbindApp(const std::shared_ptr<RssAppInfo>& app) = 0;
  // Sends again every action of the user still waiting for the server.
  virtual void resendPendingActions(const std::string& user) = 0;
  virtual void cancelAllRequests() = 0;

  // Main thread.
  static void setMaker(Maker maker);
  // A new sync from the maker set at start, else null.
  static std::shared_ptr<LauncherBindingSync> make();
};
