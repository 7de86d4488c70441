/*
 * Makes a ChatMorePanel whose host consists of plain callbacks and checks what the panel hands
 * them after notes, resources or a notice were chosen. The callbacks write to the fixture's
 * fields, so a test calls the panel and reads hints_, sent_ and backToChat_ straight afterwards,
 * without waiting. The group and the course also come through callbacks, so group_ and course_
 * have to be set before the panel is asked for members or page data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/screens/ChatMorePanel.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/kits/chat/EMGroup.h"
#include "tests/app/foundation/StoreTestHome.h"

// The more panel's answers with no screen: which cards go out, in what order, and
// what the pages are told of the chat.
namespace chat_more_items_test {

class ChatMoreItemsTest : public ::testing::Test {
 protected:
  // The id given here is the one that turns up as the user's own entry in the member lists below.
  void SetUp() override { StoreTestHome::signIn("80001", ""); }
  // The attachment maker is set on NewNoteTool itself and not on a panel, so it would stay in
  // place for the next test.
  void TearDown() override { NewNoteTool::setAttachmentMaker({}); }

  // Type 0 is a single chat and 1 a group. The callbacks hold the fixture by pointer, so a panel
  // must not be used after its test.
  std::shared_ptr<ChatMorePanel> panel(const std::string& chatter, int type) {
    ChatMorePanel::Host host;
    host.chatter = chatter;
    host.conversationType = type;
    host.group = [this] { return group_; };
    host.course = [this] { return course_; };
    host.hint = [this](const std::string& text) { hints_.push_back(text); };
    host.sendCards = [this](const Json& cards) { sent_.push_back(cards); };
    host.backToChat = [this] { ++backToChat_; };
    return ChatMorePanel::make(std::move(host));
  }
  static std::shared_ptr<QMResInfo> resource(const std::string& category, const std::string& json) {
    auto made = std::make_shared<QMResInfo>();
    made->cateIdStr = category;
    made->resJsonContent = json;
    return made;
  }

  StoreTestHome home_;
  std::shared_ptr<EMGroup> group_;
  std::shared_ptr<ChatCourse> course_;
  std::vector<std::string> hints_;
  // One entry for each call of sendCards, and each entry is an array of cards: sent_[0][1] is the
  // second card of the first batch.
  std::vector<Json> sent_;
  int backToChat_ = 0;
};

TEST_F(ChatMoreItemsTest, PickedNotesGoAsOneBatchInOrderAndSevenAreTooMany) {
  // The maker returns an array with one card for a note. The panel has to join these arrays into
  // one flat batch, which is why five picked items are expected as five entries. Notebooks do not
  // take their card from here.
  NewNoteTool::setAttachmentMaker([](NoteInfo& note) {
    return Json::array({{{"attachmentType", 2}, {"att_note", {{"cid", note.noteCid}, {"title", note.title}}}}});
  });
  const auto note = [](const std::string& cid) {
    auto made = std::make_shared<NoteInfo>();
    made->noteCid = cid;
    // An item holds either a note or a notebook; the other pointer is null and tells the panel
    // which kind it has.
    return NotePickerItem{made, nullptr};
  };
  const auto notebook = [](const std::string& cid) {
    auto made = std::make_shared<NoteFileInfo>();
    made->fileCid = cid;
    return NotePickerItem{nullptr, made};
  };
  auto more = panel("bob", 0);
  // Too many notes are refused as a whole: the hint appears and not even the first few are sent.
  more->popToUpperViewControllerWithAllSelectedArray(std::vector<NotePickerItem>(7, note("s")));
  EXPECT_EQ(hints_, std::vector<std::string>{ChatMorePanel::kTooManyNotes});
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(backToChat_, 0) << "the picker stays";

  more->popToUpperViewControllerWithAllSelectedArray({note("1"), notebook("b1"), note("2"), notebook("b2"), note("3")});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(backToChat_, 1);
  ASSERT_EQ(sent_[0].size(), 5u);
  const std::vector<std::string> order{"1", "b1", "2", "b2", "3"};
  for (size_t i = 0; i < order.size(); ++i) {
    // Ids that begin with b are notebooks. For i = 1 the id is "b1", so type 10 and att_notebook
    // are expected; for i = 2 it is "2", so type 2 and att_note.
    const bool book = order[i][0] == 'b';
    EXPECT_EQ(sent_[0][i]["attachmentType"], book ? 10 : 2) << i;
    EXPECT_EQ(sent_[0][i][book ? "att_notebook" : "att_note"]["cid"], order[i]) << i;
  }
}

TEST_F(ChatMoreItemsTest, ResourcesGiveTheirFirstCardAndANoticeGoesAsADiscussion) {
  auto more = panel("bob", 0);
  // Same rule as for notes, but with its own hint text.
  more->didTriggerSelectConfirmEventWithArrData(std::vector<std::shared_ptr<QMResInfo>>(7, resource("100000004", "{}")));
  EXPECT_EQ(hints_, std::vector<std::string>{ChatMorePanel::kTooManyResources});
  EXPECT_TRUE(sent_.empty());

  more->didTriggerSelectConfirmEventWithArrData(
      {resource("100000004", R"({"appname":"日报"})"), nullptr,
       resource("100000006", R"({"appname":"期刊A","appurl":"http://127.0.0.1:1/j"})"), resource("100000017", "")});
  ASSERT_EQ(sent_.size(), 1u);
  ASSERT_EQ(sent_[0].size(), 1u) << "a daily without a card, an empty collection item and a hole give nothing";
  // Only the third of the four entries gives a card. Its appname becomes the subjectTitle, and the
  // null entry before it is passed over.
  EXPECT_EQ(sent_[0][0]["attachmentType"], 6);
  EXPECT_EQ(sent_[0][0]["att_subject"]["subjectTitle"], "期刊A");

  // A null notice sends nothing, so the count stays where the resources left it.
  more->didPublishWithNotice(nullptr);
  EXPECT_EQ(sent_.size(), 1u);
  auto notice = std::make_shared<NoticeInfo>();
  notice->noticeId = "notice-1";
  notice->title = "第三章讨论";
  more->didPublishWithNotice(notice);
  ASSERT_EQ(sent_.size(), 2u);
  ASSERT_EQ(sent_[1].size(), 1u);
  EXPECT_EQ(sent_[1][0]["attachmentType"], 8);
  // The tag is what marks the notice card as a discussion. It goes out as a batch of its own with
  // one card.
  EXPECT_EQ(sent_[1][0]["att_notice"]["tag"], "topicDiscuss");
}

// The members a page or the composer is told of, by kind of chat.
TEST_F(ChatMoreItemsTest, ThePagesGetTheChatsMembersAndACourseChatsCourse) {
  group_ = std::make_shared<EMGroup>("g1");
  // The list already contains the user's own id, 80001, so the group cases expect it once and in
  // the group's order.
  group_->setOccupants({"80001", "a", "b"});
  struct Case {
    const char* name;
    std::string chatter;
    int type;
    bool course;
    std::vector<std::string> members;
  };
  // In a single chat the other person comes first and the user second. A group gives its occupants
  // as they are, with or without a course. Another type gives nobody, even though group_ is set.
  for (const Case& c : std::vector<Case>{{"single", "bob", 0, false, {"bob", "80001"}},
                                         {"group", "g1", 1, false, {"80001", "a", "b"}},
                                         {"course group", "g1", 1, true, {"80001", "a", "b"}},
                                         {"other kind", "x", 2, false, {}}}) {
    // Cleared for each case, since otherwise the course of the third case would still be there in
    // the fourth.
    course_.reset();
    if (c.course) {
      course_ = std::make_shared<ChatCourse>();
      // The signs &, = and + have a meaning of their own in form data, so this name shows whether
      // the course information arrives unharmed.
      course_->coursename = "A&B=C+D";
    }
    auto more = panel(c.chatter, c.type);
    EXPECT_EQ(more->getChatOccupants4Notice(), c.members) << c.name;
    // The value under "data" is itself JSON written as a string, so it has to be parsed a second
    // time.
    const Json data = Json::parse(more->webAppPostValues()["data"].get<std::string>());
    ASSERT_EQ(data["uids"].size(), c.members.size()) << c.name;
    for (size_t i = 0; i < c.members.size(); ++i) EXPECT_EQ(data["uids"][i]["uid"], c.members[i]) << c.name;
    EXPECT_EQ(data["chatid"], c.chatter) << c.name;
    EXPECT_EQ(data["general"], c.course ? 1 : 0) << c.name;
    // Outside course chats the key is absent, not null.
    EXPECT_EQ(data.contains("courseInfo"), c.course) << c.name;
    if (c.course) { EXPECT_EQ(data["courseInfo"]["coursename"], "A&B=C+D") << c.name; }
  }
  // The host's callback now returns a null group, which has to give an empty list.
  group_.reset();
  EXPECT_TRUE(panel("g1", 1)->getChatOccupants4Notice().empty()) << "a group not known yet";
}

}  // namespace chat_more_items_test
