/*
 * Sends a notice in one background job: photos first, then the notice, then the follow-up, then a
 * fetch of the new notice. The outcome returns through `settle`, which remembers an accepted
 * notice whose follow-up was refused, and only then reaches `done`. While such an outcome is
 * remembered, the next send runs the follow-up alone. The remaining functions build the chat cards
 * for class receivers and broadcast how a forwarding ended.
 */
#include "app/notices/data/NoticeSending.h"

#include "app/group/data/records/TransmitAttachment.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"

void NoticeSending::goDiscussPublishWithPassWd(NotificationAPI::SendRequest request, const ReceiverFields& fields,
                                               FollowUp followUp, std::vector<std::string> photos, double maxWidth,
                                               Done done) {
  std::weak_ptr<NoticeSending> weak = weak_from_this();
  const auto back = [weak, done](const ReceiverFields& sentFor) {
    return [weak, done, sentFor](const Outcome& outcome) {
      auto sending = weak.lock();
      if (!sending) return;
      // Settled before `done`, so `awaitsFollowUp` already gives the new state inside the
      // callback.
      sending->settle(outcome, sentFor);
      if (done) done(outcome);
    };
  };
  // The notice is already out, so the new request, fields and photos are ignored; only the
  // `followUp` of this call is used, with the receivers the notice went to.
  if (awaiting_) {
    Outcome outcome = *awaiting_;
    outcome.photosChanged = false;
    outcome.followUpOnly = true;
    // `settle` sets and clears both optionals together, so this one has a value whenever
    // `awaiting_` does.
    const ReceiverFields sentFor = *awaitingFields_;
    MainQueueReply::run(
        DispatchQueue::global(),
        [followUp, sentFor, outcome]() mutable {
          outcome.followUpRefusal = followUp ? followUp(sentFor) : std::nullopt;
          return outcome;
        },
        back(sentFor));
    return;
  }
  MainQueueReply::run(
      DispatchQueue::global(),
      [request, fields, followUp, photos, maxWidth, upload = photoUpload_]() mutable {
        Outcome outcome;
        std::vector<std::string> remaining = photos;
        if (upload) request.images = upload(remaining);
        // The upload removes addresses from `remaining`, so comparing sizes is enough: 3 photos in
        // and 2 left means the selection changed. Without an upload the sizes stay equal.
        outcome.photosChanged = remaining.size() != photos.size();
        outcome.remainingPhotos = std::move(remaining);
        const std::optional<Json> reply = NotificationAPI::sendNotification(request);
        // The password is cleared from this job's request as soon as it has been sent, before the
        // follow-up and the fetch run.
        request.pcode.reset();
        if (reply && reply->is_object()) {
          outcome.answered = true;
          // Without a `result` member the value stays 0, which counts as not accepted.
          if (const Json* result = DictionaryValues::member(*reply, "result")) outcome.result = JsonValues::integer(*result);
          if (const Json* msg = DictionaryValues::member(*reply, "msg")) outcome.msg = JsonValues::text(*msg).value_or("");
          if (const Json* error = DictionaryValues::member(*reply, "errorMsg"))
            outcome.errorMsg = JsonValues::text(*error).value_or("");
          const Json* data = DictionaryValues::member(*reply, "data");
          const Json* id = data && data->is_object() ? DictionaryValues::member(*data, "id") : nullptr;
          const std::string noticeId = id ? JsonValues::text(*id).value_or("") : "";
          // The follow-up needs only an accepted notice; the fetch also needs the id from the
          // reply, so `notice` can be null after a success.
          if (outcome.result == 1 && followUp) outcome.followUpRefusal = followUp(fields);
          if (outcome.result == 1 && !noticeId.empty()) {
            outcome.notice = NotificationAPI::getNoticeInfo(noticeId, request.uid, maxWidth);
          }
        }
        return outcome;
      },
      back(fields));
}

void NoticeSending::settle(const Outcome& outcome, const ReceiverFields& fields) {
  // A failed send leaves the remembered state alone. A retry starts from the stored outcome, which
  // is answered with result 1, so it passes here and either is stored again or clears the state.
  if (!outcome.answered || outcome.result != 1) return;
  if (outcome.followUpRefusal) {
    awaiting_ = outcome;
    awaitingFields_ = fields;
    return;
  }
  awaiting_.reset();
  awaitingFields_.reset();
}

std::vector<NoticeSending::ChatCard> NoticeSending::courseGroupChatCards(const std::vector<ReceiverInfo>& receivers,
                                                                         const NoticeInfo& notice,
                                                                         const std::string& cardTag) {
  std::shared_ptr<NoticeInfo> tagged;
  if (!cardTag.empty()) {
    // Tagged on a copy, so the caller's notice keeps its own tag.
    tagged = notice.copy();
    tagged->tag = cardTag;
  }
  const NotificationAPI::TransmitSource source =
      NotificationAPI::transmitSourceDictWitNoticeInfo(tagged ? *tagged : notice, !cardTag.empty());
  std::vector<ChatCard> cards;
  if (!source.attachment.is_array() || source.attachment.empty()) return cards;
  // Only the first attachment becomes a card, and every chat gets the same one.
  const Json ext = Json{{TransmitAttachment::kListKey, source.attachment.front()}};
  for (const ReceiverInfo& receiver : receivers) {
    if (receiver.rType != ReceiverInfo::kCourseClass || receiver.chatId.empty()) continue;
    cards.push_back({receiver.chatId, ext});
  }
  return cards;
}

void NoticeSending::broadcastOutcome(int64_t tag, bool success, const std::string& aid, const std::string& message) {
  if (tag < 0) return;
  // Passed both as the object and as the info. The object is the address of this local, so an
  // observer must not keep the pointer.
  const Json outcome{{"tag", tag}, {"result", success ? 1 : 0}, {"aid", aid}, {"msg", message}};
  NSNotificationCenter::defaultCenter().postNotificationName(success ? kTransmitSuccess : kTransmitFailed, &outcome,
                                                             outcome);
}
