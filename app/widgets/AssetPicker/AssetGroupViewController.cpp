/*
 * Lists the photo library's albums and opens the asset grid for one of them. viewDidLoad starts
 * two enumerations whose callbacks fill groups_; the end of each reloads the table, and the first
 * end also opens the first album by itself. A tapped row takes the same route to the grid. The
 * library and the display options are copied to the grid when it is created, so later changes to
 * these fields do not reach a grid already open.
 */
#include "app/widgets/AssetPicker/AssetGroupViewController.h"

#include <mutex>
#include <string>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/AssetPicker/AssetViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Format.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"

namespace {

std::string groupText(const std::string& key) { return AssetPickerResources::text(key); }

// The label gets its final size here, wrapped at 304 points and at most five lines, because the
// notice view reads the frame's size and does not measure the text.
std::shared_ptr<UILabel> noticeLabel(const std::string& text, CGFloat size, const UIColor& color) {
  auto label = std::make_shared<UILabel>();
  label->setText(text);
  label->setFont(getDefaultFontWithSize(size));
  label->setTextColor(color);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setNumberOfLines(5);
  label->setPreferredMaxLayoutWidth(304);
  label->sizeToFit();
  return label;
}

// A notice behind the list: its views stacked top to bottom with the standard gap,
// each centred horizontally, the stack centred in the view.
class AssetGroupNoticeView : public UIView {
 public:
  static constexpr CGFloat kGap = 8;
  explicit AssetGroupNoticeView(std::vector<std::shared_ptr<UIView>> stack) : stack_(std::move(stack)) {
    setBackgroundColor(UIColor::clearColor());
    for (const auto& view : stack_) addSubview(view);
  }
  void layoutSubviews() override {
    CGFloat height = 0;
    for (const auto& view : stack_) height += view->frame().size.height;
    // The test keeps an empty stack from computing 0 - 1 in an unsigned type, which would give a
    // huge height.
    height += kGap * static_cast<CGFloat>(stack_.size() > 0 ? stack_.size() - 1 : 0);
    const CGSize size = bounds().size;
    // Views 60, 20 and 40 points high take 120 plus two gaps of 8, so 136; in a height of 480 the
    // first starts at 172 and the second at 172 + 60 + 8 = 240.
    CGFloat y = (size.height - height) / 2;
    for (const auto& view : stack_) {
      const CGSize own = view->frame().size;
      view->setFrame(CGRectMake((size.width - own.width) / 2, y, own.width, own.height));
      y += own.height + kGap;
    }
  }

 private:
  std::vector<std::shared_ptr<UIView>> stack_;
};

}  // namespace

// --- AssetGroupViewCell ---

void AssetGroupViewCell::bind(const ALAssetsGroupPtr& group) {
  group_ = group;
  UIImagePtr poster = group->posterImage();
  // An album of videos only has no poster: a grey square keeps the row's place.
  if (!poster) poster = UIImage::imageWithPixelSize(static_cast<int>(kPosterSide), static_cast<int>(kPosterSide));
  imageView()->setBackgroundColor(UIColor::colorWithWhite(0.88));
  imageView()->setImage(poster);
  imageView()->setContentMode(UIViewContentModeScaleAspectFill);
  // Aspect fill lets a poster that is not square spill over its frame; clipping cuts it back to
  // the square.
  imageView()->setClipsToBounds(true);
  textLabel()->setText(group->name());
  textLabel()->setFont(getDefaultFontWithSize(17));
  detailTextLabel()->setText(stringWithFormat("%ld", group->numberOfAssets()));
  detailTextLabel()->setFont(getDefaultFontWithSize(14));
  setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  // A reused cell may keep its size and so get no layout pass of its own; this asks for one, so
  // that the frames are set again for the new contents.
  setNeedsLayout();
}

std::string AssetGroupViewCell::accessibilityLabel() const {
  if (!group_) return {};
  return group_->name() + stringWithFormat(groupText("%ld 张照片"), group_->numberOfAssets());
}

