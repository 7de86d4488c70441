// The group client against the local service in this process, as the demo account.
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/foundation/QMDESEncrypt.h"
#include "app/group/data/records/GroupCategoryInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "platform/core/Clock.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/MultipartForm.h"
#include "service/LocalService.h"
#include "service/routes/GroupSampleData.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/TestFiles.h"

namespace group_service_test {

namespace fs = std::filesystem;

// The uid the tests pass as the caller's own. It belongs to the account that logIn() without
// arguments signs in during SetUp.
constexpr const char* kDemo = "80001";

// "id:folder" of every joined group, by id.
std::string groupServiceFiling(const GroupAPIResult& result) {
  std::vector<std::string> entries;
  for (const auto& group : result.groupList) entries.push_back(group->groupId + ":" + group->groupFolderID);
  // Sorting makes the text independent of the order the service lists groups in, so the two list
  // calls can be compared as strings. The ids here have four digits each, so text order is also
  // number order.
  std::sort(entries.begin(), entries.end());
  std::string text;
  for (const auto& entry : entries) text += (text.empty() ? "" : " ") + entry;
  return text;
}

// The top level in the order the service lists it: "f<id>" folders, "g<id>" groups.
std::string groupServiceTopLevel() {
  auto mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
  // A missing reply becomes a word that no expected order contains, so a comparison fails with
  // readable text and no null is followed.
  if (!mine) return "none";
  std::string text;
  for (const auto& entry : mine->allDataList) {
    // An entry holds either a folder or a group. The else branch relies on that: std::get throws
    // if the entry holds another type.
    if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&entry)) {
      text += (text.empty() ? "f" : " f") + (*folder)->groupFolderId;
    } else {
      text += (text.empty() ? "g" : " g") + std::get<std::shared_ptr<GroupInfo>>(entry)->groupId;
    }
  }
  return text;
}

// GoogleTest builds a new fixture object for each test, so the service is started anew and a group
// left or a folder deleted in one test is there again in the next. The tests can therefore run in
// any order.
class GroupServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.emplace("qm-groupservice");
    // A fatal failure here makes GoogleTest skip the test body, so the tests need not check that
    // the service is up and the account signed in. TearDown still runs.
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
  }
  void TearDown() override {
    // Ends the service while the scratch home still exists.
    service_.reset();
  }

  // Declared before service_, so it is made first and destroyed last. Swapping the two members
  // would take the home away before an optional still holding the service is destroyed.
  ScratchAppHome home_{"qm-group-service-home"};
  std::optional<LocalServiceFixture> service_;
};

