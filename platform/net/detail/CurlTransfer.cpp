#include "platform/net/detail/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/net/HttpBodySink.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpStatus.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/detail/CurlHandlePool.h"
#include "platform/net/detail/DecodingBodySink.h"

namespace net_detail {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The longest wait for socket activity when no idle time-out is due sooner (a
// cancel wakes the wait at once; libcurl's own timers shorten it as well).
constexpr int kLongestPollMilliseconds = 1000;

// Takes a handle set from the pool for one hop and gives it back when the hop
// ends, however it ends.
class PooledHandles {
 public:
  PooledHandles() : handles_(CurlHandlePool::shared().take()) {}
  ~PooledHandles() { CurlHandlePool::shared().giveBack(std::move(handles_)); }
  PooledHandles(const PooledHandles&) = delete;
  PooledHandles& operator=(const PooledHandles&) = delete;

  explicit operator bool() const { return handles_ != nullptr; }
  CURLM* multi() const { return handles_->multi; }
  CURL* easy() const { return handles_->easy; }

 private:
  std::unique_ptr<CurlHandles> handles_;
};

struct ListDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
struct MimeDeleter {
  void operator()(curl_mime* m) const { curl_mime_free(m); }
};

int mapCurlCode(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return NetError::kNone;
    case CURLE_OPERATION_TIMEDOUT:
      return NetError::kTimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return NetError::kCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      return NetError::kCannotConnectToHost;
    case CURLE_URL_MALFORMAT:
      return NetError::kBadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return NetError::kUnsupportedURL;
    case CURLE_PEER_FAILED_VERIFICATION:
      return NetError::kServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
      return NetError::kSecureConnectionFailed;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return NetError::kNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return NetError::kBadServerResponse;
    case CURLE_READ_ERROR:
      return NetError::kCannotCreateFile;
    default:
      return NetError::kUnknown;
  }
}

// The state one running hop shares with libcurl's callbacks.
struct HopState {
  HttpBodySink* sink = nullptr;
  const HttpCancelToken* cancel = nullptr;
  const HttpProgressHandler* progress = nullptr;
  HttpResponse head;
  bool headDelivered = false;
  bool discarded = false;
  int sinkError = NetError::kNone;
  SteadyClock::time_point lastActivity = SteadyClock::now();
  curl_off_t lastReceived = 0;
  curl_off_t lastSent = 0;
  int64_t bodyBytes = 0;  // the body's bytes as they came, before any decoding

  // Hands the head to the sink once; false when the body is not wanted.
  bool deliverHead() {
    if (headDelivered) return !discarded && sinkError == NetError::kNone;
    headDelivered = true;
    int decision = sink->begin(head);
    if (decision == HttpBodySink::kDiscardBody) {
      discarded = true;
      return false;
    }
    sinkError = decision;
    return decision == NetError::kNone;
  }
};

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<HopState*>(user);
  size_t length = size * count;
  state->lastActivity = SteadyClock::now();
  std::string_view line(data, length);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new answer (after 100 Continue or an authentication round): start over.
    state->head.headers = HttpHeaders();
    size_t space = line.find(' ');
    state->head.statusCode = space == std::string_view::npos
                                 ? 0
                                 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
    // "HTTP/1.1 404 Not Found"; HTTP/2 status lines carry no reason phrase.
    std::string_view phrase =
        space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    phrase.remove_prefix(std::min<size_t>(phrase.size(), 4));
    state->head.statusMessage =
        phrase.empty() ? HttpStatus::reasonPhrase(state->head.statusCode) : std::string(phrase);
    return length;
  }
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return length;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  state->head.headers.add(line.substr(0, colon), value);
  return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<HopState*>(user);
  size_t length = size * count;
  state->lastActivity = SteadyClock::now();
  if (state->cancel->isCancelled()) return 0;
  if (!state->deliverHead()) return 0;
  state->bodyBytes += static_cast<int64_t>(length);
  state->sinkError = state->sink->write(data, length);
  return state->sinkError == NetError::kNone ? length : 0;
}

