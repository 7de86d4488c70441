#include "app/widgets/KeyboardWatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIView.h"
#include "tests/support/UIDriver.h"

namespace keyboard_watch_test {

void postKeyboard(const char* name, CGFloat height) {
  NSNotificationCenter::defaultCenter().postNotificationName(
      name, nullptr,
      Json{{UIKeyboard::kFrameEndUserInfoKey, {{"x", 0}, {"y", 568 - height}, {"width", 320}, {"height", height}}},
           {UIKeyboard::kAnimationDurationUserInfoKey, 0.1}});
}

}  // namespace keyboard_watch_test

// A panel of recent words from under a bar to the foot of its host ends above the
// keyboard only when the keyboard would cover its words, and grows back as it goes.
TEST(KeyboardWatch, APanelEndsAboveAKeyboardThatWouldCoverItsWords) {
  struct Row {
    const char* what;
    CGFloat keyboard;
    CGFloat wordsBottom;
    CGFloat height;
  };
  // A host 568 high, the panel from 64: 504 high without a keyboard.
  const Row rows[] = {
      {"no keyboard", 0, 560, 504},
      {"a keyboard under the words", 216, 300, 504},
      {"words ending at the keyboard's top", 216, 352, 504},
      {"a keyboard over the words' last 48 points", 216, 400, 456},
  };
  for (const Row& row : rows) {
    UIDriver ui;
    auto panel = std::make_shared<UIView>(CGRectMake(0, 64, 320, 10));
    ui.window().addSubview(panel);
    KeyboardWatch::fitPanel(*panel, 64, 568, row.wordsBottom, row.keyboard, Json());
    ui.advance(0.5);
    EXPECT_DOUBLE_EQ(panel->frame().size.height, row.height) << row.what;
    EXPECT_DOUBLE_EQ(panel->frame().origin.y, 64) << row.what;
  }
}

// Each coming and going of the keyboard reaches the follower with the keyboard's
// height (0 as it goes) and its notice, until the watch is stopped or gone.
TEST(KeyboardWatch, FollowsTheKeyboardUntilStoppedOrGone) {
  using keyboard_watch_test::postKeyboard;
  std::vector<std::pair<CGFloat, double>> heard;
  const auto follow = [&heard](CGFloat height, const Json& info) {
    heard.emplace_back(height, info.value(UIKeyboard::kAnimationDurationUserInfoKey, 0.0));
  };
  {
    KeyboardWatch watch;
    EXPECT_FALSE(watch.watching());
    watch.start(follow);
    watch.start(follow);  // a second start replaces the first: one call a notice
    EXPECT_TRUE(watch.watching());
    postKeyboard(UIKeyboard::kWillShowNotification, 216);
    postKeyboard(UIKeyboard::kWillHideNotification, 216);
    EXPECT_EQ(heard, (std::vector<std::pair<CGFloat, double>>{{216, 0.1}, {0, 0.1}}));

    watch.stop();
    EXPECT_FALSE(watch.watching());
    postKeyboard(UIKeyboard::kWillShowNotification, 216);
    EXPECT_EQ(heard.size(), 2u) << "stopped";
    watch.start(follow);
  }
  postKeyboard(UIKeyboard::kWillShowNotification, 216);
  EXPECT_EQ(heard.size(), 2u) << "gone";
}
