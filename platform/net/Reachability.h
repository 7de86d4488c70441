#pragma once

#include <functional>
#include <mutex>
#include <string>

#include "platform/core/RunLoop.h"

// Watches whether the network, or one host, can be reached and how: the
// status numbers are 0 none, 1 Wi-Fi, 2 a mobile network. On Linux any running
// interface other than loopback counts as Wi-Fi; tests set their own source. Every change is
// posted on the main thread to the default notification center as
// kReachabilityChangedNotification, with this monitor as its object and the
// new status under "status" in its user information.
class Reachability {
 public:
  enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
  using Source = std::function<Status()>;

  // The name under which the application broadcasts a change.
  static constexpr const char* kReachabilityChangedNotification =
      "kNetworkReachabilityChangedNotification";
  // How often the notifier looks at the source.
  static constexpr double kPollInterval = 2.0;

  static Reachability& shared();
  // The monitor of one host (names compare without regard to case), made on
  // first use and kept until exit. Unless given a source of its own it reports
  // the shared monitor's status: on Linux a host is as reachable as the network.
  static Reachability& forHost(const std::string& hostName);
  // The status from the machine's interfaces.
  static Status statusFromInterfaces();

  // The host this monitor watches; "" for the shared one.
  const std::string& hostName() const { return host_; }

  Status currentReachabilityStatus() const;
  bool isReachable() const { return currentReachabilityStatus() != NotReachable; }

  // Replaces where the status comes from (tests); an empty source restores
  // the interfaces. Observers hear of a resulting change at the next refresh.
  void setSource(Source source);

  // Reads the source now; when the status changed, posts the notification on
  // the main thread (at once when called there).
  void refresh();
  // Refreshes every kPollInterval seconds on the main run loop until stopped.
  void startNotifier();
  void stopNotifier();

 private:
  Reachability() = default;
  explicit Reachability(std::string host) : host_(std::move(host)) {}
  void scheduleNextPoll();

  const std::string host_;

  mutable std::mutex mutex_;
  Source source_;
  Status last_ = NotReachable;
  bool known_ = false;
  PerformToken poll_;
  bool polling_ = false;
};