TEST_F(GroupServiceTest, TheDemoAccountsGroupsTopicsAndRights) {
  // The counts and ids below are those of the sample data, so a change to the samples has to be
  // matched here.
  auto mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->folderList.size(), 3u);
  EXPECT_EQ(mine->folderList[0]->groupFolderName, "兴趣");
  ASSERT_EQ(mine->groupList.size(), 12u);
  // The six are the groups with folder "0" in the text below: 1001, 1007, 1010, 1011, 1013 and
  // 9144. The other six are reached through their folders and are not repeated at the top level,
  // hence 3 + 6 = 9.
  EXPECT_EQ(mine->allDataList.size(), 9u) << "three folders and six unfiled groups";
  EXPECT_EQ(groupServiceFiling(*mine), "1001:0 1002:501 1005:502 1006:502 1007:0 1008:501 1009:503 1010:0 1011:0 "
                                       "1012:503 1013:0 9144:0")
      << "an unfiled group lies at the top level, folder \"0\"";
  // The older list names the same groups and folders.
  auto older = GroupAPI::getGroupListInfo(kDemo, "");
  ASSERT_TRUE(older);
  EXPECT_EQ(older->folderList.size(), 3u);
  EXPECT_EQ(groupServiceFiling(*older), groupServiceFiling(*mine));

  auto recommended = GroupAPI::getRecommendGroupListInfo(kDemo, 1);
  ASSERT_TRUE(recommended);
  ASSERT_EQ(recommended->joinList.size(), 2u);
  EXPECT_TRUE(recommended->hasAll());

  // Kept to the end of the test: its serverTimeStamp goes into the QR code below.
  auto club = GroupAPI::getGroupInfoWithUid(kDemo, "", "1001", 100, 0, "");
  ASSERT_TRUE(club && club->groupInfo);
  EXPECT_EQ(club->groupInfo->groupName, "青川读书会");
  EXPECT_TRUE(club->groupInfo->userAuth->canDismissGroup()) << "the demo account made it";
  EXPECT_TRUE(club->groupInfo->serverTimeStamp);
  // The same lookup with the board's id in place of the group's id; one of the two is enough.
  ASSERT_TRUE(GroupAPI::getGroupInfoWithUid(kDemo, "bbs-1002", "", 100, 0, ""));

  auto members = GroupAPI::getAllMembersListWithGroupID("1001", kDemo, 1, false);
  ASSERT_TRUE(members);
  EXPECT_EQ(members->members.size(), 3u);
  // The club has one creator and one manager, and both count as managers here: two of the three
  // members.
  auto managers = GroupAPI::getGroupManagersWithGroupID("1001", kDemo, 0, 1);
  ASSERT_TRUE(managers);
  EXPECT_EQ(managers->managerList.size(), 2u) << "all on one page";

  // A studied class's classmates, by the class's board; the support group's questions.
  auto classmates = GroupAPI::getAllMembersOfClassMateWithBbsID("b-101", kDemo, "", 1, false, false);
  ASSERT_TRUE(classmates && classmates->result());
  EXPECT_EQ(classmates->members.size(), 3u);
  auto support = GroupAPI::getTopicListInfo(kDemo, "199315", 1, 20, 300, "", 0);
  ASSERT_TRUE(support && support->result());
  ASSERT_EQ(support->topicList.size(), 2u);
  EXPECT_EQ(support->topicList[0]->createrPic, "http://user.client.test/sample-pictures/avatar/80003.png")
      << "a person without a photo of their own shows the sample one";

  auto topics = GroupAPI::getTopicListInfo(kDemo, "1001", 1, 20, 300, "", 0);
  ASSERT_TRUE(topics && topics->result());
  ASSERT_EQ(topics->topicList.size(), 3u);
  EXPECT_TRUE(topics->topicList[0]->userAuthority->canSetTopTopic());
  auto replies = GroupAPI::getReplyListInfo(kDemo, "2001", 1, false, 300, 100);
  ASSERT_TRUE(replies);
  ASSERT_EQ(replies->replyList.size(), 2u);
  EXPECT_EQ(replies->replyList[0]->subReplyListArray.size(), 1u);

  auto praised = GroupAPI::praiseTopic(kDemo, "2001");
  ASSERT_TRUE(praised);
  EXPECT_EQ((*praised)["result"], 1);
  // The second praise still gets a reply, with result 0. A repeat is answered as a refusal and
  // does not look like a failed request.
  EXPECT_EQ((*GroupAPI::praiseTopic(kDemo, "2001"))["result"], 0) << "once";

  // Joining: the running club at once, the exam group after approval.
  EXPECT_EQ((*GroupAPI::goJoinGroupWithUUID(kDemo, "1003", ""))["result"], 1);
  // Both joins answer result 1, so the reply alone can't tell a member from an applicant. A fresh
  // lookup does: hasJoin is true for 1003 and false for 1004.
  EXPECT_TRUE(GroupAPI::getGroupInfoWithUid(kDemo, "", "1003", 0, 0, "")->groupInfo->hasJoin);
  EXPECT_EQ((*GroupAPI::goJoinGroupWithUUID(kDemo, "1004", "请通过"))["result"], 1);
  EXPECT_FALSE(GroupAPI::getGroupInfoWithUid(kDemo, "", "1004", 0, 0, "")->groupInfo->hasJoin);

  // The QR code names the group and the time; the lookup answers the group.
  const Json qr = GroupAPI::getParamsDesDictionaryWithUUID(std::nullopt, "1001", *club->groupInfo->serverTimeStamp);
  const Json code =
      parseJsonLenient(QMDESEncrypt::DecryptUseDesWithEncStr(qr["sn"], BaseApi::requestKey()).value_or(""))
          .value_or(Json());
  auto scanned = GroupAPI::getGroupInfoFromQRCodeParamWithUUID(kDemo, code["c"], code["t"]);
  ASSERT_TRUE(scanned && scanned->groupInfo);
  EXPECT_EQ(scanned->groupInfo->groupId, "1001");
}

TEST_F(GroupServiceTest, ChangesWithoutTheRightAreRefused) {
  // The photography group belongs to another user, and so does its topic.
  auto edited = GroupAPI::discussUpdatePublishWithUUID(kDemo, "1002", "bbs-1002", "2004", "改", std::nullopt, "u1", {},
                                                       std::nullopt, 0);
  // A refusal is a reply too. The assert covers the case of no reply, and the checks after it read
  // result 0 and the service's text.
  ASSERT_TRUE(edited);
  EXPECT_EQ((*edited)["result"], 0);
  EXPECT_EQ((*edited)["errorMsg"], "只能编辑自己的话题");
  // This call yields just success or failure, so there is no text to compare.
  EXPECT_FALSE(GroupAPI::cancelTopicWithUserID(kDemo, "2004", "1002"));
  auto pin = GroupAPI::modifyTopicToTop(kDemo, "2004");
  ASSERT_TRUE(pin);
  EXPECT_FALSE(pin->result());
  EXPECT_EQ(pin->msg(), "只有管理员可以置顶") << "the refusal's text, handed back under msg";
  // The demo account is a plain member of 1002, which is not enough to dismiss it. The lookup
  // afterwards shows that the refusal left the group in place.
  auto dismissed = GroupAPI::goDismissGroupWithUUID(kDemo, "1002");
  ASSERT_TRUE(dismissed);
  EXPECT_EQ((*dismissed)["errorMsg"], "只有创建者可以解散小组");
  EXPECT_TRUE(GroupAPI::getGroupInfoWithUid(kDemo, "", "1002", 0, 0, "")->groupInfo) << "still there";

  // The uid the client sends does not make it another user.
  EXPECT_FALSE(GroupAPI::cancelTopicWithUserID("80002", "2004", "1002"));
  // In the demo account's own club a manager's deletion goes through.
  EXPECT_TRUE(GroupAPI::cancelTopicWithUserID(kDemo, "2003", "1001"));
}

