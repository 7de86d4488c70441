#include "platform/kits/WebImageManager.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/DispatchQueue.h"
#include "platform/kits/ImageCache.h"
#include "platform/kits/WebImageFetch.h"
#include "platform/net/HttpCancelToken.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/NetError.h"

// The state that transfers on worker threads share with the manager: the
// transfer under way for each address and the addresses that failed.
class WebImageManager::Core : public std::enable_shared_from_this<Core> {
 public:
  Core(ImageCache& cache, const HttpClient& client) : cache_(cache), client_(client) {}

  ImageCache& cache() const { return cache_; }

  std::shared_ptr<WebImageOperation> download(const std::string& url, unsigned options, WebImageCompletion completion,
                                              std::optional<WebImageLogin> login);

  bool hasFailed(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return failed_.count(key) > 0;
  }
  size_t runningTransfers() const {
    std::lock_guard lock(mutex_);
    return transfers_.size();
  }

 private:
  // The callers waiting for one address (with one login, or none), and the means
  // to end its transfer.
  struct Transfer {
    std::string url;
    std::string key;
    std::vector<std::shared_ptr<WebImageOperation>> waiters;
    HttpCancelToken cancel;
  };

  // Transfers and failures are told apart by address and login: a picture that a
  // server refused without a login may come with one.
  static std::string transferKey(const std::string& url, const std::optional<WebImageLogin>& login) {
    return login ? url + '\n' + login->user : url;
  }

  static void deliverLater(std::shared_ptr<WebImageOperation> operation, WebImageResult result) {
    DispatchQueue::main().async([operation = std::move(operation), result = std::move(result)] {
      operation->deliver(result);
    });
  }
  static WebImageResult failure(const std::string& url, WebImageError::Kind kind, std::string message) {
    WebImageResult result;
    result.url = url;
    result.error = WebImageError{kind, 0, std::move(message)};
    return result;
  }

  void join(const std::shared_ptr<WebImageOperation>& operation, unsigned options,
            std::optional<WebImageLogin> login);
  void leave(const std::string& key, WebImageOperation& operation);
  void finish(const std::shared_ptr<Transfer>& transfer, WebImageResult result);

  ImageCache& cache_;
  const HttpClient& client_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<Transfer>> transfers_;
  std::set<std::string> failed_;
};

std::shared_ptr<WebImageOperation> WebImageManager::Core::download(const std::string& url, unsigned options,
                                                                   WebImageCompletion completion,
                                                                   std::optional<WebImageLogin> login) {
  auto operation = std::make_shared<WebImageOperation>(url, std::move(completion));
  if (!HttpUrl::parse(url)) {
    deliverLater(operation, failure(url, WebImageError::Kind::InvalidURL, "not an http or https address"));
    return operation;
  }
  if (!(options & WebImageRetryFailed) && hasFailed(transferKey(url, login))) {
    deliverLater(operation, failure(url, WebImageError::Kind::FailedBefore, "the address failed before"));
    return operation;
  }
  if (auto image = cache_.imageFromMemoryForKey(cacheKeyForURL(url))) {
    WebImageResult cached;
    cached.url = url;
    cached.image = std::move(image);
    cached.cacheType = ImageCacheType::Memory;
    cached.finished = !(options & WebImageRefreshCached);
    deliverLater(operation, cached);
    if (cached.finished) return operation;
  }
  join(operation, options, std::move(login));
  return operation;
}

