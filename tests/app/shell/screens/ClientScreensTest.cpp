#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/shell/screens/ClientScreens.h"
#include "app/shell/screens/ScreenReach.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenRegistry.h"
#include "platform/core/Regex.h"
#include "platform/ui/UIApplication.h"
#include "tests/support/UIDriver.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct SourceFile {
  std::string path;  // from the tree's root
  std::string text;
};

std::vector<SourceFile> clientSources() {
  const char* root = std::getenv("QM_SOURCE_DIR");
  std::vector<SourceFile> files;
  if (!root) return files;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / "app")) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    files.push_back({fs::relative(entry.path(), root).string(), readText(entry.path())});
  }
  return files;
}

// A name the code asks the registry for, and where.
struct AskedName {
  std::string name;
  std::string where;
};

// The screen names the client's code asks for by name: the first argument of the
// registry's `make` and of the screens' helpers that hand a name on to it, and the
// "screen" of a tab list, as a text or as a constant of the tree. A constant is
// read from its own file or the header of the same name first, else from the header
// of the class that qualifies it, else from anywhere in the tree.
std::vector<AskedName> namesAskedInSources(const std::vector<SourceFile>& files) {
  const Regex constants(R"re(\b(k\w+)(?:\[\])?\s*=\s*"([^"]*)")re");
  const Regex asks(
      R"re((?:ScreenMakers::make|\bpushNamed|\bpushKeptNamed|\bpresentNamed|\bpush|\bpushScreen|\bpresentScreen)\(\s*)re"
      R"re((?:"([A-Za-z]\w*)"|((?:\w+::)?k\w+))\s*[,)])re");
  const Regex groupPush(R"re(\bwebAppGroupPush\(\s*\w+\s*,\s*(?:"([A-Za-z]\w*)"|((?:\w+::)?k\w+))\s*[,)])re");
  const Regex tabScreen(R"re(\{\s*"screen"\s*,\s*"([A-Za-z]\w*)"\s*\})re");

  std::map<std::string, std::map<std::string, std::string>> constantsByFile;  // file → name → value
  for (const auto& file : files)
    for (const auto& match : constants.allMatches(file.text)) constantsByFile[file.path][match.groups[1]] = match.groups[2];
  const auto stem = [](const std::string& path) { return fs::path(path).replace_extension().string(); };
  const auto resolve = [&](const SourceFile& file, const std::string& reference) {
    std::vector<std::string> values;
    const auto colons = reference.rfind("::");
    const std::string name = colons == std::string::npos ? reference : reference.substr(colons + 2);
    const std::string owner = colons == std::string::npos ? "" : reference.substr(0, colons);
    for (const auto& [path, names] : constantsByFile) {
      const bool near = stem(path) == stem(file.path) || (!owner.empty() && fs::path(path).stem() == owner);
      if (const auto found = names.find(name); near && found != names.end()) return std::vector<std::string>{found->second};
    }
    for (const auto& [path, names] : constantsByFile)
      if (const auto found = names.find(name); found != names.end()) values.push_back(found->second);
    return values;
  };

  std::vector<AskedName> asked;
  for (const auto& file : files) {
    for (const Regex* pattern : {&asks, &groupPush}) {
      for (const auto& match : pattern->allMatches(file.text)) {
        if (!match.groups[1].empty()) {
          asked.push_back({match.groups[1], file.path});
          continue;
        }
        for (const auto& value : resolve(file, match.groups[2]))
          if (!value.empty()) asked.push_back({value, file.path + " (" + match.groups[2] + ")"});
      }
    }
    for (const auto& match : tabScreen.allMatches(file.text)) asked.push_back({match.groups[1], file.path});
  }
  return asked;
}

bool isStub(const std::shared_ptr<UIViewController>& screen) {
  return dynamic_cast<RecordingScreenStub*>(screen.get()) != nullptr;
}

class ClientScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    ClientScreens::install();
  }
  void TearDown() override {
    for (const auto& screen : ScreenRegistry::registrations()) ScreenMakers::removeMaker(screen.name);
  }

  UIDriver ui_;
};

}  // namespace

// The walk reads names as the code writes them: a text, a constant of the file, the
// constant of a request's header, and the names the screens' helpers hand on.
TEST(ClientScreensWalk, FindsTextsConstantsAndRequestNames) {
  const std::vector<SourceFile> files = {
      {"app/a/Home.cpp",
       "constexpr const char* kSearch = \"SearchScreen\";\n"
       "void f() { push(ScreenMakers::make(\"TextScreen\", {})); ScreenMakers::make(kSearch, args);\n"
       "  ScreenMakers::make(PageRequest::kScreen, page.toJson()); pushNamed(kKept, {}, true);\n"
       "  ScreenMakers::make(request); push(screen, true); }\n"},
      {"app/a/Home.h", "static constexpr const char* kKept = \"KeptScreen\";\n"},
      {"app/b/records/PageRequest.h", "struct PageRequest { static constexpr const char* kScreen = \"PageScreen\"; };\n"},
      {"app/c/Other.h", "struct Other { static constexpr const char* kScreen = \"OtherScreen\"; };\n"},
      {"app/d/Tabs.cpp", "Json tabs = {{{\"screen\", \"TabScreen\"}, {\"title\", \"推荐\"}}};\n"},
  };
  std::set<std::string> names;
  for (const auto& asked : namesAskedInSources(files)) names.insert(asked.name);
  EXPECT_EQ(names, (std::set<std::string>{"TextScreen", "SearchScreen", "PageScreen", "KeptScreen", "TabScreen"}));
}

