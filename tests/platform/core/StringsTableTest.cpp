/*
 * Feeds short quoted-pair texts to StringsTable::parse and checks that a byte order mark, comments
 * and escapes are accepted, that one malformed entry refuses the whole table, and that an empty
 * text still gives a table.
 */
#include "platform/core/StringsTable.h"

#include <gtest/gtest.h>

TEST(StringsTable, ReadsQuotedPairsAndRefusesBrokenTables) {
  const auto table = StringsTable::parse(
      "\xEF\xBB\xBF// header\n\"a\" = \"1\";/* x */\"b\"=\"tab\\there\";\n\"a\" = \"2\";");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 2u);
  EXPECT_EQ(table->valueForKey("a"), "2");  // a later line wins
  EXPECT_EQ(table->valueForKey("b"), "tab\there");
  EXPECT_EQ(table->valueForKey("c"), std::nullopt);
  EXPECT_TRUE(StringsTable::parse(""));
  for (const char* bad : {"\"a\" = \"1\"", "\"a\" \"1\";", "\"a\" = \"1;", "/* open", "a = b;",
                          "\"a\" = \"\\u12\";"}) {
    EXPECT_FALSE(StringsTable::parse(bad)) << bad;
  }
}
