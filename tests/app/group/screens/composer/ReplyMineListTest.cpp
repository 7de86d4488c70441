// The replies-to-me row and feed: the row's heights and parts by device and kind,
// and the feed against a fake group service (paging, empty kinds, read marks).
#include <gtest/gtest.h>

#include <functional>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "app/foundation/state/AppState.h"
#include "app/group/screens/composer/ReplyMineListViewController.h"
#include "app/group/screens/composer/ReplyMineSearchView.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/group/screens/composer/ReplyMineTableCell.h"
#include "app/group/data/GroupAPI.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds an unread item with fixed names; tests vary the picture count, the text and the quoted
// title. With 0 pictures the image list is an empty array rather than null. The picture addresses
// are empty, because the tests look at counts and sizes, not at loaded images.
std::shared_ptr<ReplyMyInfo> replyMineItem(int pictures, const std::string& text, const std::string& quoted) {
  auto item = std::make_shared<ReplyMyInfo>();
  item->atType = 1;
  item->replyID = "r1";
  item->createrName = "周以宁";
  item->replyContent = text;
  item->topicTitle = quoted;
  item->topicCreaterName = "林晓";
  item->circleName = "图书馆读书角";
  item->isRead = false;
  auto list = std::make_shared<Json>(Json::array());
  for (int i = 0; i < pictures; ++i) list->push_back({{"litimg", ""}, {"imgUrl", ""}});
  item->arrReplyImageList = list;
  return item;
}

// Sizes the cell with the class's own height function and then lays it out in the window, so
// frames can be read as soon as this returns.
std::shared_ptr<ReplyMineTableCell> replyMineRow(UIDriver& ui, const std::shared_ptr<ReplyMyInfo>& item, int64_t style) {
  const double width = ui.window().bounds().size.width;
  // Margins are 15 points a side from 375 points up and 10 below: a 375-point window gives a
  // 345-point card, a 320-point one 300. The height depends on this width, so it has to agree with
  // the card the cell lays out.
  const double card = width - (width >= 375 ? 30 : 20);
  auto cell = ReplyMineTableCell::create(ReplyMineTableCell::kIdentifier);
  cell->setFrame(CGRectMake(0, 0, width, ReplyMineTableCell::getCellHeightWithTopicInfo(*item, card)));
  cell->setReplyStyle(style);
  cell->setTopicInfo(item);
  ui.window().addSubview(cell);
  cell->layoutIfNeeded();
  // Called directly as well, so the frames are computed even if layoutIfNeeded finds no layout
  // pending.
  cell->layoutSubviews();
  return cell;
}

}  // namespace

// On a 4.7-inch phone (the larger measures of G, the smaller of P).
TEST(ReplyMineTableCellTest, HeightsAndPartsOnAFourPointSevenInchPhone) {
  UIDriver ui{DeviceProfile::iPhone6()};
  const double card = 375 - 30;
  // No text and no pictures: the text height must come out as 0, and the quoted box then starts at
  // 66.
  auto empty = replyMineItem(0, "", "原来的话");
  EXPECT_DOUBLE_EQ(ReplyMineTableCell::getCellHeightWithTopicInfo(*empty, card), 153);
  auto row = replyMineRow(ui, empty, 0);
  EXPECT_DOUBLE_EQ(row->quotedBox().frame().origin.y, 66);
  EXPECT_EQ(row->textHight(), 0);

  struct Case {
    int pictures;
    size_t thumbnails;
    bool badge;
  };
  // At most three thumbnails are shown. The badge is already there at exactly three pictures, not
  // just when some are left out; two pictures go without it.
  for (const Case& c : {Case{5, 3, true}, Case{3, 3, true}, Case{2, 2, false}}) {
    SCOPED_TRACE(c.pictures);
    auto shown = replyMineRow(ui, replyMineItem(c.pictures, "很长的一段回复", "原来的话"), 0);
    EXPECT_EQ(shown->thumbnails().size(), c.thumbnails);
    EXPECT_EQ(shown->moreBadge() != nullptr, c.badge);
    // Three columns share the card less 20 and 8 points: (345 - 28) / 3, about 105.67. The size
    // stays the same with two pictures, so a lone pair does not grow to fill the row.
    EXPECT_DOUBLE_EQ(shown->imageHeight(), (card - 20 - 8) / 3);
  }

  // Without pictures the text is cut at 77 points; with pictures it keeps one line.
  const std::string longText(600, 'x');
  EXPECT_DOUBLE_EQ(replyMineRow(ui, replyMineItem(0, longText, "q"), 0)->textHight(), 77);
  auto oneLine = replyMineRow(ui, replyMineItem(1, longText, "q"), 0);
  // An upper bound, since the exact height of one line comes from the font's metrics.
  EXPECT_LT(oneLine->textHight(), 30);
}

