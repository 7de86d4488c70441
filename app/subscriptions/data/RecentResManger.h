#pragma once

#include <memory>

class QMResInfo;
class RequestQueue;

// Tells the server's recent-use log that the user opened a course. One instance
// for the process, used on the main thread. Reports go one at a time through a
// request queue made on demand and dropped when it has run empty. Their answers
// change nothing here: every outcome is silent and a failed report is not
// repeated.
class RecentResManger final {
 public:
  static constexpr const char* kAddUserOperLogPath = "/apis/log/addUserOperLog.jspx";
  static constexpr const char* kResInforKey = "resInfor";
  static constexpr double kTimeoutSeconds = 20.0;

  static RecentResManger& sharedManager();

  // Reports the resource when it is a course ("100000002"); ignores it otherwise.
  // Never blocks.
  void logRecentEventWithQMResInfor(const QMResInfo* res);

  // Whether a queue exists now (from a report until the queue has run empty).
  bool hasQueue() const { return queue_ != nullptr; }

  RecentResManger(const RecentResManger&) = delete;
  RecentResManger& operator=(const RecentResManger&) = delete;

 private:
  RecentResManger() = default;

  std::shared_ptr<RequestQueue> queue_;
};
