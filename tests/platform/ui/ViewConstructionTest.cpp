/*
 * Checks that a view and its superview stay linked when subviews are added inside a constructor,
 * and that the link is cleared on removal or when the superview is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

namespace {

// Widgets build their parts while they are being made.
class Card : public UIView {
 public:
  explicit Card(CGRect frame) : UIView(frame), title(std::make_shared<UILabel>(CGRectMake(0, 0, 100, 20))) {
    // The card has no owning shared pointer yet: make_shared sets that up after the constructor
    // returns, so adding a subview must not depend on it.
    addSubview(title);
  }
  // Shared, so a test can keep the label alive after its card is gone.
  std::shared_ptr<UILabel> title;
};

TEST(ViewConstruction, SubviewsAddedWhileAViewIsMade) {
  auto card = std::make_shared<Card>(CGRectMake(0, 0, 200, 100));
  EXPECT_EQ(card->title->superview(), card.get());
  ASSERT_EQ(card->subviews().size(), 1u);

  auto parent = std::make_shared<UIView>(CGRectMake(0, 0, 320, 480));
  parent->addSubview(card);
  EXPECT_TRUE(card->title->isDescendantOfView(parent.get()));
  card->title->removeFromSuperview();
  EXPECT_EQ(card->title->superview(), nullptr);
  EXPECT_TRUE(card->subviews().empty());
}

TEST(ViewConstruction, SubviewThatOutlivesItsSuperviewForgetsIt) {
  std::shared_ptr<UILabel> kept;
  {
    Card card(CGRectMake(0, 0, 200, 100));  // not even owned by a shared pointer
    kept = card.title;
    EXPECT_EQ(kept->superview(), &card);
  }
  EXPECT_EQ(kept->superview(), nullptr);
  kept->removeFromSuperview();  // nothing to leave
}

}  // namespace
