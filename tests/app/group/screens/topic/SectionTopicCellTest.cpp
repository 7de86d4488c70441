// The topic row laid out: its parts against the heights the lists reserve, the
// author line, thumbnails, bottom line, menus by rights and the taps its owner hears.
#include "app/group/screens/topic/SectionTopicCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

class TopicRowEvents : public SectionTopicCellDelegate {
 public:
  void replyButtonAction(const std::shared_ptr<TopicInfo>&) override { events.push_back("reply"); }
  void pariseButtionAction(const std::shared_ptr<TopicInfo>&) override { events.push_back("praise"); }
  void headImgTapActionWithIndex(const NSIndexPath& path) override { events.push_back(at("head", path)); }
  void sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) override {
    events.push_back(at("replies", path));
  }
  void sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply, const NSIndexPath&) override {
    events.push_back("replier " + reply->createrName);
  }
  void sectionCellImageSetTopicTopState(bool top, const NSIndexPath&) override {
    events.push_back(top ? "image pin" : "image unpin");
  }
  void sectionCellLabelSetTopicTopState(bool top, const NSIndexPath&) override {
    events.push_back(top ? "pin" : "unpin");
  }
  void sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) override {
    events.push_back(at("delete", path));
  }
  void sectionpsViewDidClick(const std::shared_ptr<TopicInfo>&) override { events.push_back("petal"); }
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic, const NSIndexPath&) override {
    events.push_back("readers " + std::to_string(topic->readCount));
  }
  void sectionCellAddToMyFriendAction(const std::shared_ptr<TopicInfo>&, const NSIndexPath&) override {
    events.push_back("add friend");
  }
  void sectionCellSelectTransmitSourceWithQuote(const Json&, int64_t type, const std::shared_ptr<TopicInfo>&) override {
    events.push_back("card source " + std::to_string(type));
  }
  void sectionCellSelectTransmitContentWithQuote(const Json&, int64_t type,
                                                 const std::shared_ptr<TopicInfo>&) override {
    events.push_back("card content " + std::to_string(type));
  }
  static std::string at(const std::string& what, const NSIndexPath& path) {
    return what + "@" + std::to_string(path.row);
  }
  std::vector<std::string> events;
};

double topicRowLineAt(double size) { return getDefaultFontWithSize(size)->lineHeight(); }

SharedJsonList topicImages(int n, const std::string& base = "http://127.0.0.1:9") {
  auto list = std::make_shared<Json>(Json::array());
  for (int i = 0; i < n; ++i) list->push_back(Json{{"litimg", base + "/lit/" + std::to_string(i) + ".png"}});
  return list;
}

std::shared_ptr<TopicInfo> topicRowSample() {
  auto topic = std::make_shared<TopicInfo>();
  topic->ID = "t1";
  topic->createrName = "张三";
  topic->title = "周末读书会";
  topic->textContent = "这周读《红楼梦》前五回，欢迎大家一起讨论。";
  topic->createTime = "1700000000000";
  return topic;
}

void topicRowWithLastReply(TopicInfo& topic, const std::string& name = "李四", const std::string& text = "我来参加") {
  topic.lastReplyInfo = std::make_shared<ReplyInfo>();
  topic.lastReplyInfo->createrName = name;
  topic.lastReplyInfo->replyContent = text;
}

void topicRowWithCard(TopicInfo& topic, const Json& payload = Json{{"name", "我的笔记本"}}, int64_t type = 10) {
  topic.attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(type, payload)}));
}

void topicRowWithRights(TopicInfo& topic, bool pin, bool remove) {
  topic.userAuthority = std::make_shared<UserAuthority>();
  topic.userAuthority->operationAuth->topSet = pin ? 1 : 0;
  topic.userAuthority->operationAuth->deleteTopic = remove ? 1 : 0;
}

// A row as a list shows it: as wide as the list, as high as the list reserves.
std::shared_ptr<SectionTopicCell> topicRowFor(UIDriver& ui, const std::shared_ptr<TopicInfo>& topic, int64_t style = 0,
                                         double width = 375, double y = 20) {
  auto cell = SectionTopicCell::create("topicCell");
  cell->setFrame(CGRectMake(0, y, width, SectionTopicRowSizes::getCellHeightWithTopicInfo(*topic, width - 20, style)));
  ui.window().addSubview(cell);
  cell->setCellIndexPath(NSIndexPath::indexPathForRow(4, 0));
  cell->setTopicStyle(style);
  cell->setTopicInfo(topic);
  cell->layoutIfNeeded();
  return cell;
}

