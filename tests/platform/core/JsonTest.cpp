/*
 * Checks the JSON type's key order, the lenient reader and the two writers. The reader repairs bad
 * UTF-8 but stays strict about syntax, top-level kind and nesting depth, and reports refusal as an
 * empty result instead of an exception. Values it accepts have to survive writing, formatting and
 * copying.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Format.h"

TEST(Json, KeepsInsertionOrder) {
  Json j;
  j["token"] = "t";
  j["_time"] = 1;
  j["a"] = "x";
  EXPECT_EQ(j.dump(), R"({"token":"t","_time":1,"a":"x"})");
}

TEST(Json, LenientReaderReplacesInvalidUtf8) {
  // The literals are split so that "b" is not taken as a hex digit. The second text is a
  // three-byte character cut after two bytes, and each stray byte becomes its own replacement
  // character.
  const auto value = parseJsonLenient("{\"name\":\"a\xFF" "b\",\"list\":[1,\"\xE4\xB8\"]}");
  ASSERT_TRUE(value);
  EXPECT_EQ((*value)["name"], "a\xEF\xBF\xBD" "b");
  EXPECT_EQ((*value)["list"][1], "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Json, LenientReaderAcceptsOnlyObjectsAndArraysAtTheTop) {
  EXPECT_TRUE(parseJsonLenient("[]"));
  EXPECT_TRUE(parseJsonLenient(" {\"result\":1} \n"));
  EXPECT_TRUE(parseJsonLenient("\xEF\xBB\xBF{\"a\":1}"));  // byte order mark
  for (const char* text : {"", "1", "\"text\"", "null", "true", "{", "{\"a\":1}x", "[1,]",
                           "{'a':1}", "\xFF"}) {
    EXPECT_FALSE(parseJsonLenient(text)) << text;
  }
}

TEST(Json, WritersKeepChineseAndNeverThrow) {
  Json j = {{"标题", "中文"}, {"n", 2.5}};
  EXPECT_EQ(jsonCompact(j), "{\"标题\":\"中文\",\"n\":2.5}");
  EXPECT_EQ(jsonPretty(j), "{\n  \"标题\": \"中文\",\n  \"n\": 2.5\n}");
  // The library's plain dump throws on invalid UTF-8 by default, so the writer has to replace the
  // byte.
  Json broken = {{"s", std::string("a\xFF")}};
  EXPECT_EQ(jsonCompact(broken), "{\"s\":\"a\xEF\xBF\xBD\"}");
}

TEST(Json, LenientReaderRefusesNestingBeyondTheLimit) {
  auto nested = [](size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
  };
  EXPECT_FALSE(parseJsonLenient(nested(100000, '[', ']'))) << "would overflow the stack later";
  EXPECT_FALSE(parseJsonLenient(nested(kMaxJsonDepth + 1, '[', ']')));
  std::string objects;
  // Objects count towards the limit just as arrays do; this text is well formed and one level too
  // deep.
  for (size_t i = 0; i < kMaxJsonDepth + 1; ++i) objects += "{\"a\":";
  objects += "1" + std::string(kMaxJsonDepth + 1, '}');
  EXPECT_FALSE(parseJsonLenient(objects));

  // Just under the limit: read, formatted and copied like any other value.
  auto deepest = parseJsonLenient(nested(kMaxJsonDepth, '[', ']'));
  // The limit itself is still allowed: kMaxJsonDepth levels pass and one more fails.
  ASSERT_TRUE(deepest);
  EXPECT_EQ(jsonCompact(*deepest), nested(kMaxJsonDepth, '[', ']'));
  EXPECT_EQ(stringWithFormat("%@", *deepest), nested(kMaxJsonDepth, '[', ']'));
  const Json copy = *deepest;
  EXPECT_EQ(copy, *deepest);

  // Brackets inside strings are text.
  EXPECT_TRUE(parseJsonLenient("[\"" + nested(100000, '[', '{') + "\\\"\"]"));
}
