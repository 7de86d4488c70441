#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/net/HttpCancelToken.h"

// The client of the recognition service (the speech kit's setting
// "recognizeURL"): one POST of the utterance as a 16-bit mono WAV file, with the
// app id and the recogniser's parameters in the query ("appid", "domain",
// "sample_rate", "asr_ptt", "result_type"). The service answers a JSON object:
// "code" 0 and "text", or another code and "desc".
class SpeechRecognitionService {
 public:
  struct Answer {
    int code = 0;           // 0, the service's code, or an IFlySpeechError code
    std::string text;       // the recognised text, or what went wrong
    bool timedOut = false;  // the transport's idle time-out
  };
  using Completion = std::function<void(const Answer& answer)>;

  // Main thread; `done` runs on the main thread (also after a cancel, which
  // callers drop).
  static HttpCancelToken recognize(const std::vector<int16_t>& samples, int sampleRate,
                                   const std::map<std::string, std::string>& query, double timeoutSeconds,
                                   Completion done);

  static constexpr const char* kRefusedText = "识别失败，请稍后再试";
};
