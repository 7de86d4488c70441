// The note page's own actions and the screens it opens, on the local service as
// the demo user: forwarding, editing in place of the page, deleting after the
// question, the readers and praisers, people, links and forwarded items.
#include <gtest/gtest.h>

#include <functional>

#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/ScreenStubs.h"
#include "tests/support/UIDriver.h"

namespace note_page_actions_test {

constexpr const char* kActionsBianCheng = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";  // quotes a topic

// An empty root controller stays at the bottom of the stack, so an opened note page is the second
// controller and a stack of one means the page has gone. TearDown runs even when an ASSERT in
// SetUp fails, while the test body is then skipped.
class NotePageActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestHome::signIn("80001", "20001");
    ASSERT_TRUE(service_.ok()) << service_.error();
    ASSERT_TRUE(service_.logIn());
    NoteSqlite store;
    ASSERT_TRUE(store.createNoteSqlite());
    ASSERT_TRUE(store.createNoteTables());
    AppState::shared().setInternetReach([] { return 1; });
    root_ = std::make_shared<UIViewController>();
    nav_ = UINavigationController::withRootViewController(root_);
    nav_->setNavigationBarHidden(true);
    ui_.window().setRootViewController(nav_);
    ui_.advance(0.3);
    // The stub records are static and outlive a test, so they are emptied last: last() then finds
    // only screens that this test opened.
    RecordingScreenStub::clearRecords();
  }
  // A marker block is queued behind the work already waiting on the main queue, and the loop turns
  // until it has run. It writes to a local variable by reference, so the wait has to end before
  // the function does.
  void TearDown() override {
    bool drained = false;
    DispatchQueue::main().async([&] { drained = true; });
    RunLoop::main().runUntil([&] { return drained; });
    AppState::shared().setInternetReach(nullptr);
  }
  // The condition is tested first, so one that already holds costs no time. Each round then turns
  // the run loop and moves the UI on, because an answer may need both; the check after 300 rounds
  // catches a change made by the last advance.
  bool waitFor(const std::function<bool()>& done) {
    for (int step = 0; step < 300; ++step) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.1);
      ui_.advance(0.05);
    }
    return done();
  }
  // The wait covers two loads, the note itself and its replies, since the actions read both. A
  // timeout is only an EXPECT, so the page is returned all the same and a test that needs
  // noteInfor asserts it again.
  std::shared_ptr<NoteReplyViewController> open() {
    auto page = std::make_shared<NoteReplyViewController>();
    page->noteCid = kActionsBianCheng;
    page->uid = "80001";
    page->noteBookName = "读书笔记";
    // Deletion reaches the test through this callback, which only notes the cid, so deleted_ shows
    // both which note was deleted and how often.
    page->deleteItem = [this](const std::string& cid) { deleted_.push_back(cid); };
    nav_->pushViewController(page, false);
    ui_.advance(0.3);
    EXPECT_TRUE(waitFor([&] { return page->noteInfor && !page->replies().isLoadingReplyData(); }));
    return page;
  }
  // With no such screen an empty record comes back, so the caller's comparison fails instead of
  // back() being called on an empty vector.
  static RecordingScreenStub::Record last(const std::string& name) {
    const auto made = screenStubsNamed(name);
    return made.empty() ? RecordingScreenStub::Record{} : made.back();
  }

  LocalServiceFixture service_{"qm-note-page-actions"};
  StoreTestHome home_;
  UIDriver ui_;
  std::shared_ptr<UIViewController> root_;
  std::shared_ptr<UINavigationController> nav_;
  std::vector<std::string> deleted_;
};

