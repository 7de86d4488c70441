/*
 * Holds the fixed behaviour of both composers as two constant tables and looks a style up by its
 * number. The lookups return references into these tables, which last for the whole program, so
 * callers may keep them.
 */
#include "app/group/data/TopicPublishStyles.h"

#include <iterator>

namespace {

using Kind = TopicPublishStyle::Kind;

constexpr const char* kReplyHint = "正在发表，请稍候...";
constexpr const char* kTopicHint = "正在发表话题，请稍候...";

constexpr const char* kNoAnswer = TopicPublishStyle::kNoAnswerText;
constexpr const char* kFailed = TopicPublishStyle::kFailedText;
constexpr const char* kPublished = TopicPublishStyle::kPublishTopicFinished;
constexpr const char* kUpdated = TopicPublishStyle::kUpdateTopicFinished;

// Rows are found by position, not by their `number` field, so each row must stay at the index
// equal to its number. The numbers differ between the tables: EditTopic is 2 here and 1 in the
// full-screen table.
constexpr TopicPublishStyle kSlideOverStyles[] = {
    {Kind::NewTopic, 0, false, false, false, kTopicHint, kPublished, false, false, kNoAnswer, false, false},
    {Kind::Reply, 1, true, false, false, kReplyHint, nullptr, false, false, kNoAnswer, false, false},
    {Kind::EditTopic, 2, false, true, false, kTopicHint, kUpdated, true, false, kNoAnswer, false, false},
    {Kind::EditReply, 3, true, true, false, kReplyHint, nullptr, false, false, kNoAnswer, false, false},
    {Kind::EditForwardedTopic, 4, false, true, false, kTopicHint, kUpdated, true, false, kNoAnswer, false, false},
    {Kind::HostReply, 5, true, false, true, kTopicHint, nullptr, false, false, kNoAnswer, false, false},
    {Kind::HostReplyEdit, 6, true, true, true, kTopicHint, nullptr, false, false, kNoAnswer, false, false},
};

// One hint for every style; every success is announced, an edited topic refreshed.
constexpr TopicPublishStyle kFullScreenStyles[] = {
    {Kind::NewTopic, 0, false, false, false, kTopicHint, nullptr, false, true, kFailed, true, false},
    {Kind::EditTopic, 1, false, true, false, kTopicHint, kUpdated, true, true, kFailed, true, true},
    {Kind::EditReply, 2, true, true, false, kTopicHint, TopicPublishStyle::kUpdateReplyFinished, true, true, kFailed,
     true, false},
    {Kind::EditForwardedTopic, 3, false, true, false, kTopicHint, kUpdated, true, true, kFailed, true, true},
};

// The table's length is deduced from the array, so an added row is covered without a change here.
template <size_t N>
const TopicPublishStyle& styleIn(const TopicPublishStyle (&table)[N], int64_t style) {
  // The sign is tested before the cast, since a negative number would turn into a huge unsigned
  // one. Style 4 finds a row in the slide-over table but falls back to row 0 in the full-screen
  // one.
  return style >= 0 && static_cast<size_t>(style) < N ? table[style] : table[0];
}

}  // namespace

const TopicPublishStyle& TopicPublishStyle::slideOver(int64_t style) { return styleIn(kSlideOverStyles, style); }

const TopicPublishStyle& TopicPublishStyle::fullScreenStyle(int64_t style) {
  return styleIn(kFullScreenStyles, style);
}
