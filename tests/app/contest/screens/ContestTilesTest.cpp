// The contest's tiles, grid rows, carousel and the viewer's relative times, with
// no service: what they show from the records alone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/contest/screens/BeautifulCampusDetailViewController.h"
#include "app/contest/screens/ContestPageScrollView.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/NewPublishedItem.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/widgets/RemoteImageManager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// Builds one record for entry n, so entry(6, ...) has eventID "e6", uuid "1006" and author "作者6".
// Tests can then recognise an entry by the name on its tile.
std::shared_ptr<ContestPageInfo> entry(int n, const std::string& picture, const std::string& words = "",
                                       int64_t votes = 0) {
  auto e = std::make_shared<ContestPageInfo>();
  e->eventID = "e" + std::to_string(n);
  e->uuid = std::to_string(1000 + n);
  e->authorName = "作者" + std::to_string(n);
  e->facilityName = "青川大学";
  e->pictureUrl = picture;
  e->text = words;
  e->voteCount = votes;
  // The type is derived from the same picture and words the record carries, so the three cannot
  // contradict each other.
  e->entryType = ContestPageInfo::entryTypeFor(picture, words);
  return e;
}

// The pictures of the bundle, so placeholders are there to compare with.
struct ContestViews {
  // Members are constructed in this order and destroyed in reverse, so the scratch home exists
  // before the settings override and the UI driver and outlives both.
  ScratchAppHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
};

// Hands the carousel whatever the test last put in next. The optional keeps two cases apart: an
// empty list is an answer with no entries, while nullopt is no answer at all.
class Pages : public ContestPageScrollViewDataSource {
 public:
  std::optional<ContestEntries> itemForPages() override { return next; }
  std::optional<ContestEntries> next;
};

}  // namespace

TEST(ContestTiles, VoteTexts) {
  const struct {
    int64_t votes;
    // Counts below 1000 are shown in full. From there the text is cut to whole thousands, not
    // rounded: 1999 gives "1k+" and 25400 gives "25k+".
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1k+"}, {1999, "1k+"}, {25400, "25k+"}};
  for (const auto& c : cases) EXPECT_EQ(NewPublishedItem::voteText(c.votes), c.text) << c.votes;
}

TEST(ContestTiles, SevenEntriesMakeThreeRowsTheLastWithOneTile) {
  ContestViews views;
  std::vector<std::shared_ptr<ContestPageInfo>> entries;
  // Entry i has 1000 * i votes, so the vote text also tells which entry a tile shows.
  for (int i = 0; i < 7; ++i) entries.push_back(entry(i, "", "第" + std::to_string(i) + "篇", 1000 * i));
  // Three tiles fit in a row and a partly filled row counts as one: seven entries need 3 rows, six
  // need exactly 2, and none need 0.
  ASSERT_EQ(ContestGrid::rowCount(7), 3);
  EXPECT_EQ(ContestGrid::rowCount(6), 2);
  EXPECT_EQ(ContestGrid::rowCount(0), 0);

  NewPublishedCell cell(ContestGrid::kReuseIdentifier);
  // Lends a plain pointer to a record that the entries vector owns. The vector must therefore stay
  // alive and unchanged while rows are being filled.
  const auto at = [&](int64_t i) { return entries[static_cast<size_t>(i)].get(); };
  ContestGrid::fillRow(cell, 1, 7, at);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(cell.item(i).isHidden());
    // dataIndex is the position in the whole list, not in the row: row 1 starts at 1 * 3, so its
    // tiles have 3, 4 and 5.
    EXPECT_EQ(cell.item(i).dataIndex(), 3 + i);
  }
  EXPECT_EQ(cell.item(0).labelVote().text(), "3k+");
  // The same cell is filled a second time, as a table does when it reuses cells. Row 2 has only
  // index 6, so the two tiles left visible by row 1 must be hidden and must stop taking touches.
  ContestGrid::fillRow(cell, 2, 7, at);
  EXPECT_FALSE(cell.item(0).isHidden());
  EXPECT_EQ(cell.item(0).labelAuthor().text(), "作者6");
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(cell.item(i).isHidden());
    EXPECT_FALSE(cell.item(i).isUserInteractionEnabled());
  }
}

TEST(ContestTiles, WordsShowOverThePlaceholderAndShortAddressesAreNotFetched) {
  ContestViews views;
  NewPublishedItem tile(CGRectMake(0, 0, NewPublishedItem::kWidth, NewPublishedItem::kHeight));
  // With no picture address the words are shown on top of the placeholder, and the tile does not
  // count as loading.
  ContestGrid::bindDataInforAtIndex(*entry(1, "", "图书馆的猫"), 0, tile);
  EXPECT_FALSE(tile.labelText().isHidden());
  EXPECT_EQ(tile.labelText().text(), "图书馆的猫");
  EXPECT_EQ(tile.buttonCover().imageForState(UIControlStateNormal),
            UIImage::imageNamed(NewPublishedItem::kPlaceholderImageName));
  EXPECT_FALSE(tile.isLoadingCover());

  // Five characters are no address: nothing is asked for (port 1 would refuse anyway).
  ContestGrid::bindDataInforAtIndex(*entry(2, "ab{t}"), 1, tile);
  EXPECT_FALSE(tile.isLoadingCover());
  // The tile is bound again without being recreated, so the words of the previous entry must be
  // cleared even though the new one has none.
  EXPECT_EQ(tile.labelText().text(), "");
  ContestGrid::bindDataInforAtIndex(*entry(3, "http://127.0.0.1:1/p_{type}.png"), 2, tile);
  // The loading state is already set when the bind returns. The test does not wait for the request
  // to end, so its outcome plays no part here.
  EXPECT_TRUE(tile.isLoadingCover());
}

