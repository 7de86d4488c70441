#include "platform/system/detail/ImagePickerAlbumsScreen.h"

#include "platform/core/Format.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/system/detail/ImagePickerGridScreen.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"

namespace image_picker_albums_screen {

constexpr CGFloat kPosterSide = 54;

}  // namespace image_picker_albums_screen

ImagePickerAlbumsScreen::ImagePickerAlbumsScreen(std::weak_ptr<UIImagePickerController> picker,
                                                 bool opensSavedPhotos)
    : picker_(std::move(picker)), opensSavedPhotos_(opensSavedPhotos) {}

void ImagePickerAlbumsScreen::viewDidLoad() {
  setTitle(kTitle);
  std::weak_ptr<UIImagePickerController> picker = picker_;
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withSystemItem(
      UIBarButtonSystemItemCancel, [picker](UIBarButtonItem&) { if (auto p = picker.lock()) p->cancel(); }));
  // Under the status and navigation bars, as the table starts at the screen's top.
  const CGFloat top = UINavigationController::kStatusBarHeight + UINavigationBar::kHeight;
  tableView()->setContentInset(UIEdgeInsetsMake(top, 0, 0, 0));
  tableView()->setContentOffset(CGPointMake(0, -top));
  const auto shared = picker_.lock();
  const bool photosOnly = !shared || shared->filtersPhotosOnly();
  std::weak_ptr<ImagePickerAlbumsScreen> weak =
      std::static_pointer_cast<ImagePickerAlbumsScreen>(sharedController());
  library_->enumerateGroupsWithTypes(
      ALAssetsGroupAll,
      [weak, photosOnly](const ALAssetsGroupPtr& group, bool&) {
        auto self = weak.lock();
        if (!self) return;
        if (!group) {
          self->groups_ = std::move(self->listing_);
          self->listing_.clear();
          self->tableView()->reloadData();
          if (self->opensSavedPhotos_ && !self->groups_.empty() &&
              self->groups_.front()->type() == ALAssetsGroupSavedPhotos)
            self->openAlbum(0, false);
          return;
        }
        group->setAssetsFilter(photosOnly ? ALAssetsFilter::allPhotos() : ALAssetsFilter::allAssets());
        // Empty albums are left out; saved photos always show.
        if (group->numberOfAssets() > 0 || group->type() == ALAssetsGroupSavedPhotos) self->listing_.push_back(group);
      },
      [weak](const NSError& error) {
        if (auto self = weak.lock()) self->showDenied(error);
      });
}

void ImagePickerAlbumsScreen::showDenied(const NSError& error) {
  const CGRect bounds = tableView()->bounds();
  auto notice = std::make_shared<UIView>(bounds);
  auto title = std::make_shared<UILabel>(CGRectMake(20, bounds.size.height / 2 - 70, bounds.size.width - 40, 50));
  title->setText(kDeniedTitle);
  title->setNumberOfLines(2);
  title->setTextAlignment(NSTextAlignmentCenter);
  title->setFont(UIFont::systemFontOfSize(17));
  title->setTextColor(UIColor::colorWithWhite(0.4, 1));
  auto reason = std::make_shared<UILabel>(CGRectMake(20, bounds.size.height / 2 - 14, bounds.size.width - 40, 60));
  reason->setText(error.localizedDescription);
  reason->setNumberOfLines(3);
  reason->setTextAlignment(NSTextAlignmentCenter);
  reason->setFont(UIFont::systemFontOfSize(14));
  reason->setTextColor(UIColor::colorWithWhite(0.5, 1));
  notice->addSubview(title);
  notice->addSubview(reason);
  tableView()->setBackgroundView(notice);
}

int64_t ImagePickerAlbumsScreen::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(groups_.size());
}

std::shared_ptr<UITableViewCell> ImagePickerAlbumsScreen::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier("album");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, "album");
  const ALAssetsGroupPtr& group = groups_.at(static_cast<size_t>(indexPath.row));
  cell->textLabel()->setText(group->name());
  cell->detailTextLabel()->setText(stringWithFormat("%ld", group->numberOfAssets()));
  UIImagePtr poster = group->posterImage();
  if (poster) {
    poster = UIImage::imageWithImage(*poster, poster->pixelWidth() / image_picker_albums_screen::kPosterSide,
                                     UIImageOrientationUp);
  } else {
    poster = UIImage::imageWithPixelSize(static_cast<int>(image_picker_albums_screen::kPosterSide),
                                         static_cast<int>(image_picker_albums_screen::kPosterSide));
  }
  cell->imageView()->setImage(poster);
  cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  return cell;
}

void ImagePickerAlbumsScreen::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  openAlbum(static_cast<size_t>(indexPath.row), true);
}

void ImagePickerAlbumsScreen::openAlbum(size_t index, bool animated) {
  auto picker = picker_.lock();
  if (!picker || index >= groups_.size()) return;
  picker->pushViewController(std::make_shared<ImagePickerGridScreen>(picker_, groups_[index]), animated);
}
