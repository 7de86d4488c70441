// The forwarded-content card as the group lists draw it: the heights rows size
// themselves with, the arrangement of each kind, and the taps and menu choices its
// owner hears.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Expected heights are built from the font's own metrics, so they hold for whatever font the
// default resolves to.
double lineHeightOf(double size) { return getDefaultFontWithSize(size)->lineHeight(); }

// A text that wraps to at least `lines` lines of the font at the width.
std::string linesOfText(int lines, double size, double width) {
  // Adds a whole phrase at a time until the measured height reaches the wanted number of lines.
  // The card's own measuring method decides, so the test and the card agree on where lines break.
  // For zero lines the text stays empty.
  std::string text;
  while (TransmitInfoView::getStringHeight(text, size, false, width) < lines * lineHeightOf(size)) text += "转发的话题内容";
  return text;
}

// Keeps taps and menu choices in one list, so their order across the callbacks is checked too.
// Taps add the quote's title, read from its top level: what arrives must be the payload, not a
// record wrapped around it. A quote without a title adds an empty text.
class CardEvents : public TransmitInfoViewDelegate {
 public:
  void didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) override {
    events.push_back("content " + std::to_string(type) + " " + quote.value("title", std::string()));
  }
  void didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) override {
    events.push_back("source " + std::to_string(type) + " " + quote.value("title", std::string()));
  }
  void didTransmitPopMenuDeletePressed(const void*, int64_t tag) override { events.push_back("delete " + std::to_string(tag)); }
  void didTransmitPopMenuReportItemPressed(const void*, int64_t tag) override {
    events.push_back("report " + std::to_string(tag));
  }
  std::vector<std::string> events;
};

class TransmitInfoViewTest : public ::testing::Test {
 protected:
  // The device profile and the menu controller are shared by the whole process. Without this
  // reset, the phone size or an open menu of one test would carry over into the next.
  void TearDown() override {
    DeviceProfile::reset();
    UIMenuController::sharedMenuController().reset();
  }
};

}  // namespace

