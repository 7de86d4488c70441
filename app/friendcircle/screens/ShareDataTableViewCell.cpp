/*
 * Draws one shared resource as a row: cover, name with action, time and title. `create` builds the
 * subviews once, `setShareDataInfo` fills them for a record and calls `place`, and
 * `layoutSubviews` calls `place` again whenever the size changes. The name is made tappable by an
 * invisible button laid over the label, which is rebuilt for each record because its width depends
 * on the name. `prepareForReuse` stops the cover load and returns the row to its empty look before
 * the next record arrives.
 */
#include "app/friendcircle/screens/ShareDataTableViewCell.h"

#include <cmath>

#include "app/focus/data/records/ShareDataInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// Asks the current default font on each call, so row positions follow the font in use instead of a
// fixed line height.
double shareDataLine(double size) { return getDefaultFontWithSize(size)->lineHeight(); }
const UIColor kShareDataCoverGrey = UIColor::colorWithRGB255(226, 226, 226);

}  // namespace

std::shared_ptr<ShareDataTableViewCell> ShareDataTableViewCell::create(const std::string& reuseIdentifier) {
  // The subviews exist only after `build`, and the accessors and `place` dereference them, so
  // cells have to be made through this function and not by the constructor alone.
  auto cell = std::make_shared<ShareDataTableViewCell>(reuseIdentifier);
  cell->build();
  return cell;
}

ShareDataTableViewCell::ShareDataTableViewCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {}

ShareDataTableViewCell::~ShareDataTableViewCell() = default;

// The markers become whole pixels: at scale 2 they turn into 190 and 152, at scale 3 into 285 and
// 228. An address without the markers comes back unchanged.
std::string ShareDataTableViewCell::coverAddress(const std::string& url) {
  const double scale = UIScreen::mainScreen().scale();
  std::string address = Strings::replaceAll(url, "{WIDTH}", stringWithFormat("%ld", static_cast<long>(scale * 95)));
  return Strings::replaceAll(address, "{HEIGHT}", stringWithFormat("%ld", static_cast<long>(scale * 76)));
}

void ShareDataTableViewCell::build() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  logo_ = std::make_shared<UIImageView>(CGRectZero);
  logo_->setBackgroundColor(kShareDataCoverGrey);
  logo_->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  // One physical pixel, for example 0.5 points at scale 2.
  logo_->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  logo_->layer().setCornerRadius(5);
  // Without clipping the picture would be drawn over the rounded corners.
  logo_->setClipsToBounds(true);
  // Nearly centred in the 45-point cover: 11 points before it, 22 for itself and 12 after.
  placeholder_ = std::make_shared<UIImageView>(CGRectMake(11, 11, 22, 22));
  placeholder_->setBackgroundColor(UIColor::clearColor());
  placeholder_->setContentMode(UIViewContentModeScaleAspectFit);
  placeholder_->setImage(UIImage::imageNamed(kPlaceholderImage));
  logo_->addSubview(placeholder_);
  contentView().addSubview(logo_);
  user_ = std::make_shared<UILabel>(CGRectZero);
  // Labels ignore touches by default, and the name button placed inside this one would then
  // receive none.
  user_->setUserInteractionEnabled(true);
  contentView().addSubview(user_);
  time_ = std::make_shared<UILabel>(CGRectZero);
  time_->setFont(getDefaultFontWithSize(12));
  time_->setTextColor(UIColor::colorWithRGB255(179, 179, 179));
  time_->setTextAlignment(NSTextAlignmentRight);
  contentView().addSubview(time_);
  brief_ = std::make_shared<UILabel>(CGRectZero);
  brief_->setFont(getDefaultFontWithSize(16));
  brief_->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  contentView().addSubview(brief_);
}

void ShareDataTableViewCell::place() {
  // The content view can still have no width when a record is set before the first layout pass;
  // the cell's own width stands in until then.
  const double W = contentView().bounds().size.width > 0 ? contentView().bounds().size.width : bounds().size.width;
  const double H = kHeight, l14 = shareDataLine(14), l12 = shareDataLine(12), l16 = shareDataLine(16);
  // With a height of 75 the 45-point cover spans 15 to 60, and the texts line up with those two
  // edges.
  logo_->setFrame(CGRectMake(10, (H - 45) / 2, 45, 45));
  if (!logo_->image()) placeholder_->setFrame(CGRectMake(11, 11, 22, 22));
  // The name and action are measured together at size 14 although the action is drawn at 12, so
  // the label comes out slightly wider than its text and does not cut it off. With no record the
  // text is empty.
  const std::string whole = info_ ? stringWithFormat("%@ %@", info_->userName, info_->actionStr) : "";
  const double w = std::ceil(TextMetrics::width(whole, getDefaultFontWithSize(14), l14 + 10));
  // Starts 5 points above the cover and is 10 taller than the line. The label centres its text
  // vertically, so the text itself begins level with the cover at 15, while the name button gets a
  // taller touch area.
  user_->setFrame(CGRectMake(65, (H - 45) / 2 - 5, w, l14 + 10));
  const double t = std::ceil(TextMetrics::width(time_->text(), getDefaultFontWithSize(12), l12));
  // Right-aligned with a 10-point margin. The top works out as 15 + l14 - l12, so the time ends at
  // 15 + l14, the same bottom edge as the name's line.
  time_->setFrame(CGRectMake(W - t - 10, (H - 45) / 2 - 5 + l14 + 10 - l12 - 5, t, l12));
  // Ends at 60, level with the bottom of the cover. The 75 taken from the width is the 65 before
  // the text and a 10-point right margin.
  brief_->setFrame(CGRectMake(65, (H - 45) / 2 + 45 - l16, W - 75, l16));
}

