// The activity rows' sentences and budgets at both phone widths, the personal
// list's titles and texts, the shared resources' opening, and the focus screen's
// pages, against a fake group service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/focus/data/records/ShareDataInfo.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/data/records/FocusScreenRequests.h"
#include "app/friendcircle/screens/ActivitySentences.h"
#include "app/friendcircle/screens/FocusMainPageViewController.h"
#include "app/friendcircle/screens/GroupActivityTableViewCell.h"
#include "app/friendcircle/screens/GroupActivityViewController.h"
#include "app/friendcircle/screens/PersonalActivityTableViewCell.h"
#include "app/friendcircle/screens/PersonalActivityViewController.h"
#include "app/friendcircle/screens/ShareDataTableViewCell.h"
#include "app/friendcircle/screens/ShareDataViewController.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/data/NoteApi.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace activity_screens_test {

constexpr const char* kActivityMe = "80001";

// Builds a record with group, topic and creator filled and the note fields left untouched. Types
// up to 9 take their text from the friends' feed; above 9 it comes from the personal table with
// root −1 fixed, so 11 reads 回复了. Setting `noteRootId` afterwards does not change `actionStr`.
std::shared_ptr<PersonalActivityInfo> activityRecord(int64_t type) {
  auto info = std::make_shared<PersonalActivityInfo>();
  info->actionType = type;
  info->actionStr = type <= 9 ? GroupActivityInfo::getActionStr(type) : PersonalActivityInfo::getOtherActionStr(type, -1);
  info->actionUserName = "周以宁";
  info->actionUserId = "80003";
  info->groupId = "1001";
  info->groupName = "青川读书会";
  info->topicId = "2001";
  info->topicTitle = "本周共读";
  info->topicCreaterId = "80002";
  info->topicCreaterName = "林晓";
  return info;
}

// `allCount` follows the list, while the page count is left to the caller because the screens act
// on it: the shared resources' test passes 0 to see the pull-up switched off.
Json activityPage(Json list, int64_t pages) {
  return Json{{"result", 1}, {"msg", ""}, {"data", {{"pageCount", pages}, {"allCount", list.size()}, {"list", list}}}};
}

// Members are built in the order they stand, so `service` must stay above `settings`, which reads
// its base URL. The driver takes its device profile at construction, which is why the profile is a
// constructor argument and not set in SetUp.
class ActivityScreensTest : public ::testing::Test {
 protected:
  explicit ActivityScreensTest(const DeviceProfile& profile = DeviceProfile::iPhone5S()) : ui(profile) {}
  void SetUp() override {
    StoreTestHome::signIn(kActivityMe, "");
    // The stub records are shared across tests, so pages opened by an earlier one would be counted
    // here if they were not cleared.
    RecordingScreenStub::clearRecords();
  }
  void TearDown() override { AppState::shared().resetState(); }

  // Puts the screen on a new navigation controller above a plain one, so it is not the root and
  // can be popped. `ready` is not asked until the view has loaded.
  template <class Screen>
  void push(const std::shared_ptr<Screen>& screen, const std::function<bool()>& ready) {
    nav = std::make_shared<UINavigationController>();
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->isViewLoaded() && ready(); }, 30));
    ui.advance(0.1);
  }

  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  std::shared_ptr<UINavigationController> nav;
};

// The parameter picks the phone: true is the iPhone 6, false the iPhone 5S. Everything measured in
// the test comes from that phone's window, and only the shortened title has a separate expectation
// for each width.
class ActivityBudgetTest : public ActivityScreensTest, public ::testing::WithParamInterface<bool> {
 protected:
  ActivityBudgetTest() : ActivityScreensTest(GetParam() ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S()) {}
};

std::string activityText(const ActivitySentences::Line& line) { return line.text.string(); }

}  // namespace activity_screens_test

using namespace activity_screens_test;

