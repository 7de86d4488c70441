#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/sqliteObject.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/friends/screens/FriendsTableViewCell.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageSearchLayer.h"
#include "app/messages/screens/SessionCell.h"
#include "app/messages/data/SessionPersonCache.h"
#include "app/messages/screens/SimpleSessionSearchView.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/chat/screens/SharedChatKitFixture.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace session_search_test {

std::shared_ptr<PersonInfo> storedContact(const std::string& uid, const std::string& name, const std::string& phone,
                                          const std::string& pinyin, const std::string& initials) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->puid = "p" + uid;
  person->name = name;
  person->mphone = phone;
  person->pinyin = pinyin;
  person->simPin = initials;
  return person;
}

Json networkUser(const std::string& uid, const std::string& name) {
  return Json{{"uid", uid}, {"name", name}, {"fullpinyin", ""}};
}

// What the search handed back.
class SearchRecorder : public SimpleSessionSearchViewDelegate {
 public:
  void dismissSectionSearchWithSearchWords(const std::optional<std::vector<std::string>>&) override { ++dismissed; }
  void didSelectInfoWith(const SessionSearchHit& hit) override { picked.push_back(hit); }
  void headerPicInCellTapActionWithUid(const std::string& uid) override { heads.push_back(uid); }
  int dismissed = 0;
  std::vector<SessionSearchHit> picked;
  std::vector<std::string> heads;
};

