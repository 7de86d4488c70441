/*
 * Turns a mail message into one HTML string by filling nested templates: header and body go into
 * the message template, and embedded messages and attachments are rendered first and inserted as
 * finished text. The two entry points differ in their source: htmlForMessage() parses raw bytes
 * with GMime and walks the part tree, while htmlForIMAPMessage() loops over part lists and asks
 * the delegate for text. Both go through the same Renderer, which takes templates and extra values
 * from the delegate and falls back to the built-in templates. fillTemplate() does no escaping, so
 * message text has to be escaped or cleaned before it becomes a template value.
 */
#include "platform/kits/mail/MailHtmlRenderer.h"

#include <gmime/gmime.h>

#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/core/DateFormatter.h"
#include "platform/core/HtmlEntities.h"
#include "platform/core/HtmlCleaner.h"
#include "platform/kits/mail/internal/MailBodyText.h"

namespace mail_renderer_detail {

// Limit on recursion in walk(). Embedded messages carry the same count on, so nesting multiparts
// inside messages does not start it afresh; parts below the limit are left out.
constexpr int kMaxDepth = 64;

// Decides whether a section is kept. Text counts by length alone, so the strings "0" and "false"
// are true; null and the empty string are false.
bool truthy(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return !value.get_ref<const std::string&>().empty();
  return !value.is_null();
}

// False gives no text, as do null, arrays and objects, so a template never prints the word
// "false". A fraction comes out in its JSON form, such as 1.5.
std::string textOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number()) return value.dump();
  if (value.is_boolean()) return value.get<bool>() ? "true" : "";
  return {};
}

// The angle brackets are raw here; header() escapes the whole result before it reaches a template.
std::string addressText(const MailAddress& address) {
  if (address.displayName.empty()) return address.mailbox;
  return address.displayName + " <" + address.mailbox + ">";
}

std::string addressesText(const std::vector<MailAddress>& addresses) {
  std::string out;
  for (const MailAddress& address : addresses) out += (out.empty() ? "" : ", ") + addressText(address);
  return out;
}

// 1023 gives "1023 B", 3000 gives "3 KB" (2.93 rounded) and 1572864 gives "1.5 MB". The buffer has
// room for the largest size_t.
std::string sizeText(size_t size) {
  char text[32];
  if (size < 1024)
    std::snprintf(text, sizeof text, "%zu B", size);
  else if (size < 1024 * 1024)
    std::snprintf(text, sizeof text, "%.0f KB", size / 1024.0);
  else
    std::snprintf(text, sizeof text, "%.1f MB", size / (1024.0 * 1024.0));
  return text;
}

