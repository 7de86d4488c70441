/*
 * Signs, starts and tracks the requests of the sync classes built on it. requestWithUrl lists each
 * request with its object before starting it; when the exchange ends, requestFinished or
 * requestFailed takes that entry out and hands URL, response and object to the subclass hook.
 * Being listed is what entitles a request to a callback, so cancelling empties the list first. The
 * list has no lock and relies on every call coming on the main thread.
 */
#include "app/resource/data/ResSyncBase.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/QueuedRequest.h"

// The derived part is already destroyed here, so the pure virtual hooks must not be reached: the
// list is emptied before the cancelling starts, and takeRunning then finds nothing to report.
ResSyncBase::~ResSyncBase() { cancelAllRequests(); }

void ResSyncBase::cancelAllRequests() {
  // Taken out first: a request that ends while being cancelled finds no entry.
  std::vector<Running> running = std::move(allRequests_);
  allRequests_.clear();
  for (Running& entry : running) entry.request->clearDelegatesAndCancel();
}

std::optional<std::string> ResSyncBase::typeOfRssSite(const rssSiteInfo* site) {
  if (site == nullptr) return std::nullopt;
  switch (site->siteType) {
    case rssSiteInfo::kWebReading: return "rss";
    case rssSiteInfo::kNewspaper: return "np";
    case rssSiteInfo::kVideo: return "video";
    case rssSiteInfo::kAudioBook: return "audio";
    default: return "";
  }
}

std::string ResSyncBase::paramNameForId(const rssSiteInfo& site) {
  return site.siteType == rssSiteInfo::kWebReading ? "uuid" : "rzid";
}

std::string ResSyncBase::currentUserUID() {
  std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

int64_t ResSyncBase::currentPPFacility() { return Strings::integerValue(BaseUserConfigInfo::getppFidString()); }

int64_t ResSyncBase::currentRZFacility() { return Strings::integerValue(BaseUserConfigInfo::getrzFidString()); }

std::string ResSyncBase::currentProductIDString() { return BaseAppConfigInfo::getProductIDString(); }

std::string ResSyncBase::serializeURL(const std::string& url, const Json& params, const std::string& method) {
  (void)method;
  QueryBuilder query;
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) {
      (void)value;
      query.add(key, DictionaryValues::optionalText(params, key).value_or(""));
    }
  }
  // The question mark is added even when there are no parameters.
  return url + "?" + query.text();
}

bool ResSyncBase::urlNamesEndpoint(const std::string& url, const std::string& endpoint) {
  // The query has to go first, because signing appends one: "/apis/app/bindApp.jspx?uid=7" is
  // compared as "/apis/app/bindapp.jspx". Without "?" or "#" the search gives npos and the whole
  // text is kept.
  const std::string path = Strings::asciiLowercase(url.substr(0, url.find_first_of("?#")));
  const std::string wanted = Strings::asciiLowercase(endpoint);
  // The size test comes first because the unsigned subtraction would wrap around for a path
  // shorter than the endpoint.
  return path.size() >= wanted.size() && path.compare(path.size() - wanted.size(), wanted.size(), wanted) == 0;
}

void ResSyncBase::requestWithUrl(const std::string& url, const Json& params, const std::string& method,
                                 const Json& body, ResModel object) {
  // When no signed URL comes back, the plain `url` is requested, without `params`.
  const std::string signedUrl =
      BaseAppConfigInfo::getApiURLWithBaseURLString(url, params, BaseApi::requestToken(), BaseApi::requestKey(), true)
          .value_or(url);
  HttpRequest request(signedUrl, method == "GET" ? "GET" : "POST");
  request.setTimeout(kTimeoutSeconds);
  // A POST without fields goes with an empty body rather than a form of no parts.
  if (method != "GET" && body.is_object() && !body.empty()) {
    MultipartForm form;
    for (const auto& [key, value] : body.items()) {
      (void)value;
      form.addField(key, DictionaryValues::optionalText(body, key).value_or(""));
    }
    request.setMultipartForm(std::move(form));
  }
  auto queued = QueuedRequest::create(std::move(request));
  queued->setDelegate(weak_from_this());
  // Listed before the start, so that the end of the request finds its entry however soon it comes.
  allRequests_.push_back({queued, std::move(object)});
  queued->start();
}

bool ResSyncBase::takeRunning(QueuedRequest& request, Running& running) {
  auto it = std::find_if(allRequests_.begin(), allRequests_.end(),
                         [&](const Running& entry) { return entry.request.get() == &request; });
  if (it == allRequests_.end()) return false;
  running = std::move(*it);
  allRequests_.erase(it);
  return true;
}

void ResSyncBase::requestFinished(QueuedRequest& request) {
  // The local entry keeps the request alive while the hook runs, although the list no longer owns
  // it. As the entry is already out, the hook may start or cancel other requests.
  Running running;
  if (!takeRunning(request, running)) return;
  requestDidFinish(request.request().url(), request.response(), running.object);
}

void ResSyncBase::requestFailed(QueuedRequest& request) {
  Running running;
  if (!takeRunning(request, running)) return;
  requestDidFail(request.request().url(), request.response(), running.object);
}
