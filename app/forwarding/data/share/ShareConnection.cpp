#include "app/forwarding/data/share/ShareConnection.h"

#include "platform/net/HttpClient.h"

struct ShareConnection::Running {
  HttpCancelToken token;
};

ShareConnection::~ShareConnection() { cancel(); }

void ShareConnection::start(HttpRequest request, Completion completion) {
  cancel();
  request.setTimeout(kTimeoutSeconds);
  request.setHeader("Cache-Control", "no-cache");
  auto running = std::make_shared<Running>();
  std::weak_ptr<Running> weakRunning = running;
  running->token = HttpClient::shared().sendAsync(
      std::move(request), [this, weakRunning, completion = std::move(completion)](HttpResponse response) {
        // Still ours: neither cancelled nor destroyed (all on the main queue).
        if (weakRunning.expired()) return;
        running_.reset();
        completion(response);
      });
  running_ = std::move(running);
}

void ShareConnection::cancel() {
  if (!running_) return;
  running_->token.cancel();
  running_.reset();
}