void AssetGroupViewCell::layoutSubviews() {
  // The base class must lay out first: the code below corrects the frames it sets, and would be
  // overwritten in the other order.
  UITableViewCell::layoutSubviews();
  // The poster takes a 78-point square; the texts move to its right.
  const CGRect image = imageView()->frame();
  imageView()->setFrame(CGRectMake(image.origin.x, 6, kPosterSide, kPosterSide));
  const CGFloat x = image.origin.x + kPosterSide + 12;
  for (UILabel* label : {textLabel(), detailTextLabel()}) {
    const CGRect frame = label->frame();
    // The right edge stays where the base class put it: with the image at 15, x is 15 + 78 + 12 =
    // 105, and a label ending at 300 becomes 195 wide. A label ending left of x gets width 0
    // instead of a negative one.
    label->setFrame(CGRectMake(x, frame.origin.y, std::max<CGFloat>(0, CGRectGetMaxX(frame) - x), frame.size.height));
  }
}

// --- AssetGroupViewController ---

// One library per app home: after a change of home (a test's, a new start's) the
// next caller gets a library of the new home.
ALAssetsLibraryPtr AssetGroupViewController::defaultAssetsLibrary() {
  static std::mutex mutex;
  static std::string home;
  static ALAssetsLibraryPtr library;
  // The lock covers both the test and the replacement, so two threads cannot each create a library
  // for the same home. Callers that still hold the previous library keep it alive.
  const std::lock_guard lock(mutex);
  if (!library || home != AppHome::path()) {
    home = AppHome::path();
    library = std::make_shared<ALAssetsLibrary>();
  }
  return library;
}

AssetGroupViewController::AssetGroupViewController() : UITableViewController(UITableViewStylePlain) {
  setPreferredContentSize(CGSizeMake(320, 480));
}

AssetGroupViewController::~AssetGroupViewController() = default;

AssetPickerController* AssetGroupViewController::picker() const {
  // Gives null both without a navigation controller and inside one of another class, so callers
  // test the result.
  return dynamic_cast<AssetPickerController*>(navigationController());
}

void AssetGroupViewController::viewDidLoad() {
  // Views: rows of 90 points without separators, below the navigation bar.
  tableView()->setRowHeight(kRowHeight);
  tableView()->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  const CGFloat top = UINavigationController::kStatusBarHeight + UINavigationBar::kHeight;
  tableView()->setContentInset(UIEdgeInsetsMake(top, 0, 0, 0));
  // The inset alone need not move the content, so the offset is set to match and the first row
  // starts just below the bars.
  tableView()->setContentOffset(CGPointMake(0, -top));
  // Buttons.
  AssetPickerController* p = picker();
  if (!p || p->showCancelButton()) {
    // The button belongs to this controller's navigation item, so a strong reference in its
    // handler would form a cycle and keep the controller alive.
    std::weak_ptr<AssetGroupViewController> weak =
        std::static_pointer_cast<AssetGroupViewController>(sharedController());
    navigationItem().setRightBarButtonItem(
        UIBarButtonItem::withTitle(groupText("取消"), UIBarButtonItemStylePlain, [weak](UIBarButtonItem&) {
          if (auto self = weak.lock()) self->dismiss();
        }));
  }
  setTitle(groupText("照片"));
  setupGroup();
}

void AssetGroupViewController::setupGroup() {
  // A library assigned before the view loads is kept; the shared one is just the fallback.
  if (!assetsLibrary) assetsLibrary = defaultAssetsLibrary();
  groups_.clear();
  // The callbacks compare their number with the current one: once a second call has started
  // listing 2, late groups of listing 1 are dropped instead of being mixed into the cleared list.
  const uint64_t listing = ++listing_;
  std::weak_ptr<AssetGroupViewController> weak =
      std::static_pointer_cast<AssetGroupViewController>(sharedController());
  auto each = [weak, listing](const ALAssetsGroupPtr& group, bool&) {
    auto self = weak.lock();
    if (!self || self->listing_ != listing) return;
    // A null group is the library's sign that one enumeration has ended; with two enumerations,
    // enumerationEnded can run twice for a listing.
    if (group) self->addGroup(group);
    else self->enumerationEnded();
  };
  auto failure = [weak, listing](const NSError&) {
    auto self = weak.lock();
    if (self && self->listing_ == listing) self->showNotAllowed();
  };
  // The order of the two calls matters, since the group at index 0 is the one that opens by itself
  // and the one that may carry the camera item.
  assetsLibrary->enumerateGroupsWithTypes(kSavedPhotosTypes, each, failure);
  assetsLibrary->enumerateGroupsWithTypes(kOtherTypes, each, failure);
}

