/*
 * Renders a grouped table inside a window to an image and checks single pixels for the gap between
 * sections, a white row and the grey disclosure mark. A data source feeds the fixed sections and a
 * delegate sets the row height; the test holds both while the table asks them. Layout is forced
 * before the snapshot is taken and before row and header rects pick the pixels. At the end the
 * same window is written out as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

// A settings-like grouped list: titled sections of subtitle rows with disclosure marks.
class SettingsSource : public UITableViewDataSource {
 public:
  struct Row { const char* title; const char* detail; };
  std::vector<std::pair<const char*, std::vector<Row>>> sections{
      {"账号", {{"个人信息", "头像、昵称和签名"}, {"账号与安全", "手机号 138****0000"}}},
      {"Reading", {{"Downloads", "3 books, 120 MB"}, {"Font size", "Medium"}, {"Night mode", "Off"}}},
      {"关于", {{"检查更新", "当前版本 8.0"}}},
  };
  int64_t numberOfSectionsInTableView(UITableView&) override { return static_cast<int64_t>(sections.size()); }
  int64_t numberOfRowsInSection(UITableView&, int64_t s) override {
    return static_cast<int64_t>(sections[static_cast<size_t>(s)].second.size());
  }
  std::optional<std::string> titleForHeaderInSection(UITableView&, int64_t s) override {
    return sections[static_cast<size_t>(s)].first;
  }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& p) override {
    // One identifier is enough, since the rows share a style and the texts, colour and accessory
    // are set again on a reused cell.
    auto cell = table.dequeueReusableCellWithIdentifier("setting");
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "setting");
    const Row& row = sections[static_cast<size_t>(p.section)].second[static_cast<size_t>(p.row)];
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText(row.detail);
    cell->detailTextLabel()->setTextColor(UIColor::colorWithRGB255(142, 142, 147));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
    return cell;
  }
};

class RowHeights : public UITableViewDelegate {
 public:
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 56; }
};

using TableSnapshotTest = UIWindowFixture;

TEST_F(TableSnapshotTest, GroupedTableWithHeadersSubtitlesAndDisclosures) {
  auto source = std::make_shared<SettingsSource>();
  auto heights = std::make_shared<RowHeights>();
  auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 568), UITableViewStyleGrouped);
  table->setDataSource(source);
  table->setDelegate(heights);
  window->addSubview(table);
  table->layoutIfNeeded();

  auto image = UIViewSnapshot(*window);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->size(), CGSizeMake(320, 568));
  CGFloat scale = image->scale();
  // Takes points and turns them into pixels, so the checks hold at any scale: at scale 2, x = 5
  // reads column 10.
  auto at = [&](CGFloat x, CGFloat y) { return image->pixelAt(int(x * scale), int(y * scale)); };
  // Grouped background between sections, white rows, a grey chevron at the right.
  CGRect row = table->rectForRowAtIndexPath({1, 1});
  auto gap = at(5, table->rectForHeaderInSection(1).origin.y + 2);
  EXPECT_LT(gap.r, 250);
  auto blank = at(200, row.origin.y + 3);
  EXPECT_EQ(blank.r, 255);
  bool chevron = false;
  // Scans x from 296 up to 306 in half-point steps along the row's middle. The mark's stroke
  // covers just a few of these pixels, so a single hit between 150 and 230 is enough.
  for (CGFloat x = 320 - 24; x < 320 - 14; x += 0.5) {
    auto p = at(x, CGRectGetMidY(row));
    chevron |= p.r < 230 && p.r > 150;
  }
  EXPECT_TRUE(chevron);

  // Written out for the docs when asked (QM_SCREENSHOT_DIR), else into the test home.
  const char* dir = std::getenv("QM_SCREENSHOT_DIR");
  std::filesystem::path out = dir ? dir : (std::getenv("QM_HOME") ? std::getenv("QM_HOME") : "/tmp");
  // Does nothing when the folder is already there, so a repeated run writes into the same place.
  std::filesystem::create_directories(out);
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*window, (out / "grouped-table.png").string()));
}

}  // namespace