class SectionTopicCellLayoutTest : public ::testing::TestWithParam<bool> {
 protected:
  SectionTopicCellLayoutTest() : ui(GetParam() ? DeviceProfile::iPhone6Plus() : DeviceProfile::iPhone6()) {}
  UIDriver ui;
};

}  // namespace

// The laid-out row against the height the list reserved for it: without images
// every part lands on it; with images the reserved tile is 20/3 smaller than the
// laid-out one, which leaves 10/3 to spare without a last reply and 2/3 short with one.
TEST_P(SectionTopicCellLayoutTest, TheLaidOutRowLandsOnTheReservedHeight) {
  struct Case {
    const char* name;
    std::function<void(TopicInfo&)> shape;
    int64_t style;
    double reservedMinusLaidOut;
  };
  const Case cases[] = {
      {"text", [](TopicInfo&) {}, 0, 0},
      {"empty", [](TopicInfo& t) { t.title.clear(); t.textContent.clear(); }, 0, 0},
      {"text and last reply", [](TopicInfo& t) { topicRowWithLastReply(t); }, 0, 0},
      {"last reply in style 1", [](TopicInfo& t) { topicRowWithLastReply(t); }, 1, 0},
      {"card", [](TopicInfo& t) { topicRowWithCard(t); topicRowWithLastReply(t); }, 0, 0},
      {"card without text", [](TopicInfo& t) { t.title.clear(); t.textContent.clear(); topicRowWithCard(t); }, 0, 0},
      {"card and images", [](TopicInfo& t) { topicRowWithCard(t); t.imgData = topicImages(3); }, 0, 0},
      {"images", [](TopicInfo& t) { t.imgData = topicImages(2); }, 0, 10.0 / 3},
      {"images and last reply", [](TopicInfo& t) { t.imgData = topicImages(3); topicRowWithLastReply(t); }, 0, -2.0 / 3},
  };
  const double top = SectionTopicRowSizes::topHeight();
  const double small = SectionTopicRowSizes::smallLineHeight();
  for (const auto& c : cases) {
    auto topic = topicRowSample();
    c.shape(*topic);
    auto cell = topicRowFor(ui, topic, c.style);
    const double reserved = SectionTopicRowSizes::getCellHeightWithTopicInfo(*topic, 355, c.style);
    EXPECT_NEAR(reserved - cell->laidOutBottom(), c.reservedMinusLaidOut, 1e-9) << c.name;

    // The parts follow one another as the heights count them.
    const bool hasText = !topic->titleAndContent().empty();
    const CGRect body = cell->contentLab().frame();
    EXPECT_DOUBLE_EQ(body.origin.y, hasText ? top + 8 : top) << c.name;
    EXPECT_DOUBLE_EQ(body.size.height, cell->textHight()) << c.name;
    if (topic->hasValidAttachment()) {
      EXPECT_DOUBLE_EQ(cell->transmitView().frame().origin.y, CGRectGetMaxY(body) + (hasText ? 7 : 12)) << c.name;
      EXPECT_TRUE(cell->arrImageView().empty()) << c.name << ": the card replaces the image row";
    }
    const bool lastReply = c.style == 0 && topic->lastReplyInfo && !topic->lastReplyInfo->replyContent.empty();
    const double afterCard = CGRectGetMaxY(cell->transmitView().frame());
    if (lastReply) {
      EXPECT_DOUBLE_EQ(cell->lastReply().lastReplyLab().frame().origin.y, afterCard + 7) << c.name;
      EXPECT_DOUBLE_EQ(cell->bottomLine().timeLab().frame().origin.y, afterCard + 7 + small + 7) << c.name;
    } else {
      EXPECT_EQ(cell->lastReply().lastReplyLab().frame(), CGRectZero) << c.name;
      EXPECT_DOUBLE_EQ(cell->bottomLine().timeLab().frame().origin.y, afterCard + 10) << c.name;
    }
    EXPECT_DOUBLE_EQ(cell->laidOutBottom(), cell->bottomLine().timeLab().frame().origin.y + small + 15) << c.name;
    cell->removeFromSuperview();
  }
  EXPECT_DOUBLE_EQ(small, topicRowLineAt(GetParam() ? 12 : 11));
}

INSTANTIATE_TEST_SUITE_P(Phones, SectionTopicCellLayoutTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "LargePhone" : "OtherPhone"; });

