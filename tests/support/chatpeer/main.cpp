// The chat server of `scripts/run`: the tests' loopback Prosody, with a small
// control port on 127.0.0.1 through which the local service registers the users'
// chat accounts and makes the groups' rooms (local-service --chat-peer PORT).
//   chat-peer --settings-file FILE
// Writes the client's chat settings to FILE once the server answers, as a JSON
// object {"domain", "serverHost", "serverPort", "conferenceDomain", "uploadDomain",
// "trustAnchorFile", "controlPort"} (client --chat-settings FILE reads it), and runs
// until SIGINT or SIGTERM; the server and its folder go with it. Control requests
// (POST, JSON bodies): "/accounts" {"account", "password"} and "/rooms" {"id",
// "subject", "description", "owner", "members"}; 200 when done, 500 when refused.
#include <signal.h>

#include <httplib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Json.h"
#include "tests/support/ChatServer.h"

namespace {

const char* chatPeerOption(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  return nullptr;
}

std::string chatPeerText(const Json& body, const char* key) {
  const auto found = body.find(key);
  return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  const char* settingsFile = chatPeerOption(argc, argv, "--settings-file");
  if (!settingsFile) {
    std::fprintf(stderr, "usage: chat-peer --settings-file FILE\n");
    return 2;
  }
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ChatServer server;
  if (!server.ok()) {
    std::fprintf(stderr, "chat-peer: the chat server did not start:\n%s\n", server.logTail().c_str());
    return 1;
  }
  std::mutex serverMutex;
  httplib::Server control;
  control.Post("/accounts", [&](const httplib::Request& request, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    const std::string account = body.is_object() ? chatPeerText(body, "account") : "";
    const std::string password = body.is_object() ? chatPeerText(body, "password") : "";
    std::lock_guard lock(serverMutex);
    const bool done = !account.empty() && !password.empty() && server.registerAccount(account, password);
    std::printf("chat-peer: account %s %s\n", account.c_str(), done ? "registered" : "refused");
    std::fflush(stdout);
    response.status = done ? 200 : 500;
  });
  control.Post("/rooms", [&](const httplib::Request& request, httplib::Response& response) {
    const Json body = Json::parse(request.body, nullptr, false);
    ChatServer::Room room;
    if (body.is_object()) {
      room.id = chatPeerText(body, "id");
      room.subject = chatPeerText(body, "subject");
      room.description = chatPeerText(body, "description");
      room.owner = chatPeerText(body, "owner");
      if (const auto members = body.find("members"); members != body.end() && members->is_array())
        for (const Json& member : *members)
          if (member.is_string()) room.members.push_back(member.get<std::string>());
    }
    std::lock_guard lock(serverMutex);
    const bool done = !room.id.empty() && !room.owner.empty() && server.createRoom(room);
    std::printf("chat-peer: room %s %s\n", room.id.c_str(), done ? "made" : "refused");
    std::fflush(stdout);
    response.status = done ? 200 : 500;
  });
  const int controlPort = control.bind_to_any_port("127.0.0.1");
  if (controlPort <= 0) {
    std::fprintf(stderr, "chat-peer: no control port\n");
    return 1;
  }
  std::thread controlThread([&control] { control.listen_after_bind(); });
  {
    const Json settings = {{"domain", server.domain()},
                           {"serverHost", ChatServer::host()},
                           {"serverPort", server.clientPort()},
                           {"conferenceDomain", server.conferenceDomain()},
                           {"uploadDomain", server.uploadDomain()},
                           {"trustAnchorFile", server.trustAnchorFile()},
                           {"controlPort", controlPort}};
    // Written aside and moved in place, so a reader never sees half of it.
    const std::string aside = std::string(settingsFile) + ".part";
    {
      std::ofstream out(aside);
      out << settings.dump() << "\n";
    }
    if (std::rename(aside.c_str(), settingsFile) != 0) {
      std::fprintf(stderr, "chat-peer: cannot write %s\n", settingsFile);
      control.stop();
      controlThread.join();
      return 1;
    }
  }
  std::printf("chat-peer: Prosody on 127.0.0.1:%d, control port %d\n", server.clientPort(), controlPort);
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  control.stop();
  controlThread.join();
  return 0;
}
