/*
 * Checks that JSON text meant for a script escapes U+2028 and U+2029, which older JavaScript
 * engines treat as line ends inside a string, and still parses to the same value.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonScriptLiteral.h"

TEST(JsonScriptLiteral, EscapesTheLineAndParagraphSeparators) {
  const Json value = {{"URLKey", "cid:a\u2028b\u2029c"}, {"LocalPathKey", "file:///tmp/1.jpg"}};
  const std::string literal = jsonScriptLiteral(value);
  EXPECT_EQ(literal.find("\u2028"), std::string::npos);
  EXPECT_EQ(literal.find("\u2029"), std::string::npos);
  EXPECT_NE(literal.find("cid:a\\u2028b\\u2029c"), std::string::npos) << literal;
  EXPECT_EQ(parseJsonLenient(literal), value) << "still the same JSON";
}
