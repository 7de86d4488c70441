/*
 * Lays out an upload row and redraws its progress text from the stored size and fraction. Both
 * setters end in showProgress(), so they may be called in either order.
 */
#include "app/cloud/screens/contribute/ItemUploadCell.h"

#include "app/cloud/screens/contribute/ContributeChrome.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/CustomProgressView.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"

ItemUploadCell::ItemUploadCell(const std::string& reuseIdentifier, CGFloat width)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  name_ = std::make_shared<UILabel>(CGRectMake(10, 6, width - 80, 18));
  name_->setFont(getDefaultFontWithSize(14));
  name_->setTextColor(UIColor::colorWithWhite(0.2, 1));
  progressText_ = std::make_shared<UILabel>(CGRectMake(10, 25, width - 80, 14));
  progressText_->setFont(getDefaultFontWithSize(12));
  progressText_->setTextColor(UIColor::colorWithWhite(0.5, 1));
  bar_ = std::make_shared<CustomProgressView>(CGRectMake(10, 57 - 15 - 2, 240, 2));
  cancel_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel_->setFrame(CGRectMake(width - 60, 57 - 35, 50, 25));
  cancel_->setTitle(std::string("取消"), UIControlStateNormal);
  cancel_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  cancel_->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancel_->layer().setBorderColor(UIColor::lightGrayColor());
  cancel_->layer().setBorderWidth(1);
  cancel_->layer().setCornerRadius(1.5);
  cancel_->addTarget(
      [this](UIControl&, UIEvent*) {
        if (auto delegate = delegate_.lock()) delegate->cancelUpload(*this);
      },
      UIControlEventTouchUpInside);
  for (const auto& view : std::vector<std::shared_ptr<UIView>>{name_, progressText_, bar_, cancel_})
    contentView().addSubview(view);
}

void ItemUploadCell::setName(const std::string& name) { name_->setText(name); }

void ItemUploadCell::setItemTotalSize(int64_t bytes) {
  // Keeps a size already known when the new one is 0.
  if (bytes == 0) return;
  totalSize_ = bytes;
  showProgress();
}

void ItemUploadCell::setProgress(double fraction) {
  // Keeps the bar and the text within 0 to 100 %: 1.2 becomes 1.0.
  progress_ = std::clamp(fraction, 0.0, 1.0);
  bar_->setProgress(progress_);
  showProgress();
}

void ItemUploadCell::showProgress() {
  // The integer division drops a partial kilobyte. 10485760 bytes give 10.0, so a fraction of 0.25
  // reads "2.5M/10.0M(25%)". The percentage is cut, not rounded: 0.999 shows 99, and 100 appears
  // only at the full fraction.
  const double total = static_cast<double>(totalSize_ / 1024) / 1024.0;
  progressText_->setText(
      stringWithFormat(kProgressFormat, total * progress_, total, static_cast<int>(progress_ * 100)));
}
