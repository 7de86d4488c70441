/*
 * Turns a MailDraft into the text of a mail message and reads such text back into a draft, using
 * GMime. Building checks the recipients first, then nests the parts from the inside out: text, an
 * alternative pair for HTML, and a mixed multipart when there are attachments. Parsing walks the
 * finished tree with a callback that notes the body parts and copies the attachments. GMime
 * objects are reference counted, so a part added to a container is released here and lives on
 * through its container.
 */
#include "platform/kits/compose/MimeMail.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <mutex>

#include "platform/core/HtmlEntities.h"
#include "platform/core/Strings.h"
#include "platform/crypto/SecureRandom.h"

namespace mime_mail_detail {

// Both build and parse call this before touching GMime, which has to be initialised first;
// call_once covers first calls from several threads.
void initialise() {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
}

// The caller owns the returned reference and drops it once a container or the message has taken
// the part.
GMimeObject* textPart(const char* subtype, const std::string& text) {
  GMimeTextPart* part = g_mime_text_part_new_with_subtype(subtype);
  g_mime_text_part_set_text(part, text.c_str());
  g_mime_part_set_content_encoding(GMIME_PART(part), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
  return GMIME_OBJECT(part);
}

GMimeObject* attachmentPart(const MailDraft::Attachment& attachment) {
  // The type is split at the slash: "image/png" gives "image" and "png", and an empty type gives
  // "application" and "octet-stream".
  const std::string type = attachment.mimeType.empty() ? "application/octet-stream" : attachment.mimeType;
  const size_t slash = type.find('/');
  GMimePart* part = g_mime_part_new_with_type(type.substr(0, slash).c_str(),
                                              slash == std::string::npos ? "octet-stream" : type.substr(slash + 1).c_str());
  g_mime_part_set_filename(part, attachment.fileName.c_str());
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(reinterpret_cast<const char*>(attachment.data.data()),
                                                          attachment.data.size());
  // DEFAULT says the bytes in the stream are not encoded. The base64 set on the part below is
  // applied when the message is written out.
  GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
  g_mime_part_set_content(part, content);
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  // The part holds its own reference to the content, and the content to the stream, so these two
  // calls only give up the local ones.
  g_object_unref(content);
  g_object_unref(stream);
  return GMIME_OBJECT(part);
}

// GMime returns an allocated copy of the decoded text, which has to be freed here; an object that
// is not a text part gives an empty string.
std::string partText(GMimeObject* object) {
  if (!GMIME_IS_TEXT_PART(object)) return {};
  char* text = g_mime_text_part_get_text(GMIME_TEXT_PART(object));
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// What visit collects during one walk. The two parts are borrowed from the message, so their text
// has to be read before the message is released.
struct Found {
  GMimeObject* html = nullptr;
  GMimeObject* plain = nullptr;
  std::vector<MailDraft::Attachment>* attachments = nullptr;
};

// Called for the parts of the message tree. Containers are passed over, as they hold no content of
// their own.
void visit(GMimeObject*, GMimeObject* part, gpointer data) {
  auto* found = static_cast<Found*>(data);
  if (!GMIME_IS_PART(part)) return;
  GMimeContentType* type = g_mime_object_get_content_type(part);
  const char* filename = g_mime_part_get_filename(GMIME_PART(part));
  // A file name makes a part an attachment whatever its type, so a named text/html file does not
  // become the body. An unnamed image is still kept as an attachment, with an empty name.
  const bool attached = filename && *filename;
  if (!attached && g_mime_content_type_is_type(type, "text", "html")) {
    if (!found->html) found->html = part;
    return;
  }
  if (!attached && g_mime_content_type_is_type(type, "text", "plain")) {
    if (!found->plain) found->plain = part;
    return;
  }
  MailDraft::Attachment attachment;
  attachment.fileName = filename ? filename : "";
  char* mime = g_mime_content_type_get_mime_type(type);
  attachment.mimeType = mime ? mime : "";
  g_free(mime);
  if (GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part))) {
    GMimeStream* out = g_mime_stream_mem_new();
    // Writing through the wrapper undoes the transfer encoding, so the draft gets the original
    // bytes and not base64.
    g_mime_data_wrapper_write_to_stream(content, out);
    GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
    // Copied before the stream is released, because the byte array belongs to the stream.
    attachment.data.assign(bytes->data, bytes->data + bytes->len);
    g_object_unref(out);
  }
  found->attachments->push_back(std::move(attachment));
}

std::vector<std::string> addresses(GMimeMessage* message, GMimeAddressType kind) {
  std::vector<std::string> out;
  InternetAddressList* list = g_mime_message_get_addresses(message, kind);
  const int n = list ? internet_address_list_length(list) : 0;
  for (int i = 0; i < n; ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    // Display names are dropped, and a group entry is skipped because it is not a mailbox.
    if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
      out.emplace_back(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
    }
  }
  return out;
}

}  // namespace mime_mail_detail

