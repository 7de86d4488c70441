// A reply row of the note page: heights as tables, picture sizes and the viewer's
// addresses, the sub-reply line, and the row's texts, colours, menus and reports.
#include <gtest/gtest.h>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/widgets/QMCopyableLabel.h"
#include "app/notes/screens/page/NoteReplyTableViewCell.h"
#include "platform/core/Clock.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/support/UIDriver.h"

namespace note_reply_cell_test {

// Gives the time as text in milliseconds since the epoch, the form replyCreateTime takes. For
// example 3 lies 180,000 ms back, and a negative value lies in the future.
std::string noteReplyStamp(double minutesAgo) {
  return std::to_string(static_cast<int64_t>((Clock::nowSeconds() - minutesAgo * 60) * 1000));
}

// The author's name decides the id: \"林晓\" becomes 80001, the user the tests pass as the viewer,
// and any other name becomes 80003. The reply is a day old, so tests that need a fresh one set the
// time themselves.
std::shared_ptr<ReplyInfo> noteReply(const std::string& id, const std::string& author, const std::string& text) {
  auto reply = std::make_shared<ReplyInfo>();
  reply->replyID = id;
  reply->topicID = "NOTE-1";
  reply->createrID = author == "林晓" ? "80001" : "80003";
  reply->createrName = author;
  reply->replyContent = text;
  reply->replyFloor = "2楼";
  reply->replyCreateTime = noteReplyStamp(60 * 24);
  return reply;
}

// Writes each report as one line of text in the order it comes, so a single comparison checks
// which reports were made, with what values, in what order, and that there were no others.
class NoteReplyReports : public NoteReplyTableViewCellDelegate {
 public:
  std::vector<std::string> events;
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) override {
    events.push_back("answer " + reply->replyID + " " + std::to_string(index));
  }
  void cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) override {
    events.push_back("delete " + replyId + " " + topicId);
  }
  void toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name, const std::string&) override {
    events.push_back("person " + uid + " " + name);
  }
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images, bool) override {
    // Keeps the tapped index and the first address; an empty list leaves the address blank instead
    // of reading past the end.
    events.push_back("image " + std::to_string(index) + " " + (images.empty() ? "" : images.front()));
  }
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t) override {
    events.push_back("praise " + reply->replyID);
  }
};

// Expected heights are built from the same text measuring the app uses, so the test checks how the
// parts add up and does not depend on a font's exact size.
TEST(NoteReplyCellTest, HeightsFollowTheTextPicturesHintsAndSubReplies) {
  UIDriver ui;  // 320 points at 2×: the small sizes
  const double cw = 320;
  // For a 320-point cell the text column W is 255 and a third of it, less the two gaps, gives D =
  // 83. The first is the width for a single picture, the second for the small squares.
  const double W = cw - 55 - 10, D = (W - 6) / 3;
  const double line14 = getDefaultFontWithSize(12)->lineHeight();
  const auto h = [&](const std::string& text, double size) { return GroupAPI::getStringHeight(text, size, false, W); };
  EXPECT_DOUBLE_EQ(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(cw, true), W);
  EXPECT_DOUBLE_EQ(NoteReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(cw, false), D);

  auto plain = noteReply("R1", "周以宁", "写得真好");
  auto hinted = noteReply("R2", "周以宁", "改过的回复");
  hinted->replyEditHint = "该回复于12-19编辑过";
  auto deleted = noteReply("R3", "周以宁", "该回复已被删除");
  deleted->replyEditHint = "该回复于12-19编辑过";
  // The hint is set on purpose: a deleted reply must not reserve a line for it, so its expected
  // height is the same sum as for a plain one.
  deleted->isDelete = true;
  auto pictured = noteReply("R4", "周以宁", "两张图");
  // The text entry between the two pictures must be skipped and add no height, while the pictures
  // keep their places 0 and 2 in the array.
  pictured->arrReplyImageList = std::make_shared<Json>(Json::array(
      {{{"litimg", "a"}, {"litWidth", 300}, {"litHeight", 200}}, "no entry", {{"litimg", "b"}, {"litWidth", 1000}, {"litHeight", 500}}}));
  auto threaded = noteReply("R5", "周以宁", "主回复");
  auto sub = noteReply("S1", "林晓", "同意");
  sub->replyLevel = 1;
  // This picture has no sizes, so it takes the square D, with 8 points of spacing in the expected
  // sum.
  sub->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "c"}, {"imgUrl", "u"}}}));
  sub->replyEditHint = "改过";
  threaded->subReplyListArray = {sub};
  const double subLine = h(NoteReplyTableViewCell::getSubReplyStr(*sub, W), 14);

  struct Case {
    const char* name;
    std::shared_ptr<ReplyInfo> reply;
    double height;
  };
  // Each height starts from 55 above the text and 12 below. Pictures count at half their pixels at
  // 2×: 300 × 200 gives 100 high, and 1000 × 500 would be 500 × 250 but is narrowed to 255, so
  // ceil(127.5) = 128. Each adds 10 for spacing.
  for (const Case& c : std::vector<Case>{
           {"plain", plain, 55 + h("写得真好", 16) + 12},
           {"edit hint", hinted, 55 + h("改过的回复", 16) + 12 + line14 + 2},
           {"deleted with a hint", deleted, 55 + h("该回复已被删除", 16) + 12},
           {"two pictures", pictured, 55 + h("两张图", 16) + (100 + 10) + (std::ceil(W / 500 * 250) + 10) + 12},
           {"a sub-reply with a picture and a hint", threaded,
            55 + h("主回复", 16) + (5 + 10 + subLine) + 12 + (D + 8) + (line14 + 2)}})
    EXPECT_DOUBLE_EQ(NoteReplyTableViewCell::getTopicReplyCellHeight(*c.reply, cw, "80001"), c.height) << c.name;
  // The height call writes the shown width into the reply's own picture entries, so these checks
  // work only after the loop above has measured the reply.
  const Json& first = (*pictured->arrReplyImageList)[0];
  EXPECT_EQ(first.value("pwidth", 0.0), 150) << "a 300-pixel picture shows 150 wide";
  EXPECT_EQ((*pictured->arrReplyImageList)[2].value("pwidth", 0.0), W) << "a wide one is narrowed to the column";
}

