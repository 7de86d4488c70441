#include "tests/e2e/RoadPicture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/MessageView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

bool mentions(const std::vector<std::string>& faults, const std::string& words) {
  for (const std::string& fault : faults)
    if (fault.find(words) != std::string::npos) return true;
  return false;
}

// A screen of content in the driver's window, and the check's picture in a folder of
// the test's own (never among the committed ones).
class RoadPictureCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_.emplace();
    folder_ = std::filesystem::temp_directory_path() / ("qm-road-picture-check-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    ui_.reset();
    std::filesystem::remove_all(folder_);
  }

  void show(const std::shared_ptr<UIViewController>& screen) {
    ui_->window().setRootViewController(screen);
    ui_->advance(0.1);
  }
  std::shared_ptr<UIViewController> contentScreen() {
    auto screen = std::make_shared<UIViewController>();
    auto label = std::make_shared<UILabel>(CGRectMake(20, 100, 280, 40));
    label->setText("馆藏与借阅");
    screen->view()->addSubview(label);
    return screen;
  }
  std::vector<std::string> faults() { return roadPictureFaults((folder_ / "picture.png").string()); }

  std::optional<UIDriver> ui_;
  std::filesystem::path folder_;
};

TEST_F(RoadPictureCheck, AStandInScreenFailsThePictureAndNamesTheScreenItStandsFor) {
  show(contentScreen());
  EXPECT_TRUE(faults().empty());
  show(std::make_shared<RecordingScreenStub>("CreateFolderViewController", Json::object()));
  EXPECT_TRUE(mentions(faults(), "CreateFolderViewController"));
}

// A toast is in a picture whole, or gone: caught while it fades in or out, the
// picture fails; shown in full, or once it has left, it passes.
TEST_F(RoadPictureCheck, AToastFailsThePictureOnlyWhileItFades) {
  auto screen = contentScreen();
  show(screen);
  showHint(*screen, "已保存");
  ui_->advance(ProgressHUD::kAnimationDuration / 2);
  EXPECT_TRUE(mentions(faults(), "已保存")) << "fading in";
  ui_->advance(ProgressHUD::kAnimationDuration);
  EXPECT_TRUE(faults().empty()) << "shown in full";
  ui_->advance(kHintDuration - ProgressHUD::kAnimationDuration);
  EXPECT_TRUE(mentions(faults(), "已保存")) << "fading out";
  ui_->advance(ProgressHUD::kAnimationDuration);
  EXPECT_TRUE(faults().empty()) << "gone";
}

// A screen's hint layer shows its message at once and fades it out after its time.
TEST_F(RoadPictureCheck, AHintLayerFailsThePictureWhileItFadesOut) {
  auto screen = contentScreen();
  auto hints = MessageView::create(screen->view()->bounds());
  screen->view()->addSubview(hints);
  show(screen);
  hints->displayMessage("正在加载，请稍候");
  ui_->advance(MessageView::kDisplayDuration / 2);
  EXPECT_TRUE(faults().empty()) << "shown in full";
  ui_->advance(MessageView::kDisplayDuration / 2 + MessageView::kFadeDuration / 2);
  EXPECT_TRUE(mentions(faults(), "正在加载，请稍候")) << "fading out";
  ui_->advance(MessageView::kFadeDuration);
  EXPECT_TRUE(faults().empty()) << "gone";
}

}  // namespace
