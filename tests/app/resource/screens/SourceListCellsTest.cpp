// The markets' source and category rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/resource/screens/SourceListCells.h"
#include "app/resource/data/records/rssCatagoryInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/webapp/data/records/RssAppInfo.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIColorCoding.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/FakeService.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps each reported model in order and changes nothing itself, so a change seen on a row's marks
// comes from the row. takesRemovals is what the row gets when it asks whether the list accepts
// removals.
class RecordingSourceRowOwner : public RssSiteListCellDelegate {
 public:
  explicit RecordingSourceRowOwner(bool takesRemovals) : takesRemovals_(takesRemovals) {}
  void collectionButtonPressedInRssSiteListCell(const ResModel& site) override { added.push_back(site); }
  bool answersRemoveFromCollection() const override { return takesRemovals_; }
  void removeFromCollectionInRssSiteListCell(const ResModel& site) override { removed.push_back(site); }

  std::vector<ResModel> added;
  std::vector<ResModel> removed;

 private:
  bool takesRemovals_;
};

// The name doubles as siteUUID, so two names make two different sources. A state of 1 makes the
// row show its added mark instead of the add button.
std::shared_ptr<rssSiteInfo> sourceRecord(const std::string& name, const std::string& abstract = "",
                                          int64_t episodes = 0, int64_t state = 0) {
  auto site = std::make_shared<rssSiteInfo>();
  site->siteUUID = name;
  site->siteName = name;
  site->siteAbstract = abstract;
  site->siteChildCount = episodes;
  site->siteState = state;
  return site;
}

// Sets the frame before the model and then forces the layout, so callers can read frames and texts
// at once. The height of 90 is what puts a logo's centre at 45.
std::shared_ptr<RssSiteListCell> laidOutRow(int32_t type, const ResModel& model) {
  auto cell = std::make_shared<RssSiteListCell>(UITableViewCellStyleDefault, "row", type);
  cell->setFrame(CGRectMake(0, 0, 320, 90));
  cell->setSiteInfo(model);
  cell->layoutIfNeeded();
  return cell;
}

class SourceListCellsTest : public ::testing::Test {
 protected:
  UIDriver ui;
  FakeService service;
};

}  // namespace

TEST_F(SourceListCellsTest, TheLogoAddressTakesThePixelSizeAndTheDetailLineFollowsTheType) {
  // On a 2× screen an episode series' 56-point logo is asked for at 112 pixels.
  service.onText("/a_112.000000x112.000000.png", "not a picture");
  auto series = sourceRecord("城南旧事", "", 12);
  series->siteLogoURL = service.baseUrl() + "/a_{WIDTH}x{HEIGHT}.png";
  auto row = laidOutRow(4, series);
  EXPECT_EQ(imageURL(row->logoView()), service.baseUrl() + "/a_112.000000x112.000000.png");
  // The logo is fetched through the run loop, so the request is waited for, ten seconds at most.
  // The answer need not be a picture, as only the address counts.
  ASSERT_TRUE(RunLoop::main().runUntil([this] { return !service.requestsTo("/a_112.000000x112.000000.png").empty(); }, 10));
  // Every placeholder is filled, repeated ones too, with the size in points times the scale: 94 ×
  // 3 = 282 and 58 × 3 = 174, both written with six decimals.
  EXPECT_EQ(RssSiteListCell::logoAddress("x/{WIDTH}-{HEIGHT}-{WIDTH}", {94, 58}, 3),
            "x/282.000000-174.000000-282.000000");

  struct Case {
    int32_t type;
    std::shared_ptr<rssSiteInfo> site;
    const char* detail;  // nullptr: the type has no detail line
  };
  // Type 4 builds its detail line from the episode count and type 3 from the abstract, with 无
  // standing in for an empty one. Types 2 and 0 must have no detail label at all, not merely an
  // empty one.
  for (const Case& c : {Case{4, sourceRecord("西游记", "", 20), "共20集"},
                        Case{3, sourceRecord("宋词选读", "林清和"), "讲师：林清和"},
                        Case{3, sourceRecord("大河之源", ""), "讲师：无"},
                        Case{2, sourceRecord("青川日报"), nullptr}, Case{0, sourceRecord("图书馆新闻"), nullptr}}) {
    SCOPED_TRACE(c.site->siteName);
    auto cell = laidOutRow(c.type, c.site);
    EXPECT_EQ(cell->title().text(), c.site->siteName);
    if (c.detail) {
      ASSERT_NE(cell->detail(), nullptr);
      EXPECT_EQ(cell->detail()->text(), c.detail);
    } else {
      EXPECT_EQ(cell->detail(), nullptr);
    }
    EXPECT_EQ(cell->logoView().frame().size, RssSiteListCell::logoSizeOfType(c.type));
    EXPECT_EQ(cell->logoView().center().y, 45) << "the logo is centred in the row";
  }
}

