/*
 * Derives the outgoing texts for a forwarded JSON item: share link, WeChat share, email body,
 * message body and Weibo post. Control runs the same way in each: fetch the first card, read its
 * type, then pick fields from the item's topic or note, or from the card's region or subject.
 * Items that can't be expressed in a form give an empty string, or no value for WeChat. Fields are
 * read by key through DictionaryValues::text, and small helpers settle which key wins when there
 * are two.
 */
#include "app/forwarding/data/TransmitCenterTexts.h"

#include "app/group/data/records/TransmitAttachment.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"

namespace {

// Gives a usable object for any input: a missing member or one of another type becomes the shared
// empty value. The result is a reference, so don't pass a temporary whose members are read later.
const Json& centreObject(const Json& object, const char* key) {
  static const Json empty;
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  return value && value->is_object() ? *value : empty;
}

// The item's first card, when it has a non-empty card list.
std::optional<Json> centreFirstCard(const Json& item) {
  // The checks run from the outside in, because front() on an empty list would be undefined.
  if (!item.is_object()) return std::nullopt;
  const Json* list = DictionaryValues::member(item, TransmitAttachment::kListKey);
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  return list->front();
}

// A topic that itself forwards an item: a source type of 1 or more and a card list of its own.
bool centreTopicForwards(const Json& topic) {
  // The source type may sit under either of two keys; the second is tried only when the first is
  // not found.
  const Json* type = DictionaryValues::member(topic, "sourceType");
  if (!type) type = DictionaryValues::member(topic, "type");
  const Json* cards = DictionaryValues::member(topic, "attachment");
  // Both conditions are needed: a type of 1 with an empty card list does not count as forwarding,
  // nor does a filled list with type 0.
  return type && JsonValues::integer(*type) >= 1 && cards && cards->is_array() && !cards->empty();
}

// The quote may be stored as a string or as a JSON structure, and each is tested for emptiness in
// its own way.
bool centreNoteQuotes(const Json& note) {
  if (!note.is_object()) return false;
  const Json* quote = DictionaryValues::member(note, "quoteInfo");
  if (!quote) quote = DictionaryValues::member(note, "attachment");
  if (!quote || quote->is_null()) return false;
  if (quote->is_string()) return !quote->get<std::string>().empty();
  return !quote->empty();
}

// Prefers textContent and uses content when that is empty.
std::string centreTopicText(const Json& topic) {
  std::string text = DictionaryValues::text(topic, "textContent");
  return text.empty() ? DictionaryValues::text(topic, "content") : text;
}

}  // namespace

// Limits text by UTF-16 units while walking its UTF-8 bytes, and stops before the first character
// that doesn't fit. With "你😀" a count of 2 returns just "你": the emoji would raise the total from
// 1 to 3.
std::string TransmitCenterTexts::prefixUtf16(const std::string& text, size_t count) {
  size_t units = 0, i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone tells the character's length. Four-byte characters lie above U+FFFF and
    // need a surrogate pair in UTF-16, hence the width of 2.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t width = length == 4 ? 2 : 1;
    if (units + width > count) break;
    units += width;
    i += length;
  }
  return text.substr(0, i);
}

// Topic and note links are stored beside the card in the item, region and subject links inside the
// card.
std::string TransmitCenterTexts::getShareLink(const Json& item) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  switch (type) {
    case 0: return "";
    case TransmitAttachment::kTopic: return DictionaryValues::text(centreObject(item, "topic"), "shareUrl");
    case TransmitAttachment::kNote: return DictionaryValues::text(centreObject(item, "note"), "shareUrl");
    case TransmitAttachment::kRegion: return DictionaryValues::text(centreObject(*card, TransmitAttachment::kRegionKey), "appUrl");
    // Types without a case of their own land here and are treated as subjects.
    default: {
      const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
      return TransmitAttachment::isChapter(subject) ? DictionaryValues::text(subject, "chapterLink") : DictionaryValues::text(subject, "subjectLink");
    }
  }
}

