// The friend-activity row laid out in a test list at the shared-note screens'
// widths: heights against the laid-out row, its flags, texts, thumbnails, the
// pictures it loads and the taps its delegate hears.
#include "app/focus/screens/FriendActivityListCell.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/focus/screens/CountView.h"
#include "app/focus/screens/FocusImageRequests.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace friend_activity_cell_test {

using Item = std::shared_ptr<FriendActivityViewModel>;

// One line more than the largest body cap checked below: a body alone shows five lines, a body
// with a picture or card shows three. The four-line string does the same for the title, which
// stops at three.
constexpr const char* kFriendRowSixLines = "第一行\n第二行\n第三行\n第四行\n第五行\n第六行";
constexpr const char* kFriendRowFourLines = "一\n二\n三\n四";

// Writes one word per callback, in the order they come, so a test can compare the whole vector. An
// unwanted extra callback then fails as surely as a missing one.
class FriendRowEvents : public FriendActivityListCellDelegate {
 public:
  void didSelectedAvatarLabelWithInfo(const Item&) override { events.push_back("avatar"); }
  void didSelectedNameLabelWithInfo(const Item&) override { events.push_back("name"); }
  void didSelectedAddFriendLabelWithInfo(const Item&) override { events.push_back("add friend"); }
  void didSelectedPetalStarViewWithInfo(const Item&) override { events.push_back("petal"); }
  void didSelectedUpperLabelWithInfo(const Item&) override { events.push_back("upper"); }
  void didSelectedReplyPersonNameLabelWithInfo(const Item&) override { events.push_back("replier"); }
  void didSelectedReplyAreaWithInfo(const Item&) override { events.push_back("reply"); }
  // The count is read from the item handed over, so "readers 3" also shows that the row passed on
  // its own item.
  void didSelectedReaderCountLabelWithInfo(const Item& info) override {
    events.push_back("readers " + std::to_string(info->readCount));
  }
  void didSelectedDeleteLabelWithInfo(const Item&) override { events.push_back("delete"); }
  void didSelectedTransmitCountViewWithInfo(const Item&) override { events.push_back("forwards"); }
  void didSelectedPraiseCountViewWithInfo(const Item&) override { events.push_back("praise"); }
  void didSelectedReplyCountViewWithInfo(const Item&) override { events.push_back("replies"); }
  // Keeps the card's type in the text: the record built by friendRowCard has type 2 and comes back
  // as "card 2".
  void didTransmitInfoTapContentWithQuoteInfo(const Json&, int64_t type) override {
    events.push_back("card " + std::to_string(type));
  }
  void didTransmitInfoTapSourceWithQuoteInfo(const Json&, int64_t type) override {
    events.push_back("card source " + std::to_string(type));
  }
  // Grows until a test clears it. The rows a test builds with rowFor share this one recorder.
  std::vector<std::string> events;
};

// The base item that the tests bend to their case. Each call returns a new object, so a change for
// one case can't leak into the next. Its creator, 80002, is not the signed-in user 80001 set by
// the fixture, so the row starts without the delete label, and isMyFriend is left as the view
// model sets it.
Item friendRowNote() {
  auto item = std::make_shared<FriendActivityViewModel>();
  item->viewModelId = "n1";
  item->createrId = "80002";
  item->name = "林晓";
  item->upper = "读书笔记";
  item->title = "  《青川图志》读后  ";
  // The blank line and the outer spaces are deliberate: the row must show this as two trimmed
  // lines, which the text block test checks.
  item->content = "河道的变迁写得很细。\n\n  附图很值得一看。  ";
  // The view model counts in milliseconds, the clock in seconds.
  item->updateTime = Clock::nowSeconds() * 1000;
  item->readCount = 3;
  item->praiseCount = 12;
  item->replyCount = 4;
  return item;
}

// Builds n picture entries whose query gives a width of 800 and a height of 400, the values the
// thumbnail address is worked out from. The default base is the loopback host, so a row that asks
// for these pictures stays on this machine. With n = 0 the result is still an array, not null, and
// the layout test would count it as media.
Json friendRowPictures(int n, const std::string& base = "http://127.0.0.1:9") {
  Json list = Json::array();
  for (int i = 0; i < n; ++i)
    list.push_back(Json{{"imgUrl", base + "/origin/" + std::to_string(i) + ".png?rw=800&rh=400"}});
  return list;
}

// The item holds its card as text, so the one record is wrapped in an array and written out as
// compact JSON.
std::string friendRowCard() {
  return jsonCompact(Json::array({TransmitAttachment::record(2, Json{{"title", "河道笔记"}, {"content", "附图"}})}));
}

// Changes the given item. A non-empty replyId is what the layout test goes by when it expects the
// reply area to show.
void friendRowWithReply(FriendActivityViewModel& item) {
  item.replyId = "r1";
  item.replyPersonName = "周舟";
  item.replyContent = "同意，尤其是第三章。";
}