TEST(ReplyMineTableCellTest, QuotesSourceAndUnreadDot) {
  UIDriver ui{DeviceProfile::iPhone5S()};
  // An empty quoted title makes quotedText fall back to a placeholder: the picture one if the
  // topic has image data, the attachment one otherwise.
  auto withPicture = replyMineItem(0, "好", "");
  // One image entry is enough to choose the picture placeholder, even though its address is empty.
  withPicture->topicImgData = std::make_shared<Json>(Json::array({{{"litimg", ""}}}));
  EXPECT_EQ(ReplyMineTableCell::quotedText(*withPicture), "林晓：[图片]");
  auto attachment = replyMineItem(0, "好", "");
  EXPECT_EQ(ReplyMineTableCell::quotedText(*attachment), "林晓：[附件]");
  // Without an author the colon goes too, leaving the bare placeholder.
  attachment->topicCreaterName = "";
  EXPECT_EQ(ReplyMineTableCell::quotedText(*attachment), "[附件]");

  auto placeless = replyMineItem(0, "好", "原来的话");
  // With no circle name the source button shows the unknown-source title and is disabled, as there
  // is no place to open.
  placeless->circleName = "";
  auto row = replyMineRow(ui, placeless, 0);
  EXPECT_EQ(row->sourceButton().currentTitle(), "来自 未知来源");
  EXPECT_FALSE(row->sourceButton().isEnabled());

  struct Case {
    int64_t style;
    bool read;
    bool dot;
  };
  // The dot follows the read flag in styles 0 and 2. In style 3 it stays hidden even for an unread
  // item.
  for (const Case& c : {Case{0, false, true}, Case{0, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    SCOPED_TRACE(c.style);
    auto item = replyMineItem(0, "好", "原来的话");
    item->isRead = c.read;
    EXPECT_EQ(!replyMineRow(ui, item, c.style)->unreadDot().isHidden(), c.dot);
  }
}

namespace {

// Hears the header's reply and praise buttons.
class ReplyMineCounterTaps : public ReplyMineTableCellDelegate {
 public:
  void didTapReplyButtonInReplyMineTableCell(const std::shared_ptr<ReplyMyInfo>& item) override { replied = item; }
  void didTapPraiseInReplyMineTableCell(const std::shared_ptr<ReplyMyInfo>& item) override { praised = item; }
  // Both stay null until a tap arrives. The test compares them by pointer, so the row has to hand
  // back the very item it was given.
  std::shared_ptr<ReplyMyInfo> replied, praised;
};

}  // namespace

// The counters show only outside the three feeds; the praise controls are placed on
// the 5.5-inch phone only; the count is the number of sub-replies.
TEST(ReplyMineTableCellTest, CountersByStyleAndDevice) {
  struct Case {
    bool plus;
    int64_t style;
    size_t subReplies;
    bool shown;
    const char* count;
  };
  // Styles 0, 2 and 3 hide the counters; 1, 4 and 5 show them. The count text is filled in either
  // way: style 0 with two sub-replies hides a label that still reads "2".
  for (const Case& c : {Case{false, 0, 2, false, "2"}, Case{false, 2, 0, false, "0"}, Case{false, 3, 2, false, "2"},
                        Case{false, 1, 0, true, "0"}, Case{false, 4, 3, true, "3"}, Case{true, 1, 3, true, "3"},
                        Case{true, 5, 0, true, "0"}}) {
    SCOPED_TRACE(testing::Message() << (c.plus ? "5.5-inch " : "4.7-inch ") << c.style);
    // A new driver for each case, because the row's layout depends on the device's window.
    UIDriver ui{c.plus ? DeviceProfile::iPhone6Plus() : DeviceProfile::iPhone6()};
    auto item = replyMineItem(0, "好", "原来的话");
    // Blank sub-replies will do, as the label depends on how many there are and not on what they
    // hold.
    for (size_t i = 0; i < c.subReplies; ++i) item->subReplyListArray.push_back(std::make_shared<ReplyInfo>());
    auto row = replyMineRow(ui, item, c.style);
    EXPECT_EQ(row->replyIcon().isHidden(), !c.shown);
    EXPECT_EQ(row->replyButton().isHidden(), !c.shown);
    EXPECT_EQ(row->praiseIcon().isHidden(), !c.shown);
    EXPECT_EQ(row->replyCountLabel().text(), c.count);
    EXPECT_TRUE(row->praiseLabel().text().empty());
    const double card = row->card().frame().size.width;
    const CGRect count = row->replyCountLabel().frame();
    // The count is held to the card's right edge: on a 345-point card it ends at 335, and on a
    // 384-point card with the wider margin at 369. The reply icon is then placed from the count's
    // left edge, so a wrong count frame moves the icon too.
    EXPECT_DOUBLE_EQ(count.origin.x + count.size.width, card - (c.plus ? 15 : 10));
    EXPECT_DOUBLE_EQ(row->replyIcon().frame().origin.x, count.origin.x - 20);
    // Width 0 means the button was never given a frame, which is why the praise tap below is tried
    // on the larger phone alone.
    EXPECT_EQ(row->praiseButton().frame().size.width, c.plus ? 30 : 0) << "placed on the 5.5-inch phone only";
    if (c.plus) {
      EXPECT_DOUBLE_EQ(row->praiseLabel().frame().origin.x, row->replyIcon().frame().origin.x - 15);
    }
    // Hidden buttons are not tapped; for them the isHidden checks above are the whole test.
    if (c.shown) {
      auto taps = std::make_shared<ReplyMineCounterTaps>();
      row->setDelegate(taps);
      ui.tap(row->replyButton());
      EXPECT_EQ(taps->replied, item);
      if (c.plus) {
        ui.tap(row->praiseButton());
        EXPECT_EQ(taps->praised, item);
      }
    }
  }
}

// The card stands on its shadow picture; the header's foot is the arrow line picture.
TEST(ReplyMineTableCellTest, CardShadowAndHeaderArrowLine) {
  UIDriver ui{DeviceProfile::iPhone6()};
  auto row = replyMineRow(ui, replyMineItem(0, "好", "原来的话"), 0);
  const double H = row->contentView().bounds().size.height;
  ASSERT_NE(row->shadowView().image(), nullptr) << ReplyMineTableCell::kShadowImage;
  ASSERT_NE(row->headerArrowLine().image(), nullptr) << ReplyMineTableCell::kArrowLineImage;
  const CGRect shadow = row->shadowView().frame();
  // The shadow reaches one point past the card on each side: it starts at 14 where the card's
  // margin is 15, and is 347 wide around a 345-point face.
  EXPECT_DOUBLE_EQ(shadow.origin.x, 14);
  EXPECT_DOUBLE_EQ(shadow.size.width, 375 - 28);
  EXPECT_DOUBLE_EQ(shadow.size.height, H - 15 + 2);
  // The face is looked up by tag inside the shadow view, so it has to remain a descendant of that
  // view and keep its tag.
  UIView* face = row->shadowView().viewWithTag(ReplyMineTableCell::kCardFaceTag);
  ASSERT_NE(face, nullptr);
  EXPECT_DOUBLE_EQ(face->frame().size.width, shadow.size.width - 2);
  EXPECT_DOUBLE_EQ(row->headerArrowLine().frame().origin.y, 39 + 0.5);
  EXPECT_DOUBLE_EQ(row->headerArrowLine().frame().size.width, row->card().frame().size.width);
  // The shadow hangs on the content view and not on the card, so its extra points lie outside the
  // card's own frame.
  EXPECT_EQ(row->shadowView().superview(), &row->contentView());
}

namespace {

// `count` replies "m1"… to "me"; unread every fourth; a page may come short once.
class ReplyFeedService {
 public:
  // Both list paths get the same handler, so they share the item count, the log of asked pages and
  // the one-time faults. A cut or broken page is used up by whichever path asks for that page
  // first.
  explicit ReplyFeedService(FakeService& service) {
    for (const char* path : {GroupAPI::kMessageNewsList, GroupAPI::kMyReplys}) {
      service.on(path, [this](const FakeService::Request& request) {
        std::string pageText;
        // The page is read from the query, and stoll throws on an empty string, so each list
        // request has to carry a numeric page.
        for (const auto& [name, value] : request.query)
          if (name == "page") pageText = value;
        const int64_t page = std::stoll(pageText);
        std::lock_guard lock(mutex_);
        // Logged before anything can go wrong with the answer, so short and broken pages count as
        // asked too.
        asked_.push_back(page);
        Json list = Json::array();
        // The index just past the page's last item. With 45 items page 3 gives min(45, 60) = 45,
        // and the loop below starts at 40, so five items come out.
        int64_t end = std::min<int64_t>(count_, page * 20);
        // Drops the page's last five items once: page 2 of 45 ends at 35 rather than 40 and holds
        // 15 items. Resetting shortPage_ makes the next request for that page come back full.
        if (shortPage_ == page) {
          end -= 5;
          shortPage_ = 0;
        }
        // The notice reply takes the place of item 0, and the loop below then starts at 1, so the
        // total still matches count_. The check on end keeps an empty feed empty.
        if (noticeFirst_ && page == 1 && end > 0) {
          // A reply to a notice of the user's.
          list.push_back({{"replyType", 3}, {"id", "nr1"}, {"content", "收到"}, {"creater_name", "人"},
                          {"creater_id", "u2"}, {"create_time", "1766000000000"}, {"msgId", "msg0"}, {"isRead", 1},
                          {"noticeId", "n5"},
                          {"reply", {{"content", "读书会通知"}, {"creater_name", "王老师"}, {"creater_id", "u7"},
                                     {"create_time", "1765000000000"}}},
                          {"notice", {{"id", "n5"}}}});
        }
        // Ids come from the overall index, so asking for a page again yields the same ids and a
        // repeated item can be noticed. Indexes 0, 4, 8 and so on are unread: m1, m5, m9.
        for (int64_t i = (page - 1) * 20 + (noticeFirst_ && page == 1 ? 1 : 0); i < end; ++i)
          list.push_back({{"replyType", 1}, {"circle", {{"cId", "g1"}, {"cName", "小组"}}}, {"replyCon", "回复" + std::to_string(i)},
                          {"replyId", "m" + std::to_string(i + 1)}, {"replyName", "人"}, {"replyUid", "u2"},
                          {"create_time", "1766000000000"}, {"msgId", "msg" + std::to_string(i + 1)},
                          {"isRead", i % 4 == 0 ? 0 : 1}, {"topic", {{"tId", "t1"}, {"tTitle", "话题"}, {"name", "我"}}}});
        // The page count is rounded up: 45 items give 64 / 20 = 3, and 0 items give 0. A cut page
        // still reports the full totals, so the client can tell that items are missing.
        Json data = {{"pageCount", (count_ + 19) / 20}, {"allCount", count_}, {"list", list}};
        // Replaces the whole data object for one answer. The envelope below keeps result 1, so the
        // client sees a successful call with unusable contents rather than a failed one.
        if (brokenPage_ == page) {
          data = brokenData_;
          brokenPage_ = 0;
        }
        FakeService::Answer a;
        a.contentType = "application/json";
        a.body = Json{{"result", 1}, {"data", data}}.dump();
        return a;
      });
    }
    // Gives the same answer for whatever message is marked; tests tell the cases apart by counting
    // requests.
    service.on(GroupAPI::kUpdateMessageReadStatus, [this](const FakeService::Request&) {
      std::lock_guard lock(mutex_);
      FakeService::Answer a;
      a.contentType = "application/json";
      a.body = readAnswer_;
      return a;
    });
  }
  void setCount(int64_t count) {
    std::lock_guard lock(mutex_);
    count_ = count;
  }
  // The first item of page 1 is a reply to a notice.
  void setNoticeFirst(bool on) {
    std::lock_guard lock(mutex_);
    noticeFirst_ = on;
  }
  // Arms a single short answer. Pages start at 1, so 0 stands for no page armed.
  void cutPage(int64_t page) {
    std::lock_guard lock(mutex_);
    shortPage_ = page;
  }
  // The next answer for `page` carries `data` in place of the page.
  void breakPage(int64_t page, Json data) {
    std::lock_guard lock(mutex_);
    brokenPage_ = page;
    brokenData_ = std::move(data);
  }
  void setReadAnswer(std::string body) {
    std::lock_guard lock(mutex_);
    readAnswer_ = std::move(body);
  }
  // Returns a copy made under the lock, so a test can compare it while the handler may still be
  // adding pages.
  std::vector<int64_t> asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }

 private:
  // Guards all the fields below, which the tests set and the service's handlers read and change.
  std::mutex mutex_;
  // 45 gives two full pages and a last one of five, so both a full and a partial page are covered
  // by default.
  int64_t count_ = 45, shortPage_ = 0, brokenPage_ = 0;
  bool noticeFirst_ = false;
  Json brokenData_;
  std::string readAnswer_ = R"({"result":1})";
  std::vector<int64_t> asked_;
};

class ReplyMineListTest : public ::testing::Test {
 protected:
  // The signed-in user has the same id that the tests pass as uuId.
  void SetUp() override { StoreTestHome::signIn("me", ""); }
  // AppState is shared by the whole process, so it is reset to keep one test's sign-in out of the
  // next.
  void TearDown() override { AppState::shared().resetState(); }
  // Goes through the request's JSON form, as a caller with plain arguments would, and returns once
  // the first page has been handled.
  std::shared_ptr<ReplyMineListViewController> open(Json arguments) {
    auto screen = ReplyMineListViewController::fromRequest(ReplyMineListRequest::fromJson(arguments));
    nav = std::make_shared<UINavigationController>();
    // A plain controller lies underneath, so the list is a pushed screen and not the root of the
    // stack.
    nav->pushViewController(std::make_shared<UIViewController>(), false);
    ui.window().setRootViewController(nav);
    nav->pushViewController(screen, false);
    settle(*screen);
    return screen;
  }
  // Waits up to 30 seconds for the feed and any read marks to finish, then gives the interface a
  // moment to catch up. A failed ASSERT here returns from settle alone; the calling test goes on
  // with the failure recorded.
  void settle(ReplyMineListViewController& screen) {
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return screen.isViewLoaded() && !screen.feed().isUpdating() && screen.readMarksInFlight() == 0; }, 30));
    ui.advance(0.1);
  }
  // Calls the table's pull-up callback directly instead of dragging, then waits for the page it
  // asks for.
  void pullUp(ReplyMineListViewController& screen) {
    screen.DidPullUpTriggerRefreshInTableView(screen.table().tableView());
    settle(screen);
  }

  StoreTestHome home_;
  UIDriver ui;
  FakeService service;
  // Members are built in the order they are declared: the settings need the service's address and
  // the feed registers on the service, so both must come after it.
  SettingsOverride settings{SettingsOverride::serviceHostsAt(service.baseUrl()), {"images"}};
  ReplyFeedService feed{service};
  std::shared_ptr<UINavigationController> nav;
};

}  // namespace