// The search over the shared kit's conversations (the current user's single chat
// with Bob and the group "数学组" Bob owns), the contacts database, and the
// network's users on a loopback fake.
class SessionSearchTest : public chat_shared_kit_test::SharedChatKitTest {
 protected:
  void SetUp() override {
    ui_ = std::make_unique<UIDriver>();
    SharedChatKitTest::SetUp();
    std::filesystem::create_directories(sqliteObject::storeFolder());
    ContactsSqlite store;
    ASSERT_TRUE(store.createContactsSqlite());
    ASSERT_TRUE(store.createPersonInfoTable());
    ASSERT_TRUE(store.createSearchRecordTable());
    ASSERT_TRUE(store.insertIm_name(bob_, "Bob数学老师", "", "", "", "", ""));
    ASSERT_TRUE(store.savePersonInfoListV2({storedContact(bob_, "周以宁", "13912345678", "zhou yi ning", "zyn"),
                                            storedContact("810001", "林雨桐", "13800000001", "lin yu tong", "lyt")}));
    service_.on("/apis/user/searchUserWithCnt", [this](const FakeService::Request& request) {
      const std::string word = request.queryValue("kw");
      if (word == heldWord_ && hold_) hold_->wait();
      Json list = Json::array();
      for (const auto& [uid, name] : network_)
        if (name.find(word) != std::string::npos) list.push_back(networkUser(uid, name));
      FakeService::Answer answer;
      answer.contentType = "application/json";
      answer.body = Json{{"result", true}, {"data", {{"list", list}, {"pageCount", networkPages_}, {"allCount", 99}}}}.dump();
      ++answered_;
      return answer;
    });
    service_.onJson("/apis/user/getUser4C", {{"result", true}, {"msg", Json::array()}});
    // Both chats with a message, the group's record in the kit.
    bob_kit_ = &onlineKit(bob_);
    chat().asyncFetchMyGroupsList();
    bob_kit_->manager().asyncFetchMyGroupsList();
    ASSERT_TRUE(waitFor([&] {
      return EMGroup::groupWithId(group_) != nullptr && !bob_kit_->recorder->groupLists.empty();
    }));
    sendFromBob(me_, "在吗", 1);
    sendFromBob(group_, "作业", 2);
    single_ = chat().conversationForChatter(bob_, EMConversationTypeChat);
    group_conversation_ = chat().conversationForChatter(group_, EMConversationTypeGroupChat);
    reminder_ = std::make_shared<SessionRemindInfo>();
    reminder_->title = "Library News";
    reminder_->messageCategoryId = 9101;
    reminder_->messageType = 1;
  }
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    if (hold_ && !released_) release_.set_value();
    search_.reset();
    screen_.reset();
    navigation_.reset();
    SharedChatKitTest::TearDown();
    ui_.reset();
  }

  void sendFromBob(const std::string& to, const std::string& text, size_t count) {
    auto message = textMessage(to, text, Json());
    message->setFrom(bob_);
    if (to == group_) message->setMessageType(EMMessageTypeGroupChat);
    bob_kit_->manager().asyncSendMessage(message);
    ASSERT_TRUE(receivedByMe(count));
  }

  // The group at the top, the reminder row, the single chat at the end.
  SimpleSessionSearchView& openSearch(int64_t mode, bool fromPicker = false) {
    search_ = SimpleSessionSearchView::create(ui_->window().bounds());
    search_->delegate = recorder_;
    search_->searchType = mode;
    search_->fromChatCategoryVC = fromPicker;
    search_->personInfoDict = std::make_shared<SessionPersonCache>();
    search_->mixData = {group_conversation_, reminder_, single_};
    ui_->window().addSubview(search_);
    search_->showSearchBar();
    ui_->advance(0.5);
    return *search_;
  }
  void type(const std::string& word) {
    QMDiscoverySearchBar& field = search_->searchLayer().field();
    field.setText(word);
    search_->textChanged();
    EXPECT_TRUE(waitFor([&] { return !search_->isSearching(); }));
    ui_->advance(0.5);
  }
  std::vector<std::string> hitNames() const {
    std::vector<std::string> names;
    for (const auto& hit : search_->results()) {
      if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&hit)) {
        names.push_back("remind:" + (*remind)->title);
      } else if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&hit)) {
        names.push_back(((*person)->addPersonType == 6 ? "network:" : "contact:") + (*person)->name);
      } else {
        const auto& conversation = std::get<std::shared_ptr<EMConversation>>(hit);
        names.push_back(conversation->isGroup() ? "group" : "single");
      }
    }
    return names;
  }

  FakeService service_;
  SettingsOverride settings_{SettingsOverride::serviceHostsAt(service_.baseUrl()), {"images", "Localizable.strings"}};
  std::unique_ptr<UIDriver> ui_;
  chat_kit_test::Kit* bob_kit_ = nullptr;
  std::shared_ptr<EMConversation> single_, group_conversation_;
  std::shared_ptr<SessionRemindInfo> reminder_;
  std::shared_ptr<SimpleSessionSearchView> search_;
  std::shared_ptr<SearchRecorder> recorder_ = std::make_shared<SearchRecorder>();
  std::vector<std::pair<std::string, std::string>> network_ = {{"810001", "林雨桐"}, {"810002", "林子涵"}};
  int networkPages_ = 1;
  std::string heldWord_;
  std::promise<void> release_;
  bool released_ = false;
  std::shared_ptr<std::shared_future<void>> hold_;
  std::atomic<int> answered_{0};
  std::shared_ptr<SimpleSessionViewController> screen_;
  std::shared_ptr<UINavigationController> navigation_;
};

TEST_F(SessionSearchTest, SingleChatsComeFirstAndGroupsAreFoundByTheirMembers) {
  SimpleSessionSearchView& search = openSearch(1);
  type("数学");
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"single", "group"}))
      << "the single chat at the list's end stands before the group at its top";

  // A member's stored name, phone, pinyin or initials finds the group.
  for (const char* word : {"周以宁", "139123", "zhouyining", "zyn"}) {
    type(word);
    EXPECT_EQ(hitNames(), (std::vector<std::string>{"group", "contact:周以宁"})) << word;
  }
  // Partner names and reminder titles match without case.
  type("bob");
  EXPECT_EQ(hitNames(), std::vector<std::string>{"single"});
  type("LIBRARY");
  EXPECT_EQ(hitNames(), std::vector<std::string>{"remind:Library News"});

  // A stored contact the network also finds is listed once, as the stored one.
  type("林");
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"contact:林雨桐", "network:林子涵"}));
  EXPECT_EQ(service_.lastRequest("/apis/user/searchUserWithCnt").queryValue("pageSize"), "20");

  // Clearing the field empties the list and keeps it up.
  type("");
  EXPECT_TRUE(search.results().empty());
  EXPECT_FALSE(search.resultTable().isHidden());
}

