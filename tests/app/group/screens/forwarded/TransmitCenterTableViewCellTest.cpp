// The forwarding centre's rows: the grid of destination items and the
// recent-destination lines.
#include "app/forwarding/screens/rows/TransmitCenterTableViewCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/forwarding/data/TransCenterCellInfo.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Json.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Flattens each tap into "index@row:tag", so one vector comparison checks order, count and all
// three arguments. A tap on the third item of row 0 with tag 13 becomes "2@0:13".
class GridEvents : public TransmitCenterTableViewCellDelegate {
 public:
  void didSelectSubItemInTransmitCenterTableCell(int64_t index, const NSIndexPath& path, int64_t tag) override {
    taps.push_back(std::to_string(index) + "@" + std::to_string(path.row) + ":" + std::to_string(tag));
  }
  std::vector<std::string> taps;
};

// All items share one icon name, so tests tell them apart by tag and title. The enabled flag is
// written after the setter call, so the argument has the last word.
std::shared_ptr<TransCenterCellInfo> gridItem(int64_t tag, const std::string& title, bool enabled = true) {
  auto item = std::make_shared<TransCenterCellInfo>();
  item->setCellInfoWithTagTitleImageName(tag, title, "share_icon.png");
  item->enabled = enabled;
  return item;
}

// The cell goes into the driver's window because taps are delivered there. The width of 375 is the
// one the expected positions are worked out from.
std::shared_ptr<TransmitCenterTableViewCell> cellIn(UIDriver& ui, double height) {
  auto cell = TransmitCenterTableViewCell::create();
  cell->setFrame(CGRectMake(0, 100, 375, height));
  ui.window().addSubview(cell);
  return cell;
}

}  // namespace

// Follows one grid row from its record through the layout to the delegate, with four items, the
// last of them disabled.
TEST(TransmitCenterTableViewCellTest, AGridShowsItsItemsAndReportsOnlyEnabledOnes) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto events = std::make_shared<GridEvents>();
  auto cell = cellIn(ui, 120);
  cell->setDelegate(events);
  // The delegate is handed this path back with each tap; its row is the number after "@" in the
  // recorded text.
  cell->setIndexPath(NSIndexPath::indexPathForRow(0, 0));
  auto row = std::make_shared<TransCenterCellInfo>();
  row->setCellInfoWithTag(0, TransCenterCellInfo::kGrid);
  // The tags 11 to 14 differ from the indexes 0 to 3, so an index passed where the tag belongs
  // would change the recorded tap.
  row->items = {gridItem(11, "复制链接"), gridItem(12, "笔记"), gridItem(13, "小组"), gridItem(14, "微信", false)};
  cell->setCellContent(row);
  // Runs the pending layout at once, since the frames below are read before the driver advances
  // time.
  cell->layoutIfNeeded();

  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(cell->item(i).isHidden()) << i;
    // Items start at 17 and repeat every 79 points: 17, 96, 175 and 254.
    EXPECT_EQ(cell->item(i).frame().origin.x, 17 + 79 * i);
  }
  // The view for a fifth item exists though the row has four; it has to be hidden, not absent.
  EXPECT_TRUE(cell->item(4).isHidden());
  EXPECT_EQ(cell->itemLabel(3).text(), "微信");
  // 17 + 4 * 79 is 333, so the content ends one point after the last item's step. It stays below
  // the cell's 375, and the height of 119 below its 120.
  EXPECT_EQ(cell->grid().contentSize().width, 334);
  EXPECT_EQ(cell->grid().contentSize().height, 119);
  // The container belongs to the destination lines; a grid row must not show it as well.
  EXPECT_TRUE(cell->container().isHidden());

  ui.tap(cell->item(2));
  ui.tap(cell->item(3));
  ui.advance(0.3);
  // Comparing the whole list also fails if the enabled item reported its tap twice.
  EXPECT_EQ(events->taps, (std::vector<std::string>{"2@0:13"})) << "the disabled item shows but sends nothing";
}