TEST(NoteReplyCellTest, TheSubReplyLineAndTheViewersAddresses) {
  UIDriver ui;  // 320 × 568 at 2×
  auto sub = noteReply("S1", "林晓", "同意");
  sub->replyLevel = 1;
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(sub->replyCreateTime));
  EXPECT_EQ(NoteReplyTableViewCell::getSubReplyStr(*sub, 265), "林晓: 同意  " + time);
  sub->replyToName = "周以宁";
  EXPECT_EQ(NoteReplyTableViewCell::getSubReplyStr(*sub, 265), "林晓回复周以宁: 同意  " + time);
  // At 60 points wide the line break takes the place of the two spaces. Finding it exactly at the
  // end of the text shows that no blanks are left before it.
  EXPECT_EQ(NoteReplyTableViewCell::getSubReplyStr(*sub, 60).find("\n" + time), std::string("林晓回复周以宁: 同意").size())
      << "the time on its own line when it does not fit";

  struct Case {
    const char* url;
    const char* asked;
  };
  // The origin folder is replaced by the size to ask for, and the query is kept. A picture of 1000
  // × 500 keeps its 2:1 shape as 1280 × 640; a zero or absent size gives 0_0f.
  for (const Case& c : std::vector<Case>{
           {"http://img.client.test/origin/a.jpg?rw=1000&rh=500", "http://img.client.test/1280_640f/a.jpg?rw=1000&rh=500"},
           {"http://img.client.test/origin/b.jpg?rw=0&rh=500", "http://img.client.test/0_0f/b.jpg?rw=0&rh=500"},
           {"http://img.client.test/origin/c.jpg", "http://img.client.test/0_0f/c.jpg"}}) {
    // The stray 7 is not a picture entry and must yield no address, hence the single one expected.
    // For a sub-reply the address comes from imgUrl and not from the thumbnail.
    sub->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "t"}, {"imgUrl", c.url}}, 7}));
    EXPECT_EQ(NoteReplyTableViewCell::viewerAddresses(*sub), std::vector<std::string>{c.asked}) << c.url;
  }
  auto top = noteReply("R1", "周以宁", "主回复");
  top->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "t1"}, {"imgUrl", "u1"}}}));
  EXPECT_EQ(NoteReplyTableViewCell::viewerAddresses(*top), std::vector<std::string>{"t1"}) << "a top-level reply's thumbnails";
}