TEST_P(ActivityBudgetTest, SentencesAndBudgets) {
  const bool wide = GetParam();
  const std::string title20 = "一二三四五六七八九十一二三四五六七八九十";
  // A reply to a topic: 4-character creator, 20-character title: 19 − (3 + 4 + 5) = 7.
  auto reply = activityRecord(8);
  reply->topicCreaterName = "一二三四";
  reply->topicTitle = title20;
  const auto lines = ActivitySentences::groupLines(*reply);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(activityText(lines[0]), "在小组“青川读书会”");
  // The budget of 7 belongs to the narrow phone and leaves six characters and the dots. The wide
  // phone keeps ten of the twenty. The sentence below must carry the title cut in the same way.
  EXPECT_EQ(ActivitySentences::topicTitle(*reply), wide ? "一二三四五六七八九十..." : "一二三四五六...");
  EXPECT_EQ(activityText(lines[1]), "回复了一二三四的话题“" + ActivitySentences::topicTitle(*reply) + "”");
  ASSERT_EQ(lines[1].hits.size(), 2u) << "creator and title";
  EXPECT_EQ(lines[1].hits[0].tap, ActivitySentences::Tap::TopicCreater);

  // `budget` is the room for the piece, but 0 or less does not mean that there is none: it turns
  // cutting off and the piece stays whole. `even` rounds the number of kept characters down to an
  // even one.
  struct Cut {
    const char* piece;
    int64_t budget;
    bool even;
    const char* expected;
  };
  // A piece within its budget is untouched; a longer one keeps budget − 1 units and gains the
  // dots, so six characters at 5 leave four. With `even`, a budget of 4 gives 3, rounded to two,
  // and 2 gives 1, rounded to none, which leaves the dots alone. The emoji counts as two units and
  // is not split: at 7, six units may stay; after five characters it would be halved and is
  // dropped, after four it fits whole.
  for (const Cut c : {Cut{"一二三四五", 0, false, "一二三四五"}, Cut{"一二三四五", -3, true, "一二三四五"},
                      Cut{"一二三四五", 5, false, "一二三四五"}, Cut{"一二三四五六", 5, false, "一二三四..."},
                      Cut{"一二三四五六", 2, true, "..."}, Cut{"一二三四五六", 1, true, "..."},
                      Cut{"一二三四五六", 5, true, "一二三四..."}, Cut{"一二三四五六", 4, true, "一二..."},
                      Cut{"一二三四五😀六七", 7, false, "一二三四五..."}, Cut{"一二三四😀五六七", 7, false, "一二三四😀..."}})
    EXPECT_EQ(ActivitySentences::cut(c.piece, c.budget, c.even), c.expected) << c.piece << " " << c.budget;

  // A creator so long that the budget is 0 or less: the title whole.
  auto longName = activityRecord(8);
  // Twenty characters for the creator turn the sum above into 19 − (3 + 20 + 5) = −9.
  longName->topicCreaterName = "一二三四五六七八九十一二三四五六七八九十";
  longName->topicTitle = title20;
  EXPECT_EQ(ActivitySentences::topicTitle(*longName), title20);
  // The title "的" colours its first occurrence, inside 的话题.
  auto de = activityRecord(8);
  de->topicTitle = "的";
  const auto deLines = ActivitySentences::groupLines(*de);
  // The sentence reads 回复了林晓的话题“的”. Its first 的 follows the creator, so x is the width of the five
  // characters before it, rounded up, and not the place between the quotation marks.
  const auto& titleHit = deLines[1].hits[1];
  const double prefix = BaseApi::getStringWidth("回复了林晓", 14, false, getDefaultFontWithSize(14)->lineHeight());
  EXPECT_DOUBLE_EQ(titleHit.x, std::ceil(prefix)) << "the first 的";
  // A missing creator: the action runs into 的话题, nothing tappable for him.
  auto nameless = activityRecord(8);
  nameless->topicCreaterName = "";
  EXPECT_EQ(activityText(ActivitySentences::groupLines(*nameless)[1]), "回复了的话题“本周共读”");
  // The one hit left is the title. `hits[0]` is therefore not always the creator, and code that
  // handles a tap has to go by `tap`, not by the index.
  EXPECT_EQ(ActivitySentences::groupLines(*nameless)[1].hits.size(), 1u);
  // Type 5: the creator is not in the line, only the title is tappable.
  EXPECT_EQ(ActivitySentences::groupLines(*activityRecord(5))[1].hits.size(), 1u);
  // A comment on a reply takes three lines.
  auto comment = activityRecord(9);
  comment->invitationCreaterName = "王雨桐";
  comment->invitationContent = "翠翠最后的等待";
  const auto three = ActivitySentences::groupLines(*comment);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(activityText(three[1]), "林晓的话题“本周共读”中");
  EXPECT_EQ(activityText(three[2]), "评论了王雨桐的回复“翠翠最后的等待”");

  // Types 0 and 10 have no group lines: the height is y0 − 10, the box adds its part.
  const double W = ui.window().frame().size.width, L14 = getDefaultFontWithSize(14)->lineHeight();
  // Type 10 does carry an action text here, but that text belongs to the personal feed, so the
  // group row stays without a sentence.
  for (int64_t type : {0, 10}) {
    auto none = activityRecord(type);
    EXPECT_TRUE(ActivitySentences::groupLines(*none).empty());
    EXPECT_DOUBLE_EQ(GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(*none, W),
                     GroupActivityTableViewCell::sentenceTop() - 10);
  }
  auto boxed = activityRecord(2);
  boxed->actionContent = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10";
  const double withBox = GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(*boxed, W);
  // Type 2 takes one sentence line, then come a gap of 10 and the box, which stops at four line
  // heights plus 20 although the content has ten lines. With a line height of 17, for example,
  // that is the top + 17 + 10 + 68 + 20 = top + 115.
  EXPECT_DOUBLE_EQ(withBox, GroupActivityTableViewCell::sentenceTop() + L14 + 10 + 4 * L14 + 20);
  // The row height is worked out without a cell, so a real one is laid out in that frame to show
  // that both agree on the box. If they drifted apart, the box would overrun its row or leave a
  // hole.
  auto cell = GroupActivityTableViewCell::create("groupActivityCell");
  cell->setFrame(CGRectMake(0, 0, W, withBox));
  cell->setGroupActivityInfo(boxed);
  cell->layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell->contentBox().frame().size.height, 4 * L14 + 20);
}

