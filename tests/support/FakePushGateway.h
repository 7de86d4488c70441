#pragma once

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "tests/support/FakeService.h"

// A loopback push gateway for the push kit's tests: it checks every request's
// signature against the access key, keeps the registered device tokens, holds
// each poll until a payload is pushed (or the poll's wait, at most `maxHoldSeconds`
// of real time, has passed) and answers it with the payloads queued for that
// token. A payload pushed while no device is registered is dropped, as the
// gateway of a logged-off device does. Answers a poll of an unknown token with
// the code for an unknown device.
class FakePushGateway {
 public:
  FakePushGateway(unsigned accessId, std::string accessKey, double maxHoldSeconds = 5);
  ~FakePushGateway();
  FakePushGateway(const FakePushGateway&) = delete;
  FakePushGateway& operator=(const FakePushGateway&) = delete;

  std::string baseUrl() const { return service_.baseUrl(); }
  FakeService& service() { return service_; }

  // Queues the payload (with "xg"/"msgid" added) for every registered token;
  // false when none is registered. Answers the message id.
  std::string push(Json payload);
  // Queues the payloads at once, so one poll answers them all (ids in order; none when
  // no device is registered).
  std::vector<std::string> pushTogether(std::vector<Json> payloads);
  // Forgets every device, as a gateway that lost its records.
  void forgetDevices();

  std::set<std::string> registeredTokens() const;
  // Requests that reached each path with a valid signature.
  size_t registrations() const;
  size_t unregistrations() const;
  size_t polls() const;
  std::vector<std::string> acknowledgedIds() const;
  std::vector<std::string> launchMessageIds() const;
  // Requests refused for their signature or access id.
  size_t refusedRequests() const;

  static constexpr int kBadSignatureCode = 10001;
  static constexpr int kUnknownDeviceCode = 10030;

 private:
  bool signedCorrectly(const FakeService::Request& request, const std::vector<std::string>& names) const;
  FakeService::Answer reply(int code, Json extra = Json::object()) const;
  FakeService::Answer poll(const FakeService::Request& request);

  unsigned accessId_;
  std::string accessKey_;
  double maxHold_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool stopping_ = false;
  std::set<std::string> tokens_;
  std::vector<std::pair<std::string, Json>> queued_;  // token, payload
  size_t registrations_ = 0, unregistrations_ = 0, polls_ = 0;
  mutable size_t refused_ = 0;
  unsigned lastMessageId_ = 1000;
  std::vector<std::string> acks_, launches_;
  // Last, so it stops (and its handlers end) before the state they use goes.
  FakeService service_;
};
