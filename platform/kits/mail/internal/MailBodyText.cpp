#include "platform/kits/mail/internal/MailBodyText.h"

#include <gmime/gmime.h>
#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>

#include <iconv.h>

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Base64.h"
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

bool skipsText(const char* name) {
  return std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0 || std::strcmp(name, "head") == 0;
}

// The text of an HTML document as the parser reports it, without building its
// tree: what its text nodes hold, in order, blocks set apart by line breaks, the
// elements that hold no reading text (scripts, styles, the head) left out. The
// parser reports the elements it implies or closes itself as well, so this is the
// text of the tree it would have built.
struct HtmlText {
  std::string out;
  int open = 0;     // elements open: text outside every element belongs to no node
  int skipped = 0;  // elements open inside one whose text is left out, itself included
};

void onElementStart(void* data, const xmlChar* tag, const xmlChar**) {
  auto& text = *static_cast<HtmlText*>(data);
  const char* name = reinterpret_cast<const char*>(tag);
  ++text.open;
  if (text.skipped || skipsText(name)) {
    ++text.skipped;
    return;
  }
  if (isBlock(name)) text.out += '\n';
}

void onElementEnd(void* data, const xmlChar* tag) {
  auto& text = *static_cast<HtmlText*>(data);
  if (text.open > 0) --text.open;
  if (text.skipped) {
    --text.skipped;
    return;
  }
  if (isBlock(reinterpret_cast<const char*>(tag))) text.out += '\n';
}

void onCharacters(void* data, const xmlChar* characters, int length) {
  auto& text = *static_cast<HtmlText*>(data);
  if (text.open == 0 || text.skipped) return;
  text.out.append(reinterpret_cast<const char*>(characters), static_cast<size_t>(length));
}

// GMime owns the parsing of whole messages: VMime's parser is several times
// slower and leaks, so it reads only what the IMAP layer hands it.
class ParsedMessage {
 public:
  explicit ParsedMessage(std::string_view rfc822) {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
    GMimeStream* stream = g_mime_stream_mem_new_with_buffer(rfc822.data(), rfc822.size());
    GMimeParser* parser = threadParser();
    g_mime_parser_init_with_stream(parser, stream);
    message_ = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(stream);
  }
  ~ParsedMessage() {
    if (message_) g_object_unref(message_);
  }
  ParsedMessage(const ParsedMessage&) = delete;
  ParsedMessage& operator=(const ParsedMessage&) = delete;

  GMimeMessage* get() const { return message_; }

