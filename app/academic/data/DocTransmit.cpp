/*
 * Sends a delivery request and turns its reply into one of two delegate calls, succeeded or
 * failed. StartAsySubmit() begins a run and finish() ends it, with extraMsg_ filled in between.
 * Each run has a generation number that its callback compares before touching anything, so a late
 * callback of an earlier run changes nothing.
 */
#include "app/academic/data/DocTransmit.h"

#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace {

// Addresses shorter than this cannot name a delivery.
constexpr size_t kDocTransmitShortestUrl = 6;

}  // namespace

// The constructor is private, which rules out make_shared. The object must be owned by a
// shared_ptr, because the callbacks rely on weak_from_this().
std::shared_ptr<DocTransmit> DocTransmit::initWithSubmitUrl(const std::string& submitUrl) {
  return std::shared_ptr<DocTransmit>(new DocTransmit(submitUrl));
}

DocTransmit::~DocTransmit() { request_.cancel(); }

void DocTransmit::StartAsySubmit() {
  request_.cancel();
  request_ = HttpCancelToken();
  // Cancelling may come too late for a callback already on its way; the number it captured then no
  // longer matches and it returns at once.
  const unsigned generation = ++generation_;
  extraMsg_.clear();
  running_ = true;
  // "http:" has 5 units and is refused. This path reports failure without docTransmitStarted
  // having been called.
  if (Strings::utf16Length(submitUrl_) < kDocTransmitShortestUrl) {
    extraMsg_ = kParameterErrorText;
    auto fail = [weak = weak_from_this(), generation] {
      auto self = weak.lock();
      if (self && self->generation_ == generation) self->finish(false);
    };
    // When already on the main thread, the delegate hears of the failure before StartAsySubmit
    // returns.
    if (DispatchQueue::main().isCurrent()) fail();
    else DispatchQueue::main().async(fail);
    return;
  }
  HttpRequest request(submitUrl_);
  request.setTimeout(kTimeoutSeconds);
  if (auto delegate = delegate_.lock()) delegate->docTransmitStarted(*this);
  // Holds the object weakly, so a pending request does not keep it alive; once it is gone the
  // reply is ignored.
  request_ = HttpClient::shared().sendAsync(request, [weak = weak_from_this(), generation](HttpResponse response) {
    auto self = weak.lock();
    if (!self || self->generation_ != generation) return;
    if (response.failed()) {
      self->extraMsg_ = kNetworkErrorText;
      self->finish(false);
      return;
    }
    const auto reply = parseJsonLenient(response.bodyText());
    // A reply that is not a JSON object fails with an empty extraMsg, cleared at the start.
    if (!reply || !reply->is_object()) {
      self->finish(false);
      return;
    }
    if (const Json* msg = DictionaryValues::member(*reply, "msg")) self->extraMsg_ = JsonValues::text(*msg).value_or("");
    const Json* state = DictionaryValues::member(*reply, "state");
    const std::string stateText = state ? JsonValues::text(*state).value_or("") : "";
    // The text test comes first: it is empty when "state" is missing, which keeps the null pointer
    // from being read. A missing or empty state thus counts as failure.
    self->finish(!stateText.empty() && JsonValues::integer(*state) == 0);
  });
}

void DocTransmit::finish(bool succeeded) {
  // Cleared before the delegate is told, so it sees running() false and may start again from
  // within its callback.
  running_ = false;
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (succeeded) delegate->docTransmitSucced(*this);
  else delegate->docTransmitFailed(*this);
}