// Owns the window driver and the delegate recorder, and signs in user 80001 for the length of one
// test. Items created by "80001" are therefore the user's own.
class FriendRowTest : public ::testing::Test {
 protected:
  explicit FriendRowTest(const DeviceProfile& profile = DeviceProfile::iPhone6()) : ui(profile) {
    AppState::shared().updateUserInfor([](User_Infor& user) { user.uuid = "80001"; });
  }
  // AppState is shared by the whole process, so the id is cleared again; otherwise later tests
  // would start signed in.
  ~FriendRowTest() override {
    AppState::shared().updateUserInfor([](User_Infor& user) { user.uuid.clear(); });
  }

  // A row as the list shows it: as wide as the list, as high as the class says.
  std::shared_ptr<FriendActivityListCell> rowFor(const Item& item, double y = 20) {
    const double width = ui.window().frame().size.width;
    auto cell = FriendActivityListCell::create("friendActivity");
    // The height comes from the static method, before any layout has run. That is what makes the
    // comparison with laidOutBottom meaningful: the two numbers are reached by separate calls.
    cell->setFrame(CGRectMake(0, y, width, FriendActivityListCell::heightForCellWithInfo(*item, width)));
    ui.window().addSubview(cell);
    cell->setDelegate(events);
    cell->configCellWithInfo(item, width);
    // Runs the pending layout now, so a test can read frames as soon as it has the row.
    cell->layoutIfNeeded();
    return cell;
  }

  UIDriver ui;
  // Held by the fixture, so the recorder stays alive through the test body however the row keeps
  // its delegate.
  std::shared_ptr<FriendRowEvents> events = std::make_shared<FriendRowEvents>();
};

// Runs each layout test on two phones. The parameter is true for the large one, and it is read in
// the constructor because the window is built there, before SetUp.
class FriendRowLayoutTest : public FriendRowTest, public ::testing::WithParamInterface<bool> {
 protected:
  FriendRowLayoutTest() : FriendRowTest(GetParam() ? DeviceProfile::iPhone6Plus() : DeviceProfile::iPhone6()) {}
};

// The expected height of a block of so many lines, measured by the app's own text function instead
// of a fixed number. For 3 it measures "s\ns\ns"; a single letter fits well within 300 points, so
// only the line breaks add lines. Anything below 1 still measures one line.
double friendRowLines(double fontSize, int lines) {
  std::string text = "s";
  for (int i = 1; i < lines; ++i) text += "\ns";
  return BaseApi::getStringHeight(text, fontSize, false, 300);
}

}  // namespace friend_activity_cell_test

using namespace friend_activity_cell_test;

// The static height and the real layout must agree for every shape of row. Whoever changes a gap,
// a font or a line cap in one has to change the other as well, or rows sized by the static height
// will be cut off or leave a gap.
TEST_P(FriendRowLayoutTest, TheClassHeightIsTheLaidOutBottomForEveryKind) {
  const bool large = GetParam();
  // Both fonts are one point larger on the large phone. These sizes serve only to work out the
  // expected heights.
  const double titleSize = large ? 17 : 16;
  const double contentSize = large ? 16 : 15;
  // A case is a change applied to a fresh base note, with two optional exact heights.
  struct Case {
    const char* name;
    std::function<void(FriendActivityViewModel&)> shape;
    double titleHeight;    // < 0: not checked
    double contentHeight;  // < 0: not checked
  };
  // The exact heights pin the line caps: a six-line body is cut to 5 lines alone and to 3 beside a
  // picture or a card, and a four-line title to 3. An empty title or body must take 0 points, not
  // one blank line. The "{}" card yields no usable record but is not an empty string, so it still
  // counts as media for the gap below.
  const Case cases[] = {
      {"note", [](FriendActivityViewModel&) {}, -1, -1},
      {"empty", [](FriendActivityViewModel& i) { i.title.clear(); i.content.clear(); }, 0, 0},
      {"title only", [](FriendActivityViewModel& i) { i.content.clear(); }, -1, 0},
      {"topic", [](FriendActivityViewModel& i) { i.isTopic = true; i.upper = "青川读书会"; }, -1, -1},
      {"recommended friend", [](FriendActivityViewModel& i) { i.isRecommended = true; i.isMyFriend = true; }, -1, -1},
      {"six-line body", [](FriendActivityViewModel& i) { i.content = kFriendRowSixLines; }, -1,
       friendRowLines(contentSize, 5)},
      {"six-line body and a picture",
       [](FriendActivityViewModel& i) { i.content = kFriendRowSixLines; i.pictures = friendRowPictures(1); }, -1,
       friendRowLines(contentSize, 3)},
      {"six-line body and a card",
       [](FriendActivityViewModel& i) { i.content = kFriendRowSixLines; i.transmitInfo = friendRowCard(); }, -1,
       friendRowLines(contentSize, 3)},
      {"four-line title", [](FriendActivityViewModel& i) { i.title = kFriendRowFourLines; },
       friendRowLines(titleSize, 3), -1},
      {"four pictures and a reply",
       [](FriendActivityViewModel& i) { i.pictures = friendRowPictures(4); friendRowWithReply(i); }, -1, -1},
      {"topic with a card and a reply",
       [](FriendActivityViewModel& i) { i.isTopic = true; i.transmitInfo = friendRowCard(); friendRowWithReply(i); },
       -1, -1},
      {"a card that does not parse", [](FriendActivityViewModel& i) { i.transmitInfo = "{}"; }, -1, -1},
      {"badge with stars",
       [](FriendActivityViewModel& i) { i.petalInfo = std::make_shared<PetalInfo>(); i.petalInfo->starCount = 2.2; },
       -1, -1},
  };
  const double width = ui.window().frame().size.width;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = friendRowNote();
    c.shape(*item);
    auto cell = rowFor(item);
    // The main check; the ones after it only narrow down where a difference comes from.
    EXPECT_DOUBLE_EQ(FriendActivityListCell::heightForCellWithInfo(*item, width), cell->laidOutBottom());
    if (c.titleHeight >= 0) { EXPECT_DOUBLE_EQ(cell->titleLabel().frame().size.height, c.titleHeight); }
    if (c.contentHeight >= 0) { EXPECT_DOUBLE_EQ(cell->contentLabel().frame().size.height, c.contentHeight); }
    const CGRect text = cell->textArea().frame();
    // The author line takes the same 44 points in every kind of row.
    EXPECT_DOUBLE_EQ(text.origin.y, 44);
    const bool reply = !item->replyId.empty();
    EXPECT_EQ(cell->replyArea().isHidden(), !reply);
    // Goes by the form of the data, not by what gets drawn: any array and any non-empty card text
    // count.
    const bool media = item->pictures.is_array() || !item->transmitInfo.empty();
    // The count line sits 7 points below the reply area if there is one, otherwise 7 below the
    // text, or 10 when the text block ends in media. For a text area 100 high, which ends at 144,
    // that puts the count line at 151 or 154.
    const double below = reply ? CGRectGetMaxY(cell->replyArea().frame()) + 7 : CGRectGetMaxY(text) + (media ? 10 : 7);
    EXPECT_DOUBLE_EQ(cell->countArea().frame().origin.y, below);
    if (reply) { EXPECT_DOUBLE_EQ(cell->replyArea().frame().origin.y, CGRectGetMaxY(text) + 7); }
    // Each row is placed at the same spot in the window, so the old one has to go before the next
    // is added.
    cell->removeFromSuperview();
  }
}

