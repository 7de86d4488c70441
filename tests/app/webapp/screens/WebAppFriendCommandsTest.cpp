/*
 * Covers a page's friend and contact commands, from pure functions that turn service replies into
 * page answers to whole flows with alerts, pickers and the author offer. A friend command asks the
 * service, and the reply decides between an answer to the page, the validation screen or no
 * answer. The handler lets one friend request run at a time, so a test waits until it is idle
 * before sending another. Contact picks come back later, through a delegate call or a
 * notification, and not as the direct result of opening the picker.
 */
#include "app/webapp/screens/WebAppFriendCommands.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/ABAddressBook.h"
#include "platform/system/AddressBookAccess.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"
#include "tests/support/HeldAnswers.h"

namespace {

using WebAppFriendCommandsTest = HostCommandFixture;

// Collects the messages of stacked alerts in the order they were shown. The visible alert is the
// newest, so each text goes in at the front, and each alert must be dismissed or the loop would
// not end.
std::vector<std::string> webAppFriendAlertTexts() {
  std::vector<std::string> texts;
  while (auto* alert = UIAlertView::visibleAlert()) {
    texts.insert(texts.begin(), alert->message());
    alert->dismissWithClickedButtonIndex(0, false);
  }
  return texts;
}

}  // namespace

TEST(WebAppFriendCommands, AnswersFollowTheServicesResult) {
  // Results 1 and 0 become answers that carry the friend's id, without the service's message text.
  // Result 2, the unexpected 5 and a failed request give no answer.
  EXPECT_EQ(WebAppFriendCommands::addAnswer("9", Json{{"result", 1}}), (Json{{"friendid", "9"}, {"result", 1}}));
  EXPECT_EQ(WebAppFriendCommands::addAnswer("9", Json{{"result", 0}, {"errorMsg", "x"}}),
            (Json{{"friendid", "9"}, {"result", 0}}));
  EXPECT_FALSE(WebAppFriendCommands::addAnswer("9", Json{{"result", 2}}));
  EXPECT_FALSE(WebAppFriendCommands::addAnswer("9", Json{{"result", 5}}));
  EXPECT_FALSE(WebAppFriendCommands::addAnswer("9", std::nullopt));
  EXPECT_EQ(WebAppFriendCommands::cancelAnswer("9", Json{{"result", 1}}), (Json{{"friendid", "9"}, {"result", 1}}));
  EXPECT_EQ(WebAppFriendCommands::cancelAnswer("9", Json{{"result", 0}, {"errorMsg", "不是好友"}}),
            (Json{{"friendid", "9"}, {"result", 0}}));
  EXPECT_FALSE(WebAppFriendCommands::cancelAnswer("9", std::nullopt));
  // Fields the person lacks come out as empty text, and an absent department list comes out as an
  // empty array, so both lists are present in the result.
  EXPECT_EQ(WebAppFriendCommands::chooseResult(Json{{"selectedListArray", {{{"uid", "1"}, {"name", "甲"}}}}}),
            (Json{{"personList", {{{"uid", "1"}, {"name", "甲"}, {"phone", ""}, {"email", ""}}}},
                  {"deptList", Json::array()}}));
  // Departments are renamed on the way: departmentId becomes id and departmentName becomes name.
  EXPECT_EQ(WebAppFriendCommands::chooseResult(Json{{"selectedDeptListArray",
                                                     {{{"departmentId", "d1"}, {"departmentName", "教务处"}}}}})["deptList"],
            (Json::array({{{"id", "d1"}, {"name", "教务处"}}})));
}

