// The topic body row: its height by band, the pictures' display sizes written
// into the topic, the preview addresses, the praise and repost texts, and the row
// laid out: bands on the measured height, head, praise bar, picture column,
// search colouring, menus by rights and the taps its owner hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicDetailRowSizes.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/topic/NewTopicReplyBar.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ImageCache.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

#include "tests/app/group/screens/topic/TopicLineHeights.h"

namespace {

using Cell = TopicDetailTableViewCell;
using Sizes = TopicDetailRowSizes;

double bodyHeightOf(const std::string& text, double size, double width, bool bold = false) {
  return GroupAPI::getStringHeight(text, size, bold, width);
}

// Names count from 1, so the first is 赞者1. They differ, which lets a test see who is listed and in
// which order.
std::vector<std::shared_ptr<User_Infor>> praisers(int n) {
  std::vector<std::shared_ptr<User_Infor>> users;
  for (int i = 0; i < n; ++i) {
    auto user = std::make_shared<User_Infor>();
    user->realName = "赞者" + std::to_string(i + 1);
    users.push_back(user);
  }
  return users;
}

// The helpers restate the row's measures for two phones so that expected heights can be written as
// sums. With true the screen is 375 wide and the text column 375 - 2 × 15 = 345; with false they
// are 320 and 300.
class TopicDetailHeightTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(large() ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S()); }
  void TearDown() override { DeviceProfile::reset(); }
  bool large() const { return GetParam(); }
  double pick(double big, double small) const { return large() ? big : small; }
  double W() const { return large() ? 375 : 320; }
  double inner() const { return W() - 2 * pick(15, 10); }
  // The height of a row with nothing in it: no title, text, pictures, tip or praise bar.
  double B() const { return pick(73, 60); }
  double G() const { return pick(12, 10); }
  double PB() const { return pick(40, 35); }
  double title(const std::string& t) const { return bodyHeightOf(t, pick(18, 17), inner(), true); }
  double text(const std::string& t) const { return bodyHeightOf(t, pick(17, 16), inner()); }
  // The blank line between title and text, measured at size 8 on both phones.
  double separator() const { return bodyHeightOf("空行", 8, inner()); }
};

class TopicDetailImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { DeviceProfile::setCurrent(DeviceProfile::iPhone6()); }  // 375 points @2
  void TearDown() override { DeviceProfile::reset(); }
};

}  // namespace

TEST_P(TopicDetailHeightTest, BodyBandsAddUpAsTheRowStacksThem) {
  const std::string t = "话题的标题";
  const std::string x = "话题的正文，长到足以折成好几行的一段文字，话题的正文，长到足以折成好几行的一段文字。";
  struct Case {
    std::string title, textContent, editHint;
    double expected;
  };
  // Title alone and text alone each cost their height and one gap. Together they still cost one
  // gap, with the separator line between them; the edit hint then adds its own line and another
  // gap.
  const Case cases[] = {
      {"", "", "", B()},
      {t, "", "", B() + G() + title(t)},
      {"", x, "", B() + text(x) + G()},
      {t, x, "", B() + G() + title(t) + text(x) + separator()},
      {t, x, "已编辑", B() + G() + title(t) + text(x) + separator() + lineAt(pick(14, 12)) + G()},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.title = c.title;
    topic.textContent = c.textContent;
    topic.topicEditHint = c.editHint;
    EXPECT_DOUBLE_EQ(Sizes::getTopicCellHeightWithTopicInfo(topic, W(), true, false), c.expected)
        << c.title << "|" << c.textContent;
    // The body label's own height is the title, the separator and the text.
    const double body = Sizes::getContentLabelHeight(c.title, c.textContent, inner());
    // The label's height holds no gaps; those belong to the row.
    EXPECT_DOUBLE_EQ(body, title(c.title) + text(c.textContent) +
                               (!c.title.empty() && !c.textContent.empty() ? separator() : 0));
  }
}

TEST_P(TopicDetailHeightTest, PraiseBarCountsOnlyWhenTheRowShowsIt) {
  struct Case {
    int64_t praiseCount;
    int users;
    bool orderBtn, fromTopicList, bar;
  };
  // The bar needs a positive count together with praisers, or else the sort button. A row opened
  // from a topic list drops it whatever the rest says, as 12 praisers with the sort button show.
  const Case cases[] = {
      {3, 3, false, false, true},   // praisers
      {3, 0, false, false, false},  // a count without praisers and no sort button
      {3, 0, true, false, true},    // the sort button keeps the bar
      {0, 0, true, false, true},
      {12, 12, true, true, false},  // opened from a topic list: never
      {0, 2, false, false, false},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.praiseCount = c.praiseCount;
    topic.praiseUserArray = praisers(c.users);
    EXPECT_DOUBLE_EQ(Sizes::getTopicCellHeightWithTopicInfo(topic, W(), false, c.orderBtn, c.fromTopicList),
                     B() + (c.bar ? PB() : 0))
        << c.praiseCount << "/" << c.users << "/" << c.orderBtn << "/" << c.fromTopicList;
  }
}

TEST_P(TopicDetailHeightTest, RepostAddsItsTipAndTheCard) {
  TopicInfo topic;
  topic.sourceType = 9;
  const Json payload = {{"name", "本子"}};
  topic.attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(TransmitAttachment::kNotebook, payload)}));
  // Stops here if the record is not accepted, since the next line dereferences the topic's
  // attachment.
  ASSERT_TRUE(topic.hasValidAttachment());
  const double card = TransmitInfoView::contentViewMiniHeightWithAttachment(*topic.defaultAttachmentDictionary(), inner());
  // A card of zero height would let the sum below hold without a card being measured.
  EXPECT_GT(card, 0);
  EXPECT_DOUBLE_EQ(Sizes::getTopicCellHeightWithTopicInfo(topic, W(), false, false),
                   B() + bodyHeightOf("此话题转自消息", pick(14, 12), inner()) + 10 + card + 10);
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TopicDetailHeightTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Large" : "Small"; });

