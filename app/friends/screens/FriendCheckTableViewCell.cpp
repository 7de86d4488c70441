/*
 * Draws one friend request and passes taps on it to the list through a weak delegate. The
 * constructor builds the subviews once, setDataInfo fills them and decides which are hidden, and
 * layoutSubviews places them by text width and by what is hidden, so visibility has to be settled
 * before layout. The request is shared with the list: an answer is written into it before the list
 * is told. heightFor is static because the table asks for heights without having a cell.
 */
#include "app/friends/screens/FriendCheckTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/contacts/screens/PersonRowParts.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/friends/data/records/FriendCheckInfo.h"
#include "app/friends/screens/FriendRowParts.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/core/Format.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace friend_check_row_detail {

// Left edge of the texts. The message width w - 75 in layoutSubviews is this 65 plus a margin of
// 10 at the right, and heightFor has the 65 written out, so a change here has to reach both.
constexpr CGFloat kCheckRowTextLeft = 65;

// The 10 by 10 frame is a placeholder; layoutSubviews sets the real one.
std::shared_ptr<UILabel> checkRowLabel(double fontSize, const UIColor& color) {
  return FriendRowParts::label(CGRectMake(0, 0, 10, 10), fontSize, color);
}

std::shared_ptr<UIButton> checkRowButton(const char* title, const UIColor& color) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(CGRectMake(0, 10, 50, 30));
  button->setTitle(std::string(title), UIControlStateNormal);
  button->setTitleColor(color, UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  // One device pixel: on a screen of scale 2 this is 0.5 point.
  button->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  button->layer().setBorderColor(UIColor::colorWithWhite(0.7));
  button->layer().setCornerRadius(4);
  return button;
}

CGFloat checkRowTextWidth(const std::string& text, double fontSize) {
  // Rounded up, as a label even a fraction narrower than its text would cut it off: 41.2 becomes
  // 42.
  return std::ceil(sizeWithFont(text, getDefaultFontWithSize(fontSize)).width);
}

}  // namespace friend_check_row_detail

FriendCheckTableViewCell::FriendCheckTableViewCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  using namespace friend_check_row_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  UIView& content = contentView();
  selectPic_ = std::make_shared<UIImageView>(CGRectMake(7, 18, 24, 24));
  selectPic_->setHidden(true);
  content.addSubview(selectPic_);
  headPic_ = FriendRowParts::avatar(1 / UIScreen::mainScreen().scale());
  content.addSubview(headPic_);

  nameLabel_ = checkRowLabel(16, UIColor::colorWithWhite(0.2));
  content.addSubview(nameLabel_);
  // dataInfo_ is read at the tap, not captured here, so a reused cell reports the request it shows
  // now.
  psView_ = FriendRowParts::badge([this] {
    if (auto owner = delegate.lock()) owner->didClickPital(dataInfo_);
  });
  content.addSubview(psView_);
  unitLabel_ = checkRowLabel(12, UIColor::colorWithWhite(0.6));
  content.addSubview(unitLabel_);
  infoTitleLabel_ = checkRowLabel(12, UIColor::colorWithWhite(0.6));
  content.addSubview(infoTitleLabel_);
  infoLabel_ = checkRowLabel(kMessageFontSize, UIColor::colorWithWhite(0.3));
  infoLabel_->setNumberOfLines(2);
  content.addSubview(infoLabel_);
  statusLabel_ = checkRowLabel(14, UIColor::colorWithWhite(0.6));
  statusLabel_->setTextAlignment(NSTextAlignmentRight);
  statusLabel_->setHidden(true);
  content.addSubview(statusLabel_);

  refuseButton_ = checkRowButton(kRefuseTitle, UIColor::colorWithWhite(0.5));
  refuseButton_->addTarget([this](UIControl&, UIEvent*) { refuse(); }, UIControlEventTouchUpInside, this);
  content.addSubview(refuseButton_);
  agreeButton_ = checkRowButton(kAgreeTitle, UIColor::colorWithRed(0, 0.6, 1));
  agreeButton_->addTarget([this](UIControl&, UIEvent*) { agree(); }, UIControlEventTouchUpInside, this);
  content.addSubview(agreeButton_);
}

FriendCheckTableViewCell::~FriendCheckTableViewCell() = default;

// Only a sent request that was answered replaces the message: for otherName "Li" and kAgreed the
// line is "Li同意了你的请求". Received requests and sent ones still waiting show their text, or "无" when
// it is empty.
std::string FriendCheckTableViewCell::messageLine(const FriendCheckInfo& request) {
  if (request.isSentByUser()) {
    if (request.status == FriendCheckInfo::kAgreed) return stringWithFormat(kAgreedYouFormat, request.otherName);
    if (request.status == FriendCheckInfo::kRefused) return stringWithFormat(kRefusedYouFormat, request.otherName);
  }
  return stringWithFormat(kMessageFormat, request.msg.empty() ? std::string(kNoMessage) : request.msg);
}

// The text wraps at the width less the 65 at the left: for a list 320 wide it is measured against
// 255, and a height of 14.3 gives 60 + 15 = 75.
double FriendCheckTableViewCell::heightFor(const FriendCheckInfo& request, double width) {
  const std::string text = stringWithFormat(kMessageFormat, request.msg.empty() ? std::string(kNoMessage) : request.msg);
  const CGSize size = sizeWithFont(text, getDefaultFontWithSize(kMessageFontSize), CGSizeMake(width - 65, 1000),
                                   NSLineBreakByWordWrapping);
  return kBaseHeight + std::ceil(size.height);
}

