/*
 * Checks the feedback store from three sides: messages kept per owner, guest session ids for the
 * device, and the newest message id per owner. Tests build rows with feedbackMessage, write them
 * through the store and read them back as whole records or, through textsOf, as bare texts.
 * Inserting and updating follow different rules: an insert leaves an already stored id as it was,
 * while an update looks for its row by time stamp or id and adds one if none is found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/me/data/FeedbackSqlite.h"
#include "tests/app/foundation/StoreTestHome.h"

namespace feedback_sqlite_test {

// An empty id or stamp stands for a missing key. The incoming flag, the extras and the feedback
// type keep the record's own defaults, so a test that cares about them sets them on the returned
// value.
FeedbackInfo feedbackMessage(const std::string& id, const std::string& stamp, const std::string& owner,
                             int64_t status = FeedbackInfo::kStatusSent, const std::string& text = "hello") {
  FeedbackInfo info;
  info.messageID = id;
  info.timeStamp = stamp;
  info.owner = owner;
  info.outgoingMessageStatus = status;
  info.mediaType = FeedbackInfo::kMediaText;
  info.message = text;
  return info;
}

// An owner without messages gives an empty vector here, which hides the difference between no
// value and an empty list. Tests that need that difference call feedbackWithOwner directly.
std::vector<std::string> textsOf(FeedbackSqlite& store, const std::string& owner) {
  std::vector<std::string> texts;
  if (auto messages = store.feedbackWithOwner(owner)) {
    for (const auto& message : *messages) texts.push_back(message->message);
  }
  return texts;
}

class FeedbackSqliteTest : public ::testing::Test {
 protected:
  // Declared before the store so that it is built first and destroyed last; the store lives
  // entirely inside it.
  StoreTestHome home;
  FeedbackSqlite store;
};

TEST_F(FeedbackSqliteTest, AStoredIdAgainChangesNothingAndOtherOwnersStayApart) {
  EXPECT_EQ(store.feedbackWithOwner("u1"), std::nullopt) << "no message is none, not an empty list";
  FeedbackInfo reply = feedbackMessage("41", "1767225600000", "u1");
  reply.incoming = true;
  reply.extraInfo = "extra";
  reply.feedbackType = 2;
  ASSERT_TRUE(store.insertMessages(reply));
  // Repeats id 41 with another text, stamp and status. The call still reports success, so true
  // means the id is stored, not that a row was written.
  EXPECT_TRUE(store.insertMessages(feedbackMessage("41", "", "u1", 1, "changed")));
  ASSERT_TRUE(store.insertMessages(feedbackMessage("", "1767225600500", "u2", 1, "other")));

  const auto mine = store.feedbackWithOwner("u1");
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->size(), 1u);
  const FeedbackInfo& stored = *mine->front();
  EXPECT_EQ(stored.message, "hello");
  EXPECT_TRUE(stored.incoming);
  EXPECT_EQ(stored.extraInfo, "extra");
  EXPECT_EQ(stored.feedbackType, 2);
  EXPECT_EQ(textsOf(store, "u2"), std::vector<std::string>{"other"});
  EXPECT_EQ(store.feedbackWithOwner("u3"), std::nullopt);
}

TEST_F(FeedbackSqliteTest, AnOutgoingRowIsFoundByItsTimeStampThenByItsId) {
  // Two outgoing messages without ids may both be stored.
  ASSERT_TRUE(store.insertMessages(feedbackMessage("", "100", "u1", FeedbackInfo::kStatusNew, "first")));
  // Two empty ids must not count as a duplicate, or this insert would be dropped like a repeated
  // id.
  ASSERT_TRUE(store.insertMessages(feedbackMessage("", "200", "u1", FeedbackInfo::kStatusNew, "second")));

  // The row stamped 100 has no id yet. The update finds it by stamp and gives it id 77, which the
  // lookup below proves by passing the id with an empty stamp.
  FeedbackInfo accepted = feedbackMessage("77", "100", "u1", FeedbackInfo::kStatusSent, "first");
  accepted.remoteImageUrl = "http://127.0.0.1/p.png";
  ASSERT_TRUE(store.updateMessage(accepted));
  FeedbackInfo byIdOnly = feedbackMessage("77", "", "u1");
  EXPECT_TRUE(store.messageExists(byIdOnly));
  // Both keys given still pick the same row.
  ASSERT_TRUE(store.updateMessage(feedbackMessage("77", "100", "u1", FeedbackInfo::kStatusSent, "first again")));

  // Still two rows after two updates, so neither of them added one.
  EXPECT_EQ(textsOf(store, "u1"), (std::vector<std::string>{"first again", "second"}));
  EXPECT_FALSE(store.messageExists(feedbackMessage("", "", "u1"))) << "neither id nor stamp matches nothing";
}

TEST_F(FeedbackSqliteTest, UpdatingAnUnstoredMessageStoresItWithItsExtras) {
  FeedbackInfo fresh = feedbackMessage("", "300", "u1");
  fresh.extraInfo = "device";
  fresh.feedbackType = 5;
  ASSERT_TRUE(store.updateMessage(fresh));
  // The stamp is still 300, so the second update meets the row the first one created: the text
  // becomes "edited" while "device" and 5 stay.
  fresh.extraInfo = "changed";
  fresh.feedbackType = 9;
  fresh.message = "edited";
  ASSERT_TRUE(store.updateMessage(fresh));
  const auto messages = store.feedbackWithOwner("u1");
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->size(), 1u);
  EXPECT_EQ(messages->front()->message, "edited");
  EXPECT_EQ(messages->front()->extraInfo, "device") << "an update keeps the stored extras";
  EXPECT_EQ(messages->front()->feedbackType, 5);
}

TEST_F(FeedbackSqliteTest, OnlyUploadingMessagesBecomeFailed) {
  // Pairs of the status stored and the status expected after the call.
  const std::vector<std::pair<int64_t, int64_t>> cases = {
      {FeedbackInfo::kStatusFailed, FeedbackInfo::kStatusFailed},
      {FeedbackInfo::kStatusSent, FeedbackInfo::kStatusSent},
      {FeedbackInfo::kStatusUploading, FeedbackInfo::kStatusFailed},
      {FeedbackInfo::kStatusNew, FeedbackInfo::kStatusNew},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Stamps "1" to "4" tell the rows apart without ids. The loop below relies on rows coming back
    // in this order, so that row i belongs to case i.
    ASSERT_TRUE(store.insertMessages(feedbackMessage("", std::to_string(i + 1), "u1", cases[i].first)));
  }
  ASSERT_TRUE(store.setUploadingMessageToFail());
  const auto messages = store.feedbackWithOwner("u1");
  ASSERT_TRUE(messages);
  ASSERT_EQ(messages->size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ((*messages)[i]->outgoingMessageStatus, cases[i].second) << "state " << cases[i].first;
  }
}

TEST_F(FeedbackSqliteTest, GuestIdsKeepTheFirstOneStored) {
  EXPECT_FALSE(store.insertSessionID(std::nullopt));
  EXPECT_EQ(store.sessionID(), std::nullopt);
  ASSERT_TRUE(store.insertSessionID(std::string("guest-a")));
  ASSERT_TRUE(store.insertSessionID(std::string("guest-b")));
  // Repeating a stored id succeeds too, and adding guest-b does not displace guest-a as the id
  // handed out.
  EXPECT_TRUE(store.insertSessionID(std::string("guest-a")));
  EXPECT_TRUE(store.sessionExists("guest-b"));
  EXPECT_EQ(store.sessionID(), "guest-a");
  // A second store on the same file sees the same device-wide id.
  FeedbackSqlite again;
  EXPECT_EQ(again.sessionID(), "guest-a");
}

TEST_F(FeedbackSqliteTest, TheNewestIdIsKeptPerOwner) {
  // An owner with nothing stored gets a record of empty strings, not an optional.
  const LastMessageStatus none = store.lastMessageID("u1");
  EXPECT_TRUE(none.messageID.empty());
  EXPECT_TRUE(none.owner.empty());

  ASSERT_TRUE(store.insertlastMessageID({"10", "u1"}));
  ASSERT_TRUE(store.insertlastMessageID({"12", "u1"}));
  EXPECT_EQ(store.lastMessageID("u1").messageID, "12");
  // The same id as another owner's newest is not stored a second time.
  store.insertlastMessageID({"12", "u2"});
  EXPECT_EQ(store.lastMessageID("u1").messageID, "12");
  EXPECT_TRUE(store.lastMessageID("u2").messageID.empty());
}

}  // namespace feedback_sqlite_test
