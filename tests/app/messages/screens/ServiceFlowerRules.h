// The course flower's stages as the login stores them, for the tests of the member
// lists that show scores (the group chat's settings here, the course chat's in
// tests/app/chat/).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/petal/data/NewPetalArchives.h"
#include "app/petal/data/records/NewpetalConfigModel.h"
#include "platform/core/Json.h"

namespace group_chat_settings_test {

// The service's flower rules archived as the start-up refresh leaves them.
inline void saveServiceFlowerRules() {
  const char* source = std::getenv("QM_SOURCE_DIR");
  std::ifstream in(std::filesystem::path(source ? source : ".") / "service/data/petals.json");
  const Json petals = Json::parse(in, nullptr, false);
  ASSERT_TRUE(petals.is_object() && petals.contains("scoreStatus"));
  NewPetalArchives::Rules rules(NewPetalArchives::kPetalCount);
  for (const Json& entry : petals["scoreStatus"]) {
    const size_t petal = entry.value("petals", 0);
    if (petal < 1 || petal > rules.size()) continue;
    auto rule = std::make_shared<NewpetalConfigModel>();
    rule->initJsonWithDict(entry);
    rules[petal - 1].push_back(std::move(rule));
  }
  ASSERT_TRUE(NewPetalArchives::saveConfig(rules));
}

}  // namespace group_chat_settings_test