TEST_F(ReplyMineListTest, FortyFiveItemsComeAsTwentyTwentyAndFive) {
  auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
  EXPECT_EQ(service.lastRequest(GroupAPI::kMessageNewsList).queryValue("type"), "6");
  EXPECT_EQ(service.lastRequest(GroupAPI::kMessageNewsList).queryValue("version"), "20160429");
  EXPECT_EQ(screen->feed().items().size(), 20u);
  ASSERT_NE(screen->searchStrip(), nullptr);
  EXPECT_FALSE(screen->searchStrip()->isHidden());
  ui.screenshot(screenshotPath("replies-feed.png", "qm-replies-shots"));
  // The short page 2 leaves 20 + 15 = 35 items. As that does not fill two pages, the next pull
  // must ask for page 2 again and add just the five missing items; page 3 then brings 45. The log
  // of asked pages below shows the repeat.
  feed.cutPage(2);
  pullUp(*screen);
  EXPECT_EQ(screen->feed().items().size(), 35u);
  pullUp(*screen);
  EXPECT_EQ(screen->feed().items().size(), 40u);
  pullUp(*screen);
  EXPECT_EQ(screen->feed().items().size(), 45u);
  EXPECT_EQ(feed.asked(), (std::vector<int64_t>{1, 2, 2, 3}));
  // The second answer for page 2 repeats 15 items already listed, so 45 distinct ids prove that
  // they were merged and not appended.
  std::set<std::string> ids;
  for (const auto& item : screen->feed().items()) ids.insert(item->replyID);
  EXPECT_EQ(ids.size(), 45u) << "no item twice";
  EXPECT_FALSE(screen->table().pullUpRefreshEnabled());
  UITableView& table = screen->table().tableView();
  CGRect past = table.bounds();
  // Places the table's visible area 10 points past the end of its content, the position of a user
  // pulling up when nothing is left to load.
  past.origin.y = table.contentSize().height - past.size.height + 10;
  table.setBounds(past);
  EXPECT_TRUE(screen->DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(table));
  ASSERT_TRUE(table.tableFooterView());
}

