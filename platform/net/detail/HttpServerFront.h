#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/ThreadGroup.h"
#include "platform/net/HttpServer.h"
#include "platform/net/detail/HttpServerConnection.h"

class HttpServerHandler;

namespace net_detail {

// The threads of one listening HttpServer. A front thread (epoll) accepts and
// holds every connection while it waits for a request head, with its time limits
// and no thread of its own, and then for a small body announced by its length
// (kFrontBodyBytes at most, within the servers' body budget), so a slow sender
// holds no thread either; a connection whose head (and such a body) came whole goes to one of a
// small set of worker threads (HttpServerConnection: body, handler, answer), in
// the order the heads came, and then back to the front for its next request. While
// every worker is busy, ready connections wait in line without a thread; only a
// connection that has waited in line longer than its limit (the workers are held by
// slow bodies or answers) gets a thread of its own, which ends with it. Past the
// limits on open connections and on those being served or in line, new ones are
// answered 503 at once; out of descriptors, the front stops accepting for a moment.
// A body that goes to its handler piece by piece holds a worker only while its
// bytes come: when they stop, the connection comes back to the front until more do.
class HttpServerFront {
 public:
  using HandlerFactory = std::function<std::unique_ptr<HttpServerHandler>()>;

  // Serves `listener` (bound and listening; the front closes it) once started.
  HttpServerFront(int listener, const HttpServer::Limits& limits, SharedBodyBudget& budget, HandlerFactory factory);
  ~HttpServerFront();
  HttpServerFront(const HttpServerFront&) = delete;
  HttpServerFront& operator=(const HttpServerFront&) = delete;

  // False when the front cannot watch the listener.
  bool start();
  // Stops accepting, closes the waiting connections and ends those being served
  // at their next wait, and waits for their threads.
  void stop();

 private:
  using Clock = std::chrono::steady_clock;

  // A connection between requests, which the front holds without a thread
  // until its next head (and a small body announced by its length) has arrived whole.
  struct Waiting {
    int socket = -1;
    std::string remoteAddress;
    std::string buffered;
    std::unique_ptr<HttpServerHandler> handler;  // made for its first request
    int served = 0;
    Clock::time_point headDeadline;  // from the head's first byte, then the body's end
    Clock::time_point idleDeadline;  // from the last byte, or from the last answer
    size_t requestBytes = 0;         // head and body, once the head is read; 0 before
    size_t bodyReserved = 0;         // of the servers' body budget, for the body taken here
    // A streamed body paused for its next bytes: a worker resumes it once they come.
    std::unique_ptr<HttpServerConnection::Body> body;

    Clock::time_point deadline() const {
      if (body) return std::min(body->deadline, idleDeadline);
      return buffered.empty() ? idleDeadline : std::min(headDeadline, idleDeadline);
    }
  };
  // The most bytes of a body the front takes before a worker serves the request.
  static constexpr size_t kFrontBodyBytes = 1 << 20;
  using WaitingMap = std::unordered_map<int, Waiting>;

  Clock::duration seconds(double value) const;
  void signalWake();
  void watch(int socket, uint32_t events, int operation);
  void frontLoop();
  size_t openConnections();
  static void answerAndClose(int socket, const char* answer, size_t length);
  static void refuseBusy(int socket);
  void acceptAll();
  void readWaiting(int socket);
  // Whether the request's body is still coming to the front: once its head is whole,
  // a body of a Content-Length within kFrontBodyBytes and the budget (not chunked, no
  // "100-continue" asked) is taken here before the request goes in line.
  bool bodyStillComing(Waiting& connection);
  void releaseBody(Waiting& connection);
  // Closes a waiting connection and forgets it.
  void drop(WaitingMap::iterator it);
  // Ends the waits that ran out; the time to the next one, in ms (-1: none).
  int expireWaiting();
  // Puts a connection in line for a worker: its request, or the refusal `status`.
  void startServing(WaitingMap::iterator it, int status);
  // Serves connections from the line: a lasting worker waits for the next, an extra
  // one ends when the line is empty.
  void workerLoop(bool lasting);
  // Starts a thread for each connection that waited in line too long; the time to the
  // next such wait, in ms (-1: none).
  int relieveLine();
  void serve(Waiting connection, int status);
  // Lets the handler of a connection closed inside a paused body know it failed.
  static void abandon(Waiting& connection);
  void takeHandedBack();

  const HttpServer::Limits& limits_;
  SharedBodyBudget& budget_;
  HandlerFactory factory_;
  int listener_;
  int epoll_ = -1;
  int wake_ = -1;  // an eventfd: stop, or connections handed back
  std::atomic<bool> stopping_{false};
  std::thread thread_;

  // The front thread's own.
  WaitingMap waiting_;  // by socket
  std::optional<Clock::time_point> acceptResumes_;  // while the process is out of descriptors

  struct Ready {
    Waiting connection;
    int status = 0;
    Clock::time_point queued;
  };
  std::mutex mutex_;
  std::condition_variable ended_;
  std::condition_variable readyChanged_;
  std::deque<Ready> ready_;          // heads come whole, in line for a worker
  std::set<int> busy_;               // sockets being served by a worker
  size_t lastingWorkers_ = 0;  // at most limits_.maxWorkerThreads
  size_t extraWorkers_ = 0;    // started for a line waiting too long: at most limits_.maxExtraWorkerThreads
  size_t idleWorkers_ = 0;
  size_t startingWorkers_ = 0;  // extra workers started that have not reached the line yet
  std::vector<Waiting> handedBack_;  // served, waiting for their next request
  ThreadGroup workers_;               // last: waited for at stop
};

}  // namespace net_detail
