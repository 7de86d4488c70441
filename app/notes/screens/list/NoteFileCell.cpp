/*
 * Draws one list row for either a notebook or a subject group and puts a rename and delete menu
 * behind it. A configure call fills the shared icon and labels and requests layout, and
 * layoutSubviews then places them from the current bounds. Opening and closing pass through the
 * owner's showOperateMenu and hideOperateMenu callbacks, so the owner has to set both for swipes
 * to work. The pin action edits the NoteFileInfo it shares with the owner and stores it before
 * reporting.
 */
#include "app/notes/screens/list/NoteFileCell.h"

#include <cstdlib>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

const char* NoteFileCell::scopeIcon(int32_t open) { return open == NoteFileInfo::kPrivate ? kPrivateIcon : kSharedIcon; }

// Any value other than the two tested reads as friends, so a new scope needs its own branch here.
const char* NoteFileCell::scopeText(int32_t open) {
  if (open == NoteFileInfo::kFriendsAndUnit) return kFriendsAndUnitText;
  return open == NoteFileInfo::kPrivate ? kPrivateText : kFriendsText;
}

// The menu lambdas look up the callbacks at tap time, so the owner may assign them after
// construction; an unset one makes the tap do nothing.
NoteFileCell::NoteFileCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier),
      menu_(*this, kMenuWidth, {kRenameTitle, UIColor::orangeColor(), [this] { if (renameActionBlock) renameActionBlock(); }},
            {kDeleteTitle, UIColor::redColor(), [this] { if (deleteActionBlock) deleteActionBlock(); }}) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  icon_ = std::make_shared<UIImageView>(CGRectZero);
  arrow_ = std::make_shared<UIImageView>(CGRectZero);
  arrow_->setImage(UIImage::imageNamed("note_dir_next.png"));
  name_ = std::make_shared<UILabel>(CGRectZero);
  name_->setFont(getDefaultFontWithSize(15));
  name_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  scope_ = std::make_shared<UILabel>(CGRectZero);
  scope_->setFont(getDefaultFontWithSize(12));
  scope_->setTextColor(UIColor::colorWithRGB255(142, 142, 142));
  count_ = std::make_shared<UILabel>(CGRectZero);
  count_->setFont(getDefaultFontWithSize(12));
  count_->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  count_->setTextAlignment(NSTextAlignmentRight);
  for (const std::shared_ptr<UIView>& part : std::vector<std::shared_ptr<UIView>>{icon_, arrow_, name_, scope_, count_})
    menu_.front().addSubview(part);
}

// A null notebook leaves the row showing its previous content.
void NoteFileCell::configureNoteFileCell(const std::shared_ptr<NoteFileInfo>& notebook) {
  if (!notebook) return;
  fileInfo_ = notebook;
  icon_->setImage(UIImage::imageNamed(scopeIcon(notebook->open)));
  scope_->setText(scopeText(notebook->open));
  // Rows are reused, so styled text from the last notebook is cleared before the plain name is
  // set; a non-empty attributed name then takes precedence.
  name_->setAttributedText(std::nullopt);
  name_->setText(notebook->fileName);
  if (notebook->atrributedFileName && notebook->atrributedFileName->length() > 0)
    name_->setAttributedText(*notebook->atrributedFileName);
  // The count is queried from the database on every configure, so it is current as of that call
  // and costs a lookup per row shown.
  count_->setText(stringWithFormat("%ld", static_cast<long>(NoteSqlite().selectNoteInfoCount(notebook->fileCid))));
  setNeedsLayout();
}

void NoteFileCell::configureSubjectGroupCell(const GroupInfo& group) {
  icon_->setImage(UIImage::imageNamed(kGroupIcon));
  name_->setAttributedText(std::nullopt);
  name_->setText(group.groupName);
  scope_->setText(Strings::replaceAll(kGroupMembersFormat, "%td", std::to_string(group.groupMemberCount)));
  count_->setText(std::to_string(group.groupTopicCount));
  setNeedsLayout();
}

void NoteFileCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGRect area = contentView().bounds();
  const CGFloat height = area.size.height;
  menu_.layout(area);
  // The private icon's size serves every row, whichever icon is shown, so the text starts at the
  // same x throughout.
  const UIImagePtr privateIcon = UIImage::imageNamed(kPrivateIcon);
  const CGSize iconSize = privateIcon ? privateIcon->size() : CGSizeMake(30, 30);
  const CGRect icon = CGRectMake(12, (height - iconSize.height) / 2, iconSize.width, iconSize.height);
  icon_->setFrame(icon);
  const UIImagePtr arrow = arrow_->image();
  const CGSize arrowSize = arrow ? arrow->size() : CGSizeMake(8, 13);
  const CGFloat arrowX = area.size.width - 12 - arrowSize.width;
  arrow_->setFrame(CGRectMake(arrowX, (height - arrowSize.height) / 2, arrowSize.width, arrowSize.height));
  count_->setFrame(CGRectMake(arrowX - 50, (height - 20) / 2, 50, 20));
  const CGFloat textX = CGRectGetMaxX(icon) + 8;
  // With a 320-point width, a 30-point icon and an 8-point arrow, arrowX is 300, the count spans
  // 250 to 300, and the text runs from 50 for 200 points.
  const CGFloat textWidth = arrowX - 50 - textX;
  const CGFloat nameHeight = name_->font()->lineHeight();
  const CGFloat scopeHeight = scope_->font()->lineHeight();
  // The name starts 4 points above the icon and the scope line ends 4 points below it.
  name_->setFrame(CGRectMake(textX, icon.origin.y - 4, textWidth, nameHeight));
  scope_->setFrame(CGRectMake(textX, CGRectGetMaxY(icon) + 4 - scopeHeight, textWidth, scopeHeight));
}

// The owner can veto opening by returning false.
void NoteFileCell::swipeLeftAction() {
  if (!showOperateMenu || !showOperateMenu()) return;
  menu_.open();
}

void NoteFileCell::swipeRightAction() {
  if (!hideOperateMenu) return;
  hideOperateMenu();
  // The owner is told even when the menu is already closed; only the slide depends on it being
  // open.
  if (menu_.isOpen()) menu_.slide(0);
}

void NoteFileCell::closeOperateMenu() { swipeRightAction(); }

bool NoteFileCell::openSwipeActions() {
  swipeLeftAction();
  // Reports the actual state, so a veto comes back as false unless the menu was already open.
  return menu_.isOpen();
}

void NoteFileCell::closeSwipeActions(bool) {
  // Checking first spares the owner a hide callback when nothing is open.
  if (menu_.isOpen()) swipeRightAction();
}

bool NoteFileCell::showsSwipeActions() const { return menu_.isOpen(); }

void NoteFileCell::setTopBtnAction() {
  if (!fileInfo_) return;
  // A value of 1 becomes 0 and anything else becomes 1.
  fileInfo_->top = fileInfo_->top == 1 ? 0 : 1;
  fileInfo_->state = 1;
  fileInfo_->time = std::strtoll(NoteTool::getSystemTimeStamp().c_str(), nullptr, 10);
  // Saved before the callback, so an owner that reloads from the database there runs after the
  // update call.
  NoteSqlite().updateNoteFileInfo(*fileInfo_);
  if (setTopActionBlock) setTopActionBlock(fileInfo_);
}
