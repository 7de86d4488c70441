/*
 * Checks both directions of GroupAPI against a FakeService: which path, parameters and file parts
 * a call sends, and what it makes of the reply. The request tests read back what the service
 * recorded; the reply tests register a body for a path and then look at the returned record. A
 * call can fail by returning nothing, or return a record that carries a refusal, and the tests
 * keep these apart. Registering a path again replaces its answer, so in the long tests the order
 * of steps matters.
 */
#include "app/group/data/GroupAPI.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/foundation/QMDESEncrypt.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"

namespace group_api_test {

// Looks for the name alone, so a parameter sent with an empty value counts as present. Comparing
// values could not tell that from one left out.
bool hasQuery(const FakeService::Request& request, const std::string& key) {
  for (const auto& [name, value] : request.query) {
    if (name == key) return true;
  }
  return false;
}

bool hasPart(const FakeService::Request& request, const std::string& name) {
  for (const auto& part : request.parts) {
    if (part.name == name) return true;
  }
  return false;
}

class GroupAPITest : public ::testing::Test {
 protected:
  ScratchAppHome home;
  FakeService service;
  // Built from the service's base address, so it has to be declared after service. Members are
  // destroyed in reverse order, so the override also ends before the service does.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl())};
};

// Only the outgoing requests matter here: no replies are registered and the return values are
// dropped.
TEST_F(GroupAPITest, RequestTable) {
  struct Row {
    const char* what;
    std::function<void()> call;
    const char* path;
    std::vector<std::pair<std::string, std::string>> sent;  // in the query, or the form of a POST
    std::vector<std::string> absent;                        // neither in the query nor the form
    // When true, the query must carry both inf_enc and token; when false, neither.
    bool signedRequest = true;
  };
  // The lambdas below capture this by reference, so it has to outlive the loop that calls them.
  const GroupAPI::Images none;
  // The absent lists record what is left out. An empty id, search word or join text is not sent,
  // and neither is a maxW of 0 in a reply; an empty flagInfo is sent there all the same. Order 0
  // is dropped from the market list but sent for topics and managers. With stype 0 the sinfo text
  // stays out too, though "s" was passed. Settings 2 and 7 both write ispublic, while 8 sends none
  // of the setting fields. The managers' pageSize is the largest signed 64-bit number.
  const Row rows[] = {
      {"market list",
       [] { GroupAPI::getAllGroupListInfo("u", "c1", true, 3, 0); },
       GroupAPI::kCircleList,
       {{"uid", "u"}, {"categoryId", "c1"}, {"page", "3"}, {"pageSize", "20"}},
       {"kw", "ispublic", "order"}},
      {"market search",
       [] { GroupAPI::getSearchJoinListInfo("u", "c1", "词", 1, 1, 2); },
       GroupAPI::kCircleList,
       {{"kw", "词"}, {"order", "2"}},
       {"ispublic"}},
      {"group by board id",
       [] { GroupAPI::getGroupInfoWithUid("u", "b1", "", 100, 0, "s"); },
       GroupAPI::kGetCircle,
       {{"bbsid", "b1"}, {"maxW", "100"}},
       {"circleId", "stype", "sinfo"}},
      {"resource group",
       [] { GroupAPI::getGroupInfoWithUid("u", "", "g", 100, 3, "s"); },
       GroupAPI::kGetCircle,
       {{"circleId", "g"}, {"stype", "3"}, {"sinfo", "s"}},
       {"bbsid"}},
      {"setting 2",
       [] { GroupAPI::modifyGroupInfoWithUUID("u", "g", 2, "1"); },
       GroupAPI::kUpdateCircle,
       {{"ispublic", "1"}},
       {}},
      {"setting 7",
       [] { GroupAPI::modifyGroupInfoWithUUID("u", "g", 7, "0"); },
       GroupAPI::kUpdateCircle,
       {{"ispublic", "0"}},
       {}},
      {"setting 8",
       [] { GroupAPI::modifyGroupInfoWithUUID("u", "g", 8, "x"); },
       GroupAPI::kUpdateCircle,
       {{"uid", "u"}, {"circleId", "g"}},
       {"ispublic", "name", "check", "showQrcode", "memberVisible", "expireTime"}},
      {"members by board id",
       [] { GroupAPI::getSearchMemberListInfoWithBBSID("b", "u", "", 2, false); },
       GroupAPI::kCircleMems,
       {{"bbsid", "b"}, {"page", "2"}, {"pageSize", "20"}},
       {"circleId", "name"}},
      {"managers",
       [] { GroupAPI::getGroupManagersWithGroupID("g", "u", 0, 1); },
       GroupAPI::kManagers,
       {{"pageSize", "9223372036854775807"}, {"order", "0"}},
       {}},
      {"join",
       [] { GroupAPI::goJoinGroupWithUUID("u", "g", ""); },
       GroupAPI::kJoinCircle,
       {{"circleId", "g"}, {"type", "1"}},
       {"joinDesc"}},
      {"folder order",
       [] { GroupAPI::updateGroupFolderOrderWithUUID("u", "f1,f2"); },
       GroupAPI::kUpdateCircleFolderOrder,
       {{"pid", "0"}, {"type", "0"}, {"folderId", "f1,f2"}},
       {"index"}},
      {"topic list",
       [] { GroupAPI::getTopicListInfo("u", "g", 1, 20, 300, "", 0); },
       GroupAPI::kGetTopicList,
       {{"circleId", "g"}, {"order", "0"}, {"maxW", "300"}},
       {"kw"}},
      {"reply to the topic",
       [&none] { GroupAPI::submitReply("hi", "t", "u", "", "uu", none, 0, "[]"); },
       GroupAPI::kAddReply,
       {{"topicId", "t"}, {"content", "hi"}, {"atTo", "[]"}, {"flagInfo", ""}},
       {"replyId", "maxW"}},
      {"reply to a reply",
       [&none] { GroupAPI::submitReply("hi", "t", "u", "r9", "uu", none, 320, ""); },
       GroupAPI::kAddReply,
       {{"replyId", "r9"}, {"maxW", "320"}},
       {}},
      {"edit, no kept list",
       [&none] {
         // No kept list means that files_url is not sent, which differs from sending it empty as
         // the next row does. The missing content is likewise left out instead of being sent as
         // empty text.
         GroupAPI::discussUpdatePublishWithUUID("u", "g", "b", "t", "T", std::nullopt, "uu", none, std::nullopt, 0);
       },
       GroupAPI::kUpdateTopic,
       {{"topicTitle", "T"}},
       {"files_url", "topicContent"}},
      {"edit, empty kept list",
       [&none] {
         // An empty list, unlike no list, does send files_url, with an empty value.
         GroupAPI::discussUpdatePublishWithUUID("u", "g", "b", "t", std::nullopt, "c", "uu", none,
                                                std::vector<std::string>{}, 0);
       },
       GroupAPI::kUpdateTopic,
       {{"files_url", ""}, {"topicContent", "c"}},
       {"topicTitle"}},
      {"edit, two kept",
       [&none] {
         // A semicolon follows each name, the last one included. The reply's id travels as rid
         // here, not as replyId as in a new reply.
         GroupAPI::replyUpdatePublishWithUUID("u", "r", "t", "", "c", "uu", none,
                                              std::vector<std::string>{"a.jpg", "b.jpg"}, 0, "");
       },
       GroupAPI::kUpdateReply,
       {{"files_url", "a.jpg;b.jpg;"}, {"rid", "r"}},
       {"replyId"}},
      {"praise", [] { GroupAPI::praiseTopic("u", "t"); }, GroupAPI::kAddPraise, {{"topicId", "t"}, {"uid", "u"}}, {}},
      {"praisers",
       [] { GroupAPI::getPraiseListInfo("t", 1); },
       GroupAPI::kGetPraises,
       {{"order", "0"}, {"pageSize", "32"}},
       {"uid"}},
      {"QR lookup",
       [] { GroupAPI::getGroupInfoFromQRCodeParamWithUUID("u", "g", "145"); },
       GroupAPI::kGetBarCircle,
       {{"circleId", "g"}, {"nowTime", "145"}},
       {}},
      {"course class",
       [] {
         // The nested braces build an array with one object, {"n":1}. The user id is passed in but
         // must not appear in this request, which is also the one unsigned row.
         GroupAPI::submitClassAddMemberWithUUID("u", "c", "k", Json::array({{{"n", 1}}}));
       },
       GroupAPI::kAddClsMultiStus,
       {{"classId", "c"}, {"courseId", "k"}},
       {"uid"},
       false},
  };
  for (const Row& row : rows) {
    // Without this, the count of exactly one request would include rows that use the same path.
    service.clearRequests();
    row.call();
    ASSERT_EQ(service.requestCount(row.path), 1u) << row.what;
    const auto request = service.lastRequest(row.path);
    for (const auto& [key, value] : row.sent) {
      // The query is searched first and the form second. The check after it allows a value outside
      // the query only in a POST.
      const std::string got = hasQuery(request, key) ? request.queryValue(key) : request.formValue(key);
      EXPECT_EQ(got, value) << row.what << ": " << key;
      EXPECT_TRUE(hasQuery(request, key) || request.method == "POST") << row.what << ": " << key;
    }
    for (const auto& key : row.absent) {
      EXPECT_FALSE(hasQuery(request, key)) << row.what << ": " << key;
      EXPECT_FALSE(hasPart(request, key)) << row.what << ": " << key;
    }
    EXPECT_EQ(hasQuery(request, "inf_enc"), row.signedRequest) << row.what;
    EXPECT_EQ(hasQuery(request, "token"), row.signedRequest) << row.what;
  }
  EXPECT_FALSE(GroupAPI::getGroupResListInfo("u", {})) << "no board ids, no request";
  EXPECT_EQ(service.requestCount(GroupAPI::kGetCircles), 0u);
}

TEST_F(GroupAPITest, FileParts) {
  service.onJson(GroupAPI::kAddTopic, {{"result", 1}});
  const GroupAPI::Images images{{1, 2}, {3}, {4, 5, 6}};
  ASSERT_TRUE(GroupAPI::discussPublishWithUUID("u", "g", "b", "T", "C", "uu", images));
  auto request = service.lastRequest(GroupAPI::kAddTopic);
  // The images go out as repeated parts that share the name "files"; only the numbered file name,
  // counted from 0 in list order, tells them apart.
  ASSERT_EQ(request.parts.size(), 5u) << "two fields and three files";
  std::vector<std::string> names;
  for (const auto& part : request.parts) {
    if (part.fileName.empty()) continue;
    EXPECT_EQ(part.name, "files");
    EXPECT_EQ(part.contentType, "file");
    names.push_back(part.fileName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"upfile0.jpg", "upfile1.jpg", "upfile2.jpg"}));
  EXPECT_FALSE(hasPart(request, "flagInfo")) << "no flag text";