// Gathers title, text, logo and link for one share. transType is 2 for a topic or note, 1 for a
// chapter and 0 for a subject. The moments flag changes both how empty fields are filled and which
// field is shortened.
std::optional<TransmitCenterTexts::WechatShare> TransmitCenterTexts::wechatShare(const Json& item, bool moments) {
  const auto card = centreFirstCard(item);
  if (!card) return std::nullopt;
  const int64_t type = TransmitAttachment::type(*card);
  WechatShare share;
  std::string description;
  if (type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote) {
    const bool topic = type == TransmitAttachment::kTopic;
    const Json& source = centreObject(item, topic ? "topic" : "note");
    if (topic ? centreTopicForwards(source) : !centreNoteQuotes(source)) return std::nullopt;
    share.transType = 2;
    share.title = DictionaryValues::text(source, "title");
    description = topic ? centreTopicText(source) : DictionaryValues::text(source, "content");
    share.logo = DictionaryValues::text(source, "createrPic");
    share.link = DictionaryValues::text(source, "shareUrl");
    // With the title "News" and no content, both fields become "News"; when both are filled,
    // neither changes.
    if (moments) {
      const std::string title = share.title.empty() ? description : share.title;
      description = description.empty() ? share.title : description;
      share.title = title;
    }
  } else if (type == TransmitAttachment::kRegion) {
    const Json& region = centreObject(*card, TransmitAttachment::kRegionKey);
    share.title = DictionaryValues::text(region, "name");
    share.link = DictionaryValues::text(region, "appUrl");
  } else if (type == 0) {
    // Type 0 has to be caught before the final else, which accepts every remaining type.
    return std::nullopt;
  } else {
    const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
    const bool chapter = TransmitAttachment::isChapter(subject);
    share.transType = chapter ? 1 : 0;
    share.title = DictionaryValues::text(subject, chapter ? "chapterTitle" : "subjectTitle");
    description = DictionaryValues::text(subject, chapter ? "chapterDescription" : "subjectDescription");
    share.logo = DictionaryValues::text(subject, chapter ? "chapterLogo" : "subjectLogo");
    share.link = DictionaryValues::text(subject, chapter ? "chapterLink" : "subjectLink");
  }
  share.text = description;
  // Cutting comes last, after the fields have been filled from each other, so a title taken from
  // long content is limited too.
  if (moments) share.title = prefixUtf16(share.title, kWechatTextLimit);
  else share.text = prefixUtf16(share.text, kWechatTextLimit);
  return share;
}

// Returns an empty string when there is nothing to send: no card, a region, or a topic or note
// that passes nothing on.
std::string TransmitCenterTexts::getEmailBodyFromTransmitAttachment(const Json& item) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  std::string heading, paragraph, address, linkText;
  if (type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote) {
    const bool topic = type == TransmitAttachment::kTopic;
    const Json& source = centreObject(item, topic ? "topic" : "note");
    if (topic ? !centreTopicForwards(source) : !centreNoteQuotes(source)) return "";
    heading = DictionaryValues::text(source, "title");
    // The author's name goes in front of the text, as in "//name：text", the same form the message
    // body uses.
    paragraph = stringWithFormat("//%@：%@", DictionaryValues::text(source, "createrName"),
                                 topic ? centreTopicText(source) : DictionaryValues::text(source, "content"));
  } else if (type == TransmitAttachment::kRegion) {
    return "";
  } else {
    const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
    if (TransmitAttachment::isChapter(subject)) {
      heading = DictionaryValues::text(subject, "chapterTitle");
      paragraph = DictionaryValues::text(subject, "chapterDescription");
      address = DictionaryValues::text(subject, "subjectLink");
      linkText = DictionaryValues::text(subject, "chapterLink");
    } else {
      heading = DictionaryValues::text(subject, "subjectTitle");
      paragraph = DictionaryValues::text(subject, "subjectDescription");
      linkText = DictionaryValues::text(subject, "subjectLink");
    }
  }
  return stringWithFormat("<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><a href=\"%@\">%@</a></body></html>",
                          heading, paragraph, address, linkText);
}

namespace {

// Common core of the two public functions below. Only subjects and chapters use subjectFormat, and
// its three %@ places receive title, description and link in that order, so a new format must keep
// the order.
std::string centreMessageBody(const Json& item, const char* subjectFormat) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  if (type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote) {
    const bool topic = type == TransmitAttachment::kTopic;
    const Json& source = centreObject(item, topic ? "topic" : "note");
    if (topic ? !centreTopicForwards(source) : !centreNoteQuotes(source)) return "";
    return stringWithFormat("%@\n%@", DictionaryValues::text(source, "title"),
                            stringWithFormat("//%@：%@", DictionaryValues::text(source, "createrName"),
                                             topic ? centreTopicText(source) : DictionaryValues::text(source, "content")));
  }
  if (type == TransmitAttachment::kRegion) return "";
  const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
  // One flag picks all three keys, so title, description and link come from the same level,
  // chapter or subject.
  const bool chapter = TransmitAttachment::isChapter(subject);
  return stringWithFormat(subjectFormat, DictionaryValues::text(subject, chapter ? "chapterTitle" : "subjectTitle"),
                          DictionaryValues::text(subject, chapter ? "chapterDescription" : "subjectDescription"),
                          DictionaryValues::text(subject, chapter ? "chapterLink" : "subjectLink"));
}

}  // namespace

// An empty body from the core is passed on unchanged, so the link label doesn't appear on its own.
std::string TransmitCenterTexts::getMessageBodyFromTransmitAttachment(const Json& item) {
  return centreMessageBody(item, "%@\n%@\n链接 %@");
}

std::string TransmitCenterTexts::getWeiboPostTextFromTransmitAttachment(const Json& item) {
  // The cut is made after formatting and counts UTF-16 units, so a character outside the basic
  // plane uses two of the allowance.
  return prefixUtf16(centreMessageBody(item, "%@\n%@\n %@"), kWeiboTextLimit);
}