TEST_F(TopicDetailImagesTest, MeasuringWithImagesWritesEachPicturesDisplaySize) {
  struct Case {
    Json entry;
    float width, height;
  };
  // The column is 345 wide. 691 pixels halve to 345.5 and round up to 346, just too wide; 3 pixels
  // round up to 2, and 345 / 346 × 2 = 1.99 rounds up to 2 again.
  const Case cases[] = {
      {{{"litimg", "a"}, {"litWidth", 600}, {"litHeight", 400}}, 300, 200},  // fits: half its pixels
      {{{"litimg", "b"}, {"litWidth", 1200}, {"litHeight", 300}}, 345, 87},  // narrowed: ceil(345 / 600 × 150)
      {{{"litimg", "c"}, {"litWidth", "691"}, {"litHeight", "3"}}, 345, 2},  // text numbers; 346 × 2 points narrowed
      {{{"litimg", "d"}}, 0, 0},                                             // no size: none shown, G still counted
  };
  TopicInfo topic;
  topic.imgData = std::make_shared<Json>(Json::array());
  for (const Case& c : cases) topic.imgData->push_back(c.entry);
  TopicInfo unsized = topic;
  // Gives the copy an array of its own. Copying the topic may copy only the pointer, and then
  // sizes written through one topic would show in the other.
  unsized.imgData = std::make_shared<Json>(*topic.imgData);

  const double without = Sizes::getTopicCellHeightWithTopicInfo(unsized, 375, false, false);
  // Measuring with the flag off leaves the entries as they were, so a row must be measured with it
  // on before its pictures can be laid out.
  for (const Json& entry : *unsized.imgData) EXPECT_FALSE(entry.contains("pwidth")) << entry.dump();

  const double with = Sizes::getTopicCellHeightWithTopicInfo(topic, 375, true, false);
  double pictures = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Json& entry = (*topic.imgData)[i];
    // Reading an absent key through a const Json is undefined, so a missing size has to end the
    // test here.
    ASSERT_TRUE(entry.contains("pwidth")) << i;
    EXPECT_TRUE(entry["pwidth"].is_number_float()) << i;
    EXPECT_FLOAT_EQ(entry["pwidth"].get<float>(), cases[i].width) << i;
    EXPECT_FLOAT_EQ(entry["pheight"].get<float>(), cases[i].height) << i;
    EXPECT_EQ(entry["litimg"], cases[i].entry["litimg"]) << "the entry keeps its own keys";
    // The entry without a size still adds 12: 200 + 87 + 2 + 0 for the heights and 4 × 12 for the
    // gaps, 337 in all.
    pictures += cases[i].height + 12;
  }
  EXPECT_DOUBLE_EQ(with, without + pictures);
}

TEST_F(TopicDetailImagesTest, PreviewAsksForTwiceTheScreensPixels) {
  // 375 × 667 points at scale 2: the picture is fitted into 1500 × 2668 pixels.
  struct Case {
    std::string imgUrl, preview;
  };
  // 1200 × 900 grows by 1.25 to 1500 × 1125, so small pictures are enlarged as well. 3000 × 1000
  // is halved, and both origin parts of its address are replaced. Where rw is missing the width
  // becomes 0 while rh 1334 is still doubled to 2668, and an address without origin comes back
  // unchanged.
  const Case cases[] = {
      {"http://127.0.0.1:9/p/origin/a.jpg?rw=1200&rh=900", "http://127.0.0.1:9/p/1500_1125f/a.jpg?rw=1200&rh=900"},
      {"http://127.0.0.1:9/p/origin/b.jpg?rw=750&rh=2668", "http://127.0.0.1:9/p/750_2668f/b.jpg?rw=750&rh=2668"},
      {"http://127.0.0.1:9/p/origin/c.jpg?rh=1334", "http://127.0.0.1:9/p/0_2668f/c.jpg?rh=1334"},
      {"http://127.0.0.1:9/p/origin/d.jpg", "http://127.0.0.1:9/p/0_0f/d.jpg"},
      {"http://127.0.0.1:9/origin/x/origin/e.jpg?rw=3000&rh=1000",
       "http://127.0.0.1:9/1500_500f/x/1500_500f/e.jpg?rw=3000&rh=1000"},
      {"http://127.0.0.1:9/plain/f.jpg?rw=10&rh=10", "http://127.0.0.1:9/plain/f.jpg?rw=10&rh=10"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sizes::previewUrlWithImageInfo(Json{{"imgUrl", c.imgUrl}}), c.preview) << c.imgUrl;
  // An entry with no imgUrl gives an empty address rather than one built from its thumbnail.
  EXPECT_EQ(Sizes::previewUrlWithImageInfo(Json{{"litimg", "x"}}), "");
}

TEST(TopicDetailTexts, PraiseNamesAndCount) {
  struct Case {
    int users;
    int64_t count;
    std::string names, countText;
  };
  // At most three names are listed. The prefix 等 depends on the count alone: 3 does without it, 4
  // has it even with only two names known. Zero and negative counts give no text.
  const Case cases[] = {
      {0, 0, "", ""},
      {1, 1, "赞者1", " 1人赞过"},
      {3, 3, "赞者1、赞者2、赞者3", " 3人赞过"},
      {12, 12, "赞者1、赞者2、赞者3", " 等12人赞过"},
      {2, 4, "赞者1、赞者2", " 等4人赞过"},
      {0, -1, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cell::getPraiseUserNameStr(praisers(c.users)), c.names) << c.users;
    EXPECT_EQ(Cell::praiseCountText(c.count), c.countText) << c.count;
  }
}

TEST(TopicDetailTexts, RepostTipBySourceKind) {
  struct Case {
    int64_t sourceType;
    std::string creator, circle, subjectTitle, tip;
  };
  // The kind picks the ending, and the creator and circle fill the front. Kind 9 ignores both,
  // kind 16 quotes the subject title from the attachment, and kind 0 falls into the same form with
  // nothing between the quotes.
  const Case cases[] = {
      {2, "张三", "读书", "", "此话题转自张三的读书笔记"},
      {2, "张三", "", "", "此话题转自张三的笔记"},  // an absent circle name leaves its place empty
      {1, "李四", "摄影", "", "此话题转自李四的摄影小组"},
      {8, "王五", "行政", "", "此话题转自王五的行政通知"},
      {9, "王五", "行政", "", "此话题转自消息"},
      {16, "", "", "春季书单", "此话题转自专题\"春季书单\""},
      {0, "", "", "", "此话题转自专题\"\""},
  };
  for (const Case& c : cases) {
    TopicInfo topic;
    topic.sourceType = c.sourceType;
    topic.sourceCreaterName = c.creator;
    topic.sourceCircleName = c.circle;
    // Only the subject case gets an attachment; the others show that the tip can be built with
    // none, kind 0 included.
    if (!c.subjectTitle.empty())
      topic.attachmentArray = std::make_shared<Json>(
          Json::array({TransmitAttachment::record(99, Json{{"subjectTitle", c.subjectTitle}})}));
    EXPECT_EQ(Sizes::getRepostTipStr(topic), c.tip) << c.sourceType;
  }
}

// --- The row laid out ---

namespace {

// Writes each call down as a short text in one list, so a test can compare order, number and
// arguments at once.
class BodyRowEvents : public TopicDetailTableViewCellDelegate {
 public:
  void cancelTopicInTopicDetailViewCell() override { events.push_back("delete"); }
  void replyTopicDetailInTopicDetailViewCell() override { events.push_back("reply"); }
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& previews,
                                             bool show) override {
    events.push_back("picture " + std::to_string(index) + "/" + std::to_string(previews.size()) +
                     (show ? "" : " hidden"));
    lastPreviews = previews;
  }
  void headImgTapActionWithIndex(int64_t index) override { events.push_back("author " + std::to_string(index)); }
  void praiseViewTapActionWithIndex(int64_t index) override { events.push_back("praisers " + std::to_string(index)); }
  void topTopicInTopicDetailViewCell() override { events.push_back("pin"); }
  void cancelTopTopicInTopicDetailViewCell() override { events.push_back("unpin"); }
  void editTopicInTopicDetailViewCell() override { events.push_back("edit"); }
  void reportTopicInTopicDetailViewCell() override { events.push_back("report"); }
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override {
    events.push_back(wasSelected ? "sort was newest first" : "sort was oldest first");
  }
  void sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) override {
    events.push_back("readers " + std::to_string(topic->readCount));
  }
  void showUserInfoInTopicDetailTableViewCell(const std::string& uid) override { events.push_back("source " + uid); }
  void didTopicDetailSelectTransmitContentWithQuote(const Json&, int64_t type) override {
    events.push_back("card " + std::to_string(type));
  }
  std::vector<std::string> events;
  std::vector<std::string> lastPreviews;
};

