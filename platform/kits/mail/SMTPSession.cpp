#include "platform/kits/mail/SMTPSession.h"

#include <glib.h>

#include <atomic>
#include <mutex>

#include "platform/kits/mail/internal/VmimeImap.h"

namespace smtp_session_detail {

// The account's user name and password with SASL PLAIN only.
class PlainAuthenticator : public vmime::security::sasl::defaultSASLAuthenticator {
 public:
  const std::vector<vmime::shared_ptr<vmime::security::sasl::SASLMechanism>> getAcceptableMechanisms(
      const std::vector<vmime::shared_ptr<vmime::security::sasl::SASLMechanism>>& available,
      vmime::shared_ptr<vmime::security::sasl::SASLMechanism>) const override {
    std::vector<vmime::shared_ptr<vmime::security::sasl::SASLMechanism>> plain;
    for (const auto& mechanism : available)
      if (mechanism->getName() == "PLAIN") plain.push_back(mechanism);
    return plain;
  }
};

MailError errorOf(const vmime::exception& failure) {
  const std::string text = failure.what();
  if (dynamic_cast<const vmime::security::cert::certificateException*>(&failure))
    return {MailErrorCode::Certificate, text};
  if (dynamic_cast<const vmime::exceptions::authentication_error*>(&failure))
    return {MailErrorCode::Authentication, text};
  if (dynamic_cast<const vmime::exceptions::operation_timed_out*>(&failure)) return {MailErrorCode::Canceled, text};
  if (dynamic_cast<const vmime::exceptions::connection_error*>(&failure) ||
      dynamic_cast<const vmime::exceptions::connection_greeting_error*>(&failure) ||
      dynamic_cast<const vmime::exceptions::socket_exception*>(&failure) ||
      dynamic_cast<const vmime::exceptions::tls_exception*>(&failure))
    return {MailErrorCode::Connection, text};
  return {MailErrorCode::Send, text};
}

void addMailboxes(const vmime::header& header, const char* name, vmime::mailboxList& into) {
  auto field = header.findField(name);
  if (!field) return;
  auto list = field->getValue<vmime::addressList>();
  if (!list) return;
  for (const auto& mailbox : list->toMailboxList()->getMailboxList()) into.appendMailbox(mailbox);
}

// The bytes without the header's Bcc field (its folded lines included); all else
// stays as it was.
std::string withoutBcc(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t at = 0;
  bool dropping = false;
  while (at < bytes.size()) {
    const size_t end = bytes.find('\n', at);
    const size_t next = end == std::string::npos ? bytes.size() : end + 1;
    const std::string_view line(bytes.data() + at, next - at);
    if (line == "\r\n" || line == "\n") break;  // the end of the header
    const bool continuation = line[0] == ' ' || line[0] == '\t';
    if (!continuation) dropping = line.size() >= 4 && g_ascii_strncasecmp(line.data(), "bcc:", 4) == 0;
    if (!dropping) out.append(line);
    at = next;
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

}  // namespace smtp_session_detail

class SMTPSession::Impl : public std::enable_shared_from_this<SMTPSession::Impl> {
 public:
  std::mutex mutex;
  std::string hostname;
  int port = 465;
  std::string username;
  std::string password;
  MailConnectionType connectionType = MailConnectionType::TLS;
  std::string trustAnchorFile;
  double timeout = 30;
  DispatchQueue callbackQueue = DispatchQueue::main();
  std::shared_ptr<DispatchQueue> worker = DispatchQueue::serial("mail.smtp.session");
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

  std::optional<MailError> send(const std::vector<uint8_t>& bytes) {
    std::unique_lock<std::mutex> lock(mutex);
    const bool implicitTLS = connectionType == MailConnectionType::TLS;
    const std::string host = hostname;
    const int serverPort = port;
    const std::string user = username;
    const std::string secret = password;
    const bool startTLS = connectionType == MailConnectionType::StartTLS;
    const std::string anchor = trustAnchorFile;
    const double seconds = timeout;
    lock.unlock();
    vmime::shared_ptr<vmime::net::transport> transport;
    try {
      // Read for the envelope only: what goes out is the caller's bytes as they
      // are, less the Bcc field.
      auto message = vmime::make_shared<vmime::message>();
      const std::string raw(bytes.begin(), bytes.end());
      message->parse(raw);
      auto header = message->getHeader();
      vmime::mailboxList recipients;
      for (const char* name : {vmime::fields::TO, vmime::fields::CC, vmime::fields::BCC})
        smtp_session_detail::addMailboxes(*header, name, recipients);
      auto fromField = header->findField(vmime::fields::FROM);
      auto from = fromField ? fromField->getValue<vmime::mailbox>() : nullptr;
      if (!from || from->isEmpty() || recipients.isEmpty())
        return MailError{MailErrorCode::Parse, "the message has no From or no recipient"};

      auto session = vmime::net::session::create();
      transport = session->getTransport(
          vmime::utility::url(implicitTLS ? "smtps" : "smtp", host, static_cast<vmime::port_t>(serverPort)),
          vmime::make_shared<smtp_session_detail::PlainAuthenticator>());
      transport->setProperty("options.need-authentication", true);
      transport->setProperty("options.sasl", true);
      transport->setProperty("options.sasl.fallback", false);
      transport->setProperty("auth.username", user);
      transport->setProperty("auth.password", secret);
      if (startTLS) {
        transport->setProperty("connection.tls", true);
        transport->setProperty("connection.tls.required", true);
      }
      transport->setCertificateVerifier(vmime::make_shared<mail_kit::CertificateVerifier>(anchor));
      transport->setTimeoutHandlerFactory(vmime::make_shared<mail_kit::TimeoutHandlerFactory>(seconds, cancelled));
      transport->connect();
      std::string sent = smtp_session_detail::withoutBcc(raw);
      // VMime ends the data with CRLF "." CRLF of its own: the message's last line
      // end is that CRLF.
      if (sent.size() >= 2 && sent.compare(sent.size() - 2, 2, "\r\n") == 0) sent.resize(sent.size() - 2);
      vmime::utility::inputStreamStringAdapter stream(sent);
      transport->send(*from, recipients, stream, sent.size());
      transport->disconnect();
    } catch (const vmime::exception& failure) {
      try {
        if (transport && transport->isConnected()) transport->disconnect();
      } catch (const vmime::exception&) {
      }
      return smtp_session_detail::errorOf(failure);
    } catch (const std::exception& failure) {
      return MailError{MailErrorCode::Send, failure.what()};
    }
    return std::nullopt;
  }
};

SMTPSession::SMTPSession() : impl_(std::make_shared<Impl>()) {}
SMTPSession::~SMTPSession() = default;

#define QM_SMTP_SETTER(name, field, type)             \
  void SMTPSession::name(type value) {                \
    std::lock_guard<std::mutex> lock(impl_->mutex);   \
    impl_->field = std::move(value);                  \
  }
QM_SMTP_SETTER(setHostname, hostname, std::string)
QM_SMTP_SETTER(setPort, port, int)
QM_SMTP_SETTER(setUsername, username, std::string)
QM_SMTP_SETTER(setPassword, password, std::string)
QM_SMTP_SETTER(setConnectionType, connectionType, MailConnectionType)
QM_SMTP_SETTER(setTrustAnchorFile, trustAnchorFile, std::string)
QM_SMTP_SETTER(setTimeout, timeout, double)
#undef QM_SMTP_SETTER

void SMTPSession::setDispatchQueue(DispatchQueue queue) { impl_->callbackQueue = std::move(queue); }

void SMTPSession::sendMessage(std::vector<uint8_t> rfc822, Completion completion) {
  auto impl = impl_;
  impl->worker->async([impl, bytes = std::move(rfc822), completion = std::move(completion)]() mutable {
    std::optional<MailError> error = impl->send(bytes);
    impl->callbackQueue.async([completion = std::move(completion), error = std::move(error)]() mutable {
      if (completion) completion(std::move(error));
    });
  });
}
