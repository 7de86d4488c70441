/*
 * Works out the texts sent with a forwarded item and the meaning of the service's answer. The
 * functions keep no state: a composer can prefill its fields from a topic or a note, build the
 * accompanying texts with `appendData` and read the reply with `outcome`. JSON is checked level by
 * level, so a missing part gives an empty or absent value.
 */
#include "app/group/data/TopicForwarding.h"

#include <algorithm>

#include "app/group/data/records/TransmitAttachment.h"
#include "app/group/data/records/TopicInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"

std::string TopicForwarding::getTransmitSourceId(const Json& transmitedObject,
                                                 std::initializer_list<int64_t> kindsWithoutId) {
  const std::optional<Json> record = TransmitAttachment::firstRecord(transmitedObject);
  if (!record) return "";
  // Kind 8 is in both composers' lists and gives no id; kind 10 is only in the full-screen one, so
  // the slide-over still reads its id.
  if (std::ranges::find(kindsWithoutId, TransmitAttachment::type(*record)) != kindsWithoutId.end()) return "";
  const Json* subject = DictionaryValues::member(*record, TransmitAttachment::kSubjectKey);
  const Json* settings = subject && subject->is_object() ? DictionaryValues::member(*subject, "settings") : nullptr;
  return settings && settings->is_object() ? DictionaryValues::text(*settings, "aid") : "";
}

std::optional<TopicForwarding::Prefill> TopicForwarding::titleAndContentInfo(const TopicInfo* topic) {
  if (!topic || topic->sourceType < TopicInfo::kSourceTopic || !topic->hasValidAttachment()) return std::nullopt;
  Prefill prefill{topic->title, ""};
  // Author "Li" with the text "Good" gives "//Li：Good". Without a text the author is left out as
  // well.
  if (!topic->textContent.empty()) prefill.content = "//" + topic->createrName + "：" + topic->textContent;
  return prefill;
}

std::optional<TopicForwarding::Prefill> TopicForwarding::noteTitleAndContentInfo(const Json& transmitedObject) {
  if (!transmitedObject.is_object() || !transmitedObject.contains("note")) return std::nullopt;
  const Json* edit = DictionaryValues::member(transmitedObject, "edit");
  if (!edit || !edit->is_object()) return std::nullopt;
  const auto text = [edit](const char* key) {
    const Json* value = DictionaryValues::member(*edit, key);
    return value ? JsonValues::text(*value).value_or("") : std::string();
  };
  Prefill prefill{text("editTitle"), ""};
  // Unlike the topic's quote, a space follows the name here, not a colon.
  if (!text("editContent").empty()) prefill.content = "//" + text("createrName") + " " + text("editContent");
  return prefill;
}

std::string TopicForwarding::progressText(int64_t transmitDestinationType) {
  if (transmitDestinationType == kToNotebooks) return "正在转发笔记，请稍候...";
  if (transmitDestinationType == kToGroups) return "正在发表话题，请稍候...";
  return "";
}

Json TopicForwarding::appendData(const std::string& title, const std::string& content, const Json& transmitedObject) {
  Json data = {{"title", title}, {"content", content}};
  // One filled field is enough to stop this: a comment alone goes out with an empty title.
  if (title.empty() && content.empty()) data["title"] = TransmitAttachment::getAttachmentTitle(transmitedObject);
  return data;
}

TopicForwarding::Outcome TopicForwarding::outcome(const std::optional<Json>& answer, const std::string& aid,
                                                  int64_t tag) {
  // Returns before the tag is looked at, so a missing or malformed answer is not broadcast,
  // whatever the tag.
  if (!answer || !answer->is_object()) return {false, kFailedText, nullptr, Json()};
  const Json* resultValue = DictionaryValues::member(*answer, "result");
  // A missing "result" reads as 0, which is a failure like every value but 1.
  const int64_t result = resultValue ? JsonValues::integer(*resultValue) : 0;
  Outcome outcome;
  outcome.success = result == 1;
  outcome.text = DictionaryValues::text(*answer, outcome.success ? "msg" : "errorMsg");
  if (outcome.text.empty()) outcome.text = outcome.success ? kSucceededText : kFailedText;
  if (tag >= 0) {
    outcome.notification = outcome.success ? kSuccessNotification : kFailedNotification;
    // Built after the default text is filled in. Tag 3 with result 0 and no "errorMsg" gives tag
    // 3, result 0 and `kFailedText` as "msg".
    outcome.info = {{"tag", tag}, {"result", outcome.success ? 1 : result}, {"aid", aid}, {"msg", outcome.text}};
  }
  return outcome;
}
