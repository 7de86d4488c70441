#pragma once

#include <memory>
#include <string>

#include "platform/net/HttpCancelToken.h"

class DocTransmit;

// Told of the outcome of a document delivery, on the main thread.
class DocTransmitDelegate {
 public:
  virtual ~DocTransmitDelegate() = default;
  virtual void docTransmitStarted(DocTransmit& transmit) = 0;
  virtual void docTransmitSucced(DocTransmit& transmit) = 0;
  virtual void docTransmitFailed(DocTransmit& transmit) = 0;
};

// One document delivery request: a complete address, asked of the delivery host,
// its JSON reply judged ("state" 0 accepted) and told to the delegate with the
// text for the user (`extraMsg`). A new start cancels the one still running, so
// only the last start's outcome arrives.
class DocTransmit : public std::enable_shared_from_this<DocTransmit> {
 public:
  static constexpr const char* kParameterErrorText = "参数错误！";
  static constexpr const char* kNetworkErrorText = "亲，您的网络出错了哦";
  static constexpr double kTimeoutSeconds = 10;

  static std::shared_ptr<DocTransmit> initWithSubmitUrl(const std::string& submitUrl);
  ~DocTransmit();

  void setDelegate(std::weak_ptr<DocTransmitDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::string& submitUrl() const { return submitUrl_; }
  const std::string& extraMsg() const { return extraMsg_; }
  bool running() const { return running_; }

  void StartAsySubmit();

 private:
  explicit DocTransmit(std::string submitUrl) : submitUrl_(std::move(submitUrl)) {}
  void finish(bool succeeded);

  std::string submitUrl_;
  std::string extraMsg_;
  std::weak_ptr<DocTransmitDelegate> delegate_;
  HttpCancelToken request_;
  unsigned generation_ = 0;
  bool running_ = false;
};