int onProgress(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
               curl_off_t upNow) {
  auto* state = static_cast<HopState*>(user);
  if (downNow != state->lastReceived || upNow != state->lastSent) {
    state->lastActivity = SteadyClock::now();
    state->lastReceived = downNow;
    state->lastSent = upNow;
    if (*state->progress) {
      HttpProgress p;
      p.bytesSent = upNow;
      p.bytesExpectedToSend = upTotal > 0 ? upTotal : -1;
      p.bytesReceived = downNow;
      p.bytesExpectedToReceive = downTotal > 0 ? downTotal : -1;
      (*state->progress)(p);
    }
  }
  return state->cancel->isCancelled() ? 1 : 0;
}

// The body length a Content-Length field announces (RFC 9112 §6.3): one decimal
// number, or the same one repeated ("42, 42"); nothing when a field is not such a
// number or names one the client cannot hold.
std::optional<int64_t> announcedLength(const std::vector<std::string>& fields) {
  std::optional<int64_t> length;
  for (const std::string& field : fields) {
    std::string_view rest = field;
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      std::string_view piece = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
      while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
      int64_t value = -1;
      const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
      if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0) return std::nullopt;
      if (length && *length != value) return std::nullopt;
      length = value;
    }
  }
  return length;
}

// An answer framed by its Content-Length is whole only when the field is a length
// the client can hold and the body came to it; a chunked answer, a HEAD's and one
// that has no body by its status are framed otherwise.
int framingError(const HttpResponse& head, bool headRequest, int64_t received) {
  const auto fields = head.headers.values("Content-Length");
  if (fields.empty() || headRequest || head.statusCode < 200 || head.statusCode == 204 || head.statusCode == 304 ||
      !head.headers.value("Transfer-Encoding").empty())
    return NetError::kNone;
  const auto length = announcedLength(fields);
  if (!length) return NetError::kBadServerResponse;
  return received < *length ? NetError::kNetworkConnectionLost : NetError::kNone;
}

std::unique_ptr<curl_mime, MimeDeleter> buildMime(CURL* easy, const MultipartForm& form) {
  std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(easy));
  for (const auto& part : form.parts()) {
    curl_mimepart* p = curl_mime_addpart(mime.get());
    curl_mime_name(p, part.name.c_str());
    if (!part.filePath.empty()) {
      curl_mime_filedata(p, part.filePath.c_str());
      // filedata names the part after the file's own name; keep the caller's.
      curl_mime_filename(p, part.fileName.empty() ? nullptr : part.fileName.c_str());
    } else {
      curl_mime_data(p, reinterpret_cast<const char*>(part.data.data()), part.data.size());
      if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
    }
    if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
  }
  return mime;
}

std::unique_ptr<curl_slist, ListDeleter> buildHeaderList(const HttpHeaders& headers) {
  curl_slist* list = nullptr;
  for (const auto& [name, value] : headers.fields()) {
    // "Name;" is libcurl's spelling of a field with an empty value.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    list = curl_slist_append(list, line.c_str());
  }
  // No "Expect: 100-continue" round trip before bodies.
  list = curl_slist_append(list, "Expect:");
  return std::unique_ptr<curl_slist, ListDeleter>(list);
}

void setMethodAndBody(CURL* easy, const Hop& hop, curl_mime* mime) {
  const bool hasBody = mime || (hop.body && !hop.body->empty());
  if (hop.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    return;
  }
  if (mime) {
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
  } else if (hasBody || hop.method == "POST") {
    static const char kEmpty[] = "";
    const char* data = hasBody ? reinterpret_cast<const char*>(hop.body->data()) : kEmpty;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(hasBody ? hop.body->size() : 0));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, data);
  }
  if (hop.method != "GET" && hop.method != "POST")
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  else if (hop.method == "GET" && hasBody)
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "GET");
}

}  // namespace

