#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/resource/data/records/ResModel.h"
#include "app/resource/data/ResSyncBase.h"
#include "platform/core/Json.h"

struct HttpResponse;

// Hears how the requests of an RssSync end, on the main thread.
class RssSyncDelegate {
 public:
  virtual ~RssSyncDelegate() = default;
  // The exchange completed (any status); `result` is the body read as JSON, or
  // nothing when it is none.
  virtual void RssSyncActionDidFinished(int32_t action, const std::optional<Json>& result,
                                        const ResModel& rssSite) = 0;
  virtual void RssSyncActionDidFailed(int32_t action, const HttpResponse& error, const ResModel& rssSite) = 0;
};

// Subscribes and unsubscribes news and media sources (source service on the user
// host) and binds and unbinds apps (apps host), and fetches the user's sources of
// one kind. Each operation starts one signed GET and returns at once; the object
// comes back with the answer. Made with create; belongs to one screen.
class RssSync final : public ResSyncBase {
 public:
  // Action codes: a bind counts as an add and an unbind as a remove, also when
  // the request fails, so that a failed action is known for what it was.
  static constexpr int32_t kAddAction = 0;
  static constexpr int32_t kRemoveAction = 1;
  static constexpr int32_t kListAction = 2;

  static constexpr const char* kAddScribePath = "/apis/scribe/addScribe";
  static constexpr const char* kCancelScribePath = "/apis/scribe/cancelScribe";
  static constexpr const char* kGetUserScribesPath = "/apis/scribe/getUserScribes";
  static constexpr const char* kBindAppPath = "/apis/app/bindApp.jspx";
  static constexpr const char* kUnbindAppPath = "/apis/app/unbindApp.jspx";

  // initWithDelegate:
  static std::shared_ptr<RssSync> create(std::weak_ptr<RssSyncDelegate> delegate);

  std::shared_ptr<RssSyncDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RssSyncDelegate> delegate) { delegate_ = std::move(delegate); }

  // The code of a completed request (1 for a URL of no endpoint) and of a failed
  // one (2 for a URL of no endpoint).
  static int32_t completionActionForUrl(const std::string& url);
  static int32_t failureActionForUrl(const std::string& url);

  // A source (rssSiteInfo) or an app (RssAppInfo); anything else sends nothing.
  void addRssToCloud(const ResModel& object);
  void deleteRssFromCloud(const ResModel& object);
  // The user's sources of one kind ("rss", "np", "video", "audio"); every kind
  // without a word.
  void getAllRssFromCloud(const std::optional<std::string>& kind);

  RssSync() = default;

 private:
  void send(const ResModel& object, const char* appPath, const char* sourcePath);
  void requestDidFinish(const std::string& url, const HttpResponse& response, const ResModel& object) override;
  void requestDidFail(const std::string& url, const HttpResponse& response, const ResModel& object) override;

  std::weak_ptr<RssSyncDelegate> delegate_;
};