// The row's owner flags, as the topic page sets them.
struct BodyRowFlags {
  bool orderbyEnabled = false;
  bool fromTopicList = false;
  bool top = false;
  bool canOperateTop = false;
  int32_t sortOrder = 0;
  // Null stands for a page that has no rights for the reader; the menu then offers only what being
  // the author allows, besides copying and reporting.
  std::shared_ptr<UserAuthority> rights;
};

std::shared_ptr<UserAuthority> bodyRowRights(bool pin, bool remove, bool edit) {
  auto rights = std::make_shared<UserAuthority>();
  rights->operationAuth->topSet = pin ? 1 : 0;
  rights->operationAuth->deleteTopic = remove ? 1 : 0;
  rights->operationAuth->modifyTopic = edit ? 1 : 0;
  return rights;
}

// The creator is u7, so a test decides by signing in as u7 or as someone else whether the reader
// is the author. A new topic each time matters because measuring writes picture sizes into it.
std::shared_ptr<TopicInfo> bodyRowTopic() {
  auto topic = std::make_shared<TopicInfo>();
  topic->ID = "t1";
  topic->createrID = "u7";
  topic->createrName = "王老师";
  topic->createrFacility = "实验中学";
  topic->createTime = "1700000000000";
  topic->title = "春游报名";
  topic->textContent = "周六早上八点在校门口集合，带好水和午饭。";
  return topic;
}

// Entry i gets a thumbnail and a full address that both carry i, so a test can tell which picture
// a view shows. The sizes are pixels, which are halved for display.
void bodyRowPictures(TopicInfo& topic, std::vector<std::pair<int, int>> sizes,
                     const std::string& host = "http://127.0.0.1:9") {
  topic.imgData = std::make_shared<Json>(Json::array());
  for (size_t i = 0; i < sizes.size(); ++i) {
    Json entry = {{"litimg", host + "/lit/" + std::to_string(i) + ".png"},
                  {"imgUrl", host + "/p/origin/" + std::to_string(i) + ".jpg?rw=1200&rh=800"}};
    // A pair of zeros leaves both keys out, which makes a picture of unknown size, not one of size
    // 0.
    if (sizes[i].first > 0) {
      entry["litWidth"] = sizes[i].first;
      entry["litHeight"] = sizes[i].second;
    }
    topic.imgData->push_back(entry);
  }
}

// A row as the topic page shows it: measured with images first, then laid out.
std::shared_ptr<TopicDetailTableViewCell> bodyRowFor(UIDriver& ui, const std::shared_ptr<TopicInfo>& topic,
                                                     const BodyRowFlags& flags = {}, double y = 0,
                                                     const std::string* search = nullptr) {
  const double width = ui.window().bounds().size.width;
  auto cell = TopicDetailTableViewCell::create(width, "topicDetail");
  // The flag true makes the measuring write pwidth and pheight into the topic, from which the row
  // takes its pictures' sizes. The frame below must have this same height, as the tests compare
  // the laid out bands with it.
  const double height =
      Sizes::getTopicCellHeightWithTopicInfo(*topic, width, true, flags.orderbyEnabled, flags.fromTopicList);
  cell->setFrame(CGRectMake(0, y, width, height));
  ui.window().addSubview(cell);
  // The flags go in before the topic, so they are already there when the topic is set and the row
  // laid out.
  cell->setTopicIndex(0);
  cell->setUserAuth(flags.rights);
  cell->setIsTopTopic(flags.top);
  cell->setCanOperateTopicTopState(flags.canOperateTop);
  cell->setSortOrderType(flags.sortOrder);
  cell->setOrderbyEnabled(flags.orderbyEnabled);
  cell->setIsFromTopicList(flags.fromTopicList);
  // A null search means the ordinary layout. An empty text still goes through the search layout,
  // so the two are not the same.
  if (search) cell->setTopicInfoDetail(topic, width, *search);
  else cell->setTopicInfo(topic, width);
  // Settles the frames now, so that callers can read them without waiting for a screen update.
  cell->layoutIfNeeded();
  return cell;
}

