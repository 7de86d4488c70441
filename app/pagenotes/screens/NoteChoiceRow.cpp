/*
 * Builds a row of equally wide chooser buttons from a Look and routes each touch to the subclass's
 * choose(). A subclass calls layoutButtons() once its view exists; marking a choice before that
 * would reach null buttons.
 */
#include "app/pagenotes/screens/NoteChoiceRow.h"

#include "app/pagenotes/screens/NoteChooserButton.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"

// The slots are sized here but stay null until layoutButtons() fills them.
NoteChoiceRow::NoteChoiceRow(const Look& look) : look_(look), buttons_(static_cast<size_t>(look.count)) {}

UIButton* NoteChoiceRow::button(int64_t index) const {
  return index >= 0 && index < look_.count ? buttons_[index].get() : nullptr;
}

void NoteChoiceRow::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, look_.rowSize.width, look_.rowSize.height));
  root->setBackgroundColor(UIColor::clearColor());
  setView(root);
}

void NoteChoiceRow::layoutButtons() {
  // The row owns its buttons, so a handler holding the row strongly would keep both alive for
  // good.
  std::weak_ptr<NoteChoiceRow> weak = std::static_pointer_cast<NoteChoiceRow>(sharedController());
  for (int64_t index = 0; index < look_.count; ++index) {
    // Buttons start at index times the width: at 56 points, index 2 starts at 112.
    buttons_[index] =
        NoteChooserButton::make(CGRectMake(look_.buttonWidth * index, 0, look_.buttonWidth, look_.rowSize.height),
                                look_.image(index, false), look_.names[index], look_.labelTop);
    buttons_[index]->addTarget(
        [weak, index](UIControl&, UIEvent*) {
          if (auto row = weak.lock()) row->choose(index);
        },
        UIControlEventTouchUpInside, this);
    view()->addSubview(buttons_[index]);
  }
}

void NoteChoiceRow::displayChooseState(int64_t index) {
  NoteChooserButton::showChoice(buttons_.data(), look_.count, index, look_.image);
}

void NoteChoiceRow::clearChooseState() { displayChooseState(-1); }
