// The reply row: heights against the laid-out row, the header's marks, deleted
// replies, sub-replies and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/screens/topic/TopicReplyRowSizes.h"
#include "app/group/screens/topic/TopicReplyTableViewCell.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds single reply rows without the topic page and checks that the height TopicReplyRowSizes
// computes agrees with where TopicReplyTableViewCell really ends its layout. The helpers make a
// plain reply that a test then changes, and the fixture's row() sizes, fills and lays out a cell
// for it. Several tests give the same cell a second reply, to show that nothing of the first stays
// behind. The last ones cover picture sizes, full-picture addresses, and thumbnails loaded from a
// fake mirror host.
constexpr const char* kReplyTestMe = "me";

// Milliseconds since the epoch as text, the form the services use for creation times. A negative
// argument gives a time in the future.
std::string replyTestStamp(double minutesAgo) {
  return std::to_string(static_cast<long long>((Clock::nowSeconds() - minutesAgo * 60) * 1000));
}

// A plain reply by someone other than the signed-in user, two hours old, so neither the author's
// menu nor the red time applies unless a test asks for it.
std::shared_ptr<ReplyInfo> replyTestReply(const std::string& id, const std::string& text) {
  auto reply = std::make_shared<ReplyInfo>();
  reply->replyID = id;
  reply->topicID = "t1";
  reply->createrID = "u2";
  reply->createrName = "李同学";
  reply->replyContent = text;
  reply->replyFloor = "3楼";
  reply->replyCreateTime = replyTestStamp(120);
  return reply;
}

// The litWidth and litHeight values are the pixels from which the display size is worked out; the
// full address carries its own size as rw and rh. The number n goes into both addresses, so each
// picture can be told apart.
Json replyTestPicture(int n, int width = 600, int height = 450) {
  return {{"litimg", "http://127.0.0.1:1/lit/" + std::to_string(n) + ".png"},
          {"imgUrl", "http://127.0.0.1:1/origin/" + std::to_string(n) + ".png?rw=1200&rh=900"},
          {"litWidth", width},
          {"litHeight", height}};
}

// A real PNG of 40 × 30 pixels, because the thumbnail test needs bytes that decode to an image.
std::string replyTestPng() {
  const auto bytes = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(40, 30));
  return std::string(bytes.begin(), bytes.end());
}

// Replaces any earlier list and numbers the pictures from 0, so the picture at index i has the
// thumbnail path /lit/i.png.
void replyTestPictures(ReplyInfo& reply, int count) {
  reply.arrReplyImageList = std::make_shared<Json>(Json::array());
  for (int i = 0; i < count; ++i) reply.arrReplyImageList->push_back(replyTestPicture(i));
}

// The delegate that keeps what it heard.
class ReplyTestDelegate : public TopicReplyTableViewCellDelegate {
 public:
  void addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>&, int64_t) override {}
  void cancelReplyInTopicReplyTableViewCell(const std::string&, const std::string&) override {}
  void toShowUserDetailInfoWithUid(const std::string&, const std::string&, const std::string&) override {}
  void topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                            bool show) override {
    tappedIndex = index;
    tappedImages = images;
    shown = show;
  }
  // Starts at -1 so that a tap on the first picture, index 0, differs from no tap at all.
  int64_t tappedIndex = -1;
  std::vector<std::string> tappedImages;
  bool shown = false;
};

class TopicReplyTableViewCellTest : public ::testing::Test {
 protected:
  void SetUp() override { StoreTestHome::signIn(kReplyTestMe, ""); }

  // A row as the page makes it, filled and laid out at its own height.
  std::shared_ptr<TopicReplyTableViewCell> row(const std::shared_ptr<ReplyInfo>& reply, const std::string& orderId = "") {
    // The opened-at id and the frame are set before the reply, so both are in place when the row
    // is filled. The frame takes its height from TopicReplyRowSizes, as in a real list, and
    // layoutIfNeeded lays the row out at once so that a test can read the frames.
    auto cell = TopicReplyTableViewCell::create(320, "ReplyCell");
    cell->setDelegate(delegate);
    cell->setOrderReplyId(orderId);
    const double height = TopicReplyRowSizes::getTopicReplyCellHeight(*reply, 320, kReplyTestMe);
    cell->setFrame(CGRectMake(0, 0, 320, height));
    cell->setReplyInfo(reply, kReplyTestMe);
    cell->layoutIfNeeded();
    return cell;
  }

  StoreTestHome home_;
  UIDriver ui;  // 320 × 568 at scale 2: the smaller sizes
  std::shared_ptr<ReplyTestDelegate> delegate = std::make_shared<ReplyTestDelegate>();
};

