/*
 * Follows channel records through QMResParser: from a JSON answer to a QMResInfo, from there to
 * the concrete model of its category, and back from a model to a record. The category code steers
 * most of this, choosing the kind, the site id, the titles and the model type; for courses the
 * record's key decides as well. Further tests cover folders, control records and single values of
 * the answers, including malformed input. The tests work on values built in memory and need no
 * store or sign-in.
 */
#include "app/resource/data/records/QMResParser.h"

#include <gtest/gtest.h>

#include "app/course/data/records/Clazz.h"
#include "app/course/data/records/Course.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/ResAreaInfo.h"
#include "app/resource/data/records/ResFolderDictInfoParser.h"
#include "app/resource/data/records/ResFolderInfo.h"
#include "app/resource/data/records/ResSiteInfo.h"
#include "app/resource/data/records/ResVideoInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"

namespace res_parser_test {

using P = QMResParser;

// A record as the channel list gives it.
std::shared_ptr<QMResInfo> entry(const std::string& code, const Json& content, const std::string& key = "k1") {
  // The default key lacks "tea", so a 100000002 record made with it becomes a studied course.
  return P::parserQMRexInfoInDictInfo(Json{{"id", 1}, {"key", key}, {"cataid", code}, {"content", content}});
}

// The concrete model's kind, as a word.
std::string modelKind(const ResModel& model) {
  // Emptiness is asked first; after that the first type that matches names the kind.
  if (resModelIsEmpty(model)) return "none";
  if (resModelAs<RssAppInfo>(model)) return "app";
  if (resModelAs<rssSiteInfo>(model)) return "source";
  if (resModelAs<ResSiteInfo>(model)) return "page";
  if (resModelAs<ResAreaInfo>(model)) return "area";
  if (resModelAs<ResVideoInfo>(model)) return "series";
  if (resModelAs<ResFolderInfo>(model)) return "market folder";
  if (resModelAs<FolderInfor>(model)) return "user folder";
  if (resModelAs<GroupInfo>(model)) return "group";
  if (resModelAs<Clazz>(model)) return "studied course";
  if (resModelAs<Course>(model)) return "taught course";
  // Reached when none of the types above match. No row of the category table expects this word, so
  // a record left unconverted fails there.
  return "record";
}

// One row of the category table. For title, subtitle and logo, nullptr expects no value at all,
// while "" expects a value that is present but empty, as in the group's subtitle.
struct CategoryCase {
  const char* code;
  Json content;
  int64_t kind;
  const char* siteId;  // nullptr: none
  const char* title;
  const char* subtitle;
  const char* logo;
  const char* model;
};

// Holds both an author and a unit, so each app row shows which one its category picks: Wang for
// 100000001, U for 100000006, no subtitle for the others.
const Json kApp = {{"aid", "a1"},        {"appid", "shelf"},      {"appname", "App"},
                   {"logopath", "l.png"}, {"otherConfig", {{"author", "Wang"}, {"unit", "U"}}}};

// The content is shaped per category, since each reads its own keys: a video takes videoName and
// cover, a newspaper npName and cover. Numeric ids become text, so courseid 9 gives "9". The last
// two rows have no model; even with a name in their content they give kind 300 and no titles.
TEST(QMResParserTest, EachCategoryCodeGivesItsKindSiteTitleSubtitleLogoAndModel) {
  const CategoryCase cases[] = {
      {"0", kApp, 400, "a1", "App", nullptr, "l.png", "app"},
      {"100000001", kApp, 400, "a1", "App", "Wang", "l.png", "app"},
      {"100000003", kApp, 400, "a1", "App", nullptr, "l.png", "app"},
      {"100000006", kApp, 400, "a1", "App", "U", "l.png", "app"},
      {"100000009", kApp, 400, "a1", "App", nullptr, "l.png", "app"},
      {"100000002", {{"courseid", 9}, {"course", {{"data", {{{"name", "C"}, {"imageurl", "c.png"}, {"teacherfactor", "T"}}}}}}},
       500, "9", "C", "T", "c.png", "studied course"},
      {"100000005", {{"rzid", "r5"}, {"npName", "Paper"}, {"cover", "p.png"}}, 300, "r5", "Paper", nullptr, "p.png",
       "source"},
      {"100000008", {{"uuid", "u8"}, {"channel", "News"}, {"imgUrl", "n.png"}}, 300, "u8", "News", nullptr, "n.png",
       "source"},
      {"100000011", {{"rzid", 11}, {"videoName", "V"}, {"cover", "v.png"}, {"author", "Li"}}, 300, "11", "V",
       "讲师：Li", "v.png", "source"},
      {"100000012", {{"rzid", "r12"}, {"audioName", "A"}, {"cover", "a.png"}, {"itemCount", "30"}}, 300, "r12", "A",
       "共30集", "a.png", "source"},
      {"100000013", {{"name", "G"}, {"logo", "g.png"}, {"id", "g1"}}, 300, nullptr, "G", "", "g.png", "group"},
      {"100000014", {{"cfid", 14}, {"folderName", "M"}, {"logopath", "m.png"}}, 700, "14", "M", nullptr, "m.png",
       "market folder"},
      {"100000015", {{"resTitle", "W"}, {"resLogo", "w.png"}}, 300, nullptr, "W", nullptr, "w.png", "page"},
      {"100000016", {{"title", "S"}, {"imgUrl", "s.png"}}, 300, nullptr, "S", nullptr, "s.png", "series"},
      {"100000017", {{"cfid", 17}, {"folderName", "F"}, {"logopath", "f.png"}}, 800, "17", "F", nullptr, "f.png",
       "user folder"},
      {"100000018", {{"name", "Area"}, {"appLogo", "r.png"}}, 300, nullptr, "Area", nullptr, "r.png", "area"},
      {"100000004", {{"name", "Book"}}, 300, nullptr, nullptr, nullptr, nullptr, "none"},
      {"42", {{"name", "x"}}, 300, nullptr, nullptr, nullptr, nullptr, "none"},
  };
  // Building a std::string from a null pointer is undefined, so nullptr has to become nullopt
  // before the comparison.
  const auto optional = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
  for (const CategoryCase& c : cases) {
    // Names the category in a failure message, as all rows fail on the same source lines.
    SCOPED_TRACE(c.code);
    auto res = entry(c.code, c.content);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->resType, c.kind);
    // The site id is a plain string, so "none" is the empty text here and not nullopt.
    EXPECT_EQ(res->resSiteUID, c.siteId ? c.siteId : "");
    EXPECT_EQ(P::titelForSiteInRes(*res), optional(c.title));
    EXPECT_EQ(P::detailTitleForSiteInRes(*res), optional(c.subtitle));
    EXPECT_EQ(P::logoURLForSiteInRes(*res), optional(c.logo));
    EXPECT_EQ(modelKind(P::getItemInfoInResInfo(res)), c.model);
  }
}

