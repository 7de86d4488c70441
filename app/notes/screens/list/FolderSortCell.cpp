#include "app/notes/screens/list/FolderSortCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

FolderSortCell::FolderSortCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setShowsReorderControl(true);
  icon_ = std::make_shared<UIImageView>(CGRectZero);
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(16));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(icon_);
  contentView().addSubview(name_);
}

void FolderSortCell::configure(const NoteFileInfo& notebook) {
  icon_->setImage(UIImage::imageNamed(notebook.open > 0 ? NoteFileCell::kSharedIcon : NoteFileCell::kPrivateIcon));
  name_->setText(notebook.fileName);
  setNeedsLayout();
}

void FolderSortCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = bounds();
  if (UIView* control = editingControl()) control->setHidden(true);
  // The grip covers the whole row, so a drag anywhere moves it; its picture stays hidden.
  if (UIView* grip = reorderControl()) {
    grip->setFrame(area);
    grip->setHidden(true);
  }
  contentView().setFrame(area);
  const UIImagePtr image = icon_->image();
  const CGSize size = image ? image->size() : CGSizeMake(30, 30);
  icon_->setFrame(CGRectMake(10 + (55 - size.width) / 2, (area.size.height - size.height) / 2, size.width, size.height));
  const CGFloat x = CGRectGetMaxX(icon_->frame()) + 12;
  name_->setFrame(CGRectMake(x, (area.size.height - 25) / 2, area.size.width - x - 10, 25));
}
