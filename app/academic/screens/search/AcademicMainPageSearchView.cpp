#include "app/academic/screens/search/AcademicMainPageSearchView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace {
UIColor dropDownLineColor() { return UIColor::colorWithRGB255(178, 178, 178); }
UIColor dropDownGrey() { return UIColor::colorWithRGB255(102, 102, 102); }
}  // namespace

std::shared_ptr<AcademicMainPageSearchView> AcademicMainPageSearchView::create(CGRect frame) {
  auto view = std::make_shared<AcademicMainPageSearchView>(frame);
  view->table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(view));
  view->table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(view));
  return view;
}

AcademicMainPageSearchView::AcademicMainPageSearchView(CGRect frame) : UIView(frame) {
  const bool old = DeviceProfile::current().systemMajorVersion() < 7;
  const CGFloat w = frame.size.width, barHeight = old ? 44 : 64;
  const UIColor background = UIColor::colorWithRGB255(230, 233, 238);
  setBackgroundColor(background);
  topBar_ = std::make_shared<UIView>(CGRectMake(0, 0, w, barHeight));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  topBar_->setBackgroundColor(UIColor::colorWithPatternImage(
      UIImage::imageNamed(old ? "toolbar_banner_background.png" : "toolbar_banner_background_ios7.png")));
  auto line = std::make_shared<UIView>(CGRectMake(0, barHeight - 1, w, 1));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  line->setBackgroundColor(dropDownLineColor());
  topBar_->addSubview(line);
  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(w - 10 - 40, old ? 7 : 27, 40, 30));
  cancelButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  cancelButton_->setBackgroundColor(UIColor::clearColor());
  cancelButton_->setTitle("取消", UIControlStateNormal);
  cancelButton_->setTitleColor(dropDownGrey(), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancelButton_->layer().setBorderWidth(1);
  cancelButton_->layer().setBorderColor(dropDownGrey());
  cancelButton_->layer().setCornerRadius(1.5);
  cancelButton_->addTarget([this](UIControl&, UIEvent*) { cancelButtonDown(); }, UIControlEventTouchUpInside);
  topBar_->addSubview(cancelButton_);
  addSubview(topBar_);
  table_ = std::make_shared<UITableView>(CGRectMake(0, barHeight, w, tableHeight_));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  table_->setBackgroundColor(background);
  table_->setSeparatorColor(dropDownLineColor());
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 0, 0, 0));
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  addSubview(table_);
}

AcademicMainPageSearchView::~AcademicMainPageSearchView() = default;

void AcademicMainPageSearchView::setSearchRecordArray(std::vector<std::string> words) {
  words_ = std::move(words);
  table_->reloadData();
  table_->setContentOffset(CGPointMake(0, 0), false);
}

void AcademicMainPageSearchView::setSearchRecordTableHeight(float height) {
  tableHeight_ = height;
  CGRect frame = table_->frame();
  frame.size.height = height;
  table_->setFrame(frame);
}

void AcademicMainPageSearchView::cancelButtonDown() {
  UIView::animateWithDuration(
      kCancelFadeDuration, [this] { setAlpha(0); },
      [weak = std::weak_ptr<AcademicMainPageSearchView>(
           std::static_pointer_cast<AcademicMainPageSearchView>(shared_from_this()))](bool) {
        auto self = weak.lock();
        if (!self) return;
        if (auto d = self->delegate_.lock()) d->quitMainPageSearchView(true);
      });
}

int64_t AcademicMainPageSearchView::numberOfRowsInSection(UITableView&, int64_t) {
  return words_.empty() ? 0 : static_cast<int64_t>(words_.size()) + 1;
}

std::shared_ptr<UITableViewCell> AcademicMainPageSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  const bool wordRow = path.row < static_cast<int64_t>(words_.size());
  const char* identifier = wordRow ? kWordCellIdentifier : kClearCellIdentifier;
  auto cell = table.dequeueReusableCellWithIdentifier(identifier);
  const CGFloat w = table.bounds().size.width;
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, identifier);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    if (wordRow) {
      auto icon = std::make_shared<UIImageView>(UIImage::imageNamed("academic_search_record_cell_icon.png"));
      const CGSize size = icon->frame().size;
      icon->setFrame(CGRectMake(20, (40 - size.height) / 2, size.width, size.height));
      cell->contentView().addSubview(icon);
      cell->textLabel()->setFont(getDefaultFontWithSize(15));
      cell->textLabel()->setTextColor(UIColor::blackColor());
      auto image = UIImage::imageNamed("academic_search_record_cell_delete.png");
      const CGSize imageSize = image ? image->size() : CGSizeMake(15, 15);
      auto remove = UIButton::buttonWithType(UIButtonTypeCustom);
      remove->setFrame(CGRectMake(w - 20 - imageSize.width * 2, (40 - imageSize.height * 2) / 2, imageSize.width * 2,
                                  imageSize.height * 2));
      remove->setImage(image, UIControlStateNormal);
      remove->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
      remove->addTarget([this](UIControl& sender, UIEvent*) { cellDeleteButtonDown(sender); },
                        UIControlEventTouchUpInside);
      cell->contentView().addSubview(remove);
    } else {
      auto label = std::make_shared<UILabel>(CGRectMake(0, 0, w, 40));
      label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
      label->setTextAlignment(NSTextAlignmentCenter);
      label->setBackgroundColor(UIColor::clearColor());
      label->setFont(getDefaultFontWithSize(15));
      label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
      label->setText(kClearTitle);
      cell->contentView().addSubview(label);
      auto image = std::make_shared<UIImageView>(UIImage::imageNamed("academic_search_record_delete.png"));
      const CGSize size = image->frame().size;
      image->setFrame(CGRectMake(w / 2 - 80, (40 - size.height) / 2, size.width, size.height));
      cell->contentView().addSubview(image);
    }
  }
  cell->setTag(static_cast<long>(path.row));
  if (wordRow) cell->textLabel()->setText(words_[static_cast<size_t>(path.row)]);
  return cell;
}

void AcademicMainPageSearchView::cellDeleteButtonDown(UIView& button) {
  // The row that holds the button now, after any reuse.
  for (UIView* view = button.superview(); view; view = view->superview()) {
    if (auto* cell = dynamic_cast<UITableViewCell*>(view)) {
      const long row = cell->tag();
      if (row >= 0 && row < static_cast<long>(words_.size())) {
        const std::string word = words_[static_cast<size_t>(row)];
        if (auto d = delegate_.lock()) d->deleteCellRecord(word);
      }
      return;
    }
  }
}

void AcademicMainPageSearchView::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  auto d = delegate_.lock();
  if (!d) return;
  if (path.row < static_cast<int64_t>(words_.size())) d->cellSelectWithTitle(words_[static_cast<size_t>(path.row)]);
  else d->deleteSearchRecord();
}
