// The mail servers of `scripts/run`: Dovecot and the SMTP peer of the mail tests
// on loopback, with a mailbox for one user and a first message in its INBOX.
//   mail-peer --port-file FILE [--user ADDRESS] [--password TEXT]
// Writes "imap=<port> smtp=<port> anchor=<PEM file>" to FILE once both answer and
// runs until SIGINT or SIGTERM; the servers end with it.
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/MailServer.h"

namespace {

const char* option(int argc, char** argv, const char* name, const char* fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const char* portFile = option(argc, argv, "--port-file", nullptr);
  const std::string user = option(argc, argv, "--user", "demo@client.test");
  const std::string password = option(argc, argv, "--password", "demo-mail");
  if (!portFile) {
    std::fprintf(stderr, "usage: mail-peer --port-file FILE [--user ADDRESS] [--password TEXT]\n");
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  MailServer server;
  if (!server.ok() || !server.addUser(user, password)) {
    std::fprintf(stderr, "mail-peer: the mail servers did not start:\n%s\n", server.logTail().c_str());
    return 1;
  }
  server.addMessage(user, "INBOX",
                    "From: Library <library@client.test>\r\nTo: " + user +
                        "\r\nSubject: Welcome\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8"
                        "\r\n\r\nYour mailbox is ready.\r\n");
  {
    std::ofstream out(portFile);
    out << "imap=" << server.imapPort() << " smtp=" << server.smtpPort() << " anchor=" << server.trustAnchorFile()
        << "\n";
  }
  int received = 0;
  sigwait(&stopSignals, &received);
  return 0;
}
