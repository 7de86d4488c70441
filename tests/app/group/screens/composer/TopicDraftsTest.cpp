// The composers' drafts: what leaving stores or deletes, what opening restores, the
// question before an edit is thrown away, and whose drafts are whose.
#include "app/group/screens/composer/TopicDrafts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/screens/composer/NewTopicReplyViewDelegate.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/TopicPublishStyles.h"
#include "app/group/data/GroupSqlite.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace {

// Plays both the composer's view and its host. Tests write title and content as the user would,
// and the counters tell the ways out apart: closes counts closing, cancels counts the host being
// told of a cancel.
class DraftComposer : public TopicComposerView, public NewTopicReplyViewDelegate {
 public:
  std::string composerTitle() const override { return title; }
  std::string composerContent() const override { return content; }
  double composerWidth() const override { return 320; }
  void setComposerControlsEnabled(bool) override {}
  void showPublishHint(const std::string&) override {}
  void finishPublishHint(const std::string&) override {}
  void closeComposerAfter(double) override { ++closes; }
  // An empty argument leaves the current text alone, but the call is still counted. So restores
  // counts the restores that took place, even one that brought back pictures and no text.
  void setComposerTexts(const std::string& t, const std::string& c) override {
    if (!t.empty()) title = t;
    if (!c.empty()) content = c;
    ++restores;
  }
  void composerImagesChanged() override {}
  void didCancelReply() override { ++cancels; }

  std::string title, content;
  int closes = 0, restores = 0, cancels = 0;
};

class TopicDraftsTest : public ::testing::Test {
 protected:
  // SetUp runs after the fixture's members are built, so the sign-in finds the test home in place.
  // Drafts are stored under this user's id.
  void SetUp() override { StoreTestHome::signIn("80001", ""); }

  struct Composer {
    std::shared_ptr<DraftComposer> view = std::make_shared<DraftComposer>();
    std::shared_ptr<TopicPublisher> publisher;
    std::shared_ptr<TopicComposerDrafts> drafts;
  };
  // Group and topic are overwritten here, so whatever p holds for them is lost; other fields of p
  // pass through. In these tests style 0 is a new topic, 1 a reply and 2 an edit.
  static Composer open(int64_t style, const std::string& topicId = "A", TopicPublication p = {}) {
    Composer c;
    p.groupId = "g1";
    p.topicId = topicId;
    c.publisher = TopicPublisher::create(p, TopicPublishStyle::slideOver(style), c.view, c.view);
    c.drafts = TopicComposerDrafts::create(c.publisher, c.view, c.view);
    return c;
  }
  // Leaves by the dimmed area and waits until the composer closes.
  static void leave(Composer& c) {
    // Compares with the count before the press, so a composer that has closed once can be left
    // again. The helper returns void because a fatal gtest assertion needs that; such a failure
    // ends the helper, not the calling test.
    const int before = c.view->closes;
    c.drafts->backgroundButtonPressed();
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return c.view->closes > before; }));
  }
  // Opens the composer's restore and waits for the store's answer.
  static void restore(Composer& c) {
    // The read takes both calls, appearing first and then the layout. The workers are waited for
    // before the main loop is drained; the other way round the loop could be idle before the
    // answer was posted to it.
    c.drafts->composerWillAppear();
    c.drafts->composerDidLayout();
    ASSERT_TRUE(DispatchQueue::waitForWorkers(10));
    RunLoop::main().runUntilIdle();
  }
  // Each row becomes one string, user|group|topic|title|content, in the order of insertion. In
  // SQLite a NULL column would make the whole joined string NULL, so the exact matches also show
  // that no column is NULL.
  static std::vector<std::string> rows() {
    return StoreTestHome::queryRaw(GroupSqlite::kFileName,
                                   "SELECT userID || '|' || groupID || '|' || topicID || '|' || topicTitle || '|' || "
                                   "topicContent FROM topicPublishCacheTable ORDER BY ID");
  }

  StoreTestHome home_;
  UIDriver ui_;
};

}  // namespace

