#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/RunLoop.h"

// Watches whether the network can be reached and how: the status numbers are
// 0 none, 1 Wi-Fi, 2 a mobile network. On Linux any running interface other
// than loopback counts as Wi-Fi; tests set their own source. Observers hear
// of every change on the main thread.
class Reachability {
 public:
  enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
  using Source = std::function<Status()>;
  using Observer = std::function<void(Status)>;

  // The name under which the application broadcasts a change.
  static constexpr const char* kReachabilityChangedNotification =
      "kNetworkReachabilityChangedNotification";
  // How often the notifier looks at the source.
  static constexpr double kPollInterval = 2.0;

  static Reachability& shared();
  // The status from the machine's interfaces.
  static Status statusFromInterfaces();

  Status currentReachabilityStatus() const;
  bool isReachable() const { return currentReachabilityStatus() != NotReachable; }

  // Replaces where the status comes from (tests); an empty source restores
  // the interfaces. Observers hear of a resulting change at the next refresh.
  void setSource(Source source);

  // Reads the source now; when the status changed, tells every observer on
  // the main thread (at once when called there).
  void refresh();
  // Refreshes every kPollInterval seconds on the main run loop until stopped.
  void startNotifier();
  void stopNotifier();

  // Returns an id for removeObserver.
  int addObserver(Observer observer);
  void removeObserver(int id);

 private:
  void scheduleNextPoll();

  mutable std::mutex mutex_;
  Source source_;
  Status last_ = NotReachable;
  bool known_ = false;
  std::vector<std::pair<int, Observer>> observers_;
  int nextId_ = 1;
  PerformToken poll_;
  bool polling_ = false;
};