INSTANTIATE_TEST_SUITE_P(BothPhones, ActivityBudgetTest, ::testing::Bool());

TEST_F(ActivityScreensTest, PersonalLinesTitlesAndEmptyTexts) {
  auto published = activityRecord(PersonalActivityInfo::kPublishSharedNote);
  published->sourceType = PersonalActivityInfo::kNoteSource;
  published->noteTitle = "读《边城》札记";
  published->noteCreaterName = "周以宁";
  const auto line = ActivitySentences::personalLines(*published);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(activityText(line[0]), "发表了共享笔记“读《边城》札记”");
  ASSERT_EQ(line[0].hits.size(), 1u) << "the owner's name is not in the line";
  EXPECT_EQ(line[0].hits[0].tap, ActivitySentences::Tap::Topic);
  auto untitled = activityRecord(PersonalActivityInfo::kNoteReply);
  untitled->noteRootId = 3;
  // `noteTitle` is still empty, so the sentence quotes the content in its place, but without
  // making it tappable.
  untitled->noteContent = "翠翠与渡船";
  untitled->noteReplyToName = "林晓";
  untitled->invitationContent = "同意";
  const auto two = ActivitySentences::personalLines(*untitled);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(activityText(two[0]), "在笔记“翠翠与渡船”中");
  EXPECT_TRUE(two[0].hits.empty()) << "no tappable piece without a title";

  struct Title {
    std::string uid;
    int64_t sex;
    const char* text;
  };
  // The signed-in user's own uid wins over the sex: 1 still gives 我的. For another person −1 gives
  // the neutral ta, 0 gives 她 and 1 gives 他.
  for (const Title& t : {Title{kActivityMe, 1, "我的动态"}, Title{"80003", -1, "ta的动态"}, Title{"80003", 0, "她的动态"},
                         Title{"80003", 1, "他的动态"}})
    EXPECT_EQ(PersonalActivityViewController::titleFor("", t.uid, t.sex), t.text);

  struct Empty {
    std::string uid;
    const char* text;
  };
  // Both turns get the same successful empty page, so the text differs by uid alone.
  for (const Empty& e : {Empty{kActivityMe, PersonalActivityViewController::kOwnEmptyText},
                         Empty{"80003", PersonalActivityViewController::kOtherEmptyText}}) {
    service.onJson(FocusAPI::kGetActivity, activityPage(Json::array(), 1));
    auto screen = PersonalActivityViewController::fromRequest(PersonalActivityRequest{e.uid, 0, "", {}});
    push(screen, [&] { return !screen->isLoading(); });
    EXPECT_FALSE(screen->promptView().isHidden());
    EXPECT_EQ(screen->promptView().promptLab().text(), e.text);
  }
  // A failed first page: the network text for a second and the reload placeholder.
  service.on(FocusAPI::kGetActivity, FakeService::Answer{500, "busy"});
  auto failed = PersonalActivityViewController::fromRequest(PersonalActivityRequest{"80003", std::nullopt, "", {}});
  push(failed, [&] { return !failed->isLoading(); });
  // `push` advances the clock by only 0.1 after loading ends, well within the second the text
  // stays; a longer wait before this line would find it gone.
  EXPECT_EQ(failed->hintBox().message(), FocusAPI::kNetworkErrorText);
  EXPECT_FALSE(failed->refreshView().isHidden());
  EXPECT_EQ(failed->refreshView().noticeLabel().text(), PersonalActivityViewController::kReloadText);

  // A source type other than 4 or 5 opens nothing; a note opens its note page.
  auto other = activityRecord(5);
  other->sourceType = 3;
  RecordingScreenStub::clearRecords();
  failed->openTopicInPersonalActivityTableViewCell(other);
  failed->openPersonalInPersonalActivityTableViewCell(other);
  EXPECT_TRUE(RecordingScreenStub::madeStubs().empty());
  // `published` has `kNoteSource`, so the same call now opens a page. The record's `noteCId` has
  // to arrive there under the key `noteCid`, which is spelled differently.
  published->noteCId = "note-3001";
  published->noteCreaterId = "80003";
  failed->openTopicInPersonalActivityTableViewCell(published);
  ASSERT_EQ(screenStubsNamed("NoteReplyViewController").size(), 1u);
  EXPECT_EQ(screenStubsNamed("NoteReplyViewController")[0].arguments["noteCid"], "note-3001");
}