std::vector<std::string> bodyRowMenu(UIDriver& ui, const UIView& view) {
  ui.longPress(view);
  ui.advance(0.3);
  std::vector<std::string> titles;
  for (const auto& item : UIMenuController::sharedMenuController().visibleItems()) titles.push_back(item.title);
  // The menu is one shared object, so it is closed again or it would still be up for the next row.
  UIMenuController::sharedMenuController().setMenuVisible(false, false);
  ui.advance(0.3);
  return titles;
}

// Returns whether the item was found and carried out. If no item has the title the result is false
// and the menu is left showing.
bool bodyRowChoose(UIDriver& ui, const UIView& view, const std::string& title) {
  ui.longPress(view);
  ui.advance(0.3);
  const auto& items = UIMenuController::sharedMenuController().visibleItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].title == title) {
      // Choosing an item may change the visible list, so items is not touched after this and the
      // loop ends here.
      const bool done = UIMenuController::sharedMenuController().performItemAtIndex(i);
      ui.advance(0.3);
      return done;
    }
  return false;
}

// The driver is built with the phone of the parameter, which also sets the window's width that the
// rows are fitted to.
class TopicDetailRowTest : public ::testing::TestWithParam<bool> {
 protected:
  TopicDetailRowTest() : ui(GetParam() ? DeviceProfile::iPhone6() : DeviceProfile::iPhone5S()) {}
  // Some tests sign a user in; signing out here keeps that user from the next test, even when an
  // assertion ended this one early.
  ~TopicDetailRowTest() override { StoreTestHome::signOut(); }
  UIDriver ui;
};

}  // namespace

TEST_P(TopicDetailRowTest, BandsLandOnTheMeasuredHeight) {
  using Shape = std::function<void(TopicInfo&, BodyRowFlags&)>;
  const auto praisedBy = [](int n) {
    return [n](TopicInfo& t, BodyRowFlags&) {
      t.praiseCount = n;
      t.praiseUserArray = praisers(n);
    };
  };
  struct Case {
    const char* name;
    Shape shape;
  };
  // A band counted in the measuring but not in the layout, or the other way round, shows only when
  // it is present, so the shapes switch bands on and off.
  const Case cases[] = {
      {"title and text", [](TopicInfo&, BodyRowFlags&) {}},
      {"title alone", [](TopicInfo& t, BodyRowFlags&) { t.textContent.clear(); }},
      {"text alone", [](TopicInfo& t, BodyRowFlags&) { t.title.clear(); }},
      {"nothing", [](TopicInfo& t, BodyRowFlags&) { t.title.clear(), t.textContent.clear(); }},
      {"pictures", [](TopicInfo& t, BodyRowFlags&) { bodyRowPictures(t, {{600, 400}, {1200, 300}, {0, 0}}); }},
      {"pictures without text",
       [](TopicInfo& t, BodyRowFlags&) {
         t.title.clear(), t.textContent.clear();
         bodyRowPictures(t, {{600, 400}});
       }},
      {"repost with card",
       [](TopicInfo& t, BodyRowFlags&) {
         t.sourceType = 2;
         t.sourceCreaterName = "李四";
         t.sourceCircleName = "读书";
         t.attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
             TransmitAttachment::kNote, Json{{"title", "读书笔记"}, {"contentTxt", "第一回"}, {"creatorName", "李四"}})}));
       }},
      {"edit hint", [](TopicInfo& t, BodyRowFlags&) { t.topicEditHint = "该话题于 12-01 10:00 编辑过"; }},
      {"praisers", praisedBy(3)},
      {"sort button only",
       [](TopicInfo&, BodyRowFlags& f) { f.orderbyEnabled = true; }},
      {"from a topic list",
       [praisedBy](TopicInfo& t, BodyRowFlags& f) {
         // Builds the praiser shape and applies it at once; despite 12 praisers and a sort button
         // no bar may take up height.
         praisedBy(12)(t, f);
         f.orderbyEnabled = true;
         f.fromTopicList = true;
       }},
  };
  for (const Case& c : cases) {
    // New for each case, as the shape edits it and the measuring writes into its pictures.
    auto topic = bodyRowTopic();
    BodyRowFlags flags;
    c.shape(*topic, flags);
    auto cell = bodyRowFor(ui, topic, flags);
    // The height is reached by two paths, measuring and layout, and this holds them together: the
    // last band has to end exactly at the measured height.
    EXPECT_DOUBLE_EQ(cell->laidOutBottom(), cell->frame().size.height) << c.name;
    // The body starts below the head (and the tip); pictures follow it with one
    // gap, or start at its top when it is empty.
    const CGRect body = cell->bodyLabel().frame();
    const CGRect column = cell->imageColumn().frame();
    const double G = GetParam() ? 12 : 10;
    // With G = 12, a body ending at y = 100 puts the column at 112; with no body the column takes
    // its start.
    EXPECT_DOUBLE_EQ(column.origin.y, body.size.height > 0 ? CGRectGetMaxY(body) + G : body.origin.y) << c.name;
    // The cases place their rows at the same spot in one window, so the old row must go before the
    // next comes.
    cell->removeFromSuperview();
  }
}

TEST_P(TopicDetailRowTest, AForwardedItemThatIsNoDictionaryLeavesTheCardEmptyTenPointsShort) {
  auto topic = bodyRowTopic();
  topic->sourceType = 9;
  // The record is written by hand because the kind is right but the value is a string where a
  // dictionary belongs.
  topic->attachmentArray = std::make_shared<Json>(
      Json::array({Json{{"attachmentType", TransmitAttachment::kNotebook}, {"att_notebook", "not a dictionary"}}}));
  ASSERT_TRUE(topic->hasValidAttachment());
  auto cell = bodyRowFor(ui, topic);
  EXPECT_DOUBLE_EQ(cell->laidOutBottom() + 10, cell->frame().size.height) << "the card's gap is counted, not laid out";
  EXPECT_TRUE(cell->transmitView().contentLabel().isHidden()) << "the card stays cleared";
}

