#include "app/forwarding/screens/JoinedNoteView.h"

#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

JoinedNoteView::JoinedNoteView(CGRect frame) : TransmitRowContentView(frame) {
  auto image = UIImage::imageNamed(kPrivateIcon);
  iconSize_ = image ? image->size() : CGSizeMake(20, 20);
  const double W = frame.size.width, H = frame.size.height;
  const double iconX = (55 - iconSize_.width) / 2 + 10;
  icon_ = std::make_shared<UIImageView>(CGRectMake(iconX, (H - iconSize_.height) / 2, iconSize_.width, iconSize_.height));
  icon_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  iconName_ = kPrivateIcon;
  icon_->setImage(image);
  addSubview(icon_);
  const double titleX = iconX + iconSize_.width + 15;
  title_ = std::make_shared<UILabel>(CGRectMake(titleX, 0, W - titleX - 15, H));
  title_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  title_->setTextColor(UIColor::colorWithRed(0.2, 0.2, 0.2));
  title_->setFont(UIFont::systemFontOfSize(17));
  title_->setTextAlignment(NSTextAlignmentLeft);
  title_->setBackgroundColor(UIColor::clearColor());
  addSubview(title_);
}

void JoinedNoteView::setIcon(const std::string& name) {
  iconName_ = name;
  icon_->setImage(UIImage::imageNamed(name));
}

void JoinedNoteView::reSetContents(const TransmitDestination& destination) {
  const auto* book = std::get_if<std::shared_ptr<NoteFileInfo>>(&destination);
  notebook_ = book ? *book : nullptr;
  if (notebook_) {
    if (notebook_->open == 0 && !notebook_->fileCid.empty()) setIcon(kPrivateIcon);
    else if (notebook_->open >= 1) setIcon(kSharedIcon);
    title_->setText(notebook_->fileName);
  }
  reSetSubviewsFrame();
}

void JoinedNoteView::cleanContents() {
  notebook_.reset();
  setIcon(kPrivateIcon);
  title_->setText("");
}

void JoinedNoteView::reSetSubviewsFrame() {
  const double W = bounds().size.width, H = bounds().size.height, left = contentViewLeftOffset();
  const double iw = iconSize_.width, ih = iconSize_.height;
  if (notebook_ && notebook_->fileCid.empty()) {
    icon_->setFrame(CGRectZero);
    title_->setFrame(CGRectMake(left, 0, W, H));
    return;
  }
  icon_->setFrame(CGRectMake(left, (H - ih) / 2, iw, ih));
  title_->setFrame(CGRectMake(2 * left + iw, 0, W - ((55 - iw) / 2 + 10 + iw + 15) - 15, H));
}
