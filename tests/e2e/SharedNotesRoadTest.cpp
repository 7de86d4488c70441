#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/friendcircle/screens/FocusScreens.h"
#include "app/friendcircle/screens/ShareNoteListViewController.h"
#include "app/friendcircle/screens/ShareNoteSearchView.h"
#include "app/foundation/state/AppState.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/page/NoteReplyViewController.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notes/data/records/NoteVersionInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

constexpr const char* kSharedRoadOwnNote = "3C2B1A09-8F7E-4D6C-B5A4-93827160F001";

// The notes tab's first segment against the local service as the demo user: the
// newest notes and topics, a praise, the search with a recent word, the user's
// own note deleted from the search (the service loses it), then a friend's
// shared notes as the petal pop-up opens them and a notebook's list.
class SharedNotesRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-shared-notes");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
    FocusScreens::install();
  }
  void TearDown() override {
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    for (const char* name : {ScreenMakers::kMyNotes, ShareNoteListViewController::kScreen})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // The service's message shown over a list has faded (its fade begun, then its
  // animation over: the screens still, before the picture).
  static bool faded(const MessageCenterView& hint) {
    const bool begun = await([&] { return hint.isHidden() || hint.alpha() < 0.01; });
    awaitStillScreens();
    return begun;
  }
  static std::shared_ptr<FriendActivityViewModel> feedItem(const std::vector<ShareNoteItem>& items, const std::string& id) {
    for (const auto& item : items)
      if (const auto* feed = std::get_if<std::shared_ptr<FriendActivityViewModel>>(&item); feed && (*feed)->viewModelId == id)
        return *feed;
    return nullptr;
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(SharedNotesRoad, TheFeedPraisesSearchesDeletesOwnNoteAndOpensAPersonsAndANotebooksNotes) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);

  // "笔记": the first segment is the feed of the newest notes and topics.
  client_.root().setSelectedIndex(1);
  auto* notes = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(notes, nullptr);
  auto* feed = dynamic_cast<ShareNoteListViewController*>(notes->segments()->shareListViewController());
  ASSERT_NE(feed, nullptr) << "the feed is this screen, no stand-in";
  ASSERT_TRUE(await([&] { return feed->isViewLoaded() && !feed->isLoading() && feed->items().size() >= 5; }));
  EXPECT_EQ(feed->type, 2u);
  ASSERT_NE(feed->searchHeader(), nullptr);
  bool synchronised = false;
  NoteSyncManage::sharedManage().queue().async(
      [&synchronised] { DispatchQueue::main().async([&synchronised] { synchronised = true; }); });
  ASSERT_TRUE(await([&] { return synchronised; }));
  ASSERT_TRUE(faded(feed->hintBox()));
  shot("shared-notes-feed.png");

  // A praise of a friend's note reaches the service.
  auto ferry = feedItem(feed->items(), "note-4001");
  ASSERT_NE(ferry, nullptr);
  ASSERT_FALSE(ferry->isPraise);
  const int64_t before = ferry->praiseCount;
  feed->rows().didSelectedPraiseCountViewWithInfo(ferry);
  ASSERT_TRUE(await([&] { return !feed->rows().isPraising(); }));
  EXPECT_TRUE(ferry->isPraise);
  EXPECT_EQ(ferry->praiseCount, before + 1);

  // The header's search: over the tab, a word typed and searched.
  feed->searchBtnAction();
  ShareNoteSearchView* search = feed->searchView();
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(await([&] { return UIKeyboard::shared().isVisible(); })) << "the field takes the keyboard";
  search->searchField().setText("边城");
  search->textFieldShouldReturn(search->searchField());
  ASSERT_TRUE(await([&] { return !search->isLoading() && feedItem(search->searchDataSource(), kSharedRoadOwnNote); }));
  EXPECT_NE(feedItem(search->searchDataSource(), "note-3001"), nullptr);
  ASSERT_TRUE(faded(search->hintBox()));
  shot("shared-notes-search-results.png");

  // The user's own note deleted from the search (its rows report to the list screen):
  // asked, confirmed, uploaded.
  feed->rows().didSelectedDeleteLabelWithInfo(feedItem(search->searchDataSource(), kSharedRoadOwnNote));
  ASSERT_TRUE(await([] { return UIPanelDriver::answerPanel(1); }));
  EXPECT_EQ(feedItem(search->searchDataSource(), kSharedRoadOwnNote), nullptr);
  NoteSyncManage::sharedManage().queue().sync([] {});
  ASSERT_TRUE(await([] {
    const auto versions = NoteApi::getNoteVersionList("80001");
    if (!versions) return false;
    for (const auto& version : *versions)
      if (version.noteCid == kSharedRoadOwnNote) return false;
    return true;
  })) << "the service no longer lists the deleted note";

  // The recent word is kept for the next search.
  search->cancelSearch();
  ASSERT_TRUE(await([&] { return feed->searchView() == nullptr; }));
  feed->searchBtnAction();
  ASSERT_TRUE(await([&] { return feed->searchView() && !feed->searchView()->recentWords().empty(); }));
  EXPECT_EQ(feed->searchView()->recentWords().front(), "边城");
  shot("shared-notes-search-words.png");
  feed->searchView()->cancelSearch();
  ASSERT_TRUE(await([&] { return feed->searchView() == nullptr; }));

  // A friend's shared notes, as the petal pop-up opens them, and one of his notebooks.
  auto person = ScreenMakers::make(ShareNoteListViewController::kScreen,
                                   Json{{"type", 2}, {"uid", "80003"}, {"toolbarTitle", "周以宁"}, {"userName", "周以宁"},
                                        {"petalViewToThis", true}});
  stack()->pushViewController(person, false);
  auto* personList = dynamic_cast<ShareNoteListViewController*>(person.get());
  ASSERT_TRUE(await([&] { return personList->isViewLoaded() && !personList->isLoading() && !personList->items().empty(); }));
  for (const auto& item : personList->items()) EXPECT_EQ(ShareNoteItems::createrOf(item), "80003");
  ASSERT_TRUE(faded(personList->hintBox()));
  shot("shared-notes-person.png");
  auto notebook = ScreenMakers::make(ShareNoteListViewController::kScreen,
                                     Json{{"type", 1}, {"notebookCid", "nb-80003-1"}, {"title", "读史札记"}, {"cellType", 1}});
  stack()->pushViewController(notebook, false);
  auto* notebookList = dynamic_cast<ShareNoteListViewController*>(notebook.get());
  ASSERT_TRUE(await([&] { return notebookList->isViewLoaded() && !notebookList->isLoading() && notebookList->items().size() == 2; }));
  ASSERT_TRUE(faded(notebookList->hintBox()));
  shot("shared-notes-notebook.png");
}