void WebImageManager::Core::join(const std::shared_ptr<WebImageOperation>& operation, unsigned options,
                                 std::optional<WebImageLogin> login) {
  const std::string& url = operation->url();
  const std::string key = transferKey(url, login);
  std::shared_ptr<Transfer> started;
  {
    std::lock_guard lock(mutex_);
    auto& transfer = transfers_[key];
    if (!transfer) {
      transfer = std::make_shared<Transfer>();
      transfer->url = url;
      transfer->key = key;
      started = transfer;
    }
    transfer->waiters.push_back(operation);
  }
  std::weak_ptr<Core> weak = weak_from_this();
  operation->setCancelHandler([weak, key](WebImageOperation& op) {
    if (auto core = weak.lock()) core->leave(key, op);
  });
  if (!started) return;

  WebImageFetch::Plan plan;
  plan.lookOnDisk = !(options & WebImageRefreshCached);
  plan.storeTo = (options & WebImageCacheMemoryOnly) ? ImageCacheStore::MemoryOnly : ImageCacheStore::MemoryAndDisk;
  plan.login = std::move(login);
  auto priority = (options & WebImageLowPriority) ? DispatchQueue::Priority::Low : DispatchQueue::Priority::Default;
  DispatchQueue::global(priority).async([core = shared_from_this(), started, plan] {
    core->finish(started, WebImageFetch::run(core->cache_, core->client_, started->url, plan, started->cancel));
  });
}

void WebImageManager::Core::leave(const std::string& key, WebImageOperation& operation) {
  std::lock_guard lock(mutex_);
  auto found = transfers_.find(key);
  if (found == transfers_.end()) return;
  auto& waiters = found->second->waiters;
  std::erase_if(waiters, [&](const auto& waiter) { return waiter.get() == &operation; });
  if (!waiters.empty()) return;
  // Nobody waits any more: the transfer ends, and a later caller starts anew.
  found->second->cancel.cancel();
  transfers_.erase(found);
}

void WebImageManager::Core::finish(const std::shared_ptr<Transfer>& transfer, WebImageResult result) {
  std::vector<std::shared_ptr<WebImageOperation>> waiters;
  {
    std::lock_guard lock(mutex_);
    auto found = transfers_.find(transfer->key);
    if (found == transfers_.end() || found->second != transfer) return;  // abandoned
    waiters = std::move(transfer->waiters);
    transfers_.erase(found);
    if (!result.error) {
      failed_.erase(transfer->key);
    } else if (result.error->kind != WebImageError::Kind::Transport || result.error->code != NetError::kCancelled) {
      failed_.insert(transfer->key);
    }
  }
  DispatchQueue::main().async([waiters = std::move(waiters), result = std::move(result)] {
    for (const auto& waiter : waiters) waiter->deliver(result);
  });
}

WebImageManager& WebImageManager::shared() {
  // Never destroyed: transfers may still finish while the process exits.
  static auto* manager = new WebImageManager(ImageCache::sharedImageCache(), HttpClient::shared());
  return *manager;
}

WebImageManager::WebImageManager(ImageCache& cache, const HttpClient& client)
    : core_(std::make_shared<Core>(cache, client)) {}

WebImageManager::~WebImageManager() = default;

std::shared_ptr<WebImageOperation> WebImageManager::downloadImage(const std::string& url, unsigned options,
                                                                  WebImageCompletion completion,
                                                                  std::optional<WebImageLogin> login) {
  return core_->download(url, options, std::move(completion), std::move(login));
}

std::shared_ptr<WebImageOperation> WebImageManager::downloadImage(
    const std::string& url, unsigned options, std::shared_ptr<WebImageManagerDelegate> delegate) {
  std::weak_ptr<int> alive = alive_;
  return downloadImage(url, options, [this, alive, delegate = std::move(delegate)](const WebImageResult& result) {
    if (!delegate || alive.expired()) return;
    if (result.error) {
      delegate->webImageManagerDidFailWithError(*this, *result.error, result.url);
    } else if (result.image && result.finished) {
      delegate->webImageManagerDidFinishWithImage(*this, result.image, result.url);
    }
  });
}

ImageCache& WebImageManager::imageCache() const { return core_->cache(); }
bool WebImageManager::hasFailed(const std::string& url) const { return core_->hasFailed(url); }
size_t WebImageManager::runningTransfers() const { return core_->runningTransfers(); }