// Small screens: T 10, A 35, S 10, E 2, W = 320 − 55 − 10, P = (W − 6) / 3.
constexpr double kReplyT = 10, kReplyA = 35, kReplyS = 10, kReplyE = 2, kReplyW = 255, kReplyP = (255.0 - 6) / 3;

// Height of a text in the 255-point column, which replies and sub-replies share. Measuring with
// the app's own function keeps the expected sums independent of the font's exact metrics.
double replyTestText(const std::string& text, double size) {
  return GroupAPI::getStringHeight(text, size, false, kReplyW);
}
// The edit note is taken as a single line of 12-point italic.
double replyTestNote() { return UIFont::italicSystemFontOfSize(12)->lineHeight(); }

}  // namespace

// Every height is the Part's sum, and the laid-out row ends 12 points above it.
TEST_F(TopicReplyTableViewCellTest, HeightsAddUpAndMatchTheLaidOutRow) {
  struct Case {
    const char* name;
    std::function<void(ReplyInfo&)> make;
    // A plain reply comes to 10 + 35 + 10 + text + 12, so its own entry here is 0 and the other
    // cases list only what they add.
    double expected;  // beyond T + A + S + text + 12
  };
  auto sub = [](const std::string& text) {
    auto s = replyTestReply("s1", text);
    s->createrName = "王同学";
    return s;
  };
  // A sub-reply is drawn as one string of author, text and time. Only its height goes into the
  // sums, so it does not matter that each case builds a sub-reply of its own.
  const std::string subText = TopicReplyRowSizes::getSubReplyStr(*sub("好的"), kReplyW);
  const Case cases[] = {
      {"plain", [](ReplyInfo&) {}, 0},
      {"edit note", [](ReplyInfo& r) { r.replyEditHint = "该评论已被作者修改"; }, replyTestNote() + kReplyE},
      {"deleted with a note: no note", [](ReplyInfo& r) {
         r.replyEditHint = "该评论已被作者修改";
         r.isDelete = true;
       }, 0},
      {"a sub-reply", [&](ReplyInfo& r) { r.subReplyListArray = {sub("好的")}; },
       5 + kReplyS + replyTestText(subText, 14)},
      {"a sub-reply with pictures", [&](ReplyInfo& r) {
         // Two pictures take one strip, (255 - 6) / 3 = 83 points high, and 8 points below it; the
         // strip's height does not grow with the number of pictures.
         auto s = sub("好的");
         replyTestPictures(*s, 2);
         r.subReplyListArray = {s};
       }, 5 + kReplyS + replyTestText(subText, 14) + kReplyP + 8},
      {"a sub-reply with a note", [&](ReplyInfo& r) {
         auto s = sub("好的");
         s->replyEditHint = "已修改";
         r.subReplyListArray = {s};
       }, 5 + kReplyS + replyTestText(subText, 14) + replyTestNote() + kReplyE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = replyTestReply("r1", "馆里的咖啡角换了新桌子");
    c.make(*reply);
    // Measures the text as the row shows it, which need not be the raw content, and at 16 points
    // in every case, the deleted one included.
    const double text = replyTestText(TopicReplyRowSizes::getReplyContentWithInfo(*reply), 16);
    const double height = TopicReplyRowSizes::getTopicReplyCellHeight(*reply, 320, kReplyTestMe);
    EXPECT_NEAR(height, kReplyT + kReplyA + kReplyS + text + 12 + c.expected, 0.01);
    auto cell = row(reply);
    EXPECT_DOUBLE_EQ(cell->contentLabel().frame().origin.y, kReplyT + kReplyA + kReplyS);
    // Ties the two sides together: the height is computed before a cell exists, so a change to the
    // layout alone would cut rows off or leave gaps under them.
    EXPECT_NEAR(cell->laidOutBottom() + 12, height, 0.01);
    // One request for each picture address the row collected, and none for a row without pictures.
    EXPECT_EQ(cell->imageRequests().count(), cell->arrImageUrl().size());
  }
  // No pictures: no thumbnail is asked for.
  EXPECT_EQ(row(replyTestReply("r1", "一句话"))->imageRequests().count(), 0u);
}

// A sub-reply whose time does not fit on its last line puts it on a line of its own.
TEST_F(TopicReplyTableViewCellTest, ASubReplyTimeThatDoesNotFitTakesALineOfItsOwn) {
  auto s = replyTestReply("s1", "");
  s->createrName = "王同学";
  const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(s->replyCreateTime));
  // Lengthen the text until the time no longer fits after it.
  std::string content = "好";
  // Adds one character at a time until appending the time makes the text taller, which means the
  // time has wrapped. Finding the length this way avoids fixing a count that depends on the font.
  // The limit of 200 only keeps the loop finite.
  for (int i = 0; i < 200; ++i) {
    s->replyContent = content;
    const std::string plain = "王同学: " + TopicReplyRowSizes::getReplyContentWithInfo(*s);
    if (replyTestText(plain + "  " + time, 14) > replyTestText(plain, 14)) break;
    content += "好";
  }
  const std::string shown = TopicReplyRowSizes::getSubReplyStr(*s, kReplyW);
  // The line break before the time is put in by getSubReplyStr itself; without it the time could
  // be split across two lines.
  ASSERT_NE(shown.find("\n" + time), std::string::npos) << shown;
  auto reply = replyTestReply("r1", "主回复");
  reply->subReplyListArray = {s};
  auto cell = row(reply);
  ASSERT_EQ(cell->subReplyLabels().size(), 1u);
  const double withTime = replyTestText(shown, 14);
  EXPECT_GT(withTime, replyTestText("王同学: " + content + " ", 14));
  // The label has to be as high as the text including the extra line, and the row's total height
  // has to count that line too.
  EXPECT_NEAR(cell->subReplyLabels()[0]->frame().size.height, withTime, 0.01);
  EXPECT_NEAR(cell->laidOutBottom() + 12, TopicReplyRowSizes::getTopicReplyCellHeight(*reply, 320, kReplyTestMe),
              0.01);
  // A short one keeps it on its line.
  s->replyContent = "好";
  EXPECT_EQ(TopicReplyRowSizes::getSubReplyStr(*s, kReplyW), "王同学: 好   " + time);
}