void AssetGroupViewController::addGroup(const ALAssetsGroupPtr& group) {
  AssetPickerController* p = picker();
  // The filter must be set before the count is read, because numberOfAssets counts just what
  // passes it: an album of videos counts 0 under a photos filter and is left out unless the picker
  // shows empty groups.
  group->setAssetsFilter(p ? p->assetsFilter() : ALAssetsFilter::allAssets());
  if (group->numberOfAssets() > 0 || (p && p->showEmptyGroups())) groups_.push_back(group);
}

void AssetGroupViewController::enumerationEnded() {
  if (!autoOpened_) {
    // Set even when no group has been found, so just the first ending can open an album, and a
    // later listing does not push a grid over the list again.
    autoOpened_ = true;
    if (!groups_.empty()) toggleAssetViewControllerWithGroupIndex(0, false);
  }
  reloadData();
}

void AssetGroupViewController::reloadData() {
  if (groups_.empty()) showNoAssets();
  else tableView()->setBackgroundView(nullptr);
  tableView()->reloadData();
}

// Either enumeration can fail and lead here; a second call simply replaces the notice with an
// equal one.
void AssetGroupViewController::showNotAllowed() {
  setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
  setTitle("");
  const UIColor grey = UIColor::colorWithRGB255(129, 136, 148);
  auto padlock = std::make_shared<UIImageView>(AssetPickerResources::image("AssetsPickerLocked.png"));
  auto title = noticeLabel(groupText("此应用无法使用您的照片或视频。"), 17, grey);
  auto message = noticeLabel(groupText("你可以在「隐私设置」中启用存取。"), 14, grey);
  tableView()->setBackgroundView(std::make_shared<AssetGroupNoticeView>(
      std::vector<std::shared_ptr<UIView>>{padlock, title, message}));
}

void AssetGroupViewController::showNoAssets() {
  setEdgesForExtendedLayout(UIRectEdgeLeft | UIRectEdgeBottom | UIRectEdgeRight);
  const UIColor grey = UIColor::colorWithWhite(0.6);
  auto title = noticeLabel(groupText("没有照片或视频。"), 26, grey);
  auto message = noticeLabel(groupText("您可以使用 iTunes 将照片和视频\n同步到 iPhone。"), 18, grey);
  tableView()->setBackgroundView(
      std::make_shared<AssetGroupNoticeView>(std::vector<std::shared_ptr<UIView>>{title, message}));
}

int64_t AssetGroupViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(groups_.size());
}

std::shared_ptr<UITableViewCell> AssetGroupViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<AssetGroupViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // The cast gives null for an empty reuse queue as well as for a cell of another class; both
  // cases get a new cell.
  if (!cell) cell = std::make_shared<AssetGroupViewCell>(UITableViewCellStyleSubtitle, kCellIdentifier);
  // at() throws if the table asks for a row that groups_ no longer has, instead of reading past
  // its end.
  cell->bind(groups_.at(static_cast<size_t>(indexPath.row)));
  return cell;
}

void AssetGroupViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  toggleAssetViewControllerWithGroupIndex(indexPath.row, true);
}

void AssetGroupViewController::toggleAssetViewControllerWithGroupIndex(int64_t index, bool animated) {
  AssetPickerController* p = picker();
  // Without a picker there is no stack to push on and no selection to pass along, so the call does
  // nothing, as with an index outside the list.
  if (!p || index < 0 || index >= static_cast<int64_t>(groups_.size())) return;
  auto grid = std::make_shared<AssetViewController>(selectedImageUrlArray, false);
  grid->assetsGroup = groups_[static_cast<size_t>(index)];
  grid->assetsLibrary = assetsLibrary;
  grid->needShowPreview = needShowPreviewInAssetGroup;
  grid->columnCounts = fixedColumnCountsInAssetGroup;
  // Negative indexes have already been turned away, so this leaves the camera item to the first
  // album alone.
  grid->containCamera = containCamera && index <= 0;
  grid->cameraInFirst = cameraInFirst;
  grid->selectViewMode = selectViewMode;
  grid->lastArray = p->indexPathsForSelectedItems();
  p->pushViewController(grid, animated);
}

void AssetGroupViewController::dismiss() {
  AssetPickerController* p = picker();
  if (!p) return;
  // The delegate may let go of the picker during its callback; this reference keeps it alive until
  // dismissPicker has returned.
  auto keep = p->sharedController();
  if (auto delegate = p->delegate()) delegate->assetPickerControllerDidCancel(*p);
  p->dismissPicker();
}

unsigned AssetGroupViewController::supportedInterfaceOrientations() const {
  return UIInterfaceOrientationMaskAllButUpsideDown;
}
