#include "platform/kits/mail/MailMessageBuilder.h"

#include <gmime/gmime.h>

#include <ctime>
#include <mutex>

#include "platform/kits/mail/internal/MailBodyText.h"

namespace mail_builder_detail {

// The text in `charset`, or nothing when it does not fit.
bool convertTo(const std::string& text, const std::string& charset, std::string& out) {
  if (g_ascii_strcasecmp(charset.c_str(), "UTF-8") == 0) {
    out = text;
    return true;
  }
  gsize written = 0;
  GError* error = nullptr;
  gchar* converted = g_convert(text.data(), static_cast<gssize>(text.size()), charset.c_str(), "UTF-8", nullptr,
                               &written, &error);
  if (!converted) {
    g_clear_error(&error);
    return false;
  }
  out.assign(converted, written);
  g_free(converted);
  return true;
}

GMimeObject* textPart(const std::string& subtype, const std::string& text, const std::string& charset) {
  std::string bytes;
  std::string used = charset;
  if (!convertTo(text, charset, bytes)) {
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

void addAddresses(GMimeMessage* message, GMimeAddressType type, const std::vector<MailAddress>& addresses,
                  const std::string& charset) {
  InternetAddressList* list = g_mime_message_get_addresses(message, type);
  for (const MailAddress& address : addresses) {
    InternetAddress* mailbox = internet_address_mailbox_new(address.displayName.c_str(), address.mailbox.c_str());
    internet_address_set_charset(mailbox, charset.c_str());
    internet_address_list_add(list, mailbox);
    g_object_unref(mailbox);
  }
}

}  // namespace mail_builder_detail

std::vector<uint8_t> MailMessageBuilder::data() const {
  namespace detail = mail_builder_detail;
  static std::once_flag once;
  std::call_once(once, [] { g_mime_init(); });
  std::string probe;
  const std::string headerCharset = detail::convertTo(subject, charset, probe) ? charset : "UTF-8";
  GMimeMessage* message = g_mime_message_new(TRUE);
  detail::addAddresses(message, GMIME_ADDRESS_TYPE_FROM, {from}, headerCharset);
  detail::addAddresses(message, GMIME_ADDRESS_TYPE_TO, to, headerCharset);
  detail::addAddresses(message, GMIME_ADDRESS_TYPE_CC, cc, headerCharset);
  detail::addAddresses(message, GMIME_ADDRESS_TYPE_BCC, bcc, headerCharset);
  g_mime_message_set_subject(message, subject.c_str(), headerCharset.c_str());
  GDateTime* now = g_date_time_new_now_utc();
  g_mime_message_set_date(message, now);
  g_date_time_unref(now);
  const std::string domain = from.mailbox.find('@') != std::string::npos ? from.mailbox.substr(from.mailbox.find('@') + 1)
                                                                         : "localhost";
  gchar* id = g_mime_utils_generate_message_id(domain.c_str());
  g_mime_message_set_message_id(message, id);
  g_free(id);

  GMimeObject* body = nullptr;
  if (htmlBody.empty()) {
    body = detail::textPart("plain", textBody, charset);
  } else {
    GMimeMultipart* alternative = g_mime_multipart_new_with_subtype("alternative");
    const std::string plain = textBody.empty() ? mail_kit::textOfHtml(htmlBody) : textBody;
    GMimeObject* plainPart = detail::textPart("plain", plain, charset);
    GMimeObject* htmlPart = detail::textPart("html", htmlBody, charset);
    g_mime_multipart_add(alternative, plainPart);
    g_mime_multipart_add(alternative, htmlPart);
    g_object_unref(plainPart);
    g_object_unref(htmlPart);
    body = GMIME_OBJECT(alternative);
  }
  g_mime_message_set_mime_part(message, body);
  g_object_unref(body);

  GMimeFormatOptions* options = g_mime_format_options_clone(nullptr);
  g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
  gchar* text = g_mime_object_to_string(GMIME_OBJECT(message), options);
  g_mime_format_options_free(options);
  std::vector<uint8_t> bytes;
  if (text) bytes.assign(text, text + std::char_traits<char>::length(text));
  g_free(text);
  g_object_unref(message);
  return bytes;
}
