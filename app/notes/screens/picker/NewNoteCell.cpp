/*
 * Lays out one note row for a given record, cell width and mode, and reports taps on its selection
 * button to a weakly held delegate. The constructor builds the button and the panel once;
 * configCellWithInfo fills and places them again for each record. Row height comes from the static
 * heightForCellWithInfo, which the layout calls too, so a table that sizes its rows with it agrees
 * with the frames set here.
 */
#include "app/notes/screens/picker/NewNoteCell.h"

#include "app/foundation/Device.h"
#include "app/notes/screens/picker/NewNoteView.h"
#include "app/notes/data/records/NoteInfo.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"

namespace new_note_cell_detail {

double newNoteCellSize(double a, double b) { return Device::isIphone6plus() ? a : b; }

CGSize newNoteSelectionSize() {
  auto image = UIImage::imageNamed(NewNoteCell::kUnselectedImage);
  return image ? image->size() : CGSizeMake(22, 22);
}

}  // namespace new_note_cell_detail

NewNoteCell::NewNoteCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  selectButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  selectButton_->setImage(UIImage::imageNamed(kUnselectedImage), UIControlStateNormal);
  selectButton_->setImage(UIImage::imageNamed(kSelectedImage), UIControlStateSelected);
  // The handler reads info_ when the tap comes, so a reused cell reports the record it was last
  // configured with. The cell leaves isSelected alone; changing it is up to the owner.
  selectButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) owner->newNoteCellDidSelected(info_);
  }, UIControlEventTouchUpInside);
  contentView().addSubview(selectButton_);
  noteView_ = std::make_shared<NewNoteView>();
  noteView_->setUserInteractionEnabled(false);
  contentView().addSubview(noteView_);
}

double NewNoteCell::heightForCellWithInfo(const std::shared_ptr<NoteInfo>& info, double cellWidth, int64_t type) {
  using namespace new_note_cell_detail;
  // Measured at the panel's width in selection mode, the narrowest it gets, so a
  // wrapped card or content never runs past the row.
  const double panelWidth = cellWidth - newNoteCellSize(17, 12) - (newNoteSelectionSize().width + 10 + 7);
  // With a 22 point wide image, a 375 point cell and the 12 point margin, the panel is measured at
  // 375 - 12 - 39 = 324 points whatever the mode, and 24 points are added to its height.
  return NewNoteView::heightForNoteViewWithInfo(info, panelWidth, type) + newNoteCellSize(34, 24);
}

void NewNoteCell::configCellWithInfo(const std::shared_ptr<NoteInfo>& info, double cellWidth, bool isSelectedModel,
                                     int64_t type) {
  using namespace new_note_cell_detail;
  info_ = info;
  const CGSize selection = newNoteSelectionSize();
  const double left = isSelectedModel ? selection.width + 10 + 7 : 7;
  const double top = newNoteCellSize(17, 12);
  const double panelWidth = cellWidth - top - left;
  // The row is as high as the panel measured at the full width, plus margins.
  const double rowHeight = heightForCellWithInfo(info, cellWidth, type);
  selectButton_->setHidden(!isSelectedModel);
  selectButton_->setSelected(info && info->isSelected);
  selectButton_->setFrame(CGRectMake(7, (rowHeight - selection.height) / 2, selection.width, selection.height));
  noteView_->setFrame(
      CGRectMake(left, top, panelWidth, NewNoteView::heightForNoteViewWithInfo(info, panelWidth, type)));
  noteView_->configNoteViewWithInfo(info, panelWidth, type);
}
