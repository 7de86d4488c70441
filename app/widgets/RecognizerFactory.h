#pragma once

#include <memory>
#include <string>

#include "platform/kits/speech/IFlySpeechRecognizer.h"

// Sets up the speech kit's shared recogniser for dictation.
class RecognizerFactory {
 public:
  // The shared recogniser with `delegate` and, in this order: the domain given
  // ("iat"), 16 kHz, no punctuation, 10,000 ms of silence allowed before speech,
  // 1,000 ms of silence ending it, plain-text results, the microphone.
  static std::shared_ptr<IFlySpeechRecognizer> CreateRecognizer(std::weak_ptr<IFlySpeechRecognizerDelegate> delegate,
                                                                const std::string& domain);
};