TEST_P(TopicDetailRowTest, HeadShowsTheUnitTimeAndReadCountInItsColour) {
  struct Case {
    int64_t readCount;
    std::string text;
    UIColor colour;
  };
  // The colour turns on whether anyone has read the topic: grey at 0, blue from 1 on. The number
  // is written out in full even at 25000.
  const Case cases[] = {
      {0, "阅读:0", UIColor::colorWithRGB255(174, 174, 174)},
      {1, "阅读:1", UIColor::colorWithRGB255(0, 102, 204)},
      {25000, "阅读:25000", UIColor::colorWithRGB255(0, 102, 204)},
  };
  for (const Case& c : cases) {
    auto topic = bodyRowTopic();
    topic->readCount = c.readCount;
    auto cell = bodyRowFor(ui, topic);
    auto owner = std::make_shared<BodyRowEvents>();
    cell->setDelegate(owner);
    EXPECT_EQ(cell->readCountLabel().text(), c.text);
    EXPECT_EQ(cell->readCountLabel().textColor(), c.colour) << c.readCount;
    EXPECT_FALSE(cell->readCountButton().isHidden());
    ui.tap(cell->readCountButton());
    ui.advance(0.3);
    EXPECT_EQ(owner->events, std::vector<std::string>{"readers " + std::to_string(c.readCount)});
    // Time, then the count 5 points right of it; the unit right of the name.
    EXPECT_EQ(cell->timeLabel().text(), GroupAPI::getTimeByGroupTimeForm(Json(topic->createTime)));
    EXPECT_DOUBLE_EQ(cell->readCountLabel().frame().origin.x, CGRectGetMaxX(cell->timeLabel().frame()) + 5);
    EXPECT_EQ(cell->unitLabel().text(), "实验中学");
    EXPECT_DOUBLE_EQ(cell->unitLabel().frame().origin.x, CGRectGetMaxX(cell->nameLabel().frame()) + 10);
    EXPECT_TRUE(cell->headPraiseButton().isHidden());
    cell->removeFromSuperview();
  }
}

TEST_P(TopicDetailRowTest, PraiseBarNamesCountAndSortButton) {
  struct Case {
    int64_t praiseCount;
    int users;
    bool orderby, fromList;
    int32_t sortOrder;
    bool bar, listButton, sortShown, sortSelected;
    std::string names, count;
  };
  // The third case has the bar without anyone to list: its count text shows but the list button
  // does not. In the last two there is no bar, so even the count of 12 leaves its label empty.
  const Case cases[] = {
      {3, 3, false, false, 0, true, true, false, false, "赞者1、赞者2、赞者3", " 3人赞过"},
      {12, 12, true, false, 1, true, true, true, true, "赞者1、赞者2、赞者3", " 等12人赞过"},
      {3, 0, true, false, 0, true, false, true, false, "", " 3人赞过"},  // no praisers: no list button
      {3, 0, false, false, 0, false, false, false, false, "", ""},
      {12, 12, true, true, 1, false, false, false, false, "", ""},  // opened from a topic list
  };
  for (const Case& c : cases) {
    auto topic = bodyRowTopic();
    topic->praiseCount = c.praiseCount;
    topic->praiseUserArray = praisers(c.users);
    BodyRowFlags flags;
    flags.orderbyEnabled = c.orderby;
    flags.fromTopicList = c.fromList;
    flags.sortOrder = c.sortOrder;
    auto cell = bodyRowFor(ui, topic, flags);
    const std::string at = std::to_string(c.praiseCount) + "/" + std::to_string(c.users);
    EXPECT_EQ(cell->praiseBar().frame().size.height > 0, c.bar) << at;
    EXPECT_EQ(!cell->praiseListButton().isHidden(), c.listButton) << at;
    EXPECT_EQ(!cell->sortButton().isHidden(), c.sortShown) << at;
    EXPECT_EQ(cell->sortButton().isSelected(), c.sortSelected) << at;
    EXPECT_EQ(cell->praiseNamesLabel().text(), c.names) << at;
    EXPECT_EQ(cell->praiseCountLabel().text(), c.count) << at;
    EXPECT_EQ(cell->insetLine().isHidden(), !c.bar) << at;
    EXPECT_FALSE(cell->fullLine().isHidden());
    if (c.bar) {
      // The count follows the names without a gap; the space at the start of its text separates
      // them.
      EXPECT_DOUBLE_EQ(cell->praiseCountLabel().frame().origin.x, CGRectGetMaxX(cell->praiseNamesLabel().frame()));
    }
    cell->removeFromSuperview();
  }

  // Names wider than the room are cut so the count stays whole.
  auto topic = bodyRowTopic();
  topic->praiseCount = 40;
  topic->praiseUserArray = praisers(3);
  // Fourteen characters each, so three names and two separators make 44, far more than a column of
  // 345 or 300 points holds.
  for (auto& user : topic->praiseUserArray) user->realName = "一位名字特别特别特别长的赞者";
  auto cell = bodyRowFor(ui, topic);
  const double W = ui.window().bounds().size.width;
  const double M = GetParam() ? 15 : 10;
  // The count is pushed against the right margin, at 375 - 15 = 360 or 320 - 10 = 310, and the
  // names get what is left.
  EXPECT_DOUBLE_EQ(CGRectGetMaxX(cell->praiseCountLabel().frame()), W - M);
  // Its own width is still that of the whole text, so the cut fell on the names alone.
  EXPECT_DOUBLE_EQ(cell->praiseCountLabel().frame().size.width,
                   GroupAPI::getStringWidth(" 等40人赞过", GetParam() ? 16 : 14, false, GetParam() ? 40 : 35));
}