// One cell takes four records in turn, so each block also checks that the layout of the kind
// before it is undone, such as the corner radius going from 20 back to 4.
TEST(TransmitCenterTableViewCellTest, DestinationLinesByKind) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto cell = cellIn(ui, 60);

  // A recent group: a round picture on the grey ground.
  auto group = std::make_shared<TransCenterCellInfo>();
  // The picture is addressed on the local machine and no block waits for it, so the checks rest on
  // layout alone.
  group->setCellInfoWithTagImages(3, "读书小组", "小组", {"http://127.0.0.1:9/logo.png"});
  cell->setCellContent(group);
  cell->layoutIfNeeded();
  // Half of the 40 point side, which makes the square picture a circle.
  EXPECT_EQ(cell->picture().layer().cornerRadius(), 20);
  EXPECT_EQ(cell->picture().frame(), CGRectMake(17, 10, 40, 40));
  // The picture ends at 17 + 40 = 57, and the title follows after a gap of 15.
  EXPECT_EQ(cell->titleLabel().frame().origin.x, 72);
  // The kind label is placed from the right edge: 14 points of margin and 65 of width put it at
  // 296.
  EXPECT_EQ(cell->kindLabel().frame().origin.x, 375 - 14 - 65);
  EXPECT_EQ(cell->kindLabel().text(), "小组");

  // A notebook: its local icon on a clear ground, the usual radius.
  auto notebook = std::make_shared<TransCenterCellInfo>();
  notebook->setCellInfoWithTagImageName(2, "我的笔记本", "笔记", "note_private.png");
  cell->setCellContent(notebook);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->picture().layer().cornerRadius(), 4);
  EXPECT_EQ(cell->picture().backgroundColor(), UIColor::clearColor());

  // A chat without avatars: the title takes the picture's place, 65 wide.
  auto chat = std::make_shared<TransCenterCellInfo>();
  // The same setter as for the group above, but with an empty picture list; the empty list is what
  // selects the layout without a picture.
  chat->setCellInfoWithTagImages(4, "张三", "消息", {});
  cell->setCellContent(chat);
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->titleLabel().frame().origin.x, 17);
  EXPECT_EQ(cell->titleLabel().frame().size.width, 65);
  // The frame is collapsed, so the 40 point square of the earlier rows leaves no trace.
  EXPECT_EQ(cell->picture().frame(), CGRectZero);

  // Kind 5 is an empty row; reuse empties both labels.
  auto other = std::make_shared<TransCenterCellInfo>();
  // Both texts are given, so the hiding below comes from the kind and not from missing text.
  other->setCellInfoWithTag(9, "x", "y", 5);
  cell->setCellContent(other);
  EXPECT_TRUE(cell->container().isHidden());
  EXPECT_TRUE(cell->grid().isHidden());
  cell->prepareForReuse();
  EXPECT_EQ(cell->titleLabel().text(), "");
  EXPECT_EQ(cell->kindLabel().text(), "");
}

// The pictures of the docs: cards of every kind and the centre's rows on one page.
TEST(TransmitCenterTableViewCellTest, CardsAndRowsOnAPage) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto page = std::make_shared<UIView>(CGRectMake(0, 0, 375, 667));
  page->setBackgroundColor(UIColor::colorWithRGB255(240, 240, 240));
  ui.window().addSubview(page);
  const std::vector<Json> records = {
      TransmitAttachment::record(TransmitAttachment::kTopic,
                                 Json{{"title", "本周读书会"},
                                      {"content", "请大家在周五之前读完前三章，并在这里留下自己的问题。"},
                                      {"att_group", {{"name", "读书小组"}}}}),
      TransmitAttachment::record(TransmitAttachment::kNote,
                                 Json{{"title", "《红楼梦》读书笔记"}, {"contentTxt", "第一回的人物关系整理。"}, {"creatorName", "张三"}}),
      TransmitAttachment::record(TransmitAttachment::kNotice,
                                 Json{{"title", "期末复习安排"}, {"content", "第一周复习前四章。"}, {"tag", "homework"}}),
      TransmitAttachment::record(TransmitAttachment::kNotebook, Json{{"name", "我的笔记本"}, {"openedState", 0}}),
      TransmitAttachment::record(TransmitAttachment::kSubject,
                                 Json{{"category", 1}, {"chapterTitle", "第三章 古典诗词"}, {"chapterDescription", "唐诗宋词的格律与赏析。"}, {"subjectTitle", "语文专题"}}),
  };
  // The running top of the next view. A card's height must be known before the card is made,
  // because it is created with its final frame.
  double y = 12;
  for (const auto& record : records) {
    // Measured at 351, the width the card gets as well (375 less 12 on both sides). Text wraps by
    // width, so a different value here would give a height that does not fit the card.
    const double height = TransmitInfoView::contentViewMiniHeightWithAttachment(record, 351);
    auto card = TransmitInfoView::create(CGRectMake(12, y, 351, height));
    card->setBackgroundColor(UIColor::whiteColor());
    page->addSubview(card);
    card->setTransmitAttachment(record);
    y += height + 10;
  }
  auto grid = TransmitCenterTableViewCell::create();
  grid->setFrame(CGRectMake(0, y, 375, 120));
  grid->setBackgroundColor(UIColor::whiteColor());
  auto row = std::make_shared<TransCenterCellInfo>();
  row->setCellInfoWithTag(0, TransCenterCellInfo::kGrid);
  row->items = {gridItem(1, "复制链接"), gridItem(2, "笔记"), gridItem(3, "小组"), gridItem(4, "消息")};
  // For these items the subtitle field carries an image name, not a text to read.
  for (const auto& item : row->items) item->subTitle = "group_category_default.png";
  grid->setCellContent(row);
  page->addSubview(grid);
  y += 120;
  auto notebookRow = TransmitCenterTableViewCell::create();
  notebookRow->setFrame(CGRectMake(0, y, 375, 60));
  notebookRow->setBackgroundColor(UIColor::whiteColor());
  auto notebook = std::make_shared<TransCenterCellInfo>();
  notebook->setCellInfoWithTagImageName(2, "我的笔记本", "笔记", "note_share.png");
  // Set before the record is handed to the cell, so the cell finds it whether it reads the record
  // at once or later.
  notebook->topLineHidden = false;
  notebookRow->setCellContent(notebook);
  page->addSubview(notebookRow);
  // Gives layout and drawing time to finish before the picture is taken.
  ui.advance(0.3);
  EXPECT_TRUE(ui.screenshot(screenshotPath("forward-cards-1.png", "qm-forward-shots")));
}
