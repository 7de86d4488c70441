/*
 * Builds one notebook row of the picker and fills it from a notebook record. The constructor
 * creates the subviews once, with their fonts, colours and fixed images, and configCellWithInfo
 * then sets the frames and contents for the record at hand. The record is kept in the cell, so a
 * tap on the selection button can hand it to the delegate.
 */
#include "app/notes/screens/picker/NewNoteBookCell.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/screens/list/NoteFileCell.h"
#include "app/notes/screens/picker/NewNoteCell.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteSelectionRequest.h"
#include "platform/core/Format.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

// Labels and image views start with empty frames, so nothing is laid out until configCellWithInfo
// has run.
NewNoteBookCell::NewNoteBookCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  selectButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  selectButton_->setImage(UIImage::imageNamed(NewNoteCell::kUnselectedImage), UIControlStateNormal);
  selectButton_->setImage(UIImage::imageNamed(NewNoteCell::kSelectedImage), UIControlStateSelected);
  // The handler reads info_ at the time of the tap, so a reused cell reports its current record.
  // It does not switch the button's selected state itself; that is taken from the record at the
  // next configuration.
  selectButton_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) owner->newNoteBookCellDidSelected(info_);
  }, UIControlEventTouchUpInside);
  contentView().addSubview(selectButton_);
  icon_ = std::make_shared<UIImageView>(CGRectZero);
  contentView().addSubview(icon_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setFont(getDefaultFontWithSize(15));
  title_->setTextColor(UIColor::darkTextColor());
  contentView().addSubview(title_);
  subtitle_ = std::make_shared<UILabel>(CGRectZero);
  subtitle_->setFont(getDefaultFontWithSize(12));
  subtitle_->setTextColor(UIColor::colorWithRGB255(142, 142, 142));
  contentView().addSubview(subtitle_);
  count_ = std::make_shared<UILabel>(CGRectZero);
  count_->setFont(getDefaultFontWithSize(12));
  count_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  count_->setTextAlignment(NSTextAlignmentRight);
  contentView().addSubview(count_);
  arrow_ = std::make_shared<UIImageView>(CGRectZero);
  arrow_->setImage(UIImage::imageNamed(kArrowImage));
  contentView().addSubview(arrow_);
}

// Can run again on a reused cell, as it resets each frame and text. A null record gives an empty
// name, a count of 0 and the private icon and text.
void NewNoteBookCell::configCellWithInfo(const std::shared_ptr<NoteFileInfo>& info, double cellWidth,
                                         bool isSelectedModel) {
  info_ = info;
  const double height = heightForCell();
  auto unselected = UIImage::imageNamed(NewNoteCell::kUnselectedImage);
  // The unselected image sizes the button in both states, with 22 by 22 points if it can't be
  // loaded.
  const CGSize selection = unselected ? unselected->size() : CGSizeMake(22, 22);
  selectButton_->setHidden(!isSelectedModel);
  selectButton_->setSelected(info && info->isSelected);
  selectButton_->setFrame(CGRectMake(7, (height - selection.height) / 2, selection.width, selection.height));
  const int32_t open = info ? info->open : 0;
  icon_->setImage(UIImage::imageNamed(open < 1 ? NoteFileCell::kPrivateIcon : NoteFileCell::kSharedIcon));
  const CGSize iconSize = icon_->image() ? icon_->image()->size() : CGSizeMake(30, 30);
  // With the button shown, the icon starts 10 points after its right edge: a 22-point button ends
  // at 29, the icon begins at 39.
  const double iconX = isSelectedModel ? selection.width + 17 : 12;
  const double iconY = (height - iconSize.height) / 2;
  icon_->setFrame(CGRectMake(iconX, iconY, iconSize.width, iconSize.height));
  const CGSize arrowSize = arrow_->image() ? arrow_->image()->size() : CGSizeMake(8, 13);
  arrow_->setFrame(CGRectMake(cellWidth - 7 - arrowSize.width, (height - arrowSize.height) / 2, arrowSize.width,
                              arrowSize.height));
  // Laid out from the right edge: at width 320 with an 8-point arrow, the arrow starts at 305 and
  // the count at 258.
  const double countX = arrow_->frame().origin.x - 7 - 40;
  count_->setFrame(CGRectMake(countX, (height - 20) / 2, 40, 20));
  count_->setText(stringWithFormat("%td", info ? NewNoteTool::getNoteCountWithNoteBookCid(info->fileCid) : 0));
  const double textX = iconX + iconSize.width + 8;
  const double titleLine = title_->font()->lineHeight();
  title_->setFrame(CGRectMake(textX, iconY - 4, countX - 10 - textX, titleLine));
  if (info && info->atrributedFileName && info->atrributedFileName->length() > 0) {
    title_->setAttributedText(*info->atrributedFileName);
  } else {
    // Clears the highlighted name an earlier record may have left before the plain one is set.
    title_->setAttributedText(std::nullopt);
    title_->setText(info ? info->fileName : "");
  }
  const double subtitleLine = subtitle_->font()->lineHeight();
  // The subtitle's bottom lies 4 points below the icon, mirroring the title's top 4 points above
  // it.
  subtitle_->setFrame(CGRectMake(textX, iconY + iconSize.height + 4 - subtitleLine, countX - 10 - textX, subtitleLine));
  subtitle_->setText(open < 1 ? NoteFileCell::kPrivateText
                              : open == NoteFileInfo::kFriendsAndUnit ? NoteFileCell::kFriendsAndUnitText
                                                                      : NoteFileCell::kFriendsText);
}
