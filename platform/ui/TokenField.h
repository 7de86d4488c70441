#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UITextField.h"
#include "platform/ui/UIView.h"

class TokenField;
class UILabel;

// One entry of a token field: the text it shows and what it stands for.
struct TokenFieldToken {
  std::string displayText;
  std::string context;
};

// What a token field tells its owner. Every answer has a default.
class TokenFieldDelegate {
 public:
  virtual ~TokenFieldDelegate() = default;
  virtual void tokenFieldTextDidChange(TokenField&, const std::string& text) { (void)text; }
  virtual void tokenFieldDidBeginEditing(TokenField&) {}
  virtual void tokenFieldDidEndEditing(TokenField&) {}
  // The token for the typed text, or none (the text then stays typed). By default
  // a non-empty text becomes a token of itself.
  virtual std::optional<TokenFieldToken> tokenFieldTokenForText(TokenField&, const std::string& text) {
    if (text.empty()) return std::nullopt;
    return TokenFieldToken{text, text};
  }
  virtual void tokenFieldDidAddToken(TokenField&, const TokenFieldToken&) {}
  virtual void tokenFieldDidRemoveToken(TokenField&, const TokenFieldToken&) {}
  virtual void tokenFieldDidChangeHeight(TokenField&, CGFloat height) { (void)height; }
};

// A field that collects entries as tokens: its name at the left, the tokens in
// rows after it, and the typing place after the last token. The typed text
// becomes a token on return, on a separator ("," or ";") and when editing ends;
// delete in an empty typing place removes the last token. The field grows by a
// row when the tokens fill one (the owner hears of the new height) and draws a
// bottom border when asked.
class TokenField : public UIView, public UITextFieldDelegate {
  struct Passkey {};

 public:
  static constexpr CGFloat kRowHeight = 32;
  static constexpr CGFloat kTokenHeight = 26;
  static constexpr CGFloat kMinimumHeight = 50;

  static std::shared_ptr<TokenField> create(CGRect frame);
  TokenField(Passkey, CGRect frame);
  ~TokenField() override;

  void setFieldName(const std::string& name);
  const std::string& fieldName() const { return fieldName_; }
  void setKeyboardType(UIKeyboardType type);
  void setShowsBottomBorder(bool on);
  void setDelegate(std::weak_ptr<TokenFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::vector<TokenFieldToken>& tokens() const { return tokens_; }
  std::vector<std::string> tokenTitles() const;
  void addToken(const TokenFieldToken& token);
  void addTokenWithTitle(const std::string& title) { addToken({title, title}); }
  void removeTokenAt(size_t index);
  void removeAllTokens();
  // Turns the typed text (when there is any) into a token through the delegate.
  void tokenizeText();
  const std::string& typedText() const;
  void setTypedText(const std::string& text);
  UITextField& textField() const { return *textField_; }
  // The views showing the tokens, in order (tests tap them).
  const std::vector<std::shared_ptr<UILabel>>& tokenViews() const { return tokenViews_; }
  // Ends editing: the typed text becomes a token first.
  void endEditing();

  void layoutSubviews() override;

  // The typing place.
  void textFieldDidBeginEditing(UITextField&) override;
  void textFieldDidEndEditing(UITextField&) override;
  bool shouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& text) override;
  bool textFieldShouldReturn(UITextField&) override;

 private:
  void rebuildTokenViews();
  CGFloat layoutContent(bool apply);
  void textChanged();

  std::string fieldName_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UITextField> textField_;
  std::shared_ptr<UIView> border_;
  std::vector<TokenFieldToken> tokens_;
  std::vector<std::shared_ptr<UILabel>> tokenViews_;
  std::weak_ptr<TokenFieldDelegate> delegate_;
  CGFloat reportedHeight_ = 0;
};
