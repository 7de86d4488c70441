/*
 * Feeds tables of input to two static parsers of HttpServerMessage, with no socket or server
 * involved. parseRange sorts a range field into one of three outcomes for a body of a given size,
 * and parseHead splits a request head into path, query and headers. The table checks print their
 * input on failure, so a broken row can be told from the log.
 */
#include <gtest/gtest.h>

#include "platform/net/detail/HttpServerMessage.h"

namespace {

using net_detail::HttpServerMessage;

TEST(HttpServerMessageTest, OneByteRangeIsHonouredAndOthersGiveTheWholeBody) {
  using Kind = HttpServerMessage::RangeKind;
  // A range that can't be met is told apart from one that can't be understood: bytes=5000- on 4000
  // bytes is Unsatisfiable, while bytes=9-5 or a number past 64 bits falls back to Whole. A suffix
  // counts from the end, so bytes=-10 gives 4000 - 10 = 3990 up to 3999.
  const struct {
    const char* field;
    uint64_t size;
    Kind kind;
    uint64_t first, last;
  } cases[] = {
      {"bytes=100-199", 4000, Kind::Partial, 100, 199},
      {"bytes=3990-99999", 4000, Kind::Partial, 3990, 3999},  // cut at the end
      {"bytes=0-", 4000, Kind::Partial, 0, 3999},
      {"bytes=-10", 4000, Kind::Partial, 3990, 3999},
      {"bytes=-9999", 4000, Kind::Partial, 0, 3999},
      {" bytes= 5 - 9 ", 4000, Kind::Partial, 5, 9},
      {"bytes=5000-", 4000, Kind::Unsatisfiable, 0, 0},
      {"bytes=4000-4000", 4000, Kind::Unsatisfiable, 0, 0},
      {"bytes=-0", 4000, Kind::Unsatisfiable, 0, 0},
      {"bytes=0-", 0, Kind::Unsatisfiable, 0, 0},
      {"", 4000, Kind::Whole, 0, 0},
      {"bytes=9-5", 4000, Kind::Whole, 0, 0},
      {"bytes=0-1,5-6", 4000, Kind::Whole, 0, 0},
      {"items=0-5", 4000, Kind::Whole, 0, 0},
      {"bytes=x-5", 4000, Kind::Whole, 0, 0},
      {"bytes=-", 4000, Kind::Whole, 0, 0},
      {"bytes=99999999999999999999-", 4000, Kind::Whole, 0, 0},
  };
  for (const auto& c : cases) {
    HttpServerMessage::ByteRange range;
    EXPECT_EQ(HttpServerMessage::parseRange(c.field, c.size, range), c.kind) << c.field;
    // Outside Partial the zeros in the table are fillers and range is not looked at.
    if (c.kind == Kind::Partial) {
      EXPECT_EQ(range.first, c.first) << c.field;
      EXPECT_EQ(range.last, c.last) << c.field;
    }
  }
}

}  // namespace

namespace {

// A request through a proxy names the whole address: the server answers it as the
// path of that host, the address's host winning over the Host field.
TEST(HttpServerMessageTest, AnAbsoluteTargetIsThePathOfItsHost) {
  const struct {
    const char* line;
    const char* path;
    const char* host;
  } cases[] = {
      {"GET http://home.client.test/home/getHomePage?x=1 HTTP/1.1", "/home/getHomePage", "home.client.test"},
      {"GET HTTP://Apps.client.test:8080 HTTP/1.1", "/", "Apps.client.test:8080"},
      {"GET http://news.client.test?page=2 HTTP/1.1", "/", "news.client.test"},
      {"GET /plain/path HTTP/1.1", "/plain/path", "origin.client.test"},
  };
  for (const auto& c : cases) {
    // Each head carries the same Host field, so the host read back shows which of the two won.
    const auto head = HttpServerMessage::parseHead(std::string(c.line) + "\r\nHost: origin.client.test\r\n");
    ASSERT_TRUE(head.has_value()) << c.line;
    EXPECT_EQ(head->path, c.path) << c.line;
    EXPECT_EQ(head->headers.value("Host"), c.host) << c.line;
  }
  const auto query = HttpServerMessage::parseHead("GET http://a.test/p?x=1 HTTP/1.1\r\n");
  ASSERT_TRUE(query.has_value());
  ASSERT_EQ(query->query.size(), 1u);
  EXPECT_EQ(query->query[0].second, "1");
  // An empty host and a scheme other than http both fail the whole parse.
  EXPECT_FALSE(HttpServerMessage::parseHead("GET http:///nohost HTTP/1.1\r\n").has_value());
  EXPECT_FALSE(HttpServerMessage::parseHead("GET ftp://a.test/p HTTP/1.1\r\n").has_value());
}

}  // namespace
