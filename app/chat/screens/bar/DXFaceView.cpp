/*
 * Lays out the emoji grid with its delete and send keys and carries their taps to the input bar. A
 * tap goes from the button to FacialView's delegate, which is the surrounding DXFaceView, and from
 * there to the DXFaceDelegate. Both links are plain pointers tested at each tap, so they may be
 * set late but must be cleared or outlived by their targets.
 */
#include "app/chat/screens/bar/DXFaceView.h"

#include <algorithm>

#include "app/chat/data/ConvertToCommonEmoticonsHelper.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

FacialView::FacialView(CGRect frame) : UIView(frame), faces_(ConvertToCommonEmoticonsHelper::allEmoji()) {}

// Adds a fresh set of buttons on each call and removes none, so it is meant to run once per grid.
void FacialView::loadFacialView(int, CGSize) {
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  const CGFloat cellW = w / 8, cellH = h / 5;

  auto remove = std::make_shared<UIButton>(CGRectMake(5 * cellW, 4 * cellH, cellW, cellH));
  remove->setBackgroundColor(UIColor::clearColor());
  remove->setImage(UIImage::imageNamed("faceDelete"), UIControlStateNormal);
  // Emoji buttons carry their index, 0 to 39 at most, so this tag cannot clash with one.
  remove->setTag(kDeleteTag);
  remove->addTarget(
      [this](UIControl&, UIEvent*) {
        if (delegate) delegate->deleteSelected();
      },
      UIControlEventTouchUpInside);
  addSubview(remove);

  // Centred over cells seven and eight: in a grid 300 wide a cell is 37.5, so x is 225 + (75 - 60)
  // / 2 = 232.5.
  auto send = std::make_shared<UIButton>(
      CGRectMake(6 * cellW + (2 * cellW - 60) / 2, 4 * cellH + (cellH - 30) / 2, 60, 30));
  send->layer().setCornerRadius(3);
  send->setBackgroundColor(UIColor::colorWithRed(0, 0.6, 1));
  send->setTitle(NSBundle::mainBundle().localizedStringForKey("send"), UIControlStateNormal);
  send->addTarget(
      [this](UIControl&, UIEvent*) {
        if (delegate) delegate->sendFace();
      },
      UIControlEventTouchUpInside);
  addSubview(send);

  const auto emojiFont = UIFont::fontWithName("AppleColorEmoji", 29);
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 8; ++column) {
      const size_t index = static_cast<size_t>(row * 8 + column);
      // Leaves the current row only; the rows after it stop at their first cell. With 35 faces the
      // last one, index 34, sits in row 4, column 2, clear of the delete key in column 5.
      if (index >= faces_.size()) break;
      auto face = std::make_shared<UIButton>(CGRectMake(column * cellW, row * cellH, cellW, cellH));
      face->setBackgroundColor(UIColor::clearColor());
      face->setTitle(faces_[index], UIControlStateNormal);
      face->titleLabel()->setFont(emojiFont);
      face->setTag(static_cast<long>(index));
      face->addTarget(
          [this, index](UIControl&, UIEvent*) {
            if (delegate) delegate->selectedFacialView(faces_[index]);
          },
          UIControlEventTouchUpInside);
      addSubview(face);
    }
  }
}

DXFaceView::DXFaceView(CGRect frame) : UIView(frame) {
  facialView_ = std::make_shared<FacialView>(CGRectMake(5, 5, frame.size.width - 10, frame.size.height - 10));
  facialView_->loadFacialView(1, {30, 30});
  facialView_->delegate = this;
  addSubview(facialView_);
}

// The whole text must equal one entry, so an emoji with any other character beside it does not
// count.
bool DXFaceView::stringIsFace(const std::string& text) {
  const auto& faces = ConvertToCommonEmoticonsHelper::allEmoji();
  return std::find(faces.begin(), faces.end(), text) != faces.end();
}

void DXFaceView::selectedFacialView(const std::string& face) {
  if (delegate) delegate->selectedFacialView(face, false);
}

// Deletion travels through the same two-argument call as a face, as an empty string with the flag
// true.
void DXFaceView::deleteSelected() {
  if (delegate) delegate->selectedFacialView(std::string(), true);
}

void DXFaceView::sendFace() {
  if (delegate) delegate->sendFace();
}
