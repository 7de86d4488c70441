// The messages tab's model: the order of its rows, the reminder rows from their
// sources, the badge texts, and the reminder sources of the local service.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupCheckInfo.h"
#include "app/messages/data/MessageCentreModel.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMConversation.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/VirtualClockTest.h"

namespace message_centre_model_test {

// A conversation outside any kit: no messages, its extension as given.
std::shared_ptr<EMConversation> looseConversation(const std::string& chatter, Json ext = Json::object(),
                                                  EMConversationType type = EMConversationTypeChat) {
  return std::make_shared<EMConversation>(std::weak_ptr<chat_detail::ChatCore>(), chatter, type, std::move(ext));
}

std::shared_ptr<SessionRemindInfo> category(int64_t id, uint64_t type, int64_t time, int64_t count = 0) {
  auto row = std::make_shared<SessionRemindInfo>();
  row->messageCategoryId = id;
  row->messageType = type;
  row->time = time;
  row->count = count;
  return row;
}

std::vector<std::string> idsOf(const std::vector<SessionRow>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(MessageCentreModel::rowId(row));
  return ids;
}

std::shared_ptr<FriendCheckInfo> ask(const std::string& insertTime) {
  auto info = std::make_shared<FriendCheckInfo>();
  info->insertTime = insertTime;
  return info;
}

// A user "me" with fresh per-user defaults.
class MessageCentreModelTest : public VirtualClockTest {
 protected:
  void SetUp() override {
    VirtualClockTest::SetUp();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "me";
    AppState::shared().setUserInfor(user);
    NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
    for (const char* name : {MessageCentreModel::kHasApplication, MessageCentreModel::kHasValidation,
                             MessageCentreModel::kLatestFriendCheckTime, "sessionMenuDicts"})
      defaults.removeObjectForKey(MessageCentreModel::userKey(name));
  }
  void TearDown() override {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    VirtualClockTest::TearDown();
  }
  static int64_t nowMs() { return static_cast<int64_t>(Clock::nowSeconds() * 1000); }
};

TEST_F(MessageCentreModelTest, StuckRowsComeFirstTheMostRecentlyStuckOnTop) {
  const int64_t now = nowMs();
  std::vector<std::shared_ptr<SessionRemindInfo>> reminders;
  for (int i = 1; i <= 5; ++i) reminders.push_back(category(i, 1, now - i * 1000));
  // Stuck in the order 4, 2, 5: the last stuck leads.
  for (const char* id : {"4", "2", "5"}) ChatTool::updateSessionMenuDictWithId(id, true);
  ChatTool::updateSessionMenuDictWithId(MessageCentreModel::kContactId, false);
  const auto rows = MessageCentreModel::orderRows(reminders, {}, ChatTool::sessionMenuDicts());
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"5", "2", "4", "1", "3"}));

  // A conversation without messages is timed by its extension.
  const auto chat = looseConversation("alice", {{"time", now - 1500}});
  EXPECT_EQ(MessageCentreModel::rowTime(SessionRow(chat)), now - 1500);
  EXPECT_EQ(idsOf(MessageCentreModel::orderRows(reminders, {chat}, Json::array())),
            (std::vector<std::string>{"1", "alice", "2", "3", "4", "5"}));
}

TEST_F(MessageCentreModelTest, NoticesAndMailStayAmongTheFirstTenRows) {
  const int64_t now = nowMs();
  std::vector<std::shared_ptr<SessionRemindInfo>> reminders;
  for (int i = 0; i < 20; ++i) reminders.push_back(category(100 + i, i == 14 || i == 17 ? (i == 14 ? 3 : 7) : 1,
                                                            now - i * 1000));
  auto rows = MessageCentreModel::orderRows(reminders, {}, Json::array());
  EXPECT_EQ(MessageCentreModel::rowId(rows[8]), "114") << "notices from 14 to 8";
  EXPECT_EQ(MessageCentreModel::rowId(rows[9]), "117") << "mail further down to 9";

  // A stuck id whose row is gone still shifts the window by one.
  rows = MessageCentreModel::orderRows(reminders, {}, Json::array({{{"kId", "gone"}, {"kIsTop", true}}}));
  EXPECT_EQ(MessageCentreModel::rowId(rows[9]), "114");
  EXPECT_EQ(MessageCentreModel::rowId(rows[10]), "117");
}