TEST_F(SessionSearchTest, ThePickersAndTheContactsModesSearchLess) {
  openSearch(12, true);
  type("Library News");
  EXPECT_TRUE(hitNames().empty()) << "no reminder rows in the picker";
  type("林");
  EXPECT_EQ(hitNames(), std::vector<std::string>{"contact:林雨桐"}) << "no network users in the picker";
  EXPECT_EQ(service_.requestCount("/apis/user/searchUserWithCnt"), 0u);

  network_.clear();
  for (int i = 0; i < 20; ++i) network_.push_back({"82" + std::to_string(i), "王" + std::to_string(i)});
  networkPages_ = 3;
  SimpleSessionSearchView& contacts = openSearch(14);
  contacts.mixData.clear();
  type("王");
  EXPECT_EQ(contacts.results().size(), 20u);
  const size_t asked = service_.requestCount("/apis/user/searchUserWithCnt");
  contacts.DidPullUpTriggerRefreshInTableView(contacts.resultTable().tableView());
  ui_->advance(0.5);
  EXPECT_EQ(service_.requestCount("/apis/user/searchUserWithCnt"), asked) << "mode 14 does not page";

  // Mode 1 pages the network's users until the service's page count.
  SimpleSessionSearchView& tab = openSearch(1);
  type("王");
  EXPECT_EQ(tab.currPage(), 2);
  EXPECT_TRUE(tab.resultTable().pullUpRefreshEnabled());
  for (int page = 2; page <= 3; ++page) {
    tab.DidPullUpTriggerRefreshInTableView(tab.resultTable().tableView());
    ASSERT_TRUE(waitFor([&] { return !tab.isUpdating(); }));
    EXPECT_EQ(service_.lastRequest("/apis/user/searchUserWithCnt").queryValue("page"), std::to_string(page));
  }
  EXPECT_EQ(tab.results().size(), 20u) << "the same users again are listed once";
  EXPECT_FALSE(tab.resultTable().pullUpRefreshEnabled()) << "page 3 of 3: no more";
}

TEST_F(SessionSearchTest, ANetworkAnswerWithoutMembersAddsNothingAndItsPageIsAskedAgain) {
  networkPages_ = 3;
  SimpleSessionSearchView& search = openSearch(1);
  type("林");
  ASSERT_EQ(hitNames(), (std::vector<std::string>{"contact:林雨桐", "network:林子涵"}));
  service_.onText("/apis/user/searchUserWithCnt", R"({"result":true,"data":{}})");
  for (int pull = 0; pull < 2; ++pull) {
    search.DidPullUpTriggerRefreshInTableView(search.resultTable().tableView());
    ASSERT_TRUE(waitFor([&] { return !search.isUpdating(); }));
    EXPECT_EQ(service_.lastRequest("/apis/user/searchUserWithCnt").queryValue("page"), "2") << "the same page again";
    EXPECT_EQ(search.results().size(), 2u) << "the list stays";
  }
  // A first search whose network part fails lists the rest without a message.
  type("数学");
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"single", "group"}));
  EXPECT_EQ(search.hintBox().alpha(), 0);
}

TEST_F(SessionSearchTest, ComposingStartsNoSearchAndTheLatestWordWins) {
  SimpleSessionSearchView& search = openSearch(1);
  QMDiscoverySearchBar& field = search.searchLayer().field();
  field.setText("林");
  field.setMarkedText("yu");
  search.textChanged();
  EXPECT_FALSE(search.isSearching());
  EXPECT_EQ(service_.requestCount("/apis/user/searchUserWithCnt"), 0u);
  field.unmarkText();
  search.textChanged();
  EXPECT_TRUE(search.isSearching()) << "the committed text searches";
  ASSERT_TRUE(waitFor([&] { return !search.isSearching(); }));

  // The first word's answer comes after the second's: only the second list shows.
  heldWord_ = "林";
  hold_ = std::make_shared<std::shared_future<void>>(release_.get_future().share());
  const int before = answered_;
  field.setText("林");
  search.textChanged();
  field.setText("数学");
  search.textChanged();
  ASSERT_TRUE(waitFor([&] { return answered_ == before + 1; })) << "the second word was answered";
  ASSERT_TRUE(waitFor([&] { return search.results().size() == 2; }));
  release_.set_value();
  released_ = true;
  ASSERT_TRUE(waitFor([&] { return answered_ == before + 2 && !search.isSearching(); }));
  ui_->advance(0.5);
  EXPECT_EQ(hitNames(), (std::vector<std::string>{"single", "group"}));
}

