/*
 * Sends contributed books and audio books one after another as form posts, and reads back the
 * user's upload history. Items wait in a queue until a start call moves the front one into the
 * current request; its finish or failure leads to one shared step that clears the running state,
 * tells the listener and starts the next item. Nothing is sent before a web domain is set. The
 * history calls block their caller and leave the queue alone.
 */
#include "app/cloud/data/contribute/UploadHelper.h"

#include "app/cloud/data/SharedOne.h"
#include "app/cloud/data/records/CloudReply.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/MimeType.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/NetError.h"
#include "platform/net/QueuedRequest.h"

namespace upload_helper_detail {

// The holder keeps a strong reference, so waiting and running uploads go on after the screen that
// started them is gone.
SharedOne<UploadHelper> gHelper;

}  // namespace upload_helper_detail

std::shared_ptr<UploadHelper> UploadHelper::sharedHelper() {
  return upload_helper_detail::gHelper.get();
}

std::weak_ptr<QueuedRequest> UploadHelper::resetForTesting() {
  const std::shared_ptr<UploadHelper> old = upload_helper_detail::gHelper.take();
  if (!old || !old->currentRequest_) return {};
  // Taken before the cancel, which empties `currentRequest_`. Being weak, it does not itself keep
  // the request alive.
  std::weak_ptr<QueuedRequest> cancelled = old->currentRequest_;
  old->cancelCurrentRequest();
  return cancelled;
}

// Nothing is put between host and path, so the path must bring its own leading slash. An empty
// host gives an empty address, which `getUploadedItemHistory` answers with nothing, without a
// send.
std::string UploadHelper::addressOn(const std::string& host, const std::string& pathAndQuery) {
  if (host.empty()) return "";
  return (Strings::contains(host, "://") ? host : "http://" + host) + pathAndQuery;
}

// Only queues: the item waits until `startNewRequestIfNeed` runs. An item added twice is sent
// twice.
void UploadHelper::addItemToUpload(const std::shared_ptr<ItemToUpload>& item) {
  if (!item) return;
  if (!itemsToUpload_) itemsToUpload_.emplace();
  itemsToUpload_->push_back(item);
}

// Does nothing while a request runs, nothing waits or no web domain is set; waiting items then
// stay queued.
void UploadHelper::startNewRequestIfNeed() {
  if (currentRequest_ || !itemsToUpload_ || itemsToUpload_->empty() || webDomain_.empty()) return;
  std::shared_ptr<ItemToUpload> item = itemsToUpload_->front();
  itemsToUpload_->erase(itemsToUpload_->begin());
  if (itemsToUpload_->empty()) itemsToUpload_.reset();

  HttpRequest request(addressOn(webDomain_, kUploadPath), "POST");
  request.setTimeout(kUploadTimeout);
  MultipartForm form;
  form.addField("restype", std::to_string(item->itemType));
  form.addField("title", item->name);
  form.addField("description", item->introduction);
  form.addField("author", item->author);
  form.addField("source", item->source);
  // The file is named by what follows the last slash: "/books/a.txt" gives "a.txt". Without a
  // slash, npos + 1 wraps to 0 and the whole path is the name.
  form.addFileAtPath("files", item->path.substr(item->path.find_last_of('/') + 1), MimeType::forPath(item->path),
                     item->path);
  request.setMultipartForm(std::move(form));
  // Item and request are set before `start`, because the callbacks ignore any request other than
  // `currentRequest_` and pass `currentItem_` to the listener.
  currentItem_ = item;
  currentRequest_ = QueuedRequest::create(std::move(request));
  currentRequest_->setUserInfo(Json{{"itemToUpload", item->name}});
  currentRequest_->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(shared_from_this()));
  currentProgress_ = 0;
  // The capture is weak because the helper owns the request, which holds this closure; a strong
  // one would close a cycle.
  currentRequest_->setUploadProgressReceiver([weak = weak_from_this()](double fraction) {
    auto helper = weak.lock();
    if (!helper) return;
    helper->currentProgress_ = fraction;
    if (helper->progressReceiver_) helper->progressReceiver_(fraction);
  });
  currentRequest_->start();
}

void UploadHelper::setProgressReceiver(std::function<void(double)> receiver) {
  progressReceiver_ = std::move(receiver);
  // With 0.4 of the upload done, a new receiver is called with 0.4 here instead of waiting for the
  // next step.
  if (progressReceiver_ && currentRequest_) progressReceiver_(currentProgress_);
}