// The lambda gives each run a readable suffix. GoogleTest needs these to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Phones, FriendRowLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LargePhone" : "OtherPhone"; });

// Checks the gaps inside the text block, which depend on which parts are present, and then the
// clean-up of the text itself.
TEST_F(FriendRowTest, TextBlockSpacingAndThumbnails) {
  auto empty = friendRowNote();
  empty->title.clear();
  empty->content.clear();
  EXPECT_DOUBLE_EQ(rowFor(empty)->textArea().frame().size.height, 0) << "P is 7, hT = P - 7";

  auto titleOnly = friendRowNote();
  titleOnly->content.clear();
  auto cell = rowFor(titleOnly);
  // With nothing after the title the area ends at the title's bottom edge; no gap is left over for
  // a body that isn't there.
  EXPECT_DOUBLE_EQ(cell->textArea().frame().size.height, cell->titleLabel().frame().size.height);

  auto both = friendRowNote();
  both->pictures = friendRowPictures(4);
  cell = rowFor(both);
  EXPECT_DOUBLE_EQ(cell->contentLabel().frame().origin.y, CGRectGetMaxY(cell->titleLabel().frame()) + 5);
  // The gap above the pictures is 9 points under a title and body, but 7 under a body alone, as
  // the last row of this test shows.
  EXPECT_DOUBLE_EQ(cell->pictureView().frame().origin.y, CGRectGetMaxY(cell->contentLabel().frame()) + 9);
  // Thumbnails are 76 wide with 2 points between them, starting at 60: 60 + 76 + 2 = 138, and 138
  // + 78 = 216. Comparing the whole list also fixes their number at three.
  std::vector<double> xs;
  for (const auto& thumb : cell->pictureView().subviews()) {
    xs.push_back(thumb->frame().origin.x);
    EXPECT_EQ(thumb->frame().size, CGSizeMake(76, 76));
  }
  EXPECT_EQ(xs, (std::vector<double>{60, 138, 216})) << "the fourth picture is not shown";

  auto bodyOnly = friendRowNote();
  bodyOnly->title.clear();
  bodyOnly->pictures = friendRowPictures(1);
  cell = rowFor(bodyOnly);
  // Without a title the body moves up to the top, and the 5-point gap goes too.
  EXPECT_DOUBLE_EQ(cell->contentLabel().frame().origin.y, 0);
  EXPECT_DOUBLE_EQ(cell->pictureView().frame().origin.y, CGRectGetMaxY(cell->contentLabel().frame()) + 7);

  // Every line is trimmed and lines left empty are dropped, so text made only of blanks becomes
  // the empty string and takes no height.
  EXPECT_EQ(FriendActivityListCell::displayText("  一行  \n\n \t\n  二行 "), "一行\n二行");
  EXPECT_EQ(FriendActivityListCell::displayText(" \n \n "), "");
  EXPECT_EQ(cell->contentLabel().text(), "河道的变迁写得很细。\n附图很值得一看。");
}