// The answer names its lists in a different order from the expected one, so the result cannot
// simply follow the JSON.
TEST(QMResParserTest, ChannelListsComeFixedThenPinnedThenOrdinaryWithRepeatsKept) {
  const Json answer = {
      {"channelList", {{{"key", "c1"}, {"cataid", "0"}}, {{"key", "c2"}, {"cataid", "0"}}}},
      {"topsignChannelList", {{{"key", "t1"}, {"cataid", "0"}, {"topsign", "1"}}}},
      {"fixChannelList", {{{"key", "c2"}, {"cataid", "0"}, {"topsign", 2}}}},
  };
  std::vector<std::string> keys;
  std::vector<int64_t> pins;
  for (const auto& res : P::parserResInfoInJsonString(jsonCompact(answer))) {
    keys.push_back(res->resUID);
    pins.push_back(res->resTop);
  }
  // c2 is both fixed and ordinary and comes out twice, as separate records: the first with pin 2,
  // the last with 0. The pin is read from the text "1" as well as from the number 2.
  EXPECT_EQ(keys, (std::vector<std::string>{"c2", "t1", "c1", "c2"}));
  EXPECT_EQ(pins, (std::vector<int64_t>{2, 1, 0, 0}));

  // Entries with neither category nor content still give records, and the two absent lists do no
  // harm.
  EXPECT_EQ(P::parserResInfoInJsonString(R"({"channelList":[{"key":"a"},{"key":"b"}]})").size(), 2u);
  EXPECT_TRUE(P::parserResInfoInJsonString(R"({"channelList":{"key":"a"}})").empty()) << "no array adds nothing";
  // JSON of the wrong shape and text that is not JSON both end in an empty list, not in an
  // exception.
  EXPECT_TRUE(P::parserResInfoInJsonString("[1,2]").empty());
  EXPECT_TRUE(P::parserResInfoInJsonString("not json").empty());
}