// In the device's time zone, as the reader's clock shows it.
std::string dateText(double seconds) {
  // Zero or a negative time counts as no date and leaves the field empty, rather than showing a
  // day around 1970.
  if (seconds <= 0) return {};
  return DateFormatter::format(seconds, "yyyy-MM-dd HH:mm");
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 127 have where char is signed.
std::string lowerAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Escaping comes first; done after the loop it would also escape the line break elements added
// here. Carriage returns are dropped, so a CR LF pair makes one break, not two.
std::string plainToHtml(const std::string& text) {
  std::string out;
  for (const char c : MailHtmlRenderer::escapeHtml(text)) {
    if (c == '\r') continue;
    if (c == '\n')
      out += "<br/>";
    else
      out += c;
  }
  return "<div>" + out + "</div>";
}

// The rendering of one message, with its delegate.
class Renderer {
 public:
  // Only a reference is kept, so the delegate has to outlive the renderer.
  explicit Renderer(MailHtmlRendererDelegate& delegate) : delegate_(delegate) {}

  std::string header(const MailHeader& header, bool embedded) {
    Json values = Json::object();
    values["FROM"] = MailHtmlRenderer::escapeHtml(addressText(header.from));
    values["TO"] = MailHtmlRenderer::escapeHtml(addressesText(header.to));
    values["CC"] = MailHtmlRenderer::escapeHtml(addressesText(header.cc));
    values["HASCC"] = !header.cc.empty();
    values["SUBJECT"] = MailHtmlRenderer::escapeHtml(header.subject);
    values["DATE"] = dateText(header.date);
    // The delegate's values are written last, so they replace a standard value of the same key.
    // They are not escaped here and have to be valid HTML already.
    if (auto extra = delegate_.templateValuesForHeader(header); extra && extra->is_object())
      for (auto& [key, value] : extra->items()) values[key] = value;
    const auto own = embedded ? delegate_.templateForEmbeddedMessageHeader() : delegate_.templateForMainHeader();
    return MailHtmlRenderer::fillTemplate(own.value_or(MailHtmlRenderer::kMainHeaderTemplate), values);
  }

  // Both arguments are finished HTML and are inserted unescaped. Inserted values are not scanned
  // again, so braces in a mail's text are not taken for template tags.
  std::string message(const std::string& header, const std::string& body, bool embedded) {
    Json values = Json::object();
    values["HEADER"] = header;
    values["BODY"] = body;
    const auto own = embedded ? delegate_.templateForEmbeddedMessage() : delegate_.templateForMessage();
    return MailHtmlRenderer::fillTemplate(
        own.value_or(embedded ? MailHtmlRenderer::kEmbeddedMessageTemplate : MailHtmlRenderer::kMessageTemplate),
        values);
  }

  // The delegate's filter sees HTML that is already cleaned, and what it returns goes into the
  // body as it is.
  std::string htmlPart(const std::string& html) { return delegate_.filteredHTMLForPart(HtmlCleaner::clean(html)); }

  // An image or an attachment; `url` is where an image's bytes are found.
  std::string leaf(const MailAttachmentPart& part, const std::string& url, bool& isImage) {
    Json values = Json::object();
    values["URL"] = MailHtmlRenderer::escapeHtml(url);
    values["CONTENTID"] = MailHtmlRenderer::escapeHtml(part.contentID.empty() ? part.partID : part.contentID);
    values["FILENAME"] = MailHtmlRenderer::escapeHtml(part.filename.empty() ? part.partID : part.filename);
    values["SIZE"] = part.size ? sizeText(part.size) : "";
    // A section can only test for true, with no "else", so the opposite case has a key of its own.
    // A size of 0 means unknown.
    values["HASSIZE"] = part.size > 0;
    values["NOSIZE"] = part.size == 0;
    if (auto extra = delegate_.templateValuesForPart(part); extra && extra->is_object())
      for (auto& [key, value] : extra->items()) values[key] = value;
    // The delegate's answer picks the template and is also handed back through isImage, which both
    // callers use afterwards.
    isImage = delegate_.canPreviewPart(part);
    const auto own = isImage ? delegate_.templateForImage() : delegate_.templateForAttachment();
    return MailHtmlRenderer::fillTemplate(
        own.value_or(isImage ? MailHtmlRenderer::kImageTemplate : MailHtmlRenderer::kAttachmentTemplate), values);
  }

  // The separator goes between pieces only: three pieces get two, a single piece none.
  std::string joinAttachments(const std::vector<std::string>& pieces) {
    const std::string separator =
        delegate_.templateForAttachmentSeparator().value_or(MailHtmlRenderer::kAttachmentSeparatorTemplate);
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) out += (i ? separator : "") + pieces[i];
    return out;
  }

  MailHtmlRendererDelegate& delegate() { return delegate_; }

 private:
  MailHtmlRendererDelegate& delegate_;
};

// --- Parsed messages (GMime) -------------------------------------------------------