TEST_F(MessageCentreModelTest, ReminderRowsFromTheThreeSources) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  ReminderSources sources;
  sources.friendAsks = {ask("5000"), ask("9000"), ask("1000")};
  sources.categories = Json::parse(R"([
      {"id": 11, "type": 3, "name": "通知", "noRead": 4, "updateTime": 7000},
      {"id": 12, "type": 2, "name": "课程", "noRead": 9},
      {"id": 13, "type": "4", "name": "其他", "noRead": 9},
      {"id": 14, "type": "6", "name": "回复我的", "noRead": "2", "subtitle": "新回复"}])");

  // First use: every request is new, both request rows may show; the service is
  // silent about join requests, so that row has count 0 and no time.
  auto load = MessageCentreModel::reminderRows(sources, {});
  ASSERT_EQ(load.rows.size(), 4u);
  EXPECT_EQ(load.rows[0]->remindType, 4u);
  EXPECT_EQ(load.rows[0]->count, 3);
  EXPECT_EQ(load.rows[0]->time, 9000);
  EXPECT_EQ(load.rows[1]->remindType, 5u);
  EXPECT_EQ(load.rows[1]->count, 0);
  EXPECT_EQ(load.rows[1]->time, 0);
  EXPECT_EQ(load.rows[2]->title, "通知");
  EXPECT_EQ(load.rows[3]->messageType, 6u) << "types 2 and 4 never show";
  EXPECT_EQ(load.rows[3]->count, 2);
  EXPECT_EQ(load.total, 3 + 4 + 2);

  // The friend request list stored 5000 as seen: one newer request counts.
  defaults.setString("5000", MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  load = MessageCentreModel::reminderRows(sources, {});
  EXPECT_EQ(load.applicationCount, 1);
  EXPECT_EQ(load.rows[0]->count, 1);
  // Seen everything: the row stays with 0 until deleted; deleted, it stays away.
  defaults.setString("9000", MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  EXPECT_EQ(MessageCentreModel::reminderRows(sources, {}).rows[0]->count, 0);
  defaults.setBool(false, MessageCentreModel::userKey(MessageCentreModel::kHasApplication));
  EXPECT_NE(MessageCentreModel::reminderRows(sources, {}).rows[0]->remindType, 4u);
  // A newer request brings it back with the number of newer requests.
  sources.friendAsks.push_back(ask("9500"));
  load = MessageCentreModel::reminderRows(sources, {});
  EXPECT_EQ(load.rows[0]->remindType, 4u);
  EXPECT_EQ(load.rows[0]->count, 1);

  // The join-request service answering "msg" 0 hides that row; "1" with pending requests counts them.
  auto group = std::make_shared<GroupAPIResult>();
  group->values["msg"] = "0";
  sources.group = group;
  for (const auto& row : MessageCentreModel::reminderRows(sources, {}).rows) EXPECT_NE(row->remindType, 5u);
  auto pending = std::make_shared<GroupAPIResult>();
  pending->values["msg"] = "1";
  pending->lastestCheckInfo = std::make_shared<GroupCheckInfo>();
  pending->lastestCheckInfo->unReadCount = 2;
  pending->lastestCheckInfo->checkTime = "8000";
  sources.group = pending;
  load = MessageCentreModel::reminderRows(sources, {});
  EXPECT_EQ(load.validationCount, 2);
  EXPECT_EQ(load.rows[1]->time, 8000);

  // A mail row is filled before its count is added.
  sources.categories.push_back({{"id", 15}, {"type", 7}, {"noRead", 0}});
  load = MessageCentreModel::reminderRows(sources, [](SessionRemindInfo& mail) { mail.count = 5; });
  EXPECT_EQ(load.rows.back()->count, 5);
  EXPECT_EQ(load.total, 1 + 2 + 4 + 2 + 5);
}

TEST_F(MessageCentreModelTest, BadSourcesCountAsEmpty) {
  ReminderSources none;
  EXPECT_FALSE(none.hasData());
  EXPECT_TRUE(MessageCentreModel::reminderRows(none, {}).rows.empty());
  EXPECT_FALSE(MessageCentreModel::startupNoticeCount(none));

  ReminderSources odd;
  odd.categories = Json::parse(R"([7, "x", {"id": 1, "type": 5, "noRead": 1}, {"id": 2, "noRead": 8}])");
  EXPECT_EQ(MessageCentreModel::reminderRows(odd, {}).rows.size(), 2u) << "the join row and the mentions row";
  // The launch count: a category without a type does not count, whatever its count.
  odd.friendAsks = {ask("10"), ask("20"), ask("garbage")};
  NSUserDefaults::standardUserDefaults().setString("15", MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  EXPECT_EQ(MessageCentreModel::startupNoticeCount(odd), 1 + 1);
}

TEST_F(MessageCentreModelTest, TabBadgeTextsAndMentions) {
  EXPECT_EQ(MessageCentreModel::tabBadgeText(0), std::nullopt);
  EXPECT_EQ(MessageCentreModel::tabBadgeText(-3), std::nullopt);
  EXPECT_EQ(MessageCentreModel::tabBadgeText(3), "3");
  EXPECT_EQ(MessageCentreModel::tabBadgeText(99), "99");
  EXPECT_EQ(MessageCentreModel::tabBadgeText(100), "99+");
  EXPECT_TRUE(MessageCentreModel::mentionsUser({{"atToInfo", {{{"uid", "x"}}, {{"uid", "me"}}}}}, "me"));
  EXPECT_FALSE(MessageCentreModel::mentionsUser({{"atToInfo", {{{"uid", "x"}}}}}, "me"));
  EXPECT_FALSE(MessageCentreModel::mentionsUser({{"atToInfo", "me"}}, "me"));
  EXPECT_FALSE(MessageCentreModel::mentionsUser({{"atToInfo", {{{"uid", ""}}}}}, ""));
}

// The reminder sources from the local service in this process, as the demo account.
class MessageCentreServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.emplace("qm-message-centre-service");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    AppState::shared().setUserInfor(user);
  }
  void TearDown() override {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    service_.reset();
  }
  std::optional<LocalServiceFixture> service_;
};

