#pragma once

#include <functional>
#include <memory>
#include <string>

class TopicInfo;

// What a reader does to a topic of a list on the service: praises it or withdraws the
// praise, pins or unpins it, deletes it. Each request runs off the main queue and its
// answer comes back on the main queue while `owner` lives. On success the topic
// follows by itself (praise mark and count, pin mark), and pinning and deleting tell
// the other screens through the notifications below, which the topic lists and the
// topic page observe.
namespace TopicActions {

inline constexpr char kPinnedNotification[] = "AddTopicTopStateFinished";      // object: the topic
inline constexpr char kUnpinnedNotification[] = "CancelTopicTopStateFinished";  // object: the topic
inline constexpr char kDeletedNotification[] = "CancelTopicFinished";           // userInfo: topicID, groupID

// The answer as the user is told it: whether the service took the action, and the text
// to show. For pinning and deleting the text is the service's own message or the
// action's default; for praise it is the service's error message (empty when it gave
// none, or when it did not answer: `answered` says which).
struct Outcome {
  bool done = false;
  bool answered = false;
  std::string text;
};
using Answer = std::function<void(const Outcome&)>;

void praise(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, bool on, Answer answer);
void pin(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, bool on, Answer answer);
void remove(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, Answer answer);

// The texts the user is shown: the question before a deletion, the hint while it runs,
// and the defaults of the answers.
inline constexpr char kDeleteQuestion[] = "真的要删除话题吗？";
inline constexpr char kDeletingText[] = "正在删除话题...";
inline constexpr char kDeletedText[] = "删除话题成功！";
inline constexpr char kDeleteFailedText[] = "删除话题失败！";
inline constexpr char kPinnedText[] = "置顶成功！";
inline constexpr char kUnpinnedText[] = "取消置顶成功！";
inline constexpr char kPinFailedText[] = "置顶失败！";
inline constexpr char kUnpinFailedText[] = "取消置顶失败！";

}  // namespace TopicActions