TEST_F(GroupServiceTest, TheCreatorAppointsManagersAndMembersAreRemovedByRight) {
  // Writes the first page of members as "uid:role" in the service's order. The roles seen here are
  // 5 for the creator, 1 for a manager and 0 for a plain member, so one string checks both the
  // order and the rights.
  const auto roles = [](const std::string& groupId) {
    std::string text;
    const auto page = GroupAPI::getAllMembersListWithGroupID(groupId, kDemo, 1, false);
    if (!page) return std::string("none");
    for (const auto& member : page->members)
      text += (text.empty() ? "" : " ") + member->createrId + ":" + std::to_string(member->memberManageType);
    return text;
  };
  // The demo account created the reading club (80003 manager, 80002 member).
  ASSERT_EQ(roles("1001"), "80001:5 80003:1 80002:0");
  // The appointment is checked twice, in the reply and in a newly fetched list, so a service that
  // answers 1 without storing the role is caught.
  const auto appointed = GroupAPI::goSetGroupManagerWithUUID(kDemo, "1001", "80002", 1);
  ASSERT_TRUE(appointed);
  EXPECT_EQ(JsonValues::integer((*appointed)["result"]), 1);
  EXPECT_EQ(roles("1001"), "80001:5 80003:1 80002:1");
  // The caller is the creator and has the right to appoint, yet the creator's own role stays
  // fixed.
  EXPECT_EQ((*GroupAPI::goSetGroupManagerWithUUID(kDemo, "1001", "80001", 0))["errorMsg"], "不能更改创建者");
  // Puts 80002 back to a plain member, so the removal that follows is that of a plain member.
  ASSERT_TRUE(GroupAPI::goSetGroupManagerWithUUID(kDemo, "1001", "80002", 0));
  const auto removed = GroupAPI::goDeleteMembersWithUUID(kDemo, "1001", "80002");
  ASSERT_TRUE(removed);
  // Three members less the one removed. The reply carries the new count, so a client need not
  // fetch the list to show it.
  EXPECT_EQ(JsonValues::integer((*removed)["data"]["allMemCount"]), 2);
  EXPECT_EQ(roles("1001"), "80001:5 80003:1");

  // A manager may not appoint, and removes plain members only; a plain member nothing.
  EXPECT_EQ((*GroupAPI::goSetGroupManagerWithUUID(kDemo, "1006", "80002", 0))["errorMsg"], "只有创建者可以设置管理员");
  // 80002 is the creator of 1006, where the demo account is a manager. The text speaks of this
  // member, because a manager does have the right to remove others.
  EXPECT_EQ((*GroupAPI::goDeleteMembersWithUUID(kDemo, "1006", "80002"))["errorMsg"], "你没有删除该成员的权限");
  // In 1002 the demo account is a plain member and can remove nobody, so the text differs from the
  // one above.
  EXPECT_EQ((*GroupAPI::goDeleteMembersWithUUID(kDemo, "1002", "80002"))["errorMsg"], "你没有删除成员的权限");
  EXPECT_EQ(roles("1006"), "80002:5 80001:1");

  // In the readers' service group managers appoint too: the demo account (a manager)
  // gives and takes the role and removes another manager, never the creator.
  ASSERT_EQ(roles("1010").substr(0, 26), "80003:5 80001:1 80002:1 10");
  const auto rightsIn = GroupAPI::getGroupInfoWithUid(kDemo, "", "1010", 100, 0, "");
  ASSERT_TRUE(rightsIn && rightsIn->groupInfo);
  EXPECT_TRUE(rightsIn->groupInfo->userAuth->canAddManager());
  // The role is given and taken back, which leaves 10100 a plain member again and the member count
  // untouched.
  EXPECT_EQ(JsonValues::integer((*GroupAPI::goSetGroupManagerWithUUID(kDemo, "1010", "10100", 1))["result"]), 1);
  EXPECT_EQ(JsonValues::integer((*GroupAPI::goSetGroupManagerWithUUID(kDemo, "1010", "10100", 0))["result"]), 1);
  EXPECT_EQ((*GroupAPI::goSetGroupManagerWithUUID(kDemo, "1010", "80003", 0))["errorMsg"], "不能更改创建者");
  EXPECT_EQ((*GroupAPI::goDeleteMembersWithUUID(kDemo, "1010", "80003"))["errorMsg"], "你没有删除该成员的权限");
  // 80002 is a manager in 1010, so this removal would be refused under the rule of 1006. The 44
  // left mean the group had 45 members before it.
  EXPECT_EQ(JsonValues::integer((*GroupAPI::goDeleteMembersWithUUID(kDemo, "1010", "80002"))["data"]["allMemCount"]), 44);
}