std::string ownedText(char* text) {
  // Takes ownership of a string GMime allocated: copies it, then frees it. Null gives an empty
  // string. Don't pass pointers GMime still owns, such as a part's filename.
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// State for one message level. An embedded message gets its own, so its attachments are joined
// inside its own template and not in the outer message's list.
struct ParsedWalk {
  Renderer& renderer;
  std::string body;
  std::vector<std::string> attachments;
};

// A part without a disposition is not an attachment, so plain body text without that header is
// shown inline.
bool isAttachment(GMimeObject* part) {
  const char* disposition = g_mime_object_get_disposition(part);
  return disposition && g_ascii_strcasecmp(disposition, GMIME_DISPOSITION_ATTACHMENT) == 0;
}

// Declared ahead because walk() and this function call each other for embedded messages.
std::string renderParsedMessage(Renderer& renderer, GMimeMessage* message, bool embedded, int depth);

// Adds one part and its children to the state, in document order. `section` is the dotted
// position: the root is empty, its second child "2", that one's first child "2.1". The parameter
// `walk` hides the function's name, so the recursive calls have to be qualified.
void walk(ParsedWalk& walk, GMimeObject* object, const std::string& section, int depth) {
  if (depth > kMaxDepth || !object) return;
  GMimeContentType* type = g_mime_object_get_content_type(object);
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    if (g_mime_content_type_is_type(type, "multipart", "alternative")) {
      // The richest alternative the renderer can show: the last HTML one, else the last.
      int chosen = count - 1;
      for (int i = 0; i < count; ++i)
        if (g_mime_content_type_is_type(g_mime_object_get_content_type(g_mime_multipart_get_part(multipart, i)),
                                        "text", "html"))
          chosen = i;
      // For plain, HTML and calendar alternatives `chosen` is 1 and the section ends in "2", the
      // part's real position. An empty multipart leaves it at -1 and adds nothing.
      if (chosen >= 0)
        mail_renderer_detail::walk(walk, g_mime_multipart_get_part(multipart, chosen),
                                   section + (section.empty() ? "" : ".") + std::to_string(chosen + 1), depth + 1);
      return;
    }
    for (int i = 0; i < count; ++i)
      mail_renderer_detail::walk(walk, g_mime_multipart_get_part(multipart, i),
                                 section + (section.empty() ? "" : ".") + std::to_string(i + 1), depth + 1);
    return;
  }
  if (GMIME_IS_MESSAGE_PART(object)) {
    if (GMimeMessage* embedded = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
      walk.body += renderParsedMessage(walk.renderer, embedded, true, depth + 1);
    return;
  }
  if (!GMIME_IS_PART(object)) return;
  GMimePart* part = GMIME_PART(object);
  // Text marked as an attachment, and text that is neither HTML nor plain, falls through and is
  // listed as a leaf.
  if (GMIME_IS_TEXT_PART(object) && !isAttachment(object)) {
    const std::string text = ownedText(g_mime_text_part_get_text(GMIME_TEXT_PART(object)));
    if (g_mime_content_type_is_type(type, "text", "html")) {
      walk.body += walk.renderer.htmlPart(text);
      return;
    }
    if (g_mime_content_type_is_type(type, "text", "plain")) {
      walk.body += plainToHtml(text);
      return;
    }
  }
  MailAttachmentPart leaf;
  // A message that is a single part has no section yet; it is numbered "1", as IMAP does.
  leaf.partID = section.empty() ? "1" : section;
  leaf.mimeType = ownedText(g_mime_content_type_get_mime_type(type));
  if (const char* name = g_mime_part_get_filename(part)) leaf.filename = name;
  if (const char* id = g_mime_object_get_content_id(object)) leaf.contentID = id;
  if (GMimeDataWrapper* content = g_mime_part_get_content(part))
    if (GMimeStream* stream = g_mime_data_wrapper_get_stream(content)) {
      // GMime reports an unknown length as -1, which becomes 0 and so shows no size.
      const gint64 length = g_mime_stream_length(stream);
      leaf.size = length > 0 ? static_cast<size_t>(length) : 0;
    }
  const std::string url = leaf.contentID.empty() ? "x-sovrix-image:" + leaf.partID : "cid:" + leaf.contentID;
  bool isImage = false;
  // Rendered before the check below because this call is what sets isImage.
  std::string html = walk.renderer.leaf(leaf, url, isImage);
  // An image the HTML already shows through its content id is not listed again.
  // (The scheme and the id compared ignoring case, as the message view matches them.)
  if (isImage && !leaf.contentID.empty() &&
      lowerAscii(walk.body).find("cid:" + lowerAscii(leaf.contentID)) != std::string::npos)
    return;
  walk.attachments.push_back(std::move(html));
}

std::string renderParsedMessage(Renderer& renderer, GMimeMessage* message, bool embedded, int depth) {
  ParsedWalk state{renderer, {}, {}};
  walk(state, g_mime_message_get_mime_part(message), "", depth);
  std::string body = state.body;
  // Attachments follow the whole body, wherever they stood among the parts.
  if (!state.attachments.empty()) body += renderer.joinAttachments(state.attachments);
  return renderer.message(renderer.header(mail_kit::headerOf(message), embedded), body, embedded);
}

}  // namespace mail_renderer_detail

std::string MailHtmlRenderer::escapeHtml(std::string_view text) { return HtmlEntities::escape(text); }

