#pragma once

#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

class DispatchQueue;
class QMStatInfor;

// The sender of statistics requests: one request at a time on its own queue; a
// request that fails is kept in the store (QMStatSqlite) and sent again when the
// next queue starts. One instance per process, held by a shared pointer that
// queued work only watches: work that runs after the instance is gone at exit
// finds nothing and does nothing.
class QuillmarStat : public std::enable_shared_from_this<QuillmarStat> {
 public:
  static QuillmarStat& sharedManager();
  QuillmarStat(const QuillmarStat&) = delete;
  QuillmarStat& operator=(const QuillmarStat&) = delete;

  // Longer requests (address and parameters together) go out as a form POST.
  static constexpr size_t kLongestGetRequest = 2046;
  static constexpr double kTimeoutSeconds = 20;

  // A queued request and whether its record came from the store (and is to be
  // deleted there once sent).
  struct QueuedStat {
    std::shared_ptr<QMStatInfor> info;
    bool deleteWhenSucceeded = false;
  };

  // Sends a record; the first one of a queue also re-sends the stored ones.
  void logEventWithQMStatInfor(std::shared_ptr<QMStatInfor> info);
  void addToNetWorkQueueWithQMStatInfor(std::shared_ptr<QMStatInfor> info, bool deleteWhenSucceeded);

  // The request of a record: GET "<service>?<parameters>", or a form POST when
  // the two together are longer than kLongestGetRequest characters. A guest's
  // request carries no cookies.
  static HttpRequest requestForStatInfor(const QMStatInfor& info);
  // An answer counts when it is a 200 with a body holding "1".
  static bool isSuccess(const HttpResponse& response);

  void requestDidFinish(const QueuedStat& stat, const HttpResponse& response);
  void requestDidFailed(const QueuedStat& stat);
  void netWorkQueueDidFinish();

 private:
  QuillmarStat();
  void send(QueuedStat stat);

  std::mutex mutex_;
  std::shared_ptr<DispatchQueue> queue_;
  bool queueRunning_ = false;
  size_t pending_ = 0;
};