TEST_F(GroupServiceTest, LeavingFilingAndOrderingChangeTheListsTheUserGetsBack) {
  // No reply gives -1, which keeps a failed request apart from a refusal with result 0.
  const auto result = [](const GroupAPI::Reply& reply) { return reply ? JsonValues::integer((*reply)["result"]) : -1; };
  // Reads msg, not errorMsg: the refusals below must be readable under both names.
  const auto text = [](const GroupAPI::Reply& reply) { return reply ? reply->value("msg", "") : std::string("none"); };
  // The starting order, with folders before groups. The orders checked further down are changes to
  // this one.
  EXPECT_EQ(groupServiceTopLevel(), "f501 f502 f503 g1001 g1007 g1010 g1011 g1013 g9144");

  // Leaving: the creator may not quit; a plain member may, and the group is gone from the lists.
  struct Refusal {
    GroupAPI::Reply reply;
    const char* text;
  };
  // The list is built in full before the loop body runs, so the seven requests are sent first and
  // checked afterwards. That works because each is refused and so can't disturb the next. In the
  // last case "501" exists and "999" does not: one unknown folder refuses the whole order. The
  // sort case sends a bare string where an object is expected.
  for (const Refusal& c : {Refusal{GroupAPI::escapeGroupWithUUID(kDemo, "1001"), "创建者不能退出小组"},
                           Refusal{GroupAPI::escapeGroupWithUUID(kDemo, "1003"), "你不是小组成员"},
                           Refusal{GroupAPI::goDismissGroupWithUUID(kDemo, "1010"), "只有创建者可以解散小组"},
                           Refusal{GroupAPI::moveToFolder("999", kDemo, "1010"), "文件夹不存在"},
                           Refusal{GroupAPI::moveToFolder("501", kDemo, "1003"), "你不是小组成员"},
                           Refusal{GroupAPI::sortAllGroupDataInfo(kDemo, Json::array({"1001"})), "排序数据有误"},
                           Refusal{GroupAPI::updateGroupFolderOrderWithUUID(kDemo, "501,999"), "文件夹不存在"}}) {
    EXPECT_EQ(result(c.reply), 0) << c.text;
    EXPECT_EQ(text(c.reply), c.text) << "the refusal's text also under msg";
  }
  // Leaving suits 1008, where the demo account is not the creator, and dismissing suits 1011,
  // where it is. Both groups must drop out, taking the list from twelve entries to ten.
  EXPECT_EQ(result(GroupAPI::escapeGroupWithUUID(kDemo, "1008")), 1);
  EXPECT_EQ(result(GroupAPI::goDismissGroupWithUUID(kDemo, "1011")), 1);
  auto mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
  ASSERT_TRUE(mine);
  EXPECT_EQ(groupServiceFiling(*mine), "1001:0 1002:501 1005:502 1006:502 1007:0 1009:503 1010:0 1012:503 1013:0 9144:0");

  // Filing: into a folder, and back to the top level with "0".
  EXPECT_EQ(result(GroupAPI::moveToFolder("502", kDemo, "1013")), 1);
  EXPECT_EQ(result(GroupAPI::moveToFolder("0", kDemo, "1002")), 1);
  mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
  ASSERT_TRUE(mine);
  EXPECT_EQ(groupServiceFiling(*mine), "1001:0 1002:0 1005:502 1006:502 1007:0 1009:503 1010:0 1012:503 1013:502 9144:0");

  // A new topic is its group's latest activity.
  const auto lastUpdate = [](const std::string& id) -> int64_t {
    // Asks the service again at each call, so the value is the stored one and not a copy from
    // before the change. The empty vector gives the loop something to run over when no reply came,
    // and the result is then -1.
    auto mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
    for (const auto& group : mine ? mine->groupList : std::vector<std::shared_ptr<GroupInfo>>{})
      if (group->groupId == id) return group->groupLastUpdateTime;
    return -1;
  };
  // Must be read before the topic is published. The check is strictly greater, so an update time
  // that stays the same fails.
  const int64_t before = lastUpdate("1013");
  EXPECT_EQ(result(GroupAPI::discussPublishWithUUID(kDemo, "1013", "bbs-1013", "《静夜思》", "床前明月光。", "", {})), 1);
  EXPECT_GT(lastUpdate("1013"), before);

  // The user's order of the top level, then of the folders alone.
  const auto entry = [](const char* id, const char* isFolder, const char* sort) {
    return Json{{"id", id}, {"isFolder", isFolder}, {"sort", sort}};
  };
  // Seven of the eight top-level entries are given a place; 9144 is left out on purpose and must
  // come last. Groups and folders may be mixed, and 1013 is absent because it now lies in folder
  // 502.
  EXPECT_EQ(result(GroupAPI::sortAllGroupDataInfo(
                kDemo, Json::array({entry("1010", "0", "0"), entry("503", "1", "1"), entry("1001", "0", "2"),
                                    entry("501", "1", "3"), entry("502", "1", "4"), entry("1002", "0", "5"),
                                    entry("1007", "0", "6")}))),
            1);
  EXPECT_EQ(groupServiceTopLevel(), "g1010 f503 g1001 f501 f502 g1002 g1007 g9144");
  // Here the order is one string of folder ids parted by commas. It is read back through the older
  // list, whose folders must follow it.
  EXPECT_EQ(result(GroupAPI::updateGroupFolderOrderWithUUID(kDemo, "502,503,501")), 1);
  auto older = GroupAPI::getGroupListInfo(kDemo, "");
  ASSERT_TRUE(older);
  ASSERT_EQ(older->folderList.size(), 3u);
  // Joining the three ids lets one comparison check the whole order.
  EXPECT_EQ(older->folderList[0]->groupFolderId + older->folderList[1]->groupFolderId +
                older->folderList[2]->groupFolderId,
            "502503501");
}