 private:
  // One parser per thread, set on each message's stream in turn: making a parser
  // costs about as much as reading a short mail's headers.
  static GMimeParser* threadParser() {
    struct Owned {
      GMimeParser* parser = g_mime_parser_new();
      ~Owned() { g_object_unref(parser); }
    };
    static thread_local Owned owned;
    return owned.parser;
  }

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

// A text part's bytes as the message holds them, before any transfer decoding.
std::optional<std::string> rawContent(GMimeDataWrapper* content) {
  GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
  if (!stream || g_mime_stream_reset(stream) == -1) return std::nullopt;
  std::string out;
  if (const gint64 length = g_mime_stream_length(stream); length > 0) out.reserve(static_cast<size_t>(length));
  char buffer[4096];
  ssize_t read = 0;
  while ((read = g_mime_stream_read(stream, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(read));
  g_mime_stream_reset(stream);
  if (read < 0) return std::nullopt;
  return out;
}

// The converters from the charsets met to UTF-8, kept per thread (opening one
// costs more than converting a mail's text). A few: a mail names the charset it
// likes, so the set is emptied rather than let grow.
class Converters {
 public:
  ~Converters() { clear(); }
  // Converts the whole text, or nothing when the charset has no converter or the
  // text does not convert cleanly (GMime's converter then decides what it becomes).
  std::optional<std::string> toUtf8(const char* charset, std::string_view text) {
    iconv_t converter = open(charset);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = out.data();
    size_t outLeft = out.size();
    if (iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        iconv(converter, nullptr, nullptr, &to, &outLeft) == static_cast<size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t open(const char* charset) {
    for (const auto& [name, converter] : open_)
      if (g_ascii_strcasecmp(name.c_str(), charset) == 0) return converter;
    if (open_.size() >= 8) clear();
    iconv_t converter = g_mime_iconv_open("utf-8", charset);
    open_.emplace_back(charset, converter);  // a charset without one is remembered too
    return converter;
  }
  void clear() {
    for (const auto& entry : open_)
      if (entry.second != reinterpret_cast<iconv_t>(-1)) g_mime_iconv_close(entry.second);
    open_.clear();
  }
  std::vector<std::pair<std::string, iconv_t>> open_;
};

// A text part's content read straight from the parsed message, without the filter
// streams and the converter GMime sets up for every text, when that gives GMime's
// text: no transfer encoding or Base64, and UTF-8 (valid), no charset (the bytes
// as they are) or a charset the text converts from cleanly. Nothing otherwise.
std::optional<std::string> directText(GMimeTextPart* part) {
  GMimeDataWrapper* content = g_mime_part_get_content(GMIME_PART(part));
  if (!content) return std::nullopt;
  bool base64 = false;
  switch (g_mime_data_wrapper_get_encoding(content)) {
    case GMIME_CONTENT_ENCODING_DEFAULT:
    case GMIME_CONTENT_ENCODING_7BIT:
    case GMIME_CONTENT_ENCODING_8BIT:
    case GMIME_CONTENT_ENCODING_BINARY:
      break;
    case GMIME_CONTENT_ENCODING_BASE64:
      base64 = true;
      break;
    default:
      return std::nullopt;
  }
  std::optional<std::string> out = rawContent(content);
  if (!out) return std::nullopt;
  if (base64) {
    const auto bytes = Base64::decode(*out, Base64Padding::Required);
    if (!bytes) return std::nullopt;  // GMime's decoder reads past what ours refuses
    out->assign(bytes->begin(), bytes->end());
  }
  const char* charset = g_mime_object_get_content_type_parameter(GMIME_OBJECT(part), "charset");
  const bool utf8 = charset && (g_ascii_strcasecmp(charset, "utf-8") == 0 || g_ascii_strcasecmp(charset, "utf8") == 0);
  if (charset && !utf8) {
    static thread_local Converters converters;
    out = converters.toUtf8(charset, *out);
    if (!out) return std::nullopt;
  }
  // GMime's text stops at the first NUL, the end of its C string.
  if (const size_t nul = out->find('\0'); nul != std::string::npos) out->resize(nul);
  if (utf8 && !Strings::isValidUtf8(*out)) return std::nullopt;
  return out;
}

std::string textOf(GMimeTextPart* part) {
  if (auto text = directText(part)) return std::move(*text);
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

// The domain that follows "<local part>@" in the field as it was written; "" when
// the field holds none there.
std::string domainAsWritten(std::string_view field, const std::string& localPart) {
  const std::string mark = localPart + "@";
  for (size_t at = field.find(mark); at != std::string_view::npos; at = field.find(mark, at + 1)) {
    const size_t start = at + mark.size();
    const size_t end = field.find_first_of(" \t\r\n<>,;:()\"[]", start);
    if (start < field.size() && end != start) return std::string(field.substr(start, end - start));
  }
  return {};
}

// Whether a decoded domain cannot stand for the one written: empty, or holding a
// control character (C0, DEL or C1 in UTF-8), which no IDNA label decodes to.
bool unreadableDomain(std::string_view mailbox) {
  const size_t at = mailbox.rfind('@');
  if (at == std::string_view::npos) return false;
  const std::string_view domain = mailbox.substr(at + 1);
  if (domain.empty()) return true;
  for (size_t i = 0; i < domain.size(); ++i) {
    const auto byte = static_cast<unsigned char>(domain[i]);
    if (byte < 0x20 || byte == 0x7F) return true;
    if (byte == 0xC2 && i + 1 < domain.size() && static_cast<unsigned char>(domain[i + 1]) <= 0x9F) return true;
  }
  return false;
}

// A header field of a message as it was written, read only when an address needs it:
// GMime unfolds a field's value the first time it is asked for, which costs more than
// reading the field's addresses.
class WrittenField {
 public:
  WrittenField(GMimeMessage* message, const char* name) : message_(message), name_(name) {}
  // The field's value; "" when it has none.
  std::string_view value() const {
    const char* value = g_mime_object_get_header(GMIME_OBJECT(message_), name_);
    return value ? std::string_view(value) : std::string_view();
  }

 private:
  GMimeMessage* message_;
  const char* name_;
};

// GMime gives a domain in IDNA form ("xn--...") decoded to Unicode, even where the
// label decodes to no name ("a@xn--a" reads as "a@" and a C1 control): such a domain
// is kept as the field wrote it, since an address keeps its domain, encoded or not.
MailAddress addressOf(InternetAddress* address, const WrittenField& field) {
  MailAddress out;
  if (const char* name = internet_address_get_name(address)) out.displayName = name;
  if (INTERNET_ADDRESS_IS_MAILBOX(address))
    if (const char* mailbox = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)))
      out.mailbox = mailbox;
  if (unreadableDomain(out.mailbox)) {
    const std::string local = out.mailbox.substr(0, out.mailbox.rfind('@'));
    if (const std::string written = domainAsWritten(field.value(), local); !written.empty())
      out.mailbox = local + "@" + written;
  }
  return out;
}

// The mailboxes of a field, a group's members among them.
std::vector<MailAddress> addressesOf(InternetAddressList* list, const WrittenField& field) {
  std::vector<MailAddress> out;
  if (!list) return out;
  for (int i = 0; i < internet_address_list_length(list); ++i) {
    InternetAddress* address = internet_address_list_get_address(list, i);
    if (INTERNET_ADDRESS_IS_GROUP(address)) {
      const auto members = addressesOf(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), field);
      out.insert(out.end(), members.begin(), members.end());
    } else {
      out.push_back(addressOf(address, field));
    }
  }
  return out;
}

}  // namespace

MailHeader headerOf(GMimeMessage* message) {
  MailHeader out;
  if (!message) return out;
  if (const char* subject = g_mime_message_get_subject(message)) out.subject = subject;
  const auto from = addressesOf(g_mime_message_get_from(message), WrittenField(message, "From"));
  if (!from.empty()) out.from = from.front();
  const auto sender = addressesOf(g_mime_message_get_sender(message), WrittenField(message, "Sender"));
  out.sender = sender.empty() ? out.from : sender.front();
  out.to = addressesOf(g_mime_message_get_to(message), WrittenField(message, "To"));
  out.cc = addressesOf(g_mime_message_get_cc(message), WrittenField(message, "Cc"));
  if (GDateTime* date = g_mime_message_get_date(message)) out.date = static_cast<double>(g_date_time_to_unix(date));
  return out;
}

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
  htmlParserCtxtPtr parser = htmlCreateMemoryParserCtxt(html.data(), static_cast<int>(html.size()));
  if (!parser) return {};
  HtmlText text;
  htmlSAXHandler events{};
  events.startElement = onElementStart;
  events.endElement = onElementEnd;
  events.characters = onCharacters;
  events.cdataBlock = onCharacters;  // script and style content, left out with them
  std::memcpy(parser->sax, &events, sizeof events);
  parser->userData = &text;
  htmlCtxtUseOptions(parser, HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_RECOVER);
  if (xmlCharEncodingHandlerPtr utf8 = xmlFindCharEncodingHandler("UTF-8")) xmlSwitchToEncoding(parser, utf8);
  htmlParseDocument(parser);
  parser->userData = nullptr;
  htmlFreeParserCtxt(parser);
  return std::move(text.out);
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
