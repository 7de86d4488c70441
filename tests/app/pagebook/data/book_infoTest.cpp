/*
 * Checks that records compare by id alone and that their dictionary form leaves out unset fields.
 */
#include <gtest/gtest.h>

#include "app/pagebook/data/records/book_info.h"

namespace {

TEST(book_info, EqualityByFvid) {
  book_info a, b, c;
  a.m_fvid = b.m_fvid = "12345";
  a.m_book_name = "one";
  b.m_book_name = "two";
  // Equal ids are enough; the differing names do not count.
  EXPECT_TRUE(a.isEqual(&b));
  EXPECT_FALSE(a.isEqual(nullptr));
  EXPECT_FALSE(a.isEqual(&c));
  EXPECT_FALSE(c.isEqual(&c));  // two records without an id are never the same book
}

TEST(book_info, DictionaryHoldsOnlySetFields) {
  book_info book;
  book.m_book_name = "Title";
  EXPECT_EQ(book.dictionaryWithBookInfo(), Json::parse(R"({"bookName":"Title"})"));
  // Fields set later join the title, each under its own key: m_key_d appears as "d".
  book.m_key_d = "d1";
  book.m_fvid = "f";
  book.m_publisher = "P";
  EXPECT_EQ(book.dictionaryWithBookInfo(),
            Json::parse(R"({"bookName":"Title","bookPublisher":"P","bookfvid":"f","d":"d1"})"));
}

}  // namespace