TEST_F(TopicDraftsTest, LeavingANewTopicStoresItAndWhiteSpaceDeletesIt) {
  auto first = open(0);
  first.view->title = " 周末活动 ";
  first.view->content = "去植物园";
  leave(first);
  // The title is stored trimmed, and the topic column is empty although open() passed topic "A": a
  // new topic's draft belongs to the group.
  EXPECT_EQ(rows(), std::vector<std::string>{"80001|g1||周末活动|去植物园"});

  auto again = open(0);
  restore(again);
  EXPECT_EQ(again.view->title, "周末活动");
  EXPECT_EQ(again.view->content, "去植物园");
  // Blanks and a line break count as empty once trimmed, so leaving deletes the stored row and
  // does not overwrite it with white space.
  again.view->title = "  ";
  again.view->content = "\n";
  leave(again);
  EXPECT_TRUE(rows().empty());
}

// A forward keeps no draft, neither stored on leaving nor restored; a draft entry
// with a web address, whatever its letter case, is a kept picture, not an asset.
TEST_F(TopicDraftsTest, ForwardModeKeepsNoneAndWebAddressesAreKeptPictures) {
  auto topic = open(0);
  topic.view->title = "春游";
  leave(topic);
  ASSERT_EQ(rows().size(), 1u);

  TopicPublication forwarding;
  forwarding.fromType = TopicPublication::kForwardMode;
  forwarding.transmitedObject = Json{{"attachment", Json::array()}};
  // Uses the group and style of the draft just stored, so a forward that did read or write drafts
  // would hit exactly that row.
  auto forward = open(0, "", forwarding);
  restore(forward);
  EXPECT_EQ(forward.view->restores, 0) << "no draft read";
  forward.view->title = "转发的标题";
  leave(forward);
  EXPECT_EQ(rows(), std::vector<std::string>{"80001|g1||春游|"}) << "no draft stored or deleted";
  EXPECT_EQ(forward.view->cancels, 0);

  auto again = open(0);
  // Calls the restoring step directly, without the store, to look only at how the entries are
  // sorted into the two lists.
  again.drafts->resetViewData("", "", {"HTTP://img.example.test/a.jpg", "assets-library://asset/asset.JPG?id=X"});
  EXPECT_EQ(again.publisher->arrOldSelectedLitUrl, std::vector<std::string>{"HTTP://img.example.test/a.jpg"});
  EXPECT_EQ(again.publisher->arrSelectedAssetURL, std::vector<std::string>{"assets-library://asset/asset.JPG?id=X"});
}

TEST_F(TopicDraftsTest, AReplyDraftFollowsItsGroupButItsFloorStaysInItsTopic) {
  TopicPublication toFloor;
  toFloor.replyId = "floor-7";
  toFloor.replyLevel = 1;
  auto reply = open(1, "A", toFloor);
  // A picture alone is enough for a draft; the text is still empty when the composer is left.
  reply.publisher->arrSelectedAssetURL = {"assets-library://asset/asset.JPG?id=IMG_0001&ext=JPG"};
  leave(reply);
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_NE(rows()[0].find("\"content\":\"\""), std::string::npos) << "one picture, no text: " << rows()[0];

  // Topic B of the same group gets the text, not the floor.
  auto other = open(1, "B");
  other.view->content = "";
  restore(other);
  // The draft's text is empty, yet the restore counts and brings the picture. The row stays stored
  // afterwards, since topic A can still read it below.
  EXPECT_EQ(other.view->restores, 1);
  EXPECT_EQ(other.publisher->publication().replyId, "");
  EXPECT_EQ(other.publisher->arrSelectedAssetURL.size(), 1u);

  // Topic A takes the floor over; a reply to the topic itself never does.
  auto same = open(1, "A");
  restore(same);
  EXPECT_EQ(same.publisher->publication().replyId, "floor-7");
  EXPECT_EQ(same.publisher->publication().replyLevel, 1);
  TopicPublication mainTopic;
  mainTopic.isReplyMainTopic = true;
  auto toTopic = open(1, "A", mainTopic);
  restore(toTopic);
  EXPECT_EQ(toTopic.publisher->publication().replyId, "");
}

