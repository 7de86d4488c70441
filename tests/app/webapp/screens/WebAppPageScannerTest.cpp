/*
 * Runs a table of page payloads through pageScanArguments and compares the whole resulting object,
 * so a key that is extra, lost or of the wrong type fails the case by its name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/webapp/screens/WebAppPageScanner.h"

// The scanner's options a page's "CLIENT_BARCODE_SCANNER" asks for; the web-app host
// and the home page open their scanners with them.
TEST(WebAppPageScanner, TheOptionsComeFromThePagesConfigAndTitle) {
  struct Case {
    std::string name;
    Json userInfo;
    Json arguments;
  };
  // What the scanner gets when the page asks for nothing; the cases state their expectation as
  // changes to this object.
  const Json none{{"isWebProInModel", true},
                  {"inputUnable", false},
                  {"lightUnable", false},
                  {"albumUnable", false},
                  {"cancleUnable", false}};
  // Changes a copy, so none stays the same for the next case; update replaces existing keys and
  // adds new ones such as manualInputTitle.
  auto with = [&none](Json changes) {
    Json arguments = none;
    arguments.update(changes);
    return arguments;
  };
  // 1, "1" and true switch a flag on, while 0 and "yes" leave it off. An empty title adds no
  // manualInputTitle key.
  const std::vector<Case> cases = {
      {"no user info", Json(), none},
      {"no config", Json{{"manualInputTitle", ""}}, none},
      {"a config that is no object", Json{{"config", "inputUnable"}}, none},
      {"flags as numbers and texts",
       Json{{"config", {{"inputUnable", 1}, {"lightUnable", "1"}, {"albumUnable", 0}, {"cancleUnable", true}}}},
       with(Json{{"inputUnable", true}, {"lightUnable", true}, {"cancleUnable", true}})},
      {"a text that is no number", Json{{"config", {{"albumUnable", "yes"}}}}, none},
      {"the input view's title", Json{{"manualInputTitle", "输入"}}, with(Json{{"manualInputTitle", "输入"}})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WebAppPageScanner::pageScanArguments(c.userInfo), c.arguments) << c.name;
}
