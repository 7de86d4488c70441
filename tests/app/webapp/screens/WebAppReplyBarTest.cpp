/*
 * Follows the reply bar of a hosted web page from page command to page answer. Commands show the
 * bar and set its topic and group, further commands or the bar's button open the composer, and the
 * composer's delegate calls go back to the page as answers. Notifications posted through the
 * default center take a second way in: they are relayed to the page or, for the keyboard, change
 * the web view's height. The bar has to be shown with a topic and a group before a reply can be
 * addressed, because the reply commands keep that stored topic.
 */
#include "app/webapp/screens/group/WebAppReplyBar.h"

#include <gtest/gtest.h>

#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/webapp/data/WebAppCommandTable.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UITextField.h"
#include "tests/app/webapp/screens/HostCommandFixture.h"

namespace {

using WebAppReplyBarTest = HostCommandFixture;

// Sent as an object in most tests and as text through dump() in one, since the bar accepts the
// topic in both forms.
const Json kReplyBarTopicA = Json{{"id", "T-1"}, {"isPraise", 1}, {"praiseCount", 3}};

}  // namespace

TEST_F(WebAppReplyBarTest, TheBarNeedsATopicAndAGroupAndThenSitsBelowTheWebView) {
  open();
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  ASSERT_NE(bar.bottomInputbar(), nullptr);
  EXPECT_TRUE(bar.bottomInputbar()->isHidden());
  // Kept to show that a refused command leaves the web view's height alone.
  const CGRect before = host->webView()->frame();

  // The empty groupId keeps the bar hidden, yet the flag is stored all the same: flagInfo does not
  // depend on the bar being shown.
  command(WebAppCommandTable::kShowTopicReplyBar, Json{{"topicInfo", kReplyBarTopicA}, {"groupId", ""}, {"flagInfo", "F1"}});
  EXPECT_TRUE(bar.bottomInputbar()->isHidden());
  EXPECT_EQ(host->flagInfo, "F1");
  EXPECT_EQ(host->webView()->frame().size.height, before.size.height);
  // Topic text that does not parse and a payload that is no dictionary are both ignored, even
  // though the first one has a valid group.
  command(WebAppCommandTable::kShowTopicReplyBar, Json{{"topicInfo", "{not json"}, {"groupId", "G-1"}});
  command(WebAppCommandTable::kShowTopicReplyBar, Json::array({"T-1"}));
  EXPECT_TRUE(bar.bottomInputbar()->isHidden());

  // The topic as JSON text; an empty flag keeps the stored one.
  command(WebAppCommandTable::kShowTopicReplyBar,
          Json{{"topicInfo", kReplyBarTopicA.dump()}, {"groupId", "G-1"}, {"flagInfo", ""}, {"imageWidth", 280}});
  EXPECT_FALSE(bar.bottomInputbar()->isHidden());
  ASSERT_TRUE(bar.topicInfor());
  EXPECT_EQ(bar.topicInfor()->ID, "T-1");
  EXPECT_EQ(host->groupID, "G-1");
  EXPECT_EQ(host->flagInfo, "F1");
  EXPECT_EQ(bar.imageWidth(), 280);
  const CGSize size = host->view()->bounds().size;
  EXPECT_EQ(bar.bottomInputbar()->frame().origin.y, size.height - WebAppReplyBar::kBarHeight);
  const CGRect web = host->webView()->frame();
  EXPECT_EQ(web.origin.y, WebAppTitleBar::statusOffset());
  // The web view starts at the status offset and ends where the bar begins: its top plus its
  // height equals the view's height minus kBarHeight, so the two neither overlap nor leave a gap.
  EXPECT_EQ(web.size.height, size.height - web.origin.y - WebAppReplyBar::kBarHeight);
  EXPECT_EQ(bar.topicReplyField()->placeholder(), "回复主帖");

  // A new load hides the bar until the page asks again.
  host->reloadWebAppCurrentPage();
  // Checked after the load has ended, so this also shows that finishing a load does not bring the
  // bar back.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->webView()->isLoading(); }, 10));
  EXPECT_TRUE(bar.bottomInputbar()->isHidden());
}