// Each height is checked on two phone sizes, since several fixed heights and one font size depend
// on the current device.
TEST_F(TransmitInfoViewTest, HeightsByKindOnBothPhoneSizes) {
  const double W = 300;
  for (const bool larger : {true, false}) {
    // Must come before any measuring, because the profile is read when a height is asked for.
    DeviceProfile::setCurrent(larger ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S());
    SCOPED_TRACE(larger ? "larger phone" : "older phone");
    // Wraps a payload as a record of the given code and measures it at W, so the lines below state
    // only what differs.
    const auto height = [&](int64_t code, Json payload) {
      return TransmitInfoView::contentViewMiniHeightWithAttachment(TransmitAttachment::record(code, std::move(payload)), W);
    };
    // The compact kinds are fixed.
    for (int64_t code : {TransmitAttachment::kNotebook, TransmitAttachment::kResource, TransmitAttachment::kChatCourse})
      EXPECT_EQ(height(code, Json{{"name", "x"}}), 64) << code;
    // A group topic's forwarded folder, kept under the topic's "att_subject".
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithAttachment(
                  Json{{"attachmentType", TransmitAttachment::kResource},
                       {TransmitAttachment::kSubjectKey, {{"content", "{\"folderName\":\"寒假推荐书单\",\"cfid\":701}"}}}},
                  W),
              64);
    // A first picture decides the topic kinds; a logo the special topic.
    const double withImage = larger ? 89 : 84;
    // The title does not count here: once there is a picture the height is fixed at 89, or 84 on
    // the older phone.
    EXPECT_EQ(height(TransmitAttachment::kTopic, Json{{"title", "t"}, {"images", {"a.jpg"}}}), withImage);
    EXPECT_EQ(height(TransmitAttachment::kNote, Json{{"title", "t"}, {"images", {"a.jpg"}}}), withImage);
    // A notice lists its pictures as objects with "imgUrl" under "imgs", while topics and notes
    // list plain addresses under "images".
    EXPECT_EQ(height(TransmitAttachment::kNotice, Json{{"title", "t"}, {"imgs", {Json{{"imgUrl", "a.jpg"}}}}}), withImage);
    // An entry whose address is empty counts as no picture, so the notice falls back to the height
    // of its text.
    EXPECT_NE(height(TransmitAttachment::kNotice, Json{{"title", "t"}, {"imgs", {Json{{"imgUrl", ""}}}}}), withImage);
    EXPECT_EQ(height(TransmitAttachment::kSubject, Json{{"subjectLogo", "l.png"}, {"category", 0}}), larger ? 85 : 80);

    // The text form: both texts take a title line and up to two content lines.
    const double w = W - 24;
    // Both texts are made longer than the card will show: three lines against a limit of two for a
    // lone title, five against three for lone content. Equal heights below therefore prove the
    // limits.
    const std::string three = linesOfText(3, 15, w);
    const std::string five = linesOfText(5, 15, w);
    // 24 is the space above and below the text. It is added once, however many parts are present.
    EXPECT_EQ(TransmitInfoView::getContentHeight(three, "", "", W), 2 * lineHeightOf(15) + 24);
    EXPECT_EQ(TransmitInfoView::getContentHeight("", five, "", W), 3 * lineHeightOf(15) + 24);
    // With all three parts the title takes one line of size 15, the content at most two of size 13
    // and the source one of size 12. The long text fills five lines at size 15, so it still needs
    // more than two at 13.
    EXPECT_EQ(TransmitInfoView::getContentHeight("标题", five, "小组", W),
              lineHeightOf(15) + 2 * lineHeightOf(13) + lineHeightOf(12) + 24);
    // Without any text the padding alone remains; the height is not 0.
    EXPECT_EQ(TransmitInfoView::getContentHeight("", "", "", W), 24);
    // The short content is below the limit, so its measured height is used. The group's name adds
    // the source line.
    EXPECT_EQ(height(TransmitAttachment::kTopic,
                     Json{{"title", "标题"}, {"content", "一行"}, {"att_group", {{"name", "小组"}}}}),
              lineHeightOf(15) + TransmitInfoView::getStringHeight("一行", 13, false, w) + lineHeightOf(12) + 24);

    // A chapter card with only a long description: two lines of 13/12 plus 10.
    const double size = larger ? 13 : 12;
    // A chapter wraps at W - 20, that is 280 points, not at the 276 of the text form. Six lines
    // are supplied and two are counted.
    const Json chapter{{"category", 1}, {"chapterDescription", linesOfText(6, size, W - 20)}};
    EXPECT_EQ(height(TransmitAttachment::kSubject, chapter), 2 * lineHeightOf(size) + 10);
    // A chapter logo replaces the text rule with the same fixed height as the logo of a special
    // topic.
    EXPECT_EQ(height(TransmitAttachment::kSubject, Json{{"category", 1}, {"chapterLogo", "c.png"}}), larger ? 85 : 80);

    // A record lacking the payload its code needs, a group and non-lists are 0 high.
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithAttachment(
                  Json{{"attachmentType", 7}, {"att_group", {{"name", "g"}}}}, W),
              0);
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithAttachment(Json{{"attachmentType", 1}}, W), 0);
    // The height method takes a list only, so a single object is 0 high here, although
    // setTransmitQuoteJsonStr draws such an object as a special topic.
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithQuote("{\"subjectTitle\":\"x\"}", W), 0);
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithQuote("[]", W), 0);
    // A list is measured through the record in it, here a notebook with its fixed 64.
    EXPECT_EQ(TransmitInfoView::contentViewMiniHeightWithQuote(
                  jsonCompact(Json::array({TransmitAttachment::record(10, Json{{"name", "n"}})})), W),
              64);
  }
}

