/*
 * Drives the update prompt through its buttons and reads the answers from a recording delegate. A
 * tap passes the button's index to the delegate, and the prompt stays on screen until the delegate
 * closes it. The optional, forced and tip modes differ in which of the indices 0 to 2 have a
 * button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/me/screens/views/VersionUpdateAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace {

// Records each answer and closes the prompt unless told to keep it.
class AnswerRecorder : public VersionUpdateAlertViewDelegate {
 public:
  void dismissVersionUpdateAlertView(VersionUpdateAlertView& alert, long index) override {
    answers.push_back(index);
    if (closes) alert.close();
  }
  std::vector<long> answers;
  bool closes = true;
};

class VersionUpdateAlertViewTest : public ::testing::Test {
 protected:
  // Delegate, texts and both mode flags are set before show(), and time passes after it, so
  // callers get a prompt that can be tapped at once.
  std::shared_ptr<VersionUpdateAlertView> prompt(bool forced, bool tip) {
    auto alert = VersionUpdateAlertView::initWithParentView(ui->window());
    alert->setTitle("发现新版本5.4");
    alert->setContent("1. 修复了已知问题\n2. 阅读更流畅");
    alert->setDelegate(recorder);
    alert->setIsForceUpdate(forced);
    alert->setIsNeedTip(tip);
    alert->show();
    ui->advance(0.3);
    return alert;
  }
  std::vector<std::string> shownTitles(const VersionUpdateAlertView& alert) {
    std::vector<std::string> titles;
    // A missing button is written as "-" to keep the titles at their indices.
    for (long index = 0; index < 3; ++index)
      if (UIButton* button = alert.buttonWithIndex(index)) titles.push_back(button->currentTitle());
      else titles.push_back("-");
    return titles;
  }

  std::optional<UIDriver> ui{std::in_place};
  std::shared_ptr<AnswerRecorder> recorder = std::make_shared<AnswerRecorder>();
};

TEST_F(VersionUpdateAlertViewTest, EachModeOffersItsButtonsAndAnswersTheirIndices) {
  const struct {
    const char* mode;
    bool forced;
    bool tip;
    std::vector<std::string> titles;
  } modes[] = {
      {"optional", false, false, {"下载", "稍后提醒我", "忽略"}},
      {"forced", true, false, {"下载", "-", "-"}},
      {"tip", false, true, {"下载", "-", "取消"}},
  };
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.mode);
    auto alert = prompt(mode.forced, mode.tip);
    EXPECT_EQ(shownTitles(*alert), mode.titles);
    const CGRect group = alert->contentView()->frame();
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(group), ui->window().bounds().size.height - 10) << "10 points above the bottom";
    recorder->answers.clear();
    // Starts at the highest index. In the optional mode 2 is tapped, the recorder closes the
    // prompt, and isClosing() then skips 1 and 0; the forced mode has only 0 to tap.
    for (long index = 2; index >= 0; --index) {
      UIButton* button = alert->buttonWithIndex(index);
      if (!button || alert->isClosing()) continue;
      ui->tap(*button);
      ui->advance(0.3);
    }
    ASSERT_FALSE(recorder->answers.empty());
    EXPECT_EQ(recorder->answers.front(), mode.titles[2] == "-" ? 0 : 2);
    EXPECT_EQ(alert->superview(), nullptr) << "the delegate closed it";
  }
}

TEST_F(VersionUpdateAlertViewTest, ThePromptStaysUntilItsDelegateClosesIt) {
  recorder->closes = false;
  auto alert = prompt(true, false);
  ui->tap(*alert->buttonWithIndex(0));
  // The button stays live after an answer, so a second tap is reported again.
  ui->tap(*alert->buttonWithIndex(0));
  ui->advance(1);
  EXPECT_EQ(recorder->answers, (std::vector<long>{0, 0}));
  EXPECT_EQ(alert->superview(), &ui->window()) << "a forced prompt stays up";

  auto withoutDelegate = prompt(false, false);
  // With no delegate a tap has nobody to close the prompt, so it stays up even in the optional
  // mode.
  withoutDelegate->setDelegate({});
  ui->tap(*withoutDelegate->buttonWithIndex(1));
  ui->advance(0.5);
  EXPECT_EQ(withoutDelegate->superview(), &ui->window());
}

}  // namespace
