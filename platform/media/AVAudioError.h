#pragma once

#include <string>

// Why an audio operation failed: given by the create calls and to the recorder's
// and player's delegates.
enum class AVAudioErrorCode {
  FileNotFound = 1,
  UnsupportedFormat,
  BrokenFile,
  FileInUse,         // another recorder writes the file
  PermissionDenied,  // the microphone may not be used
  DeviceUnavailable,
  WriteFailed,
};

struct AVAudioError {
  AVAudioErrorCode code = AVAudioErrorCode::BrokenFile;
  std::string localizedDescription;
};
