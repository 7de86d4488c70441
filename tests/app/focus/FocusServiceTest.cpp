// The focus client against the local service in this process, as the demo account.
#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/contacts/TongInfoHelper.h"
#include "app/focus/FocusAPI.h"
#include "app/focus/records/FriendActivityViewModel.h"
#include "app/focus/records/GroupActivityInfo.h"
#include "app/focus/records/PersonalActivityInfo.h"
#include "app/focus/records/ShareDataInfo.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Des.h"
#include "platform/crypto/Hex.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "service/LocalService.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/LocalServiceFixture.h"

namespace focus_service_test {

namespace fs = std::filesystem;

// The account the requests are made for. It has to match the one logIn() signs in, since the
// service refuses a feed asked for under another id.
constexpr const char* kFocusDemo = "80001";

// Gives each test a local service of its own, logged in and with contact data loaded, and counts
// the reload notices the focus client posts. Tests note beside each request how many notices they
// expect.
class FocusServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service is built here and not with the fixture, so that a failed start is reported with
    // its error, and the test body is skipped when one of these checks fails.
    service_.emplace("qm-focus-service");
    ASSERT_TRUE(service_->ok()) << service_->error();
    ASSERT_TRUE(service_->logIn());
    TongInfoHelper::initData();
    // The block holds a bare pointer to the fixture, so the observer must be removed before the
    // fixture goes, as TearDown() does.
    reloads_ = NSNotificationCenter::defaultCenter().addObserverForName(
        FocusAPI::kReloadNoteData, nullptr, [this](const NSNotification&) { ++reloadCount_; });
  }
  void TearDown() override {
    NSNotificationCenter::defaultCenter().removeObserver(reloads_);
    RunLoop::main().runUntil([this] { return reloadCount_ >= expectedReloads_; });
    // Undoes SetUp() in reverse: the contact data is released while the service still runs, and
    // the service ends last.
    TongInfoHelper::dealocData();
    service_.reset();
  }

  // Declared before the service so that it is built first and destroyed last; the scratch home is
  // there for as long as the service and client run.
  ScratchAppHome home_{"qm-focus-service-home"};
  std::optional<LocalServiceFixture> service_;
  NSNotificationCenter::ObserverToken reloads_;
  int reloadCount_ = 0;
  // Raised by hand after each request for shared notes or the newest items that should succeed.
  // Requests that are refused, and those for counts, activity or single items, leave it alone. A
  // new call of the first kind needs its own increment, or the closing wait may end too early.
  int expectedReloads_ = 0;
};

// A note a feed shows opens in the notes service as the feed shows it, so its page
// is never blank: the friends' shared notes and the user's own.
TEST_F(FocusServiceTest, EveryNoteTheFeedsShowOpensInTheNotesService) {
  auto notes = FocusAPI::getFocusShareNote(kFocusDemo, "", "", "", "", 0, 0, 580, "", "");
  ++expectedReloads_;
  ASSERT_TRUE(notes && notes->data);
  // An empty feed would let the loop below pass without opening a single note.
  ASSERT_FALSE(notes->data->empty());
  for (const auto& note : *notes->data) {
    const auto opened = NoteApi::getOpenNote(kFocusDemo, "", note->cid, 0);
    ASSERT_TRUE(opened) << note->cid;
    EXPECT_EQ(opened->errorMsg, "") << note->cid;
    ASSERT_TRUE(opened->noteInfo) << note->cid;
    EXPECT_EQ(opened->noteInfo->title, note->title) << note->cid;
    // substr counts bytes, and a Chinese character takes three in UTF-8, so this compares about
    // the first four characters. Shorter contents are compared whole.
    EXPECT_EQ(opened->noteInfo->content.substr(0, 12), note->content.substr(0, 12)) << note->cid;
  }
}

