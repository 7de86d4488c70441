#pragma once

#include <cstdint>

// What a composer publishes, one row per kind: the request it sends, whether it is
// a reply (reply box, sub-reply image limit, no title) or an edit (leave dialog, no
// draft), its progress hint and what it posts after a success. The slide-over
// composer's numbers are the table's; the full-screen composer maps its own (0 new,
// 1 edit, 2 edit reply, 3 edit a forwarding topic) onto the same kinds.
struct TopicPublishStyle {
  enum class Kind { NewTopic, Reply, EditTopic, EditReply, EditForwardedTopic, HostReply, HostReplyEdit };

  static constexpr int kMaxImages = 9;
  static constexpr int kMaxSubReplyImages = 3;
  static constexpr const char* kPublishTopicFinished = "PublishTopicFinished";
  static constexpr const char* kUpdateTopicFinished = "UpdateTopicFinished";
  static constexpr const char* kWebRefreshIfNeeded = "WebRefreshIfNeeded";

  Kind kind;
  int64_t number;              // the composer's own style number
  bool reply;                  // a reply style
  bool edit;                   // an edit style
  bool hostPublishes;          // the host sends it (styles 5 and 6 of the slide-over composer)
  const char* progressHint;    // shown while the request runs
  const char* finished;        // posted after a success; nullptr for none
  bool finishedCarriesInfo;    // the success info goes with it

  // The slide-over composer's styles 0–6; any other number publishes as 0.
  static const TopicPublishStyle& slideOver(int64_t style);
  // At most this many pictures, old and new together.
  int imageLimit(int64_t replyLevel) const { return reply && replyLevel != 0 ? kMaxSubReplyImages : kMaxImages; }
};