TEST_F(ReplyMineListTest, EmptyKindsAndTheMentionsHaveNoSearchStrip) {
  // No items at all, so each kind has to show its own empty text.
  feed.setCount(0);
  struct Case {
    int64_t style;
    bool mine;
    const char* shown;
  };
  // The last case repeats style 0 for another person's feed, where the text speaks of him instead
  // of me.
  for (const Case& c : {Case{0, true, "还没有人回复过我！"}, Case{2, true, "还没有人@过我！"},
                        Case{3, true, "亲，还没有回复过话题哦！"}, Case{0, false, "还没有人回复过他！"}}) {
    SCOPED_TRACE(c.shown);
    auto screen = open({{"uuId", "me"}, {"replyStyle", c.style}, {"isReplyMine", c.mine}});
    EXPECT_EQ(screen->hintBox().message(), c.shown);
    // The strip is missing altogether for the mentions, not merely hidden.
    EXPECT_EQ(screen->searchStrip() == nullptr, c.style == 2);
    // The user's own replies come from a different path than the other feeds.
    if (c.style == 3) {
      EXPECT_GT(service.requestCount(GroupAPI::kMyReplys), 0u);
    }
  }
}

TEST_F(ReplyMineListTest, APageWithoutItsListOrCountLeavesTheListAsItWas) {
  // One answer lacks its list. The other has an empty list but text for a count, which must not be
  // taken for a feed that is really empty.
  const Json broken[] = {Json{{"pageCount", 3}, {"allCount", 45}}, Json{{"pageCount", 3}, {"allCount", "许多"}, {"list", Json::array()}}};
  for (const Json& data : broken) {
    SCOPED_TRACE(data.dump());
    // On an empty list: the failure text and the reload placeholder, not an empty feed's text.
    feed.breakPage(1, data);
    auto first = open({{"uuId", "me"}, {"replyStyle", 0}});
    EXPECT_TRUE(first->feed().items().empty());
    EXPECT_EQ(first->hintBox().message(), ReplyMineListViewController::kFailedText);
    EXPECT_FALSE(first->reloadView().isHidden());

    // With rows listed: a refresh or the next page that comes broken keeps every row.
    auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
    ASSERT_EQ(screen->feed().items().size(), 20u);
    // Kept to compare by pointer after the refresh: the same object in first place shows that the
    // old rows were left alone and not rebuilt.
    const auto firstItem = screen->feed().items()[0];
    feed.breakPage(1, data);
    screen->DidPullDownTriggerRefreshInTableView(screen->table().tableView());
    settle(*screen);
    ASSERT_EQ(screen->feed().items().size(), 20u);
    EXPECT_EQ(screen->feed().items()[0], firstItem);
    EXPECT_EQ(screen->feed().total(), 45);
    // A broken next page must not move the paging on. The first pull leaves 20 items; the second
    // asks for page 2 again and reaches 40, where a skipped page would have left a hole.
    feed.breakPage(2, data);
    pullUp(*screen);
    EXPECT_EQ(screen->feed().items().size(), 20u);
    pullUp(*screen);
    EXPECT_EQ(screen->feed().items().size(), 40u) << "page 2 asked again";
  }
}