// The table comes down to a few rules. A recommended row shows the recommend flag and hides the
// group name, its flag and its arrow. Otherwise the name shows, with the flag for a topic or the
// arrow for a note. "Add friend" depends only on whether the author is a friend.
TEST_F(FriendRowTest, AuthorLineFlagsByKind) {
  const double W = ui.window().frame().size.width;
  struct Case {
    const char* name;
    bool topic, recommended, friendOfUser;
    bool flag, upper, arrow, recommend, addFriend;
  };
  const Case cases[] = {
      {"note of a stranger", false, false, false, false, true, true, false, true},
      {"topic of a friend", true, false, true, true, true, false, false, false},
      {"recommended topic", true, true, false, false, false, false, true, true},
      {"recommended note of a friend", false, true, true, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = friendRowNote();
    item->isTopic = c.topic;
    item->isRecommended = c.recommended;
    item->isMyFriend = c.friendOfUser;
    auto cell = rowFor(item);
    EXPECT_EQ(!cell->upperFlagLabel().isHidden(), c.flag);
    EXPECT_EQ(!cell->upperLabel().isHidden(), c.upper);
    EXPECT_EQ(!cell->upperNextArrow().isHidden(), c.arrow);
    EXPECT_EQ(!cell->recommendFlagLabel().isHidden(), c.recommend);
    EXPECT_EQ(!cell->addFriendLabel().isHidden(), c.addFriend);
    // Checked for every kind, so the flag keeps its place even while hidden. On a window 375 wide
    // it runs from 333 to 362.
    EXPECT_EQ(cell->recommendFlagLabel().frame(), CGRectMake(W - 42, 3, 29, 16));
    const CGRect upper = cell->upperLabel().frame();
    // A note leaves room for the arrow and 2 points more; a topic's name goes right up to the
    // 10-point margin. At 375 wide a topic's name ends at 365, and with an arrow 8 wide a note's
    // would end at 355. Being a topic decides this, even when the name is hidden.
    const double rightEdge = c.topic ? W - 10 : W - 10 - cell->upperNextArrow().frame().size.width - 2;
    EXPECT_DOUBLE_EQ(CGRectGetMaxX(upper), rightEdge);
    if (c.topic) { EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->upperFlagLabel().frame()), upper.origin.x - 2); }
    cell->removeFromSuperview();
  }
  // A long group name never grows into the author's reserve; a friend frees the 42 points of "+好友".
  auto stranger = friendRowNote();
  // Long enough to be cut off in both rows. Only then is each label as wide as its limit, so that
  // the difference in width is the difference in reserved space.
  stranger->upper = std::string(60, 'W');
  auto friendly = friendRowNote();
  friendly->upper = stranger->upper;
  friendly->isMyFriend = true;
  const double strangerWidth = rowFor(stranger)->upperLabel().frame().size.width;
  const double friendWidth = rowFor(friendly)->upperLabel().frame().size.width;
  EXPECT_DOUBLE_EQ(friendWidth - strangerWidth, 42);
}

// The read count has two states: at zero it is grey and takes no taps, above zero it is blue and
// opens the readers. The praise and delete parts follow from the item's own flags.
TEST_F(FriendRowTest, CountLineTextsColoursAndDelete) {
  auto unread = friendRowNote();
  unread->readCount = 0;
  auto cell = rowFor(unread);
  EXPECT_EQ(cell->readCountLabel().text(), "阅读:0");
  EXPECT_EQ(cell->readCountLabel().textColor(), UIColor::colorWithRed(0.6, 0.6, 0.6));
  ui.tap(cell->readCountLabel());
  EXPECT_TRUE(events->events.empty()) << "no readers to show";
  cell->removeFromSuperview();

  cell = rowFor(friendRowNote());
  EXPECT_EQ(cell->readCountLabel().text(), "阅读:3");
  EXPECT_EQ(cell->readCountLabel().textColor(), UIColor::colorWithRed(0, 0.4, 0.8));
  ui.tap(cell->readCountLabel());
  EXPECT_EQ(events->events, std::vector<std::string>{"readers 3"});
  EXPECT_EQ(cell->praiseCountView().countLabel().text(), "12");
  EXPECT_FALSE(cell->praiseCountView().countButton().isSelected());
  cell->removeFromSuperview();

  struct Case {
    const char* name;
    bool topic;
    const char* creater;
    bool shown;
  };
  // Delete needs both conditions: the creator is the signed-in user 80001, and the item is not a
  // topic. The user's own topic therefore shows no delete label.
  for (const Case& c : {Case{"own note", false, "80001", true}, Case{"own topic", true, "80001", false},
                        Case{"someone's note", false, "80002", false}}) {
    auto item = friendRowNote();
    item->isTopic = c.topic;
    item->createrId = c.creater;
    // Set in all three cases, so the selected button and the blue count are checked along the way.
    item->isPraise = true;
    cell = rowFor(item);
    EXPECT_EQ(!cell->deleteLabel().isHidden(), c.shown) << c.name;
    EXPECT_TRUE(cell->praiseCountView().countButton().isSelected());
    EXPECT_EQ(cell->praiseCountView().countLabel().textColor(), UIColor::colorWithRed(0, 0.4, 0.8));
    cell->removeFromSuperview();
  }
}

