#pragma once

#include "platform/ui/UIApplication.h"

// The background task that lets the audio player go on from one episode to the
// next with the app in the background. Begun only while the app is in the
// background (a new task ends the one before it); ended once playback can go on, on
// closing, and when this goes.
class AudioBackgroundTask {
 public:
  AudioBackgroundTask() = default;
  AudioBackgroundTask(const AudioBackgroundTask&) = delete;
  AudioBackgroundTask& operator=(const AudioBackgroundTask&) = delete;
  ~AudioBackgroundTask() { endBackGroundTask(); }

  void beginBackGroundTask();
  void endBackGroundTask();

 private:
  UIBackgroundTaskIdentifier oldTaskID_ = UIBackgroundTaskInvalid;
};