TEST_F(ReplyMineListTest, ReadMarksOfOpenedItems) {
  // Eight items fit on one page, with m1 and m5 unread at indexes 0 and 4.
  feed.setCount(8);
  struct Case {
    int64_t style;
    bool mine;
    bool marks;
  };
  // Opening an item marks it in the user's own styles 0 and 2. Style 3 and another person's feed
  // send no request and leave the flag as it was.
  for (const Case& c : {Case{0, true, true}, Case{2, true, true}, Case{3, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.style << (c.mine ? " own" : " another's"));
    // Clears the log so that the count below belongs to this case alone.
    service.clearRequests();
    auto screen = open({{"uuId", "me"}, {"replyStyle", c.style}, {"isReplyMine", c.mine}});
    const auto item = screen->feed().items()[0];
    item->isRead = false;  // own replies carry no read flag
    screen->didSelectRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(0, 0));
    settle(*screen);
    EXPECT_EQ(service.requestCount(GroupAPI::kUpdateMessageReadStatus), c.marks ? 1u : 0u);
    EXPECT_EQ(item->isRead, c.marks);
    // Brings the list back on top of whatever the selection opened.
    nav->popToViewController(screen.get(), false);
  }
  // An item opened from the search (index -1) is marked in the feed's copy too.
  auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
  // A separate object with the same contents, like an item that the search fetched for itself.
  // Index 4 is one of the unread ones, so the change can be seen.
  auto copy = std::make_shared<ReplyMyInfo>(*screen->feed().items()[4]);
  ASSERT_FALSE(copy->isRead);
  int told = 0;
  // The observer captures a local counter, so it is removed before the test goes on.
  const auto token = NSNotificationCenter::defaultCenter().addObserverForName(
      ReplyMineListViewController::kReadNotification, nullptr, [&](const NSNotification&) { ++told; });
  screen->toggleSelectRowDetailView(copy, -1);
  settle(*screen);
  NSNotificationCenter::defaultCenter().removeObserver(token);
  EXPECT_TRUE(copy->isRead);
  EXPECT_TRUE(screen->feed().items()[4]->isRead);
  // Two objects change, but the read notification is posted once.
  EXPECT_EQ(told, 1);
  // An answer without "result" leaves the item unread.
  feed.setReadAnswer(R"({"msg":"ok"})");
  nav->popToViewController(screen.get(), false);
  const auto unread = screen->feed().items()[0];
  // Set by hand so the final check starts from a known state. Settling first waits for the mark to
  // finish, so the flag is read after the answer and not before it.
  unread->isRead = false;
  screen->updateReplyReadStatusWithMessageId(unread, 0);
  settle(*screen);
  EXPECT_FALSE(unread->isRead);
}

