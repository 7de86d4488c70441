#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, RedactsQueriesAndSecretFields) {
  struct Case { const char* in; const char* out; };
  for (const Case& c : {
           Case{"GET http://h.example/api/login?uname=a&pwd=secret failed",
                "GET http://h.example/api/login?*** failed"},
           Case{"url https://h/x?token=t#frag end", "url https://h/x?***#frag end"},
           Case{"no query http://h/a/b", "no query http://h/a/b"},
           Case{"token=abc&_time=1&inf_enc=ff", "token=***&_time=1&inf_enc=***"},
           Case{R"({"uname":"a","pwd":"p\"w","access_token":"x1"})",
                R"({"uname":"a","pwd":"***","access_token":"***"})"},
           Case{"DESKey: 12345678, next", "DESKey: ***, next"},
           Case{"Cookie: a=b; c=d\nnext", "Cookie: ***\nnext"},
           Case{"password = hunter2", "password = ***"},
           Case{"the token is short", "the token is short"},
           Case{"keyboard=on monkey=1", "keyboard=on monkey=***"},
       }) {
    EXPECT_EQ(Log::redact(c.in), c.out) << c.in;
  }
}

TEST(Log, WritesRedactedLinesAtOrAboveTheLevel) {
  std::vector<std::string> lines;
  Log::setSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
  Log::setLevel(Log::Level::Info);
  Log::debug("hidden");
  Log::info("login pcode=123456");
  Log::error("sqlite error near x");
  Log::setSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "login pcode=***");
  EXPECT_EQ(lines[1], "sqlite error near x");
}
