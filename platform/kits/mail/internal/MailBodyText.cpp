#include "platform/kits/mail/internal/MailBodyText.h"

#include <gmime/gmime.h>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>
#include <optional>

#include "platform/core/Strings.h"

namespace mail_kit {

namespace {

// Elements whose text stands apart from what follows: paragraphs, headings,
// list items, table rows and cells, and the like.
bool isBlock(const char* name) {
  static constexpr const char* kBlocks[] = {"br", "p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "li", "dt",
                                            "dd", "tr", "td", "th", "caption", "blockquote", "pre", "hr",
                                            "address", "section", "article", "header", "footer"};
  for (const char* block : kBlocks)
    if (std::strcmp(name, block) == 0) return true;
  return false;
}

void collectText(xmlNode* node, std::string& out) {
  for (; node; node = node->next) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
      if (node->content) out += reinterpret_cast<const char*>(node->content);
      continue;
    }
    if (node->type != XML_ELEMENT_NODE) continue;
    const char* name = reinterpret_cast<const char*>(node->name);
    if (std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0 || std::strcmp(name, "head") == 0)
      continue;
    const bool block = isBlock(name);
    if (block) out += '\n';
    collectText(node->children, out);
    if (block) out += '\n';
  }
}

// GMime owns the parsing of whole messages: VMime's parser is several times
// slower and leaks, so it reads only what the IMAP layer hands it.
class ParsedMessage {
 public:
  explicit ParsedMessage(std::string_view rfc822) {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(rfc822.data(), rfc822.size());
    GMimeParser* parser = g_mime_parser_new_with_stream(stream);
    message_ = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
  }
  ~ParsedMessage() {
    if (message_) g_object_unref(message_);
  }
  ParsedMessage(const ParsedMessage&) = delete;
  ParsedMessage& operator=(const ParsedMessage&) = delete;

  GMimeMessage* get() const { return message_; }

 private:
  GMimeMessage* message_ = nullptr;
};

struct TextSearch {
  GMimeTextPart* plain = nullptr;
  GMimeTextPart* html = nullptr;
};

void findText(GMimeObject*, GMimeObject* part, gpointer data) {
  auto* search = static_cast<TextSearch*>(data);
  if (!GMIME_IS_TEXT_PART(part)) return;
  if (const char* disposition = g_mime_object_get_disposition(part))
    if (g_ascii_strcasecmp(disposition, GMIME_DISPOSITION_ATTACHMENT) == 0) return;
  GMimeContentType* type = g_mime_object_get_content_type(part);
  if (!search->plain && g_mime_content_type_is_type(type, "text", "plain"))
    search->plain = GMIME_TEXT_PART(part);
  else if (!search->html && g_mime_content_type_is_type(type, "text", "html"))
    search->html = GMIME_TEXT_PART(part);
}

