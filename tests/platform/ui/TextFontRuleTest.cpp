/*
 * Checks that a font set on a label or text view goes through the rule held by TextFontRule and
 * that the view keeps the rule's answer. A test installs a rule first and sets the font after it,
 * then reads the font back from the view.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextFontRule.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"

namespace {

// The rule the application installs: one face at the size asked.
UIFontPtr lightFace(const UIFontPtr& requested) {
  // Only the point size is carried over, so a bold request at 17 comes back as the light face at
  // 17 and isBold() turns false.
  return UIFont::fontWithName("PingFangSC-Light", requested->pointSize());
}

class TextFontRuleTest : public ::testing::Test {
 protected:
  // The installed rule is shared by the whole process, so one left behind would change the fonts
  // of later tests.
  void TearDown() override { TextFontRule::install(nullptr); }
};

}  // namespace

TEST_F(TextFontRuleTest, LabelsAndTextViewsKeepWhatTheRuleAnswers) {
  TextFontRule::install(lightFace);
  auto label = std::make_shared<UILabel>();
  auto textView = std::make_shared<UITextView>();
  label->setFont(UIFont::boldSystemFontOfSize(17));
  textView->setFont(UIFont::boldSystemFontOfSize(17));
  for (const UIFontPtr& font : {label->font(), textView->font()}) {
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName(), "PingFangSC-Light");
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_FALSE(font->isBold());
  }
  // The text view's text takes the kept font too, and a missing font becomes the
  // view's default size before the rule sees it.
  textView->setText("文字");
  EXPECT_EQ(NSAttributesFont(textView->attributedText().attributesAtIndex(0))->fontName(), "PingFangSC-Light");
  label->setFont(nullptr);
  EXPECT_EQ(label->font()->fontName(), "PingFangSC-Light");
  EXPECT_EQ(label->font()->pointSize(), UIFont::labelFontSize());
}

TEST_F(TextFontRuleTest, WithoutARuleOrAnAnswerTheFontStaysAsGiven) {
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::boldSystemFontOfSize(15));
  EXPECT_TRUE(label->font()->isBold());

  // A null answer means no replacement: a rule is installed, yet the bold 16 below stays as given.
  TextFontRule::install([](const UIFontPtr&) { return UIFontPtr(); });
  EXPECT_TRUE(TextFontRule::isInstalled());
  label->setFont(UIFont::boldSystemFontOfSize(16));
  EXPECT_TRUE(label->font()->isBold());
  EXPECT_EQ(label->font()->pointSize(), 16);

  TextFontRule::install(nullptr);
  EXPECT_FALSE(TextFontRule::isInstalled());
}