// A friend's note in the feed opens on its page with its text, as the notes service
// has it (the feed's notes are the service's).
TEST_F(SharedNotesRoad, AFriendsNoteFromTheFeedOpensOnItsPage) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  client_.root().setSelectedIndex(1);
  auto* notes = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(notes, nullptr);
  auto* feed = dynamic_cast<ShareNoteListViewController*>(notes->segments()->shareListViewController());
  ASSERT_NE(feed, nullptr);
  ASSERT_TRUE(await([&] { return feed->isViewLoaded() && !feed->isLoading() && feedItem(feed->items(), "note-3001"); }));
  feed->rows().didSelectRowWithInfo(feedItem(feed->items(), "note-3001"));
  NoteReplyViewController* page = nullptr;
  ASSERT_TRUE(await([&] {
    page = dynamic_cast<NoteReplyViewController*>(top());
    return page && page->noteInfor && !page->replies().isLoadingReplyData();
  })) << (top() ? ScreenMakers::nameOf(*top()) : std::string("no screen"));
  EXPECT_EQ(page->noteInfor->title, "读《边城》札记");
  EXPECT_EQ(page->noteInfor->content.rfind("翠翠与渡船", 0), 0u) << page->noteInfor->content;
  shot("shared-notes-friends-note.png");
}
