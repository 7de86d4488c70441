#include "app/group/composer/TopicPublishStyles.h"

#include <iterator>

namespace {

using Kind = TopicPublishStyle::Kind;

constexpr const char* kReplyHint = "正在发表，请稍候...";
constexpr const char* kTopicHint = "正在发表话题，请稍候...";

constexpr TopicPublishStyle kSlideOverStyles[] = {
    {Kind::NewTopic, 0, false, false, false, kTopicHint, TopicPublishStyle::kPublishTopicFinished, false},
    {Kind::Reply, 1, true, false, false, kReplyHint, nullptr, false},
    {Kind::EditTopic, 2, false, true, false, kTopicHint, TopicPublishStyle::kUpdateTopicFinished, true},
    {Kind::EditReply, 3, true, true, false, kReplyHint, nullptr, false},
    {Kind::EditForwardedTopic, 4, false, true, false, kTopicHint, TopicPublishStyle::kUpdateTopicFinished, true},
    {Kind::HostReply, 5, true, false, true, kTopicHint, nullptr, false},
    {Kind::HostReplyEdit, 6, true, true, true, kTopicHint, nullptr, false},
};

template <size_t N>
const TopicPublishStyle& styleIn(const TopicPublishStyle (&table)[N], int64_t style) {
  return style >= 0 && static_cast<size_t>(style) < N ? table[style] : table[0];
}

}  // namespace

const TopicPublishStyle& TopicPublishStyle::slideOver(int64_t style) { return styleIn(kSlideOverStyles, style); }