TEST_F(GroupServiceTest, ManagersChangeTheGroupsSettingsCodeAndLogoAndMembersAreRefused) {
  struct Refusal {
    const char* group;
    int64_t type;
    const char* value;
    const char* text;
  };
  // Each case breaks one rule, so the text shows which check answered. A name of spaces counts as
  // empty. The long name has 10 + 7 = 17 characters, one over the limit; in UTF-8 it is 51 bytes,
  // so the limit can't be counted in bytes. The expiry "1000" is in milliseconds and lies one
  // second after the start of 1970.
  for (const Refusal& r : {Refusal{"1002", 1, "新名字", "只有管理员可以修改小组信息"},
                           Refusal{"1006", 1, "   ", "小组名称不能为空"},
                           Refusal{"1006", 1, "一二三四五六七八九十一二三四五六七", "小组名称不能超过16个字"},
                           Refusal{"1006", 6, "1000", "有效期必须晚于现在"},
                           Refusal{"1006", 7, "yes", "参数错误"}}) {
    auto reply = GroupAPI::modifyGroupInfoWithUUID(kDemo, r.group, r.type, r.value);
    ASSERT_TRUE(reply) << r.group << " " << r.type;
    EXPECT_EQ(JsonValues::integer((*reply)["result"]), 0);
    EXPECT_EQ(JsonValues::text((*reply)["msg"]).value_or(""), r.text);
  }
  // Fetches the group anew at each call. A group kept in a variable is the state at that moment
  // and has to be fetched again after a change.
  const auto maths = [] { return GroupAPI::getGroupInfoWithUid(kDemo, "", "1006", 100, 0, "")->groupInfo; };
  EXPECT_EQ(maths()->groupName, "高等数学答疑") << "refusals change nothing";

  // The name is sent with a space at both ends and must be stored without them.
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 1, " 数学答疑 "))["result"]), 1);
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 7, "1"))["result"]), 1);
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 3, "1"))["result"]), 1);
  auto group = maths();
  EXPECT_EQ(group->groupName, "数学答疑");
  EXPECT_FALSE(group->groupMarketVisible) << "ispublic 1 keeps it out of the market";
  EXPECT_TRUE(group->needCheckJoin);
  EXPECT_TRUE(group->QRCodeSwitchIsOn);
  EXPECT_FALSE(group->QRCodeUrl.empty());
  // The address is fetched, not just tested for being present, so the service must really answer
  // with a PNG picture.
  const HttpResponse qr = HttpClient::shared().send(HttpRequest(group->QRCodeUrl));
  EXPECT_EQ(qr.statusCode, 200);
  EXPECT_EQ(qr.mimeType(), "image/png");

  // Off, then on again: a new code with its expiry and picture.
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 4, "0"))["result"]), 1);
  EXPECT_FALSE(maths()->QRCodeSwitchIsOn);
  EXPECT_TRUE(maths()->QRCodeUrl.empty());
  auto on = GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 4, "1");
  ASSERT_TRUE(on);
  // A reference into the reply held by `on`, which must stay alive while data is used.
  const Json& data = (*on)["data"];
  EXPECT_EQ(JsonValues::text(data["inviteCode"]).value_or(""), "YQ1006");
  // expireTime is text in milliseconds and the clock gives seconds, hence the factor of 1000.
  // Without it the check would pass for times long gone.
  EXPECT_GT(Strings::integerValue(JsonValues::text(data["expireTime"]).value_or("")), Clock::nowSeconds() * 1000);
  EXPECT_TRUE(data.contains("groupAuth"));
  // 200 × 86400 = 17,280,000 seconds from now, then times 1000 for milliseconds. The cast to
  // int64_t comes before that product, so it is worked out in 64 bits and printed as a whole
  // number.
  const std::string later = std::to_string(static_cast<int64_t>(Clock::nowSeconds() + 200 * 86400) * 1000);
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 6, later))["result"]), 1);
  ASSERT_EQ(JsonValues::integer((*GroupAPI::modifyGroupInfoWithUUID(kDemo, "1006", 5, "0"))["result"]), 1);
  group = maths();
  // The expiry must come back as the very text that was sent, so a service that rounds it or
  // changes its unit fails here.
  EXPECT_EQ(group->inviteCodeExpireTime, later);
  EXPECT_FALSE(group->QRCodeMemberVisible);

  // A logo: a PNG for a group the user manages, not for one it only belongs to.
  const char* source = std::getenv("QM_SOURCE_DIR");
  const std::string png =
      test_files::readFile(std::string(source ? source : ".") + "/resources/images/group_default_head_pic@2x.png");
  ASSERT_FALSE(png.empty());
  // Sends the form as a plain HTTP request to the address GroupAPI gives. The file name and type
  // say JPEG for whatever bytes are passed, while the accepted picture is a PNG: what decides must
  // be the bytes and not the label.
  const auto upload = [&](const std::string& groupId, const std::string& bytes) {
    HttpRequest request(GroupAPI::uploadGroupLogoUrlWithUUID(kDemo, groupId));
    request.setMethod("POST");
    MultipartForm form;
    form.addFile("file", "uh_post_image.jpg", "image/jpg", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    request.setMultipartForm(std::move(form));
    const HttpResponse response = HttpClient::shared().send(request);
    // An answer that is not JSON becomes an empty object, so the checks below fail on a missing
    // value.
    return parseJsonLenient(response.bodyText()).value_or(Json::object());
  };
  EXPECT_EQ(JsonValues::text(upload("1002", png)["msg"]).value_or(""), "只有管理员可以修改小组头像");
  // Same group, same file name and same type as the accepted upload; the bytes alone differ.
  EXPECT_EQ(JsonValues::text(upload("1006", "not a picture")["msg"]).value_or(""), "只能上传PNG或JPEG图片");
  const Json accepted = upload("1006", png);
  ASSERT_EQ(JsonValues::integer(accepted["result"]), 1);
  // The logo is followed through three places: the address in the reply, the same address in the
  // group's info, and the bytes served there, which must equal the upload.
  const std::string logo = JsonValues::text(accepted["data"]["logo"]).value_or("");
  EXPECT_EQ(maths()->groupPicUrl, logo);
  const HttpResponse served = HttpClient::shared().send(HttpRequest(logo));
  EXPECT_EQ(served.bodyText(), png);
}