TEST_F(NotePageActionsTest, ForwardingReadersPraisersPeopleAndLinks) {
  auto page = open();
  ASSERT_TRUE(page && page->noteInfor);
  page->didTriggerTransmitEventInReplyBar();
  const auto forward = last("TransmitCenterViewController");
  ASSERT_EQ(forward.screenName, "TransmitCenterViewController");
  EXPECT_EQ(forward.arguments["attachment"][0]["attachmentType"], 1) << "the note forwards the topic it quotes";
  EXPECT_EQ(forward.arguments["userUID"], "80001");
  EXPECT_TRUE(forward.arguments.contains("edit"));

  page->openings().didSelectedReadCountWithNoteCid(kActionsBianCheng, "80001");
  auto readers = last("NotePraiseListViewController");
  EXPECT_EQ(readers.arguments["toolbarTitle"], "阅读详情");
  EXPECT_EQ(readers.arguments["toShowNoteReadMemberList"], true);
  // Readers and praisers open under the same screen name, so each record has to be fetched before
  // the next call; fetched later, last() would give the praisers twice.
  page->openings().praiseViewTapActionWithIndex(0);
  auto praisers = last("NotePraiseListViewController");
  EXPECT_EQ(praisers.arguments["relationId"], kActionsBianCheng);
  EXPECT_EQ(praisers.arguments["praiseCount"], 1);

  // The signed-in user is 80001, so this uid counts as oneself and 80003 below does not.
  page->toShowUserDetailInfoWithUid("80001", "林晓", "");
  EXPECT_EQ(last("UserInforViewController").arguments["isSelfInfo"], true);
  page->toShowUserDetailInfoWithUid("80003", "周以宁", "p.png");
  const auto other = last("UserInforViewController");
  EXPECT_EQ(other.arguments["isSelfInfo"], false);
  EXPECT_EQ(other.arguments["userUUID"], "80003");
  EXPECT_EQ(other.arguments["userHeadUrl"], "p.png");

  page->didTopicReplyTableViewCellSelectLinkWithURL("http://127.0.0.1:1/page", 0);
  EXPECT_EQ(last("WebAppViewController").arguments["link"], "http://127.0.0.1:1/page");

  // Forwarded items: a topic opens its page, a notebook of 25 characters its
  // shared notes under 20 and "...", a subject of category 2 nothing.
  page->openings().didTopicDetailSelectTransmitContentWithQuote(Json{{"id", "2003"}, {"att_group", {{"id", "1001"}}}}, 1);
  EXPECT_EQ(last("TopicReplyListViewController").arguments["topicId"], "2003");
  const std::string name(25, 'n');
  page->openings().didTopicDetailSelectTransmitContentWithQuote(Json{{"cid", "B-1"}, {"name", name}, {"openedState", 1}}, 10);
  EXPECT_EQ(last("ShareNoteListViewController").arguments["toolbarTitle"], std::string(20, 'n') + "...");
  // When nothing should open there is no name to look up, so the number of stubs made is compared
  // instead.
  const size_t before = RecordingScreenStub::madeStubs().size();
  page->openings().didTopicDetailSelectTransmitContentWithQuote(Json{{"category", 2}, {"subjectLink", "http://127.0.0.1:1/s"}}, 3);
  EXPECT_EQ(RecordingScreenStub::madeStubs().size(), before) << "nothing opens";
}

TEST_F(NotePageActionsTest, DeletingAsksFirstAndEditingTakesThePagesPlace) {
  auto page = open();
  ASSERT_TRUE(page);
  page->openings().didDeleteNoteWithNoteCid(kActionsBianCheng);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_.advance(0.3);
  ASSERT_NE(page->openings().deleteNoteAlert(), nullptr);
  EXPECT_EQ(page->openings().deleteNoteAlert()->message(), "删除笔记后将无法恢复！确认删除？");
  page->openings().deleteNoteAlert()->tapButtonAtIndex(0);
  // The first alert must be gone before the question is asked again, or the next wait would be met
  // by the old alert.
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_TRUE(deleted_.empty()) << "取消 keeps the note";
  page->openings().didDeleteNoteWithNoteCid(kActionsBianCheng);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() != nullptr; }));
  ui_.advance(0.3);
  // Button 1 confirms and button 0 cancelled above, so deleted_ holds the cid exactly once after
  // both rounds.
  page->openings().deleteNoteAlert()->tapButtonAtIndex(1);
  ASSERT_TRUE(waitFor([] { return UIAlertView::visibleAlert() == nullptr; }));
  EXPECT_EQ(deleted_, std::vector<std::string>{kActionsBianCheng});
  ASSERT_TRUE(waitFor([&] { return nav_->viewControllers().size() == 1; })) << "the page is left";

  auto again = open();
  ASSERT_TRUE(again);
  again->openings().editBtnDidSelected();
  ui_.advance(0.6);
  // A pushed editor would make three controllers; two means it replaced the page above the root.
  ASSERT_EQ(nav_->viewControllers().size(), 2u);
  EXPECT_EQ(ScreenMakers::nameOf(*nav_->viewControllers().back()), "NoteViewController");
  EXPECT_EQ(ScreenMakers::argumentsOf(*nav_->viewControllers().back())["enterEdited"], true);
}

}  // namespace note_page_actions_test