TEST_F(SessionSearchTest, WordsAreKeptPerUserAndModeAndTapsHandTheHitOver) {
  ContactsSqlite store;
  ASSERT_TRUE(store.saveSearchRecord("别人的词", "someone-else", 1));
  MessageSearchLayer::saveWord("通讯录的词", 14);
  SimpleSessionSearchView& search = openSearch(1);
  EXPECT_TRUE(search.recentWords().empty());
  QMDiscoverySearchBar& field = search.searchLayer().field();

  field.setText("  ");
  EXPECT_FALSE(search.textFieldShouldReturn(field));
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "无效的检索词");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  field.setText("数学");
  EXPECT_TRUE(search.textFieldShouldReturn(field));
  ASSERT_TRUE(waitFor([&] { return !search.isSearching(); }));
  ui_->advance(0.5);
  EXPECT_EQ(MessageSearchLayer::loadWords(1), std::vector<std::string>{"数学"});

  // A row tap hands the hit over and keeps the word; a head picture keeps none.
  search.didSelectRowAtIndexPath(search.resultTable().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ASSERT_EQ(recorder_->picked.size(), 1u);
  EXPECT_EQ(std::get<std::shared_ptr<EMConversation>>(recorder_->picked[0])->chatter(), bob_);
  type("林");
  auto* row = dynamic_cast<FriendsTableViewCell*>(
      search.resultTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->fromLabel().text(), FriendsTableViewCell::kContactsSource);
  search.selHeadPicAction(row->dataInfo());
  ASSERT_EQ(recorder_->picked.size(), 2u);
  EXPECT_EQ(MessageSearchLayer::loadWords(1), std::vector<std::string>{"数学"}) << "no word saved on this path";

  // The trash empties this user's words of this mode only.
  search.searchLayer().trashButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(MessageSearchLayer::loadWords(1).empty());
  EXPECT_EQ(MessageSearchLayer::loadWords(14), std::vector<std::string>{"通讯录的词"});
  EXPECT_EQ(store.getSearchRecordWithChannelType(1, "someone-else"), std::vector<std::string>{"别人的词"});

  search.searchLayer().backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(recorder_->dismissed, 1);
}

