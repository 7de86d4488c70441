/*
 * Checks the percent-encoding of single values and the joining of name and value pairs into a
 * query that can be appended to an address.
 */
#include <gtest/gtest.h>

#include "platform/net/QueryBuilder.h"

namespace {

TEST(QueryBuilderTest, EachValueIsEncodedAsOneComponent) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  // Encoding goes byte by byte over UTF-8, so one Chinese character gives three escapes, and a
  // blank becomes %20 rather than +.
  for (Case c : {Case{"x y", "x%20y"}, Case{"中", "%E4%B8%AD"}, Case{"+", "%2B"}, Case{"%", "%25"},
                 Case{"~_.-", "~_.-"}, Case{"C++ & co", "C%2B%2B%20%26%20co"},
                 Case{"a=b#c?d/e", "a%3Db%23c%3Fd%2Fe"},
                 Case{"!*'();:@$,[]", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D"}, Case{"", ""}}) {
    EXPECT_EQ(QueryBuilder::encodeComponent(c.value), c.encoded) << c.value;
  }
}

TEST(QueryBuilderTest, BuildsPairsInOrderAndAppendsToAddresses) {
  QueryBuilder q;
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.appendedTo("http://h.test/p"), "http://h.test/p");
  // addRaw skips the encoding: its blank stays a blank in the text.
  q.add("token", "abc").add("name", "A&B=C+D").addRaw("enc", "x y");
  EXPECT_EQ(q.text(), "token=abc&name=A%26B%3DC%2BD&enc=x y");
  EXPECT_EQ(q.appendedTo("http://h.test/p"), "http://h.test/p?" + q.text());
  EXPECT_EQ(q.appendedTo("http://h.test/p?v=1"), "http://h.test/p?v=1&" + q.text());
}

}  // namespace