TEST_F(WebAppReplyBarTest, TheComposerAnswersTheTopicOrAReplyWithItsPlaceholder) {
  open();
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  const Json reply = Json{{"id", "R-7"}, {"creater_name", "LiLei"}};
  // The level decides whether replyInfo counts. With level 2 the reply's id and name are used;
  // with level 0 or no level the same replyInfo is ignored and the topic is answered. Broken reply
  // text with level 1 keeps the level but leaves id and placeholder empty. Of the input types, 1
  // puts images first and 2 does not.
  const struct {
    Json payload;
    const char* placeholder;
    const char* replyId;
    int64_t level;
    bool imageFirst;
  } cases[] = {
      {Json{{"replyInfo", reply.dump()}, {"replyLevel", 2}}, "回复 LiLei", "R-7", 2, false},
      {Json{{"replyInfo", reply}, {"replyLevel", 0}, {"inputType", 1}}, "回复话题", "", 0, true},
      {Json{{"replyInfo", reply}, {"inputType", 2}}, "回复话题", "", 0, false},
      {Json{{"replyInfo", "{broken"}, {"replyLevel", 1}}, "", "", 1, false},
  };
  command(WebAppCommandTable::kShowTopicReplyBar, Json{{"topicInfo", kReplyBarTopicA}, {"groupId", "G-1"}});
  for (const auto& c : cases) {
    Json payload = c.payload;
    payload["topicInfo"] = Json{{"id", "T-2"}};  // the shown bar keeps its topic
    // This group differs from the one the bar was shown with, and the publication below must still
    // say G-1.
    payload["groupId"] = "G-2";
    command(WebAppCommandTable::kTriggerReplyInput, payload);
    ASSERT_TRUE(bar.composer()) << c.payload.dump();
    EXPECT_EQ(bar.lastPlaceholder(), c.placeholder) << c.payload.dump();
    EXPECT_EQ(bar.lastImageFirst(), c.imageFirst) << c.payload.dump();
    const TopicPublication& p = bar.composer()->publication();
    EXPECT_EQ(p.topicId, "T-1");
    EXPECT_EQ(p.groupId, "G-1");
    EXPECT_EQ(p.replyId, c.replyId) << c.payload.dump();
    EXPECT_EQ(p.replyLevel, c.level) << c.payload.dump();
    // A reply has style 1; the composer for a new topic, tested further down, has style 0.
    EXPECT_EQ(p.topicStyle, 1);
    EXPECT_FALSE(p.replyUUId.empty());
  }

  // The bar's own button answers the main topic.
  bar.topicReplyButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(bar.lastPlaceholder(), "回复主帖");
  EXPECT_EQ(bar.composer()->publication().replyId, "");
  EXPECT_EQ(bar.composer()->publication().replyLevel, 0);
}

