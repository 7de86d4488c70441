/*
 * Builds the row of one receiver, fills it and places its views by measured text widths. The owner
 * calls setDataInfo() for the texts and then setAvatar() for the photo, the friend button and the
 * petals; both ask for a layout, which ends in reSetSubViewFrame(). Taps go to the weakly held
 * delegate together with the reader in dataInfo_. prepareForReuse() blanks the texts and the photo
 * before the cell serves another row.
 */
#include "app/notices/screens/read/ReadCountTableCell.h"

#include "app/contacts/data/records/PersonTongInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/petal/screens/PetalStarView.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace read_count_cell_detail {

double readCountSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }
// One device pixel in points, for the thinnest visible line: 0.5 at scale 2, about 0.33 at scale
// 3.
double readCountPixel() { return 1.0 / UIScreen::mainScreen().scale(); }

// The frame is left at zero because reSetSubViewFrame() sets it once the text is known.
std::shared_ptr<UILabel> readCountLabel(double size, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

}  // namespace read_count_cell_detail

ReadCountTableCell::ReadCountTableCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  createPersonInfoView();
}

void ReadCountTableCell::createPersonInfoView() {
  using namespace read_count_cell_detail;
  UIView& content = contentView();
  head_ = std::make_shared<UIImageView>(CGRectMake(10, 10, 40, 40));
  head_->layer().setBorderWidth(0.5);
  head_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  head_->layer().setCornerRadius(6);
  // Without clipping, the picture would show past the rounded corners, and aspect fill would let a
  // picture that is not square spill over the frame.
  head_->setClipsToBounds(true);
  head_->setContentMode(UIViewContentModeScaleAspectFill);
  head_->setImage(UIImage::imageNamed(kHeadPlaceholder));
  content.addSubview(head_);
  nameLabel_ = readCountLabel(16, UIColor::colorWithRGB255(51, 51, 51));
  content.addSubview(nameLabel_);
  unitLabel_ = readCountLabel(12, UIColor::colorWithRGB255(153, 153, 153));
  content.addSubview(unitLabel_);
  timeLab_ = readCountLabel(12, UIColor::colorWithRGB255(179, 179, 179));
  content.addSubview(timeLab_);
  friend_ = UIButton::buttonWithType(UIButtonTypeCustom);
  friend_->setBackgroundColor(UIColor::clearColor());
  friend_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
  friend_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  friend_->titleLabel()->setFont(getDefaultFontWithSize(12));
  friend_->layer().setCornerRadius(4);
  friend_->layer().setBorderWidth(readCountPixel());
  friend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  // Hidden until setAvatar() has compared the reader with the current user.
  friend_->setHidden(true);
  // The cell owns the button, so the callback uses a plain this; a shared pointer would make a
  // cycle. dataInfo_ is read at the moment of the tap, so a reused cell reports the reader it
  // shows now. The petal callback below works the same way.
  friend_->addTarget([this](UIControl&, UIEvent*) {
    if (auto owner = delegate.lock()) owner->didAddOrCancelFriend(dataInfo_);
  }, UIControlEventTouchUpInside);
  content.addSubview(friend_);
  petal_ = std::make_shared<PetalStarView>(CGRectZero);
  petal_->setHidden(true);
  petal_->setPetalStarViewBack([this] {
    if (auto owner = delegate.lock()) owner->didClickPital(dataInfo_);
  });
  content.addSubview(petal_);
}

// Stores the choice and leaves the button alone; the next layout hides it.
void ReadCountTableCell::setTeacherJob(bool on) {
  teacherJob_ = on;
  setNeedsLayout();
}

void ReadCountTableCell::setDataInfo(const std::shared_ptr<NoticeReaderInfo>& info) {
  dataInfo_ = info;
  // A null reader is stored, so later taps pass null to the delegate, but the labels keep their
  // texts.
  if (!info) return;
  nameLabel_->setText(info->name);
  unitLabel_->setText(info->schoolName);
  // With no reading time the label is left as it is. It is blank then because prepareForReuse()
  // has emptied it, so a reused row does not show the time of an earlier reader.
  if (!info->readerTime.empty()) timeLab_->setText(NotificationAPI::getTimeForm(Json(info->readerTime)));
  setNeedsLayout();
}

