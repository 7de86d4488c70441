/*
 * Runs a small TLS server on a loopback port. The constructor makes the certificate and starts one
 * accept thread, which gives each connection a thread of its own in serve(). FETCH commands on all
 * connections draw from one queue of answers; `mutex_` guards that queue and, while the accept
 * thread runs, the lists of sockets and threads. The destructor wakes the accept thread through a
 * pipe and shuts the sockets down, so that blocked reads return before the threads are joined.
 */
#include "tests/support/ScriptedImapPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace scripted_imap_detail {

SSL_CTX* contextOf(void* context) { return static_cast<SSL_CTX*>(context); }

// Empty bytes count as sent without a call to SSL_write, so a scripted answer with no bytes still
// reaches its close or silent step.
bool sendAll(SSL* ssl, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const int n = SSL_write(ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// One line without its CRLF; false when the connection ended.
bool readLine(SSL* ssl, std::string& buffer, std::string& line) {
  // `buffer` outlives the call, as one read may bring several lines or a part of one: from "A1
  // NOOP\r\nA2 LO" this call gives "A1 NOOP" and leaves "A2 LO" for the next.
  for (;;) {
    const size_t end = buffer.find("\r\n");
    if (end != std::string::npos) {
      line = buffer.substr(0, end);
      buffer.erase(0, end + 2);
      return true;
    }
    char chunk[4096];
    const int n = SSL_read(ssl, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(n));
  }
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace scripted_imap_detail

// Only the untagged part; serve() adds the tagged OK. Message 1 with UID 7 agrees with the "1
// EXISTS" and "UIDNEXT 8" that serve() answers to SELECT, so these change together.
std::string ScriptedImapPeer::goodFetch() {
  return "* 1 FETCH (UID 7 FLAGS (\\Seen) ENVELOPE (\"Tue, 15 Dec 2026 08:30:00 +0800\" \"good\" "
         "((\"Ann\" NIL \"ann\" \"mail.test\")) ((\"Ann\" NIL \"ann\" \"mail.test\")) "
         "((\"Ann\" NIL \"ann\" \"mail.test\")) ((\"Bob\" NIL \"bob\" \"mail.test\")) NIL NIL NIL \"<g@mail.test>\") "
         "BODYSTRUCTURE (\"text\" \"plain\" (\"charset\" \"utf-8\") NIL NIL \"7bit\" 4 1 NIL NIL NIL NIL))\r\n";
}

ScriptedImapPeer::ScriptedImapPeer() {
  // Writes to a connection the client has dropped fail instead of ending the tests.
  ::signal(SIGPIPE, SIG_IGN);
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-imap-peer-XXXXXX").string();
  // An early return from here on leaves `ok_` false and the later members at their defaults, which
  // the destructor checks before it releases them.
  if (!mkdtemp(pattern.data())) return;
  folder_ = pattern;
  if (!authority_.write(folder_, "Scripted peer authority", "localhost", "DNS:localhost,IP:127.0.0.1")) return;
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (!context) return;
  context_ = context;
  if (SSL_CTX_use_certificate_file(context, authority_.certFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, authority_.keyFile.c_str(), SSL_FILETYPE_PEM) != 1)
    return;
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one at bind; getsockname() writes it back into
  // `address` for `port_`.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      ::pipe(wakeup_) != 0)
    return;
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { acceptLoop(); });
  ok_ = true;
}

ScriptedImapPeer::~ScriptedImapPeer() {
  stopping_ = true;
  if (wakeup_[1] >= 0) (void)!::write(wakeup_[1], "x", 1);
  // Once this thread has ended no connection is added, so the loops below can walk the lists
  // without the lock.
  if (acceptor_.joinable()) acceptor_.join();
  {
    // The block frees the lock before the joins, since serve() takes it at its end.
    std::lock_guard<std::mutex> lock(mutex_);
    for (int fd : openSockets_) ::shutdown(fd, SHUT_RDWR);
  }
  for (std::thread& connection : connections_) connection.join();
  // Closed only after the joins: until then a connection thread may still use the descriptor.
  for (int fd : openSockets_) ::close(fd);
  for (int fd : {listener_, wakeup_[0], wakeup_[1]})
    if (fd >= 0) ::close(fd);
  if (context_) SSL_CTX_free(scripted_imap_detail::contextOf(context_));
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

// Replaces what is left of an earlier script instead of adding to it.
void ScriptedImapPeer::script(std::vector<Answer> answers) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_ = std::move(answers);
}

bool ScriptedImapPeer::nextAnswer(Answer& answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (answers_.empty()) return false;
  answer = answers_.front();
  answers_.erase(answers_.begin());
  return true;
}

void ScriptedImapPeer::acceptLoop() {
  while (!stopping_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {wakeup_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) <= 0) continue;
    // Looked at before the listener, so a client that is waiting when the end begins is not
    // accepted.
    if (fds[1].revents) return;
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    openSockets_.push_back(fd);
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void ScriptedImapPeer::serve(int fd) {
  namespace detail = scripted_imap_detail;
  SSL* ssl = SSL_new(detail::contextOf(context_));
  SSL_set_fd(ssl, fd);
  std::string buffer;
  std::string line;
  bool open = SSL_accept(ssl) == 1 && detail::sendAll(ssl, "* OK [CAPABILITY IMAP4rev1 UIDPLUS] scripted peer\r\n");
  while (open && !stopping_ && detail::readLine(ssl, buffer, line)) {
    // "a3 uid fetch 1 (FLAGS)" gives the tag "a3", sent back in its own case, and "UID FETCH 1
    // (FLAGS)" to compare. A line without a space is all tag and gets the plain OK.
    const size_t space = line.find(' ');
    const std::string tag = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : detail::upper(line.substr(space + 1));
    std::string reply;
    if (rest.rfind("CAPABILITY", 0) == 0) {
      reply = "* CAPABILITY IMAP4rev1 UIDPLUS\r\n" + tag + " OK done\r\n";
    } else if (rest.rfind("LIST", 0) == 0) {
      reply = "* LIST (\\Noselect) \"/\" \"\"\r\n" + tag + " OK done\r\n";
    } else if (rest.rfind("SELECT", 0) == 0 || rest.rfind("EXAMINE", 0) == 0) {
      reply = "* FLAGS (\\Seen \\Deleted)\r\n* 1 EXISTS\r\n* 0 RECENT\r\n* OK [UIDVALIDITY 1] ok\r\n"
              "* OK [UIDNEXT 8] ok\r\n" + tag + " OK [READ-WRITE] done\r\n";
    } else if (rest.rfind("LOGOUT", 0) == 0) {
      detail::sendAll(ssl, "* BYE bye\r\n" + tag + " OK done\r\n");
      break;
    } else if (rest.rfind("FETCH", 0) == 0 || rest.rfind("UID FETCH", 0) == 0) {
      Answer answer;
      if (nextAnswer(answer)) {
        // Leaving the loop here skips the tagged reply, so the client sees the connection end in
        // the middle of its command.
        if (!detail::sendAll(ssl, answer.bytes) || answer.close) break;
        if (answer.silent) {
          // Nothing more: the client's time-out or the peer's end closes it.
          while (!stopping_ && detail::readLine(ssl, buffer, line)) {
          }
          break;
        }
        reply = tag + " OK done\r\n";
      } else {
        reply = goodFetch() + tag + " OK done\r\n";
      }
    } else {
      reply = tag + " OK done\r\n";
    }
    open = detail::sendAll(ssl, reply);
  }
  SSL_shutdown(ssl);
  SSL_free(ssl);
  // SSL_free() does not close a descriptor given by SSL_set_fd(). It is only shut down here and
  // stays listed for the destructor to close, so its number cannot be reused meanwhile.
  std::lock_guard<std::mutex> lock(mutex_);
  ::shutdown(fd, SHUT_RDWR);
}