TEST_F(WebAppReplyBarTest, PublishedRepliesReachThePageAndAMissingTextBecomesTheFailureObject) {
  open();
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  command(WebAppCommandTable::kShowTopicReplyBar, Json{{"topicInfo", kReplyBarTopicA}, {"groupId", "G-1"}});
  command(WebAppCommandTable::kTriggerReplyInput, Json{{"replyInfo", Json{{"id", "R-7"}}}, {"replyLevel", 1}});

  // A first argument of false sends nothing to the page, although its jsonResult is present. The
  // next call, with true but no jsonResult, yields the one answer counted below.
  bar.didPublishedInNewTopicReplyView(false, Json{{"jsonResult", "{}"}}, 1);
  bar.didPublishedInNewTopicReplyView(true, Json{{"result", 1}}, 1);
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kTriggerReplyInput, 1));
  auto replies = answers(WebAppCommandTable::kTriggerReplyInput);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0]["topicId"], "T-1");
  EXPECT_EQ(replies[0]["replyID"], "R-7");
  // jsonResult is JSON text inside the JSON answer, so it needs a second parse. Its result is the
  // text "0", not a number.
  EXPECT_EQ(Json::parse(replies[0]["jsonResult"].get<std::string>()),
            (Json{{"result", "0"}, {"errorMsg", "回复失败！"}}));

  // Escaped quotes inside the nested text must survive being wrapped again; losing one level of
  // escaping would make the second parse fail.
  bar.didPublishedInNewTopicReplyView(true, Json{{"jsonResult", "{\"result\":\"1\",\"text\":\"\\\"引号\\\"\"}"}}, 1);
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kTriggerReplyInput, 2));
  EXPECT_EQ(Json::parse(answers(WebAppCommandTable::kTriggerReplyInput)[1]["jsonResult"].get<std::string>())["text"],
            "\"引号\"");

  // The last argument picks the command that is answered: 1 goes to kTriggerReplyInput, 2 to
  // kWriteTopic with its own failure text. A result that is absent altogether is handled like one
  // without jsonResult.
  bar.didPublishedInNewTopicReplyView(true, std::nullopt, 2);
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kWriteTopic, 1));
  EXPECT_EQ(Json::parse(answers(WebAppCommandTable::kWriteTopic)[0]["jsonResult"].get<std::string>())["errorMsg"],
            "发表话题失败！");

  // The unsent text is shown as the field's placeholder; an empty draft brings the default wording
  // back.
  bar.didSaveInfoCacheInNewTopicReplyView("还没发的");
  EXPECT_EQ(bar.topicReplyField()->placeholder(), "还没发的");
  bar.didSaveInfoCacheInNewTopicReplyView("");
  EXPECT_EQ(bar.topicReplyField()->placeholder(), "回复主帖");
}

TEST_F(WebAppReplyBarTest, RelaysWaitForTheLoadAndOnlyThePagesForwardTagIsPassedOn) {
  open();
  auto& center = NSNotificationCenter::defaultCenter();
  // This notice has another tag and the next one has none, so neither may reach the page. The
  // notice with the expected tag is posted last, and the size check after the wait catches an
  // earlier one that slipped through.
  center.postNotification(NSNotification{WebAppViewController::kTransmitDataSuccessNotification, nullptr,
                                         Json{{"tag", 7}, {"result", 1}}});
  center.postNotification(NSNotification{WebAppViewController::kTransmitDataFailedNotification, nullptr,
                                         Json{{"result", 0}}});
  center.postNotification(NSNotification{WebAppViewController::kWebRefreshWhenTopicChanged, nullptr, Json("T-1")});
  center.postNotification(NSNotification{WebAppViewController::kTransmitDataFailedNotification, nullptr,
                                         Json{{"tag", 2016030406}, {"result", 0}, {"msg", "失败"}}});
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kTransferInfo, 1));
  const auto forwards = answers(WebAppCommandTable::kTransferInfo);
  ASSERT_EQ(forwards.size(), 1u);
  EXPECT_EQ(forwards[0]["msg"], "失败");

  // A topic notice during a load arrives once, after it.
  host->reloadWebAppCurrentPage();
  // Makes sure that the notice below is really posted in the middle of a load; otherwise the test
  // would not cover the delay.
  ASSERT_TRUE(host->webView()->isLoading());
  center.postNotification(NSNotification{WebAppViewController::kWebRefreshWhenTopicChanged, nullptr,
                                         Json{{"topicID", "T-1"}, {"groupID", "G-1"}}});
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !host->webView()->isLoading(); }, 10));
  page()->signalReady();
  ASSERT_TRUE(waitForAnswers(WebAppCommandTable::kWriteTopic, 1));
  const auto topics = answers(WebAppCommandTable::kWriteTopic);
  ASSERT_EQ(topics.size(), 1u);
  EXPECT_EQ(topics[0]["topicID"], "T-1");
}