// Reads one feed after another and checks them against the service's sample data. The sizes and
// positions are fixed, so adding a sample note, topic or praise can shift several numbers here at
// once.
TEST_F(FocusServiceTest, TheDemoAccountsFeeds) {
  auto shared = FocusAPI::getFocusShareData(kFocusDemo, 1);
  ASSERT_TRUE(shared && shared->data);
  ASSERT_EQ(shared->data->size(), 4u);
  EXPECT_EQ((*shared->data)[0]->dataTitle, "边城");
  EXPECT_EQ((*shared->data)[0]->dataType, ShareDataInfo::kBookType);

  auto activity = FocusAPI::getFocusGroupActivity(kFocusDemo, 1);
  ASSERT_TRUE(activity && activity->data);
  ASSERT_EQ(activity->data->size(), 9u);
  EXPECT_EQ((*activity->data)[0]->actionStr, "发布了话题");
  EXPECT_EQ((*activity->data)[1]->topicCreaterName, "韦佳丽");
  EXPECT_EQ(activity->pageCount(), 1);

  // The first id is the user whose activity is read, the second the one who asks. The last test
  // swaps in another asker and gets result 0 instead of 1.
  auto personal = FocusAPI::getPersonalActivity("80003", kFocusDemo, 1);
  ASSERT_TRUE(personal && personal->data);
  EXPECT_EQ(personal->result, 1);
  ASSERT_EQ(personal->data->size(), 3u);
  EXPECT_EQ((*personal->data)[0]->actionStr, "发表了共享笔记");
  EXPECT_EQ((*personal->data)[1]->actionStr, "回复了") << "root -1";
  EXPECT_EQ((*personal->data)[2]->sourceType, PersonalActivityInfo::kGroupSource);

  auto friendsNotes = FocusAPI::getFocusShareNote(kFocusDemo, "", "", "", "", 0, 0, 580, "", "");
  ++expectedReloads_;
  ASSERT_TRUE(friendsNotes && friendsNotes->data);
  EXPECT_EQ(friendsNotes->totalCount, 4) << "the friends' and the user's own shared notes";
  // User 80002 keeps a notebook that is not shared, so nothing written by that user may appear
  // among the shared notes.
  for (const auto& note : *friendsNotes->data) EXPECT_NE(note->createrId, "80002");

  auto notebook = FocusAPI::getFocusShareNote(kFocusDemo, "80003", "", "nb-80003-1", "150", 1, 20, 148, "", "");
  ++expectedReloads_;
  ASSERT_TRUE(notebook && notebook->data);
  ASSERT_EQ(notebook->data->size(), 2u);
  EXPECT_TRUE((*notebook->data)[0]->isPraise) << "the demo account praised it";
  EXPECT_EQ((*notebook->data)[1]->quoteInfo().substr(0, 1), "[") << "the forwarded topic";

  // The search word is the ninth argument and leaves a single note.
  auto found = FocusAPI::getFocusShareNote(kFocusDemo, "", "", "", "150", 1, 20, 148, "县志", "");
  ++expectedReloads_;
  ASSERT_TRUE(found && found->data);
  ASSERT_EQ(found->data->size(), 1u);
  EXPECT_EQ((*found->data)[0]->createrName, "王雨桐");

  auto counts = FocusAPI::getOwerShareNoteInfo(kFocusDemo, "6A0F3E2C-1B5D-4C7A-9E21-0D4B8F3A7C01", "");
  ASSERT_TRUE(counts && counts->data);
  ASSERT_EQ(counts->data->size(), 2u) << "the notebook's notes as the notes service holds them";
  // The sum is checked because only one of the two notes carries a praise, and which of them comes
  // first does not matter here.
  EXPECT_EQ((*counts->data)[0]->praiseCount + (*counts->data)[1]->praiseCount, 1);
  for (const auto& note : *counts->data) EXPECT_EQ(note->title, "") << "counts only";

  struct Channel {
    int64_t type;
    size_t items;
  };
  // The three narrower channels hold 4 + 3 + 2 = 9 entries against 6 in the widest, so an item can
  // appear in more than one and the sizes are not meant to add up.
  for (const Channel c : {Channel{FocusAPI::kAllChannel, 6}, Channel{FocusAPI::kFriendsChannel, 4},
                          Channel{FocusAPI::kFollowedChannel, 3}, Channel{FocusAPI::kGroupsChannel, 2}}) {
    auto newest = FocusAPI::getNewShareNotesAndCircles(kFocusDemo, "", 1, 20, c.type, "");
    ++expectedReloads_;
    ASSERT_TRUE(newest && newest->data) << c.type;
    EXPECT_EQ(newest->data->size(), c.items) << c.type;
  }
  // The second argument narrows the list to one user, so despite its name the variable holds the
  // items of 80003, not those of the account that asks.
  auto mine = FocusAPI::getNewShareNotesAndCircles(kFocusDemo, "80003", 1, 20, FocusAPI::kAllChannel, "");
  ++expectedReloads_;
  ASSERT_TRUE(mine && mine->data);
  ASSERT_EQ(mine->data->size(), 3u);
  EXPECT_TRUE((*mine->data)[0]->isTopic) << "newest first";
  EXPECT_EQ((*mine->data)[0]->replyPersonName, "王雨桐");
  // At least one of the two older items must be a forwarded one; the check leaves open which.
  EXPECT_FALSE((*mine->data)[1]->transmitInfo.empty() && (*mine->data)[2]->transmitInfo.empty());

  // Fetches a single item again by id. The type says whether the id belongs to a topic or a note,
  // and a note the account may not see comes back as null, as the last of these calls shows.
  auto topic = FocusAPI::updateNewNote(kFocusDemo, "2001", FocusAPI::kUpdateTopicType, 0);
  ASSERT_TRUE(topic);
  EXPECT_TRUE(topic->isTopic);
  EXPECT_FALSE(topic->isRecommended) << "never from a refresh";
  EXPECT_TRUE(topic->isPraise);
  auto note = FocusAPI::updateNewNote(kFocusDemo, "note-3001", FocusAPI::kUpdateNoteType, 0);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->viewModelId, "note-3001");
  EXPECT_EQ(note->pictures.size(), 2u);
  EXPECT_FALSE(FocusAPI::updateNewNote(kFocusDemo, "4D3C2B1A-9F8E-4E7D-A6B5-A4938271F101", FocusAPI::kUpdateNoteType, 0)) << "private";
  // Eight notices are due by now: three from the shared notes, four from the channels and one from
  // the single user's list. They are waited for here while the observer is still in place.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return reloadCount_ >= expectedReloads_; }));
}