TEST_F(GroupServiceTest, TheGroupPagesGroupPinnedTopicsPagesPicturesAndPraise) {
  auto group = GroupAPI::getGroupInfoWithUid(kDemo, "", "9144", 100, 0, "");
  ASSERT_TRUE(group && group->groupInfo);
  EXPECT_TRUE(group->groupInfo->hasJoin);
  auto pinned = GroupAPI::getTopTopicListInfo(kDemo, "9144", 200, "", 0);
  ASSERT_TRUE(pinned && pinned->result());
  ASSERT_EQ(pinned->topicList.size(), 2u);
  EXPECT_TRUE(pinned->topicList[0]->top);
  EXPECT_TRUE(pinned->userAuth->canSetTopTopic()) << "the demo account runs the group";

  auto first = GroupAPI::getTopicListInfo(kDemo, "9144", 1, 20, 200, "", 0);
  ASSERT_TRUE(first && first->result());
  // totalResult counts the topics of the whole group and not of this page. With 20 to a page, 45
  // topics fill pages of 20, 20 and 5, which is why page 3 below must hold five.
  EXPECT_EQ(first->number("totalResult"), 45);
  ASSERT_EQ(first->topicList.size(), 20u);
  EXPECT_EQ(first->topicList[0]->ID, "9144001") << "newest first";
  EXPECT_EQ(first->topicList[2]->defaultAttachmentType(), 11) << "the forwarded folder";
  // A reference into `first`; fetching the page again into the same variable would leave it
  // dangling.
  const Json& pictures = *first->topicList[1]->imgData;
  ASSERT_FALSE(pictures.empty());
  const std::string address = pictures[0].value("litimg", "");
  EXPECT_EQ(address.rfind("http://", 0), 0u) << address;
  EXPECT_NE(address.find(kGroupSamplePicturePath), std::string::npos);
  EXPECT_EQ(pictures[0].value("litWidth", 0), 600) << "the size a topic page lays the picture out by";
  EXPECT_EQ(pictures[0].value("litHeight", 0), 450);
  auto last = GroupAPI::getTopicListInfo(kDemo, "9144", 3, 20, 200, "", 0);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->topicList.size(), 5u);

  // Praise and its withdrawal, each once.
  auto praised = GroupAPI::praiseTopic(kDemo, "9144003");
  ASSERT_TRUE(praised);
  EXPECT_EQ((*praised)["result"], 1);
  auto withdrawn = GroupAPI::cancelPraiseTopic(kDemo, "9144003");
  ASSERT_TRUE(withdrawn);
  EXPECT_EQ((*withdrawn)["result"], 1);
  // The praise has already been withdrawn, so there is nothing left to take back and the result is
  // 0.
  auto again = GroupAPI::cancelPraiseTopic(kDemo, "9144003");
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["result"], 0);

  // The group the demo account has not joined.
  auto other = GroupAPI::getGroupInfoWithUid(kDemo, "", "1003", 100, 0, "");
  ASSERT_TRUE(other && other->groupInfo);
  EXPECT_FALSE(other->groupInfo->hasJoin);
  // The board id is left empty, yet the refusal is about membership: the caller is not in 1003.
  auto post = GroupAPI::discussPublishWithUUID(kDemo, "1003", "", "跑步打卡", "今天五公里。", "", GroupAPI::Images{});
  ASSERT_TRUE(post);
  EXPECT_EQ((*post)["result"], 0) << "only members post";
  EXPECT_EQ((*post)["errorMsg"], "只有小组成员可以发表话题");
}

}  // namespace group_service_test

namespace group_service_test {

TEST_F(GroupServiceTest, TheMarketListsCategoriesAndGroupsAndJoinsByTheGroupsRule) {
  auto categories = GroupAPI::getGroupCategoryListInfo(kDemo);
  ASSERT_TRUE(categories && categories->result());
  // Guards the index just below; the market may have more than four categories without failing
  // this.
  ASSERT_GE(categories->category.size(), 4u);
  EXPECT_EQ(categories->category[0]->categoryName, "学习交流");
  for (const auto& category : categories->category)
    EXPECT_NE(category->categoryPicUrl.find(kGroupSamplePicturePath), std::string::npos) << "a logo the service serves";

  // A category's groups, most active first; a keyword over the whole market.
  auto clubs = GroupAPI::getAllGroupListInfo(kDemo, "4", false, 1, 4);
  ASSERT_TRUE(clubs);
  ASSERT_EQ(clubs->joinList.size(), 2u);
  EXPECT_TRUE(clubs->hasAll());
  // The keyword must pick out one group, whose name contains it.
  auto found = GroupAPI::getSearchJoinListInfo(kDemo, "", "音乐", 1, 0, 2);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->joinList.size(), 1u);
  // Copies the shared pointer, so the row stays usable whatever becomes of `found`. Its groupId is
  // what the join further down sends.
  const auto open = found->joinList[0];
  EXPECT_EQ(open->groupName, "古典音乐欣赏");
  ASSERT_TRUE(open->userAuth);
  EXPECT_EQ(open->userAuth->groupAuth->join, 1);
  auto none = GroupAPI::getSearchJoinListInfo(kDemo, "", "没有这样的小组", 1, 0, 2);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->joinList.empty());
  auto recommended = GroupAPI::getRecommendGroupListInfo(kDemo, 1);
  ASSERT_TRUE(recommended);
  EXPECT_EQ(recommended->joinList.size(), 2u) << "market groups are not recommended";

  // Open: joined at once and then among the user's groups; asking: a request; refusing: its text.
  auto joined = GroupAPI::goJoinGroupWithUUID(kDemo, open->groupId, "");
  ASSERT_TRUE(joined);
  EXPECT_EQ((*joined)["result"], 1);
  auto mine = GroupAPI::getAllGroupDataInfo(kDemo, "");
  ASSERT_TRUE(mine);
  // The id is looked for with its "g" in front, as the top-level text writes groups, so a folder
  // with that id would not match. A newly joined group must lie outside the folders to be found
  // here.
  EXPECT_NE(groupServiceTopLevel().find("g" + open->groupId), std::string::npos);
  auto asked = GroupAPI::goJoinGroupWithUUID(kDemo, "1102", "我是大二的");
  ASSERT_TRUE(asked);
  // Result 1 means that the request was taken, not that the account is in: the next line must not
  // find the group.
  EXPECT_EQ((*asked)["result"], 1);
  EXPECT_EQ(groupServiceTopLevel().find("g1102"), std::string::npos) << "waits for the managers";
  // The third rule: a group that takes nobody answers with a reason, read here under msg.
  auto refused = GroupAPI::goJoinGroupWithUUID(kDemo, "1103", "");
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["result"], 0);
  EXPECT_EQ((*refused)["msg"], "该小组暂不接受新成员");
}