  // A group picture uses the part name "file", not "files". The second creation below passes an
  // empty picture, which drops the part but keeps the multipart encoding.
  GroupAPI::goCreateGroupWithUUID("u", "组", "", "", "", "0", std::vector<uint8_t>{9, 9}, "1");
  request = service.lastRequest(GroupAPI::kAddCircle);
  ASSERT_TRUE(hasPart(request, "file"));
  for (const auto& part : request.parts) {
    if (part.name == "file") { EXPECT_EQ(part.fileName, "upfile0.jpg"); }
  }
  GroupAPI::goCreateGroupWithUUID("u", "组", "", "", "", "0", std::vector<uint8_t>{}, "1");
  request = service.lastRequest(GroupAPI::kAddCircle);
  EXPECT_FALSE(hasPart(request, "file"));
  EXPECT_NE(request.header("Content-Type").find("multipart/form-data"), std::string::npos)
      << "multipart without files too";
}

TEST_F(GroupAPITest, ReplyShapes) {
  // Twenty members, one a manager, on page 3 of 5.
  Json members = Json::array();
  // Only the first member is a manager, so leaving managers out turns a full page of 20 into 19.
  for (int i = 0; i < 20; ++i) members.push_back({{"uid", i}, {"name", "m"}, {"manager", i == 0 ? 1 : 0}});
  service.onJson(GroupAPI::kCircleMems,
                 {{"result", "1"}, {"data", {{"pageCount", 5}, {"allCount", 100}, {"list", members}}}});
  // A member page ends the list when it is the last page or when fewer than 20 members are kept.
  // Page 3 of 5 with 20 kept goes on. The same page with the manager left out keeps 19 and counts
  // as the end, and page 5 of 5 ends the list even when full. The "1" given as text is accepted as
  // success.
  auto page = GroupAPI::getAllMembersListWithGroupID("g", "u", 3, false);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->members.size(), 20u);
  EXPECT_FALSE(page->hasAll()) << "20 on page 3 of 5";
  page = GroupAPI::getAllMembersListWithGroupID("g", "u", 3, true);
  EXPECT_EQ(page->members.size(), 19u);
  EXPECT_TRUE(page->hasAll()) << "19 kept end the list";
  EXPECT_TRUE(GroupAPI::getAllMembersListWithGroupID("g", "u", 5, false)->hasAll()) << "page 5 of 5";

  // A list that is an object.
  const Json objectList = {{"result", 1}, {"data", {{"list", {{"a", 1}}}, {"pageCount", 1}}}};
  // The same malformed reply is handled in two ways: recommended groups and replies return
  // nothing, while members, topics and the feed return a record with an empty list. A caller of
  // the second group cannot tell this from an empty page by the list alone; for the feed,
  // replymyListGiven makes the difference.
  service.onJson(GroupAPI::kRecomCircleList, objectList);
  service.onJson(GroupAPI::kGetReplys, objectList);
  service.onJson(GroupAPI::kCircleMems, objectList);
  service.onJson(GroupAPI::kGetTopicList, objectList);
  service.onJson(GroupAPI::kMessageNewsList, objectList);
  service.onJson(GroupAPI::kMyTopics, objectList);
  EXPECT_FALSE(GroupAPI::getRecommendGroupListInfo("u", 1));
  EXPECT_FALSE(GroupAPI::getReplyListInfo("u", "t", 1, false, 0, 0));
  ASSERT_TRUE(GroupAPI::getAllMembersListWithGroupID("g", "u", 1, false));
  EXPECT_TRUE(GroupAPI::getAllMembersListWithGroupID("g", "u", 1, false)->members.empty());
  ASSERT_TRUE(GroupAPI::getTopicListInfo("u", "g", 1, 20, 0, "", 0));
  EXPECT_TRUE(GroupAPI::getTopicListInfo("u", "g", 1, 20, 0, "", 0)->topicList.empty());
  ASSERT_TRUE(GroupAPI::getReplyMinesListInfoWithUUID("u", 1, 20, 0, 0));
  EXPECT_TRUE(GroupAPI::getReplyMinesListInfoWithUUID("u", 1, 20, 0, 0)->replymyList.empty());
  EXPECT_FALSE(GroupAPI::getReplyMinesListInfoWithUUID("u", 1, 20, 0, 0)->replymyListGiven)
      << "a list that is not a list is no empty page";

  // A feed page: an empty list is a page, a missing one is not; a count that is no number stays out.
  struct FeedCase {
    Json data;
    bool given;
    bool counted;
  };
  // allCount is stored under totalResult when it is a number or a text such as "45". A text
  // without digits leaves the key unset instead of storing 0, so has() tells an unknown count from
  // a real zero.
  for (const FeedCase& c : {FeedCase{{{"list", Json::array()}, {"allCount", 0}}, true, true},
                            FeedCase{{{"list", Json::array()}, {"allCount", "45"}}, true, true},
                            FeedCase{{{"allCount", 45}}, false, true},
                            FeedCase{{{"list", Json::array()}, {"allCount", "许多"}}, true, false},
                            FeedCase{{{"list", Json::array()}}, true, false}}) {
    SCOPED_TRACE(c.data.dump());
    service.onJson(GroupAPI::kMessageNewsList, {{"result", 1}, {"data", c.data}});
    auto page = GroupAPI::getReplyMinesListInfoWithUUID("u", 1, 20, 0, 0);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->replymyListGiven, c.given);
    EXPECT_EQ(page->has("totalResult"), c.counted);
  }
  ASSERT_TRUE(GroupAPI::getMyTopicListInfoWithUUID("u", 1, 20, 0, 0));

  // A market category page.
  Json groups = Json::array();
  // Twenty groups make a full page, so page 3 of 5 is not the end. Erasing one leaves 19, and the
  // short page alone then ends the list although pageCount is still 5.
  for (int i = 0; i < 20; ++i) groups.push_back({{"id", i}});
  service.onJson(GroupAPI::kCircleList, {{"result", 2}, {"data", {{"pageCount", 5}, {"list", groups}}}});
  auto market = GroupAPI::getAllGroupListInfo("u", "c", false, 3, 0);
  ASSERT_TRUE(market) << "result 2 succeeds";
  EXPECT_FALSE(market->hasAll());
  EXPECT_EQ(market->joinList.size(), 20u);
  groups.erase(groups.begin());
  service.onJson(GroupAPI::kCircleList, {{"result", 1}, {"data", {{"pageCount", 5}, {"list", groups}}}});
  EXPECT_TRUE(GroupAPI::getAllGroupListInfo("u", "c", false, 3, 0)->hasAll());

  // Join-request lookups need exactly 1.
  service.onJson(GroupAPI::kMsgCheck, {{"result", 2}, {"data", {{"count", 3}}}});
  // The two lookups refuse differently: this one returns nothing for result 2, while
  // getGroupCheckList below still returns a record with the errorMsg text. A result of "1" as text
  // passes, and a numeric msg is turned into text.
  EXPECT_FALSE(GroupAPI::getLastestCheckGroupInfo("u"));
  service.onJson(GroupAPI::kMsgCheck, {{"result", "1"}, {"msg", 7}, {"data", {{"count", 3}}}});
  auto latest = GroupAPI::getLastestCheckGroupInfo("u");
  ASSERT_TRUE(latest && latest->lastestCheckInfo);
  EXPECT_EQ(latest->msg(), "7");
  service.onJson(GroupAPI::kJoinCheck, {{"result", 2}, {"errorMsg", "不行"}});
  EXPECT_EQ(GroupAPI::getGroupCheckList("u", 1)->msg(), "不行");

  // The topic page shares one rights record and reads a refusal's text.
  service.onJson(GroupAPI::kGetTopicList, {{"result", 1},
                                           {"data",
                                            {{"userAuth", {{"operationAuth", {{"add", 1}}}}},
                                             {"update_time", "12x"},
                                             {"allCount", 2},
                                             {"list", {{{"id", 1}}, {{"id", 2}}}}}}});
  // The rights arrive once for the page, and the topics point to the same record, so a change made
  // through one would show in the others. The circle id comes from the call's argument, since the
  // entries hold only an id. From "12x" the leading digits are kept.
  auto topics = GroupAPI::getTopicListInfo("u", "g", 1, 20, 0, "", 0);
  ASSERT_EQ(topics->topicList.size(), 2u);
  EXPECT_EQ(topics->topicList[0]->userAuthority, topics->topicList[1]->userAuthority);
  EXPECT_EQ(topics->topicList[0]->userAuthority->operationAuth->addTopic, 1);
  EXPECT_EQ(topics->topicList[1]->circleID, "g");
  EXPECT_EQ(topics->values["updateTime"], "12");
  // A refused pin returns a record whose result() is false, not an empty result, so the reason
  // reaches the caller. When both texts are present, errorMsg is taken before msg.
  service.onJson(GroupAPI::kTopicTopSet, {{"result", 0}, {"errorMsg", "无权置顶"}, {"msg", "m"}});
  auto pin = GroupAPI::modifyTopicToTop("u", "t");
  ASSERT_TRUE(pin);
  EXPECT_FALSE(pin->result());
  EXPECT_EQ(pin->msg(), "无权置顶");

  // The mixed list and folders.
  service.onJson(GroupAPI::kMyJoinCircles3, {{"result", 1},
                                             {"data",
                                              {{{"isFolder", 1}, {"id", 5}, {"name", "F"}, {"list", {{{"id", "g1"}}}}},
                                               {{"isFolder", 0}, {"id", "g2"}},
                                               {{"isFolder", 2}, {"id", "g3"}}}}});
  // isFolder 1 is a folder, 0 a group, and the entry with 2 is skipped. allDataList therefore
  // holds the folder and g2, while groupList holds g1 from inside the folder and g2. The numeric
  // folder id 5 becomes the text "5".
  auto mixed = GroupAPI::getAllGroupDataInfo("u", "f");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->allDataList.size(), 2u);
  EXPECT_EQ(mixed->groupList.size(), 2u) << "the folder's group, not the skipped one";
  EXPECT_EQ(mixed->folderList[0]->groupFolderId, "5");

  // A category with both pictures, and one without a logo object.
  service.onJson(
      GroupAPI::kCategoryList,
      {{"result", 1},
       {"data",
        {{{"id", 1}, {"logo", "l"}, {"logo_img", {}}, {"photoList", {"p"}}}, {{"id", 2}, {"photoList", {"p"}}}}}});
  auto categories = GroupAPI::getGroupCategoryListInfo("u");
  ASSERT_EQ(categories->category.size(), 2u);
  // The first category takes its logo and its photoList is ignored. The second has no logo keys,
  // so its photoList is used.
  EXPECT_EQ(categories->category[0]->categoryPicUrl, "l");
  EXPECT_TRUE(categories->category[0]->categoryPicArray.empty());
  EXPECT_EQ(categories->category[1]->categoryPicArray.size(), 1u);

  // Praisers: 32 on page 1 of 1 end the list, on page 1 of 2 not.
  Json praisers = Json::array();
  // 32 is the pageSize that getPraiseListInfo asks for, so the page is full in both cases and
  // pageCount alone decides.
  for (int i = 0; i < 32; ++i) praisers.push_back({{"createrUserId", i}, {"insertTime", "1.5"}});
  service.onJson(GroupAPI::kGetPraises, {{"result", 1}, {"data", {{"pageCount", 1}, {"list", praisers}}}});
  EXPECT_TRUE(GroupAPI::getPraiseListInfo("t", 1)->hasAll());
  service.onJson(GroupAPI::kGetPraises, {{"result", 1}, {"data", {{"pageCount", 2}, {"list", praisers}}}});
  EXPECT_FALSE(GroupAPI::getPraiseListInfo("t", 1)->hasAll());

  service.onText(GroupAPI::kDeleteTopic, "down", 503);
  EXPECT_FALSE(GroupAPI::cancelTopicWithUserID("u", "t", "g"));
}

