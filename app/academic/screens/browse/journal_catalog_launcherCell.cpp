/*
 * Draws one issue as a centred button and passes a tap on to the cell's delegate. The constructor
 * sets up the button without a frame, which layoutSubviews supplies once the cell has a size.
 */
#include "app/academic/screens/browse/journal_catalog_launcherCell.h"

#include "app/academic/data/records/journal_info.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

namespace {

constexpr CGFloat kIssueButtonWidth = 80;
constexpr CGFloat kIssueButtonHeight = 31;

}  // namespace

journal_catalog_launcherCell::journal_catalog_launcherCell(CGRect frame, std::shared_ptr<journal_info> info,
                                                           std::string title, int32_t type)
    : QMLauncherCell(frame), info_(std::move(info)), title_(std::move(title)), type_(type) {
  button_ = UIButton::buttonWithType(UIButtonTypeCustom);
  button_->setBackgroundImage(UIImage::imageNamed("online_resource_issue_button.png"), UIControlStateNormal);
  button_->setTitle(title_, UIControlStateNormal);
  button_->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  button_->setTitleColor(UIColor::darkGrayColor(), UIControlStateHighlighted);
  button_->titleLabel()->setFont(getDefaultFontWithSize(12));
  button_->titleLabel()->setNumberOfLines(1);
  // No shared pointer to the cell can be had inside its constructor, so the target holds a bare
  // this and relies on the button not outliving the cell.
  button_->addTarget([this](UIControl&, UIEvent*) { click_button(); }, UIControlEventTouchUpInside);
  addSubview(button_);
}

journal_catalog_launcherCell::~journal_catalog_launcherCell() = default;

// In a cell of 100 by 51 the button lands at x (100 - 80) / 2 = 10 and y (51 - 31) / 2 = 10.
void journal_catalog_launcherCell::layoutSubviews() {
  const CGSize size = bounds().size;
  button_->setFrame(CGRectMake((size.width - kIssueButtonWidth) / 2, (size.height - kIssueButtonHeight) / 2,
                               kIssueButtonWidth, kIssueButtonHeight));
}

void journal_catalog_launcherCell::click_button() {
  // The std::any holds a shared pointer to journal_info; a receiver has to cast to exactly that
  // type. Without a delegate the tap does nothing.
  if (auto cellDelegate = delegate()) cellDelegate->cell_selected(std::any(info_), type_);
}