TEST_F(ActivityScreensTest, SharedResourcesOpenBySource) {
  EXPECT_EQ(ShareDataTableViewCell::coverAddress("http://c/x.png"), "http://c/x.png");
  // The markers in an address are replaced, {WIDTH} by 190 and {HEIGHT} by 152; an address without
  // them goes through unchanged.
  EXPECT_EQ(ShareDataTableViewCell::coverAddress("http://c/{WIDTH}_{HEIGHT}.png"), "http://c/190_152.png");
  service.onJson(FocusAPI::kDataActivity, activityPage(Json::array({Json{{"uname", "周以宁"}, {"uid", "80003"},
                                                                          {"title", "边城"}, {"type", "100000004"},
                                                                          {"actionStr", "分享了图书"}, {"source", 1}}}),
                                                       0));
  auto screen = std::make_shared<ShareDataViewController>();
  push(screen, [&] { return !screen->isLoading(); });
  ASSERT_EQ(screen->shareDataArray().size(), 1u);
  EXPECT_FALSE(screen->table().pullUpRefreshEnabled()) << "totalPage 0 ends the pull-up";
  EXPECT_EQ(screen->titleBar()->title(), "好友订阅");
  ui.screenshot(screenshotPath("focus-lists-shared-resources.png", "qm-focus-lists-shots"));

  struct Case {
    std::string type;
    int64_t source;
    std::string url;
    const char* opens;  // nullptr: nothing
  };
  // Books from sources 1 and 10 open the book page. Source 3 opens nothing even with an address,
  // and neither does source 6 without one. The type that is no book goes to the web page, although
  // its source is 0 and it has no detail address.
  const std::vector<Case> cases = {
      {ShareDataInfo::kBookType, 1, "http://127.0.0.1:9/d", "BookDetailCon"},
      {ShareDataInfo::kBookType, 10, "http://127.0.0.1:9/d", "BookDetailCon"},
      {ShareDataInfo::kBookType, 3, "http://127.0.0.1:9/d", nullptr},
      {ShareDataInfo::kBookType, 6, "", nullptr},
      {"100000001", 0, "", "WebAppViewController"},
  };
  for (const Case& c : cases) {
    RecordingScreenStub::clearRecords();
    ShareDataInfo info;
    info.dataType = c.type;
    info.dataSource = c.source;
    info.dataInterfdetailurl = c.url;
    screen->openShareData(info);
    if (c.opens) {
      EXPECT_EQ(screenStubsNamed(c.opens).size(), 1u) << c.source;
    } else {
      EXPECT_TRUE(RecordingScreenStub::madeStubs().empty()) << c.source;
    }
  }
  // A library book without an invitation code: the code is asked for, even when bound.
  std::vector<std::string> heard;
  auto invite = NSNotificationCenter::defaultCenter().addObserverForName(
      "UserInviteCodeNotification", nullptr, [&](const NSNotification& note) { heard.push_back(note.name); });
  auto login = NSNotificationCenter::defaultCenter().addObserverForName(
      "ToPresentUserLoginComponent", nullptr, [&](const NSNotification& note) { heard.push_back(note.name); });
  // Source 2 is a library book and passes three gates in turn: the invitation code, the library
  // login, then the detail. The same record is opened three times while the user's state moves on
  // one step between the attempts, and `heard` shows which gate stopped it.
  ShareDataInfo library;
  library.dataType = ShareDataInfo::kBookType;
  library.dataSource = 2;
  library.dataInterfdetailurl = "http://127.0.0.1:9/d";
  screen->openShareData(library);
  EXPECT_EQ(heard, (std::vector<std::string>{"UserInviteCodeNotification"}));
  // With a code but no library account: the login; logged in to it: the detail.
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.inviteCode = "QC2026";
    user.bLogin = true;
  });
  screen->openShareData(library);
  EXPECT_EQ(heard.back(), "ToPresentUserLoginComponent");
  AppState::shared().updateUserInfor([](User_Infor& user) {
    user.boundId = 1;
    user.loginId = 1;
  });
  // The 404 is enough here, as the check is that the detail request goes out once both gates are
  // passed.
  service.on("/library-detail", FakeService::Answer{404, ""});
  library.dataInterfdetailurl = service.url("/library-detail");
  screen->openShareData(library);
  EXPECT_EQ(heard.size(), 2u) << "no further notice";
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/library-detail") == 1; }, 20));
  NSNotificationCenter::defaultCenter().removeObserver(invite);
  NSNotificationCenter::defaultCenter().removeObserver(login);
  // A detail that brings no book.
  service.on("/detail", FakeService::Answer{404, ""});
  screen->showQuillmarBookDetail(service.url("/detail"));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->hintBox().message() == FocusFeedScreen::kDetailFailedText; }, 20));
}

