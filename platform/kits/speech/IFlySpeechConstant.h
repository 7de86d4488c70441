#pragma once

// The names of the recogniser's parameters (IFlySpeechRecognizer::setParameter).
class IFlySpeechConstant {
 public:
  static constexpr const char* IFLY_DOMAIN() { return "domain"; }
  static constexpr const char* SAMPLE_RATE() { return "sample_rate"; }
  static constexpr const char* ASR_PTT() { return "asr_ptt"; }
  static constexpr const char* VAD_BOS() { return "vad_bos"; }
  static constexpr const char* VAD_EOS() { return "vad_eos"; }
  static constexpr const char* RESULT_TYPE() { return "result_type"; }
  static constexpr const char* AUDIO_SOURCE() { return "audio_source"; }
  static constexpr const char* SPEECH_TIMEOUT() { return "speech_timeout"; }
  static constexpr const char* NET_TIMEOUT() { return "timeout"; }
  static constexpr const char* APPID() { return "appid"; }
};
