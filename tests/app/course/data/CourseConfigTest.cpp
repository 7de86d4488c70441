/*
 * Checks how course settings, the chosen school, the remembered login and the signed-in user read
 * back after being stored. Each fixture test has its own CourseTestHome, writes through it,
 * through PropertyList or through the Config setters, and compares what the Config and
 * CourseConfigUtil readers answer. Some tests change the stored state between reads, so a reader
 * must answer from the present contents. The closing test covers the string helpers and needs no
 * home.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/course/data/config/CourseConfigUtil.h"
#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/course/data/records/School.h"
#include "app/course/data/records/User.h"
#include "app/course/data/service/CourseStrings.h"
#include "platform/core/PropertyList.h"
#include "platform/system/KeychainStore.h"
#include "tests/app/course/data/CourseTestHome.h"

namespace {

using Config = CourseUserAndFacilityConfig;

Json courseCustomTypes(bool school, bool area, bool common) {
  return {{"CustomTypes", {{"SchoolCustomizationType", school}, {"AreaCustomizationType", area}, {"CommonType", common}}},
          {"DefaultSchoolInfo", {{"SchoolID", "300"}, {"SchoolName", "默认学校"}}}};
}

// Reads the school file straight from disk, past the Config getters, so a test sees what was
// really written; a file that gives nothing counts as an empty object.
Json courseSchoolStore() { return PropertyList::readFile(Config::getConfigFile()).value_or(Json::object()); }

class CourseConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(home.ok()); }
  CourseTestHome home;
};

TEST_F(CourseConfigTest, TheSwitchesChooseTheSchool) {
  const struct {
    bool school, area, common;
    // The code adds 1 for school, 2 for area and 4 for common, so all three give 7. Codes 1 and 2
    // answer the configured default school, 4 answers school 145 although the settings still name
    // 300, and the mixed codes 3 and 7 answer an empty school.
    int64_t code;
    const char* id;
    const char* name;
  } cases[] = {{false, false, false, 0, "", ""},          {true, false, false, 1, "300", "默认学校"},
               {false, true, false, 2, "300", "默认学校"}, {true, true, false, 3, "", ""},
               {false, false, true, 4, "145", "岚岫慕课"}, {true, true, true, 7, "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    home.setCourseSettings(courseCustomTypes(c.school, c.area, c.common));
    EXPECT_EQ(Config::getCustomCode(), c.code);
    const School school = Config::getSchool();
    EXPECT_EQ(school.ID, c.id);
    EXPECT_EQ(school.name, c.name);
  }
}

TEST_F(CourseConfigTest, ReadersAnswerTheirDefaultsForMissingValues) {
  // The name count sits at both levels with different values, 12 and 3, so an answer shows which
  // level it was read from; plain is a text standing where a parent dictionary is expected.
  home.setCourseSettings({{"flag", true},
                          {"count", 12},
                          {"text", "top"},
                          {"number", 145},
                          {"list", Json::array({1, 2})},
                          {"plain", "not a dictionary"},
                          {"group", {{"count", 3}, {"text", "inner"}, {"inner", {{"a", 1}}}, {"list", Json::array({3})}}}});
  EXPECT_TRUE(CourseConfigUtil::BoolWithKey("flag"));
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count"), 12);
  EXPECT_EQ(CourseConfigUtil::StringWithKey("number"), "145");
  EXPECT_EQ(CourseConfigUtil::StringWithKey("missing"), "(null)") << "a missing text reads as the text (null)";
  EXPECT_EQ(CourseConfigUtil::ArrayWithKey("list"), Json::array({1, 2}));
  EXPECT_FALSE(CourseConfigUtil::ArrayWithKey("text"));

  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count", "group"), 3);
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("missing", "group"), 0);
  // A key missing inside a real parent gives 0, while a parent that is absent or is no dictionary
  // gives -1, so callers can tell the two apart.
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count", "absent"), -1);
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count", "plain"), -1);
  EXPECT_FALSE(CourseConfigUtil::BoolWithKey("flag", "plain"));
  EXPECT_EQ(CourseConfigUtil::StringWithKey("text", "group"), "inner");
  EXPECT_EQ(CourseConfigUtil::StringWithKey("text", "plain"), "top") << "no parent dictionary: the top level";
  EXPECT_EQ(CourseConfigUtil::StringWithKey("missing", "group"), "(null)");
  EXPECT_EQ(CourseConfigUtil::StringWithKey("missing", "plain"), "(null)") << "top level, missing there too";
  EXPECT_EQ(CourseConfigUtil::StringWithKey("text", "absent"), "top");
  EXPECT_EQ(CourseConfigUtil::DictionaryWithKey("inner", "group"), (Json{{"a", 1}}));
  EXPECT_FALSE(CourseConfigUtil::DictionaryWithKey("list", "group"));
  EXPECT_EQ(CourseConfigUtil::ArrayWithKey("list", "group"), Json::array({3}));
  EXPECT_FALSE(CourseConfigUtil::ArrayWithKey("list", "plain"));
  EXPECT_DOUBLE_EQ(CourseConfigUtil::FloatWithKey("count", "plain"), 0.0);

  // A file that is no property list reads as an empty one.
  std::ofstream(home.bundlePath() + "/CourseConfig.plist") << "{ not a plist";
  // The stream is a temporary, closed at the end of its statement, so the broken text is on disk
  // before these reads. With no group left, the parent form gives -1 while the top-level form
  // gives 0.
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count"), 0);
  EXPECT_EQ(CourseConfigUtil::IntegerWithKey("count", "group"), -1);
  EXPECT_EQ(CourseConfigUtil::StringWithKey("text"), "(null)");
  EXPECT_EQ(Config::getCustomCode(), 0);
}

TEST_F(CourseConfigTest, AStoredNumericSchoolIdBecomesText) {
  home.setCourseSettings(courseCustomTypes(false, false, true));
  // The stored id is a number and no name is stored. Reading must turn 145 into text, fill in the
  // name and write both back, which the direct look at the file below confirms.
  ASSERT_TRUE(PropertyList::writeFile({{"school_id", 145}, {"school_system_type", 1}}, Config::getConfigFile()));
  const School school = Config::getSchool();
  EXPECT_EQ(school.ID, "145");
  EXPECT_EQ(school.name, "岚岫慕课");
  EXPECT_EQ(school.schoolSystemType, 1);
  EXPECT_EQ(courseSchoolStore()["school_id"], "145");
  EXPECT_EQ(courseSchoolStore()["school_name"], "岚岫慕课");

  School chosen;
  chosen.ID = "20001";
  chosen.name = "青川大学";
  chosen.schoolSystemType = 2;
  Config::setSchool(&chosen);
  EXPECT_EQ(Config::getSchool().name, "青川大学");
  EXPECT_EQ(Config::getSchool().schoolSystemType, 2);
  Config::setSchool(nullptr);
  EXPECT_EQ(Config::getSchool().ID, "145") << "no stored school: the default one";
}

TEST_F(CourseConfigTest, TheRememberedLoginKeepsItsPasswordInTheKeychain) {
  User login;
  login.userName = "chen@client.test";
  login.password = "s3cret-pass";
  Config::setUsernameAndPassword(&login);
  const auto remembered = Config::getUsernameAndPassword();
  ASSERT_TRUE(remembered);
  EXPECT_EQ(remembered->email, "chen@client.test") << "the name comes back in email";
  EXPECT_EQ(remembered->userName, "");
  EXPECT_EQ(remembered->password, "s3cret-pass");
  std::ifstream file(Config::getConfigFile());
  // The extra parentheses around the first iterator keep this a variable; without them the line
  // would declare a function.
  const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(stored.find("s3cret-pass"), std::string::npos) << "no password in the file";

  // Clearing must remove the keychain entry as well as the stored name, or the password would
  // outlive the login it belongs to.
  Config::setUsernameAndPassword(nullptr);
  EXPECT_FALSE(Config::getUsernameAndPassword());
  EXPECT_FALSE(KeychainStore::shared().passwordFor(Config::kKeychainService, "chen@client.test"));
}

TEST_F(CourseConfigTest, TheLoginReplyIsAPrivateFile) {
  EXPECT_FALSE(Config::getUser());
  EXPECT_FALSE(Config::isLogin());
  const Json reply = {{"uid", "v9"}, {"realname", "陈一"}, {"uname", "chen"}, {"roleid", "1"}};
  Config::setUser(&reply);
  struct stat info {};
  ASSERT_EQ(::stat(Config::getUserFile().c_str(), &info), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_TRUE(Config::isLogin());
  EXPECT_EQ(Config::getUserRealName(), "陈一");
  EXPECT_EQ(Config::getUserName(), "chen");
  EXPECT_EQ(Config::getUser()->jsonDic, reply);

  // A reply can be stored and still not be a login: the empty uid decides, and the name is
  // withheld even though realname is present.
  const Json anonymous = {{"uid", ""}, {"realname", "x"}};
  Config::setUser(&anonymous);
  EXPECT_FALSE(Config::isLogin());
  EXPECT_EQ(Config::getUserRealName(), "") << "no id: no names";
  Config::setUser(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Config::getUserFile()));
}

TEST_F(CourseConfigTest, TheLiveValuesComeFromTheCourseAccount) {
  EXPECT_EQ(Config::getUserId(), CourseTestHome::kCourseUserID);
  EXPECT_EQ(Config::getUserRoleID(), "3");
  EXPECT_EQ(Config::getSchoolID(), "20001");
  EXPECT_EQ(Config::getSchoolSystemType(), 1);
  EXPECT_TRUE(Config::getMirrorConfigInfo().is_null());
  CourseTestHome::setMirror({{"MoocDomain", "http://mirror.test"}});
  EXPECT_EQ(Config::getMirrorConfigInfo()["MoocDomain"], "http://mirror.test");
}

TEST(CourseStrings, ComponentsAndDigests) {
  EXPECT_EQ(encodeURIComponent("a/b"), "a%2Fb");
  // 课 is three bytes in UTF-8, hence three escapes, and the space becomes %20, not a plus sign.
  EXPECT_EQ(encodeURIComponent("课 1&2=3#"), "%E8%AF%BE%201%262%3D3%23");
  EXPECT_EQ(encodeURIComponent("-._~"), "-._~");
  // Empty input gives no value instead of an empty text, so callers must handle the missing case.
  EXPECT_EQ(encodeURIComponent(""), std::nullopt);
  EXPECT_EQ(md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