// Needs setDataInfo() first and returns at once without a reader. It has to run again after
// attentioned changes, since title and colours are set nowhere else once the cell is built.
void ReadCountTableCell::setAvatar() {
  using namespace read_count_cell_detail;
  if (!dataInfo_) return;
  const NoticeReaderInfo& reader = *dataInfo_;
  if (reader.attentioned == 0) {
    friend_->setTitle(std::string(kAddFriendTitle), UIControlStateNormal);
    friend_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
    friend_->layer().setBorderColor(UIColor::colorWithRGB255(0, 153, 255));
  } else if (reader.attentioned == 1) {
    friend_->setTitle(std::string(kFriendTitle), UIControlStateNormal);
    friend_->setTitleColor(UIColor::colorWithRGB255(153, 153, 153), UIControlStateNormal);
    friend_->layer().setBorderColor(UIColor::colorWithRGB255(204, 204, 204));
  }
  // The user cannot befriend himself. The layout requested below comes later and hides the button
  // for teacherJob_ as well, so showing it here does not last in that mode.
  friend_->setHidden(reader.uid == BaseUserConfigInfo::getUserUID());
  head_->layer().setBorderWidth(readCountPixel());
  head_->setContentMode(UIViewContentModeScaleAspectFill);
  auto placeholder = UIImage::imageNamed(kHeadPlaceholder);
  if (!reader.pic.empty()) {
    const double scale = UIScreen::mainScreen().scale();
    const CGSize size = head_->frame().size;
    // The picture is asked for in pixels, not points: 40 points at scale 2 give 80 x 80. If no
    // sized address can be built, the reader's own address is used.
    const std::string sized = BaseAppConfigInfo::constructQMHeadPicUrl(reader.pic, static_cast<int>(size.width * scale),
                                                                       static_cast<int>(size.height * scale))
                                  .value_or(reader.pic);
    setImageWithURL(*head_, GlobalEncoder::URLEscapedAddress(sized), placeholder);
  } else {
    // A load still running for an earlier reader would otherwise finish later and replace the
    // placeholder.
    cancelImageLoad(*head_);
    head_->setImage(placeholder);
  }
  // The pointer may be null for a reader without petal data; the layout treats that case as 0
  // stars.
  petal_->showCounts(reader.tongInfo.get());
  setNeedsLayout();
}

void ReadCountTableCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  reSetSubViewFrame();
}

void ReadCountTableCell::reSetSubViewFrame() {
  using namespace read_count_cell_detail;
  // Frames are set for type 0 alone; views of another type keep the frames they were made with.
  if (cellType_ != 0) return;
  const double x = readCountSize(65, 60);
  head_->setFrame(CGRectMake(10, 10, 40, 40));
  const double unitWidth = TextMetrics::width(unitLabel_->text(), getDefaultFontWithSize(12), 16);
  unitLabel_->setFrame(CGRectMake(x, 34, unitWidth, 16));
  const double nameWidth = TextMetrics::width(nameLabel_->text(), getDefaultFontWithSize(16), 16);
  nameLabel_->setFrame(CGRectMake(x, 10, nameWidth, 24));
  const double timeWidth = TextMetrics::width(timeLab_->text(), getDefaultFontWithSize(12), 16) + 8;
  // The time follows the unit. With a 50-point unit on a large phone it starts at 65 + 50 + 6 =
  // 121; with no unit it moves to the left edge at 65, without the gap.
  timeLab_->setFrame(CGRectMake(unitWidth > 0 ? x + unitWidth + readCountSize(6, 4) : x, 34, timeWidth, 16));
  const CGRect area = bounds();
  if (teacherJob_) {
    friend_->setHidden(true);
  } else {
    // Leaves 20 points at the right and centres the button: a 320 x 60 row puts it at x 240, y 15.
    friend_->setFrame(CGRectMake(area.size.width - 20 - 60, (area.size.height - 30) / 2, 60, 30));
  }
  const double stars = dataInfo_ && dataInfo_->tongInfo ? dataInfo_->tongInfo->myStarCount : 0;
  // The badge starts where the name ends and grows with the stars: 3 stars give 3 * 15.6 + 31 =
  // 77.8 points, none gives 31.
  petal_->setFrame(CGRectMake(x + nameWidth, 10 - 5, stars * 15.6 + 31, 31));
}

void ReadCountTableCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Cancelled before the placeholder is set, so that the old row's photo cannot arrive in the new
  // row.
  cancelImageLoad(*head_);
  head_->setImage(UIImage::imageNamed(kHeadPlaceholder));
  nameLabel_->setText("");
  unitLabel_->setText("");
  timeLab_->setText("");
  friend_->setHidden(true);
}