TEST(SectionTopicCellTest, AuthorLineAndFriendButtonByFriendState) {
  UIDriver ui(DeviceProfile::iPhone6());
  struct Case {
    int64_t state;
    bool shown;
  };
  for (const Case c : {Case{0, true}, Case{-1, false}, Case{1, false}}) {
    auto topic = topicRowSample();
    topic->friendState = c.state;
    topic->petalInfo = std::make_shared<PetalInfo>();
    topic->petalInfo->starCount = 1.5;
    auto cell = topicRowFor(ui, topic);
    EXPECT_EQ(!cell->addFriendBtn().isHidden(), c.shown) << c.state;
    if (c.shown) {
      EXPECT_EQ(cell->addFriendBtn().titleForState(UIControlStateNormal), std::string("+好友"));
    }
    EXPECT_FALSE(cell->psView().isHidden());
    // The badge follows the name, two stars wide; the button follows the badge.
    EXPECT_DOUBLE_EQ(cell->psView().frame().origin.x, CGRectGetMaxX(cell->createrName().frame()));
    EXPECT_DOUBLE_EQ(cell->psView().frame().size.width, 2 * 15.6 + 31);
    EXPECT_DOUBLE_EQ(cell->addFriendBtn().frame().origin.x, CGRectGetMaxX(cell->psView().frame()));
    EXPECT_EQ(cell->nameButton().frame(), cell->createrName().frame());
    cell->removeFromSuperview();
  }
}

TEST(SectionTopicCellTest, ThumbnailsShowAtMostThreeTilesAndTheMoreMarker) {
  UIDriver ui(DeviceProfile::iPhone6());
  struct Case {
    int images;
    size_t tiles;
    bool marker;
  };
  for (const Case c : {Case{2, 2, false}, Case{3, 3, true}, Case{5, 3, true}, Case{0, 0, false}}) {
    auto topic = topicRowSample();
    topic->imgData = topicImages(c.images);
    auto cell = topicRowFor(ui, topic);
    ASSERT_EQ(cell->arrImageView().size(), c.tiles) << c.images;
    const double tile = (375 - 20 - SectionTopicRowSizes::textLeft() - 10) / 3;
    EXPECT_DOUBLE_EQ(cell->imageHeight(), c.tiles ? tile : 0) << c.images;
    for (size_t i = 0; i < c.tiles; ++i) {
      const CGRect frame = cell->arrImageView()[i]->frame();
      EXPECT_NEAR(frame.origin.x, static_cast<double>(i) * (tile + 5), 1e-9);
      EXPECT_DOUBLE_EQ(frame.size.width, tile);
      EXPECT_DOUBLE_EQ(frame.size.height, tile);
    }
    ASSERT_EQ(cell->moreMarker() != nullptr, c.marker) << c.images;
    if (c.marker) {
      const CGRect mark = cell->moreMarker()->frame();
      EXPECT_LE(CGRectGetMaxX(mark), 3 * tile + 10);
      EXPECT_GT(mark.origin.x, 2 * tile + 10) << "inside the third tile";
      EXPECT_LE(CGRectGetMaxY(mark), tile);
    }
    cell->removeFromSuperview();
  }
}

TEST(SectionTopicCellTest, BottomLineCountsAndColours) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto topic = topicRowSample();
  topic->readCount = 0;
  topic->praiseCount = 0;
  topic->relplyCount = 123456;
  auto cell = topicRowFor(ui, topic);
  EXPECT_EQ(cell->bottomLine().readLab().text(), "阅读:0");
  EXPECT_EQ(cell->bottomLine().readLab().textColor(), UIColor::colorWithRGB255(174, 174, 174));
  EXPECT_EQ(cell->bottomLine().replyLab().text(), "12万");
  EXPECT_EQ(cell->bottomLine().pariseLab().text(), "0");
  EXPECT_GT(cell->bottomLine().pariseLab().frame().size.width, 0);
  EXPECT_EQ(cell->bottomLine().pariseLab().textColor(), UIColor::colorWithRGB255(171, 174, 178));
  // Right to left: reply count 2 from the edge, its icon, the praise count and icon.
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->bottomLine().replyLab().frame()), 375 - 20 - 2);
  EXPECT_DOUBLE_EQ(cell->bottomLine().replyImg().frame().origin.x, cell->bottomLine().replyLab().frame().origin.x - 18);
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->bottomLine().pariseLab().frame()), cell->bottomLine().replyImg().frame().origin.x - 12);
  EXPECT_DOUBLE_EQ(cell->bottomLine().readLab().frame().origin.x, CGRectGetMaxX(cell->bottomLine().timeLab().frame()) + 12);
  EXPECT_EQ(cell->bottomLine().readBut().frame(), cell->bottomLine().readLab().frame());

  topic->readCount = 7;
  topic->isPraise = true;
  topic->praiseCount = 3;
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->bottomLine().readLab().textColor(), UIColor::colorWithRGB255(0, 102, 204));
  EXPECT_EQ(cell->bottomLine().pariseLab().textColor(), UIColor::colorWithRGB255(0, 135, 255));
  EXPECT_EQ(cell->bottomLine().praiseImg().image(), UIImage::imageNamed("group_topic_parised.png"));
}