TEST_P(TopicDetailRowTest, PicturesStackCentredAndATapNamesItsPlaceAmongTheShownOnes) {
  auto topic = bodyRowTopic();
  // The second entry was measured without a size: not shown, its gap kept.
  bodyRowPictures(*topic, {{600, 400}, {0, 0}, {1200, 300}});
  auto cell = bodyRowFor(ui, topic);
  auto owner = std::make_shared<BodyRowEvents>();
  cell->setDelegate(owner);
  const double W = ui.window().bounds().size.width;
  const double M = GetParam() ? 15 : 10;
  const double G = GetParam() ? 12 : 10;
  const double column = W - 2 * M;
  ASSERT_EQ(cell->imageViews().size(), 2u);
  const CGRect first = cell->imageViews()[0]->frame();
  EXPECT_DOUBLE_EQ(first.size.width, 300);
  EXPECT_DOUBLE_EQ(first.size.height, 200);
  // Centred in the column: (345 - 300) / 2 = 22.5 on the large phone, 0 on the small one, whose
  // column is exactly 300.
  EXPECT_DOUBLE_EQ(first.origin.x, (column - 300) / 2);
  const CGRect second = cell->imageViews()[1]->frame();
  EXPECT_DOUBLE_EQ(second.size.width, column);
  // The unshown picture leaves a height of 0 and its gap, so the second view starts at 200 + 12 +
  // 0 + 12 = 224, or 220 on the small phone.
  EXPECT_DOUBLE_EQ(second.origin.y, 200 + G + 0 + G);
  // 1200 × 300 pixels are 600 × 150 points, narrowed to 345 × 87 or 300 × 75. The column ends
  // after the last gap, at 323 or 305.
  EXPECT_DOUBLE_EQ(cell->imageColumn().frame().size.height, 200 + G + G + second.size.height + G);
  EXPECT_EQ(cell->imageViews()[1]->backgroundColor(), UIColor::colorWithRGB255(226, 226, 226));
  ASSERT_EQ(cell->previewUrls().size(), 2u);
  // Previews are numbered by shown picture, not by entry: index 1 belongs to the topic's third
  // entry.
  EXPECT_EQ(cell->previewUrls()[1], Sizes::previewUrlWithImageInfo((*topic->imgData)[2]));

  // Tapping the second shown picture hands the viewer index 1 of the two shown.
  ui.tap(*cell->imageViews()[1]);
  ui.advance(0.5);
  EXPECT_EQ(owner->events, std::vector<std::string>{"picture 1/2"});
  EXPECT_EQ(owner->lastPreviews, cell->previewUrls());
}

TEST_P(TopicDetailRowTest, SearchLayoutColoursFirstOccurrencesAndOffersNoPin) {
  auto topic = bodyRowTopic();
  topic->title = "春游春游报名";
  topic->textContent = "春游那天春游队伍集合";
  const std::string search = "春游";
  BodyRowFlags flags;
  flags.rights = bodyRowRights(true, true, false);  // may pin, but the search never lets the row pin
  auto cell = bodyRowFor(ui, topic, flags, 0, &search);
  const NSAttributedString& text = cell->bodyLabel().copyLabel().attributedText();
  const UIColor red = UIColor::colorWithRGB255(229, 0, 48);
  // Gives nothing when the character carries no colour of its own; that counts as not red in the
  // checks below.
  const auto colourAt = [&text](size_t at) -> std::optional<UIColor> {
    const auto& attributes = text.attributesAtIndex(at);
    const auto found = attributes.find(NSForegroundColorAttributeName);
    if (found == attributes.end()) return std::nullopt;
    return std::get<UIColor>(found->second);
  };
  // "春游春游报名" (6 units), the separator "\r\n   \r\n" (7), "春游那天春游队伍集合".
  EXPECT_EQ(colourAt(0), red);
  EXPECT_EQ(colourAt(1), red);
  EXPECT_NE(colourAt(2), red) << "only the first occurrence in the title";
  // The text starts at 6 + 7 = 13. Its first 春游 covers 13 and 14, 那天 covers 15 and 16, and the
  // second 春游 begins at 17.
  EXPECT_EQ(colourAt(13), red);
  EXPECT_NE(colourAt(15), red);
  EXPECT_NE(colourAt(17), red) << "only the first occurrence in the text";
  const auto items = bodyRowMenu(ui, cell->bodyLabel());
  EXPECT_EQ(std::count(items.begin(), items.end(), "置顶"), 0);
  // The delete item shows that the menu did open, so the missing pin is a real absence.
  EXPECT_EQ(std::count(items.begin(), items.end(), "删除"), 1);

  // With an empty search text nothing is coloured.
  cell->setTopicInfoDetail(topic, ui.window().bounds().size.width, "");
  const NSAttributedString& plain = cell->bodyLabel().copyLabel().attributedText();
  for (size_t at = 0; at < plain.length(); ++at)
    EXPECT_EQ(plain.attributesAtIndex(at).count(NSForegroundColorAttributeName), 0u) << at;
}

