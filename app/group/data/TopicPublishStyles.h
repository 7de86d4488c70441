#pragma once

#include <cstdint>

// What a composer publishes, one row per kind and composer: the request it sends,
// whether it is a reply (reply box, sub-reply image limit, no title) or an edit
// (leave dialog, no draft), its progress hint, its text when no answer comes and
// what it posts after a success. The slide-over composer has seven rows; the
// full-screen composer's four (0 new, 1 edit, 2 edit reply, 3 edit a forwarding
// topic) are the slide-over's kinds 0, 2, 3 and 4 with its own texts and posts.
struct TopicPublishStyle {
  enum class Kind { NewTopic, Reply, EditTopic, EditReply, EditForwardedTopic, HostReply, HostReplyEdit };

  static constexpr int kMaxImages = 9;
  static constexpr int kMaxSubReplyImages = 3;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kUpdateTopicFinished = "UpdateTopicFinished";
  static constexpr const char* kWebRefreshIfNeeded = "WebRefreshIfNeeded";
  static constexpr const char* kUpdateReplyFinished = "UpdateReplyFinished";
  static constexpr const char* kRefreshSingleTopic = "NOTIFICATION_REFRESH_SINGLE_TOPIC";
  static constexpr const char* kNoAnswerText = "啊哦，网络罢工啦！请稍后再试";
  static constexpr const char* kFailedText = "操作失败";

  Kind kind;
  int64_t number;              // the composer's own style number
  bool reply;                  // a reply style
  bool edit;                   // an edit style
  bool hostPublishes;          // the host sends it (styles 5 and 6 of the slide-over composer)
  const char* progressHint;    // shown while the request runs
  const char* finished;        // posted after a success; nullptr for none
  bool finishedCarriesInfo;    // the success info goes with it
  bool fullScreen;             // a row of the full-screen composer
  const char* noAnswerText;    // shown when the request gets no answer
  bool announcesPublication;   // "PublishTopicFinished" first, whatever the kind
  bool refreshesTopic;         // then NOTIFICATION_REFRESH_SINGLE_TOPIC with {"topicId"}

  // The slide-over composer's styles 0–6; any other number publishes as 0.
  static const TopicPublishStyle& slideOver(int64_t style);
  // The full-screen composer's styles 0–3; any other number publishes as 0.
  static const TopicPublishStyle& fullScreenStyle(int64_t style);
  // At most this many pictures, old and new together.
  int imageLimit(int64_t replyLevel) const { return reply && replyLevel != 0 ? kMaxSubReplyImages : kMaxImages; }
};