TEST(NoteReplyCellTest, TheRowShowsTheReplyAndReportsItsTaps) {
  UIDriver ui;
  auto reports = std::make_shared<NoteReplyReports>();
  auto cell = NoteReplyTableViewCell::create(320);
  cell->setDelegate(reports);
  // The cell hands this index back in its reports; it is the 3 in \"answer S1 3\" below.
  cell->replyIndex = 3;

  struct Case {
    const char* name;
    double minutesAgo;
    bool red;
  };
  // One cell is reused for all three, so the red of the first must not stay on the next. A time in
  // the future has a negative age and must not pass for a fresh one.
  for (const Case& c : std::vector<Case>{{"3 minutes", 3, true}, {"10 minutes", 10, false}, {"in the future", -2, false}}) {
    auto reply = noteReply("R1", "周以宁", "写得真好");
    reply->replyCreateTime = noteReplyStamp(c.minutesAgo);
    cell->setReplyInfo(reply, "80001");
    const NSAttributedString shown = cell->timeLabel().attributedText();
    ASSERT_EQ(shown.string().find("2楼   "), 0u) << c.name;
    // Only the time of a fresh reply carries a colour of its own (the last character is the time's).
    const bool red = cell->timeLabel().hasAttributedText() &&
                     shown.attributesAtIndex(shown.length() - 1).count(NSForegroundColorAttributeName) > 0;
    EXPECT_EQ(red, c.red) << c.name;
  }

  auto reply = noteReply("R1", "周以宁", "写得真好");
  reply->praiseCount = 3;
  reply->isMyFriend = false;
  reply->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "http://img.client.test/t.jpg"}, {"litWidth", 300}, {"litHeight", 200}}}));
  auto sub = noteReply("S1", "林晓", "同意");
  sub->replyLevel = 1;
  sub->replyToName = "周以宁";
  // This uid is what the answered name's button reports further down.
  sub->replyToUid = "80003";
  reply->subReplyListArray = {sub};
  cell->setReplyInfo(reply, "80001");
  EXPECT_EQ(cell->praiseButton().titleForState(UIControlStateNormal), "3");
  EXPECT_FALSE(cell->praiseButton().isHidden());
  EXPECT_FALSE(cell->addFriendButton().isHidden()) << "a stranger";
  EXPECT_EQ(cell->imageViews().size(), 1u);
  EXPECT_EQ(cell->imageViews().front()->frame().size.width, 150);
  ASSERT_EQ(cell->subReplyLabels().size(), 1u);
  EXPECT_EQ(cell->subReplyLabels().front()->copyLabel().text().find("林晓回复周以宁: 同意"), 0u);

  // The actions run in the order of the expected events. Praise goes through the button itself,
  // while the next three call the cell's own methods, so no menu has to be opened.
  cell->praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  cell->addSubReply(sub);
  cell->deleteReply(sub);
  cell->didTriggerShowEventInGroupImageView(*cell->imageViews().front(), reply);
  // The answered name's button inside the sub-reply line sends its uid as text.
  UIButton* answered = nullptr;
  // The answered name stands after the author's, so a button that starts right of the line's edge
  // is the one wanted.
  for (const auto& child : cell->subReplyLabels().front()->subviews())
    if (auto* button = dynamic_cast<UIButton*>(child.get()); button && button->frame().origin.x > 0) answered = button;
  ASSERT_NE(answered, nullptr);
  answered->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(reports->events, (std::vector<std::string>{"praise R1", "answer S1 3", "delete S1 NOTE-1",
                                                       "image 0 http://img.client.test/t.jpg", "person 80003 "}));

  // A deleted reply of a friend, in a reused row: grey, no praise, no menu, no old pictures.
  auto gone = noteReply("R9", "周以宁", "该回复已被删除");
  gone->isDelete = true;
  gone->isMyFriend = true;
  // The same cell still holds the picture, sub-reply and praise count of the reply before, so the
  // empty lists below show that they were cleared and not merely unused.
  cell->prepareForReuse();
  cell->setReplyInfo(gone, "80001");
  EXPECT_TRUE(cell->praiseButton().isHidden());
  EXPECT_TRUE(cell->addFriendButton().isHidden());
  EXPECT_TRUE(cell->imageViews().empty());
  EXPECT_TRUE(cell->subReplyLabels().empty());
  EXPECT_EQ(cell->contentLabel().copyLabel().textColor(), UIColor::colorWithRGB255(204, 204, 204));

  // The user's own reply without praise: an empty title and no "+好友".
  auto mine = noteReply("R10", "林晓", "我的回复");
  // This time the cell is filled without prepareForReuse(), so setReplyInfo() alone has to replace
  // the deleted look. The friend button is hidden because the author is the viewer, 80001.
  cell->setReplyInfo(mine, "80001");
  EXPECT_EQ(cell->praiseButton().titleForState(UIControlStateNormal), "");
  EXPECT_TRUE(cell->addFriendButton().isHidden());
}

}  // namespace note_reply_cell_test