TEST_F(WebAppFriendCommandsTest, AddRemoveAndValidationFromThePage) {
  // The reply to the first add is held back so that the second tap surely arrives while the first
  // request is still running.
  HeldAnswers firstAdd;
  service.on("/apis/friend/needValidate", firstAdd.answeringJson(Json{{"result", 1}, {"msg", "已添加"}}));
  service.onJson("/apis/friend/cancelUserFriend", Json{{"result", 0}, {"errorMsg", "对方不是您的好友"}});
  open();
  // Two taps at once: the second is ignored while the first runs (its answer waits
  // until the page's second message was taken).
  page()->post(WebAppCommandTable::kOperateFriend, Json{{"friendid", "80002"}, {"operate", 0}});
  page()->post(WebAppCommandTable::kOperateFriend, Json{{"friendid", "80003"}, {"operate", 0}});
  // An empty outbox shows that both messages were taken. Releasing the reply earlier could finish
  // the first add before the second message came, and then the second would be accepted.
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.01);
    return page()->outboxSize() == 0;
  }, 10));
  firstAdd.release();
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kOperateFriend, 1));
  EXPECT_EQ(answers(WebAppCommandTable::kOperateFriend)[0], (Json{{"friendid", "80002"}, {"result", 1}}));
  // The answer can reach the page before the handler is idle again, and the removal sent below
  // would be ignored while the flag is set.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->parts().friendCommands().isAddorCancelFriend(); }, 10));
  // A single request, for 80002, proves that 80003 was dropped and not queued.
  EXPECT_EQ(service.requestsTo("/apis/friend/needValidate").size(), 1u);
  EXPECT_EQ(service.lastRequest("/apis/friend/needValidate").queryValue("friendid"), "80002");

  // "1" as text asks first; "确定" removes, and a refusal answers 0.
  command(WebAppCommandTable::kOperateFriend, Json{{"friendid", "80004"}, {"operate", "1"}});
  auto* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "您确定要删除好友？");
  // Index 1 is the confirming button, and the request for removal is sent after it is pressed.
  alert->dismissWithClickedButtonIndex(1, false);
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kOperateFriend, 2));
  EXPECT_EQ(answers(WebAppCommandTable::kOperateFriend)[1], (Json{{"friendid", "80004"}, {"result", 0}}));
  EXPECT_EQ(service.lastRequest("/apis/friend/cancelUserFriend").queryValue("friendid"), "80004");

  // A side that checks friends: the validation screen, no answer.
  service.onJson("/apis/friend/needValidate", Json{{"result", 2}, {"data", {{"friendid", "80005"}}}});
  command(WebAppCommandTable::kOperateFriend, Json{{"friendid", "80005"}, {"operate", 0}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] {
    settle(0.01);
    return topStubName() == WebAppFriendCommands::kCheckMessageScreen;
  }, 10));
  EXPECT_EQ(stubsNamed(WebAppFriendCommands::kCheckMessageScreen).back().arguments["friendid"], "80005");
  // Still 2 answers: opening the validation screen reports nothing to the page.
  EXPECT_EQ(answers(WebAppCommandTable::kOperateFriend).size(), 2u);
  // An array payload is ignored, so the request count stays at 2, one for 80002 and one for 80005.
  command(WebAppCommandTable::kOperateFriend, Json::array({"80006"}));
  EXPECT_EQ(service.requestsTo("/apis/friend/needValidate").size(), 2u);
}

TEST_F(WebAppFriendCommandsTest, ThePhoneBookPickerListsMobilesAndMailsAndAnswersThePick) {
  {
    std::ofstream book(ABAddressBook::defaultFilePath());
    // Of the four cards two qualify: one with a mobile number and one with a valid mail address. A
    // work number alone or the incomplete address "broken@" is not enough.
    book << "BEGIN:VCARD\nVERSION:3.0\nFN:张三\nTEL;TYPE=CELL:138-0013 8000\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:李四\nTEL;TYPE=WORK:010-6275 1234\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nFN:王五\nEMAIL:broken@\nEND:VCARD\n"
            "BEGIN:VCARD\nVERSION:3.0\nN:Lei;Li;;;\nEMAIL:li@mail.test\nEND:VCARD\n";
  }
  // The permission is set before the command, which reads the book when it opens the picker.
  AddressBookAccess::setStatus(ABAuthorizationStatus::Authorized);
  open();
  command(WebAppCommandTable::kOpenContacts, Json{{"showType", 0}});
  ASSERT_EQ(topStubName(), "MyContactsViewController");
  const Json persons = stubsNamed("MyContactsViewController").back().arguments["loacalData"];
  ASSERT_EQ(persons.size(), 2u);
  // Dash and space are removed from the number: 138-0013 8000 becomes 13800138000.
  EXPECT_EQ(persons[0]["mphone"], "13800138000");
  EXPECT_EQ(persons[0]["uid"], "0");
  EXPECT_EQ(persons[1]["name"], "Li Lei");  // the book's composite name of a card with only N
  // The uid is the card's position in the book, counted from 0, and not its place in the filtered
  // list: the two skipped cards leave a gap between "0" and "3".
  EXPECT_EQ(persons[1]["uid"], "3");

  auto chosen = std::make_shared<PersonInfo>();
  chosen->name = "张三";
  chosen->mphone = "13800138000";
  auto other = std::make_shared<PersonInfo>();
  other->name = "LiLei";
  other->email = "li@mail.test";
  // The picker is a stub and can't choose, so its delegate method is called directly. Both people
  // are answered in the given order, with empty text for a missing phone or mail.
  host->parts().friendCommands().didMyContactsAddAllSelectedObject({chosen, other});
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kOpenContacts, 1));
  EXPECT_EQ(answers(WebAppCommandTable::kOpenContacts)[0],
            (Json{{"contacts", {{{"name", "张三"}, {"phone", "13800138000"}, {"email", ""}},
                                {{"name", "LiLei"}, {"phone", ""}, {"email", "li@mail.test"}}}}}));
}

