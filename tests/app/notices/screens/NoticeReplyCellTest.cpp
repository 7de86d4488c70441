// A reply row of the notice page: heights as a table asked without a cell, the
// viewer's addresses (a picture without size opens unchanged), the pinned mark and
// the sender's pin entries, the row's colours and reports, and a screenshot.
#include <gtest/gtest.h>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/notices/screens/page/NoticeReplyTableViewCell.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Clock.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace notice_reply_cell_test {

// Gives a moment before now as a string of whole milliseconds, the form of replyCreateTime. For 3
// minutes, 180 seconds are taken off before the result is multiplied by 1000; a negative argument
// gives a time in the future. The cast drops the fraction that to_string would print for a double.
std::string noticeReplyStamp(double minutesAgo) {
  return std::to_string(static_cast<int64_t>((Clock::nowSeconds() - minutesAgo * 60) * 1000));
}

std::shared_ptr<ReplyInfo> noticeReply(const std::string& id, const std::string& author, const std::string& text) {
  auto reply = std::make_shared<ReplyInfo>();
  reply->replyID = id;
  reply->topicID = "70001";
  // The author's name decides the id: 林晓 is 80001, the user the rows are shown to, and any other
  // name is 80003, somebody else.
  reply->createrID = author == "林晓" ? "80001" : "80003";
  reply->createrName = author;
  reply->replyContent = text;
  reply->replyFloor = "2楼";
  // A day old by default, so a reply does not count as fresh unless a test sets another time.
  reply->replyCreateTime = noticeReplyStamp(60 * 24);
  return reply;
}

// Writes each report of the row as one line of text in the order of arrival, so a whole series of
// actions can be compared with a single list.
class NoticeReplyReports : public NoticeReplyTableViewCellDelegate {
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
    // Just the first address is noted, and the check for an empty list comes before front(), which
    // must not be called on an empty vector.
    events.push_back("image " + std::to_string(index) + " " + (images.empty() ? "" : images.front()));
  }
  void didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>& reply,
                                                            int64_t index) override {
    events.push_back("praise " + reply->replyID + " " + std::to_string(index));
  }
  void topTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) override {
    events.push_back("pin " + reply->replyID);
  }
  void cancelTopTopicInTopicDetailViewCell(const std::shared_ptr<ReplyInfo>& reply) override {
    events.push_back("unpin " + reply->replyID);
  }
};

