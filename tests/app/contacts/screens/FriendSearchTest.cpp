/*
 * Tests the friends search screen, which lists matching friends first and then other users found
 * by the service. The fixture opens it with a mode and the same friends each time, and serves as
 * its delegate, so a finished pick lands in handedBack. A search types a word and turns the run
 * loop until another answer has been applied; FakeService gives the network part. Searched words
 * go to a store in the test's own home, so a screen opened later in the same test finds them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/screens/FriendsSearchViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friend_search_test {

using Persons = std::vector<std::shared_ptr<PersonInfo>>;

// The pinyin is written in spaced syllables and lets a Latin word such as "lin" or "wang" find a
// Chinese name. The email is optional, so a match by address can be tied to one friend.
std::shared_ptr<PersonInfo> friendSearchPerson(const std::string& uid, const std::string& name, const std::string& pinyin,
                                               const std::string& email = "") {
  auto person = std::make_shared<PersonInfo>();
  person->uid = uid;
  person->name = name;
  person->pinyin = pinyin;
  person->email = email;
  person->addPersonType = PersonInfo::kUser;
  return person;
}

// Being the delegate as well as the fixture lets the test read what the screen hands back without
// a separate recorder object.
class FriendSearchTest : public ::testing::Test, public FriendsSearchViewDelegate {
 protected:
  void SetUp() override {
    auto user = std::make_shared<User_Infor>();
    user->uuid = "80001";
    AppState::shared().setUserInfor(user);
    ContactsSqlite store;  // the recent words' table
    ASSERT_TRUE(store.createContactsSqlite() && store.createSearchRecordTable());
    // The same answer is given for any word. It includes 810002, who is also a friend, so the
    // merging of local and network results is tested by default.
    service.onJson("/apis/user/searchUser",
                   {{"result", true},
                    {"msg", {{{"uid", "810002"}, {"name", "林子涵"}}, {{"uid", "820001"}, {"name", "欧阳子墨"}}}}});
    friends = {friendSearchPerson("810002", "林子涵", "lin zi han", "zihan@qingchuan.test"),
               friendSearchPerson("810003", "王浩然", "wang hao ran")};
    // Marks 王浩然 as the friend whose subscriptions are hidden, which the mode 1 check relies on.
    friends[1]->rights = "8";
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    ui.advance(0.1);
  }
  // Runs while ui and nav still exist. The alert, the user and the run loop are shared by the
  // process and would otherwise carry over into the next test.
  void TearDown() override {
    if (UIAlertView* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    RunLoop::main().reset();
  }
  // Replaces the earlier selection each time, so handedBack holds the latest one. The vector is
  // copied, but its entries still point to the same person records.
  void didSearchContactsAddAllSelected(const Persons& selection) override { handedBack = selection; }

  // The mode, the friends and the delegate are set before the push, so they are in place when the
  // screen first appears.
  std::shared_ptr<FriendsSearchViewController> open(int64_t mode, bool select = false) {
    auto search = std::make_shared<FriendsSearchViewController>();
    search->nextActionType = mode;
    search->isSelectMode = select;
    search->setLoacalDataWithArr(friends);
    search->friendListArray = friends;
    // The aliasing constructor shares ownership of keep but points to the fixture. Dropping the
    // last reference then frees the int, never the fixture, which gtest owns and deletes itself.
    search->delegate = std::shared_ptr<FriendsSearchViewDelegate>(shared_from_test(), this);
    nav->pushViewController(search, false);
    ui.advance(0.5);
    return search;
  }
  std::shared_ptr<int> shared_from_test() { return keep; }
  // The counter covers the whole life of the screen, so its old value is taken before the word is
  // sent. An answer applied at once inside searchReturned is then counted as well. Searches that
  // use no network also raise it.
  bool search(FriendsSearchViewController& screen, const std::string& word) {
    const int64_t before = screen.answersApplied();
    screen.searchField()->setText(word);
    screen.searchReturned();
    return RunLoop::main().runUntil([&] { return screen.answersApplied() > before; }, 20);
  }
  // Keeps the order of the results, so comparing the names also checks who comes first.
  std::vector<std::string> names(const FriendsSearchViewController& screen) {
    std::vector<std::string> list;
    for (const auto& person : screen.results()) list.push_back(person->name);
    return list;
  }
  std::string toast(FriendsSearchViewController& screen) {
    return screen.hints()->messageView() ? screen.hints()->messageView()->message() : "";
  }

  StoreTestHome home;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  UIDriver ui;
  std::shared_ptr<UINavigationController> nav;
  std::shared_ptr<int> keep = std::make_shared<int>(0);
  Persons friends;
  Persons handedBack;
};

TEST_F(FriendSearchTest, LocalMatchesComeFirstThenTheServicesOtherUsers) {
  auto screen = open(0);
  EXPECT_EQ(screen->searchField()->placeholder(), "请输入关键字");
  // The cast gives null both for a missing tag and for a view that is no label, and the ASSERT
  // below covers either case.
  auto* noWords = dynamic_cast<UILabel*>(screen->wordsBar()->viewWithTag(ChannelBarView::kHintLabelTag));
  ASSERT_NE(noWords, nullptr);
  EXPECT_FALSE(noWords->isHidden());
  EXPECT_EQ(noWords->text(), "暂无搜索记录！");
  ASSERT_TRUE(search(*screen, "ZIHAN@"));
  EXPECT_EQ(names(*screen), (std::vector<std::string>{"林子涵", "欧阳子墨"})) << "a friend also found on the service shows once";
  EXPECT_EQ(screen->results()[0], friends[0]) << "the opener's own object";
  EXPECT_EQ(screen->results()[0]->attentioned, 1);
  EXPECT_EQ(screen->results()[1]->attentioned, 0) << "a network user is no friend";
  EXPECT_EQ(service.lastRequest("/apis/user/searchUser").queryValue("pageSize"), "99999");
  EXPECT_EQ(screen->recentWords().front(), "ZIHAN@");
  ui.advance(0.5);
  EXPECT_TRUE(ui.screenshot(screenshotPath("friends-search-results.png")));

  // An empty word is searched but not saved; the service's users still come.
  ASSERT_TRUE(search(*screen, "   "));
  EXPECT_EQ(screen->recentWords().size(), 1u);
  // 王浩然 is absent, so a blank word matches no local friend; 林子涵 appears here because the service
  // returned that uid.
  EXPECT_EQ(names(*screen), (std::vector<std::string>{"林子涵", "欧阳子墨"}));

  // Mode 1: a friend whose rights hide the subscriptions gives the hint.
  screen = open(1);
  ASSERT_TRUE(search(*screen, "wang"));
  // Row 0 is 王浩然, since the local match stands before the service's users. The hint replaces the
  // next page, so the search screen stays on top.
  screen->didSelectRowAtIndexPath(screen->myTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(toast(*screen), "该好友订阅不公开哦，请查看其他好友的订阅吧");
  EXPECT_EQ(nav->topViewController(), screen.get());
}

TEST_F(FriendSearchTest, ChatAndStarredModesAskNoNetwork) {
  for (int64_t mode : {3, 4, 5, 6, 9}) {
    // Clears the log so that the count of 0 below speaks for this mode alone. 欧阳子墨, whom the
    // service would have added, must be missing from the names as well.
    service.clearRequests();
    auto screen = open(mode);
    ASSERT_TRUE(search(*screen, "lin")) << mode;
    EXPECT_EQ(names(*screen), std::vector<std::string>{"林子涵"}) << mode;
    EXPECT_EQ(service.requestCount("/apis/user/searchUser"), 0u) << mode;
    nav->popToRootViewControllerAnimated(false);
  }
}

TEST_F(FriendSearchTest, OnlyTheLatestWordsAnswerIsShownAndNothingFoundSaysSo) {
  auto screen = open(0);
  ASSERT_TRUE(search(*screen, "lin"));
  // Remembers the number of the "lin" search. Once "wang" has been searched, passing this number
  // to getPersonListSucceed plays an answer that comes too late.
  const uint64_t older = screen->generation();
  service.onJson("/apis/user/searchUser", {{"result", true}, {"msg", Json::array()}});
  ASSERT_TRUE(search(*screen, "wang"));
  screen->getPersonListSucceed(older, {friendSearchPerson("1", "旧答案", "jiu")});
  EXPECT_EQ(names(*screen), std::vector<std::string>{"王浩然"}) << "the older answer was dropped";

  // No friend matches and the service now returns an empty list; the toast needs both sides to be
  // empty.
  ASSERT_TRUE(search(*screen, "zzzz"));
  EXPECT_TRUE(screen->results().empty());
  EXPECT_EQ(toast(*screen), "抱歉，没有找到相应结果");
}

TEST_F(FriendSearchTest, TicksByUidAndCancelHandsThePickBack) {
  // A separate object with the uid of friends[1] but another addPersonType, so a comparison by
  // pointer or by type would miss it.
  auto chosen = friendSearchPerson("810003", "王浩然", "wang hao ran");
  chosen->addPersonType = PersonInfo::kTypedEmail;  // picked another way: still the same uid
  auto screen = open(0, true);
  screen->selectedListArray = {chosen};
  ASSERT_TRUE(search(*screen, "lin"));
  EXPECT_FALSE(screen->confirmButton()->isHidden());
  EXPECT_EQ(screen->confirmButton()->currentTitle(), "确定(1)");
  // Row 0 is 林子涵, so the pick grows from the preset person to two.
  screen->didSelectRowAtIndexPath(screen->myTableView()->tableView(), NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(screen->confirmButton()->currentTitle(), "确定(2)");
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("friends-search-pick.png")));
  // setSelectedPerson goes by the hasSelected flag: false removes the person. The entry removed is
  // the chosen object, found through the uid 810003 it shares with friends[1].
  friends[1]->hasSelected = false;
  screen->setSelectedPerson(friends[1]);
  EXPECT_EQ(screen->tempSelPersonArray().size(), 1u) << "an untick found by uid alone";
  // Cancelling does not discard the ticks; the remaining person, 810002, is handed to the
  // delegate.
  screen->cancelButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_EQ(handedBack[0]->uid, "810002");

  // Back in the field: the history again, the confirm hidden.
  auto words = open(0);
  words->searchField()->becomeFirstResponder();
  ui.advance(0.3);
  EXPECT_FALSE(words->historyPanel()->isHidden());
  EXPECT_TRUE(ui.screenshot(screenshotPath("friends-search-words.png")));
  ASSERT_FALSE(words->wordsBar()->buttons().empty()) << "the words saved above";
  // "lin" is the one word searched in this test, so the first button carries it, and pressing it
  // puts the word into the field.
  words->wordsBar()->buttons()[0]->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(words->searchField()->text(), "lin");
}

}  // namespace friend_search_test
