/*
 * Calls the service's route handlers in process, gathers the commands in their answers and the
 * pushes of the data folder, and holds them against the table of EdgeReaders. The fixture supplies
 * the data folder and a scratch state folder, and whatTheServiceSends turns both into one list of
 * payloads. The first test expects that list to agree with the readers and each reader to be heard
 * from. The second feeds in a small page and message file with misspelled keys, to show that the
 * check does report them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/EdgeReaders.h"
#include "platform/core/Json.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"
#include "service/ServiceSettings.h"
#include "tests/app/shell/EdgeKeysCheck.h"

// The keys the local service sends where JSON reaches the client (its pages'
// commands, its pushes' bodies) against the keys each edge's parser reads.

namespace {

namespace edge_fs = std::filesystem;

// Without the variable, paths are relative to the working directory, so the tests then have to run
// from the source root.
std::string sourceDir() {
  const char* source = std::getenv("QM_SOURCE_DIR");
  return source ? source : ".";
}

// A file that cannot be opened gives an empty string, not an error; the failure shows only when
// the text is parsed or counted.
std::string fileText(const edge_fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the first of equal lines and their order. Pages are asked for twice, signed in and not, so
// one wrong key can be reported twice in the same words.
std::vector<std::string> unique(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  std::set<std::string> seen;
  for (const auto& line : lines)
    if (seen.insert(line).second) kept.push_back(line);
  return kept;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += "\n  " + line;
  return text;
}

// Every page of the service's routes, answered to a signed-in user and to nobody,
// and the sample pushes of its data folder.
class EdgeKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = edge_fs::path(sourceDir()) / "service" / "data";
    // The process id keeps test processes running side by side apart; the folder is emptied first
    // in case an earlier process with the same id left one behind.
    state_ = edge_fs::temp_directory_path() / ("edge-keys-" + std::to_string(::getpid()));
    edge_fs::remove_all(state_);
    edge_fs::create_directories(state_);
  }
  void TearDown() override { edge_fs::remove_all(state_); }

  // Failures are recorded with EXPECT and an early return, because gtest's ASSERT macros cannot be
  // used in a function that returns a value.
  std::vector<SentPayload> whatTheServiceSends() {
    std::string error;
    auto settings = ServiceSettings::read(data_.string(), error);
    EXPECT_TRUE(settings) << error;
    auto database = ServiceDatabase::open(data_.string(), state_.string(), error);
    EXPECT_TRUE(database) << error;
    std::vector<SentPayload> sent;
    if (!settings || !database) return sent;
    const double now = 1767225600;
    ServiceContext context{*settings, *database, std::string(), [now] { return now; }, state_.string(), [] { return 0; }};
    // The session ends 3600 after the fixed clock given to the handlers, so it cannot expire
    // during the run, whatever the real time is.
    const std::string session = database->createSession("80001", now + 3600);
    const ServiceRoutes routes = ServiceRoutes::standard();
    size_t pages = 0;
    for (const auto& [role, path] : routes.paths()) {
      const ServiceRoutes::Route* route = routes.find(role, path);
      // Only routes without signing are called, as the requests built here carry no signature.
      if (!route || route->signing != ServiceRoutes::Signing::None) continue;
      for (const bool signedIn : {true, false}) {
        ServiceRequest request;
        request.method = "GET";
        request.host = settings->hostOf(role);
        request.role = role;
        request.path = path;
        if (signedIn) request.cookies[settings->sessionCookie] = session;
        const ServiceAnswer answer = route->handler(request, context);
        // Answers with neither marker are left out of the page count, so the count covers only
        // pages that could hold a command.
        if (answer.body.find("data-bridge-name") == std::string::npos &&
            answer.body.find("jsBridge.post") == std::string::npos)
          continue;
        ++pages;
        for (auto& one : commandsOfPage(answer.body, role + " " + path)) sent.push_back(std::move(one));
      }
    }
    // Without this, a run in which no page sent a command would add no page payload to the list,
    // and the key comparison would have nothing from the pages to disagree with.
    EXPECT_GT(pages, 0u) << "the service's pages send commands";
    const Json messages = Json::parse(fileText(data_ / "messages.json"), nullptr, false);
    for (auto& one : pushesOfMessages(messages, "messages.json")) sent.push_back(std::move(one));
    return sent;
  }

  edge_fs::path data_;
  edge_fs::path state_;
};

TEST_F(EdgeKeysTest, EveryKeyTheServiceSendsIsReadAndEveryRequiredKeyIsSent) {
  const std::vector<SentPayload> sent = whatTheServiceSends();
  const auto mismatches = unique(edgeKeyMismatches(sent, EdgeReaders::all()));
  EXPECT_TRUE(mismatches.empty()) << joined(mismatches);
  // What the service sends that no parser of the table reads (the handlers read it
  // themselves), for whoever adds a parser next.
  std::map<std::string, std::set<std::string>> unread;
  for (const SentPayload& one : sent) {
    const bool paired = std::any_of(EdgeReaders::all().begin(), EdgeReaders::all().end(),
                                    [&](const EdgeReader& reader) { return reader.sender == one.sender; });
    // Senders found in the table are covered by the mismatch check above; this loop only collects
    // the rest for printing and fails nothing.
    if (paired) continue;
    // The entry is made before the payload is looked at, so a sender whose payload is no object is
    // still printed, with no keys.
    auto& keys = unread[one.sender];
    if (one.payload.is_object())
      for (const auto& [key, value] : one.payload.items()) keys.insert(key);
  }
  for (const auto& [sender, keys] : unread) {
    std::string line = sender + ":";
    for (const auto& key : keys) line += " " + key;
    std::cout << "read by its handler: " << line << "\n";
  }
  // Each edge is heard from: a sender of the service sends what its parser reads.
  for (const EdgeReader& reader : EdgeReaders::all()) {
    // Needed as a check of its own, since edgeKeyMismatches passes over a reader whose sender does
    // not occur in the list.
    const bool heard = std::any_of(sent.begin(), sent.end(), [&](const SentPayload& one) { return one.sender == reader.sender; });
    EXPECT_TRUE(heard) << reader.sender << " (" << reader.reader << ") is sent by no page or push of the service";
  }
}

// A page and a push that spell a key otherwise than the client reads it: each side's
// key is named.
TEST_F(EdgeKeysTest, AKeySpelledOtherwiseOnOneSideIsNamed) {
  const edge_fs::path fixture = edge_fs::path(sourceDir()) / "tests" / "app" / "shell" / "edge-fixture";
  std::vector<SentPayload> sent = commandsOfPage(fileText(fixture / "page.html"), "page.html");
  for (auto& one : pushesOfMessages(Json::parse(fileText(fixture / "messages.json")), "messages.json"))
    sent.push_back(std::move(one));
  // Stops here if a payload was not picked up; the lines compared below would then differ for a
  // reason other than spelling.
  ASSERT_EQ(sent.size(), 4u) << "the fixture's two elements, its post and its push";
  const auto mismatches = unique(edgeKeyMismatches(sent, EdgeReaders::all()));
  // The order matters: readers follow the table, and each reader's unread keys come before its
  // missing required ones. The misspelled "noticeID" gives two lines because "noticeId" is
  // required, while "imgURL" gives one. "config.lightUnabled" appears as a dotted path because the
  // reader asks for keys beneath "config".
  const std::vector<std::string> expected = {
      "CLIENT_SHARE_ITEM from page.html: \"imgURL\" is sent, ShareListViewController reads no such key",
      "CLIENT_BARCODE_SCANNER from page.html: \"config.lightUnabled\" is sent, BookScanController reads no such key",
      "push 30 from messages.json message 9002: \"noticeID\" is sent, pushed notice reads no such key",
      "push 30: pushed notice requires \"noticeId\", which no page or push sends",
  };
  EXPECT_EQ(mismatches, expected) << joined(mismatches);
}

}  // namespace
