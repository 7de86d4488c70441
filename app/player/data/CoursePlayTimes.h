#pragma once

#include <cstdint>

class videoInfo;

// The seconds where course videos were left, kept in the shared play-time records
// by chapter and video id: a course video starts where its record says; one
// without a record starts at its own play time, and a record of that is added.
class CoursePlayTimes {
 public:
  // Where `video` starts; adds its record when the records are read and hold none.
  // A video without a chapter or video id starts at its own play time, unrecorded.
  static int64_t startSecond(const videoInfo& video);
  // The recorded second of `video`, or `fallback` without a record.
  static int64_t storedSecond(const videoInfo& video, int64_t fallback);
  // The second the player left `video` at, into its record (none: nothing kept).
  static void storeCoursePlayTime(const videoInfo& video, int64_t second);
};
