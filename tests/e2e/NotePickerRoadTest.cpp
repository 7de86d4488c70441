/*
 * Drives the note picker end to end, from log-in to cards arriving in a peer's chat, with the
 * client, the service and a chat server all run by the test. The fixture starts the servers,
 * installs the screens and finds screens and rows; the one test then taps through them. Nearly
 * every step is asynchronous, so the test polls the main run loop until a condition holds or a
 * time limit passes, and takes a screen's reference only after such a wait. The result is checked
 * at both ends: the messages the peer received and the chat screen the user is left on.
 */
#include <gtest/gtest.h>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/AccountNotifications.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/chat/screens/bar/DXChatBarMoreView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/SimpleChatViewController.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/foundation/state/AppState.h"
#include "app/messages/data/MessageCentreModel.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/data/SessionReminders.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/list/MyNotesViewController.h"
#include "app/notes/screens/picker/NewNoteBookCell.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/screens/picker/NewNoteListViewController.h"
#include "app/notes/screens/praise/NotePraiseListViewController.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/e2e/ChatRoadServer.h"
#include "platform/core/DispatchQueue.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/ScreenshotPath.h"

namespace {

// The peer logs in to the chat under this id, and the same id is matched against the session rows
// to find the row to open.
constexpr const char* kPickerRoadPeer = "80002";
// Serves both as the selected index of the root and as the index into its view controllers, so the
// tab that is shown and the stack that is read are the same.
constexpr long kPickerRoadMessagesTab = 2;

// The note picker's road from the real start-up: the demo user logs in, the notes
// are synchronised (as the notes tab does), a peer's message opens a single chat,
// "+" → "笔记" opens the picker; a notebook and, inside the shared notebook, two
// notes are picked and go to the peer as three cards.
class NotePickerRoad : public ::testing::Test {
 protected:
  // A failed assertion here keeps the test body from running, so the body can take both servers as
  // started. The shared state is reset before the screens are installed, as it outlives a single
  // fixture.
  void SetUp() override {
    ASSERT_TRUE(chat_.ok()) << chat_.server().logTail();
    session_ = std::make_unique<ServiceSession>("qm-e2e-note-picker");
    ASSERT_TRUE(session_->ok()) << session_->error();
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    ChatScreens::install();
    MessageCentreScreens::install();
    MyNotesViewController::install();
  }
  // The empty block waits its turn on the synchronisation queue, so the work queued ahead of it
  // ends while the client and the service still exist. Only then does the client quit, and the
  // service goes last.
  void TearDown() override {
    NoteSyncManage::sharedManage().queue().sync([] {});
    ChatRoadServer::logOffClientKit();
    client_.quit();
    // Makers are registered by name outside the fixture and would stay for the tests that follow,
    // so each name listed here is taken out again.
    for (const char* name : {ScreenMakers::kMyNotes, "NoteViewController", "AddFileViewController",
                             "ShareMemberViewController", "NoteReplyViewController", NoteSelectionRequest::kScreen,
                             NotePraiseListViewController::kScreen, ChatScreens::kSimpleChat,
                             ScreenMakers::kSimpleSession})
      ScreenMakers::removeMaker(name);
    session_.reset();
  }
  // The cast is to a reference, so a tab that holds another kind of controller throws instead of
  // giving null.
  UINavigationController& stack() {
    return dynamic_cast<UINavigationController&>(*client_.root().viewControllers()[kPickerRoadMessagesTab]);
  }
  SimpleSessionViewController& tab() {
    return dynamic_cast<SimpleSessionViewController&>(*stack().viewControllers().front());
  }
  // Gives null both while a transition runs and when the top screen is of another type. That makes
  // it fit for polling: a non-null result means the wanted screen has fully arrived.
  template <typename Screen>
  Screen* top() {
    return stack().isTransitioning() ? nullptr : dynamic_cast<Screen*>(stack().topViewController());
  }
  // A picture that can't be written fails the test but doesn't stop it, as nothing later depends
  // on the file.
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Searches the view and then its children, depth first, and stops at the first hit. A part of
  // the displayed text is enough for a match.
  static bool showsText(const UIView& view, const std::string& text) {
    if (view.displayedText().find(text) != std::string::npos) return true;
    for (const auto& child : view.subviews())
      if (child && showsText(*child, text)) return true;
    return false;
  }
  // A row carries either a notebook or a note, so both pointers are checked before their names are
  // read. The first match wins, and -1 means the name isn't listed.
  static int64_t rowNamed(const NewNoteListViewController& picker, const std::string& name) {
    const auto& rows = picker.noteDataSource();
    for (size_t i = 0; i < rows.size(); ++i)
      if ((rows[i].notebook && rows[i].notebook->fileName == name) || (rows[i].note && rows[i].note->title == name))
        return static_cast<int64_t>(i);
    return -1;
  }
  // The layout comes first so that the table has its cells for the current rows. Callers cast the
  // result and check it for null, which covers a missing cell as well as one of another class.
  static UITableViewCell* cellAt(NewNoteListViewController& picker, int64_t row) {
    UITableView& table = picker.tableView().tableView();
    table.layoutIfNeeded();
    return table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
  }

