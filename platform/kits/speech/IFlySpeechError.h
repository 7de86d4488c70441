#pragma once

#include <string>

// The end of a recognition: code 0 when it ended normally, else what went wrong
// with a text for the user.
class IFlySpeechError {
 public:
  IFlySpeechError() = default;
  IFlySpeechError(int code, std::string description) : code_(code), description_(std::move(description)) {}

  int errorCode() const { return code_; }
  const std::string& errorDesc() const { return description_; }
  int errorType() const { return code_ == 0 ? 0 : 1; }

  static constexpr int kSuccess = 0;
  static constexpr int kNoSpeech = 10118;
  static constexpr int kTimeout = 10114;
  static constexpr int kNetwork = 20001;
  static constexpr int kRecord = 20006;
  static constexpr const char* kNoSpeechText = "您好像没有说话哦";
  static constexpr const char* kTimeoutText = "网络连接超时，请稍后再试";
  static constexpr const char* kNetworkText = "网络连接失败，请检查网络设置";
  static constexpr const char* kRecordText = "录音失败，请检查麦克风";

 private:
  int code_ = kSuccess;
  std::string description_;
};