// A refusal still returns a response object, with the reason in msg and no data. Callers therefore
// have to look at data before using it; a response that is not null does not mean success.
TEST_F(FocusServiceTest, AnotherUsersPrivateNotebookAndFeedsAreRefused) {
  auto diary =
      FocusAPI::getFocusShareNote(kFocusDemo, "80002", "", "7B1E4D3F-2C6E-4D8B-8F32-1E5C9A4B8D01", "150", 1, 20, 148, "", "");
  ASSERT_TRUE(diary);
  EXPECT_EQ(diary->msg, "该笔记本未共享，不能查看");
  EXPECT_FALSE(diary->data);
  // Asks through the third argument, naming neither user nor notebook. The answer must be the same
  // refusal, so that an id does not open what the notebook keeps private.
  auto byId = FocusAPI::getFocusShareNote(kFocusDemo, "", "601", "", "150", 1, 20, 148, "", "");
  ASSERT_TRUE(byId);
  EXPECT_EQ(byId->msg, "该笔记本未共享，不能查看");

  auto othersFeed = FocusAPI::getFocusShareData("80002", 1);
  ASSERT_TRUE(othersFeed);
  EXPECT_EQ(othersFeed->msg, "不能查看其他用户的动态");
  // The activity of 80003 is open to the demo account, as the test above shows. Only the asker has
  // changed, so the 0 comes from asking under an id that is not logged in.
  auto asSomeoneElse = FocusAPI::getPersonalActivity("80003", "80002", 1);
  ASSERT_TRUE(asSomeoneElse);
  EXPECT_EQ(asSomeoneElse->result, 0);
}

}  // namespace focus_service_test