std::string ownedText(char* text) {
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

// A text part's content as it stands when it needs no decoding: no transfer
// encoding, and UTF-8 or no charset named (its bytes are then taken as they
// are, as GMime's text does). Read straight from the parsed message, without the
// filter streams and the charset converter that GMime sets up for every text.
std::optional<std::string> undecodedText(GMimeTextPart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
  if (!content) return std::nullopt;
  switch (g_mime_data_wrapper_get_encoding(content)) {
    case GMIME_CONTENT_ENCODING_DEFAULT:
    case GMIME_CONTENT_ENCODING_7BIT:
    case GMIME_CONTENT_ENCODING_8BIT:
    case GMIME_CONTENT_ENCODING_BINARY:
      break;
    default:
      return std::nullopt;
  }
  const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
  const bool utf8 = charset && (g_ascii_strcasecmp(charset, "utf-8") == 0 || g_ascii_strcasecmp(charset, "utf8") == 0);
  if (charset && !utf8) return std::nullopt;
  GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
  if (!stream || g_mime_stream_reset(stream) == -1) return std::nullopt;
  std::string out;
  if (const gint64 length = g_mime_stream_length(stream); length > 0) out.reserve(static_cast<size_t>(length));
  char buffer[4096];
  ssize_t read = 0;
  while ((read = g_mime_stream_read(stream, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(read));
  g_mime_stream_reset(stream);
  if (read < 0) return std::nullopt;
  // GMime's text stops at the first NUL, the end of its C string.
  if (const size_t nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
  if (utf8 && !Strings::isValidUtf8(out)) return std::nullopt;
  return out;
}

std::string textOf(GMimeTextPart* part) {
  if (auto text = undecodedText(part)) return std::move(*text);
  return ownedText(g_mime_text_part_get_text(part));
}

std::string plainTextOf(GMimeMessage* message, bool stripWhitespace) {
  if (!message) return {};
  TextSearch search;
  if (GMimeObject* body = g_mime_message_get_mime_part(message)) {
    if (GMIME_IS_MULTIPART(body))
      g_mime_multipart_foreach(GMIME_MULTIPART(body), findText, &search);
    else
      findText(nullptr, body, &search);
  }
  std::string text;
  if (search.plain)
    text = textOf(search.plain);
  else if (search.html)
    text = textOfHtml(textOf(search.html));
  return stripWhitespace ? foldWhitespace(text) : text;
}

MailAddress addressOf(InternetAddress* address) {
  MailAddress out;
  if (const char* name = internet_address_get_name(address)) out.displayName = name;
  if (INTERNET_ADDRESS_IS_MAILBOX(address))
    if (const char* mailbox = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))
      out.mailbox = mailbox;
  return out;
}

std::vector<MailAddress> addressesOf(InternetAddressList* list) {
  std::vector<MailAddress> out;
  if (!list) return out;
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      const auto members = addressesOf(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)));
      out.insert(out.end(), members.begin(), members.end());
    } else {
      out.push_back(addressOf(address));
    }
  }
  return out;
}

MailHeader headerOf(GMimeMessage* message) {
  MailHeader out;
  if (!message) return out;
  if (const char* subject = g_mime_message_get_subject(message)) out.subject = subject;
  const auto from = addressesOf(g_mime_message_get_from(message));
  if (!from.empty()) out.from = from.front();
  const auto sender = addressesOf(g_mime_message_get_sender(message));
  out.sender = sender.empty() ? out.from : sender.front();
  out.to = addressesOf(g_mime_message_get_to(message));
  out.cc = addressesOf(g_mime_message_get_cc(message));
  if (GDateTime* date = g_mime_message_get_date(message)) out.date = static_cast<double>(g_date_time_to_unix(date));
  return out;
}

}  // namespace

std::string foldWhitespace(std::string_view text) {
  // Written through a pointer into room for the whole text, then cut.
  std::string out(text.size(), '\0');
  char* const begin = out.data();
  char* end = begin;
  bool pendingSpace = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      pendingSpace = end != begin;
      continue;
    }
    if (pendingSpace) *end++ = ' ';
    pendingSpace = false;
    *end++ = c;
  }
  out.resize(static_cast<size_t>(end - begin));
  return out;
}

std::string textOfHtml(std::string_view html) {
  if (html.empty()) return {};
  htmlDocPtr document = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                       HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                                           HTML_PARSE_RECOVER);
  if (!document) return {};
  std::string out;
  collectText(xmlDocGetRootElement(document), out);
  xmlFreeDoc(document);
  return out;
}

std::string plainTextOfMessage(std::string_view rfc822, bool stripWhitespace) {
  return plainTextOf(ParsedMessage(rfc822).get(), stripWhitespace);
}

ReadMessage readMessage(std::string_view rfc822) {
  const ParsedMessage message(rfc822);
  return ReadMessage{headerOf(message.get()), plainTextOf(message.get(), true)};
}

MailHeader headerOfMessage(std::string_view rfc822) { return headerOf(ParsedMessage(rfc822).get()); }

}  // namespace mail_kit