TEST_F(TopicReplyTableViewCellTest, TheLastFiveMinutesAreRedAndNothingElse) {
  struct Case {
    double minutesAgo;
    bool red;
  };
  // Five minutes is still red and six is not. A time two minutes ahead, as a clock running behind
  // the service would show, is not red either.
  for (const Case& c : {Case{3, true}, Case{5, true}, Case{6, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.minutesAgo);
    auto reply = replyTestReply("r1", "刚刚");
    reply->replyCreateTime = replyTestStamp(c.minutesAgo);
    auto cell = row(reply);
    const NSAttributedString text = cell->timeLabel().attributedText();
    const std::string time = GroupAPI::getTimeByGroupTimeForm(Json(reply->replyCreateTime));
    ASSERT_EQ(text.string(), "3楼   " + time);
    // Reads the colour at the last character, which belongs to the time; the floor in front of it
    // is part of the same string. The lookup may give no colour at all, and that counts as not
    // red.
    const NSAttributeValue* colour =
        text.attributeAtIndex(NSForegroundColorAttributeName, text.length() - 1);
    const bool red = colour && std::holds_alternative<UIColor>(*colour) &&
                     std::get<UIColor>(*colour) == UIColor::colorWithRed(1, 0.2, 0.2);
    EXPECT_EQ(red, c.red);
  }
}

TEST_F(TopicReplyTableViewCellTest, ADeletedReplyHidesPraiseAndNoteAndOffersNoMenu) {
  auto reply = replyTestReply("r1", "这条已删除");
  // The reply is the user's own and has a note, so only the deletion can explain the missing menu
  // and the hidden note.
  reply->createrID = kReplyTestMe;
  reply->replyEditHint = "该评论已被作者修改";
  reply->isDelete = true;
  replyTestPictures(*reply, 1);
  auto cell = row(reply);
  EXPECT_TRUE(cell->praiseButton().isHidden());
  EXPECT_TRUE(cell->editNoteLabel().isHidden());
  const QMEditMenuFlags& menu = cell->contentLabel().copyLabel().flags();
  EXPECT_FALSE(menu.copying || menu.deleting || menu.edit || menu.report);
  EXPECT_EQ(cell->contentLabel().copyLabel().textColor(), UIColor::colorWithWhite(0.8));
  EXPECT_DOUBLE_EQ(cell->contentLabel().copyLabel().font()->pointSize(), 14);
  EXPECT_EQ(cell->arrImageView().size(), 1u) << "its pictures still show";

  // The same row given a living reply of the user: the author's menu, no "+好友".
  auto mine = replyTestReply("r2", "我的回复");
  mine->createrID = kReplyTestMe;
  // Fills the same cell again, as a list does when it reuses rows. Everything the deleted reply
  // switched off has to be switched on again by the fill.
  cell->setReplyInfo(mine, kReplyTestMe);
  EXPECT_FALSE(cell->praiseButton().isHidden());
  const QMEditMenuFlags& own = cell->contentLabel().copyLabel().flags();
  EXPECT_TRUE(own.copying && own.deleting && own.edit && own.report);
  EXPECT_TRUE(cell->addFriendBtn().isHidden()) << "the author sees no +好友 even when not a friend";
  auto other = replyTestReply("r3", "别人的回复");
  cell->setReplyInfo(other, kReplyTestMe);
  EXPECT_FALSE(cell->addFriendBtn().isHidden());
  EXPECT_EQ(cell->addFriendBtn().titleForState(UIControlStateNormal).value_or(""), "+好友");
  // The record is changed in place, and the row follows only when it is given the reply again.
  other->isMyFriend = true;
  cell->setReplyInfo(other, kReplyTestMe);
  EXPECT_TRUE(cell->addFriendBtn().isHidden());
}

TEST_F(TopicReplyTableViewCellTest, APetalBadgeDoesNotOutliveItsReply) {
  auto badged = replyTestReply("r1", "有花");
  badged->petalInfo = std::make_shared<PetalInfo>();
  badged->petalInfo->starCount = 2;
  auto cell = row(badged);
  EXPECT_FALSE(cell->petalView().isHidden());
  // Two stars of 15.6 points each and 31 points around them: 62.2.
  EXPECT_DOUBLE_EQ(cell->petalView().frame().size.width, 2 * 15.6 + 31);
  cell->setReplyInfo(replyTestReply("r2", "没花"), kReplyTestMe);
  EXPECT_TRUE(cell->petalView().isHidden());
}

TEST_F(TopicReplyTableViewCellTest, TheFloorOpenedAtHighlightsOnlyThatSubReply) {
  auto reply = replyTestReply("r1", "主回复");
  for (const char* id : {"s1", "s2", "s3"}) {
    auto s = replyTestReply(id, std::string("子回复") + id);
    // Each sub-reply gets a picture so that it has a strip, since the highlight covers the strip
    // as well as the label.
    replyTestPictures(*s, 1);
    reply->subReplyListArray.push_back(s);
  }
  auto cell = row(reply, "s2");
  ASSERT_EQ(cell->subReplyLabels().size(), 3u);
  const UIColor grey = UIColor::colorWithWhite(0.949);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const bool lit = i == 1;
    EXPECT_EQ(cell->subReplyLabels()[i]->backgroundColor() == grey, lit);
    // Strips are found by tag, kSubStripTag plus the position of the sub-reply, so sub-reply s2
    // has the tag with 1 added.
    UIView* strip = cell->contentView().viewWithTag(static_cast<long>(TopicReplyTableViewCell::kSubStripTag + i));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->backgroundColor() == grey, lit);
  }
}