TEST_F(TopicDraftsTest, LeavingAnEditAsksOnlyWhenItChanged) {
  TopicPublication edit;
  edit.textTitle = "标题";
  edit.textContent = "内容";
  auto unchanged = open(2, "A", edit);
  unchanged.view->title = "标题";
  // The trailing blank is trimmed before the comparison with the original, so this edit counts as
  // unchanged and closes without a question.
  unchanged.view->content = "内容 ";
  leave(unchanged);
  EXPECT_EQ(unchanged.view->cancels, 1);
  EXPECT_EQ(UIAlertView::visibleAlert(), nullptr);

  auto changed = open(2, "A", edit);
  changed.view->title = "标题";
  changed.view->content = "新内容";
  // Not leave() here: that helper waits for the composer to close, and a changed edit stays open
  // until the question is answered.
  changed.drafts->backgroundButtonPressed();
  ui_.advance(0.5);
  UIAlertView* alert = UIAlertView::visibleAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), TopicComposerDrafts::kDiscardQuestion);
  // The index is read while the first alert is up and used again for the second one, which asks
  // the same question.
  const long discard = alert->firstOtherButtonIndex();
  ASSERT_TRUE(UIPanelDriver::answerPanel(0));  // "取消"
  EXPECT_EQ(changed.view->closes, 0);
  EXPECT_EQ(changed.view->cancels, 0);
  // Pressing again must bring the question up again; the earlier "取消" is not remembered as an
  // answer.
  changed.drafts->backgroundButtonPressed();
  ui_.advance(0.5);
  ASSERT_TRUE(UIPanelDriver::answerPanel(discard));  // "确定"
  EXPECT_EQ(changed.view->cancels, 1);
  EXPECT_EQ(changed.view->closes, 1);
  EXPECT_TRUE(rows().empty()) << "edits keep no draft";
}

TEST_F(TopicDraftsTest, DraftsAreTheirUsersAndRestoredOncePerAppearance) {
  auto mine = open(0);
  mine.view->content = "我的草稿";
  leave(mine);

  StoreTestHome::signIn("80002", "");
  auto theirs = open(0);
  restore(theirs);
  EXPECT_EQ(theirs.view->restores, 0) << "another user sees no draft";

  StoreTestHome::signIn("80001", "");
  auto back = open(0);
  restore(back);
  EXPECT_EQ(back.view->content, "我的草稿");
  // A forced layout later keeps what was typed since.
  back.view->content = "改过的";
  // A layout without a new composerWillAppear must not read again. The waits below give an
  // unwanted read time to arrive, so the unchanged text means something.
  back.drafts->composerDidLayout();
  ASSERT_TRUE(DispatchQueue::waitForWorkers(10));
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(back.view->content, "改过的");
  EXPECT_EQ(back.view->restores, 1);
}

// The composer comes back from the camera while the photo is being kept: the
// draft read then is older than what the composer holds, and leaves it alone.
TEST_F(TopicDraftsTest, AComposerThatHoldsSomethingKeepsItOverTheDraftReadOnReturning) {
  auto first = open(0);
  first.view->title = "春游";
  first.publisher->arrSelectedAssetURL = {"assets-library://asset/asset.JPG?id=ONE&ext=JPG"};
  leave(first);

  auto again = open(0);
  // The composer already holds the draft's picture and one newer, so putting the draft back would
  // lose the second.
  again.publisher->arrSelectedAssetURL = {"assets-library://asset/asset.JPG?id=ONE&ext=JPG",
                                          "qm-taken-picture://TWO"};
  restore(again);
  // The draft is dropped as a whole: the title stays empty too, and nothing of it is merged into
  // what the composer holds.
  EXPECT_EQ(again.view->restores, 0);
  EXPECT_EQ(again.publisher->arrSelectedAssetURL.size(), 2u) << "the newer pictures stay";
  EXPECT_EQ(again.view->title, "");

  // The composer above was not left, so the stored draft is still the first one, with its title
  // and single picture.
  auto fresh = open(0);
  restore(fresh);
  EXPECT_EQ(fresh.view->title, "春游") << "an empty composer still gets its draft";
  EXPECT_EQ(fresh.publisher->arrSelectedAssetURL.size(), 1u);
}
