#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/me/data/records/QMMessageChannel.h"
#include "app/me/data/records/QMMessageInfor.h"

struct HttpResponse;

// The message centre's service: the unit's channels, a channel's pages and a
// message's body from the mobile site, and the copies kept in "webApp.sqlite3" for
// offline use (the channels, every channel's first page, a read message's body).
// Every answer comes on the main thread; the message centre only shows it.
class MessageCentreFeed {
 public:
  static constexpr const char* kInstallTimeStampKey = "Install_TimeStamp";
  static constexpr const char* kChannelsPath = "apis/message/menus.jspx?clientType=IOS&unitid=%@";
  static constexpr const char* kPagePath =
      "apis/message/messageList.jspx?clientType=IOS&clientid=%@&areaid=%@&unitid=%@&cataid=%ld&cpage=%ld&time=%@";
  static constexpr const char* kDetailPath = "apis/message/messageDetail.jspx?clientType=IOS&clientid=%@&id=%ld";

  using Channels = std::vector<std::shared_ptr<QMMessageChannel>>;
  using Messages = std::vector<std::shared_ptr<QMMessageInfor>>;

  // One page of a channel: fetched and parsed, its messages and the total the
  // service announced.
  struct Page {
    bool fetched = false;
    Messages messages;
    int64_t total = 0;
  };

  // The host of the area's mobile-site services, with its scheme.
  static std::string mobileSiteHost();
  // The address of a channel's page, and of a message's body.
  static std::string pageAddress(const QMMessageChannel& channel, int64_t page);
  static std::string detailAddress(const QMMessageInfor& message);
  // A registered user is logged in (the channels that need a login open for one).
  static bool loggedIn();

  // The service's channels; none on any failure.
  static void fetchChannels(std::function<void(Channels)> answer);
  // The channels of a reply: status 200, a JSON object, "result" 1 and "msg" an
  // object whose "results" lists them; none otherwise.
  static Channels readChannels(const HttpResponse& response);
  // The channels kept, replaced by `channels`.
  static Channels storedChannels();
  static void storeChannels(const Channels& channels);

  // One page of the channel, fetched on a worker.
  static void fetchPage(const QMMessageChannel& channel, int64_t page, std::function<void(Page)> answer);
  // The channel's first page kept, replaced by `messages`.
  static Messages storedFirstPage(int64_t channelId);
  static void storeFirstPage(int64_t channelId, const Messages& messages);

  // A message's body; nothing when the reply does not count (the rules of readChannels).
  static void fetchBody(const QMMessageInfor& message, std::function<void(std::optional<std::string>)> answer);
  static std::optional<std::string> readBody(const HttpResponse& response);
  // The message is read, with its body: so it is, and so it is kept.
  static void markRead(QMMessageInfor& message, const std::string& body);
};
