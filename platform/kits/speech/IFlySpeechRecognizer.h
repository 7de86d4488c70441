#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/speech/IFlySpeechError.h"

// Every operation is optional; all are called on the main thread.
class IFlySpeechRecognizerDelegate {
 public:
  virtual ~IFlySpeechRecognizerDelegate() = default;
  // The first element is a dictionary whose keys are the recognised text pieces.
  virtual void onResults(const std::vector<Json>& results, bool isLast) {
    (void)results;
    (void)isLast;
  }
  // 0 to 30, every 100 ms while listening.
  virtual void onVolumeChanged(int volume) { (void)volume; }
  virtual void onBeginOfSpeech() {}
  virtual void onEndOfSpeech() {}
  // The end of every recognition: code 0 after the results, else what went wrong.
  virtual void onError(const IFlySpeechError& error) { (void)error; }
  virtual void onCancel() {}
};

// The one recogniser of the process. Its parameters (IFlySpeechConstant) say the
// domain, the sample rate (16000 or 8000), punctuation ("asr_ptt"), the silence
// allowed before speech ("vad_bos", ms) and the silence that ends it ("vad_eos",
// ms), the longest speech ("speech_timeout", ms), the result type and the audio
// source (only the microphone, "1").
//
// startListening takes sound through SpeechCapture and watches it with the
// VoiceActivityDetector: onBeginOfSpeech when speech begins, onVolumeChanged every
// 100 ms, onEndOfSpeech once the end silence has passed (or stopListening), then the
// utterance (from shortly before its begin) goes to the recognition service
// (SpeechRecognitionService), and its text comes as onResults with isLast, followed
// by onError with code 0. No speech within the begin silence ends with the no-speech
// error; a service that has not answered within the utility's time-out (15 s unless
// set), on the clock, ends with the time-out error; a refusal with the service's
// code and text. cancel ends everything without results and tells onCancel.
// startListening answers false while listening or recognising, without a utility,
// for another audio source, or when the microphone does not open. Main thread only.
class IFlySpeechRecognizer {
 public:
  static std::shared_ptr<IFlySpeechRecognizer> sharedInstance();
  IFlySpeechRecognizer();
  ~IFlySpeechRecognizer();
  IFlySpeechRecognizer(const IFlySpeechRecognizer&) = delete;
  IFlySpeechRecognizer& operator=(const IFlySpeechRecognizer&) = delete;

  void setDelegate(std::weak_ptr<IFlySpeechRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<IFlySpeechRecognizerDelegate> delegate() const { return delegate_.lock(); }

  bool setParameter(const std::string& value, const std::string& key);
  std::string parameterForKey(const std::string& key) const;

  bool startListening();
  void stopListening();
  void cancel();
  bool isListening() const;

  // Tests: the defaults again, nothing running.
  void reset();

  static constexpr double kPreRollSeconds = 0.3;
  static constexpr double kVolumeSeconds = 0.1;

 private:
  struct Session;
  void frames(const int16_t* samples, size_t count);
  void endOfSpeech();
  void recognize();
  void finish(const IFlySpeechError& error);
  double milliseconds(const char* key, double fallback) const;

  std::weak_ptr<IFlySpeechRecognizerDelegate> delegate_;
  std::map<std::string, std::string> parameters_;
  std::unique_ptr<Session> session_;
};
