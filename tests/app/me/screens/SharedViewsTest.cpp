/*
 * Checks two shared views in a window: the placeholder with image, texts and button, and the
 * toolbar that swaps its title for a receiving state. For the placeholder, a missing optional
 * value hides an element without moving the others, and button taps reach a delegate if one is
 * set. For the toolbar, start and stop exchange subviews, so the tests look at superviews and not
 * just at texts.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/me/screens/ToolbarWithNetwork.h"
#include "app/me/screens/views/sideCellDefaultView.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

class PressCounter : public sideCellDefaultViewDelegate {
 public:
  void PressdBtnInDefaultView() override { ++presses; }
  int presses = 0;
};

class SharedViewsTest : public ::testing::Test {
 protected:
  // Puts a placeholder with fixed texts on the window, where nullopt leaves out the image or the
  // button. All results share one frame, so a later one covers an earlier one until that is
  // removed.
  std::shared_ptr<sideCellDefaultView> placeholder(std::optional<std::string> image, std::optional<std::string> button) {
    auto view = sideCellDefaultView::create(CGRectMake(0, 64, 320, 400), image, std::string("暂无收藏"),
                                            std::string("收藏的内容会出现在这里"), button,
                                            sideCellDefaultView::defaultButtonColor());
    view->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
    ui->window().addSubview(view);
    ui->advance(0.05);
    return view;
  }
  // Built with the fixture, so the window is there before a test body begins.
  std::optional<UIDriver> ui{std::in_place};
};

TEST_F(SharedViewsTest, AMissingElementIsHiddenAndTheOthersKeepTheirPlaces) {
  auto full = placeholder(std::string("goback_button_background.png"), std::string("去登录"));
  auto noImage = placeholder(std::nullopt, std::string("去登录"));
  EXPECT_FALSE(full->defaultImage()->isHidden());
  EXPECT_TRUE(noImage->defaultImage()->isHidden());
  EXPECT_EQ(noImage->mainDescribe()->frame(), full->mainDescribe()->frame()) << "nothing moves up";
  // Positions are fixed and not stacked: the button stays at y 225 without the image above it, and
  // 145 points in 320 start at x 87.5.
  EXPECT_EQ(noImage->goNextBtn()->frame(), CGRectMake((320 - 145) / 2.0, 225, 145, 25));
  EXPECT_EQ(full->defaultImage()->frame(), CGRectMake((320 - 85) / 2.0, 45, 85, 85));

  // An empty string and nullopt differ: the first shows an element without text, the second hides
  // it.
  auto emptyText = sideCellDefaultView::create(CGRectMake(0, 0, 320, 400), std::nullopt, std::string(""),
                                               std::nullopt, std::nullopt, sideCellDefaultView::defaultButtonColor());
  EXPECT_FALSE(emptyText->mainDescribe()->isHidden()) << "an empty text still shows its element";
  EXPECT_TRUE(emptyText->describe()->isHidden());
}

TEST_F(SharedViewsTest, TheButtonTellsItsDelegateOnlyWhenItIsShown) {
  auto counter = std::make_shared<PressCounter>();
  auto shown = placeholder(std::nullopt, std::string("去登录"));
  ui->tap(*shown->goNextBtn());
  shown->setDelegate(counter);
  ui->tap(*shown->goNextBtn());
  EXPECT_EQ(counter->presses, 1) << "no delegate, nothing; then one press";
  // Taken away because its button, with the delegate still set, lies at the place tapped below.
  shown->removeFromSuperview();

  auto noButton = placeholder(std::nullopt, std::nullopt);
  noButton->setDelegate(counter);
  EXPECT_TRUE(noButton->goNextBtn()->isHidden());
  // Taps a point and not the view, since the hidden button must not be what receives the touch.
  ui->tap(UIDriver::screenCenterOf(*noButton->goNextBtn()));
  EXPECT_EQ(counter->presses, 1) << "a tap where the button would be does nothing";
}

TEST_F(SharedViewsTest, TheNetworkBarSwapsItsTitleForTheReceivingState) {
  auto bar = std::make_shared<ToolbarWithNetwork>(CGRectMake(0, 0, 320, 44));
  bar->setTitle("意见反馈");
  ui->window().addSubview(bar);

  bar->stopNetworkIndicator();
  EXPECT_EQ(bar->titleLable().superview(), bar.get()) << "stopping before a start keeps the title";
  EXPECT_FALSE(bar->isReceiving());

  bar->startNetworkIndicator();
  bar->startNetworkIndicator();
  size_t texts = 0;
  // Counts the label by address among the subviews, so a second start that added it again would
  // give 2.
  for (const auto& view : bar->subviews()) texts += view.get() == &bar->networkLable() ? 1 : 0;
  EXPECT_EQ(texts, 1u);
  EXPECT_TRUE(bar->activityIndicator().isAnimating());
  EXPECT_EQ(bar->titleLable().superview(), nullptr);
  EXPECT_EQ(bar->networkLable().text(), "收取中...");
  // The 95-point group is centred across the bar and in its lower 44 points.
  EXPECT_EQ(bar->networkLable().frame(), CGRectMake((320 - 95) / 2.0, (64 - 34) / 2.0, 70, 34));
  // The label covers x 112.5 to 182.5 and the spinner starts at 192.5, which leaves a gap of 10
  // points and 15 points of the group's 95 for the spinner.
  EXPECT_EQ(bar->activityIndicator().frame().origin.x, (320 - 95) / 2.0 + 80);

  bar->stopNetworkIndicator();
  EXPECT_EQ(bar->titleLable().superview(), bar.get());
  EXPECT_EQ(bar->networkLable().superview(), nullptr);
  EXPECT_FALSE(bar->activityIndicator().isAnimating());
  EXPECT_EQ(bar->titleLable().text(), "意见反馈");
}

}  // namespace