  // Members are destroyed in reverse order, so the chat server, declared first, outlives the
  // client that connects to it.
  ChatRoadServer chat_;
  std::unique_ptr<ServiceSession> session_;
  InProcessClient client_;
};

}  // namespace

TEST_F(NotePickerRoad, ANotebookAndTwoNotesGoToTheChatAsThreeCards) {
  ASSERT_TRUE(client_.launchLoggedIn());
  AccountNotifications::post(AccountNotifications::kUserDidChanged);
  // The picker lists notes that are already on the device, so they are fetched before the chat is
  // opened.
  ASSERT_TRUE(NoteSyncManage::sharedManage().synchronize());

  EMChatManager& mine = EaseMob::sharedInstance().chatManager();
  client_.root().setSelectedIndex(kPickerRoadMessagesTab);
  // The peer writes only after this wait, so its message finds the user's own chat connection up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mine.isLoggedIn() && mine.isConnected(); }, 30))
      << chat_.server().logTail();
  std::string why;
  const auto peer = chat_.logInPeer(kPickerRoadPeer, "peer-chat-2026", session_->scratchFolder() / "peer", "", why);
  ASSERT_TRUE(peer) << why;
  ChatRoadServer::peerSends(*peer, "80001", "把读书笔记发我看看？", false);
  // Set from inside the polling lambda below. It stays -1 until a row with the peer's id turns up,
  // and the wait also lasts until the reminders have finished loading.
  int row = -1;
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        tab().refreshTableView();
        const auto& rows = tab().tableData();
        for (size_t i = 0; i < rows.size(); ++i)
          if (MessageCentreModel::rowId(rows[i]) == kPickerRoadPeer) row = static_cast<int>(i);
        return row >= 0 && !tab().reminders().isLoadingData();
      },
      30))
      << chat_.server().logTail();
  // The chat takes its title from the row, so the row first learns who the partner is.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] {
        // The layout is repeated on every poll, because the name arrives later and the cell has to
        // be looked at afresh each time.
        UITableView& table = tab().listView().tableView();
        table.layoutIfNeeded();
        const UITableViewCell* cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        return cell && showsText(*cell, "韦佳丽");
      },
      30));
  tab().didSelectRowAtIndexPath(tab().listView().tableView(), NSIndexPath::indexPathForRow(row, 0));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() != nullptr; }, 30));
  SimpleChatViewController& chatScreen = *top<SimpleChatViewController>();
  // The peer's message must be in the session by now, since the count checked at the end includes
  // it.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !chatScreen.session().messages().empty(); }, 30));

  // "+" → "笔记".
  DXMessageToolBar& bar = chatScreen.chatToolBar();
  bar.moreButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  awaitStillScreens();
  auto* more = dynamic_cast<DXChatBarMoreView*>(bar.moreView().get());
  ASSERT_NE(more, nullptr);
  more->noteButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<NewNoteListViewController>() != nullptr; }, 10));
  NewNoteListViewController& picker = *top<NewNoteListViewController>();
  // Checked without a wait, unlike the opened notebook further down: this first list must be
  // loaded by the time it is on top.
  ASSERT_TRUE(picker.loaded());
  ASSERT_GE(rowNamed(picker, "课堂记录"), 0);
  ASSERT_GE(rowNamed(picker, "随手记"), 0);

  // The private notebook by its own button, then the shared notebook opened.
  auto* book = dynamic_cast<NewNoteBookCell*>(cellAt(picker, rowNamed(picker, "课堂记录")));
  ASSERT_NE(book, nullptr);
  // The button in the cell ticks the notebook as a whole, while choosing a row, as done next,
  // opens the notebook.
  book->selectButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(picker.confirmButton()->currentTitle(), "确定(1)");
  shot("notes-picker-top.png");
  picker.didSelectRowAtIndexPath(picker.tableView().tableView(),
                                 NSIndexPath::indexPathForRow(rowNamed(picker, "读书笔记"), 0));
  // Both lists are of the same class, so the type alone would match the first picker at once.
  // Comparing the address makes the wait last until the second one is on top.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return top<NewNoteListViewController>() && top<NewNoteListViewController>() != &picker &&
                   top<NewNoteListViewController>()->loaded(); },
      30));
  NewNoteListViewController& notebook = *top<NewNoteListViewController>();
  ASSERT_EQ(notebook.noteDataSource().size(), 2u);
  for (int64_t n : {rowNamed(notebook, "边城"), rowNamed(notebook, "呼兰河传")}) {
    auto* note = dynamic_cast<NewNoteCell*>(cellAt(notebook, n));
    ASSERT_NE(note, nullptr);
    note->selectButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  }
  // The count runs across both screens: one notebook ticked in the first list plus two notes
  // ticked here make 3.
  EXPECT_EQ(notebook.confirmButton()->currentTitle(), "确定(3)");
  shot("notes-picker-notebook.png");

  // Confirm: the chat takes the three and goes back to itself.
  const size_t before = peer->received.size();
  // The number of messages the peer had before is taken ahead of this tap, so the three cards sit
  // at before, before + 1 and before + 2.
  notebook.confirmButton()->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // Comparing the address shows that both pickers have closed onto the chat they came from, not
  // onto a new one.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return top<SimpleChatViewController>() == &chatScreen; }, 10));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return peer->received.size() == before + 3; }, 60))
      << chat_.server().logTail();
  // Missing keys fall back to an empty object and to 0, so a message without a card shows up as a
  // wrong number in the comparison below. The order matters too: the cards must arrive as they
  // were picked.
  std::vector<int64_t> types;
  for (size_t i = 0; i < 3; ++i)
    types.push_back(peer->received[before + i]->ext().value("attachment", Json::object()).value("attachmentType", 0));
  EXPECT_EQ(types, (std::vector<int64_t>{10, 1, 2}))
      << "the notebook, 边城 (which forwards the topic it quotes), 呼兰河传";
  const Json notebookCard = peer->received[before]->ext()["attachment"]["att_notebook"];
  EXPECT_EQ(notebookCard.value("name", ""), "课堂记录");
  // The fallback is -1 because 0 is the expected value; a missing field would otherwise pass.
  EXPECT_EQ(notebookCard.value("openedState", -1), 0);
  // The third card is the second note, 呼兰河传. The card between, 边城, is checked by its type alone.
  const Json noteCard = peer->received[before + 2]->ext()["attachment"]["att_note"];
  EXPECT_EQ(noteCard.value("title", ""), "呼兰河传");
  EXPECT_EQ(noteCard.value("creatorId", ""), "80001");
  // Four is the peer's opening message plus the three cards.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return chatScreen.session().messages().size() >= 4; }, 30));
  // The title is the partner's name once the service has answered who she is.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return chatScreen.topToolbar().title() == "韦佳丽"; }, 30));
  shot("chat-note-cards.png");
}