// Covers the two static helpers that need no row: the time text and the thumbnail address.
TEST_F(FriendRowTest, TimeTextsAndThumbnailAddresses) {
  const double now = Clock::nowSeconds() * 1000;
  EXPECT_EQ(FriendActivityListCell::getTimeByTimeForm(now), BaseApi::getDateTimeWithTimeStr(now, "MM-dd HH:mm"));
  // 400 days is longer than any year, so this always falls in an earlier calendar year, whatever
  // day the test runs. The factor is a double because the product, 34,560,000,000 ms, does not fit
  // in a 32-bit int.
  const double earlier = now - 400.0 * 24 * 3600 * 1000;
  EXPECT_EQ(FriendActivityListCell::getTimeByTimeForm(earlier), BaseApi::getDateTimeWithTimeStr(earlier, "yyyy-MM-dd"));

  struct Case {
    const char* url;
    const char* expected;
  };
  // The 76-point side is doubled to 152 and given to the shorter edge, while the longer one keeps
  // the ratio: 800 by 400 becomes 304 by 152, and 400 by 800 becomes 152 by 304. A missing width
  // is written as 0, and with neither value both are 0. The names match in either case, the query
  // is kept, and an address without "/origin/" comes back unchanged.
  const Case cases[] = {
      {"http://img.test/origin/a.jpg?rw=800&rh=400", "http://img.test/304_152f/a.jpg?rw=800&rh=400"},
      {"http://img.test/origin/a.jpg?rh=400", "http://img.test/0_304f/a.jpg?rh=400"},
      {"http://img.test/origin/a.jpg?RW=400&RH=800", "http://img.test/152_304f/a.jpg?RW=400&RH=800"},
      {"http://img.test/origin/a.jpg", "http://img.test/0_0f/a.jpg"},
      {"http://img.test/full/a.jpg?rw=800&rh=400", "http://img.test/full/a.jpg?rw=800&rh=400"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FriendActivityListCell::getLitUrlWithUrl(c.url, CGSizeMake(76, 76)), c.expected) << c.url;
}

// Needs one row in which every tappable part is visible at once: a note, for the arrow; the user's
// own, for delete; by someone not marked as a friend; with stars, a card, a reply and three
// readers.
TEST_F(FriendRowTest, EveryActiveElementTellsTheDelegate) {
  auto item = friendRowNote();
  item->petalInfo = std::make_shared<PetalInfo>();
  item->petalInfo->starCount = 1;
  item->transmitInfo = friendRowCard();
  friendRowWithReply(*item);
  item->createrId = "80001";
  auto cell = rowFor(item);
  // Plain pointers into the row, valid because the test holds the row until its end.
  const std::vector<std::pair<UIView*, std::string>> taps = {
      {&cell->avatarView(), "avatar"},
      {&cell->nameLabel(), "name"},
      {&cell->petalStarView(), "petal"},
      {&cell->addFriendLabel(), "add friend"},
      {&cell->upperLabel(), "upper"},
      {&cell->upperNextArrow(), "upper"},
      {&cell->replyPersonNameLabel(), "replier"},
      {&cell->replyContentLabel(), "reply"},
      {&cell->readCountLabel(), "readers 3"},
      {&cell->deleteLabel(), "delete"},
      {&cell->praiseCountView(), "praise"},
      {&cell->praiseCountView().countButton(), "praise"},
      {&cell->replyCountView(), "replies"},
      {&cell->transmitInfoView().contentLabel(), "card 2"},
  };
  for (const auto& [view, expected] : taps) {
    events->events.clear();
    // Stops at a hidden view, since a tap there would say nothing about the delegate.
    ASSERT_FALSE(view->isHidden()) << expected;
    ui.tap(*view);
    // Exactly one event is allowed. The praise view and the button inside it are both tapped, and
    // neither tap may be reported twice.
    EXPECT_EQ(events->events, std::vector<std::string>{expected});
  }
  events->events.clear();
  ui.tap(cell->titleLabel());
  ui.tap(cell->updatetimeLabel());
  EXPECT_TRUE(events->events.empty()) << "the title and time select the row, which the list handles";
}

TEST_F(FriendRowTest, CountControl) {
  struct Case {
    int64_t count;
    const char* text;
  };
  // Up to and including 10000 the digits are shown as they are, negative numbers too. Above that
  // the count is divided by 10000 and given two decimals: 10001 becomes 1.00 and 123456 becomes
  // 12.35.
  for (const Case& c : {Case{0, "0"}, Case{-3, "-3"}, Case{10000, "10000"}, Case{10001, "1.00万"},
                        Case{123456, "12.35万"}})
    EXPECT_EQ(CountView::FormattingNumber(c.count), c.text);
  // The 23 is the image width of 20 plus a gap of 3; the rest is the width of the text.
  EXPECT_DOUBLE_EQ(CountView::widthForCountViewWithImageWidth(20, 0, 12),
                   23 + BaseApi::getStringWidth("0", 12, false, 15));

  auto control = CountView::countView();
  control->setFrame(CGRectMake(10, 100, 60, 20));
  control->count = 7;
  control->configFinshed();
  EXPECT_EQ(control->countButton().frame(), CGRectMake(0, 10, 0, 0)) << "no image: size 0 at H / 2";
  // The same 3-point gap applies when there is no image: 0 + 3.
  EXPECT_DOUBLE_EQ(control->countLabel().frame().origin.x, 3);
  ui.window().addSubview(control);
  // Tapped before a handler is set: this must do no harm, and it is not among the two taps counted
  // below.
  ui.tap(control->countLabel());
  int taps = 0;
  control->imageDidSelected = [&] { ++taps; };
  ui.tap(control->countLabel());
  ui.advance(1);
  ui.tap(control->countLabel());
  EXPECT_EQ(taps, 2) << "once per tap";
  EXPECT_EQ(control->count, 7) << "a tap changes nothing";
}

namespace friend_activity_cell_test {

// Pictures from a fake image host: a slow avatar held until released, a picture
// whose address holds Chinese characters, a body that is no picture.
class FriendRowPicturesTest : public FriendRowTest {
 protected:
  // Both caches are emptied because they are shared by the process. A picture left by another test
  // would be shown at once, with no placeholder and no request to count.
  void SetUp() override {
    ImageCache::sharedImageCache().clearMemory();
    ImageCache::sharedImageCache().clearDisk();
    const auto png = UIImagePNGRepresentation(*UIImage::imageWithPixelSize(8, 8));
    pngBody_ = std::string(png.begin(), png.end());
    // Holds the answer back until releaseSlow is called, so the test decides which picture arrives
    // last. Waiting on the flag, not just the signal, covers false wake-ups and a release that
    // comes before the request.
    service.on("/slow.png", [this](const FakeService::Request&) {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      return picture();
    });
    service.on("/fast.png", [this](const FakeService::Request&) { return picture(); });
    service.on("/图片/河道.png", [this](const FakeService::Request&) { return picture(); });
    service.onText("/broken.png", "no picture");
  }
  // Runs even when an ASSERT ends the test early, so a handler is never left waiting.
  void TearDown() override { releaseSlow(); }

  FakeService::Answer picture() const {
    FakeService::Answer answer;
    answer.body = pngBody_;
    answer.contentType = "image/png";
    return answer;
  }
  void releaseSlow() {
    // The flag changes under the lock; otherwise the signal could fall between the handler's check
    // and its sleep and be lost.
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
  }
  static bool hasPlaceholder(UIImageView& view) {
    return view.viewWithTag(FocusImageRequests::kPlaceholderTag) != nullptr;
  }

  FakeService service;
  std::string pngBody_;
  std::mutex mutex_;
  std::condition_variable released_;
  // Never set back, so after the release further requests for the slow picture are answered
  // straight away.
  bool release_ = false;
};

}  // namespace friend_activity_cell_test

// Plays the worst order: the row is reused while its first avatar is still loading, the second
// avatar appears, and only then does the first answer arrive.
TEST_F(FriendRowPicturesTest, AReusedRowNeverShowsTheEarlierAvatar) {
  auto slow = friendRowNote();
  slow->avatar = service.url("/slow.png");
  auto cell = rowFor(slow);
  EXPECT_FALSE(cell->avatarView().image());
  ASSERT_TRUE(hasPlaceholder(cell->avatarView()));
  // Centred in the 40-point avatar: 9 + 22 + 9.
  EXPECT_EQ(cell->avatarView().viewWithTag(FocusImageRequests::kPlaceholderTag)->frame(), CGRectMake(9, 9, 22, 22));

  cell->prepareForReuse();
  auto fast = friendRowNote();
  fast->avatar = service.url("/fast.png");
  cell->configCellWithInfo(fast, 375);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->avatarView().image() != nullptr; }));
  // Kept so that the later check compares with this very picture, not just with any picture.
  const auto shown = cell->avatarView().image();
  releaseSlow();
  // The last part of the test depends on the picture being in the cache, so the wait is for that
  // and not only for its appearance in the view.
  ASSERT_TRUE(RunLoop::main().runUntil(
      [&] { return ImageCache::sharedImageCache().imageForKey(service.url("/fast.png")) != nullptr; }));
  // The slow answer was cancelled with the reuse; whatever it brings is dropped.
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(cell->avatarView().image(), shown);
  EXPECT_FALSE(hasPlaceholder(cell->avatarView()));

  // Cached now: shown at once, without a placeholder or a request.
  const size_t before = service.requestCount("/fast.png");
  auto again = rowFor(fast);
  EXPECT_TRUE(again->avatarView().image());
  EXPECT_FALSE(hasPlaceholder(again->avatarView()));
  EXPECT_EQ(service.requestCount("/fast.png"), before);
}

