/*
 * Holds at most one background task id, taken only while the app is in the background and given
 * back to the system when ended.
 */
#include "app/player/screens/audio/AudioBackgroundTask.h"

void AudioBackgroundTask::beginBackGroundTask() {
  auto& app = UIApplication::sharedApplication();
  if (app.applicationState() != UIApplicationStateBackground) return;
  // No expiry handler: the platform ends a task that runs out.
  const UIBackgroundTaskIdentifier task = app.beginBackgroundTaskWithExpirationHandler(nullptr);
  if (task == UIBackgroundTaskInvalid) return;
  // The new task is already running when the old one ends, so there is no gap between them.
  endBackGroundTask();
  oldTaskID_ = task;
}

void AudioBackgroundTask::endBackGroundTask() {
  if (oldTaskID_ == UIBackgroundTaskInvalid) return;
  UIApplication::sharedApplication().endBackgroundTask(oldTaskID_);
  oldTaskID_ = UIBackgroundTaskInvalid;
}