TEST_F(GroupServiceTest, PinsAndFoldersOfTheUsersGroupsLastAsLongAsTheService) {
  auto pinned = GroupAPI::addGroupTopState(kDemo, "1001");
  ASSERT_TRUE(pinned);
  EXPECT_EQ((*pinned)["result"], 1);
  // Reads the pin from a newly fetched list. It also gives false when the group or the reply is
  // missing, so the check for true comes first and shows that 1001 can be found.
  const auto isTop = [](const std::string& id) {
    auto mine = GroupAPI::getGroupListInfo(kDemo, "");
    for (const auto& group : mine ? mine->groupList : std::vector<std::shared_ptr<GroupInfo>>{})
      if (group->groupId == id) return group->isTop;
    return false;
  };
  EXPECT_TRUE(isTop("1001"));
  ASSERT_TRUE(GroupAPI::cancelGroupTopState(kDemo, "1001"));
  EXPECT_FALSE(isTop("1001"));
  auto stranger = GroupAPI::addGroupTopState(kDemo, "1003");
  ASSERT_TRUE(stranger);
  EXPECT_EQ((*stranger)["result"], 0) << "only joined groups are pinned";

  // A deleted folder's groups come back to the top level.
  auto deleted = GroupAPI::deleteFolder("501", kDemo);
  ASSERT_TRUE(deleted);
  EXPECT_EQ((*deleted)["result"], 1);
  auto after = GroupAPI::getGroupListInfo(kDemo, "");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->folderList.size(), 2u);
  EXPECT_NE(groupServiceFiling(*after).find("1002:0"), std::string::npos);
  // The folder is gone by now, so the same request is refused with result 0.
  auto again = GroupAPI::deleteFolder("501", kDemo);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["result"], 0);
}

}  // namespace group_service_test

namespace group_service_test {

TEST_F(GroupServiceTest, ANewGroupIsTheCreatorsWithItsLogoAndBadFormsAreRefused) {
  // Ten opening bytes and no image behind them. The service accepts them below, so its check can't
  // depend on decoding a whole picture.
  const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
  // One call covers several rules: the spaces round the name are dropped, and 99999, which is no
  // account, is left out without failing the creation. The count of 2 is therefore the creator and
  // 80002.
  const auto made = GroupAPI::goCreateGroupWithUUID(kDemo, " 晨读小组 ", "80002,99999", "", "", "1", jpeg, "1");
  ASSERT_TRUE(made);
  ASSERT_EQ(JsonValues::integer((*made)["result"]), 1) << *made;
  const Json& data = (*made)["data"];
  // The service chooses the id, so the later checks build on it: the invite code must be "YQ"
  // followed by this id.
  const std::string id = JsonValues::text(data["id"]).value_or("");
  EXPECT_EQ(JsonValues::integer(data["allMemCount"]), 2) << "the creator and the one invited account";
  auto group = GroupAPI::getGroupInfoWithUid(kDemo, "", id, 100, 0, "");
  ASSERT_TRUE(group && group->groupInfo);
  EXPECT_EQ(group->groupInfo->groupName, "晨读小组");
  EXPECT_EQ(group->groupInfo->groupType, "1");
  EXPECT_FALSE(group->groupInfo->groupMarketVisible);
  EXPECT_TRUE(group->groupInfo->userAuth->canDismissGroup()) << "the creator's";
  EXPECT_FALSE(group->groupInfo->groupPicUrl.empty()) << "the logo kept";
  EXPECT_TRUE(group->groupInfo->QRCodeSwitchIsOn) << "a new group's invite code is on";
  EXPECT_EQ(group->groupInfo->inviteCode, "YQ" + id);
  EXPECT_FALSE(group->groupInfo->inviteCodeExpireTime.empty());

  struct Refusal {
    const char* name;
    const char* check;
    std::vector<uint8_t> logo;
    const char* text;
  };
  // In each case one value is bad and the rest would pass, so the text names that value. An empty
  // logo is allowed, as the next test's creation shows; bytes that are there must begin like a PNG
  // or JPEG, and "GIF8" does not.
  for (const Refusal& r : {Refusal{"  ", "0", {}, "小组名称不能为空"},
                           Refusal{"一二三四五六七八九十一二三四五六七", "0", {}, "小组名称不能超过16个字"},
                           Refusal{"读书会", "2", {}, "参数错误"},
                           Refusal{"读书会", "0", {'G', 'I', 'F', '8'}, "只能上传PNG或JPEG图片"}}) {
    const auto refused = GroupAPI::goCreateGroupWithUUID(kDemo, r.name, "", "", "", r.check, r.logo, "0");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["errorMsg"], r.text);
  }
}