TEST(NoticeReplyCellTest, HeightsAndTheViewersAddresses) {
  UIDriver ui;  // 320 points at 2×: the small sizes
  const double cw = 320;
  // For a row of 320 the column W is 320 - 55 - 10 = 255, and the small size S is (255 - 6) / 3 =
  // 83.
  const double W = cw - 55 - 10, S = (W - 6) / 3;
  // The edit note is set in size 12, so this is the line height that it adds.
  const double line14 = getDefaultFontWithSize(12)->lineHeight();
  // Measures the text at the column's width, so the expected heights follow the font in use
  // instead of fixed numbers.
  const auto h = [&](const std::string& text, double size) { return GroupAPI::getStringHeight(text, size, false, W); };
  EXPECT_DOUBLE_EQ(NoticeReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(cw, true), W);
  EXPECT_DOUBLE_EQ(NoticeReplyTableViewCell::getTopicReplyImageWidthWithCellWidth(cw, false), S);

  auto bare = noticeReply("R1", "周以宁", "收到，谢谢老师");
  auto hinted = noticeReply("R2", "周以宁", "改过的回复");
  hinted->replyEditHint = "该回复于12-19编辑过";
  auto deleted = noticeReply("R3", "周以宁", "该回复已被删除");
  // The deleted reply carries an edit note too, which shows that the deletion suppresses the note
  // and not a missing text.
  deleted->replyEditHint = "该回复于12-19编辑过";
  deleted->isDelete = true;
  auto pictured = noticeReply("R4", "周以宁", "两张图");
  // The string between the two dictionaries must be skipped without shifting the others. At 2x the
  // first picture is 150 by 100 points and adds 100 + 10; the second would be 500 by 250, is
  // narrowed to 255 and adds 128 + 10, as 127.5 is rounded up.
  pictured->arrReplyImageList = std::make_shared<Json>(Json::array(
      {{{"litimg", "a"}, {"litWidth", 300}, {"litHeight", 200}}, "no entry", {{"litimg", "b"}, {"litWidth", 1000}, {"litHeight", 500}}}));
  auto threaded = noticeReply("R5", "周以宁", "主回复");
  auto sub = noticeReply("S1", "林晓", "同意");
  sub->replyLevel = 1;
  // This entry has no width or height: a sub-reply's pictures stand in a strip of fixed height, so
  // the row adds S + 8 = 91 without knowing their sizes.
  sub->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "c"}, {"imgUrl", "u"}}}));
  sub->replyEditHint = "改过";
  threaded->subReplyListArray = {sub};
  // The sub-reply is measured with the string the row builds for it, and in size 14, where the
  // top-level text has 16.
  const double subLine = h(NoticeReplyTableViewCell::getSubReplyStr(*sub, W), 14);

  struct Case {
    const char* name;
    std::shared_ptr<ReplyInfo> reply;
    double height;
  };
  for (const Case& c : std::vector<Case>{
           {"a bare reply: Y0 + text + 12", bare, 55 + h("收到，谢谢老师", 16) + 12},
           {"edit note", hinted, 55 + h("改过的回复", 16) + 12 + line14 + 2},
           {"deleted: no note", deleted, 55 + h("该回复已被删除", 16) + 12},
           {"two pictures, one entry no dictionary", pictured,
            55 + h("两张图", 16) + (100 + 10) + (std::ceil(W / 500 * 250) + 10) + 12},
           {"a sub-reply with a picture and a note", threaded,
            55 + h("主回复", 16) + (5 + 10 + subLine) + 12 + (S + 8) + (line14 + 2)}})
    EXPECT_DOUBLE_EQ(NoticeReplyTableViewCell::getTopicReplyCellHeight(*c.reply, cw, "80001"), c.height) << c.name;
  // The display sizes are written by the height calls above, so these checks have to follow the
  // loop. The second picture is still at index 2, as the string keeps its place.
  EXPECT_EQ((*pictured->arrReplyImageList)[0].value("pwidth", 0.0), 150) << "a 300-pixel picture shows 150 wide";
  EXPECT_EQ((*pictured->arrReplyImageList)[2].value("pwidth", 0.0), W) << "a wide one is narrowed to the column";

  struct Address {
    const char* url;
    const char* asked;
  };
  // The address is rewritten when it names a usable size: 1000 by 500 becomes 1280 by 640, since
  // 500 × 1280 / 1000 = 640. With a width of 0 or no size at all there is no ratio, and the
  // address stays as it is.
  for (const Address& c : std::vector<Address>{
           {"http://img.client.test/origin/a.jpg?rw=1000&rh=500", "http://img.client.test/1280_640f/a.jpg?rw=1000&rh=500"},
           {"http://img.client.test/origin/b.jpg?rw=0&rh=500", "http://img.client.test/origin/b.jpg?rw=0&rh=500"},
           {"http://img.client.test/origin/c.jpg", "http://img.client.test/origin/c.jpg"}}) {
    // The 7 after the dictionary is no picture entry and must not add an address.
    sub->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "t"}, {"imgUrl", c.url}}, 7}));
    EXPECT_EQ(NoticeReplyTableViewCell::viewerAddresses(*sub), std::vector<std::string>{c.asked}) << c.url;
  }
  sub->arrReplyImageList = std::make_shared<Json>(Json::array({{{"litimg", "t"}}}));
  // The entry still takes its place in the list, as an empty address.
  EXPECT_EQ(NoticeReplyTableViewCell::viewerAddresses(*sub), std::vector<std::string>{""})
      << "an entry without \"imgUrl\" opens nothing, and nothing divides by zero";
}

