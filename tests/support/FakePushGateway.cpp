/*
 * Serves the device routes and holds polls open on one condition variable. A signed request first
 * passes signedCorrectly(), then its handler takes mutex_ and changes the tokens, the queue or the
 * records. A push adds one queue entry per registered token and wakes the held polls; poll() moves
 * its own token's entries from the queue into the answer. signedCorrectly() takes mutex_ itself
 * when it refuses, so it has to run before a handler locks: one thread cannot lock a std::mutex
 * twice.
 */
#include "tests/support/FakePushGateway.h"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/core/Strings.h"

namespace fake_push_gateway_detail {

std::string md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  char two[3];
  for (unsigned i = 0; i < length; ++i) {
    // Two digits and the closing null fill the buffer. The padding keeps leading zeros, so byte 10
    // becomes "0a" and the 16-byte digest is always 32 characters.
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// A GET carries its parameters in the query, other methods in the form body; a missing one reads
// as empty.
std::string parameter(const FakeService::Request& request, const std::string& name) {
  return request.method == "GET" ? request.queryValue(name) : request.formValue(name);
}

}  // namespace fake_push_gateway_detail

FakePushGateway::FakePushGateway(unsigned accessId, std::string accessKey, double maxHoldSeconds)
    : accessId_(accessId), accessKey_(std::move(accessKey)), maxHold_(maxHoldSeconds) {
  service_.on("/v1/device/register", [this](const FakeService::Request& r) {
    if (!signedCorrectly(r, {"bundle_id", "device_token"})) return reply(kBadSignatureCode);
    std::lock_guard lock(mutex_);
    tokens_.insert(fake_push_gateway_detail::parameter(r, "device_token"));
    ++registrations_;
    changed_.notify_all();
    return reply(0);
  });
  service_.on("/v1/device/unregister", [this](const FakeService::Request& r) {
    if (!signedCorrectly(r, {"device_token"})) return reply(kBadSignatureCode);
    std::lock_guard lock(mutex_);
    const std::string token = fake_push_gateway_detail::parameter(r, "device_token");
    tokens_.erase(token);
    // Payloads not yet fetched go with the token, so registering it again later does not bring
    // them back. A poll held for it wakes and answers with the unknown-device code.
    queued_.erase(std::remove_if(queued_.begin(), queued_.end(), [&](const auto& q) { return q.first == token; }),
                  queued_.end());
    ++unregistrations_;
    changed_.notify_all();
    return reply(0);
  });
  service_.on("/v1/device/messages", [this](const FakeService::Request& r) { return poll(r); });
  service_.on("/v1/message/ack", [this](const FakeService::Request& r) {
    if (!signedCorrectly(r, {"device_token", "msg_id"})) return reply(kBadSignatureCode);
    std::lock_guard lock(mutex_);
    // The id is kept as sent, repeated ones too, without a check that it was ever given out.
    acks_.push_back(fake_push_gateway_detail::parameter(r, "msg_id"));
    return reply(0);
  });
  service_.on("/v1/app/launch", [this](const FakeService::Request& r) {
    if (!signedCorrectly(r, {"device_token", "msg_id"})) return reply(kBadSignatureCode);
    std::lock_guard lock(mutex_);
    launches_.push_back(fake_push_gateway_detail::parameter(r, "msg_id"));
    return reply(0);
  });
}

// The lock is released when this body ends, before service_ is destroyed, so the woken polls can
// take it again and return.
FakePushGateway::~FakePushGateway() {
  // Held polls answer now; the service then stops before the members go.
  std::lock_guard lock(mutex_);
  stopping_ = true;
  changed_.notify_all();
}

// Rebuilds the signed text: method, path, the parameters sorted by name as name=value with no
// separators, then the key. A GET poll with access_id 7, device_token T, timestamp 100 and wait 5
// gives "GET/v1/device/messagesaccess_id=7device_token=Ttimestamp=100wait=5" and the key after it.
// A parameter the request lacks still counts, with an empty value.
bool FakePushGateway::signedCorrectly(const FakeService::Request& request,
                                      const std::vector<std::string>& names) const {
  std::vector<std::pair<std::string, std::string>> parameters;
  for (const std::string& name : names) {
    parameters.emplace_back(name, fake_push_gateway_detail::parameter(request, name));
  }
  parameters.emplace_back("access_id", fake_push_gateway_detail::parameter(request, "access_id"));
  parameters.emplace_back("timestamp", fake_push_gateway_detail::parameter(request, "timestamp"));
  if (request.path == "/v1/device/messages") {
    parameters.emplace_back("wait", fake_push_gateway_detail::parameter(request, "wait"));
  }
  std::sort(parameters.begin(), parameters.end());
  std::string text = request.method + request.path;
  for (const auto& [name, value] : parameters) text += name + "=" + value;
  text += accessKey_;
  const bool ok = fake_push_gateway_detail::parameter(request, "access_id") == std::to_string(accessId_) &&
                  fake_push_gateway_detail::parameter(request, "sign") == fake_push_gateway_detail::md5Hex(text);
  if (!ok) {
    std::lock_guard lock(mutex_);
    ++refused_;
  }
  return ok;
}

FakeService::Answer FakePushGateway::reply(int code, Json extra) const {
  extra["ret_code"] = code;
  FakeService::Answer answer;
  answer.body = extra.dump();
  answer.contentType = "application/json";
  return answer;
}

FakeService::Answer FakePushGateway::poll(const FakeService::Request& request) {
  if (!signedCorrectly(request, {"device_token"})) return reply(kBadSignatureCode);
  const std::string token = request.queryValue("device_token");
  // Keeps the wait between 0 and maxHold_: with a limit of 5, a wait of 30 holds for 5 seconds and
  // -1 does not hold at all.
  const double wait = std::min(maxHold_, std::max(0.0, Strings::doubleValue(request.queryValue("wait"))));
  std::unique_lock lock(mutex_);
  ++polls_;
  changed_.notify_all();
  auto ready = [&] {
    return stopping_ || !tokens_.count(token) ||
           std::any_of(queued_.begin(), queued_.end(), [&](const auto& q) { return q.first == token; });
  };
  // The result is not needed, as the lines below look at the state again: after a timeout or at
  // shutdown a registered token simply gets an empty list. An unregistered token is ready at once
  // and is never held.
  changed_.wait_for(lock, std::chrono::duration<double>(wait), ready);
  if (!tokens_.count(token)) return reply(kUnknownDeviceCode);
  Json messages = Json::array();
  for (auto it = queued_.begin(); it != queued_.end();) {
    if (it->first == token) {
      messages.push_back(it->second);
      it = queued_.erase(it);
    } else {
      ++it;
    }
  }
  return reply(0, Json{{"messages", messages}});
}

std::string FakePushGateway::push(Json payload) {
  const std::vector<std::string> ids = pushTogether({std::move(payload)});
  return ids.empty() ? std::string() : ids.front();
}

std::vector<std::string> FakePushGateway::pushTogether(std::vector<Json> payloads) {
  // The lock covers the whole batch, so a woken poll cannot see only a part of it.
  std::lock_guard lock(mutex_);
  if (tokens_.empty()) return {};
  std::vector<std::string> ids;
  for (Json& payload : payloads) {
    ids.push_back(std::to_string(++lastMessageId_));
    // Replaces an "xg" the payload may have brought. Ids count payloads, not devices: the first is
    // "1001", and two devices get the same id for the same payload.
    payload["xg"] = Json{{"msgid", ids.back()}};
    for (const std::string& token : tokens_) queued_.emplace_back(token, payload);
  }
  changed_.notify_all();
  return ids;
}

// Held polls wake, find their token gone and answer with the unknown-device code.
void FakePushGateway::forgetDevices() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
  queued_.clear();
  changed_.notify_all();
}

std::set<std::string> FakePushGateway::registeredTokens() const {
  std::lock_guard lock(mutex_);
  return tokens_;
}
size_t FakePushGateway::registrations() const {
  std::lock_guard lock(mutex_);
  return registrations_;
}
size_t FakePushGateway::unregistrations() const {
  std::lock_guard lock(mutex_);
  return unregistrations_;
}
size_t FakePushGateway::polls() const {
  std::lock_guard lock(mutex_);
  return polls_;
}
std::vector<std::string> FakePushGateway::acknowledgedIds() const {
  std::lock_guard lock(mutex_);
  return acks_;
}
std::vector<std::string> FakePushGateway::launchMessageIds() const {
  std::lock_guard lock(mutex_);
  return launches_;
}
size_t FakePushGateway::refusedRequests() const {
  std::lock_guard lock(mutex_);
  return refused_;
}
