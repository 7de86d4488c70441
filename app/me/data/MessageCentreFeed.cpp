#include "app/me/data/MessageCentreFeed.h"

#include <tuple>

#include "app/foundation/ConfigUtil.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/webAppSqlite.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/system/DeviceIdentifier.h"

namespace message_centre_feed_detail {

// A reply counts with status 200, a body, a JSON object, `result` 1 and `msg` an object.
const Json* replyMsg(const HttpResponse& response, Json& holder) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return nullptr;
  auto parsed = parseJsonLenient(response.bodyText());
  if (!parsed || !parsed->is_object()) return nullptr;
  holder = std::move(*parsed);
  const Json* result = DictionaryValues::member(holder, "result");
  const Json* msg = DictionaryValues::member(holder, "msg");
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return nullptr;
  return msg;
}

std::string text(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  if (!value) return "";
  if (value->is_object() || value->is_array()) return jsonCompact(*value);
  return JsonValues::text(*value).value_or("");
}

}  // namespace message_centre_feed_detail

std::string MessageCentreFeed::mobileSiteHost() {
  return "http://" + ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
}

bool MessageCentreFeed::loggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

std::string MessageCentreFeed::pageAddress(const QMMessageChannel& channel, int64_t page) {
  const std::string time = NSUserDefaults::standardUserDefaults().stringForKey(kInstallTimeStampKey).value_or("");
  std::string address = mobileSiteHost() + "/" +
                        stringWithFormat(kPagePath, DeviceIdentifier::signInHash(),
                                         BaseUserConfigInfo::getAreaIDString(), BaseUserConfigInfo::getppFidString(),
                                         static_cast<long>(channel.channelId), static_cast<long>(page), time);
  if (loggedIn()) address += stringWithFormat("&uid=%@", BaseUserConfigInfo::getUserUID());
  return address;
}

std::string MessageCentreFeed::detailAddress(const QMMessageInfor& message) {
  std::string address = mobileSiteHost() + "/" +
                        stringWithFormat(kDetailPath, DeviceIdentifier::signInHash(), static_cast<long>(message.infoID));
  if (loggedIn()) address += stringWithFormat("&receiver=%@", BaseUserConfigInfo::getUserUID());
  return address;
}

// --- Channels ---------------------------------------------------------------------

void MessageCentreFeed::fetchChannels(std::function<void(Channels)> answer) {
  HttpRequest request(mobileSiteHost() + "/" + stringWithFormat(kChannelsPath, BaseUserConfigInfo::getppFidString()));
  HttpClient::shared().sendAsync(std::move(request), [answer = std::move(answer)](HttpResponse response) {
    answer(readChannels(response));
  });
}

MessageCentreFeed::Channels MessageCentreFeed::readChannels(const HttpResponse& response) {
  namespace d = message_centre_feed_detail;
  Json reply;
  Channels channels;
  const Json* msg = d::replyMsg(response, reply);
  const Json* results = msg ? DictionaryValues::member(*msg, "results") : nullptr;
  if (!results || !results->is_array()) return channels;
  for (const Json& item : *results) {
    auto channel = std::make_shared<QMMessageChannel>();
    if (const Json* id = DictionaryValues::member(item, "id")) channel->channelId = JsonValues::integer(*id);
    channel->channelTitle = d::text(item, "name");
    if (const Json* flag = DictionaryValues::member(item, "needLogin")) channel->needLogin = JsonValues::flag(*flag);
    channels.push_back(channel);
  }
  return channels;
}

MessageCentreFeed::Channels MessageCentreFeed::storedChannels() {
  webAppSqlite store;
  return store.enumMessageChannelWithCondition() ? recordsOf<QMMessageChannel>(store.arrayData) : Channels{};
}

void MessageCentreFeed::storeChannels(const Channels& channels) {
  webAppSqlite store;
  store.createWebAppSqlite();
  store.createTableMessageChannel();  // so that the drop finds it
  store.clearAllChannelInforsInTable();
  store.createTableMessageChannel();
  store.saveMessageChannelInArray(channels);
}

// --- Pages ------------------------------------------------------------------------

void MessageCentreFeed::fetchPage(const QMMessageChannel& channel, int64_t page, std::function<void(Page)> answer) {
  MainQueueReply::run(
      DispatchQueue::global(),
      [address = pageAddress(channel, page)] {
        jsonParser parser;
        parser.setRequestUrl(address);
        Page fetched;
        fetched.fetched = parser.parse() == 0;
        fetched.messages = recordsOf<QMMessageInfor>(parser.infoArray());
        fetched.total = parser.totalResultPages();
        return fetched;
      },
      std::move(answer));
}

MessageCentreFeed::Messages MessageCentreFeed::storedFirstPage(int64_t channelId) {
  webAppSqlite store;
  return store.enumMessageInforsWithCondition(channelId) ? recordsOf<QMMessageInfor>(store.arrayData) : Messages{};
}

void MessageCentreFeed::storeFirstPage(int64_t channelId, const Messages& messages) {
  webAppSqlite store;
  store.createWebAppSqlite();
  store.createTableMessageList();
  store.clearMessageInforsWithCondition(channelId);
  store.saveMessageInforInArray(messages);
}

// --- One message ------------------------------------------------------------------

void MessageCentreFeed::fetchBody(const QMMessageInfor& message,
                                  std::function<void(std::optional<std::string>)> answer) {
  HttpClient::shared().sendAsync(HttpRequest(detailAddress(message)),
                                 [answer = std::move(answer)](HttpResponse response) { answer(readBody(response)); });
}

std::optional<std::string> MessageCentreFeed::readBody(const HttpResponse& response) {
  Json reply;
  const Json* msg = message_centre_feed_detail::replyMsg(response, reply);
  if (!msg) return std::nullopt;
  return message_centre_feed_detail::text(*msg, "body");
}

void MessageCentreFeed::markRead(QMMessageInfor& message, const std::string& body) {
  message.msgBody = body;
  message.unReadFlag = 0;
  webAppSqlite store;
  store.upadeMessageBodyAndUnreadStatusWithInfor(&message);
}