TEST(SectionTopicCellTest, LastReplyLineDropsSpacesAndColoursOnlyAFoundName) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto topic = topicRowSample();
  topicRowWithLastReply(*topic, "李 四", "我 来了");
  auto cell = topicRowFor(ui, topic);
  EXPECT_EQ(cell->lastReply().lastReplyLab().text(), "李四：我来了");
  // "李 四：" is not in the cleaned line, so nothing is coloured; the button spans the name as given.
  const NSAttributedString plain = cell->lastReply().lastReplyLab().attributedText();
  EXPECT_FALSE(NSAttributesColor(plain.attributesAtIndex(0), NSForegroundColorAttributeName));
  EXPECT_DOUBLE_EQ(cell->lastReply().lastReplyNameButton().frame().size.width,
                   GroupAPI::getStringWidth("李 四：", 11, false, SectionTopicRowSizes::smallLineHeight()));

  topicRowWithLastReply(*topic, "李四", "好");
  cell->setNeedsLayout();
  cell->layoutIfNeeded();
  const NSAttributedString coloured = cell->lastReply().lastReplyLab().attributedText();
  const auto* colour = coloured.attributeAtIndex(NSForegroundColorAttributeName, 0);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(std::get<UIColor>(*colour), UIColor::colorWithRGB255(0, 102, 204));
}

TEST(SectionTopicCellTest, MenusFollowTheRights) {
  UIDriver ui(DeviceProfile::iPhone6());
  struct Case {
    const char* name;
    bool authority, pin, remove, pinned;
    bool top, cancelTop, deleting;
  };
  const Case cases[] = {
      {"no rights record", false, false, false, false, false, false, false},
      {"no rights", true, false, false, false, false, false, false},
      {"may pin", true, true, true, false, true, false, true},
      {"may pin a pinned topic", true, true, false, true, false, true, false},
      {"may only delete", true, false, true, true, false, false, true},
  };
  for (const auto& c : cases) {
    auto topic = topicRowSample();
    topic->imgData = topicImages(1);
    topic->top = c.pinned;
    if (c.authority) topicRowWithRights(*topic, c.pin, c.remove);
    else topic->userAuthority.reset();
    auto cell = topicRowFor(ui, topic);
    const auto& sheet = cell->contentSheetView().flags();
    EXPECT_EQ(sheet.top, c.top) << c.name;
    EXPECT_EQ(sheet.cancelTop, c.cancelTop) << c.name;
    EXPECT_EQ(sheet.deleting, c.deleting) << c.name;
    EXPECT_FALSE(sheet.top && sheet.cancelTop) << c.name;
    ASSERT_EQ(cell->arrImageView().size(), 1u);
    const auto& tile = cell->arrImageView()[0]->flags();
    EXPECT_EQ(tile.top, c.top) << c.name;
    EXPECT_EQ(tile.cancelTop, c.cancelTop) << c.name;
    EXPECT_FALSE(tile.deleting) << c.name;
    cell->removeFromSuperview();
  }
  // Style 1 has no sheet at all.
  auto own = topicRowSample();
  topicRowWithRights(*own, true, true);
  EXPECT_EQ(topicRowFor(ui, own, 1)->contentSheetView().frame(), CGRectZero);
}

TEST(SectionTopicCellTest, ACardWhosePayloadIsNoDictionaryStaysEmptyAtItsHeight) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto topic = topicRowSample();
  topicRowWithCard(*topic, Json("not a record"), TransmitAttachment::kTopic);
  ASSERT_TRUE(topic->hasValidAttachment());
  auto cell = topicRowFor(ui, topic);
  EXPECT_TRUE(cell->transmitView().titleLabel().isHidden());
  EXPECT_EQ(cell->transmitView().titleLabel().text(), "");
  EXPECT_DOUBLE_EQ(cell->transmitView().frame().size.height,
                   TransmitInfoView::contentViewMiniHeightWithAttachment(*topic->defaultAttachmentDictionary(),
                                                                         375 - 20 - SectionTopicRowSizes::textLeft()));
}

