/*
 * Feeds hand-built HTTP replies to the two readers of MessageCentreFeed, one for the channel list
 * and one for a message body. Both accept a reply under the same conditions, so one table of
 * refused replies runs through both, and the other tests cover how accepted values are read. No
 * request is sent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/me/data/MessageCentreFeed.h"
#include "platform/net/HttpResponse.h"

namespace {

// The status and the transport error are set separately, so a case can pair status 200 and a good
// body with a failed transport, which must still be refused.
HttpResponse messageCentreReply(int status, const std::string& body, int errorCode = NetError::kNone) {
  HttpResponse response;
  response.statusCode = status;
  response.body.assign(body.begin(), body.end());
  response.errorCode = errorCode;
  return response;
}

// The first channel sends its id and flag as numbers, the second sends both as text, so one reply
// covers both forms.
const std::string kTwoChannels =
    R"({"result":1,"msg":{"results":[{"id":7,"name":"通知","needLogin":0},{"id":"12","name":"馆内","needLogin":"true"}]}})";

// The reply rules both reads share: a reply that does not count gives nothing.
TEST(MessageCentreFeedTest, OnlyACountingReplyGivesChannelsOrABody) {
  // The cases with a wrong or absent result still carry channels and a body, so nothing but the
  // result can be the reason they are refused.
  const struct {
    const char* what;
    HttpResponse response;
  } refused[] = {
      {"a server error", messageCentreReply(500, kTwoChannels)},
      {"a transport failure", messageCentreReply(200, kTwoChannels, NetError::kTimedOut)},
      {"an empty body", messageCentreReply(200, "")},
      {"no JSON", messageCentreReply(200, "<html>")},
      {"a result other than 1", messageCentreReply(200, R"({"result":0,"msg":{"results":[{"id":1}],"body":"b"}})")},
      {"no result", messageCentreReply(200, R"({"msg":{"results":[{"id":1}],"body":"b"}})")},
      {"msg no object", messageCentreReply(200, R"({"result":1,"msg":[{"id":1}]})")},
  };
  for (const auto& c : refused) {
    EXPECT_TRUE(MessageCentreFeed::readChannels(c.response).empty()) << c.what;
    EXPECT_FALSE(MessageCentreFeed::readBody(c.response)) << c.what;
  }
}

TEST(MessageCentreFeedTest, ChannelsReadTheirIdTitleAndLoginNeedInAnyForm) {
  const auto channels = MessageCentreFeed::readChannels(messageCentreReply(200, kTwoChannels));
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(channels[0]->channelId, 7);
  EXPECT_EQ(channels[0]->channelTitle, "通知");
  EXPECT_FALSE(channels[0]->needLogin);
  EXPECT_EQ(channels[1]->channelId, 12) << "an id sent as text";
  EXPECT_TRUE(channels[1]->needLogin) << "a flag sent as text";
  // An accepted reply whose msg has no results gives an empty list, the same as a refused one.
  EXPECT_TRUE(MessageCentreFeed::readChannels(messageCentreReply(200, R"({"result":1,"msg":{}})")).empty());
}

// An accepted reply without a body member reads as an empty string, whereas a refused reply has no
// value. Text comes back unquoted; an object or number comes back as its JSON, so 42 reads as
// "42".
TEST(MessageCentreFeedTest, ABodyIsTheTextOrTheCompactJsonOfItsMember) {
  const struct {
    const char* body;
    std::string read;
  } cases[] = {
      {R"({"result":1,"msg":{"body":"<p>今天闭馆</p>"}})", "<p>今天闭馆</p>"},
      {R"({"result":1,"msg":{"body":{"kind":2}}})", R"({"kind":2})"},
      {R"({"result":1,"msg":{"body":42}})", "42"},
      {R"({"result":1,"msg":{}})", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageCentreFeed::readBody(messageCentreReply(200, c.body)), c.read) << c.body;
  }
}

}  // namespace