TEST_F(FriendRowPicturesTest, AChineseAddressAppearsAndANonPictureKeepsThePlaceholder) {
  auto item = friendRowNote();
  item->avatar = service.url("/图片/河道.png");
  item->pictures = Json::array({Json{{"imgUrl", service.url("/broken.png")}}});
  auto cell = rowFor(item);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return cell->avatarView().image() != nullptr; }))
      << "the answer's address is compared in the form it was asked";
  EXPECT_FALSE(hasPlaceholder(cell->avatarView()));
  // Thumbnails are found by tag. A missing one gives null, which passes through the cast and is
  // caught by the ASSERT.
  auto* thumb = static_cast<UIImageView*>(cell->pictureView().viewWithTag(FriendActivityListCell::kFirstThumbnailTag));
  ASSERT_TRUE(thumb);
  // Waits until the host has really been asked; without this the placeholder could still be there
  // simply because nothing had happened yet.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return service.requestCount("/broken.png") == 1; }));
  cell->quitNetWork();
  // Lets work that is already queued have its turn before the thumbnail is judged.
  RunLoop::main().runUntilIdle();
  EXPECT_FALSE(thumb->image());
  ASSERT_TRUE(hasPlaceholder(*thumb));
  // Centred in the 76-point thumbnail: 27 + 22 + 27.
  EXPECT_EQ(thumb->viewWithTag(FocusImageRequests::kPlaceholderTag)->frame(), CGRectMake(27, 27, 22, 22));
  EXPECT_EQ(thumb->backgroundColor(), std::optional<UIColor>(UIColor::colorWithRGB255(226, 226, 226)));
}

