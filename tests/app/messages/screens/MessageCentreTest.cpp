// The messages tab's rows: their time texts, badges, group members, summaries and
// swipe menus (the model they show is tested in tests/app/messages/data/).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/chat/screens/GroupChatHeadPicView.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/data/SessionPersonCache.h"
#include "app/messages/screens/SessionCell.h"
#include "app/messages/screens/SessionRemindCell.h"
#include "platform/core/Calendar.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "tests/support/VirtualClockTest.h"

namespace message_centre_test {

// A conversation outside any kit: no messages, its extension as given.
std::shared_ptr<EMConversation> looseConversation(const std::string& chatter, Json ext = Json::object(),
                                                  EMConversationType type = EMConversationTypeChat) {
  // The weak pointer is empty, so the conversation has no chat core behind it and holds just what
  // the arguments give it.
  return std::make_shared<EMConversation>(std::weak_ptr<chat_detail::ChatCore>(), chatter, type, std::move(ext));
}

// A user "me" with fresh per-user defaults.
class MessageCentreRowsTest : public VirtualClockTest {
 protected:
  // The user must be set before the loop, because the keys are built for the current user.
  // Removing them keeps values stored by an earlier test from reaching this one.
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
  // A blank user takes the place of "me" rather than a null one, and the base class tears down
  // last, the reverse of SetUp.
  void TearDown() override {
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
    VirtualClockTest::TearDown();
  }
  static int64_t nowMs() { return static_cast<int64_t>(Clock::nowSeconds() * 1000); }
};

// The pairs sit on the limits: 3600 seconds still counts as 60 minutes and 3601 is the first value
// shown as an hour. A time 300 seconds in the future reads like the present one.
TEST_F(MessageCentreRowsTest, TimeTextsFollowTheElapsedTime) {
  const Calendar& calendar = Calendar::current();
  // The fixed noon makes the day texts predictable: 25 hours earlier is 14 June, 11:00, so
  // yesterday, and three days earlier is 12 June of the same year, shown without its year.
  Clock::setVirtual(*calendar.dateFromComponents(2026, 6, 15, 12));
  const double now = Clock::nowSeconds();
  struct Case {
    double secondsAgo;
    std::string text;
  };
  const std::vector<Case> cases = {
      {30, "刚刚"},
      {-300, "刚刚"},
      {61, "1分钟前"},
      {3600, "60分钟前"},
      {3601, "1小时前"},
      {25 * 3600, "昨天"},
      {3 * 86400, "06-12"},
      {now - *calendar.dateFromComponents(2025, 3, 9, 12), "2025-03-09"},
  };
  for (const auto& k : cases) {
    // The cell takes milliseconds since the epoch while the clock counts seconds, hence the factor
    // of 1000.
    const auto ms = static_cast<int64_t>((now - k.secondsAgo) * 1000);
    EXPECT_EQ(SessionRowCell::getFormatDate(ms), k.text) << k.secondsAgo << " s ago";
  }
  // Zero stands for a missing time and gives no text, not a date in 1970.
  EXPECT_EQ(SessionRowCell::getFormatDate(0), "");
}

TEST_F(MessageCentreRowsTest, BadgesShowPlainNumbersInFontsByDigitsAndNothingForZero) {
  struct Case {
    int64_t count;
    CGFloat font;
  };
  SessionRemindCell remind(UITableViewCellStyleDefault, "cell");
  remind.setFrame(CGRectMake(0, 0, 320, SessionRowCell::rowHeight()));
  // One digit takes size 13, two take 12, three or more take 10. The number is never shortened
  // here: 1000 is shown in full.
  for (const Case& k : std::vector<Case>{{8, 13}, {9, 13}, {10, 12}, {99, 12}, {100, 10}, {1000, 10}}) {
    remind.setMsgCount(k.count);
    // No window drives this cell, so the layout pass is called by hand before the label is read.
    remind.layoutSubviews();
    EXPECT_EQ(remind.msgCountLabel().text(), std::to_string(k.count));
    EXPECT_EQ(remind.msgCountLabel().font()->pointSize(), k.font) << k.count;
    EXPECT_FALSE(remind.msgCountLabel().isHidden());
  }
  // The zero comes after 1000 on the same cell, so this also proves that the earlier number is
  // cleared.
  remind.setMsgCount(0);
  remind.layoutSubviews();
  EXPECT_EQ(remind.msgCountLabel().text(), "") << "a reminder row's badge goes clear and empty";

  // The icon: a named picture of the app, else the address with the placeholder.
  SessionRemindInfo requests;
  requests.iconStr = "friend_application.png";
  requests.title = "好友验证";
  remind.configureRemindCell(requests);
  EXPECT_EQ(remind.iconView().image(), UIImage::imageNamed("friend_application.png"));
  // Two missing pictures would also compare equal above, so the picture has to exist as well.
  EXPECT_TRUE(remind.iconView().image());
  // The same cell is configured again, as a reused row would be, and must drop the earlier icon.
  requests.iconStr.clear();
  remind.configureRemindCell(requests);
  EXPECT_EQ(remind.iconView().image(), UIImage::imageNamed(SessionRemindCell::kPlaceholder));
  EXPECT_TRUE(remind.timeLabel().isHidden()) << "no time, no time text";

  SessionCell cell(UITableViewCellStyleValue1, "sessionCell");
  cell.setFrame(CGRectMake(0, 0, 320, SessionRowCell::rowHeight()));
  // The cache is empty and the conversation has no messages, so name, badge, pictures and time all
  // take their fallbacks.
  cell.configureSessionCell(looseConversation("nobody-knows"), std::make_shared<SessionPersonCache>());
  cell.layoutSubviews();
  EXPECT_TRUE(cell.badge().isHidden()) << "no unread message, no badge";
  EXPECT_EQ(cell.titleLabel().text(), "nobody-knows") << "a partner found nowhere shows the chat id";
  EXPECT_TRUE(cell.headPicView().groupMemberHeadPicAray().empty());
  EXPECT_EQ(cell.timeStr(), "");
}

// An unknown member is listed under its id with an empty picture, and the seventh such miss ends
// the walk, so 13 of the 20 strangers are not reached.
TEST_F(MessageCentreRowsTest, AGroupRowStopsAfterSevenUnknownMembers) {
  std::vector<std::string> occupants;
  for (int i = 0; i < 20; ++i) occupants.push_back("stranger" + std::to_string(i));
  SessionPersonCache persons;
  const auto members = SessionCell::groupMembers(occupants, persons);
  EXPECT_EQ(members.names, std::vector<std::string>(occupants.begin(), occupants.begin() + 7));
  EXPECT_EQ(members.pictures, std::vector<std::string>(7, ""));

  // Known members cost no miss: two of them before the strangers give nine entries.
  auto known = std::make_shared<PersonInfo>();
  known->name = "王老师";
  persons.store("k1", known);
  persons.store("k2", known);
  // The known members go in front because the walk ends at the seventh stranger; placed at the end
  // they would not be reached. Two known and seven misses make nine.
  occupants.insert(occupants.begin(), {"k1", "k2"});
  EXPECT_EQ(SessionCell::groupMembers(occupants, persons).names.size(), 9u);
}

TEST_F(MessageCentreRowsTest, SummariesFollowTheLastBody) {
  // A null extension is left unset, while an empty object is set, so the two can be told apart.
  const auto text = [](const std::string& body, Json ext) {
    auto message = std::make_shared<EMMessage>(
        "bob", std::vector<std::shared_ptr<IEMMessageBody>>{
                   std::make_shared<EMTextMessageBody>(std::make_shared<EMChatText>(body))});
    if (!ext.is_null()) message->setExt(std::move(ext));
    return message;
  };
  // An attachment in the extension wins over the body: the summary is the forward mark and the
  // text is not shown.
  EXPECT_EQ(SessionCell::subTitleMessageByMessage(text("看这个", {{"attachment", {{"attachmentType", 1}}}}).get()),
            "[转发]");
  EXPECT_EQ(SessionCell::subTitleMessageByMessage(text("你好", {{"atToInfo", Json::array()}}).get()), "你好")
      << "an extension without an attachment";
  EXPECT_EQ(SessionCell::subTitleMessageByMessage(text("plain", Json::object()).get()), "plain");
  EXPECT_EQ(SessionCell::subTitleMessageByMessage(nullptr), "");
}

TEST_F(MessageCentreRowsTest, SwipeMenusAskFirstAndAZeroWidthMenuStillAsks) {
  SessionRemindCell cell(UITableViewCellStyleDefault, "cell");
  cell.setFrame(CGRectMake(0, 0, 320, 66));
  cell.layoutSubviews();
  int asked = 0, hidden = 0;
  bool allow = false;
  // The row asks this callback before it opens, and the answer decides whether it may.
  cell.showOperateMenu = [&](SessionRowCell&) { ++asked; return allow; };
  cell.hideOperateMenu = [&] { ++hidden; };
  cell.canTop = false;
  cell.canDelete = false;
  cell.swiped(true);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(cell.isMenuOpen());
  allow = true;
  cell.swiped(true);
  // With no button to show, the menu has zero width, yet the question is still put.
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(cell.moreView().frame().size.width, 0) << "neither button";

  cell.canTop = true;
  cell.canDelete = true;
  cell.isTop = true;
  cell.swiped(true);
  // The menu slides open, so the loop runs for half a second before the frames are read.
  RunLoop::main().runFor(0.5);
  EXPECT_TRUE(cell.isMenuOpen());
  // The row moves left by the full menu width of 150, of which the top button takes 100 while
  // isTop is set.
  EXPECT_EQ(cell.mainView().frame().origin.x, -150);
  EXPECT_EQ(cell.topBtn().frame().size.width, 100);
  cell.swiped(false);
  RunLoop::main().runFor(0.5);
  EXPECT_FALSE(cell.isMenuOpen());
  // A single call in the whole test: neither the refused swipe nor the zero-width one counted as a
  // close.
  EXPECT_EQ(hidden, 1);
}

}  // namespace message_centre_test