// A picture the cache holds is fitted to the tile off the main thread: the tile is
// loading until the fitted picture is on it, so a look at a settled grid sees it.
TEST(ContestTiles, ACachedPictureIsLoadingUntilItsFittedCopyIsOnTheTile) {
  ContestViews views;
  auto tile = std::make_shared<NewPublishedItem>(CGRectMake(0, 0, NewPublishedItem::kWidth, NewPublishedItem::kHeight));
  const std::string picture = "http://127.0.0.1:1/cached_{type}.png";
  // The picture is stored under the address made from the template and the size "mid", not under
  // the template with its "{type}" marker. That formed address has to match the one the tile looks
  // up.
  RemoteImageManager::storeImage(UIImage::imageWithPixelSize(300, 400), ContestRequests::pictureAddress(picture, "mid"));
  ContestGrid::bindDataInforAtIndex(*entry(4, picture), 0, *tile);
  EXPECT_TRUE(tile->isLoadingCover()) << "the cached picture is being fitted";
  // Both checks come before the main run loop gets a turn, so they see the state between the bind
  // and the arrival of the fitted picture.
  EXPECT_EQ(tile->buttonCover().backgroundImageForState(UIControlStateNormal), nullptr);
  // Running the main loop lets the fitted picture be delivered. The wait gives up after 10, and
  // the ASSERT then stops the test before it looks for a picture that never came.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return !tile->isLoadingCover(); }, 10));
  EXPECT_NE(tile->buttonCover().backgroundImageForState(UIControlStateNormal), nullptr)
      << "settled with the picture on it";
}

TEST(ContestCarousel, EmptyNilAndOneBadge) {
  ContestViews views;
  auto carousel = std::make_shared<ContestPageScrollView>(CGRectMake(0, 0, 320, 380));
  auto pages = std::make_shared<Pages>();
  carousel->setDataSource(pages);

  // An empty list is a real answer: it removes the pages and the counter reads "0/0".
  pages->next = ContestEntries{};
  carousel->reload();
  EXPECT_EQ(carousel->pageControl().pageLabel().text(), "0/0");
  EXPECT_TRUE(carousel->pages().empty());

  pages->next = ContestEntries{entry(1, "", "一", 5), entry(2, "", "二", 7), entry(3, "", "三", 9)};
  carousel->reload();
  ASSERT_EQ(carousel->pages().size(), 3u);
  EXPECT_EQ(carousel->pageControl().pageLabel().text(), "1/3");
  // Page indexes start at 0 and the label counts from 1, so index 2 of three pages reads "3/3".
  carousel->movePageWithIndex(2);
  EXPECT_EQ(carousel->currentPage(), 2);
  EXPECT_EQ(carousel->pageControl().pageLabel().text(), "3/3");

  // The records change; only the page asked for redraws its badge.
  const ContestEntries shown = *pages->next;
  shown[0]->voteCount = 50;
  shown[1]->voteCount = 70;
  carousel->updateVoteCountAtIndex(1);
  EXPECT_EQ(carousel->pages()[1]->voteLabel()->text(), "70");
  EXPECT_EQ(carousel->pages()[0]->voteLabel()->text(), "5");

  pages->next = std::nullopt;
  carousel->reload();
  EXPECT_EQ(carousel->pages().size(), 3u) << "nothing keeps the pages shown";
}

TEST(ContestViewer, RelativeTimes) {
  // A fixed present is passed in, so the results do not depend on the machine's clock.
  const double now = 1800000000;
  const struct {
    double ago;
    const char* text;
  } cases[] = {
      {0, "未知"},           {-30, "未知"},         {0.5, "未知"},        {1, "刚刚"},
      {59, "刚刚"},          {60, "1分钟前"},       {3599, "59分钟前"},   {3600, "1小时前"},
      {86400 * 2, "2天前"},  {2592000, "1月前"},    {31536000, "1年前"},  {-31536000 * 2.0, "-2年前"},
  };
  // The function takes two moments, so each age is turned into now - ago. Units are cut down: 3599
  // / 60 is 59.98 and gives 59 minutes. A month starts at 30 days (2592000 s) and a year at 365
  // days (31536000 s), while an age of half a second is still too short for "刚刚".
  for (const auto& c : cases)
    EXPECT_EQ(BeautifulCampusDetailInfoView::dateInterval(now - c.ago, now), c.text) << c.ago;
}