// The messages tab's search header opens the search; a hit opens as its row would.
TEST_F(SessionSearchTest, TheMessagesTabOpensTheSearchAndTheHits) {
  service_.onJson("/apis/check/msgCheck", {{"result", 1}, {"msg", "0"}});
  service_.onJson("/apis/friend/asks", {{"result", true}, {"msg", Json::array()}});
  service_.onJson("/apis/message/getSpecies",
                  {{"result", 1},
                   {"data", {{"list", {{{"id", 9101}, {"type", 1}, {"name", "系统消息"}, {"noRead", 3},
                                        {"subtitle", "图书馆本周六延长开放"}, {"updateTime", 1000}}}}}}});
  RecordingScreenStub::clearRecords();
  NSUserDefaults::standardUserDefaults().removeObjectForKey(MessageCentreModel::userKey("sessionMenuDicts"));
  BaseAppConfigInfo::setNoticeUnReadCount(0);
  screen_ = SimpleSessionViewController::create();
  navigation_ = std::make_shared<UINavigationController>();
  navigation_->setTabBarItem(std::make_shared<UITabBarItem>());
  navigation_->pushViewController(screen_, false);
  navigation_->setNavigationBarHidden(true);
  ui_->window().setRootViewController(navigation_);
  ui_->advance(0.1);
  ASSERT_TRUE(waitFor([&] { return !screen_->reminders().isLoadingData() && screen_->reminders().rows().size() == 1; }));
  ui_->advance(0.5);
  MessageSearchLayer::saveWord("林", 1);
  MessageSearchLayer::saveWord("数学", 1);
  network_.push_back({"810009", "数学组助教"});

  ui_->tap(screen_->searchButton());
  ui_->advance(0.5);
  SimpleSessionSearchView* search = screen_->sectionSearchView();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->searchType, 1);
  EXPECT_EQ(search->recentWords(), (std::vector<std::string>{"数学", "林"}));
  EXPECT_FALSE(screen_->listView().isUserInteractionEnabled());
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-search-words.png")));

  search->didChangeChannel(1, 5);  // "林"
  ASSERT_TRUE(waitFor([&] { return !search->isSearching() && !search->results().empty(); }));
  ui_->advance(0.5);
  EXPECT_EQ(search->searchLayer().field().text(), "林");

  // A network person opens the personal page; a conversation its chat.
  search->didSelectRowAtIndexPath(search->resultTable().tableView(), NSIndexPath::indexPathForRow(1, 0));
  ui_->advance(0.5);
  ASSERT_FALSE(RecordingScreenStub::madeStubs().empty());
  const auto page = RecordingScreenStub::madeStubs().back();
  EXPECT_EQ(page.screenName, "UserInforViewController");
  EXPECT_EQ(page.arguments.value("userUUID", ""), "810002");
  EXPECT_EQ(page.arguments.value("userName", ""), "林子涵");
  navigation_->popViewControllerAnimated(false);
  ui_->advance(0.5);
  // Back on screen the words are read again: the tapped row saved "林" in front.
  EXPECT_EQ(search->recentWords(), (std::vector<std::string>{"林", "数学"}));
  search->didChangeChannel(1, 5);  // "数学"
  ASSERT_TRUE(waitFor([&] {
    return !search->isSearching() && !search->results().empty() &&
           std::holds_alternative<std::shared_ptr<EMConversation>>(search->results()[0]);
  }));
  ASSERT_TRUE(waitFor([&] { return search->results().size() == 3; })) << "both chats and a network user";
  ui_->advance(0.5);
  EXPECT_TRUE(ui_->screenshot(screenshotPath("messages-search-results.png")));
  search->didSelectRowAtIndexPath(search->resultTable().tableView(), NSIndexPath::indexPathForRow(0, 0));
  ui_->advance(0.5);
  EXPECT_EQ(ScreenMakers::nameOf(*navigation_->topViewController()), "SimpleChatViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*navigation_->topViewController()).value("chatter", ""), bob_);
  EXPECT_FALSE(ScreenMakers::argumentsOf(*navigation_->topViewController()).value("chatTitle", "").empty());
  navigation_->popViewControllerAnimated(false);
  ui_->advance(0.5);

  search->searchLayer().backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ui_->advance(0.5);
  EXPECT_EQ(search->superview(), nullptr);
  EXPECT_TRUE(screen_->listView().isUserInteractionEnabled());

  // A category row opens its list with the tab as its delegate; opening an unread
  // message lowers the row's count at once.
  const auto row = screen_->reminders().rows()[0];
  screen_->resetMessageCategoryViewWithDictionary(
      {{MessageListViewControllerDelegate::kMessageCategoryIdKey, 9101},
       {MessageListViewControllerDelegate::kMessageCategoryNoReadCountKey, 2},
       {MessageListViewControllerDelegate::kMessageCategoryUpdateTimeKey, 5000},
       {MessageListViewControllerDelegate::kHasMessageCategoryKey, true}});
  EXPECT_EQ(row->count, 2);
  EXPECT_EQ(row->time, 5000);
  screen_->resetMessageCategoryViewWithDictionary({{MessageListViewControllerDelegate::kMessageCategoryIdKey, 9101},
                                                   {MessageListViewControllerDelegate::kHasMessageCategoryKey, false}});
  EXPECT_TRUE(screen_->reminders().rows().empty()) << "a category without messages leaves";
}

}  // namespace session_search_test
