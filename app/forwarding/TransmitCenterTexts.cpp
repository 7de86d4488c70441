/*
 * Turns a forwarded item, held as JSON, into the texts for sharing it elsewhere: a link, a WeChat
 * share, an email body, a message body and a Weibo post. Each builder takes the item's first card,
 * and the card's type decides where the words come from. For topics and notes they are read from
 * the item itself, for regions and subjects from the card. An item without a card yields an empty
 * string or no share. The message and Weibo texts share one builder and differ in format and
 * length limit.
 */
#include "app/forwarding/TransmitCenterTexts.h"

#include "app/group/records/TransmitAttachment.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"

namespace {

// A parent that isn't an object, a missing key and a value with no text form all give "", so
// callers can chain lookups without checks.
std::string centreText(const Json& object, const char* key) {
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : std::string();
}

// Returns a reference, to the member itself or to one shared empty value, so the object passed in
// must outlive the result. The builders meet this by keeping card in a local variable while they
// read from it.
const Json& centreObject(const Json& object, const char* key) {
  static const Json empty;
  const Json* value = object.is_object() ? DictionaryValues::member(object, key) : nullptr;
  return value && value->is_object() ? *value : empty;
}

// The item's first card, when it has a non-empty card list.
std::optional<Json> centreFirstCard(const Json& item) {
  if (!item.is_object()) return std::nullopt;
  const Json* list = DictionaryValues::member(item, TransmitAttachment::kListKey);
  if (!list || !list->is_array() || list->empty()) return std::nullopt;
  // The card is copied into the result, so it doesn't depend on the item's list afterwards.
  return list->front();
}

// A topic that itself forwards an item: a source type of 1 or more and a card list of its own.
bool centreTopicForwards(const Json& topic) {
  const Json* type = DictionaryValues::member(topic, "sourceType");
  // The type key is consulted only when sourceType is not found; a sourceType of 0 is not
  // overridden by it.
  if (!type) type = DictionaryValues::member(topic, "type");
  const Json* cards = DictionaryValues::member(topic, "attachment");
  return type && JsonValues::integer(*type) >= 1 && cards && cards->is_array() && !cards->empty();
}

// Looks at quoteInfo first and at attachment only when the former is not found. A null or empty
// value means that nothing is quoted.
bool centreNoteQuotes(const Json& note) {
  if (!note.is_object()) return false;
  const Json* quote = DictionaryValues::member(note, "quoteInfo");
  if (!quote) quote = DictionaryValues::member(note, "attachment");
  if (!quote || quote->is_null()) return false;
  if (quote->is_string()) return !quote->get<std::string>().empty();
  return !quote->empty();
}

// An empty textContent counts the same as a missing one and falls back to content.
std::string centreTopicText(const Json& topic) {
  std::string text = centreText(topic, "textContent");
  return text.empty() ? centreText(topic, "content") : text;
}

}  // namespace

// Cuts UTF-8 text to at most count UTF-16 units without splitting a character. A four-byte
// character takes two units, a shorter one takes one: for "a😀b", a count of 2 gives "a" and a
// count of 3 gives "a😀". The text must be valid UTF-8, since lengths are read from lead bytes
// alone.
std::string TransmitCenterTexts::prefixUtf16(const std::string& text, size_t count) {
  size_t units = 0, i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t width = length == 4 ? 2 : 1;
    if (units + width > count) break;
    units += width;
    i += length;
  }
  // Here i is a byte offset, not a count of units: two Chinese characters of three bytes each use
  // 2 units but 6 bytes.
  return text.substr(0, i);
}

// An empty result stands for no card, type 0 or a missing link alike, so callers can't tell these
// apart.
std::string TransmitCenterTexts::getShareLink(const Json& item) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  switch (type) {
    case 0: return "";
    case TransmitAttachment::kTopic: return centreText(centreObject(item, "topic"), "shareUrl");
    case TransmitAttachment::kNote: return centreText(centreObject(item, "note"), "shareUrl");
    case TransmitAttachment::kRegion: return centreText(centreObject(*card, TransmitAttachment::kRegionKey), "appUrl");
    // Any type not named above is read as a subject, where a chapter has a link of its own.
    default: {
      const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
      return TransmitAttachment::isChapter(subject) ? centreText(subject, "chapterLink") : centreText(subject, "subjectLink");
    }
  }
}

