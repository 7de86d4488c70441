/*
 * Lends libcurl handle sets to hops and keeps returned ones, so later hops can reuse open
 * connections. take pops an idle set or builds one; giveBack resets and stores it. mutex_ guards
 * the idle list alone, while libcurl locks the share's data through the callbacks.
 */
#include "platform/net/detail/CurlHandlePool.h"

namespace net_detail {

CurlHandles::CurlHandles() : multi(curl_multi_init()), easy(curl_easy_init()) {
  if (multi) curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, CurlHandlePool::kMaxConnectionsPerSet);
}

CurlHandles::~CurlHandles() {
  if (easy) curl_easy_cleanup(easy);
  if (multi) curl_multi_cleanup(multi);
}

CurlHandlePool& CurlHandlePool::shared() {
  // Kept for the life of the process: hops on other threads may still run when
  // it ends.
  static CurlHandlePool* pool = new CurlHandlePool();
  return *pool;
}

CurlHandlePool::CurlHandlePool() {
  // Runs once, inside shared()'s static initialisation, so before any set a caller takes from the
  // pool.
  curl_global_init(CURL_GLOBAL_DEFAULT);
  share_ = curl_share_init();
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

// One mutex per kind of data, so a DNS lookup does not wait for a TLS session.
std::mutex& CurlHandlePool::mutexFor(curl_lock_data data) {
  switch (data) {
    case CURL_LOCK_DATA_DNS: return dnsMutex_;
    case CURL_LOCK_DATA_SSL_SESSION: return tlsMutex_;
    default: return otherMutex_;
  }
}

void CurlHandlePool::lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
  static_cast<CurlHandlePool*>(self)->mutexFor(data).lock();
}

void CurlHandlePool::unlock(CURL*, curl_lock_data data, void* self) {
  static_cast<CurlHandlePool*>(self)->mutexFor(data).unlock();
}

std::unique_ptr<CurlHandles> CurlHandlePool::take() {
  std::unique_ptr<CurlHandles> handles;
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      handles = std::move(idle_.back());
      idle_.pop_back();
    }
  }
  if (!handles) handles = std::make_unique<CurlHandles>();
  // A half-made set is destroyed here, its destructor freeing the handle that did succeed.
  if (!handles->multi || !handles->easy) return nullptr;
  return handles;
}

void CurlHandlePool::giveBack(std::unique_ptr<CurlHandles> handles) {
  if (!handles) return;
  // Nothing of the hop stays behind: its options point into memory it owned.
  curl_easy_reset(handles->easy);
  {
    std::lock_guard lock(mutex_);
    // With four sets idle, a fifth is not stored.
    if (idle_.size() < kMaxIdleSets) {
      idle_.push_back(std::move(handles));
      return;
    }
  }
  // `handles` closes its connections here, outside the lock.
}

void CurlHandlePool::closeIdle() {
  // Declared outside the locked block, so the connections close after the mutex is free. Sets out
  // on loan are not touched.
  std::vector<std::unique_ptr<CurlHandles>> closing;
  {
    std::lock_guard lock(mutex_);
    closing.swap(idle_);
  }
}

}  // namespace net_detail