// Every tap the row reports, as a person makes them on the shown row.
TEST(SectionTopicCellTest, TapsAndMenuChoicesReachTheOwner) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto events = std::make_shared<TopicRowEvents>();
  auto topic = topicRowSample();
  topic->friendState = 0;
  topic->readCount = 0;
  topicRowWithLastReply(*topic);
  topicRowWithRights(*topic, true, true);
  topicRowWithCard(*topic, Json{{"title", "被转发的话题"}, {"content", "内容"}, {"att_group", {{"name", "读书小组"}}}},
                   TransmitAttachment::kTopic);
  auto cell = topicRowFor(ui, topic);
  cell->setDelegate(events);
  const auto tap = [&](const UIView& view) {
    ui.tap(view);
    ui.advance(0.5);
  };
  tap(cell->nameButton());
  tap(cell->headButton());
  tap(cell->addFriendBtn());
  tap(cell->psView());
  tap(cell->bottomLine().readBut());
  tap(cell->bottomLine().pariseBut());
  tap(cell->lastReply().lastReplyNameButton());
  tap(cell->lastReply().lastReplyTextArea());
  tap(cell->transmitView().sourceButton());
  tap(cell->transmitView().contentLabel());
  EXPECT_EQ(events->events, (std::vector<std::string>{"head@4", "head@4", "add friend", "petal", "readers 0", "praise",
                                                      "replier 李四", "replies@4", "card source 1", "card content 1"}));

  // The body's menu: pin, then delete.
  events->events.clear();
  for (const char* item : {"置顶", "删除"}) {
    ui.longPress(cell->contentLab());
    ui.advance(0.3);
    bool chosen = false;
    const auto& items = UIMenuController::sharedMenuController().visibleItems();
    for (size_t i = 0; i < items.size() && !chosen; ++i)
      if (items[i].title == item) chosen = UIMenuController::sharedMenuController().performItemAtIndex(i);
    ASSERT_TRUE(chosen) << item;
    ui.advance(0.5);
  }
  EXPECT_EQ(events->events, (std::vector<std::string>{"pin", "delete@4"}));

  // In style 1 the body text itself opens the replies, and the reply button is free.
  events->events.clear();
  auto own = topicRowFor(ui, topicRowSample(), 1, 375, 300);
  own->setDelegate(events);
  tap(own->contentLab());
  tap(own->bottomLine().replyBut());
  EXPECT_EQ(events->events, (std::vector<std::string>{"replies@4", "reply"}));
}

// Thumbnails against a loopback image host standing in for the mirror.
class SectionTopicCellThumbnailTest : public ::testing::Test {
 protected:
  SectionTopicCellThumbnailTest()
      : settings_(Json{{"serviceHosts",
                        {{"groupImageHost", "http://127.0.0.1:1"}, {"groupImageMirrorHost", mirror_.baseUrl()}}}}) {}

  static std::string png(int width, int height) {
    const auto image = UIImage::imageWithPixelSize(width, height);
    const auto bytes = UIImagePNGRepresentation(*image);
    return std::string(bytes.begin(), bytes.end());
  }
  // A PNG whose header announces a size far past the decoders' limits.
  static std::string hugeHeader() {
    std::string bytes = png(4, 4);
    const auto put = [&](size_t at, uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    put(16, 30000);
    put(20, 30000);
    return bytes;
  }
  std::shared_ptr<TopicInfo> topicWith(const std::vector<std::string>& paths) {
    auto topic = topicRowSample();
    topic->imgData = std::make_shared<Json>(Json::array());
    for (const auto& path : paths) topic->imgData->push_back(Json{{"litimg", "http://127.0.0.1:1" + path}});
    return topic;
  }
  static bool showsPlaceholder(const UIImageView& tile) {
    return const_cast<UIImageView&>(tile).viewWithTag(TopicThumbnailRequests::kPlaceholderTag) != nullptr;
  }
  bool settle(const SectionTopicCell& cell) {
    return RunLoop::main().runUntil([&] { return cell.arrNetRequest().unsettled() == 0; });
  }

  FakeService mirror_;
  SettingsOverride settings_;
  UIDriver ui{DeviceProfile::iPhone6()};
};

TEST_F(SectionTopicCellThumbnailTest, ACachedPictureShowsAtOnceAndAMissingOneIsAskedOnTheMirror) {
  const std::string cachedAddress = mirror_.url("/lit/cached.png");
  ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(30, 30), cachedAddress);
  mirror_.on("/lit/new.png", FakeService::Answer{200, png(400, 300), "image/png"});
  auto cell = topicRowFor(ui, topicWith({"/lit/cached.png", "/lit/new.png"}));
  ASSERT_EQ(cell->arrImageView().size(), 2u);
  const auto& cached = *cell->arrImageView()[0];
  const auto& loaded = *cell->arrImageView()[1];
  EXPECT_FALSE(showsPlaceholder(cached));
  EXPECT_NE(cached.image(), nullptr);
  EXPECT_TRUE(showsPlaceholder(loaded));
  EXPECT_EQ(loaded.backgroundColor(), UIColor::colorWithRGB255(226, 226, 226));
  ASSERT_TRUE(settle(*cell));
  EXPECT_EQ(mirror_.requestCount("/lit/cached.png"), 0u);
  EXPECT_GE(mirror_.requestCount("/lit/new.png"), 1u);
  // Each layout pass asks once more for what is not cached yet.
  const size_t started = cell->arrNetRequest().count();
  EXPECT_GE(started, 1u);

