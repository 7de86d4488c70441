/*
 * Makes a friend group through its screens, writes a note into the notebook that comes with it,
 * and checks that two synchronisations leave the sharing as it was. Two keys tie the steps
 * together: the group id finds the notebook in the local store, and the notebook's fileCid finds
 * its row on the notes tab and its members on the service. Screen changes are awaited on the main
 * run loop, while synchronising has a queue of its own, which the helpers wait for separately. The
 * steps build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/account/AccountScreens.h"
#include "app/account/AccountNotifications.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/friends/FriendScreens.h"
#include "app/friends/FriendsTableViewCell.h"
#include "app/friends/FriendsViewController.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/editor/NoteViewController.h"
#include "app/notes/screens/list/CreateFriendGroupViewController.h"
#include "app/notes/screens/list/FriendGroupListCell.h"
#include "app/notes/screens/list/FriendGroupListViewController.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/data/records/FriendGroupModel.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISegmentedControl.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The friend groups opened by name on the notes tab's stack: a new group with two
// friends gets its notebook, a note goes into it, and two pull-downs of the notes
// tab leave it shared with exactly those friends.
class FriendGroupsRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-friend-groups");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MyNotesViewController::install();
    FriendScreens::install();
    // The friends screen reaches the notebook sharing through this function, which is held by the
    // class and not by one screen. TearDown therefore sets it back to empty.
    FriendsViewController::setFriendGroupNotebookShare(FriendGroupListViewController::shareFriendGroupNotebook);
  }
  void TearDown() override {
    // The empty block returns once its turn has come, so synchronisation work queued earlier is
    // through before the client quits and the session ends.
    NoteSyncManage::sharedManage().queue().sync([] {});
    client_.quit();
    for (const char* name : {ScreenMakers::kMyNotes, NoteViewController::kScreen, "AddFileViewController",
                             "ShareMemberViewController", FriendGroupListViewController::kScreen,
                             CreateFriendGroupViewController::kScreen, FriendsViewController::kScreen})
      ScreenMakers::removeMaker(name);
    FriendsViewController::setFriendGroupNotebookShare({});
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while a transition runs. A wait such as top() == list therefore ends only when the push
  // or pop is over, not when it starts.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeScreenPicture(screenshotPath(name, "friend-groups-road")));
  }
  static bool await(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 30); }
  // Compares the title as the cell shows it, member count included: "读书搭子(2)" doesn't match the
  // same group with one member.
  static bool listed(const FriendGroupListViewController& list, const std::string& title) {
    for (const auto& group : list.myDataSource())
      if (FriendGroupListCell::titleOf(*group) == title) return true;
    return false;
  }
  // A pull-down of the notes tab, waited for until its synchronisation answered.
  static bool pullDown(MyNotesViewController& notes) {
    notes.DidPullDownTriggerRefreshInTableView(notes.myTableView().tableView());
    bool done = false;
    // This marker queues up behind the synchronisation, then hops to the main queue behind
    // whatever that work has already sent there. When done turns true, those results have been
    // handled. It is set on the main queue, the same place where await reads it.
    NoteSyncManage::sharedManage().queue().async([&done] { DispatchQueue::main().async([&done] { done = true; }); });
    return await([&] { return done; });
  }
  static std::shared_ptr<NoteFileInfo> notebookOf(const std::string& gid) {
    // Only gid is filled in, so the probe serves as the search pattern. The result is left in the
    // store's array; a failed query and an empty result both give null.
    NoteFileInfo probe;
    probe.gid = gid;
    NoteSqlite store;
    if (!store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return nullptr;
    return store.noteFileArray().front();
  }

  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(FriendGroupsRoad, ANewGroupsNotebookStaysSharedWithItsTwoFriends) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // Selecting the tab first makes stack() mean the notes tab's stack. Its front controller is the
  // root, which stays in place through the later pops, so notes can be used to the end.
  client_.root().setSelectedIndex(1);
  auto* notes = dynamic_cast<MyNotesViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(notes, nullptr);

  // The groups by name: the sample group is listed.
  auto groups = ScreenMakers::make(FriendGroupListViewController::kScreen);
  groups->setHidesBottomBarWhenPushed(true);
  stack()->pushViewController(groups, true);
  // The same object as groups, which keeps it alive after it has been popped.
  auto* list = dynamic_cast<FriendGroupListViewController*>(groups.get());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(await([&] { return top() == list && !list->isLoading() && listed(*list, "读书会好友(2)"); }));
  shot("friend-groups-road-list.png");

  // "新建分组": a typed name, "下一步".
  list->addButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return dynamic_cast<CreateFriendGroupViewController*>(top()) != nullptr; }));
  auto* create = dynamic_cast<CreateFriendGroupViewController*>(top());
  ASSERT_TRUE(await([&] { return UIKeyboard::shared().isVisible(); })) << "the name field takes the keyboard";
  EXPECT_TRUE(UIKeyboard::shared().typeText("读书搭子"));
  ASSERT_TRUE(create->nextButton().isEnabled());
  shot("friend-groups-road-create.png");
  create->nextButton().sendActionsForControlEvents(UIControlEventTouchUpInside);

  // The member picker in its new-group mode: two friends ticked and confirmed.
  ASSERT_TRUE(await([&] {
    auto* picker = dynamic_cast<FriendsViewController*>(top());
    return picker && !picker->isUpdating() && picker->data().size() >= 2;
  }));
  auto* picker = dynamic_cast<FriendsViewController*>(top());
  EXPECT_EQ(picker->nextActionType, FriendsViewController::kNewFriendGroupMembers);
  // Copied while the picker is still there; the notebook is looked up by this id after the picker
  // has closed.
  const std::string gid = picker->friendGroupId;
  ASSERT_FALSE(gid.empty());
  // The first two friend rows tapped.
  std::vector<std::string> members;
  UITableView& friendsTable = picker->myTableView()->tableView();
  // Cells are created during layout, so this has to come before visibleCells is read.
  friendsTable.layoutIfNeeded();
  for (const auto& cell : friendsTable.visibleCells()) {
    auto* row = dynamic_cast<FriendsTableViewCell*>(cell.get());
    // Passes over rows that aren't friends and, once two are chosen, all the rest: of five visible
    // friends, the first two are tapped and three are skipped.
    if (!row || !row->dataInfo() || members.size() == 2) continue;
    const auto path = friendsTable.indexPathForCell(*row);
    ASSERT_TRUE(path);
    // Kept for the end, where the service's list of readers is compared with these uids.
    members.push_back(row->dataInfo()->uid);
    picker->didSelectRowAtIndexPath(friendsTable, *path);
  }
  ASSERT_EQ(members.size(), 2u);
  ASSERT_EQ(picker->picking().tempSelPersonArray.size(), 2u);
  UIKeyboard::shared().dismiss();
  shot("friend-groups-road-picker.png");
  picker->picking().submitInvitePersons();
  ASSERT_TRUE(await([&] { return top() == list; })) << "the picker returns to the list";
  // The count in the title shows that both members arrived. The lambda after << runs only if the
  // assertion fails, and then lists the titles that were there.
  ASSERT_TRUE(await([&] { return !list->isLoading() && listed(*list, "读书搭子(2)"); })) << [&] {
    std::string shown;
    for (const auto& group : list->myDataSource()) shown += FriendGroupListCell::titleOf(*group) + " ";
    return shown;
  }();
  shot("friend-groups-road-made.png");

  // No pull-down comes before this: once the list shows the group, the store must already hold its
  // notebook.
  auto notebook = notebookOf(gid);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->fileName, "只共享给读书搭子");
  const std::string fileCid = notebook->fileCid;

  // A note written into the group's notebook.
  stack()->popToRootViewControllerAnimated(false);
  // As in UIKit, setting the index from code sends no change event, so the handler is called by
  // hand on the next line.
  notes->segments()->segmentView()->setSelectedSegmentIndex(2);  // "个人"
  notes->segments()->segmentedControlDidChange();
  const auto isBook = [&](const MyNotesViewController::Row& row) {
    const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&row);
    return book && (*book)->fileCid == fileCid;
  };
  // Searched afresh on each call, since a reload can move the row.
  const auto bookRow = [&]() -> int64_t {
    const auto& rows = notes->myDataSource();
    for (size_t n = 0; n < rows.size(); ++n)
      if (isBook(rows[n])) return static_cast<int64_t>(n);
    return -1;
  };
  ASSERT_TRUE(pullDown(*notes));
  ASSERT_TRUE(await([&] { return bookRow() >= 0; })) << "the group's notebook is listed";
  notes->didSelectRowAtIndexPath(notes->myTableView().tableView(), NSIndexPath::indexPathForRow(bookRow(), 0));
  // Null also differs from notes, so without the first condition this wait would end in the middle
  // of the push.
  ASSERT_TRUE(await([&] { return top() && top() != notes; }));
  // A notebook opens as another MyNotesViewController, so only the pointer tells it from the tab's
  // root.
  auto* book = dynamic_cast<MyNotesViewController*>(top());
  ASSERT_NE(book, nullptr);
  ASSERT_NE(book->writeButton(), nullptr);
  book->writeButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(await([&] { return dynamic_cast<NoteViewController*>(top()) != nullptr; }));
  // Held by shared pointer because the editor's note is read after the editor has left the stack.
  const auto editor = std::dynamic_pointer_cast<NoteViewController>(stack()->viewControllers().back());
  ASSERT_TRUE(await([&] { return UIKeyboard::shared().isVisible(); }));
  EXPECT_TRUE(UIKeyboard::shared().typeText("共读计划"));
  UITextView* text = editor->textViewAtRow(1);
  ASSERT_NE(text, nullptr);
  text->becomeFirstResponder();
  EXPECT_TRUE(UIKeyboard::shared().typeText("这个月读完三本。"));
  UIKeyboard::shared().dismiss();
  // Going back is what starts publishing: the editor first names the readers in an alert, and
  // button 0 lets it go on.
  editor->backBtnPressed();
  // The editor tells who will read the note: the group's friends only.
  ASSERT_TRUE(await([&] { return UIAlertView::visibleAlert() != nullptr; }));
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), "您的笔记将只共享给读书搭子");
  shot("friend-groups-road-note-audience.png");
  UIAlertView::visibleAlert()->tapButtonAtIndex(0);
  ASSERT_TRUE(await([&] { return top() == book; })) << "the editor leaves once published";
  const std::string noteCid = editor->noteInfo()->noteCid;
  ASSERT_TRUE(await([&] {
    for (const auto& row : book->myDataSource())
      if (const auto* note = std::get_if<std::shared_ptr<NoteInfo>>(&row); note && (*note)->noteCid == noteCid)
        return true;
    return false;
  }));
  shot("friend-groups-road-note.png");

  // Two pull-downs of the notes tab: the notebook keeps its sharing.
  stack()->popToRootViewControllerAnimated(false);
  // The second round starts from what the first one stored, so a sharing lost only then shows up
  // too.
  for (int pull = 0; pull < 2; ++pull) ASSERT_TRUE(pullDown(*notes)) << pull;
  // Read again, because the earlier object was filled before the pull-downs.
  notebook = notebookOf(gid);
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(notebook->open, NoteFileInfo::kChosenFriends);
  EXPECT_EQ(notebook->state, 0) << "in step with the service";
  const auto shared = NoteApi::shareBookMember("80001", fileCid);
  ASSERT_TRUE(shared);
  std::vector<std::string> sharedWith;
  for (const auto& person : *shared) sharedWith.push_back(person->uid);
  // Both lists are sorted because the service's order needn't be the order of tapping. A reader
  // too many fails the comparison just as a missing one does.
  std::sort(sharedWith.begin(), sharedWith.end());
  std::sort(members.begin(), members.end());
  EXPECT_EQ(sharedWith, members);
  // The note is fetched from the service by its own id, to show that it arrived there and still
  // lies in the group's notebook.
  const auto onService = NoteApi::getNote("80001", "", noteCid, 300);
  ASSERT_NE(onService, nullptr);
  EXPECT_EQ(onService->fileCid, fileCid);
  shot("friend-groups-road-synchronised.png");
}
