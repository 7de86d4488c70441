// The topic search laid over a list screen: made once, over the whole screen in the
// scope asked, the list untouchable until the search closes; each row's answer goes
// to the screen callback of its kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/TopicSearchLayer.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"

namespace {

std::shared_ptr<TopicInfo> searchLayerTopic(const std::string& id) {
  auto topic = std::make_shared<TopicInfo>();
  topic->ID = id;
  return topic;
}

TEST(TopicSearchLayer, LaysTheSearchOverTheScreenOnceAndGivesTheListBackOnClosing) {
  auto screen = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
  auto list = std::make_shared<UIView>(CGRectMake(0, 64, 320, 416));
  screen->addSubview(list);
  auto layer = std::make_shared<TopicSearchLayer>(TopicSearchLayer::Host{});
  EXPECT_EQ(layer->view(), nullptr) << "made on the first showing";

  int scoped = 0;
  const auto scope = [&scoped](SearchTopicsView& search) {
    ++scoped;
    search.setSearchType(2);
  };
  layer->show(*screen, list, scope);
  SearchTopicsView* search = layer->view();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->superview(), screen.get());
  EXPECT_EQ(search->frame().size.height, 480);
  EXPECT_EQ(search->autoresizingMask(), UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  EXPECT_EQ(search->searchType(), 2);
  EXPECT_FALSE(list->isUserInteractionEnabled());
  EXPECT_TRUE(RunLoop::main().runUntil([&] { return search->alpha() == 1; }, 5)) << "faded in";

  search->backButton().sendActionsForControlEvents(UIControlEventTouchUpInside);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->superview() == nullptr; }, 5)) << "faded out, taken off";
  EXPECT_EQ(search->alpha(), 0);
  EXPECT_TRUE(list->isUserInteractionEnabled());

  layer->show(*screen, list, scope);
  EXPECT_EQ(layer->view(), search) << "kept for the next time";
  EXPECT_EQ(scoped, 2) << "the scope is set each time";
  EXPECT_FALSE(list->isUserInteractionEnabled());

  // Closed and at once opened again: the fade-out's end leaves it where it is.
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return search->alpha() == 1; }, 5));
  bool fadedOut = false;
  layer->dismissSearchTopicsWithSearchWords();
  UIView::animateWithDuration(0.5, [] {}, [&fadedOut](bool) { fadedOut = true; });
  layer->show(*screen, list, scope);
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return fadedOut; }, 5));
  EXPECT_EQ(search->superview(), screen.get()) << "shown again while it faded";
  EXPECT_FALSE(list->isUserInteractionEnabled());
}

TEST(TopicSearchLayer, HandsEachRowAnswerToTheScreenCallbackOfItsKind) {
  std::vector<std::string> heard;
  TopicSearchLayer::Host host;
  host.openTopic = [&](const std::shared_ptr<TopicInfo>& topic, bool isReply) {
    heard.push_back((isReply ? "reply " : "read ") + topic->ID);
  };
  host.openBottomBar = [&](const std::shared_ptr<TopicInfo>& topic) { heard.push_back("bottom " + topic->ID); };
  host.openAuthor = [&](const std::shared_ptr<TopicInfo>& topic) { heard.push_back("author " + topic->ID); };
  host.openReplyAuthor = [&](const std::shared_ptr<ReplyInfo>& reply) { heard.push_back("replier " + reply->replyID); };
  host.openImages = [&](int32_t index, const Json& images) {
    heard.push_back("images " + std::to_string(index) + " of " + std::to_string(images.size()));
  };
  host.openPetal = [&](const std::shared_ptr<TopicInfo>& topic) { heard.push_back("petal " + topic->ID); };
  host.praised = [&](const std::shared_ptr<TopicInfo>& topic, int64_t action) {
    heard.push_back("praised " + topic->ID + " " + std::to_string(action));
  };
  auto reply = std::make_shared<ReplyInfo>();
  reply->replyID = "r1";
  const auto t = searchLayerTopic("t1");

  struct Case {
    std::function<void(TopicSearchLayer&)> answer;
    std::string heard;  // "" for nothing
  };
  const std::vector<Case> cases = {
      {[&](TopicSearchLayer& l) { l.didSelectRowInSearchTopicsView(t); }, "read t1"},
      {[&](TopicSearchLayer& l) { l.didTapReplyButtonInSearchTopicsView(t); }, "reply t1"},
      {[&](TopicSearchLayer& l) { l.didTapBottomBarInSearchTopicsView(t); }, "bottom t1"},
      {[&](TopicSearchLayer& l) { l.didTapHeadImageInSearchTopicsView(t); }, "author t1"},
      {[&](TopicSearchLayer& l) { l.didTapHeadImageInSearchTopicsView(nullptr); }, ""},
      {[&](TopicSearchLayer& l) { l.didTapBottomBarReplyName(reply); }, "replier r1"},
      {[&](TopicSearchLayer& l) { l.didTapBottomBarReplyName(nullptr); }, ""},
      {[&](TopicSearchLayer& l) { l.didTapImageInSearchTopicsViewWithIndex(1, Json::array({"a", "b"})); },
       "images 1 of 2"},
      {[&](TopicSearchLayer& l) { l.inSearchTopicsViewDidClick(t); }, "petal t1"},
      {[&](TopicSearchLayer& l) { l.didTapPraiseSuccessInSearchTopicsView(t, 0); }, "praised t1 0"},
      {[&](TopicSearchLayer& l) { l.dismissSearchTopicsWithSearchWords(); }, ""},
  };
  auto layer = std::make_shared<TopicSearchLayer>(host);
  auto silent = std::make_shared<TopicSearchLayer>(TopicSearchLayer::Host{});
  for (size_t i = 0; i < cases.size(); ++i) {
    heard.clear();
    cases[i].answer(*layer);
    EXPECT_EQ(heard, cases[i].heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{cases[i].heard})
        << "case " << i;
    heard.clear();
    cases[i].answer(*silent);
    EXPECT_TRUE(heard.empty()) << "case " << i << ": a screen without that callback does nothing";
  }
}

}  // namespace
