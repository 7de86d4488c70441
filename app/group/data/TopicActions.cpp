/*
 * Runs the praise, pin and delete requests for a topic and turns each answer into an `Outcome`.
 * The three functions share one shape: copy the ids on the calling thread, ask the service on the
 * background queue, then update the topic or post the notification before calling `answer`. A null
 * topic ends the call at once, without a call to `answer`.
 */
#include "app/group/data/TopicActions.h"

#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/TopicInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"

namespace TopicActions {

namespace {

DispatchQueue& requests() { return DispatchQueue::global(DispatchQueue::Priority::High); }

}  // namespace

void praise(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, bool on, Answer answer) {
  if (!topic) return;
  // Copied so that the worker reads strings of its own and not the topic, which the main thread
  // may change meanwhile.
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = topic->ID;
  MainQueueReply::run(
      requests(), std::move(owner),
      [uid, id, on] { return on ? GroupAPI::praiseTopic(uid, id) : GroupAPI::cancelPraiseTopic(uid, id); },
      [topic, on, answer = std::move(answer)](GroupAPI::Reply reply) {
        const Json* result = reply ? DictionaryValues::member(*reply, "result") : nullptr;
        // A reply without "result" counts as answered but not done.
        Outcome outcome{result && JsonValues::flag(*result), reply.has_value(), ""};
        if (outcome.done) {
          // Steps from the count held locally, not from one sent by the service: 5 becomes 6 on
          // praise and 4 on withdrawal.
          topic->praiseCount += on ? 1 : -1;
          topic->isPraise = on;
        } else if (reply) {
          outcome.text = DictionaryValues::text(*reply, "errorMsg");
        }
        answer(outcome);
      });
}

void pin(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, bool on, Answer answer) {
  if (!topic) return;
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = topic->ID;
  MainQueueReply::run(
      requests(), std::move(owner),
      [uid, id, on] { return on ? GroupAPI::modifyTopicToTop(uid, id) : GroupAPI::cancelTopicTop(uid, id); },
      [topic, on, answer = std::move(answer)](GroupAPI::Result result) {
        Outcome outcome{result && result->result(), result.has_value(), result ? result->msg() : ""};
        if (outcome.done) {
          // Marked before the post, so observers reading the topic find its new state. They get a
          // raw pointer, kept alive here by the captured `topic`.
          topic->top = on;
          NSNotificationCenter::defaultCenter().postNotificationName(
              on ? kPinnedNotification : kUnpinnedNotification, topic.get());
        }
        // The service's own message wins; a refused unpin without one shows `kUnpinFailedText`.
        if (outcome.text.empty())
          outcome.text = outcome.done ? (on ? kPinnedText : kUnpinnedText) : (on ? kPinFailedText : kUnpinFailedText);
        answer(outcome);
      });
}

void remove(std::weak_ptr<const void> owner, std::shared_ptr<TopicInfo> topic, Answer answer) {
  if (!topic) return;
  const std::string uid = BaseUserConfigInfo::getUserUID(), id = topic->ID, group = topic->circleID;
  MainQueueReply::run(
      requests(), std::move(owner), [uid, id, group] { return GroupAPI::cancelTopicWithUserID(uid, id, group); },
      [id, group, answer = std::move(answer)](bool deleted) {
        if (deleted)
          NSNotificationCenter::defaultCenter().postNotification(
              NSNotification{kDeletedNotification, nullptr, Json{{"topicID", id}, {"groupID", group}}});
        // Only a bool comes back from the request, so `answered` is true for a failure too and
        // does not tell a refusal from silence.
        answer(Outcome{deleted, true, deleted ? kDeletedText : kDeleteFailedText});
      });
}

}  // namespace TopicActions