// Pictures: display sizes, the strip of three, the full-picture addresses.
TEST_F(TopicReplyTableViewCellTest, PicturesAreSizedStrippedAndHandedOnInFull) {
  // 1200 × 900 px at scale 2 in a 286-point column: 286 × 215.
  Json entries = Json::array({replyTestPicture(0, 1200, 900), replyTestPicture(1, 200, 100), "not a picture"});
  // The sizes are written into the entries, which is why they are passed by pointer. 1200 × 900
  // pixels are 600 × 450 points, too wide for the column, so 286 wide and 286 × 900 / 1200 =
  // 214.5, rounded up to 215. The small one keeps its 100 × 50. The entry that is no object adds
  // nothing.
  const double height = TopicReplyRowSizes::getImageBgrHeightWithArrImageInfo(&entries, 286);
  EXPECT_DOUBLE_EQ(entries[0]["pwidth"].get<double>(), 286);
  EXPECT_DOUBLE_EQ(entries[0]["pheight"].get<double>(), 215);
  EXPECT_DOUBLE_EQ(entries[1]["pwidth"].get<double>(), 100);
  // Each picture counts its height and a gap of 10: 215 + 10 + 50 + 10 = 285.
  EXPECT_DOUBLE_EQ(height, 215 + kReplyS + 50 + kReplyS);

  // A sub-reply with five pictures shows three inside its strip and loads five.
  auto reply = replyTestReply("r1", "主回复");
  auto five = replyTestReply("s1", "五张");
  replyTestPictures(*five, 5);
  reply->subReplyListArray = {five};
  auto cell = row(reply);
  ASSERT_EQ(cell->arrImageView().size(), 5u);
  EXPECT_EQ(cell->imageRequests().count(), 5u);
  UIView* strip = cell->contentView().viewWithTag(TopicReplyTableViewCell::kSubStripTag);
  ASSERT_NE(strip, nullptr);
  // Five views exist but only three fit: 3 × 83 + 2 × 3 = 255. Clipping is what keeps the fourth
  // and fifth from showing outside the strip.
  EXPECT_TRUE(strip->clipsToBounds());
  int inside = 0;
  for (const auto& view : cell->arrImageView())
    if (view->frame().origin.x + view->frame().size.width <= strip->bounds().size.width + 0.01) ++inside;
  EXPECT_EQ(inside, 3);

  // A tap on the second of three sends 1 and the three full addresses.
  auto three = replyTestReply("r2", "三张");
  replyTestPictures(*three, 3);
  auto threeRow = row(three);
  ASSERT_EQ(threeRow->arrImageView().size(), 3u);
  // Calls the tap handler directly. The index sent is the picture's place in the reply's list,
  // counted from 0, and all the addresses go along so that a viewer can page through them.
  threeRow->didTriggerShowEventInGroupImageView(*threeRow->arrImageView()[1], three);
  EXPECT_EQ(delegate->tappedIndex, 1);
  ASSERT_EQ(delegate->tappedImages.size(), 3u);
  EXPECT_TRUE(delegate->shown);
  EXPECT_EQ(delegate->tappedImages[2], TopicReplyRowSizes::getRatioImageUrlWithOriginUrl(
                                           (*three->arrReplyImageList)[2]["imgUrl"].get<std::string>(), 2));
}

