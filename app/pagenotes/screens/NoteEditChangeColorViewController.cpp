#include "app/pagenotes/screens/NoteEditChangeColorViewController.h"

#include "app/pagenotes/screens/NoteChooserButton.h"
#include "app/pagenotes/screens/NoteStrokeStyle.h"
#include "app/pagenotes/screens/NoteStylePictures.h"
#include "app/pagenotes/screens/color_palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"

namespace {

constexpr const char* kNoteColorNames[color_palette::kCount] = {"红色", "黄色", "绿色", "蓝色", "黑色"};

}  // namespace

UIButton* NoteEditChangeColorViewController::button(int64_t paletteIndex) const {
  return paletteIndex >= 0 && paletteIndex < color_palette::kCount ? buttons_[paletteIndex].get() : nullptr;
}

void NoteEditChangeColorViewController::loadView() {
  auto root = std::make_shared<UIView>(CGRectMake(0, 0, kRowSize.width, kRowSize.height));
  root->setBackgroundColor(UIColor::clearColor());
  setView(root);
}

void NoteEditChangeColorViewController::viewDidLoad() {
  layoutButtonGroups();
  setDefaultColor();
}

void NoteEditChangeColorViewController::layoutButtonGroups() {
  using Action = void (NoteEditChangeColorViewController::*)();
  static constexpr Action kActions[color_palette::kCount] = {
      &NoteEditChangeColorViewController::color_red, &NoteEditChangeColorViewController::color_yellow,
      &NoteEditChangeColorViewController::color_green, &NoteEditChangeColorViewController::color_blue,
      &NoteEditChangeColorViewController::color_black};
  auto self = std::static_pointer_cast<NoteEditChangeColorViewController>(sharedController());
  for (int64_t index = 0; index < color_palette::kCount; ++index) {
    buttons_[index] = NoteChooserButton::make(CGRectMake(kButtonWidth * index, 0, kButtonWidth, kRowSize.height),
                                              NoteStylePictures::colorImage(index, false), kNoteColorNames[index], 50);
    buttons_[index]->addTarget(self, kActions[index], UIControlEventTouchUpInside);
    view()->addSubview(buttons_[index]);
  }
}

void NoteEditChangeColorViewController::displayChooseState(int64_t paletteIndex) {
  NoteChooserButton::showChoice(buttons_, color_palette::kCount, paletteIndex, &NoteStylePictures::colorImage);
}

void NoteEditChangeColorViewController::clearChooseState() { displayChooseState(-1); }

void NoteEditChangeColorViewController::change_colors(int64_t paletteIndex) {
  NoteStrokeStyle::applyColor(m_action_array, paletteIndex);
}

void NoteEditChangeColorViewController::setDefaultColor() {
  if (const auto marked = NoteStrokeStyle::markedColor(m_action_array)) displayChooseState(*marked);
}

void NoteEditChangeColorViewController::choose(int64_t paletteIndex) {
  displayChooseState(paletteIndex);
  change_colors(paletteIndex);
  if (auto delegate = m_delegate.lock()) delegate->change_color(m_action_array);
}
