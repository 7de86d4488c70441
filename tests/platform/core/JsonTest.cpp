#include "platform/core/Json.h"

#include <gtest/gtest.h>

TEST(Json, KeepsInsertionOrder) {
  Json j;
  j["token"] = "t";
  j["_time"] = 1;
  j["a"] = "x";
  EXPECT_EQ(j.dump(), R"({"token":"t","_time":1,"a":"x"})");
}
