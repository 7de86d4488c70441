/*
 * Builds the picture tiles and stores each one's address at the same position in a second vector.
 * Tiles are added first, then one load call asks for all their thumbnails through a shared set of
 * requests. That set is cancelled on destruction and when a reused row takes its tiles out.
 */
#include "app/notices/screens/page/PageDetailPictures.h"

#include <algorithm>
#include <utility>

#include "app/group/screens/widgets/GroupImageView.h"
#include "app/group/screens/widgets/TopicThumbnails.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"

PageDetailPictures::PageDetailPictures() : requests_(std::make_unique<TopicThumbnailRequests>()) {}

PageDetailPictures::~PageDetailPictures() { cancel(); }

GroupImageView& PageDetailPictures::add(UIView& parent, CGRect frame, const std::string& address,
                                        std::weak_ptr<GroupImageViewDelegate> delegate) {
  auto view = GroupImageView::create(frame);
  view->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
  // One device pixel: at a screen scale of 2 the border is 0.5 points wide.
  view->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
  view->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
  view->setClipsToBounds(true);
  view->setContentMode(UIViewContentModeScaleAspectFill);
  view->setDeletingEnabled(false);
  // Taken before the tile is pushed, so the tag is its position: 0 for the first tile, 2 for the
  // third.
  view->setTag(static_cast<long>(views_.size()));
  view->setGroupImageViewDelegate(std::move(delegate));
  parent.addSubview(view);
  views_.push_back(view);
  addresses_.push_back(address);
  return *view;
}

void PageDetailPictures::load(const std::function<std::string(const std::string&)>& thumbnail) {
  for (size_t n = 0; n < views_.size() && n < addresses_.size(); ++n)
    requests_->load(*views_[n], thumbnail ? thumbnail(addresses_[n]) : addresses_[n]);
}

void PageDetailPictures::cancel() {
  if (requests_) requests_->cancelAll();
}

// Leaves running requests alone, unlike takeOut.
void PageDetailPictures::forget() {
  views_.clear();
  addresses_.clear();
}

void PageDetailPictures::takeOut() {
  cancel();
  GroupImageView::removeAll(views_);
}

bool PageDetailPictures::holds(const GroupImageView& view) const {
  return std::any_of(views_.begin(), views_.end(), [&](const auto& shown) { return shown.get() == &view; });
}
