/*
 * Checks how a group's head picture is tiled from member picture addresses, a bare member count,
 * one image or one address, and which placeholder name the view then reports. The layout test
 * drives a single view through its setters and reads back tiles, subviews and default image. The
 * second test renders five collages side by side into a snapshot file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chat/screens/GroupChatHeadPicView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIViewRendering.h"
#include "tests/support/ScreenshotPath.h"

namespace group_chat_head_test {

std::vector<CGRect> framesOf(const GroupChatHeadPicView& view) {
  std::vector<CGRect> frames;
  for (const auto& tile : view.tiles()) frames.push_back(tile->frame());
  return frames;
}

TEST(GroupChatHeadPicViewTest, TilesFollowTheNumberOfMembers) {
  struct Case {
    std::vector<std::string> urls;
    int64_t count;
    std::vector<CGRect> frames;
    std::string placeholder;
  };
  const std::string url = "http://127.0.0.1:9/photo?psize=100_100c";
  // Two 20-point tiles fill the 45-point side as 2 + 20 + 1 + 20 + 2, so the second column and row
  // start at 23. A tile alone in the top row is centred at (45 - 20) / 2 = 12.5.
  const CGRect a = CGRectMake(2, 2, 20, 20), b = CGRectMake(23, 2, 20, 20), c = CGRectMake(2, 23, 20, 20),
               d = CGRectMake(23, 23, 20, 20);
  // The count decides the layout when the address list is empty; one address with count 9 still
  // gives a single full-size tile. Six addresses stop at four tiles.
  const std::vector<Case> cases = {
      {{url, url}, 0, {a, d}, GroupChatHeadPicView::kUserPlaceholder},
      {{url, url, url}, 0, {CGRectMake(12.5, 2, 20, 20), c, d}, GroupChatHeadPicView::kUserPlaceholder},
      {{url, url, url, url}, 0, {a, b, c, d}, GroupChatHeadPicView::kUserPlaceholder},
      {{url, url, url, url, url, url}, 0, {a, b, c, d}, GroupChatHeadPicView::kUserPlaceholder},
      {{}, 3, {CGRectMake(12.5, 2, 20, 20), c, d}, GroupChatHeadPicView::kGroupPlaceholder},
      {{}, 0, {CGRectMake(0, 0, 45, 45)}, GroupChatHeadPicView::kGroupPlaceholder},
      {{""}, 9, {CGRectMake(0, 0, 45, 45)}, GroupChatHeadPicView::kUserPlaceholder},
  };
  GroupChatHeadPicView view(CGRectMake(0, 0, 45, 45));
  for (const auto& k : cases) {
    view.setGroupHeadPicViewWithPicArray(k.urls, k.count);
    EXPECT_EQ(framesOf(view), k.frames) << k.urls.size() << " urls, count " << k.count;
    EXPECT_EQ(view.subviews().size(), k.frames.size()) << "the previous tiles are gone";
    EXPECT_EQ(view.defaultImage(), k.placeholder);
  }
  // Tiles without an address show the placeholder only.
  view.setGroupHeadPicViewWithPicArray({}, 2);
  for (const auto& tile : view.tiles())
    EXPECT_EQ(tile->image(), UIImage::imageNamed(GroupChatHeadPicView::kGroupPlaceholder));
  // Without this check the loop above could pass with no image on either side.
  ASSERT_TRUE(UIImage::imageNamed(GroupChatHeadPicView::kGroupPlaceholder)) << "a resource";

  auto picture = UIImage::imageWithPixelSize(8, 8);
  view.setGroupHeadPicViewWithPicImage(picture);
  ASSERT_EQ(view.tiles().size(), 1u);
  EXPECT_EQ(view.tiles()[0]->image(), picture);
  EXPECT_EQ(view.defaultImage(), GroupChatHeadPicView::kGroupPlaceholder);
  // One empty address goes back to the user placeholder, so the picture set before must not stay
  // in the tile.
  view.setGroupHeadPicViewWithPicUrl("");
  EXPECT_EQ(view.tiles()[0]->image(), UIImage::imageNamed(GroupChatHeadPicView::kUserPlaceholder));
}

TEST(GroupChatHeadPicViewTest, Screenshot) {
  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, 5 * 55 + 10, 65));
  strip->setBackgroundColor(UIColor::whiteColor());
  const std::vector<std::pair<std::vector<std::string>, int64_t>> collages = {
      {{""}, 1}, {{"", ""}, 2}, {{"", "", ""}, 3}, {{"", "", "", ""}, 4}, {{}, 3}};
  for (size_t i = 0; i < collages.size(); ++i) {
    auto view = std::make_shared<GroupChatHeadPicView>(CGRectMake(10 + 55.0 * i, 10, 45, 45));
    view->setGroupHeadPicViewWithPicArray(collages[i].first, collages[i].second);
    strip->addSubview(view);
  }
  EXPECT_TRUE(UIViewWriteSnapshotPNG(*strip, screenshotPath("chat-collages.png")));
}

}  // namespace group_chat_head_test