namespace friend_activity_cell_test {

// A picture for the screenshots: a soft two-tone landscape, or an avatar's face
// of one colour with the first character of the name.
UIImagePtr friendRowPicture(const UIColor& sky, const UIColor& land, double side, const std::string& mark = "") {
  // Scale 2 gives twice as many pixels as points. The context opened here must be closed by the
  // call at the end, so no return may be added in between.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(side, side), true, 2);
  CGContext& c = *UIGraphicsGetCurrentContext();
  c.setFillColor(sky);
  c.fillRect(CGRectMake(0, 0, side, side));
  c.setFillColor(land);
  if (mark.empty()) {
    // The hill is wider than the picture and starts left of it, so both sides are cut off and only
    // the curve shows. At a side of 152 it runs from -45.6 to 197.6, with its top at 83.6.
    c.fillEllipseInRect(CGRectMake(-side * 0.3, side * 0.55, side * 1.6, side));
    c.setFillColor(UIColor::colorWithRGB255(255, 244, 214));
    c.fillEllipseInRect(CGRectMake(side * 0.62, side * 0.14, side * 0.18, side * 0.18));
  } else {
    drawTextInRect(mark, CGRectMake(0, side * 0.2, side, side * 0.6), getDefaultFontWithSize(side * 0.45), land,
                   NSLineBreakByClipping, NSTextAlignmentCenter);
  }
  return UIGraphicsTakeImageAndEndImageContext();
}

}  // namespace friend_activity_cell_test