TEST_F(TransmitInfoViewTest, ImageAddressesAskForTheSideAtTheScreenScale) {
  DeviceProfile::setCurrent(DeviceProfile::iPhone6());  // scale 2
  // At scale 2 a side of 65 asks for 130 pixels. With rw=100 and rh=50 the height becomes 130 * 50
  // / 100 = 65; without sizes the picture is asked for square. An empty rw counts as 1, giving 130
  // * 50 = 6500. The size takes the place of the "origin" segment, so an address without that
  // segment comes back unchanged, and the query is kept as it was.
  const struct {
    const char* url;
    const char* expected;
  } cases[] = {
      {"http://p.example/origin/a.jpg?rw=100&rh=50", "http://p.example/130_65f/a.jpg?rw=100&rh=50"},
      {"http://p.example/origin/a.jpg", "http://p.example/130_130f/a.jpg"},
      {"http://p.example/origin/a.jpg?rw=&rh=50&x", "http://p.example/130_6500f/a.jpg?rw=&rh=50&x"},
      {"http://p.example/a.jpg?rw=100", "http://p.example/a.jpg?rw=100"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TransmitInfoView::scaleImageUrl(c.url, 65), c.expected) << c.url;
  // The key has to match as a whole: "rwx" is not taken for "rw".
  EXPECT_EQ(TransmitInfoView::parse_url("a?rwx=1&rw=2", "rw"), "2");
  // A key without "=" is passed over and the search goes on to the next one.
  EXPECT_EQ(TransmitInfoView::parse_url("a?rw&rw=3", "rw"), "3");
  // An absent key gives nullopt and not an empty text, so a caller can tell that nothing was
  // found.
  EXPECT_EQ(TransmitInfoView::parse_url("a", "rw"), std::nullopt);
}

TEST_F(TransmitInfoViewTest, SourceLinesColourOnlyTheName) {
  // Collects the coloured parts of a source line. The walk visits each run of equal colour, and a
  // run without a colour passes a null value and is skipped. Several coloured runs would be joined
  // into one text.
  const auto linked = [](const NSAttributedString& tip) {
    std::string out;
    tip.enumerateAttribute(NSForegroundColorAttributeName, NSMakeRange(0, tip.length()), {},
                           [&](const NSAttributeValue* value, NSRange range, bool&) {
                             if (value) out += tip.substring(range);
                           });
    return out;
  };
  const struct {
    std::string title;
    int64_t code;
    std::string text, link;
  } cases[] = {
      {"小组", 1, "来自-小组", "小组"},
      {"", 8, "来自-未知", "未知"},
      {"张三的笔记", 2, "来自-张三的笔记", ""},
      {"专题", 3, "来自-《专题》", "《专题》"},
  };
  for (const auto& c : cases) {
    const auto tip = TransmitInfoView::getRepostTopicTipWithTitle(c.title, c.code);
    EXPECT_EQ(tip.string(), c.text);
    EXPECT_EQ(linked(tip), c.link) << c.text;
  }
  // Special topics have their own wording for a missing title, and it keeps the brackets.
  EXPECT_EQ(TransmitInfoView::getRepostSpecialTopicSourceTipWithTitle("", 3).string(), "来自-《未知专题》");
}

// One card takes all records in turn, and several checks rely on what the record before left
// behind. Moving or dropping a step changes what the later ones prove.
TEST_F(TransmitInfoViewTest, FillsEachKindAndKeepsTheCardForRecordsItDoesNotDraw) {
  DeviceProfile::setCurrent(DeviceProfile::iPhone6());
  auto card = TransmitInfoView::create(CGRectMake(0, 0, 300, 89));
  // The card's own order: "att_subject" is drawn before any other payload.
  card->setTransmitAttachment(Json{{"attachmentType", 1},
                                   {"att_topic", {{"title", "话题"}}},
                                   {"att_subject", {{"subjectTitle", "专题"}, {"category", 0}}}});
  // The record says 1, but the card reports 3: the type follows the payload that was drawn, not
  // the "attachmentType" field.
  EXPECT_EQ(card->attachmentType(), 3);
  EXPECT_EQ(card->transStyle(), TransmitInfoView::kSpecialTopicStyle);
  EXPECT_EQ(card->subTitleLabel().text(), "专题");
  EXPECT_TRUE(card->imageView().isHidden()) << "no logo, no image";

  // A group alone changes nothing.
  card->setTransmitAttachment(TransmitAttachment::record(7, Json{{"name", "g"}}));
  EXPECT_EQ(card->attachmentType(), 3);
  EXPECT_EQ(card->subTitleLabel().text(), "专题");

  // A note: the author's name alone is covered by the source button.
  card->setTransmitAttachment(
      TransmitAttachment::record(2, Json{{"title", "笔记"}, {"contentTxt", "正文"}, {"creatorName", "张三"}}));
  EXPECT_EQ(card->transStyle(), TransmitInfoView::kNoteStyle);
  EXPECT_EQ(card->titleLabel().text(), "笔记");
  EXPECT_EQ(card->subTitleLabel().text(), "正文");
  EXPECT_EQ(card->sourceLabel().text(), "来自-张三的笔记");
  EXPECT_FALSE(card->sourceButton().isHidden());
  // The button's place is worked out from text widths in the label's own font. It starts after the
  // "来自-" prefix and is as wide as the name, so the words after the name are not part of it.
  const auto font = card->sourceLabel().font();
  const double lh = font->lineHeight();
  EXPECT_EQ(card->sourceButton().frame().size.width, TransmitInfoView::getStringWidth("张三", font, lh));
  EXPECT_EQ(card->sourceButton().frame().origin.x,
            card->sourceLabel().frame().origin.x + TransmitInfoView::getStringWidth("来自-", font, lh));
  EXPECT_EQ(card->titleLabel().frame().origin.x, 12) << "no picture: the text starts at the margin";

  // A topic with only content shows it in the title label, at most three lines.
  card->setTransmitAttachment(TransmitAttachment::record(1, Json{{"content", linesOfText(5, 15, 276)}}));
  // The text needs five lines at 276 points and gets three, the same limit getContentHeight
  // applies to content without a title.
  EXPECT_EQ(card->titleLabel().frame().size.height, 3 * lineHeightOf(15));
  EXPECT_TRUE(card->subTitleLabel().isHidden());
  EXPECT_TRUE(card->sourceButton().isHidden()) << "no group name, no source";

  // A notebook's icon area is 40 points square; a folder without content stops.
  card->setTransmitAttachment(TransmitAttachment::record(10, Json{{"name", "本子"}, {"openedState", 3}}));
  EXPECT_EQ(card->transStyle(), TransmitInfoView::kSmallImageStyle);
  // The line under a notebook's name is chosen by "openedState"; 3 stands for sharing with friends
  // and one's own organisation.
  EXPECT_EQ(card->sourceLabel().text(), "共享给好友和本单位");
  card->setTransmitAttachment(TransmitAttachment::record(11, Json{{"content", ""}}));
  // The type is already taken over when the empty content stops the filling, so the card reports a
  // folder while its label still shows the notebook.
  EXPECT_EQ(card->attachmentType(), 11);
  EXPECT_EQ(card->subTitleLabel().text(), "本子") << "the rest of the card stays";
  // A folder's data is JSON text inside the payload and is parsed a second time. "cfid" is a
  // string here and a number in the height test; both forms must give a folder.
  card->setTransmitAttachment(
      TransmitAttachment::record(11, Json{{"content", "{\"folderName\":\"资料\",\"cfid\":\"5\"}"}}));
  EXPECT_EQ(card->subTitleLabel().text(), "资料");

  // Quote texts: an object is a special topic, a list draws its first record.
  card->setTransmitQuoteJsonStr("{\"subjectTitle\":\"旧专题\",\"subjectDescription\":\"说明\"}");
  EXPECT_EQ(card->attachmentType(), 3);
  EXPECT_EQ(card->subTitleLabel().text(), "旧专题");
  // The older object form has no source of its own, so its description takes the source label.
  EXPECT_EQ(card->sourceLabel().text(), "说明");
  card->setTransmitQuoteJsonStr(jsonCompact(Json::array({TransmitAttachment::record(16, Json{{"name", "专区"}})})));
  EXPECT_EQ(card->transStyle(), TransmitInfoView::kRegionStyle);
  card->setTransmitQuoteJsonStr("not json");
  // Text that cannot be parsed leaves the card as it was, so the style is still that of the record
  // drawn before.
  EXPECT_EQ(card->transStyle(), TransmitInfoView::kRegionStyle);

  // A payload that is not a dictionary empties the card.
  card->setTransmitQuoteInfo(Json::array({1, 2}), 1);
  // Unlike unreadable text, a parsed payload of the wrong shape clears the labels, so nothing of
  // the earlier record remains on show.
  EXPECT_TRUE(card->subTitleLabel().isHidden());
  EXPECT_TRUE(card->contentLabel().isHidden());
  EXPECT_EQ(card->subTitleLabel().text(), "");
}

TEST_F(TransmitInfoViewTest, TapsAndMenuChoicesReachTheOwner) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto events = std::make_shared<CardEvents>();
  auto card = TransmitInfoView::create(CGRectMake(10, 100, 300, 89));
  card->setDelegate(events);
  ui.window().addSubview(card);
  card->setTransmitAttachment(TransmitAttachment::record(
      1, Json{{"title", "话题"}, {"content", "内容"}, {"att_group", {{"name", "读书小组"}}}}));
  const auto buttons = card->getButtonArray();
  // Ends the test on a wrong count, because the next lines index into the list.
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->tag(), TransmitInfoView::kSourceButtonTag);
  EXPECT_EQ(buttons[1]->tag(), TransmitInfoView::kContentLabelTag);

  // The source button goes first. The second tap lands 10 points inside the card's top left
  // corner, on the content, and the pause between them lets the first be handled before the next
  // begins.
  ui.tap(card->sourceButton());
  ui.advance(0.5);
  ui.tap(CGPointMake(20, 110));
  ui.advance(0.5);
  EXPECT_EQ(events->events, (std::vector<std::string>{"source 1 话题", "content 1 话题"}));

  events->events.clear();
  card->setPopMenuDeletingEnabled(true);
  card->setPopMenuReportEnabled(true);
  // Menu items are found by title, so their order in the menu does not matter. Each choice opens
  // the menu again with its own long press.
  for (const char* item : {"删除", "举报"}) {
    ui.longPress(CGPointMake(20, 110));
    ui.advance(0.3);
    bool chosen = false;
    // This may refer to the controller's own list, which can change once an item is performed; the
    // loop therefore ends at the first match.
    const auto& items = UIMenuController::sharedMenuController().visibleItems();
    for (size_t i = 0; i < items.size() && !chosen; ++i)
      if (items[i].title == item) chosen = UIMenuController::sharedMenuController().performItemAtIndex(i);
    ASSERT_TRUE(chosen) << item;
    ui.advance(0.5);
  }
  // The long press hit the content area, so both choices carry the content's tag.
  const std::string tag = std::to_string(TransmitInfoView::kContentLabelTag);
  EXPECT_EQ(events->events, (std::vector<std::string>{"delete " + tag, "report " + tag}));

  // Without simple taps the card stays inert.
  events->events.clear();
  // Turned off before the next record arrives, so filling the card must not bring the taps back.
  card->setCanSimpleTap(false);
  card->setTransmitAttachment(TransmitAttachment::record(1, Json{{"title", "话题"}}));
  ui.tap(CGPointMake(20, 110));
  ui.advance(0.5);
  EXPECT_TRUE(events->events.empty());
}