// Takes one screen through a session: opening, changing the page, praising, opening a notebook,
// logout and login. The steps build on each other, so the later request counts assume the calls
// made before them.
TEST_F(ActivityScreensTest, TheFocusScreenLoadsThePageInViewOnly) {
  service.onJson(FocusAPI::kCircleActivity,
                 activityPage(Json::array({Json{{"action", 2}, {"uname", "王雨桐"}, {"uid", "810017"},
                                                {"circle", {{"id", "1001"}, {"name", "青川读书会"}}}}}),
                              1));
  service.onJson(FocusAPI::kNoteActivity,
                 activityPage(Json::array({Json{{"cid", "a"}, {"title", "甲"}, {"createrId", "80003"}, {"isPraise", 0}},
                                           Json{{"cid", "b"}, {"title", "乙"}, {"createrId", "80003"}, {"isPraise", 0}}}),
                              1));
  service.onJson(FocusAPI::kDataActivity, activityPage(Json::array(), 1));
  FakeService::Answer held;
  // Keeps the praise unanswered for half a second, so it is still under way when the second one is
  // tried.
  held.delaySeconds = 0.5;
  held.contentType = "application/json";
  held.body = R"({"result":1,"msg":"ok"})";
  service.on(NoteApi::kAddCommonPraise, held);
  auto screen = std::make_shared<FocusMainPageViewController>();
  push(screen, [&] { return !screen->isLoading(FocusMainPageViewController::kGroupActivityFeed); });
  EXPECT_EQ(screen->shownPage(), FocusMainPageViewController::kGroupActivityFeed) << "opens on 好友动态";
  EXPECT_EQ(screen->segmentButton(FocusMainPageViewController::kShareDataFeed).titleForState(UIControlStateNormal).value_or(""), "共享资料");
  EXPECT_EQ(screen->groupActivityArray().size(), 1u);
  EXPECT_EQ(service.requestCount(FocusAPI::kNoteActivity), 0u) << "pages load when shown";
  // The pager scrolls to its second page, animated, as the screen opens.
  ui.advance(0.5);
  // The group activity is the second page, so the offset is one window width. The advance above
  // must cover the scroll animation before this can hold.
  EXPECT_EQ(screen->pager().contentOffset().x, ui.window().frame().size.width);
  ui.screenshot(screenshotPath("focus-lists-focus-activity.png", "qm-focus-lists-shots"));

  // The shown segment again: nothing.
  screen->scrollToTable(screen->segmentButton(FocusMainPageViewController::kGroupActivityFeed));
  ui.advance(0.2);
  EXPECT_EQ(service.requestCount(FocusAPI::kCircleActivity), 1u);
  screen->scrollToTable(screen->segmentButton(FocusMainPageViewController::kShareNoteFeed));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->shareNoteArray().size() == 2; }, 20));
  ui.advance(0.5);
  ui.screenshot(screenshotPath("focus-lists-focus-notes.png", "qm-focus-lists-shots"));

  // A second praise before the first answer is ignored, also on another note.
  screen->praiseShareNote(1, screen->shareNoteArray()[0]);
  screen->praiseShareNote(1, screen->shareNoteArray()[1]);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !screen->isPraisingNote(); }, 20));
  // The screen takes one praise at a time, whichever note it is for. The second is dropped and not
  // queued: the count is still 1 once the first has been answered.
  EXPECT_EQ(service.requestCount(NoteApi::kAddCommonPraise), 1u);
  EXPECT_TRUE(screen->shareNoteArray()[0]->isPraise);

  // A six-character notebook name shows five and "...".
  auto note = std::make_shared<ShareNoteInfo>();
  note->notebookName = "一二三四五六";
  note->createrName = "周以宁";
  note->notebookCid = "nb";
  screen->openNotebook(note);
  ui.advance(0.5);
  // The limit of 5 applies to the notebook name alone; the creator's name follows whole. Six
  // characters are cut to five and the dots, exactly five stay as they are.
  EXPECT_EQ(ShareNoteListViewController::notebookTitle("一二三四五六", "周以宁", 5), "一二三四五...(周以宁)");
  EXPECT_EQ(ShareNoteListViewController::notebookTitle("一二三四五", "周以宁", 5), "一二三四五(周以宁)");
  nav->popViewControllerAnimated(false);

  // A logout empties all three lists; the next login loads only the page in view.
  AppState::shared().resetState();
  // State first, then the notice, here and at the login: a handler that reads the state during the
  // post must find the new one. The lists are checked without running the loop in between, so they
  // have to be emptied inside the post itself.
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  EXPECT_TRUE(screen->groupActivityArray().empty() && screen->shareNoteArray().empty() && screen->shareDataArray().empty());
  StoreTestHome::signIn(kActivityMe, "");
  AppState::shared().updateUserInfor([](User_Infor& user) { user.bLogin = true; });
  // Taken before the login notice, so a request caused by it would show as a difference. The notes
  // page is the one in view and its list was just emptied, so two notes can only come from a fresh
  // load.
  const size_t activityAsked = service.requestCount(FocusAPI::kCircleActivity);
  NSNotificationCenter::defaultCenter().postNotificationName("UserDidChanged");
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return screen->shareNoteArray().size() == 2; }, 20));
  EXPECT_EQ(service.requestCount(FocusAPI::kCircleActivity), activityAsked) << "the page not in view waits";
}

