/*
 * Drives a TokenField inside a window and checks its tokens together with the calls its delegate
 * gets, which TokenFieldRecorder keeps in lists. Text enters through type(), which makes the inner
 * text field first responder before inserting; return, a separator or the end of editing then
 * turns it into a token if the delegate grants one. A separate test covers the plain text
 * RichTextEditor takes from HTML.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/RichTextEditor.h"
#include "platform/ui/TokenField.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/ui/UIFixture.h"

namespace {

// Records a token field's events; a token for "bad" is refused.
class TokenFieldRecorder : public TokenFieldDelegate {
 public:
  std::optional<TokenFieldToken> tokenFieldTokenForText(TokenField&, const std::string& text) override {
    // Recorded before the decision, so a refused text counts as asked too. The "ctx:" context
    // shows later that the field kept the token made here and not one of its own.
    asked.push_back(text);
    if (text == "bad") return std::nullopt;
    return TokenFieldToken{text, "ctx:" + text};
  }
  void tokenFieldDidAddToken(TokenField&, const TokenFieldToken& token) override { added.push_back(token.displayText); }
  void tokenFieldDidRemoveToken(TokenField&, const TokenFieldToken& token) override {
    removed.push_back(token.displayText);
  }
  void tokenFieldDidChangeHeight(TokenField&, CGFloat height) override { heights.push_back(height); }
  void tokenFieldTextDidChange(TokenField&, const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> asked, added, removed, texts;
  std::vector<CGFloat> heights;
};

class TokenFieldTest : public UIWindowFixture {
 protected:
  void SetUp() override {
    // Has to run first, as it creates the window the field is added to.
    UIWindowFixture::SetUp();
    field = TokenField::create(CGRectMake(0, 0, 320, 50));
    field->setFieldName("收件人:");
    field->setDelegate(recorder);
    window->addSubview(field);
    field->layoutIfNeeded();
  }
  void type(const std::string& text) {
    field->textField().becomeFirstResponder();
    field->textField().insertText(text);
  }

  std::shared_ptr<TokenFieldRecorder> recorder = std::make_shared<TokenFieldRecorder>();
  std::shared_ptr<TokenField> field;
};

TEST_F(TokenFieldTest, TypedTextBecomesATokenOnReturnSeparatorAndEndOfEditing) {
  struct Case {
    const char* typed;
    void (*finish)(TokenField&);
  };
  // The second case has nothing left to finish: the typed comma has already made the token and is
  // not part of its title.
  const Case cases[] = {
      {"a@mail.test", [](TokenField& f) { f.textFieldShouldReturn(f.textField()); }},
      {"b@mail.test,", [](TokenField&) {}},
      {"c@mail.test", [](TokenField& f) { f.endEditing(); }},
  };
  for (const Case& c : cases) {
    type(c.typed);
    c.finish(*field);
  }
  EXPECT_EQ(field->tokenTitles(), (std::vector<std::string>{"a@mail.test", "b@mail.test", "c@mail.test"}));
  EXPECT_EQ(field->tokens()[0].context, "ctx:a@mail.test") << "the delegate's token";
  EXPECT_EQ(recorder->added.size(), 3u);
  EXPECT_EQ(field->typedText(), "");
  EXPECT_EQ(field->tokenViews().size(), 3u);

  // A refused text stays typed; an empty one asks nothing.
  type("bad");
  field->tokenizeText();
  EXPECT_EQ(field->typedText(), "bad");
  field->setTypedText("");
  // Counted after the refused text, so that one more question to the delegate would show as a
  // difference.
  const size_t asked = recorder->asked.size();
  field->tokenizeText();
  EXPECT_EQ(recorder->asked.size(), asked);
}

TEST_F(TokenFieldTest, DeleteInAnEmptyPlaceRemovesTheLastTokenAndRowsGrowTheField) {
  for (int i = 0; i < 8; ++i) field->addTokenWithTitle("reader" + std::to_string(i) + "@library.test");
  field->layoutIfNeeded();
  ASSERT_FALSE(recorder->heights.empty()) << "more rows: a new height";
  EXPECT_GT(recorder->heights.back(), TokenField::kMinimumHeight);
  // Inserting nothing only gives the text field the focus. Its text stays empty, so deleting
  // backward finds no character and takes the last token instead.
  type("");
  field->textField().deleteBackward();
  EXPECT_EQ(recorder->removed, std::vector<std::string>{"reader7@library.test"});
  EXPECT_EQ(field->tokens().size(), 7u);
  field->removeAllTokens();
  field->layoutIfNeeded();
  EXPECT_EQ(recorder->heights.back(), TokenField::kMinimumHeight);
}

TEST(RichTextEditorText, PlainTextOfHtml) {
  struct Case {
    const char* html;
    const char* text;
  };
  // The end of a block gives a newline, also after the last one, and a br gives one as well.
  // Entities are decoded, the content of a script is dropped, and an unclosed tag does not cost
  // its text.
  const Case cases[] = {
      {"<div>one</div><div>two</div>", "one\ntwo\n"},
      {"a<br>b &amp; c", "a\nb & c"},
      {"<p>x<script>alert(1)</script></p>", "x\n"},
      {"<b>unclosed", "unclosed"},
  };
  for (const auto& c : cases) EXPECT_EQ(RichTextEditor::plainTextOfHtml(c.html), c.text) << c.html;
}

}  // namespace
