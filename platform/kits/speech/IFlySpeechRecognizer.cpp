#include "platform/kits/speech/IFlySpeechRecognizer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/speech/IFlySpeechConstant.h"
#include "platform/kits/speech/IFlySpeechUtility.h"
#include "platform/kits/speech/SpeechCapture.h"
#include "platform/kits/speech/SpeechRecognitionService.h"
#include "platform/kits/speech/VoiceActivityDetector.h"
#include "platform/net/HttpCancelToken.h"

// One listening, from startListening to its last callback.
struct IFlySpeechRecognizer::Session {
  Session(int rate, VoiceActivityDetector::Limits limits) : sampleRate(rate), detector(rate, limits) {}

  int sampleRate;
  VoiceActivityDetector detector;
  SpeechCapture capture;
  std::vector<int16_t> heard;  // everything since the start
  std::vector<int16_t> volumeWindow;
  bool recognizing = false;
  HttpCancelToken request;
  PerformToken timeout;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

std::shared_ptr<IFlySpeechRecognizer> IFlySpeechRecognizer::sharedInstance() {
  static std::shared_ptr<IFlySpeechRecognizer>* shared =
      new std::shared_ptr<IFlySpeechRecognizer>(std::make_shared<IFlySpeechRecognizer>());
  return *shared;
}

IFlySpeechRecognizer::IFlySpeechRecognizer() { reset(); }

IFlySpeechRecognizer::~IFlySpeechRecognizer() = default;

void IFlySpeechRecognizer::reset() {
  if (session_) {
    session_->capture.stop();
    session_->request.cancel();
    session_->timeout.cancel();
  }
  session_.reset();
  delegate_.reset();
  parameters_ = {{IFlySpeechConstant::IFLY_DOMAIN(), "iat"},   {IFlySpeechConstant::SAMPLE_RATE(), "16000"},
                 {IFlySpeechConstant::ASR_PTT(), "1"},          {IFlySpeechConstant::VAD_BOS(), "5000"},
                 {IFlySpeechConstant::VAD_EOS(), "1800"},       {IFlySpeechConstant::RESULT_TYPE(), "json"},
                 {IFlySpeechConstant::AUDIO_SOURCE(), "1"},     {IFlySpeechConstant::SPEECH_TIMEOUT(), "60000"}};
}

bool IFlySpeechRecognizer::setParameter(const std::string& value, const std::string& key) {
  if (key.empty()) return false;
  parameters_[key] = value;
  return true;
}

std::string IFlySpeechRecognizer::parameterForKey(const std::string& key) const {
  auto it = parameters_.find(key);
  return it == parameters_.end() ? std::string() : it->second;
}

double IFlySpeechRecognizer::milliseconds(const char* key, double fallback) const {
  const double value = Strings::doubleValue(parameterForKey(key));
  return value > 0 ? value : fallback;
}

bool IFlySpeechRecognizer::isListening() const { return session_ && !session_->recognizing; }

bool IFlySpeechRecognizer::startListening() {
  if (session_ || !IFlySpeechUtility::getUtility()) return false;
  if (parameterForKey(IFlySpeechConstant::AUDIO_SOURCE()) != "1") return false;
  const int rate = parameterForKey(IFlySpeechConstant::SAMPLE_RATE()) == "8000" ? 8000 : 16000;
  VoiceActivityDetector::Limits limits;
  limits.beginSilenceSeconds = milliseconds(IFlySpeechConstant::VAD_BOS(), 5000) / 1000;
  limits.endSilenceSeconds = milliseconds(IFlySpeechConstant::VAD_EOS(), 1800) / 1000;
  limits.maxSpeechSeconds = milliseconds(IFlySpeechConstant::SPEECH_TIMEOUT(), 60000) / 1000;
  session_ = std::make_unique<Session>(rate, limits);
  std::string error;
  if (!session_->capture.start(rate, [this](const int16_t* s, size_t n) { frames(s, n); }, &error)) {
    Log::info("speech: the microphone did not open: " + error);
    session_.reset();
    return false;
  }
  return true;
}

void IFlySpeechRecognizer::frames(const int16_t* samples, size_t count) {
  Session& s = *session_;
  s.heard.insert(s.heard.end(), samples, samples + count);
  const size_t window = static_cast<size_t>(std::lround(s.sampleRate * kVolumeSeconds));
  std::weak_ptr<int> alive = s.alive;
  for (size_t i = 0; i < count; ++i) {
    s.volumeWindow.push_back(samples[i]);
    if (s.volumeWindow.size() == window) {
      // -60 dB and below is 0, full scale 30.
      const double db = VoiceActivityDetector::levelDb(s.volumeWindow.data(), window);
      const int volume = std::clamp(static_cast<int>(std::lround((db + 60) / 2)), 0, 30);
      s.volumeWindow.clear();
      if (auto d = delegate()) d->onVolumeChanged(volume);
      if (alive.expired()) return;  // cancelled by the delegate
    }
  }
  for (VoiceActivityDetector::Event event : s.detector.add(samples, count)) {
    switch (event) {
      case VoiceActivityDetector::Event::BeginOfSpeech:
        if (auto d = delegate()) d->onBeginOfSpeech();
        break;
      case VoiceActivityDetector::Event::EndOfSpeech:
        endOfSpeech();
        return;
      case VoiceActivityDetector::Event::NoSpeech:
        finish({IFlySpeechError::kNoSpeech, IFlySpeechError::kNoSpeechText});
        return;
    }
    if (alive.expired()) return;
  }
}

void IFlySpeechRecognizer::stopListening() {
  if (!isListening()) return;
  if (!session_->detector.hasBegun()) {
    session_->capture.stop();
    if (auto d = delegate()) d->onEndOfSpeech();
    if (session_) finish({IFlySpeechError::kNoSpeech, IFlySpeechError::kNoSpeechText});
    return;
  }
  endOfSpeech();
}

void IFlySpeechRecognizer::endOfSpeech() {
  session_->capture.stop();
  session_->recognizing = true;
  std::weak_ptr<int> alive = session_->alive;
  if (auto d = delegate()) d->onEndOfSpeech();
  if (!alive.expired()) recognize();
}

void IFlySpeechRecognizer::recognize() {
  Session& s = *session_;
  const double from = std::max(0.0, s.detector.speechBegin() - kPreRollSeconds);
  // From shortly before the begin to where the detector stopped (the last tick may
  // have brought a little more).
  const size_t last = std::min(s.heard.size(), static_cast<size_t>(std::lround(s.detector.position() * s.sampleRate)));
  const size_t first = std::min(last, static_cast<size_t>(std::lround(from * s.sampleRate)));
  std::vector<int16_t> utterance(s.heard.begin() + static_cast<long>(first), s.heard.begin() + static_cast<long>(last));
  std::shared_ptr<IFlySpeechUtility> utility = IFlySpeechUtility::getUtility();
  const double timeout = utility ? utility->timeoutSeconds() : IFlySpeechUtility::kDefaultTimeoutMs / 1000;
  std::map<std::string, std::string> query = {
      {"appid", utility ? utility->appId() : ""},
      {"domain", parameterForKey(IFlySpeechConstant::IFLY_DOMAIN())},
      {"sample_rate", std::to_string(s.sampleRate)},
      {"asr_ptt", parameterForKey(IFlySpeechConstant::ASR_PTT())},
      {"result_type", parameterForKey(IFlySpeechConstant::RESULT_TYPE())}};
  std::weak_ptr<int> alive = s.alive;
  // The wait for the service is measured on the clock.
  s.timeout = RunLoop::main().performAfter(timeout, [this, alive] {
    if (alive.expired()) return;
    session_->request.cancel();
    finish({IFlySpeechError::kTimeout, IFlySpeechError::kTimeoutText});
  });
  s.request = SpeechRecognitionService::recognize(
      utterance, s.sampleRate, query, timeout, [this, alive](const SpeechRecognitionService::Answer& answer) {
        if (alive.expired()) return;
        session_->timeout.cancel();
        if (answer.code != IFlySpeechError::kSuccess) {
          finish({answer.code, answer.text});
          return;
        }
        Json pieces = Json::object();
        if (!answer.text.empty()) pieces[answer.text] = 100;
        if (auto d = delegate()) d->onResults({pieces}, true);
        if (!alive.expired()) finish({IFlySpeechError::kSuccess, ""});
      });
}

void IFlySpeechRecognizer::finish(const IFlySpeechError& error) {
  if (!session_) return;
  session_->capture.stop();
  session_->timeout.cancel();
  session_.reset();
  if (auto d = delegate()) d->onError(error);
}

void IFlySpeechRecognizer::cancel() {
  if (!session_) return;
  session_->capture.stop();
  session_->request.cancel();
  session_->timeout.cancel();
  session_.reset();
  if (auto d = delegate()) d->onCancel();
}