TEST(TopicReplyRatioUrl, FitsTheFullPictureToTwoScreens) {
  // Made here and not by a fixture, because the expected sizes depend on this larger screen.
  UIDriver ui{DeviceProfile::iPhone6()};  // 375 × 667 at scale 2
  struct Case {
    const char* url;
    const char* expected;
  };
  // Two screen widths in pixels are 375 × 2 × 2 = 1500, and 1500 × 800 / 1000 = 1200 keeps the
  // shape. Without rw and rh both numbers are 0. An address without the /origin/ part comes back
  // unchanged.
  const Case cases[] = {
      {"http://h/origin/a.jpg?rw=1000&rh=800", "http://h/1500_1200f/a.jpg?rw=1000&rh=800"},
      {"http://h/origin/a.jpg", "http://h/0_0f/a.jpg"},
      {"http://h/big/a.jpg?rw=1000&rh=800", "http://h/big/a.jpg?rw=1000&rh=800"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TopicReplyRowSizes::getRatioImageUrlWithOriginUrl(c.url, 2), c.expected) << c.url;
  // The column of a 375-point row is 286 wide.
  EXPECT_DOUBLE_EQ(TopicReplyRowSizes::getTopicReplyImageWidthWithCellWidth(375, true), 286);
}

// A thumbnail on the primary host is asked and cached on the mirror; a failed one
// keeps its placeholder.
TEST_F(TopicReplyTableViewCellTest, ThumbnailsComeFromTheMirrorHost) {
  FakeService mirror;
  // The first host is the one in the thumbnails' addresses, so each request for them has to be
  // turned to the mirror.
  SettingsOverride hosts{Json{{"serviceHosts",
                               {{"groupImageHost", "http://127.0.0.1:1"}, {"groupImageMirrorHost", mirror.baseUrl()}}}}};
  mirror.on("/lit/0.png", FakeService::Answer{200, replyTestPng(), "image/png"});
  mirror.onText("/lit/1.png", "gone", 404);
  // A picture left in memory under the same key would be shown without a request, and the count of
  // one below would fail.
  ImageCache::sharedImageCache().clearMemory();
  auto reply = replyTestReply("r1", "两张");
  replyTestPictures(*reply, 2);
  auto cell = row(reply);
  // Waits until no request is open, whether it succeeded or failed, because the second picture
  // ends with a 404.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->imageRequests().unsettled() == 0; }, 20));
  EXPECT_EQ(mirror.requestsTo("/lit/0.png").size(), 1u);
  // The cache key is the mirror's address, not the one written in the reply, so a lookup by the
  // reply's own address would miss it.
  EXPECT_TRUE(ImageCache::sharedImageCache().imageForKey(mirror.baseUrl() + "/lit/0.png"));
  EXPECT_TRUE(cell->arrImageView()[0]->image());
  EXPECT_EQ(cell->arrImageView()[0]->viewWithTag(TopicThumbnailRequests::kPlaceholderTag), nullptr);
  EXPECT_FALSE(cell->arrImageView()[1]->image());
  EXPECT_NE(cell->arrImageView()[1]->viewWithTag(TopicThumbnailRequests::kPlaceholderTag), nullptr);
}