TEST(QMResParserTest, EntryFieldsTextContentAndNumericKey) {
  // Key and category arrive as numbers and are kept as text, while the subscriber count goes the
  // other way, from "7" to 7.
  auto res = P::parserQMRexInfoInDictInfo(
      Json{{"key", 123}, {"cataid", 100000008}, {"content", "{\"uuid\":\"u\"}"}, {"subscriberCnt", "7"}});
  EXPECT_EQ(res->resUID, "123");
  EXPECT_EQ(res->cateIdStr, "100000008");
  EXPECT_EQ(res->resJsonContent, "") << "content that is text is no object";
  EXPECT_EQ(res->resType, 300);
  // The uuid inside the text is not picked up, because the content was dropped before the site id
  // was derived.
  EXPECT_EQ(res->resSiteUID, "");
  EXPECT_EQ(res->subscriberCount, 7);
  EXPECT_EQ(res->parentFid, -1) << "no cfid: top level";

  // Category "0" with an object as content would give kind 400, so the 300 below shows that the
  // content's shape is checked before the category.
  auto listed = P::parserQMRexInfoInDictInfo(Json{{"cataid", "0"}, {"content", Json::array({1})}, {"cfid", 5}});
  EXPECT_EQ(listed->resJsonContent, "");
  EXPECT_EQ(listed->resType, 300) << "an array is no object either, whatever the category";
  EXPECT_EQ(listed->parentFid, 5);

  // This cfid sits inside the content; only one beside the key and category, like the 5 above,
  // sets parentFid.
  auto folder = entry("100000017", {{"cfid", 17}, {"folderName", "F"}});
  EXPECT_EQ(folder->parentFid, -1) << "the folder's own cfid is not its holder";
}

TEST(QMResParserTest, CoursesTaughtAndStudied) {
  // One content is parsed under two keys: "123tea" gives a taught Course, "123" a studied Clazz.
  const Json taught = {{"id", "x_fy_77"},
                       {"name", "N"},
                       {"imageurl", "i"},
                       {"teacherfactor", "T"},
                       {"isMirror", 1},
                       {"person", {{"data", {{{"userid", "u9"}}}}}},
                       {"clazz", {{"data", Json::array({{{"id", 1}}, "not a class", {{"id", 2}}})}}}};
  auto course = resModelAs<Course>(P::getItemInfoInResInfo(entry("100000002", taught, "123tea")));
  ASSERT_TRUE(course);
  // The id is cut after its "_fy_" mark, so "x_fy_77" becomes "77".
  EXPECT_EQ(course->ID, "77");
  EXPECT_EQ(course->title, "N");
  EXPECT_EQ(course->creator, "T");
  EXPECT_TRUE(course->isMirror);
  EXPECT_EQ(course->createUserId, "u9");
  // Of the three entries in the class list, the text is skipped and the two objects are kept.
  EXPECT_EQ(course->msgList.size(), 2u);
  EXPECT_EQ(course->courseType, Course::kTaught);

  auto clazz = resModelAs<Clazz>(P::getItemInfoInResInfo(entry("100000002", taught, "123")));
  ASSERT_TRUE(clazz);
  EXPECT_EQ(clazz->ID, "77");
  // The course object exists even when the content has no course data, so it can be read without a
  // null check.
  EXPECT_EQ(clazz->course->ID, "") << "no course data: the course stays empty";
  EXPECT_EQ(clazz->course->courseType, Course::kStudied);

  const Json studied = {{"id", "c_fy_5_fy_6"},
                        {"bbsid", "b"},
                        {"chatid", "ch"},
                        {"isretire", "1"},
                        {"course", {{"data", {{{"id", "m_fy_8"}, {"name", "Math"}, {"isMirror", true}}}}}}};
  clazz = resModelAs<Clazz>(P::getItemInfoInResInfo(entry("100000002", studied)));
  ASSERT_TRUE(clazz);
  EXPECT_EQ(clazz->ID, "5_fy_6") << "cut after the first mark only";
  EXPECT_EQ(clazz->isretire, 1);
  // The nested course id is cut by the same rule, from "m_fy_8" to "8".
  EXPECT_EQ(clazz->course->ID, "8");
  // bbsid stands beside the class id in the content, yet it is carried over to the course.
  EXPECT_EQ(clazz->course->bbsid, "b");
  EXPECT_EQ(clazz->course->title, "Math");
  // A null record gives an empty model.
  EXPECT_TRUE(resModelIsEmpty(P::realLessonInfoWithInfo(nullptr)));
}

