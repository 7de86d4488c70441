#pragma once

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <vector>

namespace net_detail {

// The handles one hop runs on: the multi handle keeps the connections it opened
// alive for later hops (same scheme, host, port and TLS settings), and the easy
// handle comes reset, so no option of one hop (credentials, method, body,
// fields) reaches the next. A set serves one hop at a time, on whatever thread
// took it; libcurl never shares one connection between threads at once.
struct CurlHandles {
  CurlHandles();
  ~CurlHandles();
  CurlHandles(const CurlHandles&) = delete;
  CurlHandles& operator=(const CurlHandles&) = delete;

  CURLM* multi = nullptr;
  CURL* easy = nullptr;
};

// The process's idle handle sets, the most recently used first, and the share
// of DNS answers and TLS sessions that every easy handle uses.
class CurlHandlePool {
 public:
  static CurlHandlePool& shared();

  // An idle set or a new one; nullptr when libcurl cannot make one.
  std::unique_ptr<CurlHandles> take();
  // Resets the easy handle and keeps the set idle, or closes it when enough
  // are idle.
  void giveBack(std::unique_ptr<CurlHandles> handles);
  // Closes every idle set and with it the connections it kept.
  void closeIdle();

  CURLSH* share() const { return share_; }

  static constexpr size_t kMaxIdleSets = 4;
  static constexpr long kMaxConnectionsPerSet = 4;

 private:
  CurlHandlePool();
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* self);
  static void unlock(CURL*, curl_lock_data data, void* self);
  std::mutex& mutexFor(curl_lock_data data);

  std::mutex mutex_;
  std::vector<std::unique_ptr<CurlHandles>> idle_;
  CURLSH* share_ = nullptr;
  std::mutex dnsMutex_, tlsMutex_, otherMutex_;
};

}  // namespace net_detail
