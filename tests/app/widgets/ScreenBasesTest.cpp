#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/Screen.h"
#include "app/widgets/View.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITableViewCell.h"

namespace {

struct CounterRequest {
  static constexpr const char* kScreen = "ScreenBasesTestCounter";
  int start = 0;
  Json toJson() const { return Json{{"start", start}}; }
  static CounterRequest fromJson(const Json& arguments) { return {arguments.value("start", 0)}; }
};

// A screen whose button and whose set-up after creation speak through the base.
class CounterScreen : public Screen<CounterScreen> {
 public:
  explicit CounterScreen(const CounterRequest& request = {}) : count(request.start) {}

  int count = 0;
  int setUps = 0;
  std::shared_ptr<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
  std::function<void(int)> addLater;

 private:
  void didCreate() override {
    ++setUps;
    EXPECT_EQ(self().get(), this);
    button->addTarget(guarded([](CounterScreen& screen) { ++screen.count; }), UIControlEventTouchUpInside);
    addLater = guarded([](CounterScreen& screen, int amount) { screen.count += amount; });
  }
};

class BadgeCell : public View<BadgeCell, UITableViewCell> {
 public:
  BadgeCell() : View(UITableViewCellStyleDefault, "BadgeCell") {}
  std::vector<std::string> seen;
  std::function<void(const std::string&)> onText;

 private:
  void didCreate() override {
    onText = guarded([](BadgeCell& cell, const std::string& text) { cell.seen.push_back(text); });
  }
};

TEST(ScreenBases, GuardedCallbackRunsWhileTheOwnerLivesAndIsSilentAfter) {
  auto owner = std::make_shared<std::vector<int>>();
  auto withArgument = guardedBy(std::weak_ptr(owner), [](std::vector<int>& seen, int value) { seen.push_back(value); });
  auto ownerOnly = guardedBy(std::weak_ptr(owner), [](std::vector<int>& seen) { seen.push_back(-1); });
  std::function<void(int, const std::string&)> stored = ownerOnly;  // arguments it does not take are dropped

  withArgument(7);
  stored(3, "ignored");
  EXPECT_EQ(*owner, (std::vector<int>{7, -1}));

  std::weak_ptr<std::vector<int>> watch = owner;
  owner.reset();
  ASSERT_TRUE(watch.expired());
  withArgument(8);  // the owner is gone: nothing runs, nothing crashes
  stored(4, "ignored");
}

TEST(ScreenBases, ScreenIsMadeOnceOwnedAndItsCallbacksOutliveItSafely) {
  auto screen = CounterScreen::create(CounterRequest{5});
  EXPECT_EQ(screen->setUps, 1);
  auto button = screen->button;
  auto addLater = screen->addLater;

  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  addLater(10);
  EXPECT_EQ(screen->count, 16);

  // The button and the callback outlive the screen (held by a window, a queue):
  // they must not keep the screen alive, and must do nothing once it is gone.
  std::weak_ptr<CounterScreen> watch = screen;
  screen.reset();
  EXPECT_TRUE(watch.expired());
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  addLater(1);
}

TEST(ScreenBases, RegisteredRequestMakesTheScreenByTypeAndByName) {
  CounterScreen::registerRequest<CounterRequest>();
  auto typed = std::dynamic_pointer_cast<CounterScreen>(ScreenMakers::make(CounterRequest{3}));
  auto named = std::dynamic_pointer_cast<CounterScreen>(ScreenMakers::make(CounterRequest::kScreen, Json{{"start", 9}}));
  ScreenMakers::removeMaker(CounterRequest::kScreen);

  ASSERT_TRUE(typed);
  ASSERT_TRUE(named);
  EXPECT_EQ(typed->count, 3);
  EXPECT_EQ(named->count, 9);
  EXPECT_EQ(typed->setUps, 1);  // made through create, so set up once
  EXPECT_EQ(ScreenMakers::nameOf(*typed), CounterRequest::kScreen);
}

TEST(ScreenBases, ViewBaseServesCellsAndGuardsTheirCallbacks) {
  auto cell = BadgeCell::create();
  EXPECT_EQ(cell->reuseIdentifier(), "BadgeCell");
  auto onText = cell->onText;
  onText("3");
  EXPECT_EQ(cell->seen, (std::vector<std::string>{"3"}));
  cell.reset();
  onText("4");
}

}  // namespace