TEST_P(TopicDetailRowTest, MenusFollowTheRightsAndTapsReachTheOwner) {
  struct Case {
    const char* who;
    std::shared_ptr<UserAuthority> rights;
    bool author, top, canOperateTop;
    std::vector<std::string> items;  // besides "复制" and "举报", which are always there
    std::string bodyTap;
  };
  // Being the author is enough to edit and delete, even with null rights. Pinning needs both the
  // right and a page that allows it, and the row's state picks between 置顶 and 取消置顶. Whoever may
  // edit gets the editor on a tap; the others reply.
  const Case cases[] = {
      {"a member", bodyRowRights(false, false, false), false, false, true, {}, "reply"},
      {"no rights at all", nullptr, false, false, true, {}, "reply"},
      {"the author", nullptr, true, false, true, {"编辑", "删除"}, "edit"},
      {"a manager, unpinned", bodyRowRights(true, true, true), false, false, true, {"编辑", "删除", "置顶"}, "edit"},
      {"a manager, pinned", bodyRowRights(true, true, false), false, true, true, {"删除", "取消置顶"}, "reply"},
      {"a manager where pinning is off", bodyRowRights(true, false, false), false, false, false, {}, "reply"},
  };
  for (const Case& c : cases) {
    // u7 is the creator in bodyRowTopic, u8 a stranger to it. Signing in comes before the row is
    // made, so the row is built for that user.
    if (c.author) StoreTestHome::signIn("u7", "");
    else StoreTestHome::signIn("u8", "");
    BodyRowFlags flags;
    flags.rights = c.rights;
    flags.top = c.top;
    flags.canOperateTop = c.canOperateTop;
    auto cell = bodyRowFor(ui, bodyRowTopic(), flags);
    auto owner = std::make_shared<BodyRowEvents>();
    cell->setDelegate(owner);
    auto items = bodyRowMenu(ui, cell->bodyLabel());
    EXPECT_EQ(std::count(items.begin(), items.end(), "举报"), 1) << c.who;
    std::vector<std::string> rest;
    for (const auto& item : items)
      if (item != "复制" && item != "举报") rest.push_back(item);
    std::sort(rest.begin(), rest.end());
    std::vector<std::string> expected = c.items;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(rest, expected) << c.who;
    // The menu was opened and closed on this same row, so the list compared below also shows that
    // doing so reports nothing to the owner.
    ui.tap(cell->bodyLabel());
    ui.advance(0.5);
    EXPECT_EQ(owner->events, std::vector<std::string>{c.bodyTap}) << c.who;
    cell->removeFromSuperview();
  }

  // Every control of a manager's row on a topic page with the sort button.
  StoreTestHome::signIn("u8", "");
  auto topic = bodyRowTopic();
  topic->praiseCount = 2;
  topic->praiseUserArray = praisers(2);
  topic->sourceType = 1;
  topic->sourceCreaterName = "李四";
  topic->sourceCreaterID = "u4";
  topic->sourceCircleName = "摄影";
  topic->attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
      TransmitAttachment::kNote, Json{{"title", "读书笔记"}, {"contentTxt", "第一回"}, {"creatorName", "李四"}})}));
  BodyRowFlags flags;
  flags.rights = bodyRowRights(true, true, true);
  flags.canOperateTop = true;
  flags.orderbyEnabled = true;
  auto cell = bodyRowFor(ui, topic, flags);
  auto owner = std::make_shared<BodyRowEvents>();
  cell->setDelegate(owner);
  ASSERT_NE(cell->repostNameButton(), nullptr);
  EXPECT_EQ(cell->repostTipLabel().text(), "此话题转自李四的摄影小组");
  const auto tapAndSettle = [this](const UIView& view) {
    ui.tap(view);
    ui.advance(0.5);
  };
  tapAndSettle(cell->headButton());
  tapAndSettle(cell->nameButton());
  tapAndSettle(*cell->repostNameButton());
  tapAndSettle(cell->praiseListButton());
  tapAndSettle(cell->sortButton());
  tapAndSettle(cell->sortButton());
  // The owner hears card 2 for this tap, which can't be the topic's source type, as that is 1
  // here.
  tapAndSettle(cell->transmitView().contentLabel());
  EXPECT_TRUE(bodyRowChoose(ui, cell->bodyLabel(), "置顶"));
  EXPECT_TRUE(bodyRowChoose(ui, cell->bodyLabel(), "删除"));
  EXPECT_TRUE(bodyRowChoose(ui, cell->bodyLabel(), "举报"));
  EXPECT_EQ(owner->events, (std::vector<std::string>{"author 0", "author 0", "source u4", "praisers 0",
                                                     "sort was oldest first", "sort was newest first", "card 2", "pin",
                                                     "delete", "report"}));

  // Without title and text the card carries the topic's menu.
  topic->title.clear();
  topic->textContent.clear();
  owner->events.clear();
  // The same row takes the changed topic without being measured again, so its frame keeps the
  // earlier height.
  cell->setTopicInfo(topic, ui.window().bounds().size.width);
  EXPECT_TRUE(bodyRowChoose(ui, cell->transmitView().contentLabel(), "编辑"));
  EXPECT_EQ(owner->events, std::vector<std::string>{"edit"});
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TopicDetailRowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Large" : "Small"; });

// Pictures against a loopback image host standing in for the mirror.
class TopicDetailPicturesTest : public ::testing::Test {
 protected:
  // mirror_ is declared before settings_, so it is already up when its address is put into the
  // settings; swapping the two members would use an object not yet built.
  TopicDetailPicturesTest()
      : settings_(Json{{"serviceHosts",
                        {{"groupImageHost", "http://127.0.0.1:1"}, {"groupImageMirrorHost", mirror_.baseUrl()}}}}) {}
  bool settle(const TopicDetailTableViewCell& cell) {
    return RunLoop::main().runUntil([&] { return cell.imageRequests().unsettled() == 0; });
  }
  FakeService mirror_;
  SettingsOverride settings_;
  UIDriver ui{DeviceProfile::iPhone6()};
};

TEST_F(TopicDetailPicturesTest, CachedPicturesShowAtOnceAndAReusedRowCancelsTheRest) {
  // The cache key is the mirror's address although the topic names the image host, because the row
  // looks pictures up under the mirrored address.
  const std::string cached = mirror_.url("/lit/0.png");
  ImageCache::sharedImageCache().storeImage(UIImage::imageWithPixelSize(60, 40), cached, ImageCacheStore::MemoryOnly);
  FakeService::Answer stalled;
  // A stalled answer keeps the second request open, so there is something left to cancel.
  stalled.stall = true;
  mirror_.on("/lit/1.png", stalled);
  auto topic = bodyRowTopic();
  bodyRowPictures(*topic, {{600, 400}, {600, 400}}, "http://127.0.0.1:1");
  auto cell = bodyRowFor(ui, topic);
  ASSERT_EQ(cell->imageViews().size(), 2u);
  EXPECT_NE(cell->imageViews()[0]->image(), nullptr);
  EXPECT_EQ(cell->imageViews()[0]->viewWithTag(TopicThumbnailRequests::kPlaceholderTag), nullptr);
  EXPECT_NE(cell->imageViews()[1]->viewWithTag(TopicThumbnailRequests::kPlaceholderTag), nullptr);
  // Waits until the request has really reached the mirror; reusing the row sooner could cancel it
  // before it was sent, and the stall would not be tested.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return mirror_.requestCount("/lit/1.png") >= 1; }));
  EXPECT_EQ(mirror_.requestCount("/lit/0.png"), 0u) << "a cached picture costs no request";

  cell->prepareForReuse();
  ASSERT_TRUE(settle(*cell)) << "the cancelled request ends at once";
  EXPECT_TRUE(cell->imageViews().empty());
  EXPECT_EQ(cell->imageColumn().subviews().size(), 0u);
  // The cache outlives the test, so its entry is taken out by hand.
  ImageCache::sharedImageCache().removeImageForKey(cached);
}

