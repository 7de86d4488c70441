#pragma once

#include <string>

#include "app/foundation/replies/ParsedReply.h"

// Readers of the video and audio-book catalogue and of the open-class service.
class MediaReader {
 public:
  // Page size the audio-book player asks for; episode numbers run across pages.
  static constexpr int64_t kAudioPageSize = 25;

  static void parseVideoCategory(const Json& reply, ParsedReply& result);    // kind 9
  static void parseVideoSeries(const Json& reply, ParsedReply& result);      // kind 10
  static void parserVideoList(const Json& reply, ParsedReply& result);       // kind 11
  static void parseAudioCategory(const Json& reply, ParsedReply& result);    // kind 12
  static void parseAudioSeries(const Json& reply, ParsedReply& result);      // kind 13
  static void parseAudioList(const Json& reply, ParsedReply& result);        // kind 14
  static void parseAudioSearchList(const Json& reply, ParsedReply& result);  // kind 17

  // Open classes: categories, the lessons of a category or a search, the
  // recommended lessons, and one lesson with its lectures.
  static void getOpenClassVideoCategory(const Json& reply, ParsedReply& result);
  static void getOpenClassOfCategory(const Json& reply, ParsedReply& result);
  static void searchOpenClassVideo(const Json& reply, ParsedReply& result);
  static void getOpenClassHotVideos(const Json& reply, ParsedReply& result);
  static void getOpenClassVideos(const Json& reply, ParsedReply& result);

  // "课程简介：\n<summary>" and "\n讲师简介：\n<instructors>", each when present.
  static std::string lessonText(const std::string& summary, const std::string& instructors);
};