TEST_F(GroupAPITest, BadBodiesGiveTheFailureValues) {
  // The bodies cover text that is no JSON, an error status, a success whose data is an array
  // instead of an object, an object without a result, and an array at the top level. Only the
  // third reports success.
  const std::vector<std::pair<std::string, int>> bodies = {{"not json", 200},
                                                           {"<html><body>502 Bad Gateway</body></html>", 502},
                                                           {R"({"result":1,"data":[1,2]})", 200},
                                                           {R"({"data":{"list":[]}})", 200},
                                                           {"[1,2,3]", 200}};
  for (const auto& [body, status] : bodies) {
    for (const char* path : {GroupAPI::kGetCircle, GroupAPI::kRecomCircleList, GroupAPI::kGetTopicList,
                             GroupAPI::kGetReplys, GroupAPI::kGetTopic, GroupAPI::kDeleteTopic, GroupAPI::kManagers}) {
      service.onText(path, body, status);
    }
    // Passes when there is no reply or when the reply has no group. The call is made twice, and
    // the && keeps the second from being dereferenced when the first returned nothing.
    EXPECT_FALSE(GroupAPI::getGroupInfoWithUid("u", "", "g", 0, 0, "") &&
                 GroupAPI::getGroupInfoWithUid("u", "", "g", 0, 0, "")->groupInfo)
        << body;
    EXPECT_FALSE(GroupAPI::getRecommendGroupListInfo("u", 1)) << body;
    EXPECT_FALSE(GroupAPI::getReplyListInfo("u", "t", 1, true, 0, 0)) << body;
    // Deleting a topic depends on the result alone, so the body with result 1 succeeds despite its
    // unusable data. The expected value is read from the body text for that reason.
    const bool accepted = body.find(R"("result":1)") != std::string::npos;
    EXPECT_EQ(GroupAPI::cancelTopicWithUserID("u", "t", "g"), accepted) << body;
    const auto topics = GroupAPI::getTopicListInfo("u", "g", 1, 20, 0, "", 0);
    EXPECT_TRUE(!topics || topics->topicList.empty()) << body;
    const auto detail = GroupAPI::getTopicDetailInfo("u", "t", 0);
    EXPECT_TRUE(!detail || !detail->topicInfo) << body;
  }
}