// The topic page's head as a person sees it: the body row over its replies'
// place and the bottom bar, with pictures, a forwarded card and praisers.
class TopicDetailPageShotTest : public ::testing::Test {
 protected:
  // Draws a small scene in place of a real photo. The seed picks one of three skies, wrapping
  // round, so neighbouring pictures look different.
  static UIImagePtr landscape(int seed, double w, double h) {
    static const UIColor skies[] = {UIColor::colorWithRGB255(120, 180, 230), UIColor::colorWithRGB255(250, 190, 130),
                                    UIColor::colorWithRGB255(160, 210, 200)};
    // The size is in points at scale 2, so 210 × 140 becomes 420 × 280 pixels, the size the topic
    // states for its first picture.
    UIGraphicsBeginImageContextWithOptions(CGSizeMake(w, h), true, 2);
    if (CGContext* c = UIGraphicsGetCurrentContext()) {
      c->setFillColor(skies[seed % 3]);
      c->fillRect(CGRectMake(0, 0, w, h));
      c->setFillColor(UIColor::colorWithRGB255(255, 240, 180));
      c->fillEllipseInRect(CGRectMake(w * 0.7, h * 0.15, h * 0.2, h * 0.2));
      c->setFillColor(UIColor::colorWithRGB255(90, 150, 90));
      c->fillEllipseInRect(CGRectMake(-w * 0.2, h * 0.55, w * 0.9, h * 0.9));
      c->setFillColor(UIColor::colorWithRGB255(70, 125, 80));
      c->fillEllipseInRect(CGRectMake(w * 0.35, h * 0.62, w * 0.9, h * 0.8));
    }
    // Must come before the context is ended, as there is nothing to take the image from
    // afterwards.
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
  }
  // The page: title bar, the row, and the bar at the bottom.
  std::shared_ptr<TopicDetailTableViewCell> page(const std::shared_ptr<TopicInfo>& topic, const BodyRowFlags& flags) {
    const CGRect screen = ui.window().bounds();
    auto back = std::make_shared<UIView>(screen);
    back->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
    ui.window().addSubview(back);
    auto title = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, screen.size.width, 64));
    title->setTitle("话题详情");
    back->addSubview(title);
    auto cell = bodyRowFor(ui, topic, flags, 64);
    // bodyRowFor puts the row straight into the window; it is moved onto the page's backing view
    // so that removing that one view clears it all away.
    cell->removeFromSuperview();
    back->addSubview(cell);
    // Added after the row, so the bar covers the foot of a row that reaches below it.
    auto bar = NewTopicReplyBar::create(
        CGRectMake(0, screen.size.height - NewTopicReplyBar::kHeight, screen.size.width, NewTopicReplyBar::kHeight));
    bar->setEnabled(true);
    bar->setTopicPraiseState(true, topic->praiseCount);
    back->addSubview(bar);
    views_.push_back(back);
    ui.advance(0.3);
    return cell;
  }
  void TearDown() override {
    for (const auto& view : views_) view->removeFromSuperview();
    for (const auto& address : cached_) ImageCache::sharedImageCache().removeImageForKey(address);
  }
  // The topic must have been measured with pictures first: pwidth and pheight are read from a
  // const entry, where a missing key is undefined. Each image is stored under the address the row
  // will ask for, so the page shows it without a request.
  void cachePictures(TopicInfo& topic) {
    for (size_t i = 0; i < topic.imgData->size(); ++i) {
      const Json& entry = (*topic.imgData)[i];
      const std::string address = GroupPictures::mirroredAddress(DictionaryValues::text(entry, "litimg"));
      ImageCache::sharedImageCache().storeImage(
          landscape(static_cast<int>(i), entry["pwidth"].get<double>(), entry["pheight"].get<double>()), address,
          ImageCacheStore::MemoryOnly);
      cached_.push_back(address);
    }
  }

  UIDriver ui{DeviceProfile::iPhone6()};
  std::vector<std::shared_ptr<UIView>> views_;
  std::vector<std::string> cached_;
};

TEST_F(TopicDetailPageShotTest, PicturesCardAndPraisersOnThePage) {
  auto topic = bodyRowTopic();
  topic->readCount = 128;
  topic->praiseCount = 12;
  topic->praiseUserArray = praisers(12);
  const char* names[] = {"李四", "赵六", "陈晨"};
  // Only the first three names are shown, so the other nine keep their numbered ones.
  for (int i = 0; i < 3; ++i) topic->praiseUserArray[static_cast<size_t>(i)]->realName = names[i];
  bodyRowPictures(*topic, {{420, 280}, {380, 250}});
  const double width = ui.window().bounds().size.width;
  // Called for what it writes, not for its result: cachePictures needs the display sizes, and
  // bodyRowFor measures again later.
  Sizes::getTopicCellHeightWithTopicInfo(*topic, width, true, true);
  // The pictures have to be cached before the page is built, or the screenshot could show
  // placeholders.
  cachePictures(*topic);
  BodyRowFlags flags;
  flags.orderbyEnabled = true;
  auto cell = page(topic, flags);
  auto owner = std::make_shared<BodyRowEvents>();
  cell->setDelegate(owner);
  EXPECT_TRUE(ui.screenshot(screenshotPath("topic-body-pictures.png", "qm-topic-shots")));
  // Names, a picture and sorting, as a person taps them.
  ui.tap(cell->nameButton());
  ui.advance(0.4);
  ui.tap(*cell->imageViews()[0]);
  ui.advance(0.4);
  ui.tap(cell->sortButton());
  ui.advance(0.4);
  ui.tap(cell->praiseNamesLabel());
  ui.advance(0.4);
  EXPECT_EQ(owner->events,
            (std::vector<std::string>{"author 0", "picture 0/2", "sort was oldest first", "praisers 0"}));
}

TEST_F(TopicDetailPageShotTest, ARepostedTopicWithItsCard) {
  auto topic = bodyRowTopic();
  topic->title = "推荐一篇读书笔记";
  topic->textContent = "整理得很清楚，大家可以看看。";
  topic->readCount = 0;
  topic->praiseCount = 3;
  topic->praiseUserArray = praisers(3);
  topic->sourceType = 2;
  topic->sourceCreaterName = "刘五";
  topic->sourceCircleName = "红楼梦";
  topic->topicEditHint = "该话题于 12-01 10:00 编辑过";
  topic->attachmentArray = std::make_shared<Json>(Json::array({TransmitAttachment::record(
      TransmitAttachment::kNote,
      Json{{"title", "《红楼梦》读书笔记"}, {"contentTxt", "第一回的人物关系整理。"}, {"creatorName", "刘五"}})}));
  page(topic, {});
  // There is nothing to tap in this test; what it asks is that the page can be drawn and saved
  // with tip, card, edit hint and praisers together.
  EXPECT_TRUE(ui.screenshot(screenshotPath("topic-body-card.png", "qm-topic-shots")));
}
