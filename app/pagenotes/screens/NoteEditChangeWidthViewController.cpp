#include "app/pagenotes/screens/NoteEditChangeWidthViewController.h"

#include "app/pagenotes/screens/NoteChooserButton.h"
#include "app/pagenotes/screens/NoteStrokeStyle.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"

namespace {

constexpr const char* kNoteWidthNames[NoteStylePictures::kWidthCount] = {"纤细", "中常", "超粗"};

}  // namespace

UIButton* NoteEditChangeWidthViewController::button(int64_t widthIndex) const {
  return widthIndex >= 0 && widthIndex < NoteStylePictures::kWidthCount ? buttons_[widthIndex].get() : nullptr;
}

void NoteEditChangeWidthViewController::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kRowSize.width, kRowSize.height));
  root->setBackgroundColor(UIColor::clearColor());
  setView(root);
}

void NoteEditChangeWidthViewController::viewDidLoad() {
  createLineGroup();
  setDefaultWidth();
}

void NoteEditChangeWidthViewController::createLineGroup() {
  using Action = void (NoteEditChangeWidthViewController::*)();
  static constexpr Action kActions[NoteStylePictures::kWidthCount] = {
      &NoteEditChangeWidthViewController::thin_line, &NoteEditChangeWidthViewController::default_line,
      &NoteEditChangeWidthViewController::wide_line};
  auto self = std::static_pointer_cast<NoteEditChangeWidthViewController>(sharedController());
  for (int64_t index = 0; index < NoteStylePictures::kWidthCount; ++index) {
    buttons_[index] = NoteChooserButton::make(CGRectMake(kButtonWidth * index, 0, kButtonWidth, kRowSize.height),
                                              NoteStylePictures::widthImage(index, false), kNoteWidthNames[index], 40);
    buttons_[index]->addTarget(self, kActions[index], UIControlEventTouchUpInside);
    view()->addSubview(buttons_[index]);
  }
}

void NoteEditChangeWidthViewController::displayChooseState(int64_t widthIndex) {
  NoteChooserButton::showChoice(buttons_, NoteStylePictures::kWidthCount, widthIndex, &NoteStylePictures::widthImage);
}

void NoteEditChangeWidthViewController::clearChooseState() { displayChooseState(-1); }

void NoteEditChangeWidthViewController::line_width(int64_t widthIndex) {
  NoteStrokeStyle::applyWidth(m_action_array, widthIndex);
}

void NoteEditChangeWidthViewController::setDefaultWidth() {
  if (const auto marked = NoteStrokeStyle::markedWidth(m_action_array)) displayChooseState(*marked);
}

void NoteEditChangeWidthViewController::choose(int64_t widthIndex) {
  displayChooseState(widthIndex);
  line_width(widthIndex);
  if (auto delegate = m_delegate.lock()) delegate->change_line_width(m_action_array);
}