bool MimeMail::isPlainAddress(std::string_view address) {
  if (address.empty() || address.front() == '-') return false;
  // Unsigned matters here: as signed chars, UTF-8 bytes from 0x80 up would be negative and fail
  // the test against 0x20.
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7F || c == ',' || c == '<' || c == '>' || c == '"' || c == ';' || c == '(' || c == ')') {
      return false;
    }
  }
  const size_t at = address.find('@');
  // "a@b" passes with at = 1 and size 3; "@b" fails on at > 0, "a@" on at + 1 < size, and "a@b@c"
  // on the second search.
  return at != std::string_view::npos && at > 0 && at + 1 < address.size() &&
         address.find('@', at + 1) == std::string_view::npos;
}

std::optional<std::string> MimeMail::build(const MailDraft& draft) {
  // Checked before any GMime object exists, so this return has nothing to release. Empty lists
  // pass, so a draft without recipients is still built.
  for (const auto* list : {&draft.toRecipients, &draft.ccRecipients, &draft.bccRecipients}) {
    if (!std::all_of(list->begin(), list->end(), [](const std::string& a) { return isPlainAddress(a); })) {
      return std::nullopt;
    }
  }
  mime_mail_detail::initialise();
  GMimeMessage* message = g_mime_message_new(TRUE);
  for (const std::string& a : draft.toRecipients) g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_TO, "", a.c_str());
  for (const std::string& a : draft.ccRecipients) g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_CC, "", a.c_str());
  // Bcc is written as a header like the others, which is how parse can read it back.
  for (const std::string& a : draft.bccRecipients) {
    g_mime_message_add_mailbox(message, GMIME_ADDRESS_TYPE_BCC, "", a.c_str());
  }
  g_mime_message_set_subject(message, Strings::sanitizeUtf8(draft.subject).c_str(), "utf-8");
  GDateTime* now = g_date_time_new_now_local();
  g_mime_message_set_date(message, now);
  g_date_time_unref(now);
  // A fresh UUID keeps the ids of two mails apart. GMime takes the id without its angle brackets
  // and adds them.
  const std::string id = Strings::asciiLowercase(SecureRandom::uuidString()) + "@learning-client";
  g_mime_message_set_message_id(message, id.c_str());

  const std::string body = Strings::sanitizeUtf8(draft.body);
  GMimeObject* content = nullptr;
  if (draft.isHTML) {
    GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
    GMimeObject* plain = mime_mail_detail::textPart("plain", plainTextOfHtml(body));
    GMimeObject* html = mime_mail_detail::textPart("html", body);
    // Plain goes before HTML because the parts of an alternative run from the simplest to the
    // richest, and readers show the last one they can handle.
    g_mime_multipart_add(alternative, plain);
    g_mime_multipart_add(alternative, html);
    g_object_unref(plain);
    g_object_unref(html);
    content = GMIME_OBJECT(alternative);
  } else {
    content = mime_mail_detail::textPart("plain", body);
  }
  if (!draft.attachments.empty()) {
    GMimeMultipart* mixed = g_mime_multipart_new_with_subtype("mixed");
    g_mime_multipart_add(mixed, content);
    // The mixed multipart now holds the body as its first part; content is then pointed at the
    // multipart, so the code below handles both shapes alike.
    g_object_unref(content);
    for (const auto& attachment : draft.attachments) {
      GMimeObject* part = mime_mail_detail::attachmentPart(attachment);
      g_mime_multipart_add(mixed, part);
      g_object_unref(part);
    }
    content = GMIME_OBJECT(mixed);
  }
  g_mime_message_set_mime_part(message, content);
  g_object_unref(content);

  GMimeFormatOptions* options = g_mime_format_options_new();
  // Mail lines end in CRLF, whatever the platform's own line end is.
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  char* text = g_mime_object_to_string(GMIME_OBJECT(message), options);
  std::string out = text ? text : "";
  g_free(text);
  g_mime_format_options_free(options);
  g_object_unref(message);
  return out;
}