TEST_F(ReplyMineListTest, TheSearchOfTheFeed) {
  {
    // Recent words are kept in the database, so words left from earlier would spoil the expected
    // order below. The tables are created first so that there is something to delete from, and the
    // block ends the store's life before the screen opens.
    GroupSqlite store;
    store.createGroupSqlite();
    store.createGroupTables();
    store.deleteAllSearchRecordWithUUID("me", GroupSqlite::kReplyMineSearch);
  }
  auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
  screen->triggerSearchButton();
  ReplyMineSearchView* search = screen->searchView();
  ASSERT_NE(search, nullptr);
  ui.advance(0.5);
  // Waits for the search's own loading flag, since the fixture's settle watches the feed and not
  // the search.
  const auto settleSearch = [&] {
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isLoading(); }, 30));
    ui.advance(0.5);
  };
  // A first page of 20 of 45, not all: pull-up asks for page 2.
  search->searchField().setText("回复");
  search->textFieldShouldReturn(search->searchField());
  settleSearch();
  EXPECT_EQ(search->results().size(), 20u);
  EXPECT_FALSE(search->hasLoadedAll());
  EXPECT_TRUE(search->resultTable().pullUpRefreshEnabled());
  EXPECT_EQ(service.lastRequest(GroupAPI::kMessageNewsList).queryValue("kw"), "回复");
  search->DidPullUpTriggerRefreshInTableView(search->resultTable().tableView());
  settleSearch();
  EXPECT_EQ(service.lastRequest(GroupAPI::kMessageNewsList).queryValue("page"), "2");
  EXPECT_EQ(search->results().size(), 40u);
  // Spaces only search the empty keyword and save nothing; a repeated word moves to the front once.
  search->searchField().setText("   ");
  search->textFieldShouldReturn(search->searchField());
  settleSearch();
  EXPECT_EQ(service.lastRequest(GroupAPI::kMessageNewsList).queryValue("kw"), "");
  // The first search already saved one word. The list therefore goes from that word alone, to the
  // new word in front of it, and back to the first word in front, with no second copy of it.
  for (const char* word : {"图书", "回复"}) {
    search->searchField().setText(word);
    search->textFieldShouldReturn(search->searchField());
    settleSearch();
  }
  const std::vector<std::string> expected{"回复", "图书"};
  // Polled, so the test does not depend on the list being updated by the time the search has
  // finished loading.
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return search->recentWords() == expected; }, 10));
  search->textFieldShouldBeginEditing(search->searchField());
  ui.advance(0.5);
  ui.screenshot(screenshotPath("replies-search.png", "qm-replies-shots"));
  // Clearing the words must empty the list at once and put the no-records hint into the keyword
  // bar.
  search->trashButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(search->recentWords().empty());
  auto* hint = dynamic_cast<UILabel*>(search->keywordBar().viewWithTag(ChannelBarView::kHintLabelTag));
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->text(), ReplyMineSearchView::kNoRecordsText);
  screen->didDismissReplyMineSearchView();
  ui.advance(0.5);
  // Dismissing takes the view out of its parent; the raw pointer is read here on the understanding
  // that the screen still holds the view.
  EXPECT_EQ(search->superview(), nullptr);
}

