#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <httplib.h>

#include "service/LocalService.h"
#include "platform/core/Json.h"
#include "service/PasswordHash.h"
#include "service/routes/ChatRoutes.h"
#include "service/routes/ServiceChatAccounts.h"

namespace {

volatile std::sig_atomic_t gServiceStopSignal = 0;

void onServiceSignal(int signal) { gServiceStopSignal = signal; }

void printServiceUsage() {
  std::puts(
      "Usage: local-service [options]\n"
      "\n"
      "The local stand-in for the servers the client talks to, on 127.0.0.1.\n"
      "\n"
      "Options:\n"
      "  --data DIR        service.json and the JSON fixtures (default: service/data)\n"
      "  --state DIR       where its database lives (default: DIR of --data/../state)\n"
      "  --books DIR       the sample books it serves for downloads\n"
      "  --port N          the port (default: a free one)\n"
      "  --port-file FILE  write the port there once listening\n"
      "  --chat-peer PORT  the control port of scripts/run's chat server (chat-peer):\n"
      "                    logins then carry chat accounts registered there, and\n"
      "                    the groups' chats are rooms made there\n"
      "  --hash-password   read a password from the standard input and print its\n"
      "                    stored form (for users.json)\n"
      "  --help            this text\n"
      "\n"
      "It prints \"local-service: listening on http://127.0.0.1:PORT\" and serves until\n"
      "it gets SIGINT or SIGTERM.");
}

const char* serviceOption(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  }
  return nullptr;
}

// The chat peer's control requests: true when it answered 200.
bool postToChatPeer(int port, const char* path, const Json& body) {
  httplib::Client peer("127.0.0.1", port);
  peer.set_connection_timeout(5);
  peer.set_read_timeout(30);
  const auto answer = peer.Post(path, body.dump(), "application/json");
  return answer && answer->status == 200;
}

// Every user of the fixtures gets a chat account at once, so that messages to users
// who have not logged in yet reach an account (their passwords come with their logins).
void registerChatAccounts(const std::string& dataFolder) {
  std::ifstream in(dataFolder + "/users.json");
  std::stringstream text;
  text << in.rdbuf();
  const Json users = parseJsonLenient(text.str()).value_or(Json::array());
  if (!users.is_array()) return;
  for (const Json& user : users) {
    if (!user.is_object() || !user.contains("uid") || !user.at("uid").is_string()) continue;
    const std::string uid = user.at("uid").get<std::string>();
    if (!ServiceChatAccounts::accountFor(uid))
      std::fprintf(stderr, "local-service: the chat account of %s was not registered\n", uid.c_str());
  }
}

void useChatPeer(int port) {
  ServiceChatAccounts::setKeeper([port](const std::string& account, const std::string& password) {
    return postToChatPeer(port, "/accounts", Json{{"account", account}, {"password", password}});
  });
  ServiceChatRooms::setMaker([port](const ServiceChatRoom& room) {
    return postToChatPeer(port, "/rooms",
                          Json{{"id", room.id},
                               {"subject", room.subject},
                               {"description", room.description},
                               {"owner", room.owner},
                               {"members", room.members}});
  });
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      printServiceUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--hash-password") == 0) {
      std::string password;
      std::getline(std::cin, password);
      std::puts(PasswordHash::make(password).c_str());
      return 0;
    }
  }
  LocalService::Options options;
  options.dataFolder = serviceOption(argc, argv, "--data") ? serviceOption(argc, argv, "--data") : "service/data";
  options.stateFolder =
      serviceOption(argc, argv, "--state") ? serviceOption(argc, argv, "--state") : options.dataFolder + "/../state";
  if (const char* books = serviceOption(argc, argv, "--books")) options.booksFolder = books;
  if (const char* port = serviceOption(argc, argv, "--port")) options.port = std::atoi(port);
  options.log = [](const std::string& line) {
    std::printf("local-service: %s\n", line.c_str());
    std::fflush(stdout);
  };

  if (const char* chatPeer = serviceOption(argc, argv, "--chat-peer")) {
    useChatPeer(std::atoi(chatPeer));
    registerChatAccounts(options.dataFolder);
  }

  std::signal(SIGINT, onServiceSignal);
  std::signal(SIGTERM, onServiceSignal);
  std::signal(SIGPIPE, SIG_IGN);
  std::string error;
  auto service = LocalService::start(options, error);
  if (!service) {
    std::fprintf(stderr, "local-service: %s\n", error.c_str());
    return 1;
  }
  if (const char* portFile = serviceOption(argc, argv, "--port-file")) {
    if (FILE* file = std::fopen(portFile, "w")) {
      std::fprintf(file, "%d\n", service->port());
      std::fclose(file);
    }
  }
  std::printf("local-service: listening on %s%s\n", service->baseUrl().c_str(),
              service->rebuiltDatabase() ? " (database made from the fixtures)" : "");
  std::fflush(stdout);
  while (gServiceStopSignal == 0) pause();
  service->stop();
  return 0;
}