TEST_F(ActivityScreensTest, TheGroupActivityListsRowsWithTheTimeline) {
  service.onJson(FocusAPI::kCircleActivity,
                 activityPage(Json::array({Json{{"action", 8}, {"uname", "周以宁"}, {"uid", "80003"}, {"reply", "周五见。"},
                                                {"circle", {{"id", "1001"}, {"name", "青川读书会"}}},
                                                {"topic", {{"id", "2001"}, {"title", "本周共读：《边城》"},
                                                           {"creater", {{"uid", "80002"}, {"uname", "Julia Weber"}}}}}},
                                           Json{{"action", 11}, {"uname", "王雨桐"}, {"uid", "810017"}}}),
                              1));
  auto screen = std::make_shared<GroupActivityViewController>();
  push(screen, [&] { return !screen->isLoading(); });
  EXPECT_EQ(screen->titleBar()->title(), "好友动态");
  // Action 11 has no text in the friends' feed, yet its item is kept: both records are in the
  // list, and only the first has a sentence.
  ASSERT_EQ(screen->groupActivityArray().size(), 2u);
  EXPECT_FALSE(screen->timelineLine().isHidden());
  ui.screenshot(screenshotPath("focus-lists-group-activity.png", "qm-focus-lists-shots"));
  // The cast yields null for a missing row or a cell of another class, so the check after it must
  // come before the first use.
  auto* row = dynamic_cast<GroupActivityTableViewCell*>(
      screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->lineLabels().size(), 2u);
  RecordingScreenStub::clearRecords();
  ui.tap(row->contentBox());
  ui.advance(0.5);
  ASSERT_EQ(screenStubsNamed("TopicReplyListViewController").size(), 1u) << "the box opens the topic";
  EXPECT_EQ(screenStubsNamed("TopicReplyListViewController")[0].arguments["topicId"], "2001");
}

// Holds the two counting functions to the line builders: a change in the lines an action gets has
// to show in both. Types 0 to 12 with two root ids make 26 records, among them types without group
// lines, where both sides must give 0. The roots are −1 and 4 because the personal feed tells −1
// apart from other roots for action 11.
TEST_F(ActivityScreensTest, LineCountsAreTheBuiltLines) {
  for (int64_t type = 0; type <= 12; ++type) {
    for (int64_t root : {-1, 4}) {
      auto info = activityRecord(type);
      info->noteRootId = root;
      info->noteTitle = "题";
      info->invitationContent = "回复";
      info->invitationCreaterName = "王雨桐";
      EXPECT_EQ(ActivitySentences::groupLineCount(*info), ActivitySentences::groupLines(*info).size()) << type;
      EXPECT_EQ(ActivitySentences::personalLineCount(*info), ActivitySentences::personalLines(*info).size()) << type;
    }
  }
}