// A name asked for with JSON that no maker takes makes a blank stand-in in the
// running client: no title, no way back.
TEST_F(ClientScreensTest, EveryNameTheCodeAsksForMakesItsScreen) {
  const auto files = clientSources();
  ASSERT_FALSE(files.empty()) << "QM_SOURCE_DIR names the tree";
  const auto asked = namesAskedInSources(files);
  std::set<std::string> names;
  for (const auto& name : asked) names.insert(name.name);
  // Most screens open through typed requests now; the names left are the tab roots,
  // the pages' and pushes' commands and the name tables of the edges.
  ASSERT_GE(names.size(), 10u) << "the walk finds the names the screens ask for";
  std::set<std::string> reported;
  for (const auto& [name, where] : asked) {
    if (!reported.insert(name).second) continue;
    // A maker may refuse arguments it cannot open (no screen); a stand-in means none.
    EXPECT_FALSE(isStub(ScreenMakers::make(name, Json::object())))
        << where << " asks for " << name << ", which no screen maker takes by name";
  }
}

// Every registered screen a page, a push or a name can open is made from JSON
// arguments alone (a typed one through its request's `fromJson`), the empty object
// included: it opens, or its maker refuses it, and nothing else happens.
TEST_F(ClientScreensTest, EveryScreenMadeByNameTakesEmptyArguments) {
  const auto registered = ScreenRegistry::registrations();
  ASSERT_GT(registered.size(), 100u);
  size_t opened = 0;
  for (const auto& screen : registered) {
    const auto made = ScreenMakers::make(screen.name, Json::object());
    if (made && !isStub(made)) ++opened;
  }
  EXPECT_GT(opened, registered.size() / 2);
}

// The ways as the table writes them: chains from a tab with the screens their steps
// open, the other kinds in words, and what is no way at all.
TEST(ScreenReachTest, ReadsChainsFromATabAndTheOtherWays) {
  const auto chain = ScreenReach::parse("CreateFolderViewController",
                                        "首页 → 我的小组 [MyGroupViewController] → + → 新建文件夹 ; a group's folder");
  ASSERT_TRUE(chain);
  EXPECT_EQ(chain->way, ScreenReach::Way::Taps);
  ASSERT_EQ(chain->steps.size(), 4u);
  EXPECT_EQ(chain->steps[0].screen, "MyHomepageViewController") << "the tab's root";
  EXPECT_EQ(chain->steps[1].label, "我的小组");
  EXPECT_EQ(chain->steps[1].screen, "MyGroupViewController");
  EXPECT_EQ(chain->steps[2].screen, "") << "a menu opens no screen";
  EXPECT_EQ(chain->steps[3].screen, "CreateFolderViewController") << "the last step opens the line's screen";
  EXPECT_EQ(chain->text(), "首页 → 我的小组 → + → 新建文件夹 (a group's folder)");

  struct Other {
    std::string written;
    ScreenReach::Way way;
    std::string text;
  };
  for (const Other& other : {Other{"page: the sample web app's button", ScreenReach::Way::Page, "page: the sample web app's button"},
                             Other{"push: a message", ScreenReach::Way::Push, "push: a message"},
                             Other{"no entry: opened only by name", ScreenReach::Way::None, "no entry: opened only by name"},
                             Other{"我的", ScreenReach::Way::Taps, "我的"}}) {
    const auto way = ScreenReach::parse("SomeScreen", other.written);
    ASSERT_TRUE(way) << other.written;
    EXPECT_EQ(way->way, other.way) << other.written;
    EXPECT_EQ(way->text(), other.text);
  }
  for (const char* wrong : {"设置 → 关于", "首页 → → 关于", "no entry:", "page: ", "", "首页 [SetupViewController] → 关于"})
    EXPECT_FALSE(ScreenReach::parse("SomeScreen", wrong)) << "not a way: \"" << wrong << "\"";
}

// Every screen of the running client's registry has a way in the table and the
// table has no other screen; a chain's every step opens a registered screen (so none
// ends in a stand-in), the last one the screen itself.
TEST_F(ClientScreensTest, EveryRegisteredScreenHasAWayAndItsChainsScreensAreRegistered) {
  std::set<std::string> registered;
  for (const auto& screen : ScreenRegistry::registrations()) registered.insert(screen.name);
  ASSERT_GT(registered.size(), 100u);
  for (const std::string& name : registered) {
    const ScreenReach* reach = ScreenReach::of(name);
    if (!reach) {
      ADD_FAILURE() << name << " has no way in the table of ways (app/shell/screens/ScreenReach.cpp)";
      continue;
    }
    if (reach->way != ScreenReach::Way::Taps) {
      EXPECT_FALSE(reach->note.empty()) << name << ": its way is unreadable or says nothing";
      continue;
    }
    ASSERT_FALSE(reach->steps.empty());
    EXPECT_EQ(reach->steps.back().screen, name) << reach->text();
    for (const auto& step : reach->steps) {
      if (!step.screen.empty()) {
        EXPECT_TRUE(registered.count(step.screen) && ScreenMakers::hasMaker(step.screen))
            << name << ": the step \"" << step.label << "\" opens " << step.screen << ", which is no registered screen";
      }
    }
  }
  for (const ScreenReach& reach : ScreenReach::all())
    EXPECT_TRUE(registered.count(reach.screen)) << "the table of ways names " << reach.screen << ", which nothing registers";
  for (const auto& tab : ScreenReach::tabs())
    EXPECT_TRUE(registered.count(tab.screen)) << "the tab " << tab.label << "'s root " << tab.screen;
}
