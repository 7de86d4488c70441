#include <gtest/gtest.h>

#include "platform/net/detail/HttpServerMessage.h"

namespace {

using net_detail::HttpServerMessage;

TEST(HttpServerMessageTest, OneByteRangeIsHonouredAndOthersGiveTheWholeBody) {
  using Kind = HttpServerMessage::RangeKind;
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
    if (c.kind == Kind::Partial) {
      EXPECT_EQ(range.first, c.first) << c.field;
      EXPECT_EQ(range.last, c.last) << c.field;
    }
  }
}

}  // namespace