// In "a{{K}}b" the tag opens at 1 and closes at 4, so the key is the one character at 3 and
// scanning resumes at 6. An opening without its closing braces is copied literally, and an unknown
// key gives nothing.
std::string MailHtmlRenderer::fillTemplate(std::string_view text, const Json& values) {
  std::string out;
  size_t position = 0;
  while (position < text.size()) {
    const size_t open = text.find("{{", position);
    if (open == std::string_view::npos) {
      out.append(text.substr(position));
      break;
    }
    out.append(text.substr(position, open - position));
    const size_t close = text.find("}}", open + 2);
    if (close == std::string_view::npos) {
      out.append(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open + 2, close - open - 2);
    position = close + 2;
    const auto valueOf = [&](std::string_view key) -> const Json* {
      const auto found = values.find(std::string(key));
      return found == values.end() ? nullptr : &*found;
    };
    if (!tag.empty() && tag[0] == '#') {
      // A section ends at the first closing tag with its key, so sections nest only under
      // different keys. Without a closing tag it runs to the end of the text.
      const std::string end = "{{/" + std::string(tag.substr(1)) + "}}";
      const size_t sectionEnd = text.find(end, position);
      const std::string_view inner =
          text.substr(position, sectionEnd == std::string_view::npos ? std::string_view::npos : sectionEnd - position);
      const Json* value = valueOf(tag.substr(1));
      if (value && mail_renderer_detail::truthy(*value)) out += fillTemplate(inner, values);
      position = sectionEnd == std::string_view::npos ? text.size() : sectionEnd + end.size();
      continue;
    }
    // A closing tag met here has no open section and is dropped.
    if (!tag.empty() && tag[0] == '/') continue;
    if (const Json* value = valueOf(tag)) out += mail_renderer_detail::textOf(*value);
  }
  return out;
}

std::optional<std::string> MailHtmlRenderer::htmlForMessage(std::string_view rfc822,
                                                            MailHtmlRendererDelegate& delegate) {
  static std::once_flag once;
  // GMime has to be initialised before use; call_once keeps concurrent first calls from doing it
  // twice.
  std::call_once(once, [] { g_mime_init(); });
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(rfc822.data(), rfc822.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  // The parser and the message hold their own references to what they need, so these can be
  // released before the message is read.
  g_object_unref(parser);
  g_object_unref(stream);
  if (!message) return std::nullopt;
  mail_renderer_detail::Renderer renderer(delegate);
  const std::string html = mail_renderer_detail::renderParsedMessage(renderer, message, false, 0);
  g_object_unref(message);
  return delegate.filteredHTMLForMessage(html);
}

std::optional<std::string> MailHtmlRenderer::htmlForIMAPMessage(const IMAPMessage& message, const std::string& folder,
                                                                MailHtmlRendererDelegate& delegate) {
  mail_renderer_detail::Renderer renderer(delegate);
  // Of text parts under one parent (an alternative), the HTML one is shown.
  const auto parentOf = [](const std::string& id) {
    // "1.2" has the parent "1"; an id without a dot has an empty one, which the sibling test below
    // does not match.
    const size_t dot = id.rfind('.');
    return dot == std::string::npos ? std::string() : id.substr(0, dot);
  };
  std::string body;
  for (const MailAttachmentPart& part : message.textParts) {
    const bool html = part.mimeType == "text/html";
    if (!html) {
      bool hasHtmlSibling = false;
      for (const MailAttachmentPart& other : message.textParts)
        hasHtmlSibling = hasHtmlSibling || (other.mimeType == "text/html" && !parentOf(part.partID).empty() &&
                                            parentOf(other.partID) == parentOf(part.partID));
      if (hasHtmlSibling) continue;
    }
    // Asked only after the sibling test, so a hidden plain part is never requested. A part without
    // data is left out and the rest is still rendered.
    const auto data = delegate.dataForIMAPPart(part, folder);
    if (!data) continue;
    const std::string text(data->begin(), data->end());
    body += html ? renderer.htmlPart(text) : mail_renderer_detail::plainToHtml(text);
  }
  std::vector<std::string> attachments;
  for (const MailAttachmentPart& part : message.attachments) {
    bool isImage = false;
    std::string html = renderer.leaf(part, "x-sovrix-image:" + part.partID, isImage);
    // The page is built without waiting for these bytes; the delegate is only told which parts it
    // refers to.
    if (isImage)
      delegate.prefetchImageIMAPPart(part, folder);
    else
      delegate.prefetchAttachmentIMAPPart(part, folder);
    attachments.push_back(std::move(html));
  }
  if (!attachments.empty()) body += renderer.joinAttachments(attachments);
  return delegate.filteredHTMLForMessage(renderer.message(renderer.header(message.header, false), body, false));
}