TEST_F(MessageCentreServiceTest, TheDemoAccountsRemindersAndNobodyElses) {
  const ReminderSources sources = ReminderSources::fetch("80001");
  ASSERT_TRUE(sources.group);
  EXPECT_EQ(sources.group->msg(), "1");
  ASSERT_TRUE(sources.group->lastestCheckInfo);
  EXPECT_EQ(sources.group->lastestCheckInfo->unReadCount, 2);
  EXPECT_EQ(sources.friendAsks.size(), 6u) << "three received, three sent";
  ASSERT_EQ(sources.categories.size(), 8u) << "types 1 to 8";
  for (int type = 1; type <= 8; ++type) EXPECT_EQ(sources.categories[type - 1].value("type", 0), type);
  const auto rows = MessageCentreModel::reminderRows(sources, {}).rows;
  EXPECT_EQ(rows.size(), 2u + 6u) << "both request rows and the six shown categories";

  // Another user's reminders are refused.
  EXPECT_FALSE(GroupAPI::getLastestCheckGroupInfo("80002"));
  EXPECT_FALSE(ContactsAPI::getFriendAsks("80002"));
  const auto refused = ContactsAPI::messageGetSpecies("80002");
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->contains("data"));
  EXPECT_FALSE(ReminderSources::fetch("80002").hasData());

  // Persons by uid: the contacts' directory answers for the ids it knows.
  const auto persons = ContactsAPI::getMemberInfosParamsWithUUID("810001,nobody,");
  ASSERT_TRUE(persons);
  ASSERT_EQ(persons->value("msg", Json::array()).size(), 1u);
  EXPECT_EQ(persons->at("msg")[0].value("name", ""), "林雨桐");
  // A user of the service that no unit directory lists (a reader of the library) is
  // found among the service's users; a listed one only once.
  const auto reader = ContactsAPI::getMemberInfosParamsWithUUID("80002,810001,810001,");
  ASSERT_TRUE(reader);
  ASSERT_EQ(reader->value("msg", Json::array()).size(), 2u);
  EXPECT_EQ(reader->at("msg")[0].value("name", ""), "林雨桐");
  EXPECT_EQ(reader->at("msg")[1].value("uid", ""), "80002");
  EXPECT_EQ(reader->at("msg")[1].value("name", ""), "韦佳丽");
}

}  // namespace message_centre_model_test