void ShareDataTableViewCell::setShareDataInfo(std::shared_ptr<ShareDataInfo> info) {
  info_ = std::move(info);
  // The button of the previous record has that name's width, so it goes before a new one is added;
  // otherwise buttons would pile up on a cell that is filled repeatedly.
  if (auto* old = user_->viewWithTag(kNameButtonTag)) old->removeFromSuperview();
  // A null record leaves the labels and the cover as they are.
  if (!info_) return;
  const ShareDataInfo& item = *info_;
  const std::string name = stringWithFormat("%@ ", item.userName);
  const std::string text = stringWithFormat("%@%@", name, item.actionStr);
  NSMutableAttributedString styled(text);
  // Attribute ranges count UTF-16 units, not bytes. For the name "小明" plus its trailing space this
  // is 3, so the blue range is 0 to 3 and the action starts at 3; in bytes it would be 7 and
  // colour the wrong characters.
  const size_t nameUnits = Strings::utf16Length(name);
  if (!item.userName.empty()) {
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(14), NSMakeRange(0, nameUnits));
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 102, 204), NSMakeRange(0, nameUnits));
  }
  if (!item.actionStr.empty()) {
    const NSRange action = NSMakeRange(nameUnits, Strings::utf16Length(item.actionStr));
    styled.addAttribute(NSFontAttributeName, getDefaultFontWithSize(12), action);
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(179, 179, 179), action);
  }
  user_->setAttributedText(styled);
  const double l14 = shareDataLine(14);
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setTag(kNameButtonTag);
  // Covers only the name and its trailing space, so a tap on the action text does not open the
  // person.
  button->setFrame(
      CGRectMake(0, 0, std::ceil(TextMetrics::width(name, getDefaultFontWithSize(14), l14 + 10)), l14 + 10));
  // The cell owns the label, the label the button and the button this closure; a strong pointer
  // here would close the circle and keep the cell alive for good.
  std::weak_ptr<ShareDataTableViewCell> weak = std::static_pointer_cast<ShareDataTableViewCell>(sharedView());
  button->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell) return;
    // Reads the record at the time of the tap, so the delegate receives whatever the cell shows
    // then.
    if (auto delegate = cell->delegate_.lock()) delegate->openUserResInShareDataTableViewCell(cell->info_);
  }, UIControlEventTouchUpInside);
  user_->addSubview(button);
  time_->setText(BaseApi::getTimeDateTimeForm(Json(item.dataTime)));
  brief_->setText(item.dataTitle);
  // Back to the waiting look before the new cover is asked for, since the cell may have shown a
  // loaded cover until now.
  placeholder_->setHidden(false);
  logo_->setBackgroundColor(kShareDataCoverGrey);
  // Has to follow the text changes, because the widths of the name and time labels are measured
  // from the new values.
  place();
  // No address: nothing is asked and the placeholder stays.
  if (item.dataCoverUrl.empty()) return;
  // The callback may run after the cell is gone, so it holds both image views weakly and touches
  // only those that still exist.
  std::weak_ptr<UIImageView> cover = logo_;
  std::weak_ptr<UIImageView> mark = placeholder_;
  setImageWithURL(*logo_, GlobalEncoder::URLEscapedAddress(coverAddress(item.dataCoverUrl)), nullptr, 0,
                  [cover, mark](auto&&...) {
                    if (auto shown = mark.lock()) shown->setHidden(true);
                    if (auto view = cover.lock()) view->setBackgroundColor(UIColor::clearColor());
                  });
}

void ShareDataTableViewCell::prepareForReuse() {
  UITableViewCell::prepareForReuse();
  // Cancelled before the image is cleared, so that a late answer for the old record does not put
  // its cover into the next row.
  cancelImageLoad(*logo_);
  logo_->setImage(nullptr);
  placeholder_->setHidden(false);
  logo_->setBackgroundColor(kShareDataCoverGrey);
  if (auto* old = user_->viewWithTag(kNameButtonTag)) old->removeFromSuperview();
  user_->setText("");
  time_->setText("");
  brief_->setText("");
}

void ShareDataTableViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Repeats the placement with the final width, since the time and title depend on it.
  place();
}