// The rows of every kind with real content, as the shared-note list shows them.
TEST_F(FriendRowTest, ScreenshotsOfEveryKind) {
  // Filled beforehand with every avatar and thumbnail the rows ask for, so they draw at once
  // without a host.
  auto& cache = ImageCache::sharedImageCache();
  const auto avatar = [&](const std::string& url, const std::string& name, const UIColor& colour) {
    // Three bytes are one Chinese character in UTF-8, so the first two avatars carry the surname;
    // "Julia" gives "Jul".
    cache.storeImage(friendRowPicture(colour, UIColor::whiteColor(), 80, name.substr(0, 3)), url);
  };
  avatar("http://avatar.test/80003.png", "周以宁", UIColor::colorWithRGB255(94, 153, 204));
  avatar("http://avatar.test/810017.png", "王雨桐", UIColor::colorWithRGB255(214, 128, 92));
  avatar("http://avatar.test/80002.png", "Julia", UIColor::colorWithRGB255(120, 170, 110));
  const UIColor skies[] = {UIColor::colorWithRGB255(168, 206, 232), UIColor::colorWithRGB255(232, 200, 160),
                           UIColor::colorWithRGB255(190, 220, 200)};
  const UIColor lands[] = {UIColor::colorWithRGB255(88, 140, 96), UIColor::colorWithRGB255(160, 110, 70),
                           UIColor::colorWithRGB255(70, 120, 150)};
  Json pictures = Json::array();
  // One picture more than a row shows. The colours repeat after three.
  for (int i = 0; i < 4; ++i) {
    const std::string url = "http://img.test/origin/dk-" + std::to_string(i) + ".png?rw=900&rh=600";
    pictures.push_back(Json{{"imgUrl", url}});
    // Stored under the rewritten thumbnail address, as that is the one the row looks up; under the
    // original address it would not be found.
    cache.storeImage(friendRowPicture(skies[i % 3], lands[i % 3], 152),
                     FriendActivityListCell::getLitUrlWithUrl(url, CGSizeMake(76, 76)));
  }

  auto note = friendRowNote();
  note->avatar = "http://avatar.test/80003.png";
  note->name = "周以宁";
  note->upper = "读史札记";
  note->createrId = "80003";
  note->isMyFriend = true;
  note->title = "读《边城》札记";
  note->content = "沈从文写人总是先写水：茶峒的溪水、白塔下的渡口，人物就在水边慢慢长出来。\n读到端午那一节，爷爷的沉默比任何对白都重。";
  note->petalInfo = std::make_shared<PetalInfo>();
  note->petalInfo->visitCount = 120;
  note->petalInfo->note_topic_count = 14;
  note->petalInfo->friendCount = 9;
  note->petalInfo->starCount = 2;
  note->updateTime = 1797512520000;  // 2026-12-17 21:02 in the test zone
  note->readCount = 5;
  note->praiseCount = 2;
  note->isPraise = true;
  note->replyCount = 1;

  auto topic = friendRowNote();
  topic->isTopic = true;
  topic->avatar = "http://avatar.test/80003.png";
  topic->name = "周以宁";
  topic->isMyFriend = true;
  topic->upper = "青川读书会";
  topic->title = "下一本书投票";
  topic->content = "候选：《呼兰河传》《城南旧事》《长河》，周五前回复。";
  // Wrapped in an array like friendRowCard, but with an id and a creator, so that the card has
  // real content.
  topic->transmitInfo = jsonCompact(Json::array({TransmitAttachment::record(
      TransmitAttachment::kNote,
      Json{{"cid", "note-3001"}, {"title", "读《边城》札记"}, {"content", "翠翠与渡船，一条河的四季。"},
           {"creatorName", "周以宁"}})}));
  topic->updateTime = 1797508800000;  // 2026-12-17 20:00 in the test zone
  topic->readCount = 9;
  topic->praiseCount = 3;
  topic->replyCount = 2;

  auto recommended = friendRowNote();
  recommended->isTopic = true;
  recommended->isRecommended = true;
  recommended->avatar = "http://avatar.test/80002.png";
  recommended->name = "Julia Weber";
  recommended->createrId = "80002";
  recommended->title = "本周共读：《边城》";
  recommended->content = "每晚读两章，周五线下讨论。地点在图书馆三楼的阅读角。";
  recommended->readCount = 21;
  recommended->praiseCount = 6;
  recommended->replyCount = 3;
  // Relative to the clock, unlike the fixed times of the other rows.
  recommended->updateTime -= 3.0 * 24 * 3600 * 1000;

  auto withReply = friendRowNote();
  withReply->avatar = "http://avatar.test/810017.png";
  withReply->name = "王雨桐";
  // The signed-in user, so this row also shows the delete label. With no readers and 12345 praises
  // it covers the grey read count and the shortened "1.23万" as well.
  withReply->createrId = "80001";
  withReply->upper = "方志摘录";
  withReply->title = "县志里的渡口";
  withReply->content = "光绪年间的县志记了七处渡口，今天还能找到三处，其余的只剩地名。";
  withReply->pictures = pictures;
  withReply->replyId = "r-77";
  withReply->replyPersonName = "周以宁";
  withReply->replyContent = "第三处渡口旁边的石碑还在，下次一起去看看。";
  withReply->readCount = 0;
  withReply->praiseCount = 12345;
  withReply->replyCount = 2;
  withReply->updateTime = 1700000000000;

  const double width = ui.window().frame().size.width;
  auto list = std::make_shared<UIView>(ui.window().bounds());
  list->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  ui.window().addSubview(list);
  double y = 0;
  const std::pair<Item, const char*> rows[] = {
      {note, "focus-note.png"},
      {topic, "focus-topic-card.png"},
      {recommended, "focus-recommended.png"},
      {withReply, "focus-reply-thumbnails.png"},
  };
  for (const auto& [item, file] : rows) {
    // Built by hand instead of with rowFor, because the rows go into the list one below another
    // and need no delegate.
    auto cell = FriendActivityListCell::create("friendActivity");
    const double height = FriendActivityListCell::heightForCellWithInfo(*item, width);
    cell->setFrame(CGRectMake(0, y, width, height));
    cell->setBackgroundColor(UIColor::whiteColor());
    list->addSubview(cell);
    cell->configCellWithInfo(item, width);
    cell->layoutIfNeeded();
    // The run loop has not turned since the row was configured, so the avatar can only have come
    // from the cache.
    EXPECT_TRUE(cell->avatarView().image()) << file;
    EXPECT_FALSE(cell->avatarView().viewWithTag(FocusImageRequests::kPlaceholderTag)) << file;
    EXPECT_TRUE(ui.screenshot(screenshotPath(file, "qm-focus-shots"), cell.get())) << file;
    // Leaves 8 points of the list's grey between rows. The rows stay in place, as the last picture
    // takes the whole list.
    y += height + 8;
  }
  EXPECT_TRUE(ui.screenshot(screenshotPath("focus-feed.png", "qm-focus-shots"), list.get()));
}
