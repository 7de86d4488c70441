/*
 * Shows one person in a list row and passes taps on the badge and the friend button to a weakly
 * held delegate. The constructor builds the subviews once and wires their taps; configCell then
 * fills them for each person, since a cell is reused, and asks for a new layout. layoutSubviews
 * computes the frames from the texts now in the labels and from the star count in info_, so a
 * change to either needs another layout pass.
 */
#include "app/notes/screens/praise/NotePraiseListCell.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/screens/NoteTool.h"
#include "app/group/data/records/NotePraiseListCellInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace note_praise_cell_detail {

double notePraiseSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

std::shared_ptr<UILabel> notePraiseLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace note_praise_cell_detail

NotePraiseListCell::NotePraiseListCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  using namespace note_praise_cell_detail;
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::colorWithRGB255(252, 252, 253));
  UIView& content = contentView();
  // One device pixel in points, for hairline borders: at scale 2 it is 0.5, at scale 3 about 0.33.
  const double pixel = 1.0 / UIScreen::mainScreen().scale();
  head_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 40, 40));
  head_->layer().setCornerRadius(6);
  head_->layer().setBorderWidth(pixel);
  head_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  head_->setContentMode(UIViewContentModeScaleAspectFill);
  head_->setClipsToBounds(true);
  head_->setImage(UIImage::imageNamed(kHeadPlaceholder));
  content.addSubview(head_);
  name_ = notePraiseLabel(16, UIColor::colorWithRGB255(51, 51, 51));
  content.addSubview(name_);
  unit_ = notePraiseLabel(12, UIColor::colorWithRGB255(153, 153, 153));
  content.addSubview(unit_);
  time_ = notePraiseLabel(notePraiseSize(14, 12), UIColor::colorWithRGB255(179, 179, 179));
  content.addSubview(time_);
  petal_ = std::make_shared<PetalStarView>(CGRectZero);
  petal_->setHidden(true);
  // The callback reads info_ when the tap comes, so a reused cell reports the person it shows now,
  // not the one it was first filled with.
  petal_->setPetalStarViewBack([this] {
    if (auto owner = delegate.lock()) owner->didPetalButtonPressed(info_);
  });
  content.addSubview(petal_);
  friend_ = UIButton::buttonWithType(UIButtonTypeCustom);
  friend_->setBackgroundColor(UIColor::clearColor());
  friend_->titleLabel()->setFont(getDefaultFontWithSize(12));
  friend_->layer().setCornerRadius(4);
  friend_->layer().setBorderWidth(pixel);
  friend_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) owner->didAddOrCancelFriend(info_);
  }, UIControlEventTouchUpInside);
  content.addSubview(friend_);
}

std::string NotePraiseListCell::getTimeForm(double milliseconds) {
  // The empty text also matters to layoutSubviews, which gives the time label no width and may
  // centre the name.
  if (milliseconds == 0) return "";
  return BaseApi::getTimeDateTimeForm(Json(milliseconds));
}

double NotePraiseListCell::getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight) {
  return NoteTool::getStringWidth(text, fontSize, fontBold, viewHeight);
}

void NotePraiseListCell::configCell(const std::shared_ptr<NotePraiseListCellInfo>& info) {
  // Stored before the null check: with null the old texts stay on screen, but taps hand null to
  // the delegate, which has to check for it.
  info_ = info;
  if (!info) return;
  name_->setText(info->name);
  unit_->setText(info->unit);
  time_->setText(getTimeForm(info->time));
  const bool own = info->ID == BaseUserConfigInfo::getUserUID();
  friend_->setHidden(own);
  // Both branches set title, title colour and border, because a reused cell still carries the look
  // of its previous person.
  if (info->attentioned) {
    friend_->setTitle(std::string(kFriendTitle), UIControlStateNormal);
    friend_->setTitleColor(UIColor::colorWithRGB255(153, 153, 153), UIControlStateNormal);
    friend_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  } else {
    friend_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
    friend_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
    friend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  }
  auto placeholder = UIImage::imageNamed(kHeadPlaceholder);
  if (!info->headPic.empty()) {
    // The picture is asked for in device pixels: 40 points at scale 3 make 120. If no sized
    // address can be built, the plain one is used.
    const int pixels = static_cast<int>(40 * UIScreen::mainScreen().scale());
    const std::string sized = BaseAppConfigInfo::constructQMHeadPicUrl(info->headPic, pixels, pixels).value_or(info->headPic);
    setImageWithURL(*head_, GlobalEncoder::URLEscapedAddress(sized), placeholder);
  } else {
    // A reused cell may still be loading the previous person's picture; without the cancel it
    // could arrive late and replace the placeholder.
    cancelImageLoad(*head_);
    head_->setImage(placeholder);
  }
  const auto& petal = info->petalInfo;
  // The badge needs both counts and the app's flower setting. Counts often arrive after the row is
  // first shown, so it may be configured again later.
  petal_->setHidden(!(petal && BaseAppConfigInfo::hasFlowerConfig()));
  if (petal) petal_->setCounts(*petal);
  setNeedsLayout();
}

void NotePraiseListCell::layoutSubviews() {
  using namespace note_praise_cell_detail;
  UITableViewCell::layoutSubviews();
  const double width = bounds().size.width;
  const double height = bounds().size.height;
  const double x0 = notePraiseSize(65, 60);
  const double timeFont = notePraiseSize(14, 12);
  const std::string timeText = time_->text();
  // The time is measured first because the name and the unit both give way to it.
  const double tw = getStringWidth(timeText, timeFont, false, 16);
  const double stars = info_ && info_->petalInfo ? info_->petalInfo->starCount : 0;
  // Each star adds 15.6 points to a base of 31, so 3 stars make 77.8. The base is kept free even
  // without petal data.
  const double badge = stars * 15.6 + 31;
  // What the name may take once the other parts have their room. With width 375, large sizes, a
  // time 80 wide and 3 stars: 375 - 65 - 10 - 85 - 15 - 93.4 = 106.6. On a narrow row this can go
  // below zero, hence the max with 0 in the next step.
  const double nameLimit = width - x0 - 10 - (tw + 5) - notePraiseSize(15, 10) - (badge + 15.6);
  const double nameWidth = std::max(0.0, std::min(getStringWidth(name_->text(), 16, false, 24), nameLimit));
  const bool hasUnit = !unit_->text().empty();
  const bool hasTime = !timeText.empty();
  // With no second line the 24-point name starts at 18, which centres it at 30 in a 60-point row.
  const double nameY = !hasUnit && !hasTime ? 18 : 10;
  name_->setFrame(CGRectMake(x0, nameY, nameWidth, 24));
  // Keeps the unit and the time clear of the friend button, which is 60 wide and ends 20 from the
  // right edge. With width 375, x0 65 and a time 80 wide this leaves 130.
  const double unitLimit = width - 60 - 20 - 10 - (tw + 5) - 5 - x0;
  const double unitWidth = hasUnit ? std::max(0.0, std::min(getStringWidth(unit_->text(), 12, false, 16), unitLimit)) : 0;
  unit_->setFrame(CGRectMake(x0, 34, unitWidth, 16));
  time_->setFrame(CGRectMake(hasUnit ? x0 + unitWidth + 5 : x0, 34, hasTime ? tw + 5 : 0, 16));
  petal_->setFrame(CGRectMake(x0 + nameWidth, nameY - 4, badge, 31));
  friend_->setFrame(CGRectMake(width - 80, (height - 30) / 2, 60, 30));
}