// The subtitle is the creator's name, a full-width colon and a body. The body is the title, or
// else the text, or else the picture mark if the topic has an id. A missing name or body takes the
// colon with it: "Li" with neither title, text nor id gives just "Li".
TEST(QMResParserTest, GroupSubtitleFromTheLatestTopic) {
  struct TopicCase {
    const char* name;
    const char* title;
    const char* text;
    const char* id;
    const char* subtitle;
  };
  const TopicCase cases[] = {
      {"Li", "Hello", "body", "t1", "Li：Hello"}, {"", "Hello", "body", "t1", "Hello"},
      {"Li", "", "body", "t1", "Li：body"},       {"", "", "body", "", "body"},
      {"Li", "", "", "t1", "Li：[图片]"},         {"", "", "", "t1", "[图片]"},
      {"Li", "", "", "", "Li"},                   {"", "", "", "", ""},
  };
  // One record serves all rows; each pass replaces its latest topic, so the subtitle has to be
  // worked out anew on each call.
  auto res = entry("100000013", {{"name", "G"}});
  for (const TopicCase& c : cases) {
    auto topic = std::make_shared<TopicInfo>();
    topic->createrName = c.name;
    topic->title = c.title;
    topic->textContent = c.text;
    topic->ID = c.id;
    res->groupLastTopicInfo = topic;
    // An empty expected text means a value that is present but empty, not a missing one. The
    // inputs are printed because the rows share this line.
    EXPECT_EQ(P::detailTitleForSiteInRes(*res), c.subtitle) << c.name << "|" << c.title << "|" << c.text;
  }
}