TEST_F(GroupServiceTest, AnInvitationAddsAccountsReadsEscapedNamesAndNeedsMembership) {
  const auto made = GroupAPI::goCreateGroupWithUUID(kDemo, "邀请小组", "", "", "", "0", {}, "0");
  ASSERT_TRUE(made);
  // The group is made without invitations, so it starts with its creator alone and the count of 2
  // below is due to the invitation.
  const std::string id = JsonValues::text((*made)["data"]["id"]).value_or("");
  // A friend by id and an outsider whose name holds the escaped marks.
  const auto invited = GroupAPI::goInviteMembersWithUUID(
      kDemo, id, "80002,99999", "[{\"data\":\"13900000001\",\"name\":\"A\\\\,B\\\\:\\\\\\\"C\"}]", "d7");
  // The name is escaped twice. After the C++ literal and the JSON parser it reads A\,B\:\"C, with
  // a backslash still before the comma, the colon and the quote. Dropping a level in the literal
  // would give broken JSON or a name without the marks.
  ASSERT_TRUE(invited);
  ASSERT_EQ(JsonValues::integer((*invited)["result"]), 1) << *invited;
  EXPECT_EQ((*invited)["msg"], "邀请成功");
  // Of the three people named, 80002 alone has an account. Neither 99999 nor the outsider given by
  // name may raise the count or make the call fail.
  EXPECT_EQ(JsonValues::integer((*invited)["data"]["allMemCount"]), 2) << "the creator and the one known account";
  EXPECT_EQ(JsonValues::text((*invited)["data"]["id"]).value_or(""), id);
  // Inviting the same account again adds nobody.
  const auto again = GroupAPI::goInviteMembersWithUUID(kDemo, id, "80002", "", "");
  ASSERT_TRUE(again);
  EXPECT_EQ(JsonValues::integer((*again)["data"]["allMemCount"]), 2);

  struct Refusal {
    const char* group;
    const char* uids;
    const char* text;
  };
  // Three separate reasons: a group the caller is not in, a group that does not exist, and the
  // caller's own group with nobody named. The last case borrows the characters of `id`, which
  // outlives the loop.
  for (const Refusal& r : {Refusal{"1003", "80002", "你没有邀请成员的权限"}, Refusal{"424242", "80002", "小组不存在"},
                           Refusal{id.c_str(), "", "请选择要邀请的成员"}}) {
    // Adds the group id to failure messages from this pass, since the checks below don't print it.
    SCOPED_TRACE(r.group);
    const auto refused = GroupAPI::goInviteMembersWithUUID(kDemo, r.group, r.uids, "", "");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["errorMsg"], r.text);
  }
}

TEST_F(GroupServiceTest, OnlyTheClassTeacherAddsStudentsAndOnlyThoseWithAPassportId) {
  // The second student has an empty uid and must be skipped without spoiling the rest, which is
  // why the count below is 1 and not 2.
  const Json students = Json::array({Json{{"uid", "p-70001"}, {"uname", ""}, {"name", "新同学"}, {"email", ""}, {"phone", ""}},
                                     Json{{"uid", ""}, {"name", "无号"}}});
  // The demo account studies in the class: refused.
  const auto refused = GroupAPI::submitClassAddMemberWithUUID(kDemo, "k-101", "c-901", students);
  ASSERT_TRUE(refused);
  EXPECT_EQ(JsonValues::integer((*refused)["result"]), 0);
  EXPECT_EQ((*refused)["errorMsg"], "你不是该班级的教师");
  // Its teacher adds the one with a passport id, once.
  ASSERT_TRUE(service_->logIn("newcomer", "join2026"));
  const auto added = GroupAPI::submitClassAddMemberWithUUID("80003", "k-101", "c-901", students);
  ASSERT_TRUE(added);
  ASSERT_EQ(JsonValues::integer((*added)["result"]), 1) << *added;
  EXPECT_EQ((*added)["msg"], "添加成功");
  // Counts the students really added, not those sent.
  EXPECT_EQ(JsonValues::integer((*added)["count"]), 1);
  const auto again = GroupAPI::submitClassAddMemberWithUUID("80003", "k-101", "c-901", students);
  ASSERT_TRUE(again);
  // The same list again adds nobody, so sending it twice does not enter the student twice.
  EXPECT_EQ(JsonValues::integer((*again)["count"]), 0);
  // Another course's id with the class is refused.
  const auto mismatched = GroupAPI::submitClassAddMemberWithUUID("80003", "k-101", "c-902", students);
  ASSERT_TRUE(mismatched);
  EXPECT_EQ(JsonValues::integer((*mismatched)["result"]), 0);
}

}  // namespace group_service_test