// An app row's logo stands on the user's skin colour only where the product asks for it.
TEST_F(SourceListCellsTest, AnAppRowsLogoTakesTheSkinColourWhereTheProductAsksForIt) {
  const std::vector<UIColor> colours = {UIColor::colorWithRGB255(2, 153, 255, 1), UIColor::colorWithRGB255(106, 151, 10, 1)};
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.setData(*UIColorCoding::archivedColors(colours), "skincolors");
  // The stored number counts from 1: 2 picks the second colour, which is colours[1] in the check
  // below.
  defaults.setInteger(2, "skincolor");
  auto app = std::make_shared<RssAppInfo>();
  app->siteName = "应用";
  struct Case {
    bool setting;
    int32_t type;
    bool skin;
  };
  // The last case keeps the app and the setting but binds them to a row of type 0, which shows
  // that the row's type decides and not the kind of model.
  for (const Case& c : {Case{true, 1, true}, Case{false, 1, false}, Case{true, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", type " << c.type);
    // The override has to be in place before laidOutRow binds the model, since the background is
    // read straight after it.
    SettingsOverride settings{{{"commonOption", {{"rssCenterAppsUseSkinColor", c.setting}}}}};
    auto row = laidOutRow(c.type, ResModel(app));
    const auto background = row->logoView().backgroundColor();
    // A logo view may have no background at all; that counts as not having the skin colour.
    EXPECT_EQ(background && *background == colours[1], c.skin);
  }
  // The standard defaults are shared by the whole process, so both keys are taken out again. The
  // loop above uses EXPECT and not ASSERT, so a failed case still gets here.
  defaults.removeObjectForKey("skincolors");
  defaults.removeObjectForKey("skincolor");
}

TEST_F(SourceListCellsTest, TheButtonsReportTheModelAndAFixedAppsMarkDoesNothing) {
  auto owner = std::make_shared<RecordingSourceRowOwner>(true);
  auto site = sourceRecord("青川日报");
  auto row = laidOutRow(2, site);
  row->setDelegate(owner);
  EXPECT_FALSE(row->addButton().isHidden());
  EXPECT_TRUE(row->addedButton().isHidden());
  row->addButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(owner->added.size(), 1u);
  // Compares pointers: the owner must get the very record that was bound, not an equal copy.
  EXPECT_EQ(resModelAs<rssSiteInfo>(owner->added[0]), site);
  // The row swaps its two marks as part of the press; the recording owner has not touched the
  // record or the row.
  EXPECT_TRUE(row->addButton().isHidden());
  EXPECT_FALSE(row->addedButton().isHidden());
  row->addedButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_EQ(owner->removed.size(), 1u);
  EXPECT_FALSE(row->addButton().isHidden());

  // A list that takes no removals leaves the mark as it is.
  auto addOnly = std::make_shared<RecordingSourceRowOwner>(false);
  auto subscribed = laidOutRow(0, sourceRecord("科技前沿", "", 0, 1));
  subscribed->setDelegate(addOnly);
  EXPECT_TRUE(subscribed->addButton().isHidden());
  subscribed->addedButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // The press is dropped because the owner answers false to answersRemoveFromCollection, so the
  // row neither reports it nor swaps its marks.
  EXPECT_TRUE(addOnly->removed.empty());
  EXPECT_FALSE(subscribed->addedButton().isHidden());

  // A fixed app's mark does nothing.
  auto app = std::make_shared<RssAppInfo>();
  app->siteName = "校园卡";
  app->siteState = 1;
  // siteState 1 makes the app an added one, so its mark shows; focusState 1 is what makes it
  // fixed.
  app->focusState = 1;
  auto fixed = laidOutRow(1, app);
  fixed->setDelegate(owner);
  fixed->addedButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  // This owner does take removals and already holds one from the first row, so a count still at 1
  // shows that the fixed app alone stopped the press.
  EXPECT_EQ(owner->removed.size(), 1u);
  EXPECT_FALSE(fixed->addedButton().isHidden());
  EXPECT_EQ(fixed->title().text(), "校园卡");
}

TEST_F(SourceListCellsTest, BindingTheSameSourceInTheSameStateLoadsNothingAgain) {
  auto site = sourceRecord("青川日报");
  auto row = laidOutRow(2, site);
  EXPECT_EQ(row->logoLoads(), 1);
  row->setSiteInfo(site);
  EXPECT_EQ(row->logoLoads(), 1) << "the same source, its state shown";
  // The record is changed in place and stays the same object, so comparing records would miss it;
  // the row has to compare the state it last showed as well.
  site->siteState = 1;
  row->setSiteInfo(site);
  EXPECT_EQ(row->logoLoads(), 2) << "its state changed";
  EXPECT_TRUE(row->addButton().isHidden());
  row->setSiteInfo(sourceRecord("青川晚报"));
  EXPECT_EQ(row->logoLoads(), 3);
  EXPECT_EQ(row->title().text(), "青川晚报");
}

TEST_F(SourceListCellsTest, ACategoryRowShowsItsCategoryFromItsFirstLayout) {
  auto category = std::make_shared<rssCatagoryInfo>();
  category->cataName = "新闻资讯";
  category->cateDescription = "校园与社会的新消息";
  rssCatagoryCell cell(UITableViewCellStyleDefault, "cata-0");
  cell.setCategoryInfo(category);
  // Setting the category only hands it over. The labels do not exist until a layout, so title()
  // must be checked for null before then.
  EXPECT_EQ(cell.title(), nullptr) << "made at the first layout";
  cell.setFrame(CGRectMake(0, 0, 320, 70));
  cell.layoutIfNeeded();
  ASSERT_NE(cell.title(), nullptr);
  EXPECT_EQ(cell.title()->text(), "新闻资讯");
  EXPECT_EQ(cell.descriptionLabel()->text(), "校园与社会的新消息");
  EXPECT_EQ(cell.title()->frame().origin.x, 65);
  // The title runs from 65 to 26 points short of the right edge: 320 - 65 - 26 = 229.
  EXPECT_EQ(cell.title()->frame().size.width, 320 - 65 - 10 - 13 - 3);
  // Not refreshed afterwards: each row keeps its own cell.
  category->cataName = "读书文化";
  // Without this mark layoutIfNeeded would have nothing to do, and the check would pass without a
  // second layout.
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  EXPECT_EQ(cell.title()->text(), "新闻资讯");
}

TEST_F(SourceListCellsTest, Screenshot) {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, 320, 568));
  root->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  CGFloat y = 20;
  // Stacks rows from the top, each placed below the last with a one-point gap where the root's
  // grey shows as a separator: a 70-point row at 20 puts the next at 91. Rows from laidOutRow were
  // laid out at 90 points, so they are laid out again at their new height.
  const auto add = [&root, &y](const std::shared_ptr<UITableViewCell>& row, CGFloat height) {
    row->setFrame(CGRectMake(0, y, 320, height));
    row->setBackgroundColor(UIColor::whiteColor());
    root->addSubview(row);
    row->layoutIfNeeded();
    y += height + 1;
  };
  auto category = std::make_shared<rssCatagoryInfo>();
  category->cataName = "新闻资讯";
  category->cateDescription = "校园与社会的新消息";
  auto categoryRow = std::make_shared<rssCatagoryCell>(UITableViewCellStyleDefault, "cata-0");
  categoryRow->setCategoryInfo(category);
  add(categoryRow, 70);
  add(laidOutRow(0, sourceRecord("图书馆新闻")), 60);
  add(laidOutRow(2, sourceRecord("青川日报", "", 0, 1)), 90);
  add(laidOutRow(3, sourceRecord("名师讲堂：宋词选读", "林清和")), 70);
  add(laidOutRow(4, sourceRecord("三国演义（评书）", "", 12)), 70);
  auto app = std::make_shared<RssAppInfo>();
  app->siteName = "校园卡";
  app->cateIdStr = "0";
  add(laidOutRow(1, app), 60);
  ui.window().addSubview(root);
  ui.advance(0.1);
  // Only the taking of the picture is checked; nothing here compares its pixels.
  EXPECT_TRUE(ui.screenshot(screenshotPath("source-list-rows.png")));
}