  // Scaled to the tile's pixels, cached, and shown without the placeholder.
  const auto& shown = *cell->arrImageView()[1];
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return shown.image() != nullptr; }));
  EXPECT_FALSE(showsPlaceholder(shown));
  const double tile = (375 - 20 - SectionTopicRowSizes::textLeft() - 10) / 3;
  EXPECT_LE(shown.image()->size().width * shown.image()->scale(), tile * 2 + 1);
  EXPECT_NE(ImageCache::sharedImageCache().imageForKey(mirror_.url("/lit/new.png")), nullptr);
  ImageCache::sharedImageCache().removeImageForKey(cachedAddress);
  ImageCache::sharedImageCache().removeImageForKey(mirror_.url("/lit/new.png"));
}

TEST_F(SectionTopicCellThumbnailTest, RefusedAndUndecodableAnswersLeaveThePlaceholder) {
  mirror_.on("/lit/missing.png", FakeService::Answer{404, png(40, 40), "image/png"});
  mirror_.on("/lit/text.png", FakeService::Answer{200, "no picture here", "text/plain"});
  const std::string huge = hugeHeader();
  const auto announced = UIImage::pixelSizeOfData(std::vector<uint8_t>(huge.begin(), huge.end()));
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->width, 30000);
  EXPECT_FALSE(UIImage::decodersAccept(*announced)) << "refused from its header, before any decoding";
  mirror_.on("/lit/huge.png", FakeService::Answer{200, huge, "image/png"});
  auto cell = topicRowFor(ui, topicWith({"/lit/missing.png", "/lit/text.png", "/lit/huge.png"}));
  ASSERT_TRUE(settle(*cell));
  EXPECT_GE(mirror_.requestCount("/lit/huge.png"), 1u);
  for (const auto& tile : cell->arrImageView()) {
    EXPECT_TRUE(showsPlaceholder(*tile));
    EXPECT_EQ(tile->image(), nullptr);
  }
  EXPECT_EQ(ImageCache::sharedImageCache().imageForKey(mirror_.url("/lit/huge.png")), nullptr);
}

TEST_F(SectionTopicCellThumbnailTest, AReusedRowCancelsItsRequests) {
  FakeService::Answer stalled{200, png(40, 40), "image/png"};
  stalled.stall = true;
  mirror_.on("/lit/slow.png", stalled);
  auto cell = topicRowFor(ui, topicWith({"/lit/slow.png"}));
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mirror_.requestCount("/lit/slow.png") >= 1; }));
  const size_t mine = cell->arrNetRequest().unsettled();
  EXPECT_GT(mine, 0u);
  // What a picture of the screen waits for counts them (beside any other row's).
  const size_t everywhere = TopicThumbnailRequests::unsettledEverywhere();
  EXPECT_GE(everywhere, mine);
  cell->prepareForReuse();
  ASSERT_TRUE(settle(*cell)) << "the cancelled requests end at once";
  EXPECT_LE(TopicThumbnailRequests::unsettledEverywhere(), everywhere - mine);
  ASSERT_EQ(cell->arrImageView().size(), 1u);
  EXPECT_TRUE(showsPlaceholder(*cell->arrImageView()[0]));
  EXPECT_EQ(cell->arrImageView()[0]->image(), nullptr);
}