// The member lists and the reply pages read the user's friends through one rule: ids
// as texts (numbers in decimal, other entries left out), nothing when refused or
// unanswered; a member page asks for them only when told to, and before its page.
TEST_F(GroupAPITest, FriendIdsAndAMemberPageWithThem) {
  // ids keeps two outcomes apart: an empty vector is an accepted reply without friends, nullopt a
  // refusal or no answer.
  struct Row {
    const char* what;
    std::string body;
    int status;
    std::optional<std::vector<std::string>> ids;
  };
  const Row rows[] = {
      {"texts and numbers", R"({"result":1,"msg":["m1",12,null,{"uid":"x"},"m3"]})", 200,
       std::vector<std::string>{"m1", "12", "m3"}},
      {"accepted without a list", R"({"result":1})", 200, std::vector<std::string>{}},
      {"refused", R"({"result":0,"msg":["m1"]})", 200, std::nullopt},
      {"no answer", "<html>502</html>", 502, std::nullopt},
  };
  for (const Row& row : rows) {
    service.onText(GroupAPI::kFriendIds, row.body, row.status);
    EXPECT_EQ(GroupAPI::friendIdsOf("u"), row.ids) << row.what;
  }

  service.onText(GroupAPI::kFriendIds, R"({"result":1,"msg":["m1"]})");
  for (const bool ask : {false, true}) {
    service.clearRequests();
    // 99 matches neither expected count, so the check also fails if the callback is never run.
    size_t friendRequestsBefore = 99;
    // The callback stands in for fetching the page and notes how many friend requests have been
    // made by then. Seeing 1 inside it proves that the friends were asked for first; counting
    // after the call would not show the order.
    const auto page = GroupAPI::memberPageWithFriends("u", ask, [&] {
      friendRequestsBefore = service.requestCount(GroupAPI::kFriendIds);
      return GroupAPI::Result(GroupAPIResult{});
    });
    EXPECT_TRUE(page.reply) << ask;
    EXPECT_EQ(friendRequestsBefore, ask ? 1u : 0u) << ask;
    EXPECT_EQ(page.friends, ask ? std::optional(std::vector<std::string>{"m1"}) : std::nullopt) << ask;
  }
}