TEST(QMResParserTest, ConcreteModelsTakeTheRecordsPlacement) {
  auto app = entry("0", kApp);
  // Set after parsing, so the 4 in the model can only come from the record and not from its JSON.
  app->parentFid = 4;
  auto model = P::realAppSiteInfoWithInfo(*app);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->parentFid, 4);
  EXPECT_EQ(model->jsonContent, app->resJsonContent);
  EXPECT_FALSE(P::realAppSiteInfoWithInfo(*entry("0", {{"aid", "a1"}}))) << "no appid: no app";

  // The record's key and the content's id differ on purpose, to show which of them ends up in
  // resUID.
  auto market = entry("100000014", {{"id", 5}, {"pid", "p"}, {"hasSubItem", 1}, {"folderName", "M"}}, "key14");
  market->parentFid = 3;
  auto folder = P::realMarketFolderInfoWithInfo(*market);
  EXPECT_EQ(folder->resUID, "key14") << "the record's key replaces the folder's id";
  // A market folder keeps its pid as text in resPID, apart from parentFid.
  EXPECT_EQ(folder->resPID, "p");
  EXPECT_TRUE(folder->hasSubItem);
  EXPECT_EQ(folder->parentFid, 3);

  // For a user folder pid would be the parent, 2 here, but the record's 9 wins.
  auto user = entry("100000017", {{"cfid", 17}, {"pid", 2}, {"folderName", "F"}});
  user->parentFid = 9;
  EXPECT_EQ(P::realUserFolderInfoWithInfo(*user)->parentFid, 9) << "the record's placement replaces pid";

  auto group = entry("100000013", {{"id", "g1"}, {"bbsid", "b1"}, {"name", "G"}, {"top", 1}});
  group->parentFid = 8;
  // The update time is not in the group's JSON, so it has to be copied from the record, like the
  // placement.
  group->groupLastUpdateTime = 1234;
  auto groupModel = P::realGroupInfoWithInfo(*group);
  EXPECT_EQ(groupModel->groupId, "g1");
  EXPECT_EQ(groupModel->parentFid, 8);
  EXPECT_EQ(groupModel->groupLastUpdateTime, 1234);

  // A candownload of 2 counts as true, so the flag is not a test for exactly 1.
  auto series = P::realResVideoInfoWithInfo(*entry("100000016", {{"seriesid", "s"}, {"candownload", 2}}));
  EXPECT_TRUE(series->canDownload);
  EXPECT_EQ(series->seriesid, "s");

  auto area = P::realResAreaInfoWithInfo(*entry("100000018", {{"creatorId", 77}, {"appUrl", "u"}, {"toolbarType", "3"}}));
  // The numeric creatorId is kept as text, whereas the toolbar type is turned from text into a
  // number.
  EXPECT_EQ(area->createrId, "77");
  EXPECT_EQ(area->toolbarType, 3);

  auto passed = std::make_shared<RssAppInfo>();
  // The pointers are compared, so this demands the same object and not an equal copy.
  EXPECT_EQ(resModelAs<RssAppInfo>(P::getItemInfoInResInfo(passed)), passed) << "a model passes through";
  EXPECT_TRUE(resModelIsEmpty(P::getItemInfoInResInfo(ResModel())));
}

TEST(QMResParserTest, RecordsBackFromModels) {
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = "r";
  site->siteType = rssSiteInfo::kVideo;
  // Only the site type says that this is a video; the category code 100000011 and its name are
  // derived from it.
  site->jsonContent = R"({"rzid":"r","videoName":"V"})";
  site->parentFid = 6;
  auto res = P::realQMResInfoWithInfo(site);
  EXPECT_EQ(res->cateIdStr, "100000011");
  EXPECT_EQ(res->cateName, "视频");
  EXPECT_EQ(res->resSiteUID, "r");
  EXPECT_EQ(res->resType, 300);
  EXPECT_EQ(res->parentFid, 6);

  auto app = std::make_shared<RssAppInfo>();
  app->siteUUID = "a";
  app->cateIdStr = "100000006";
  app->jsonContent = jsonCompact(kApp);
  res = P::realQMResInfoWithInfo(app);
  EXPECT_EQ(res->cateName, "期刊");
  EXPECT_EQ(res->resType, 400);
  // The site id comes from the aid in the JSON content, "a1", and not from the model's siteUUID
  // "a". Whoever changes the content of a model therefore changes the id of its record.
  EXPECT_EQ(res->resSiteUID, "a1");

  auto group = GroupInfo::configGroupInfo(R"({"id":"g","bbsid":"b","name":"G"})");
  res = P::realQMResInfoWithInfo(group);
  // A group's record is keyed by bbsid, "b", although the group has an id of its own, "g".
  EXPECT_EQ(res->resUID, "b");
  EXPECT_EQ(res->cateIdStr, "100000013");
  EXPECT_EQ(res->cateName, "小组");
  EXPECT_EQ(res->resType, 0) << "a group's kind is not derived";
  EXPECT_EQ(res->resSiteUID, "");

  // A market folder is not turned back: the result is a blank record with the default placement,
  // not null.
  res = P::realQMResInfoWithInfo(std::make_shared<ResFolderInfo>());
  EXPECT_EQ(res->resUID, "");
  EXPECT_EQ(res->cateIdStr, "");
  EXPECT_EQ(res->parentFid, -1);
}