// A notice item opens its notice page with the notice it quotes, from its row and from
// a search result's source line alike.
TEST_F(ReplyMineListTest, ANoticeItemOpensItsNoticeFromTheRowAndTheSearch) {
  // Both settings come before the screen opens, because they shape its first page: the notice
  // reply followed by m2 and m3.
  feed.setNoticeFirst(true);
  feed.setCount(3);
  auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
  ASSERT_FALSE(screen->feed().items().empty());
  ASSERT_EQ(screen->feed().items()[0]->atType, 3);
  screen->triggerSearchButton();
  ReplyMineSearchView* search = screen->searchView();
  ASSERT_NE(search, nullptr);
  ui.advance(0.5);
  search->searchField().setText("收到");
  search->textFieldShouldReturn(search->searchField());
  // Also waits for results, so that the first row exists when it is looked up.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isLoading() && !search->results().empty(); }, 30));
  ui.advance(0.5);
  struct Case {
    const char* name;
    // A function and not a stored view, because each target has to be looked up when its turn
    // comes. The feed's row needs the search dismissed first, so the search case must run before
    // it.
    std::function<UIView*()> target;
  };
  const Case cases[] = {
      {"search's source line",
       [&]() -> UIView* {
         auto* row = dynamic_cast<ReplyMineTableCell*>(
             search->resultTable().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
         return row ? &row->sourceButton() : nullptr;
       }},
      {"feed's row",
       [&]() -> UIView* {
         screen->didDismissReplyMineSearchView();
         ui.advance(0.5);
         return screen->table().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIView* target = c.target();
    ASSERT_NE(target, nullptr);
    ui.tap(*target);
    ui.advance(0.5);
    auto* opened = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->screenName(), NoticeReplyListRequest::kScreen);
    EXPECT_EQ(opened->arguments().value("noticeId", ""), "n5");
    ASSERT_TRUE(opened->arguments().contains("notice"));
    // The answer's notice object holds just an id. The name comes from the quoted reply object
    // beside it, so this shows that the two were joined on the way to the notice page.
    EXPECT_EQ(opened->arguments()["notice"].value("createrName", ""), "王老师");
    nav->popToViewController(screen.get(), false);
    ui.advance(0.3);
  }
}

// A read mark reaches the search's row also after the search was out of the window
// (under an opened reply) and came back.
TEST_F(ReplyMineListTest, TheSearchsRowsTakeReadMarksAfterLeavingTheWindow) {
  // The search view is used alone here, without the list screen around it, so nothing but the
  // notification can change its row.
  auto search = ReplyMineSearchView::create(ui.window().bounds());
  ui.window().addSubview(search);
  search->searchField().setText("回复");
  search->textFieldShouldReturn(search->searchField());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isLoading(); }, 30));
  ASSERT_FALSE(search->results().empty());
  search->results()[0]->isRead = false;
  // Leaving and re-entering the window must not cost the view its observer for read marks.
  search->removeFromSuperview();
  ui.window().addSubview(search);
  // A copy is posted as the notification's object, so the search has to match its row by contents
  // and not by pointer. The local shared pointer keeps the copy alive during the post.
  auto read = std::make_shared<ReplyMyInfo>(*search->results()[0]);
  read->isRead = true;
  NSNotificationCenter::defaultCenter().postNotificationName(ReplyMineListViewController::kReadNotification, read.get());
  EXPECT_TRUE(search->results()[0]->isRead);
  search->removeFromSuperview();
}