// Needs no service or fixture, because detailTopicOf works on a topic that is already parsed. The
// entry "x" is skipped without ending the list, so the praiser after it lands at index 1. Numeric
// and text ids both come out as text, and an object in place of the praiser list gives an empty
// array.
TEST(GroupAPIDetailTopicTest, TheDetailTopicCarriesItsPraisers) {
  const Json topic = Json::parse(R"({"id":1,"text_content":"tc","praise_users":[{"uname":"U","uid":10},"x",{"uid":"11"}]})");
  auto detail = GroupAPI::detailTopicOf(topic);
  EXPECT_EQ(detail->textContent, "tc") << "the record's own fields";
  ASSERT_EQ(detail->praiseUserArray.size(), 2u) << "an entry that is no object is skipped";
  EXPECT_EQ(detail->praiseUserArray[0]->uuid, "10");
  EXPECT_EQ(detail->praiseUserArray[0]->realName, "U");
  EXPECT_EQ(detail->praiseUserArray[1]->uuid, "11");
  EXPECT_TRUE(GroupAPI::detailTopicOf(Json::parse(R"({"praise_users":{}})"))->praiseUserArray.empty());
}

TEST_F(GroupAPITest, QRParameters) {
  // The blank in "g 1" shows that blanks are removed from the values too, not only between tokens.
  // The first argument is nullopt and adds no entry to the text.
  const Json params = GroupAPI::getParamsDesDictionaryWithUUID(std::nullopt, "g 1", "145");
  const std::string sn = params["sn"];
  EXPECT_EQ(sn.find_first_not_of("0123456789abcdef"), std::string::npos) << "lower-case hex";
  // The text is decrypted with the same key function the requests use, so the check does not
  // depend on a fixed cipher text. The comparison is exact and pins the order of the keys as well
  // as the spacing.
  const auto plain = QMDESEncrypt::DecryptUseDesWithEncStr(sn, BaseApi::requestKey());
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, R"({"c":"g1","t":"145"})") << "no blank anywhere, not even inside a value";
  EXPECT_EQ(params["token"], BaseApi::requestToken());
}

}  // namespace group_api_test
