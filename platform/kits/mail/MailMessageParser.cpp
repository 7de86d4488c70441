#include "platform/kits/mail/MailMessageParser.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string>
#include <string_view>
#include <strings.h>

#include "platform/kits/mail/internal/MailBodyText.h"

namespace mail_parser_detail {

constexpr int kMaxDepth = 64;

std::vector<uint8_t> decodedContent(GMimePart* part) {
  std::vector<uint8_t> out;
  GMimeDataWrapper* content = g_mime_part_get_content(part);
  if (!content) return out;
  GMimeStream* memory = g_mime_stream_mem_new();
  g_mime_data_wrapper_write_to_stream(content, memory);
  GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memory));
  if (bytes) {
    const size_t size = std::min<size_t>(bytes->len, MailMessageParser::kMaxPartBytes);
    out.assign(bytes->data, bytes->data + size);
  }
  g_object_unref(memory);
  return out;
}

void walk(MailParsedMessage& message, GMimeObject* object, const std::string& section, int depth) {
  if (depth > kMaxDepth || !object) return;
  if (GMIME_IS_MULTIPART(object)) {
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    const int count = g_mime_multipart_get_count(multipart);
    for (int i = 0; i < count; ++i)
      walk(message, g_mime_multipart_get_part(multipart, i),
           section + (section.empty() ? "" : ".") + std::to_string(i + 1), depth + 1);
    return;
  }
  if (!GMIME_IS_PART(object)) return;
  GMimePart* part = GMIME_PART(object);
  MailAttachmentPart leaf;
  leaf.partID = section.empty() ? "1" : section;
  char* type = g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object));
  leaf.mimeType = type ? type : "";
  g_free(type);
  for (char& c : leaf.mimeType) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (const char* name = g_mime_part_get_filename(part)) leaf.filename = name;
  if (const char* id = g_mime_object_get_content_id(object)) leaf.contentID = id;
  if (const char* charset = g_mime_object_get_content_type_parameter(object, "charset")) leaf.charset = charset;
  const char* disposition = g_mime_object_get_disposition(object);
  leaf.isInline = !disposition || g_ascii_strcasecmp(disposition, GMIME_DISPOSITION_INLINE) == 0;
  std::vector<uint8_t> data = decodedContent(part);
  leaf.size = data.size();
  message.partData[leaf.partID] = std::move(data);
  message.parts.push_back(std::move(leaf));
}

}  // namespace mail_parser_detail

const MailAttachmentPart* MailParsedMessage::partForUniqueID(const std::string& uniqueID) const {
  for (const MailAttachmentPart& part : parts)
    if (part.partID == uniqueID) return &part;
  return nullptr;
}

const MailAttachmentPart* MailParsedMessage::partForContentID(const std::string& contentID) const {
  std::string wanted = contentID;
  if (wanted.size() >= 2 && wanted.front() == '<' && wanted.back() == '>') wanted = wanted.substr(1, wanted.size() - 2);
  for (const MailAttachmentPart& part : parts)
    if (!part.contentID.empty() && strcasecmp(part.contentID.c_str(), wanted.c_str()) == 0) return &part;
  return nullptr;
}

const std::vector<uint8_t>* MailParsedMessage::dataForPart(const std::string& uniqueID) const {
  const auto found = partData.find(uniqueID);
  return found == partData.end() ? nullptr : &found->second;
}

std::optional<MailParsedMessage> MailMessageParser::parse(std::string_view rfc822) {
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
  if (rfc822.empty()) return std::nullopt;
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(rfc822.data(), rfc822.size());
  GMimeParser* parser = g_mime_parser_new_with_stream(stream);
  GMimeMessage* message = g_mime_parser_construct_message(parser, nullptr);
  g_object_unref(parser);
  g_object_unref(stream);
  if (!message) return std::nullopt;
  MailParsedMessage out;
  out.rfc822 = std::string(rfc822);
  out.header = mail_kit::headerOf(message);
  mail_parser_detail::walk(out, g_mime_message_get_mime_part(message), "", 0);
  g_object_unref(message);
  return out;
}
