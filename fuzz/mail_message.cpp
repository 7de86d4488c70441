// Reads any bytes as a mail message the way the mail kit reads what a server
// sends: the plain text of its body, its envelope header fields, HTML text, and
// the HTML rendering of the whole message.
// Nothing may crash, leak or overflow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kits/mail/MailHtmlRenderer.h"
#include "platform/kits/mail/internal/MailBodyText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)mail_kit::plainTextOfMessage(bytes, true);
  (void)mail_kit::headerOfMessage(bytes);
  (void)mail_kit::textOfHtml(bytes);
  MailHtmlRendererDelegate delegate;
  (void)MailHtmlRenderer::htmlForMessage(bytes, delegate);
  return 0;
}