HttpResponse performHop(const Hop& hop, HttpBodySink& sink, const HttpCancelToken& cancel,
                        const HttpProgressHandler& progress) {
  DecodingBodySink decoding(sink);
  HopState state;
  state.sink = &decoding;
  state.cancel = &cancel;
  state.progress = &progress;
  state.head.url = hop.url;

  auto fail = [&](int code, std::string message) {
    state.head.errorCode = code;
    state.head.errorMessage = std::move(message);
    return state.head;
  };

  PooledHandles handles;
  if (!handles) return fail(NetError::kUnknown, "cannot create a transfer");
  CURL* e = handles.easy();
  CURLM* multi = handles.multi();

  curl_easy_setopt(e, CURLOPT_SHARE, CurlHandlePool::shared().share());
  curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(e, CURLOPT_URL, hop.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!hop.trustAnchorFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, hop.trustAnchorFile.c_str());
  // A proxy from the environment serves the outside world, never this machine.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  // Every host connected to one loopback address (the local service): the request
  // keeps its own host, and no proxy is asked. An address of this machine itself
  // (a loopback literal, a peer's file share) is connected as it stands.
  std::unique_ptr<curl_slist, ListDeleter> connectTo;
  if (const std::string address = HttpConnectTo::everyHost(); !address.empty() && !HttpConnectTo::isThisMachine(hop.host)) {
    connectTo.reset(curl_slist_append(nullptr, ("::" + address).c_str()));
    curl_easy_setopt(e, CURLOPT_CONNECT_TO, connectTo.get());
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  }
  const long timeoutMs = hop.timeout > 0 ? static_cast<long>(hop.timeout * 1000.0) : 0L;
  if (timeoutMs > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // gzip and deflate are offered and undone by DecodingBodySink, which keeps
  // compressed files as sent.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, DecodingBodySink::acceptedEncodings());
  curl_easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &state);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &state);

  auto headerList = buildHeaderList(hop.headers);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList.get());
  std::unique_ptr<curl_mime, MimeDeleter> mime;
  if (hop.form) mime = buildMime(e, *hop.form);
  setMethodAndBody(e, hop, mime.get());
  if (!hop.user.empty()) {
    curl_easy_setopt(e, CURLOPT_USERNAME, hop.user.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, hop.password.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPAUTH, hop.preemptive ? CURLAUTH_BASIC : CURLAUTH_ANY);
  }

  curl_multi_add_handle(multi, e);
  const unsigned wake = cancel.addWake([multi] { curl_multi_wakeup(multi); });
  int running = 1;
  bool timedOut = false;
  while (true) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running == 0) break;
    if (cancel.isCancelled()) break;
    int waitMs = kLongestPollMilliseconds;
    if (timeoutMs > 0) {
      const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - state.lastActivity);
      if (idle.count() > timeoutMs) {
        timedOut = true;
        break;
      }
      waitMs = static_cast<int>(std::min<long long>(waitMs, timeoutMs - idle.count() + 1));
    }
    curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
  }
  cancel.removeWake(wake);

  CURLcode result = CURLE_OK;
  bool finished = false;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) {
      result = msg->data.result;
      finished = true;
    }
  }
  curl_multi_remove_handle(multi, e);

  if (cancel.isCancelled()) return fail(NetError::kCancelled, "cancelled");
  if (timedOut)
    return fail(NetError::kTimedOut, "no data for " + std::to_string(hop.timeout) + " s");
  if (!finished) return fail(NetError::kUnknown, "the transfer stopped unexpectedly");
  if (state.discarded) return state.head;
  if (state.sinkError != NetError::kNone)
    return fail(state.sinkError, NetError::description(state.sinkError));
  if (result != CURLE_OK) return fail(mapCurlCode(result), curl_easy_strerror(result));
  if (int error = framingError(state.head, hop.method == "HEAD", state.bodyBytes); error != NetError::kNone)
    return fail(error, error == NetError::kBadServerResponse ? "the answer announces a length that is no length"
                                                             : "the answer's body is shorter than it announces");
  if (int error = decoding.finish(); error != NetError::kNone)
    return fail(error, "the compressed body ended early");
  // An answer without a body still reaches the sink.
  state.deliverHead();
  if (state.sinkError != NetError::kNone)
    return fail(state.sinkError, NetError::description(state.sinkError));
  return state.head;
}

}  // namespace net_detail