TEST(StyleButtonTest, TheDefaultStyleIsAFlatButtonWithAHairlineAcrossTheTop) {
  StyleButton button(CGRectMake(0, 0, 120, 40));
  EXPECT_EQ(button.topLine(), nullptr);
  button.defaultStyle();
  button.defaultStyle();  // once is enough: one line
  ASSERT_NE(button.topLine(), nullptr);
  size_t lines = 0;
  for (const auto& child : button.subviews()) lines += child.get() == button.topLine() ? 1 : 0;
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(button.layer().cornerRadius(), 2);
  // A negative height casts the shadow upwards, to the side where the hairline is.
  EXPECT_EQ(button.layer().shadowOffset().height, -1);
  EXPECT_DOUBLE_EQ(button.layer().shadowOpacity(), 0.5);
  EXPECT_EQ(button.titleLabel()->textAlignment(), NSTextAlignmentCenter);
  EXPECT_TRUE(button.titleColorForState(UIControlStateNormal) == UIColor::whiteColor());
  // The line was made while the button was 120 wide; the next layout has to stretch it to the new
  // width.
  button.setFrame(CGRectMake(0, 0, 200, 40));
  button.layoutIfNeeded();
  EXPECT_EQ(button.topLine()->frame().size.width, 200);
  // One device pixel whatever the screen: half a point at a scale of 2.
  EXPECT_EQ(button.topLine()->frame().size.height, 1 / UIScreen::mainScreen().scale());
}