TEST(NoticeReplyCellTest, MarksMenusAndReports) {
  UIDriver ui;
  auto reports = std::make_shared<NoticeReplyReports>();
  // One row serves the whole test and is filled again and again, so anything left over from an
  // earlier reply would show up in the later checks.
  auto cell = NoticeReplyTableViewCell::create(320);
  cell->setDelegate(reports);
  // This index comes back as the last number of the praise and answer reports, as in "praise R1
  // 2".
  cell->replyIndex = 2;

  struct Fresh {
    const char* name;
    double minutesAgo;
    bool red;
  };
  // The case named 5 minutes uses 4.9, so that the time the test itself takes cannot push the
  // reply over the limit. A time in the future is not fresh, although its age is below the limit.
  for (const Fresh& c : std::vector<Fresh>{{"3 minutes", 3, true}, {"5 minutes", 4.9, true}, {"10 minutes", 10, false},
                                           {"in the future", -2, false}}) {
    auto reply = noticeReply("R1", "周以宁", "收到");
    reply->replyCreateTime = noticeReplyStamp(c.minutesAgo);
    cell->setReplyInfo(reply, "80001");
    const NSAttributedString shown = cell->timeLabel().attributedText();
    // A position of 0 means that the text begins with the floor and three spaces; the time
    // follows.
    ASSERT_EQ(shown.string().find("2楼   "), 0u) << c.name;
    // The last character belongs to the time, so its attributes tell whether the time is coloured.
    // hasAttributedText() comes first and keeps length() - 1 from being used on a label without
    // such text.
    const bool red = cell->timeLabel().hasAttributedText() &&
                     shown.attributesAtIndex(shown.length() - 1).count(NSForegroundColorAttributeName) > 0;
    EXPECT_EQ(red, c.red) << c.name;
  }

  // The pinned mark and the pin entries: only the sender pins.
  struct Pin {
    int64_t sendSign, replyTop;
    bool mark, top, cancelTop;
  };
  // All four combinations: the mark follows replyTop alone, while the menu needs sendSign 1 and
  // then offers pinning for an unpinned reply and unpinning for a pinned one.
  for (const Pin& c : std::vector<Pin>{{1, 0, false, true, false}, {1, 1, true, false, true},
                                       {0, 1, true, false, false}, {0, 0, false, false, false}}) {
    auto reply = noticeReply("R1", "周以宁", "收到");
    reply->replyTop = c.replyTop;
    // Set before setReplyInfo, which fills the row, so that the menu is built for the right kind
    // of user.
    cell->sendSign = c.sendSign;
    cell->setReplyInfo(reply, "80001");
    // The frames of the mark and the badge are compared below, so the layout must have run.
    cell->layoutIfNeeded();
    SCOPED_TRACE("sendSign " + std::to_string(c.sendSign) + " replyTop " + std::to_string(c.replyTop));
    EXPECT_EQ(!cell->topMark().isHidden(), c.mark);
    EXPECT_EQ(cell->contentLabel().copyLabel().flags().top, c.top);
    EXPECT_EQ(cell->contentLabel().copyLabel().flags().cancelTop, c.cancelTop);
    EXPECT_FALSE(cell->contentLabel().copyLabel().flags().deleting) << "another's reply";
    if (c.mark) {
      EXPECT_GT(cell->petalView().frame().origin.x, CGRectGetMaxX(cell->topMark().frame())) << "the badge after the mark";
    }
  }
  EXPECT_EQ(cell->topMark().titleForState(UIControlStateNormal), "置顶");

  // Rights: a granted delete reaches others' replies.
  cell->sendSign = 1;
  cell->userAuth = std::make_shared<UserAuthority>();
  // The granted right opens deletion of a reply by 80003 to the user 80001, but not editing, which
  // the next checks keep apart.
  cell->userAuth->operationAuth->deleteTopic = 1;
  cell->setReplyInfo(noticeReply("R1", "周以宁", "收到"), "80001");
  EXPECT_TRUE(cell->contentLabel().copyLabel().flags().deleting);
  EXPECT_FALSE(cell->contentLabel().copyLabel().flags().edit);
  // The rights are taken away again, so that the later delete flags depend on who wrote the reply.
  cell->userAuth.reset();

  auto reply = noticeReply("R1", "周以宁", "收到");
  reply->praiseCount = 3;
  reply->arrReplyImageList = std::make_shared<Json>(
      Json::array({{{"litimg", "http://img.client.test/t.jpg"}, {"litWidth", 300}, {"litHeight", 200}}}));
  auto sub = noticeReply("S1", "林晓", "同意");
  sub->replyLevel = 2;
  sub->replyToName = "周以宁";
  sub->replyToUid = "80003";
  sub->arrReplyImageList = std::make_shared<Json>(Json::array());
  // Five pictures are more than the strip can show, which makes the clipping visible in the checks
  // below.
  for (int n = 0; n < 5; ++n) sub->arrReplyImageList->push_back({{"litimg", "s" + std::to_string(n)}, {"imgUrl", "u"}});
  reply->subReplyListArray = {sub};
  cell->setReplyInfo(reply, "80001");
  EXPECT_EQ(cell->praiseButton().titleForState(UIControlStateNormal), "3");
  EXPECT_FALSE(cell->addFriendButton().isHidden()) << "a stranger";
  ASSERT_EQ(cell->imageViews().size(), 6u) << "one of the reply, five of the sub-reply (the strip clips to three)";
  EXPECT_TRUE(cell->imageViews()[0]->flags().top) << "the sender pins from a top-level picture";
  EXPECT_FALSE(cell->imageViews()[1]->flags().top);
  // The sub-reply is the user's own, yet deleting is not offered on its picture, because the
  // author that counts is 80003, who wrote the top-level reply.
  EXPECT_FALSE(cell->imageViews()[1]->flags().deleting) << "the sub-reply's pictures go with the top-level author";
  UIView* strip = cell->imageViews()[1]->superview();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->clipsToBounds());
  EXPECT_EQ(strip->tag(), NoticeReplyTableViewCell::kSubStripTag);
  // Index 0 is the reply's own picture, so index 4 is the fourth of the sub-reply. Its right edge
  // lies beyond the strip, which cuts it off.
  EXPECT_GT(CGRectGetMaxX(cell->imageViews()[4]->frame()), strip->bounds().size.width) << "the fourth is out of sight";
  ASSERT_EQ(cell->subReplyLabels().size(), 1u);
  EXPECT_EQ(cell->subReplyLabels().front()->copyLabel().text().find("林晓回复周以宁: 同意"), 0u);

  // From here on the order of the calls matters, as the list of events is compared as a whole. The
  // eleven actions leave ten events, because the one for 201 reports nothing.
  cell->praiseButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  cell->addSubReply(sub);
  cell->toReply();
  cell->deleteReply(sub);
  // Sub-replies are numbered from 200, so this one is S1, the first; the report is the same as
  // from deleteReply.
  cell->cancelSubReply(200);
  cell->cancelSubReply(201);  // no such sub-reply
  cell->didTriggerShowEventInGroupImageView(*cell->imageViews().front(), reply);
  cell->contentLabel().didPopMenuTopItemPressed(nullptr, 0);
  cell->didTriggerCancelTopTopicInGroupImageView(reply);
  cell->nameButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  UIButton* answered = nullptr;
  // The label holds a button over each name. The one at the left edge belongs to the author, so a
  // position above 0 picks out the person answered.
  for (const auto& child : cell->subReplyLabels().front()->subviews())
    if (auto* button = dynamic_cast<UIButton*>(child.get()); button && button->frame().origin.x > 0) answered = button;
  ASSERT_NE(answered, nullptr);
  answered->sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The last event has an id but an empty name: the button over the answered person passes on
  // replyToUid alone.
  EXPECT_EQ(reports->events, (std::vector<std::string>{"praise R1 2", "answer S1 2", "answer R1 2", "delete S1 70001",
                                                       "delete S1 70001", "image 0 http://img.client.test/t.jpg",
                                                       "pin R1", "unpin R1", "person 80003 周以宁", "person 80003 "}));

  // A deleted reply of a friend in a reused row; the user's own reply without praise.
  auto gone = noticeReply("R9", "周以宁", "该回复已被删除");
  gone->isDelete = true;
  gone->isMyFriend = true;
  // The row still holds six pictures and a sub-reply from before; after the reuse none of them may
  // remain.
  cell->prepareForReuse();
  cell->setReplyInfo(gone, "80001");
  EXPECT_TRUE(cell->praiseButton().isHidden());
  EXPECT_TRUE(cell->addFriendButton().isHidden());
  EXPECT_TRUE(cell->imageViews().empty());
  EXPECT_TRUE(cell->subReplyLabels().empty());
  // The text of a deleted reply is a mere notice, so copying is not offered and the colour is a
  // light grey.
  EXPECT_FALSE(cell->contentLabel().copyLabel().flags().copying);
  EXPECT_EQ(cell->contentLabel().copyLabel().textColor(), UIColor::colorWithRGB255(204, 204, 204));
  // The user's own reply allows deleting and editing although the granted rights are gone, and
  // offers no friend request to oneself.
  cell->setReplyInfo(noticeReply("R10", "林晓", "我的回复"), "80001");
  EXPECT_EQ(cell->praiseButton().titleForState(UIControlStateNormal), "") << "praise 0: an empty title";
  EXPECT_TRUE(cell->addFriendButton().isHidden());
  EXPECT_TRUE(cell->contentLabel().copyLabel().flags().deleting);
  EXPECT_TRUE(cell->contentLabel().copyLabel().flags().edit);
}

