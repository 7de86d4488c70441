#include "platform/kits/mail/MailMessageBuilder.h"

#include <gmime/gmime.h>

#include <mutex>

#include "platform/kits/mail/internal/MailBodyText.h"
#include "platform/kits/mail/internal/MailHeaderFields.h"

namespace mail_builder_detail {

GMimeObject* textPart(const std::string& subtype, const std::string& text, const std::string& charset) {
  std::string bytes;
  std::string used = charset;
  if (!mail_kit::convertText(text, charset, bytes)) {
    bytes = text;
    used = "UTF-8";
  }
  GMimePart* part = GMIME_PART(g_mime_text_part_new_with_subtype(subtype.c_str()));
  g_mime_object_set_content_type_parameter(GMIME_OBJECT(part), "charset", used.c_str());
  GMimeStream* stream = g_mime_stream_mem_new_with_buffer(bytes.data(), bytes.size());
  GMimeDataWrapper* content = g_mime_data_wrapper_new_with_stream(stream, GMIME_CONTENT_ENCODING_DEFAULT);
  g_mime_part_set_content(part, content);
  g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_BASE64);
  g_object_unref(content);
  g_object_unref(stream);
  return GMIME_OBJECT(part);
}

std::string addressField(const char* name, const std::vector<MailAddress>& addresses, const std::string& charset) {
  if (addresses.empty()) return {};
  mail_kit::HeaderField field(name);
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (i > 0) field.append(",");
    field.addAddress(addresses[i], charset);
  }
  return field.text();
}

// The body (its own Content-Type and transfer encoding first), with CRLF line ends.
std::string bodyOf(const MailMessageBuilder& builder) {
  GMimeObject* body = nullptr;
  if (builder.htmlBody.empty()) {
    body = textPart("plain", builder.textBody, builder.charset);
  } else {
    GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
    const std::string plain = builder.textBody.empty() ? mail_kit::textOfHtml(builder.htmlBody) : builder.textBody;
    GMimeObject* plainPart = textPart("plain", plain, builder.charset);
    GMimeObject* htmlPart = textPart("html", builder.htmlBody, builder.charset);
    g_mime_multipart_add(alternative, plainPart);
    g_mime_multipart_add(alternative, htmlPart);
    g_object_unref(plainPart);
    g_object_unref(htmlPart);
    body = GMIME_OBJECT(alternative);
  }
  GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  gchar* text = g_mime_object_to_string(body, options);
  g_mime_format_options_free(options);
  std::string out = text ? text : "";
  g_free(text);
  g_object_unref(body);
  return out;
}

}  // namespace mail_builder_detail

bool MailMessageBuilder::isMailbox(std::string_view address) { return mail_kit::isMailbox(address); }

std::optional<std::vector<uint8_t>> MailMessageBuilder::data() const {
  namespace detail = mail_builder_detail;
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
  if (!isMailbox(from.mailbox)) return std::nullopt;
  for (const auto* list : {&to, &cc, &bcc})
    for (const MailAddress& address : *list)
      if (!isMailbox(address.mailbox)) return std::nullopt;
  std::string probe;
  const std::string headerCharset = mail_kit::convertText(subject, charset, probe) ? charset : "UTF-8";

  std::string header = detail::addressField("From", {from}, headerCharset);
  header += detail::addressField("To", to, headerCharset);
  header += detail::addressField("Cc", cc, headerCharset);
  header += detail::addressField("Bcc", bcc, headerCharset);
  mail_kit::HeaderField subjectField("Subject");
  subjectField.addText(subject, headerCharset);
  header += subjectField.text();
  GDateTime* now = g_date_time_new_now_utc();
  gchar* date = g_mime_utils_header_format_date(now);
  g_date_time_unref(now);
  header += std::string("Date: ") + date + "\r\n";
  g_free(date);
  const std::string domain = from.mailbox.substr(from.mailbox.find('@') + 1);
  gchar* id = g_mime_utils_generate_message_id(mail_kit::isDomain(domain) ? domain.c_str() : "localhost");
  header += std::string("Message-ID: <") + id + ">\r\n";
  g_free(id);
  header += "MIME-Version: 1.0\r\n";
  const std::string message = header + detail::bodyOf(*this);
  return std::vector<uint8_t>(message.begin(), message.end());
}
