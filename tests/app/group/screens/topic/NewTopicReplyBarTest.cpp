// The topic page's bottom bar: its fixed height, what the page tells it and the
// taps it reports only while enabled.
#include "app/group/screens/topic/NewTopicReplyBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIDriver.h"

namespace {

// Keeps one word for each delegate call, in the order of arrival, so a test can compare both which
// taps were reported and their sequence.
class BarEvents : public NewTopicReplyBarDelegate {
 public:
  void didTriggerAddImageEventInReplyBar() override { events.push_back("image"); }
  void didTriggerTransmitEventInReplyBar() override { events.push_back("forward"); }
  void didTriggerPariseEventInReplyBar() override { events.push_back("praise"); }
  void didTriggerReplyEventInReplyBar() override { events.push_back("reply"); }
  std::vector<std::string> events;
};

}  // namespace

TEST(NewTopicReplyBarTest, FrameTextsAndPraiseState) {
  UIDriver ui(DeviceProfile::iPhone6());
  // Heights below, at and above 44 all have to end as 44, while the origin and the width passed in
  // are kept.
  for (const double height : {10.0, 44.0, 300.0}) {
    auto bar = NewTopicReplyBar::create(CGRectMake(0, 600, 375, height));
    EXPECT_EQ(bar->frame(), CGRectMake(0, 600, 375, 44)) << height;
  }
  auto bar = NewTopicReplyBar::create(CGRectMake(0, 623, 375, 44));
  // On a 375 point width this button starts at x 336 and the praise button at 276. The field is
  // 201 wide, so it ends at 260, 16 points before the praise button.
  EXPECT_EQ(bar->transmitButton().frame(), CGRectMake(375 - 39, 2, 22, 40));
  EXPECT_EQ(bar->praiseButton().frame(), CGRectMake(375 - 99, 2, 22, 40));
  EXPECT_EQ(bar->replyField().frame(), CGRectMake(59, 4, 375 - 99 - 59 - 16, 36));
  EXPECT_EQ(bar->replyButton().frame(), bar->replyField().frame());
  EXPECT_FALSE(bar->replyField().isUserInteractionEnabled()) << "the field never opens a keyboard";

  struct Case {
    bool praised;
    int64_t count;
    const char* text;
    const char* image;
  };
  // The text depends on the count and the image on the flag: 0 and -3 both give an empty label,
  // never "0" or "-3". Praised and unpraised cases alternate on one bar, so each has to undo what
  // the last one set.
  for (const Case c : {Case{false, 0, "", "group_parised.png"}, Case{true, 1, "1", "group_parised_down.png"},
                       Case{false, -3, "", "group_parised.png"}, Case{true, 12, "12", "group_parised_down.png"}}) {
    bar->setTopicPraiseState(c.praised, c.count);
    EXPECT_EQ(bar->praiseCountLabel().text(), c.text) << c.count;
    EXPECT_EQ(bar->praiseButton().imageForState(UIControlStateNormal), UIImage::imageNamed(c.image)) << c.count;
  }
  EXPECT_EQ(bar->replyField().placeholder(), "回复主帖");
  bar->setPlaceholder("回复 李四");
  EXPECT_EQ(bar->replyField().placeholder(), "回复 李四");
  // An empty text brings the default back instead of leaving the field blank.
  bar->setPlaceholder("");
  EXPECT_EQ(bar->replyField().placeholder(), "回复主帖");
}

TEST(NewTopicReplyBarTest, TapsReachThePageOnlyWhileEnabled) {
  UIDriver ui(DeviceProfile::iPhone6());
  auto events = std::make_shared<BarEvents>();
  auto bar = NewTopicReplyBar::create(CGRectMake(0, 623, 375, 44));
  bar->setDelegate(events);
  ui.window().addSubview(bar);
  const auto tapAll = [&] {
    // The reply button has the field's frame and the field takes no touches, so a tap aimed at the
    // field is reported as "reply".
    for (UIView* view : std::initializer_list<UIView*>{&bar->addImageButton(), &bar->replyField(),
                                                       &bar->praiseButton(), &bar->transmitButton()}) {
      ui.tap(*view);
      ui.advance(0.3);
    }
  };
  // The delegate is set and the bar is in the window by now, so only the disabled state can keep
  // the list empty.
  tapAll();
  EXPECT_TRUE(events->events.empty()) << "disabled at creation";
  bar->setEnabled(true);
  bar->setTopicPraiseState(true, 3);
  tapAll();
  // The order is that of the views in tapAll, and comparing the whole list also catches a tap
  // reported twice.
  EXPECT_EQ(events->events, (std::vector<std::string>{"image", "reply", "praise", "forward"}));
  EXPECT_TRUE(ui.screenshot(screenshotPath("topic-body-bar.png", "qm-topic-shots"), bar.get()));
  bar->setEnabled(false);
  // The four earlier entries must go first, or the last check would see them.
  events->events.clear();
  tapAll();
  EXPECT_TRUE(events->events.empty());
}
