#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/chat/EMError.h"

class EMCDDeviceManagerDelegate;

// Voice messages on the device: recording from the microphone into an AMR
// file, playing one, the proximity sensor while a message plays, and the
// sounds of a new message. It works through the audio layer (session,
// recorder, player, AMR conversion) on the main thread; calls from other
// threads are passed there, and completions come on the main queue.
class EMCDDeviceManager {
 public:
  static EMCDDeviceManager& sharedInstance();
  EMCDDeviceManager();
  ~EMCDDeviceManager();
  EMCDDeviceManager(const EMCDDeviceManager&) = delete;
  EMCDDeviceManager& operator=(const EMCDDeviceManager&) = delete;

  void setDelegate(std::weak_ptr<EMCDDeviceManagerDelegate> delegate);

  // Recordings are kept in "<app home>/Library/ChatKit/recordings" unless set.
  void setRecordingFolder(std::string folder);
  std::string recordingFolder() const;

  // Starts recording to "<fileName>.amr" in the recording folder (the name must
  // be a plain file name). A recording in progress is dropped first.
  using RecordingStarted = std::function<void(const EMErrorPtr& error)>;
  void asyncStartRecordingWithFileName(const std::string& fileName, RecordingStarted completion);
  // Ends the recording: the AMR file and its length in whole seconds, or an
  // error when nothing was recording or the sound lasted less than a second.
  using RecordingStopped = std::function<void(const std::string& amrPath, int seconds, const EMErrorPtr& error)>;
  void asyncStopRecordingWithCompletion(RecordingStopped completion);
  // Drops the recording and its file.
  void cancelCurrentRecording();
  bool isRecording() const;
  // The loudness of the sound being recorded, 0 (silence) to 1 (full scale).
  double emPeekRecorderVoiceMeter();

  // Plays an AMR (or WAV) file; the completion comes when it has played to its
  // end or failed. Another play or stopPlaying ends it without the completion.
  using PlayingDone = std::function<void(const EMErrorPtr& error)>;
  void asyncPlayingWithPath(const std::string& path, PlayingDone completion);
  void stopPlaying();
  bool isPlaying() const;

  bool enableProximitySensor();
  bool disableProximitySensor();
  bool isProximitySensorEnabled() const;

  void playNewMessageSound();
  void playVibration();

  static constexpr double kMinimumRecordingSeconds = 1.0;
  static constexpr int kRecordingSampleRate = 8000;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};