TEST_F(WebAppReplyBarTest, WriteTopicOpensTheNewTopicComposerForTheGroup) {
  open();
  WebAppReplyBar& bar = WebAppReplyBar::of(*host);
  // An array is no valid payload here, so no composer is made, even though it holds a group id.
  command(WebAppCommandTable::kWriteTopic, Json::array({"G-1"}));
  EXPECT_FALSE(bar.composer());
  // The key names differ from those of the reply commands: "GroupId" and "Groupbbsid" here,
  // "groupId" there.
  command(WebAppCommandTable::kWriteTopic,
          Json{{"GroupId", "G-1"}, {"Groupbbsid", "bbs-1"}, {"flagInfo", "F"}, {"inputType", 1}});
  ASSERT_TRUE(bar.composer());
  const TopicPublication& p = bar.composer()->publication();
  EXPECT_EQ(p.groupId, "G-1");
  EXPECT_EQ(p.groupBBSID, "bbs-1");
  EXPECT_EQ(p.flagInfo, "F");
  EXPECT_EQ(p.topicStyle, 0);
  // inputType 1 does not change the publication's input style; it shows up in lastImageFirst()
  // alone.
  EXPECT_EQ(p.inputViewStyle, 0);
  EXPECT_TRUE(bar.lastImageFirst());
}

// A page field's keyboard while the bar is hidden: only a page whose isSpecial()
// answers "true" is shortened above it, and gets its height back when it goes.
TEST_F(WebAppReplyBarTest, APageFieldsKeyboardResizesOnlyAPageThatAsks) {
  open();
  const CGRect before = host->webView()->frame();
  const double viewHeight = host->view()->bounds().size.height;
  // Imitates the system's notice. The end frame is 216 high and starts at viewHeight - 216 when
  // the keyboard rises, or at viewHeight, just off the screen, when it goes.
  const auto keyboardNote = [&](bool show) {
    const CGRect frame = CGRectMake(0, show ? viewHeight - 216 : viewHeight, host->view()->bounds().size.width, 216);
    NSNotificationCenter::defaultCenter().postNotificationName(
        show ? UIKeyboard::kWillShowNotification : UIKeyboard::kWillHideNotification, nullptr,
        Json{{UIKeyboard::kFrameEndUserInfoKey, UIKeyboardFrameValue(frame)},
             {UIKeyboard::kAnimationDurationUserInfoKey, 0.25},
             {UIKeyboard::kAnimationCurveUserInfoKey, 7}});
  };
  // The answer must be exactly "true"; "1" does not count. The "true" case has to stay last: after
  // it the height is viewHeight minus the top, not the starting height that the other rows expect.
  const struct {
    const char* answer;
    double shownHeight;
  } cases[] = {
      {"", before.size.height},  // no such function
      {"false", before.size.height},
      {"1", before.size.height},
      {"true", viewHeight - before.origin.y - 216},
  };
  for (const auto& c : cases) {
    page()->answers["isSpecial()"] = c.answer;
    keyboardNote(true);
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return host->webView()->frame().size.height == c.shownHeight; }, 10))
        << c.answer << ": " << host->webView()->frame().size.height;
    EXPECT_EQ(host->webView()->frame().origin.y, before.origin.y);
    keyboardNote(false);
    // A page that was shortened gets all the room below its top edge; a page that was not keeps
    // the height it had.
    ASSERT_TRUE(RunLoop::main().runUntil([&] {
      return host->webView()->frame().size.height == (std::string(c.answer) == "true" ? viewHeight - before.origin.y
                                                                                      : before.size.height);
    }, 10)) << c.answer;
  }
  // Gone from the screen: the keyboard is no longer followed.
  WebAppReplyBar::of(*host).removeKeyBoardHeightObserver();
  const double kept = host->webView()->frame().size.height;
  keyboardNote(true);  // observers run as the notice is posted
  EXPECT_EQ(host->webView()->frame().size.height, kept);
}