// Ends the running upload without telling the listener. Waiting items stay, and none goes out
// until `startNewRequestIfNeed` is called.
void UploadHelper::cancelCurrentRequest() {
  if (currentRequest_) currentRequest_->clearDelegatesAndCancel();
  currentRequest_.reset();
  currentItem_.reset();
  progressReceiver_ = nullptr;
}

// Counts waiting items only, as the running one has already left the list: with A running and B
// and C waiting, index 0 removes B. An index out of range is ignored.
void UploadHelper::cancelUploadAtIndex(int64_t index) {
  if (!itemsToUpload_ || index < 0 || index >= static_cast<int64_t>(itemsToUpload_->size())) return;
  itemsToUpload_->erase(itemsToUpload_->begin() + index);
  if (itemsToUpload_->empty()) itemsToUpload_.reset();
}

void UploadHelper::requestStarted(QueuedRequest& request) {
  if (&request != currentRequest_.get()) return;
  if (auto listener = delegate()) listener->startUploadItem(currentItem_);
}

void UploadHelper::requestFinished(QueuedRequest& request) {
  if (&request != currentRequest_.get()) return;
  const HttpResponse& response = request.response();
  // Only the service's own yes counts (a 200 whose "result" is 1).
  ended(response.statusCode == 200 && CloudReply::succeeded(response.bodyText()));
}

void UploadHelper::requestFailed(QueuedRequest& request) {
  if (&request != currentRequest_.get()) return;
  ended(false);
}

// Both outcomes end here. The running state is cleared before the listener is called, so the
// listener sees no current upload and may start the next one itself; the last line then finds a
// request running and does nothing.
void UploadHelper::ended(bool succeeded) {
  // Held: the listener may drop its screen, and with it the last other reference.
  const auto self = shared_from_this();
  // Copied because the field is reset before the listener is given the item.
  const std::shared_ptr<ItemToUpload> item = currentItem_;
  auto& center = NSNotificationCenter::defaultCenter();
  if (succeeded) center.postNotificationName(kNeedReloadHistoryList);
  currentRequest_.reset();
  currentItem_.reset();
  progressReceiver_ = nullptr;
  if (auto listener = delegate()) {
    if (succeeded) {
      listener->didUploadItem(item);
    } else {
      listener->failedUploadItem(item);
    }
  }
  center.postNotificationName(kOneUploadTaskComplete);
  startNewRequestIfNeed();
}

std::optional<std::string> UploadHelper::getResponseString(const std::string& url) {
  if (url.empty()) return std::nullopt;
  HttpRequest request(url);
  request.setTimeout(kHistoryTimeout);
  request.setHeader("Cache-Control", "no-cache");
  // Only a timeout is tried again: with `kHistoryRetries` at 3 there are at most four sends,
  // attempts 0 to 3, and another error ends the loop at once.
  for (int attempt = 0; attempt <= kHistoryRetries; ++attempt) {
    const HttpResponse response = HttpClient::shared().send(request);
    if (!response.failed()) return response.bodyText();
    if (response.errorCode != NetError::kTimedOut) break;
  }
  return std::nullopt;
}

std::optional<UploadHelper::Items> UploadHelper::getUploadedItemHistory(const std::string& url) {
  if (url.empty()) return std::nullopt;
  const auto body = getResponseString(url);
  if (!body) return std::nullopt;
  return parseHistory(*body);
}

// A history without usable entries gives nothing, just as a failed reply does, so a caller cannot
// tell the two apart.
std::optional<UploadHelper::Items> UploadHelper::parseHistory(const std::string& body) {
  const auto reply = parseJsonLenient(body);
  if (!reply || !reply->is_object()) return std::nullopt;
  if (DictionaryValues::integer(*reply, "result") != 1) {
    Log::info("获取数据失败");
    return std::nullopt;
  }
  const auto msg = reply->find("msg");
  if (msg == reply->end() || !msg->is_object()) {
    Log::info("数据格式有误");
    return std::nullopt;
  }
  const auto results = msg->find("results");
  if (results == msg->end() || !results->is_array() || results->empty()) return std::nullopt;
  Items items;
  for (const Json& entry : *results) {
    totalItemCount_ = static_cast<int32_t>(DictionaryValues::integer(*msg, "totalCount"));
    if (!entry.is_object()) continue;
    auto item = std::make_shared<ItemToUpload>();
    item->name = DictionaryValues::text(entry, "showname");
    item->author = DictionaryValues::text(entry, "author");
    item->uploadTime = entry.contains("inserttime") ? JsonValues::real(entry["inserttime"]) : 0;
    item->itemType = static_cast<int32_t>(DictionaryValues::integer(entry, "restype"));
    items.push_back(std::move(item));
  }
  if (items.empty()) return std::nullopt;
  return items;
}
