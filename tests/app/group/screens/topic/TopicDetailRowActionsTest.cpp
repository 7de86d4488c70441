// What a topic's body row tells its owner, without a row: the topic's menu from any
// of the views that offer it, a picture's place, and the sort button's turn.
#include "app/group/screens/topic/TopicDetailRowActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicDetailTableViewCell.h"
#include "platform/ui/UIButton.h"
#include "tests/support/UIDriver.h"

namespace {

class HeardOwner : public TopicDetailTableViewCellDelegate {
 public:
  void cancelTopicInTopicDetailViewCell() override { heard.push_back("delete"); }
  void replyTopicDetailInTopicDetailViewCell() override { heard.push_back("reply"); }
  // The last flag is left unnamed and unrecorded; the line keeps the place and how many previews
  // came with it.
  void topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& previews, bool) override {
    heard.push_back("picture " + std::to_string(index) + " of " + std::to_string(previews.size()));
  }
  void topTopicInTopicDetailViewCell() override { heard.push_back("pin"); }
  void cancelTopTopicInTopicDetailViewCell() override { heard.push_back("unpin"); }
  void editTopicInTopicDetailViewCell() override { heard.push_back("edit"); }
  void reportTopicInTopicDetailViewCell() override { heard.push_back("report"); }
  // The flag is the button's state before the tap, so a button that was not selected is heard as
  // sorting from the oldest.
  void orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) override {
    heard.push_back(wasSelected ? "sort from newest" : "sort from oldest");
  }
  std::vector<std::string> heard;
};

// Stands in for a table row by giving the actions their host callbacks. The lambdas capture this,
// so a Row must stay where it was built and not be copied or moved; the tests keep it as a local.
struct Row {
  std::shared_ptr<HeardOwner> owner = std::make_shared<HeardOwner>();
  bool mayEdit = false;
  std::vector<std::shared_ptr<GroupImageView>> pictures;
  std::vector<std::string> previews;
  std::shared_ptr<UIButton> sort = UIButton::buttonWithType(UIButtonTypeCustom);
  // Declared last so it is destroyed first, while the lists and the button its callbacks refer to
  // still exist.
  std::shared_ptr<TopicDetailRowActions> actions;

  Row() {
    TopicDetailRowActions::Host host;
    host.delegate = [this] { return owner; };
    host.topicIndex = [] { return int64_t{0}; };
    host.topic = [] { return std::make_shared<TopicInfo>(); };
    host.mayEdit = [this] { return mayEdit; };
    // The return type is spelled out because the lambda would otherwise return a copy, and the
    // reference handed on would outlive it. The actions thus see later changes to the row's lists.
    host.pictures = [this]() -> const std::vector<std::shared_ptr<GroupImageView>>& { return pictures; };
    host.previews = [this]() -> const std::vector<std::string>& { return previews; };
    host.sortButton = [this]() -> UIButton& { return *sort; };
    actions = std::make_shared<TopicDetailRowActions>(std::move(host));
  }
};

// Every view that offers the topic's menu asks the same of the owner.
TEST(TopicDetailRowActions, EveryViewsMenuAsksTheOwnerTheSame) {
  UIDriver ui;
  struct Pick {
    const char* what;
    bool mayEdit;
    std::function<void(TopicDetailRowActions&)> pick;
    const char* heard;
  };
  // Where a view or an index is asked for, null and 0 are passed, so the outcome rests on the
  // action and on mayEdit, which turns the body's reply into an edit.
  const std::vector<Pick> picks = {
      {"the body's delete", false, [](auto& a) { a.deleteReply(nullptr); }, "delete"},
      {"a picture's delete", false, [](auto& a) { a.didTriggerDeleteEventInGroupImageView(nullptr); }, "delete"},
      {"the card's delete", false, [](auto& a) { a.didTransmitPopMenuDeletePressed(nullptr, 0); }, "delete"},
      {"the head's delete", false, [](auto& a) { a.didPopMenuDeletePressed(nullptr, 0); }, "delete"},
      {"the body's reply, for a reader", false, [](auto& a) { a.addSubReply(nullptr); }, "reply"},
      {"the body's reply, for an editor", true, [](auto& a) { a.addSubReply(nullptr); }, "edit"},
      {"a picture's pin", false, [](auto& a) { a.didTriggerTopTopicInGroupImageView(nullptr); }, "pin"},
      {"the card's pin", false, [](auto& a) { a.didTransmitPopMenuTopItemPressed(nullptr, 0); }, "pin"},
      {"a picture's unpin", false, [](auto& a) { a.didTriggerCancelTopTopicInGroupImageView(nullptr); }, "unpin"},
      {"the card's unpin", false, [](auto& a) { a.didTransmitPopMenuCancelTopItemPressed(nullptr, 0); }, "unpin"},
      {"a picture's edit", false, [](auto& a) { a.didTriggerEditTopicInGroupImageView(); }, "edit"},
      {"the card's edit", false, [](auto& a) { a.didTransmitPopMenuEditItemPressed(nullptr, 0); }, "edit"},
      {"a picture's report", false, [](auto& a) { a.didTriggerReportTopicInGroupImageView(); }, "report"},
      {"the card's report", false, [](auto& a) { a.didTransmitPopMenuReportItemPressed(nullptr, 0); }, "report"},
  };
  for (const Pick& p : picks) {
    // A fresh row for each pick keeps its owner's list down to what that pick caused.
    Row row;
    row.mayEdit = p.mayEdit;
    p.pick(*row.actions);
    // Comparing the whole list also catches an action that calls the owner twice or calls
    // something else besides.
    EXPECT_EQ(row.owner->heard, std::vector<std::string>{p.heard}) << p.what;
  }
}

// A picture's tap names its place among the shown pictures; a view that is not one
// of them, or has no preview, names none.
TEST(TopicDetailRowActions, APictureTapNamesItsPlaceAmongTheShownOnes) {
  UIDriver ui;
  Row row;
  // All frames are equal, the stranger's below included, so a picture can only be found by
  // identity.
  for (int i = 0; i < 3; ++i) row.pictures.push_back(GroupImageView::create(CGRectMake(0, 0, 10, 10)));
  row.previews = {"a", "b", "c"};
  row.actions->didTriggerShowEventInGroupImageView(*row.pictures[2], nullptr);
  auto stranger = GroupImageView::create(CGRectMake(0, 0, 10, 10));
  row.actions->didTriggerShowEventInGroupImageView(*stranger, nullptr);
  // Two previews are left for three pictures, so index 2 is now past the end and the third tap
  // must stay silent.
  row.previews.pop_back();
  row.actions->didTriggerShowEventInGroupImageView(*row.pictures[2], nullptr);
  EXPECT_EQ(row.owner->heard, std::vector<std::string>{"picture 2 of 3"});
}

// The sort button turns over and the owner hears the order it had.
TEST(TopicDetailRowActions, TheSortButtonTurnsOverAndTellsTheOrderItHad) {
  UIDriver ui;
  Row row;
  row.actions->sortAction();
  // The button starts unselected: the first turn reports false, the second true.
  EXPECT_TRUE(row.sort->isSelected());
  row.actions->sortAction();
  EXPECT_FALSE(row.sort->isSelected());
  // The extra parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(row.owner->heard, (std::vector<std::string>{"sort from oldest", "sort from newest"}));
}

}  // namespace