void FriendCheckTableViewCell::setDataInfo(std::shared_ptr<FriendCheckInfo> request, bool selectedMode) {
  dataInfo_ = std::move(request);
  isSelMode_ = selectedMode;
  if (!dataInfo_) return;
  const FriendCheckInfo& r = *dataInfo_;
  nameLabel_->setText(r.otherName);
  unitLabel_->setText(r.otherSchoolName);
  infoTitleLabel_->setText(r.insertTime.empty() ? "" : ContactsRowTexts::getTimeByGroupTimeForm(r.insertTime));
  infoLabel_->setText(messageLine(r));
  // Only the receiver can decide, so a request the user sent never shows the buttons. This and
  // `answered` exclude each other, which lets the state label and the "同意" button share one place.
  const bool waiting = !r.isSentByUser() && r.status == FriendCheckInfo::kWaiting;
  agreeButton_->setHidden(!waiting);
  refuseButton_->setHidden(!waiting);
  const bool answered = !r.isSentByUser() && (r.status == FriendCheckInfo::kAgreed || r.status == FriendCheckInfo::kRefused);
  statusLabel_->setHidden(!answered);
  // Agreed is tested first, so `answered` can only mean refused at that point. A sent request that
  // was agreed to gets the text too, but its label is hidden.
  statusLabel_->setText(r.status == FriendCheckInfo::kAgreed ? kAgreedText : answered ? kRefusedText : "");
  if (!psView_->showPersonCounts(TongInfoHelper::convertPersonTongInfo2PetalInfo(r.tongInfo), true)) psView_->setHidden(true);
  PersonInfo face;
  face.headUrl = r.headPic;
  // Stops the load of the request shown before; its picture could otherwise arrive late and land
  // on this row.
  cancelImageLoad(*headPic_);
  PersonRowParts::loadAvatar(*headPic_, face, false);
  // Needed because the frames depend on the texts and hidden flags just set.
  setNeedsLayout();
}

// Without a list or a request nothing happens, and the status is left alone: a change nobody sends
// on would show an answer the service never got.
void FriendCheckTableViewCell::answer(int64_t status) {
  auto owner = delegate.lock();
  if (!owner || !dataInfo_) return;
  dataInfo_->status = status;
  owner->didSendAnswer(dataInfo_);
}

void FriendCheckTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Cancelled before the placeholder is set, or a late picture could replace it.
  cancelImageLoad(*headPic_);
  headPic_->setImage(UIImage::imageNamed(PersonRowParts::kPlaceholderAvatar));
}

void FriendCheckTableViewCell::layoutSubviews() {
  using namespace friend_check_row_detail;
  UITableViewCell::layoutSubviews();
  psView_->takePersonalRanges();
  const CGFloat w = contentView().bounds().size.width;
  // Right limit of the name line, 5 short of what stands there. At a width of 320 it is 195 beside
  // the buttons, 255 beside the state label and 310 with neither.
  const CGFloat right = !agreeButton_->isHidden() ? w - 125 : statusLabel_->isHidden() ? w - 10 : w - 65;
  // The 40 is kept free for the gap and the badge. With a limit of 195 the name gets at most 195 -
  // 65 - 40 = 90; the floor of 0 prevents a negative width in a narrow cell.
  const CGFloat nameWidth = std::min(checkRowTextWidth(nameLabel_->text(), 16), std::max<CGFloat>(0, right - kCheckRowTextLeft - 40));
  nameLabel_->setFrame(CGRectMake(kCheckRowTextLeft, 10, nameWidth, 24));
  CGRect badge = psView_->frame();
  // The badge keeps its own size and is centred on the 24 high name line: 16 high, it starts at 10
  // + 4 = 14.
  psView_->setFrame(CGRectMake(kCheckRowTextLeft + nameWidth + 5, 10 + (24 - badge.size.height) / 2, badge.size.width,
                               badge.size.height));
  // Here 72 is held back for the time that follows, so a long unit name is cut before it pushes
  // the time away.
  const CGFloat unitWidth = std::min(checkRowTextWidth(unitLabel_->text(), 12), std::max<CGFloat>(0, right - kCheckRowTextLeft - 72));
  unitLabel_->setFrame(CGRectMake(kCheckRowTextLeft, 34, unitWidth, 16));
  // Without a unit the gap goes too, and the time starts at the left edge of the texts.
  infoTitleLabel_->setFrame(CGRectMake(kCheckRowTextLeft + unitWidth + (unitWidth > 0 ? 5 : 0), 34,
                                       checkRowTextWidth(infoTitleLabel_->text(), 12), 16));
  // The height limit of 32 goes with the label's two lines; a longer message is cut there.
  const CGSize message = sizeWithFont(infoLabel_->text(), infoLabel_->font(), CGSizeMake(w - 75, 32), NSLineBreakByWordWrapping);
  infoLabel_->setFrame(CGRectMake(kCheckRowTextLeft, 54, w - 75, std::ceil(message.height)));
  statusLabel_->setFrame(CGRectMake(w - 60, 10, 50, 24));
  // The buttons end 70 and 10 from the right edge, which leaves 10 between them.
  refuseButton_->setFrame(CGRectMake(w - 120, 10, 50, 30));
  agreeButton_->setFrame(CGRectMake(w - 60, 10, 50, 30));
}
