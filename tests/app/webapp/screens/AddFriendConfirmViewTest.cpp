#include "app/webapp/screens/AddFriendConfirmView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMCopyableLabel.h"
#include "platform/core/Json.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/UIDriver.h"

namespace add_friend_confirm_view_test {

class OfferAnswers : public AddFriendConfirmDelegate {
 public:
  void didTriggerConfirmEventInView(AddFriendConfirmView&) override { ++confirmed; }
  void dismissAddFriendConfirmView(AddFriendConfirmView&) override { ++dismissed; }
  int confirmed = 0;
  int dismissed = 0;
};

TEST(AddFriendConfirmViewTest, TheOfferNamesTheAuthorAndForwardsItsButtons) {
  struct Case {
    Json info;
    std::string title;
  };
  const std::vector<Case> cases = {
      {{{"resName", "唐诗选读"}, {"authorName", "林晓"}, {"authorPUID", "p80001"}}, "唐诗选读 作者是林晓"},
      {{{"resName", "唐诗选读"}, {"authorName", ""}}, "唐诗选读 作者是未知作者"},
      {{{"resName", "(null)专题"}, {"authorName", "林晓(null)"}}, "专题 作者是林晓"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddFriendConfirmView::titleText(c.info), c.title);

  UIDriver ui;
  auto offer = std::make_shared<AddFriendConfirmView>(ui.window().bounds());
  auto answers = std::make_shared<OfferAnswers>();
  offer->delegate = answers;
  offer->resCreaterInfo = {{"resName", std::string(200, 'x')}, {"authorName", "林晓"}, {"authorPUID", "p80001"}};
  ui.window().addSubview(offer);
  ui.advance(0.1);
  EXPECT_EQ(offer->titleLabel().text(), std::string(200, 'x') + " 作者是林晓");
  const CGFloat line = std::ceil(offer->titleLabel().font()->lineHeight());
  EXPECT_LE(offer->titleLabel().frame().size.height, 3 * line) << "a long title is clipped to three lines";
  EXPECT_EQ(offer->panelHeight(), offer->titleLabel().frame().size.height + 119);
  EXPECT_EQ(offer->panelView().frame().size.width, 270);
  EXPECT_EQ(offer->tipLabel().text(), "是否添加为好友");
  EXPECT_FALSE(offer->titleLabel().links().empty()) << "the author's name is marked";

  ui.tap(offer->confirmBtn());
  ui.tap(offer->cancelBtn());
  ui.tap(CGPointMake(10, 10));  // the ground outside the panel
  EXPECT_EQ(answers->confirmed, 1);
  EXPECT_EQ(answers->dismissed, 2);
}

}  // namespace add_friend_confirm_view_test
