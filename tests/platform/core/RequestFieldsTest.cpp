/*
 * Checks the reader that screens use to take typed fields out of Json arguments. A getter answers
 * a usable value even when the field is bad and notes a fault, so a parser can ask for everything
 * first and look at faults, ok or finish at the end. Nested readers hand their faults to the
 * parent under a dotted name. The tests that look at log lines install a sink for a moment and
 * remove it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RequestFields.h"

namespace {

TEST(RequestFields, ReadsTextsAndNumbersAsTheServiceSendsThem) {
  const Json arguments = Json::parse(R"({"classId": 42, "name": "班级", "page": "3", "shown": true, "items": [1]})");
  RequestFields fields(arguments, "ClassScreen");
  // Numbers and texts stand in for each other: 42 reads as "42", and the text "3" below reads as
  // 3.
  EXPECT_EQ(fields.text("classId"), "42");
  EXPECT_EQ(fields.text("name"), "班级");
  EXPECT_EQ(fields.integer("page"), 3);
  EXPECT_TRUE(fields.optionalFlag("shown"));
  EXPECT_EQ(fields.optionalList("items"), Json::array({1}));
  EXPECT_EQ(fields.optionalText("missing", "fallback"), "fallback");
  EXPECT_EQ(fields.optionalInteger("missing", 7), 7);
  EXPECT_TRUE(fields.optionalObject("missing").is_null());
  // The three missing fields above were optional, so they gave their fallbacks without counting as
  // faults.
  EXPECT_TRUE(fields.ok());
}

TEST(RequestFields, EveryMissingOrMistypedFieldIsAFaultInTheLog) {
  const Json arguments = Json::parse(R"({"page": "three", "folder": [], "name": null, "shown": "yes"})");
  RequestFields fields(arguments, "FolderScreen");
  EXPECT_EQ(fields.text("folderId"), "");
  // A faulty field yields a neutral value, here 0 for "three", so the parser can carry on and
  // collect further faults.
  EXPECT_EQ(fields.integer("page"), 0);
  EXPECT_TRUE(fields.optionalObject("folder").is_null());
  EXPECT_EQ(fields.text("name"), "") << "null is missing";
  EXPECT_FALSE(fields.optionalFlag("shown"));
  // Faults are listed in the order of asking. An optional field is a fault too when it is present
  // with the wrong kind, as "folder" and "shown" are.
  EXPECT_EQ(fields.faults(), (std::vector<std::string>{"folderId: missing", "page: no number", "folder: no object",
                                                      "name: missing", "shown: no flag"}));
  std::vector<std::string> logged;
  Log::setSink([&](Log::Level, const std::string& line) { logged.push_back(line); });
  EXPECT_FALSE(fields.logFaults());
  // The sink refers to the local vector, so it has to be removed before that vector goes out of
  // scope.
  Log::setSink({});
  ASSERT_EQ(logged.size(), 5u);
  EXPECT_NE(logged[0].find("FolderScreen: folderId: missing"), std::string::npos) << logged[0];

  // Without objectOrEmpty, arguments that are not an object are a fault in themselves, before a
  // field is asked for.
  RequestFields notAnObject(Json::array(), "FolderScreen");
  EXPECT_FALSE(notAnObject.ok());
}

// A screen opened by name reads arguments of another kind as no arguments: only its
// required fields are faults, and its parser's last step logs them once.
TEST(RequestFields, ArgumentsOfAnotherKindReadAsAnEmptyObject) {
  for (const Json& arguments : {Json(), Json::array({1}), Json("text"), Json(3)}) {
    RequestFields fields(RequestFields::objectOrEmpty(arguments), "FolderScreen");
    EXPECT_EQ(fields.optionalText("name", "fallback"), "fallback") << arguments.dump();
    EXPECT_EQ(fields.text("folderId"), "");
    std::vector<std::string> logged;
    Log::setSink([&](Log::Level, const std::string& line) { logged.push_back(line); });
    // finish returns the faults and logs them in one step, which gives one line for the one
    // missing field.
    EXPECT_EQ(fields.finish(), std::vector<std::string>{"folderId: missing"}) << arguments.dump();
    Log::setSink({});
    EXPECT_EQ(logged.size(), 1u);
  }
  const Json named = Json::parse(R"({"folderId": "7"})");
  RequestFields clean(RequestFields::objectOrEmpty(named), "FolderScreen");
  EXPECT_EQ(clean.text("folderId"), "7");
  std::vector<std::string> logged;
  Log::setSink([&](Log::Level, const std::string& line) { logged.push_back(line); });
  EXPECT_TRUE(clean.finish().empty());
  Log::setSink({});
  EXPECT_TRUE(logged.empty());
}

TEST(RequestFields, ListsTheFieldsAParserAsksForAndReadsNestedObjects) {
  const auto parse = [](const Json& arguments) {
    RequestFields fields(arguments, "ScanScreen");
    fields.optionalText("manualInputTitle");
    RequestFields config = fields.nested("config");
    config.optionalFlag("lightUnable");
    config.text("mode");
    // The nested reader's faults join the parent's here, so "config.mode" is listed before "type",
    // which is asked for afterwards.
    fields.take(config);
    fields.integer("type");
    // Asking again as optional neither adds a second entry to the list of asked fields nor weakens
    // the first, required one.
    fields.optionalInteger("type");
    return fields.faults();
  };
  std::vector<std::string> faults;
  // Running the parser on an empty object is enough to learn its fields, because the getters
  // record the names they are asked for.
  const auto asked = RequestFields::fieldsAskedBy([&] { faults = parse(Json::object()); });
  using Asked = RequestFields::AskedField;
  EXPECT_EQ(asked, (std::vector<Asked>{{"manualInputTitle", false}, {"config", false}, {"config.lightUnable", false},
                                       {"config.mode", true}, {"type", true}}));
  // A missing optional "config" is no fault, but a required field inside it still is.
  EXPECT_EQ(faults, (std::vector<std::string>{"config.mode: missing", "type: missing"}));
  EXPECT_EQ(parse(Json::parse(R"({"config": {"mode": "page", "lightUnable": "x"}, "type": 1})")),
            (std::vector<std::string>{"config.lightUnable: no flag"}));
  // A "config" of the wrong kind adds a fault of its own and is then read as if it were empty.
  EXPECT_EQ(parse(Json::parse(R"({"config": [], "type": 1})")),
            (std::vector<std::string>{"config: no object", "config.mode: missing"}));
  EXPECT_TRUE(RequestFields::fieldsAskedBy([] {}).empty());
}

}  // namespace