// Builds a short list the way a table would and takes a picture of it. The rows cover a fresh,
// pinned and praised reply with a thread, and a plain one by a friend with an edit note.
TEST(NoticeReplyCellTest, RowsWithSubRepliesAsThePageShowsThem) {
  UIDriver ui;
  const double width = ui.window().bounds().size.width;
  auto pinned = noticeReply("R1", "周以宁", "老师，周五的家长会几点开始？需要带什么材料吗？");
  pinned->replyTop = 1;
  pinned->praiseCount = 2;
  pinned->isPraise = true;
  pinned->replyFloor = "1楼";
  pinned->replyCreateTime = noticeReplyStamp(2);
  auto answer = noticeReply("S1", "林晓", "下午两点，带上成绩单就好。");
  answer->createrID = "80001";
  answer->replyLevel = 1;
  auto thanks = noticeReply("S2", "周以宁", "好的，谢谢老师");
  // Level 2 answers another sub-reply and names the person, while the level 1 reply above answers
  // the main reply, so both forms of the heading are in the picture.
  thanks->replyLevel = 2;
  thanks->replyToName = "林晓";
  thanks->replyToUid = "80001";
  pinned->subReplyListArray = {answer, thanks};
  auto plain = noticeReply("R2", "陈一鸣", "收到");
  plain->isMyFriend = true;
  plain->replyFloor = "2楼";
  plain->replyEditHint = "该回复于12-19 10:20编辑过";

  auto list = std::make_shared<UIView>(ui.window().bounds());
  list->setBackgroundColor(UIColor::colorWithRGB255(250, 250, 250));
  double y = 0;
  for (const auto& reply : {pinned, plain}) {
    auto cell = NoticeReplyTableViewCell::create(width);
    cell->sendSign = 1;
    // The height is asked before the row is filled and sets its frame; adding it to y puts the
    // next row directly below. A height that does not match the layout would show as an overlap or
    // a gap.
    const double height = NoticeReplyTableViewCell::getTopicReplyCellHeight(*reply, width, "80001");
    cell->setFrame(CGRectMake(0, y, width, height));
    cell->setReplyInfo(reply, "80001");
    cell->layoutIfNeeded();
    list->addSubview(cell);
    y += height;
  }
  ui.window().addSubview(list);
  // Gives the UI time to lay out and draw the rows before the picture is taken.
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("notices-rows-reply-cells.png")));
  list->removeFromSuperview();
}

}  // namespace notice_reply_cell_test