TEST(QMResParserTest, FolderParsers) {
  auto folder = QMFolderParser::parserFolderInfoInDictInfo(Json{{"folderName", "F"}, {"cfid", 12}});
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->cfid, 12);
  // The two folder parsers differ on a missing parent: a user folder reads 0 here, a market folder
  // gets -1 below.
  EXPECT_EQ(folder->parentFid, 0) << "a missing pid reads 0";
  EXPECT_EQ(folder->cfSubCount, 0);
  EXPECT_EQ(folder->cfOrder, -1);
  // An array and text that is not JSON both give null, so callers of the JSON variant must check
  // its result.
  EXPECT_FALSE(QMFolderParser::parserFolderInfoInJsonInfo("[1]"));
  EXPECT_FALSE(QMFolderParser::parserFolderInfoInJsonInfo("nonsense"));
  EXPECT_EQ(QMFolderParser::parserFolderInfoInJsonInfo(R"({"cfid":"3","subsCount":2})")->cfSubCount, 2);

  auto market = ResFolderDictInfoParser::parserResFolderInfoInDictInfo(Json{{"id", 5}, {"hasSubItem", 1}});
  EXPECT_EQ(market->resUID, "5");
  EXPECT_TRUE(market->hasSubItem);
  // This parser answers a JSON null with a folder holding default values instead of a null
  // pointer.
  auto empty = ResFolderDictInfoParser::parserResFolderInfoInDictInfo(Json());
  EXPECT_EQ(empty->parentFid, -1);
  EXPECT_EQ(empty->resUID, "");

  auto folders = P::parserFolderInfoInJsonString(R"({"customFolderList":[{"cfid":1},7,{"cfid":2}]})");
  // The 7 in the list is skipped, leaving two folders. The size is asserted first because the next
  // line indexes the result.
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[1]->cfid, 2);
  // An object where the list is expected counts as no folders.
  EXPECT_TRUE(P::parserFolderInfoInJsonString(R"({"customFolderList":{}})").empty());
}

TEST(QMResParserTest, OtherMembersOfTheAnswers) {
  // The time is a number in the answer but is handed on as text. A missing member gives nullopt,
  // which keeps it apart from an empty time.
  EXPECT_EQ(P::parseLastRequestTimeInfoInJsonString(R"({"lastRequestTime":1700})"), "1700");
  EXPECT_EQ(P::parseLastRequestTimeInfoInJsonString(R"({"x":1})"), std::nullopt);
  // The pool number is given only when result is 1, whether written as a number or as text. A cpid
  // sent as "34" comes back as the number 34, so callers see one form.
  EXPECT_EQ(P::parsePoolNumInfoInJsonString(R"({"result":1,"cpid":33})"), Json(33));
  EXPECT_EQ(P::parsePoolNumInfoInJsonString(R"({"result":"1","cpid":"34"})"), Json(34));
  EXPECT_EQ(P::parsePoolNumInfoInJsonString(R"({"result":0,"cpid":33})"), std::nullopt);

  auto controls = P::parserControlInfoInJsonString(
      R"({"cataChannelList":[{"cataid":"0","appname":"A","needLogin":1,"loginId":"2","otherConfig":{"a":1}},
                             {"cataid":"100000001","otherConfig":"x"}]})");
  // The second entry's otherConfig is text and not an object; the entry is kept all the same and
  // only that member becomes null, as checked below.
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_EQ(controls[0]->cateName, "A");
  EXPECT_EQ(controls[0]->loginFlag, 1);
  EXPECT_EQ(controls[0]->loginId, 2);
  EXPECT_EQ(controls[0]->otherConfig["a"], 1);
  EXPECT_EQ(controls[1]->availableType, 0) << "a missing availability reads 0";
  EXPECT_TRUE(controls[1]->otherConfig.is_null());
  EXPECT_TRUE(P::parserControlInfoInJsonString(R"({"cataChannelList":[]})").empty());
}

}  // namespace res_parser_test
