/*
 * Builds a text field with a button at its right, fills them from a JSON description and reports
 * the start of typing and button taps to a weakly held delegate. The description given to
 * configCell is kept and handed back with the trimmed text on a tap, so the owner can tell which
 * row was meant. The Return key only ends editing; the text goes out through the button alone. Row
 * heights come from the description without needing a cell.
 */
#include "app/messages/screens/members/ChatMemberCategoryCell.h"

#include "app/messages/data/members/ChatMemberCategoryData.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace chat_member_category_cell_detail {

UIColor chatCategoryBlue() { return UIColor::colorWithRGB255(0, 153, 255); }
UIColor chatCategoryGrey() { return UIColor::colorWithRGB255(204, 204, 204); }

}  // namespace chat_member_category_cell_detail

ChatMemberCategoryCell::ChatMemberCategoryCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier) {
  namespace detail = chat_member_category_cell_detail;
  // One device pixel in points: 0.5 at scale 2, a third at scale 3.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  inputTextField_ = std::make_shared<UITextField>(CGRectZero);
  inputTextField_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  inputTextField_->setFont(getDefaultFontWithSize(16));
  inputTextField_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  inputTextField_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  inputTextField_->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
  inputTextField_->layer().setCornerRadius(4);
  inputTextField_->layer().setBorderWidth(pixel);
  inputTextField_->layer().setBorderColor(detail::chatCategoryGrey());
  // An empty view 9 points wide indents the text from the rounded border. It shows only because
  // the mode below is set to Always.
  inputTextField_->setLeftView(std::make_shared<UIView>(CGRectMake(0, 0, 9, 20)));
  inputTextField_->setLeftViewMode(UITextFieldViewModeAlways);
  inputTextField_->setReturnKeyType(UIReturnKeyDone);
  contentView().addSubview(inputTextField_);

  addBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  addBtn_->titleLabel()->setFont(getDefaultFontWithSize(14));
  addBtn_->addTarget([this](UIControl&, UIEvent*) { addBtnAction(); }, UIControlEventTouchUpInside, this);
  contentView().addSubview(addBtn_);
}

void ChatMemberCategoryCell::configCell(const Json& dictionary) {
  namespace detail = chat_member_category_cell_detail;
  // Done at the first configuration only. Until then the field's editing callbacks do not reach
  // this cell.
  if (!fieldDelegateSet_) {
    // The cell is the field's delegate; it is shared only once it is made.
    inputTextField_->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(sharedView()));
    fieldDelegateSet_ = true;
  }
  // Anything but an object becomes an empty object, so the lookups by key below and the delegate
  // always get an object.
  dictionary_ = dictionary.is_object() ? dictionary : Json::object();
  // A description of another kind is stored but leaves the field and the button untouched.
  if (ChatMemberCategoryData::kindOf(dictionary_) != ChatMemberCategoryData::kCategoryInput) return;
  const std::string placeholder = dictionary_.value(ChatMemberCategoryData::kCategoryPlaceholder, "");
  inputTextField_->setAttributedPlaceholder(NSAttributedString(
      placeholder, {{NSFontAttributeName, getDefaultFontWithSize(16)},
                    {NSForegroundColorAttributeName, detail::chatCategoryGrey()}}));
  // Without a title key the button keeps its present look, which on a new cell means no title and
  // no border.
  if (dictionary_.contains(ChatMemberCategoryData::kCategoryAddBtnTitle)) {
    addBtn_->setTitle(dictionary_.value(ChatMemberCategoryData::kCategoryAddBtnTitle, ""), UIControlStateNormal);
    addBtn_->setTitleColor(detail::chatCategoryBlue(), UIControlStateNormal);
    addBtn_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
    addBtn_->layer().setBorderColor(detail::chatCategoryBlue());
    addBtn_->layer().setCornerRadius(4);
  }
  setNeedsLayout();
}

CGFloat ChatMemberCategoryCell::cellHeight(const Json& dictionary, CGFloat) {
  const std::string kind = ChatMemberCategoryData::kindOf(dictionary);
  if (kind.empty()) return 0;
  const bool wide = Device::isIphone6OrLater();
  // When the content view fills the row, both heights leave a field 45 points high after the
  // margins of layoutSubviews: 75 - 2 * 15 and 65 - 2 * 10.
  if (kind == ChatMemberCategoryData::kCategoryInput) return wide ? 75 : 65;
  return wide ? 60 : 50;
}

void ChatMemberCategoryCell::cleanInput() { inputTextField_->setText(""); }

void ChatMemberCategoryCell::addBtnAction() {
  // With the owner gone the tap does nothing. The field keeps its text; emptying it is left to
  // cleanInput.
  if (auto owner = delegate.lock())
    owner->categoryCellAddBtnAction(*this, dictionary_, Strings::trimWhitespace(inputTextField_->text()));
}

void ChatMemberCategoryCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGFloat m = Device::isIphone6OrLater() ? 15 : 10;
  const CGRect row = contentView().bounds();
  const CGFloat W = row.size.width, H = row.size.height;
  // The 28 includes the gap to the button. With W = 320 and m = 10 the field runs from 10 to 242
  // and the button from 260 to 310, a gap of 18; with m = 15 the gap is 13.
  inputTextField_->setFrame(CGRectMake(m, m, W - m - 28 - 50, H - 2 * m));
  addBtn_->setFrame(CGRectMake(W - m - 50, (H - 25) / 2, 50, 25));
}

void ChatMemberCategoryCell::textFieldDidBeginEditing(UITextField& field) {
  if (auto owner = delegate.lock()) owner->categoryCellInputTextFieldBeginEditing(*this, field);
}

bool ChatMemberCategoryCell::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}
