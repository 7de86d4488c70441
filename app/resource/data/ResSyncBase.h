#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resource/data/records/ResModel.h"
#include "platform/core/Json.h"
#include "platform/net/QueuedRequestDelegate.h"

class rssSiteInfo;
struct HttpResponse;

// What ResSync and RssSync share: the list of running requests, each with the
// object it was made for, signed requests to the service hosts, cancelling, and
// the operations both offer under the same names. Used on the main thread; the
// exchanges run on the HTTP client's threads and end on the main queue. Made with
// std::make_shared (the requests hold it weakly as their delegate).
class ResSyncBase : public QueuedRequestDelegate, public std::enable_shared_from_this<ResSyncBase> {
 public:
  static constexpr double kTimeoutSeconds = 20.0;

  ~ResSyncBase() override;
  ResSyncBase(const ResSyncBase&) = delete;
  ResSyncBase& operator=(const ResSyncBase&) = delete;

  // Silences every running request (no callback follows) and cancels it.
  void cancelAllRequests();
  size_t runningRequestCount() const { return allRequests_.size(); }

  // The source kind word: "rss", "np", "video", "audio" by site type, "" for
  // another type; nothing for no source.
  static std::optional<std::string> typeOfRssSite(const rssSiteInfo* site);
  // The query key of a source's id: "uuid" for web reading sources, else "rzid".
  static std::string paramNameForId(const rssSiteInfo& site);
  // The current user's uid, or the user name when the uid is empty.
  static std::string currentUserUID();
  static int64_t currentPPFacility();
  static int64_t currentRZFacility();
  static std::string currentProductIDString();
  // "<url>?k=v&..." of the parameters, each value encoded as one query component.
  // No request uses it.
  static std::string serializeURL(const std::string& url, const Json& params, const std::string& method);
  // Whether the path of `url` ends with `endpoint`, compared without regard to case.
  static bool urlNamesEndpoint(const std::string& url, const std::string& endpoint);

 protected:
  ResSyncBase() = default;

  // Signs `params` into the query of `url` (token, time and digest; empty values
  // left out) and starts the request: GET as it is, any other method a
  // multipart form POST with one field per member of `body` (an empty body when
  // there is none). `object` comes back with the answer.
  void requestWithUrl(const std::string& url, const Json& params, const std::string& method, const Json& body,
                      ResModel object);

  // The exchange completed (any status) or failed; `url` is the one requested.
  virtual void requestDidFinish(const std::string& url, const HttpResponse& response, const ResModel& object) = 0;
  virtual void requestDidFail(const std::string& url, const HttpResponse& response, const ResModel& object) = 0;

 private:
  struct Running {
    std::shared_ptr<QueuedRequest> request;
    ResModel object;
  };

  void requestFinished(QueuedRequest& request) override;
  void requestFailed(QueuedRequest& request) override;
  // Takes the request out of the list; false when it is not there (cancelled).
  bool takeRunning(QueuedRequest& request, Running& running);

  std::vector<Running> allRequests_;
};
