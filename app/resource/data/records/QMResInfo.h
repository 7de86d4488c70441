/*
 * Holds the common record that resources of different categories are reduced to, together with the
 * codes that tell them apart. The category code decides how the content text is read, so the two
 * must be set as a pair.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Declaring these two is enough because they are held by shared_ptr; code that looks inside them
// includes their own headers.
class TopicInfo;
class PetalInfo;

// One subscribable resource of any category (apps, topics, courses, sources,
// groups, folders ...). `cateIdStr` holds the decimal category code, compared as
// text; `resJsonContent` carries the resource's JSON object as text.
class QMResInfo {
 public:
  std::string resID;
  std::string resUID;
  std::string resOwner;
  std::string resFidStr;
  std::string cateIdStr;
  std::string cateName;
  std::string searchContent;
  // Derived from the category and the content by QMResParser, like resType; neither follows when
  // those change later.
  std::string resSiteUID;
  std::string resJsonContent;
  int64_t resState = 0;
  int64_t resType = 0;
  int64_t resTop = 0;
  int64_t resOrder = 0;
  // The folder that holds the resource; -1, the default, is the top level, so 0 is a different
  // value.
  int64_t parentFid = -1;
  int64_t cfSubCount = 0;
  std::string updateTime;
  int64_t subscriberCount = 0;
  int64_t praiseCount = 0;
  std::shared_ptr<TopicInfo> groupLastTopicInfo;
  int64_t groupLastUpdateTime = 0;
  int64_t groupMemberCount = 0;
  int64_t unReadMsgCount = 0;
  std::shared_ptr<PetalInfo> petalInfo;

  // Category codes.
  static constexpr const char* kCateApp = "0";
  static constexpr const char* kCateSpecialTopic = "100000001";
  static constexpr const char* kCateCourse = "100000002";
  static constexpr const char* kCateLibrary = "100000003";
  static constexpr const char* kCateBook = "100000004";
  static constexpr const char* kCateNewspaper = "100000005";
  static constexpr const char* kCateJournal = "100000006";
  static constexpr const char* kCateWebReading = "100000008";
  static constexpr const char* kCateApp2 = "100000009";
  static constexpr const char* kCateVideo = "100000011";
  static constexpr const char* kCateAudioBook = "100000012";
  static constexpr const char* kCateGroup = "100000013";
  static constexpr const char* kCateMarketFolder = "100000014";
  static constexpr const char* kCateWebPage = "100000015";
  static constexpr const char* kCateVideoSeries = "100000016";
  static constexpr const char* kCateUserFolder = "100000017";
  static constexpr const char* kCateResourceArea = "100000018";
};
