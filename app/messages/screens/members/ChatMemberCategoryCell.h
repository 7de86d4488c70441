#pragma once

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITextField.h"

class ChatMemberCategoryCell;
class UIButton;

// What the typing row tells the picker; every operation is optional.
class ChatMemberCategoryCellDelegate {
 public:
  virtual ~ChatMemberCategoryCellDelegate() = default;
  virtual void categoryCellInputTextFieldBeginEditing(ChatMemberCategoryCell& cell, UITextField& field) {
    (void)cell, (void)field;
  }
  // The button: the row's description and the field's text without leading and
  // trailing blanks and tabs.
  virtual void categoryCellAddBtnAction(ChatMemberCategoryCell& cell, const Json& dictionary,
                                        const std::string& phoneEmail) {
    (void)cell, (void)dictionary, (void)phoneEmail;
  }
};

// The picker's typing row: a field for a phone number or e-mail address and its
// confirm button. It also sizes the picker's source rows.
class ChatMemberCategoryCell : public UITableViewCell, public UITextFieldDelegate {
 public:
  static constexpr const char* kReuseIdentifier = "cell_2";

  ChatMemberCategoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  std::weak_ptr<ChatMemberCategoryCellDelegate> delegate;

  void configCell(const Json& dictionary);
  // 50 (60 on the 4.7-inch phones and later) for a source, 65 (75) for the typing
  // row, 0 for a description of no known kind; the width is not used.
  static CGFloat cellHeight(const Json& dictionary, CGFloat cellWidth);
  void cleanInput();
  // The button's action.
  void addBtnAction();

  const Json& dictionary() const { return dictionary_; }
  UIButton& addBtn() const { return *addBtn_; }
  UITextField& inputTextField() const { return *inputTextField_; }

  void layoutSubviews() override;
  void textFieldDidBeginEditing(UITextField& field) override;
  bool textFieldShouldReturn(UITextField& field) override;

 private:
  Json dictionary_ = Json::object();
  std::shared_ptr<UIButton> addBtn_;
  std::shared_ptr<UITextField> inputTextField_;
  bool fieldDelegateSet_ = false;
};
