#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kits/chat/internal/XmlNode.h"

class EMMessage;

namespace chat_detail {

class ChatEngine;

// The messages that came while the account was away, from the server's
// archives (the account's own, then each group's), read page by page after the
// last archive id this device has seen, and from its offline store, which a
// server that keeps one hands over at the initial presence, before it answers
// the first query. New ones are stored and reported as offline messages with
// the time the server stamped; the end of the last archive is reported once per
// session. Results are taken only from the archive that was asked and for our query.
class ArchiveSync {
 public:
  explicit ArchiveSync(ChatEngine& engine);

  // Link thread. `archives`: the room addresses to read after the account's own.
  void start(const std::vector<std::string>& archives);
  // A room joined later in the session: its archive is read too (no end marker).
  void addArchive(const std::string& roomJid);
  void sessionEnded();
  // A <message> holding an archive result; false when it was not ours.
  bool handleResult(const XmlNode& stanza);
  // The archive id of a live message ("" for the account's own archive).
  void liveArchiveId(const std::string& archiveJid, const std::string& id);
  // A one-to-one message that the server's offline store kept for the account,
  // known by the server's delay stamp while a sync runs: taken as an offline
  // message and reported with the sync's next page. False for any other
  // message, which is live.
  bool takeKept(const XmlNode& message);

  static std::string settingKey(const std::string& archiveJid);

 private:
  struct Query {
    std::string archiveJid;  // "" for the account's own
    std::string queryId;
    std::vector<XmlNode> results;
    int pages = 0;
  };

  void next();
  void requestPage(const std::string& after);
  void pageDone(const XmlNode* reply);
  void takeResult(const XmlNode& forwarded, const std::string& archiveId);
  // A message of the account's own archive or offline store, with its time.
  void takeOwn(const XmlNode& message, int64_t timestamp);
  // Tells the delegates of the page's messages and commands.
  void reportPage();
  void finishSession();

  ChatEngine& engine_;
  std::deque<std::string> queue_;
  std::optional<Query> current_;
  bool running_ = false;
  bool reportEnd_ = false;
  uint64_t generation_ = 0;
  std::vector<std::shared_ptr<EMMessage>> received_;
  std::vector<std::shared_ptr<EMMessage>> pageMessages_;
  std::vector<std::shared_ptr<EMMessage>> pageCommands_;
};

}  // namespace chat_detail
