#include "platform/kits/mail/internal/MailBodyText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <vmime/vmime.hpp>

#include <cstring>

#include "platform/kits/mail/internal/VmimeImap.h"

namespace mail_kit {

namespace {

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
    const bool block = std::strcmp(name, "br") == 0 || std::strcmp(name, "p") == 0 ||
                       std::strcmp(name, "div") == 0 || std::strcmp(name, "tr") == 0 ||
                       std::strcmp(name, "li") == 0;
    collectText(node->children, out);
    if (block) out += '\n';
  }
}

// The part's content decoded (transfer encoding undone) and converted to UTF-8.
std::string utf8Text(const vmime::contentHandler& content, const vmime::charset& charset) {
  std::string decoded;
  vmime::utility::outputStreamStringAdapter stream(decoded);
  content.extract(stream);
  stream.flush();
  if (charset == vmime::charset(vmime::charsets::UTF_8) || charset.getName().empty()) return decoded;
  std::string converted;
  try {
    vmime::charset::convert(decoded, converted, charset, vmime::charset(vmime::charsets::UTF_8));
  } catch (const vmime::exception&) {
    return decoded;
  }
  return converted;
}

}  // namespace

std::string foldWhitespace(std::string_view text) {
  std::string out;
  bool pendingSpace = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += c;
  }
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
  std::string text;
  try {
    auto message = vmime::make_shared<vmime::message>();
    message->parse(vmime::string(rfc822));
    vmime::messageParser parser(message);
    for (size_t i = 0; i < parser.getTextPartCount() && text.empty(); ++i) {
      auto part = parser.getTextPartAt(i);
      if (part->getType().getSubType() == vmime::mediaTypes::TEXT_PLAIN)
        text = utf8Text(*part->getText(), part->getCharset());
    }
    for (size_t i = 0; i < parser.getTextPartCount() && text.empty(); ++i) {
      auto part = parser.getTextPartAt(i);
      if (part->getType().getSubType() != vmime::mediaTypes::TEXT_HTML) continue;
      auto html = vmime::dynamicCast<const vmime::htmlTextPart>(part);
      if (html && html->getPlainText() && html->getPlainText()->getLength() > 0)
        text = utf8Text(*html->getPlainText(), part->getCharset());
      else
        text = textOfHtml(utf8Text(*part->getText(), part->getCharset()));
    }
  } catch (const vmime::exception&) {
    return {};
  } catch (const std::exception&) {
    return {};
  }
  return stripWhitespace ? foldWhitespace(text) : text;
}

MailHeader headerOfMessage(std::string_view rfc822) {
  try {
    vmime::message message;
    message.parse(vmime::string(rfc822));
    return headerOf(*message.getHeader());
  } catch (const vmime::exception&) {
    return {};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace mail_kit