// Returns nothing when there is no card or the type is 0. A topic that forwards another item is
// refused too, whereas the email and message builders below require such a topic.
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
    share.title = centreText(source, "title");
    description = topic ? centreTopicText(source) : centreText(source, "content");
    share.logo = centreText(source, "createrPic");
    share.link = centreText(source, "shareUrl");
    // For moments, title and text stand in for each other when one is empty: no title and the
    // content "Hello" give "Hello" for both.
    if (moments) {
      const std::string title = share.title.empty() ? description : share.title;
      description = description.empty() ? share.title : description;
      share.title = title;
    }
  } else if (type == TransmitAttachment::kRegion) {
    // Only the title and link are set for a region; transType and logo keep the defaults of
    // WechatShare, and the text stays empty.
    const Json& region = centreObject(*card, TransmitAttachment::kRegionKey);
    share.title = centreText(region, "name");
    share.link = centreText(region, "appUrl");
  } else if (type == 0) {
    // This case must stay ahead of the else below, which would read type 0 as a subject.
    return std::nullopt;
  } else {
    const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
    const bool chapter = TransmitAttachment::isChapter(subject);
    share.transType = chapter ? 1 : 0;
    share.title = centreText(subject, chapter ? "chapterTitle" : "subjectTitle");
    description = centreText(subject, chapter ? "chapterDescription" : "subjectDescription");
    share.logo = centreText(subject, chapter ? "chapterLogo" : "subjectLogo");
    share.link = centreText(subject, chapter ? "chapterLink" : "subjectLink");
  }
  share.text = description;
  // Just one field is cut to the limit: the title for moments, the text otherwise. The other keeps
  // its full length.
  if (moments) share.title = prefixUtf16(share.title, kWechatTextLimit);
  else share.text = prefixUtf16(share.text, kWechatTextLimit);
  return share;
}

std::string TransmitCenterTexts::getEmailBodyFromTransmitAttachment(const Json& item) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  std::string heading, paragraph, address, linkText;
  if (type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote) {
    const bool topic = type == TransmitAttachment::kTopic;
    const Json& source = centreObject(item, topic ? "topic" : "note");
    // A topic or note qualifies only if it passes something on; a plain one gives an empty body.
    if (topic ? !centreTopicForwards(source) : !centreNoteQuotes(source)) return "";
    heading = centreText(source, "title");
    paragraph = stringWithFormat("//%@：%@", centreText(source, "createrName"),
                                 topic ? centreTopicText(source) : centreText(source, "content"));
  } else if (type == TransmitAttachment::kRegion) {
    return "";
  } else {
    const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
    if (TransmitAttachment::isChapter(subject)) {
      heading = centreText(subject, "chapterTitle");
      paragraph = centreText(subject, "chapterDescription");
      address = centreText(subject, "subjectLink");
      linkText = centreText(subject, "chapterLink");
    } else {
      heading = centreText(subject, "subjectTitle");
      paragraph = centreText(subject, "subjectDescription");
      linkText = centreText(subject, "subjectLink");
    }
  }
  return stringWithFormat("<html><body><div align=\"center\"><h2>%@</h2></div><p>%@</p><a href=\"%@\">%@</a></body></html>",
                          heading, paragraph, address, linkText);
}

namespace {

// Builds the plain text for messages and Weibo. The format must hold three %@ places, filled in
// order with title, description and link. Topics and notes ignore it: their form is the title, a
// newline, then "//name：text".
std::string centreMessageBody(const Json& item, const char* subjectFormat) {
  const auto card = centreFirstCard(item);
  if (!card) return "";
  const int64_t type = TransmitAttachment::type(*card);
  if (type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote) {
    const bool topic = type == TransmitAttachment::kTopic;
    const Json& source = centreObject(item, topic ? "topic" : "note");
    if (topic ? !centreTopicForwards(source) : !centreNoteQuotes(source)) return "";
    return stringWithFormat("%@\n%@", centreText(source, "title"),
                            stringWithFormat("//%@：%@", centreText(source, "createrName"),
                                             topic ? centreTopicText(source) : centreText(source, "content")));
  }
  if (type == TransmitAttachment::kRegion) return "";
  const Json& subject = centreObject(*card, TransmitAttachment::kSubjectKey);
  const bool chapter = TransmitAttachment::isChapter(subject);
  return stringWithFormat(subjectFormat, centreText(subject, chapter ? "chapterTitle" : "subjectTitle"),
                          centreText(subject, chapter ? "chapterDescription" : "subjectDescription"),
                          centreText(subject, chapter ? "chapterLink" : "subjectLink"));
}

}  // namespace

std::string TransmitCenterTexts::getMessageBodyFromTransmitAttachment(const Json& item) {
  return centreMessageBody(item, "%@\n%@\n链接 %@");
}

std::string TransmitCenterTexts::getWeiboPostTextFromTransmitAttachment(const Json& item) {
  // The limit applies to the finished text, so title, line breaks and link all count towards it.
  return prefixUtf16(centreMessageBody(item, "%@\n%@\n %@"), kWeiboTextLimit);
}