TEST_F(ReplyMineListTest, TheMentionsKindSearchesNothing) {
  auto search = ReplyMineSearchView::create(ui.window().bounds());
  // Set before the view enters the window and before any search starts.
  search->replyStyle = 2;
  ui.window().addSubview(search);
  // The count is compared with this earlier value, which shows that no request was sent; the hint
  // then shows that the user still gets an answer.
  const size_t before = service.requestCount(GroupAPI::kMessageNewsList);
  search->searchField().setText("回复");
  search->textFieldShouldReturn(search->searchField());
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !search->isLoading(); }, 10));
  EXPECT_EQ(service.requestCount(GroupAPI::kMessageNewsList), before);
  EXPECT_EQ(search->hintBox().message(), ReplyMineSearchView::kNoResultText);
  search->removeFromSuperview();
}

TEST_F(ReplyMineListTest, AMentionOpensThePersonOnlyWithAUid) {
  feed.setCount(2);
  auto screen = open({{"uuId", "me"}, {"replyStyle", 0}});
  struct Case {
    const char* name;
    Json components;
    const char* opened;  // nullptr: nothing opens
  };
  // The uid may be a number or text, and both reach the person's page as text: 80001 becomes
  // "80001". A missing uid or an array opens nothing.
  const Case cases[] = {
      {"numeric uid", Json{{"name", "林晓"}, {"uid", 80001}}, "80001"},
      {"text uid", Json{{"name", "林晓"}, {"uid", "u7"}}, "u7"},
      {"no uid", Json{{"name", "林晓"}}, nullptr},
      {"uid of another kind", Json{{"name", "林晓"}, {"uid", Json::array()}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // As the row hands on a link of its labels.
    auto cell = std::dynamic_pointer_cast<ReplyMineTableCell>(
        screen->cellForRowAtIndexPath(screen->table().tableView(), NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    cell->didQMCopyLabelSelectAddressWithComponents(c.components);
    ui.advance(0.5);
    auto* stub = dynamic_cast<RecordingScreenStub*>(nav->topViewController());
    // When nothing opens, the list stays on top and the cast gives null, so there is also nothing
    // to pop.
    EXPECT_EQ(stub != nullptr, c.opened != nullptr);
    if (stub) {
      EXPECT_EQ(stub->screenName(), "UserInforViewController");
      EXPECT_EQ(stub->arguments().value("userUUID", ""), c.opened);
      nav->popToViewController(screen.get(), false);
    }
  }
}

// The keyword panel keeps the keyword bar above a keyboard that would cover it.
TEST_F(ReplyMineListTest, TheKeywordPanelAboveTheKeyboard) {
  auto search = ReplyMineSearchView::create(ui.window().bounds());
  ui.window().addSubview(search);
  const double V = ui.window().bounds().size.height, H = 64;
  const double B = 42 + 49 + H;  // the keyword bar's bottom in the view
  struct Case {
    double keyboard, height;
  };
  // The area shrinks by just the overlap. In a 568-point window a 450-point keyboard starts at
  // 118, so the bar's bottom at 155 is covered by 37 points and the height becomes 568 - 64 - 37 =
  // 467. A 216-point keyboard starts at 352 and changes nothing, and the last case checks that the
  // full height returns once the keyboard is gone.
  for (const Case& c : {Case{216, V - H}, Case{450, V - H - (B - (V - 450))}, Case{0, V - H}}) {
    SCOPED_TRACE(c.keyboard);
    search->resetScrollViewSize(c.keyboard, 0.25);
    ui.advance(0.5);
    EXPECT_DOUBLE_EQ(search->keywordArea().frame().size.height, c.height);
  }
  search->removeFromSuperview();
}