std::optional<MailDraft> MimeMail::parse(std::string_view bytes) {
  mime_mail_detail::initialise();
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  g_object_unref(stream);
  if (!message) return std::nullopt;
  MailDraft draft;
  const char* subject = g_mime_message_get_subject(message);
  draft.subject = subject ? subject : "";
  draft.toRecipients = mime_mail_detail::addresses(message, GMIME_ADDRESS_TYPE_TO);
  draft.ccRecipients = mime_mail_detail::addresses(message, GMIME_ADDRESS_TYPE_CC);
  draft.bccRecipients = mime_mail_detail::addresses(message, GMIME_ADDRESS_TYPE_BCC);
  mime_mail_detail::Found found;
  found.attachments = &draft.attachments;
  // visit appends attachments straight to the draft but only points at the body parts, so they are
  // read below while the message is still alive.
  g_mime_message_foreach(message, mime_mail_detail::visit, &found);
  if (found.html) {
    draft.body = mime_mail_detail::partText(found.html);
    draft.isHTML = true;
  } else if (found.plain) {
    draft.body = mime_mail_detail::partText(found.plain);
  }
  g_object_unref(message);
  return draft;
}

// Copies the text between tags, then decodes entities and tidies line ends. "<p>Hi</p><p>A &amp;
// B</p>" first gives "Hi", a line end, "A &amp; B" and a line end, then "Hi" and "A & B" on two
// lines.
std::string MimeMail::plainTextOfHtml(std::string_view html) {
  static constexpr std::string_view kBreaking[] = {"br", "p", "/p", "div", "/div", "h1", "/h1", "h2", "/h2",
                                                    "h3", "/h3", "li", "/li", "tr", "/tr"};
  std::string out;
  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      out += html[i++];
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string_view::npos) break;
    std::string tag = Strings::asciiLowercase(html.substr(i + 1, close - i - 1));
    // For a closing tag the search starts after its slash, so "/p" stays whole, while "br/" is cut
    // to "br" and "p class=x" to "p".
    const size_t end = tag.find_first_of(" \t\r\n/", tag.starts_with('/') ? 1 : 0);
    const std::string name = tag.substr(0, end);
    i = close + 1;
    if (name == "script" || name == "style") {
      const std::string closing = "</" + name;
      // The search runs on a lowercased copy. ASCII lowercasing keeps the length, so the position
      // found also fits the original.
      size_t stop = Strings::asciiLowercase(html.substr(i)).find(closing);
      if (stop == std::string::npos) break;
      const size_t after = html.find('>', i + stop);
      i = after == std::string_view::npos ? html.size() : after + 1;
      continue;
    }
    if (std::find(std::begin(kBreaking), std::end(kBreaking), name) != std::end(kBreaking)) {
      // A break is added only when the text does not already end in one, so "</p><p>" makes one
      // line end and leading tags make none.
      if (!out.empty() && out.back() != '\n') out += '\n';
    }
  }
  // Decoded after the tags are gone; otherwise "&lt;b&gt;" would turn into "<b>" and be removed as
  // a tag.
  std::string decoded = HtmlEntities::decode(out);
  // No blank runs at the ends of lines, no more than one empty line.
  std::string tidy;
  size_t newlines = 0;
  for (char c : decoded) {
    // Dropping the carriage return makes a CRLF in the source count as one line end.
    if (c == '\r') continue;
    if (c == '\n') {
      while (!tidy.empty() && (tidy.back() == ' ' || tidy.back() == '\t')) tidy.pop_back();
      if (++newlines <= 2 && !tidy.empty()) tidy += c;
      continue;
    }
    newlines = 0;
    tidy += c;
  }
  return Strings::trimWhitespaceAndNewlines(tidy);
}