TEST_F(WebAppFriendCommandsTest, ARefusedBookSaysSoTwiceAndTheChooserAnswersTheBroadcast) {
  AddressBookAccess::setStatus(ABAuthorizationStatus::Denied);
  open();
  command(WebAppCommandTable::kOpenContacts, Json{{"showType", 0}});
  // A refusal yields two alerts, first the missing permission and then the empty book, and no
  // picker opens.
  EXPECT_EQ(webAppFriendAlertTexts(), (std::vector<std::string>{"您未授权访问通讯录", "您的通讯录尚未添加联系人"}));
  EXPECT_EQ(nav->topViewController(), host.get());

  // A request to choose departments opens nothing here; the one for several people opens the
  // picker in select mode.
  command(WebAppCommandTable::kChooseContact, Json{{"chooseDept", true}});
  EXPECT_EQ(nav->topViewController(), host.get());
  command(WebAppCommandTable::kChooseContact, Json{{"multiple", true}});
  ASSERT_EQ(topStubName(), "MyContactsViewController");
  EXPECT_EQ(stubsNamed("MyContactsViewController").back().arguments["isSelectMode"], true);

  // The selection arrives as a broadcast and is answered under kChooseContactResult, a different
  // command from the one that opened the picker. The person's mphone is passed on as phone.
  NSNotificationCenter::defaultCenter().postNotification(
      NSNotification{WebAppViewController::kContactsWebProtocolResult, nullptr,
                     Json{{"selectedListArray", {{{"uid", "7"}, {"name", "甲"}, {"mphone", "13900000000"}}}}}});
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kChooseContactResult, 1));
  EXPECT_EQ(answers(WebAppCommandTable::kChooseContactResult)[0]["personList"][0]["phone"], "13900000000");
}

// The author offer over the window: "+好友" asks by the passport uid; a refusal
// keeps it open with the service's text (or "未知网络错误!"), a success closes it
// with the service's message, a side that checks friends gets the validation screen.
TEST_F(WebAppFriendCommandsTest, TheAuthorOfferAddsByPassportUidAndStaysOpenOnARefusal) {
  open();
  WebAppFriendCommands& commands = host->parts().friendCommands();
  const Json author{{"resName", "边城"}, {"authorName", "沈从文"}, {"authorPUID", "P-900"}};
  // In each case closes tells whether the offer goes away by itself, hint is the text expected on
  // screen and screen is the stub expected on top; empty text means there is nothing to look for.
  const struct {
    Json reply;
    bool closes;
    std::string hint;
    std::string screen;
  } cases[] = {
      {Json{{"result", 0}, {"errorMsg", "对方拒绝添加"}}, false, "对方拒绝添加", ""},
      {Json{{"result", 0}}, false, WebAppFriendCommands::kUnknownErrorText, ""},
      {Json{{"result", 1}, {"msg", "已添加为好友"}}, true, "已添加为好友", ""},
      {Json{{"result", 2}}, true, "", WebAppFriendCommands::kCheckMessageScreen},
  };
  // Counts the requests of earlier rounds, so that each round waits for its own request and not
  // for one already recorded.
  size_t asked = 0;
  for (const auto& c : cases) {
    service.onJson("/apis/friend/needValidate", c.reply);
    commands.showAddFriendConfirmViewWithDictInfo(author);
    // This shared pointer keeps the view alive after the commands have let go of it, so its
    // superview can still be checked once it has closed.
    std::shared_ptr<AddFriendConfirmView> view =
        std::static_pointer_cast<AddFriendConfirmView>(commands.addFriendConfirmView()->shared_from_this());
    ASSERT_NE(view->window(), nullptr) << "over the window";
    ui->advance(WebAppFriendCommands::kConfirmFadeSeconds);  // the fade-in, on the screen's clock
    ASSERT_NE(view->delegate.lock(), nullptr) << "faded in";
    view->confirmBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestsTo("/apis/friend/needValidate").size() > asked; }, 10));
    asked = service.requestsTo("/apis/friend/needValidate").size();
    // The author is known by passport uid, so the request carries friendPuid where the page's own
    // command sends friendid.
    EXPECT_EQ(service.lastRequest("/apis/friend/needValidate").queryValue("friendPuid"), "P-900");
    if (c.closes) {
      ASSERT_TRUE(RunLoop::main().runUntil([&] {
        settle(0.05);
        return view->superview() == nullptr;
      }, 10)) << c.reply.dump();
      EXPECT_EQ(commands.addFriendConfirmView(), nullptr);
    } else {
      ASSERT_TRUE(RunLoop::main().runUntil([&] { return ui->findView(c.hint) != nullptr; }, 10)) << c.hint;
      EXPECT_EQ(view->superview() != nullptr, true) << "stays open";
      // A refused offer stays until it is cancelled. Closing it here, fade included, lets the next
      // case begin without an offer on the window.
      view->cancelBtn().sendActionsForControlEvents(UIControlEventTouchUpInside);  // "暂不添加"
      ui->advance(WebAppFriendCommands::kConfirmFadeSeconds);
      EXPECT_EQ(view->superview(), nullptr);
    }
    // The success message is looked for after the offer has gone, so it must be shown outside that
    // view.
    if (!c.hint.empty() && c.closes) {
      EXPECT_TRUE(RunLoop::main().runUntil([&] { return ui->findView(c.hint) != nullptr; }, 10)) << c.hint;
    }
    if (!c.screen.empty()) {
      ASSERT_TRUE(RunLoop::main().runUntil([&] {
        settle(0.01);
        return topStubName() == c.screen;
      }, 10));
      EXPECT_EQ(stubsNamed(c.screen).back().arguments["friendPuid"], "P-900");
    }
  }
}
