/*
 * Fills a table-based thumbnail grid from an asset group and turns taps, preview answers and
 * camera shots into changes of one selection. The first appearance fixes the column layout and
 * starts the enumeration, whose closing null asset adds the camera item, merges earlier picks and
 * reloads the table. Each later change runs the same path: update the selection, publish it to the
 * picker, tell the delegate, then refresh the title or the badge. Limits, filter and delegate come
 * from the picker found through the navigation controller, so the grid also has to cope with
 * having none.
 */
#include "app/widgets/AssetPicker/AssetViewController.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/AssetPicker/AssetGroupViewController.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "platform/core/Format.h"
#include "platform/system/ALAssetRepresentation.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"

namespace {

const UIColor kGridGrey = UIColor::colorWithWhite(0.2);
const UIColor kGridBlue = UIColor::colorWithRed(0, 0.6, 1);

// The Chinese strings are lookup keys. Some carry %ld conversions that are filled afterwards, so a
// translated text must keep the same conversions in the same order, such as photos before videos
// in the mixed count.
std::string gridText(const std::string& key) { return AssetPickerResources::text(key); }

}  // namespace

// The camera lives and dies with the grid (no one else holds it), so its host may ask
// the grid itself.
AssetViewController::AssetViewController(std::vector<AssetPickerEntry> selectedEntries, bool bottomBarHidden)
    : selection_(std::move(selectedEntries)), bottomBarHidden_(bottomBarHidden) {
  // The library goes through a callback that returns a reference because assetsLibrary is assigned
  // after construction; a copy taken here would miss it. messages_ can be passed already, since
  // its default initializer runs before this body.
  camera_ = std::make_shared<AssetGridCamera>(AssetGridCamera::Host{
      [this](const std::shared_ptr<UIViewController>& camera) { presentViewController(camera, true); },
      [this]() -> ALAssetsLibraryPtr& { return assetsLibrary; },
      [this](const std::string& url) { selection_.addShotURL(url); },
      [this](const ALAssetPtr& asset) { insertShotAsset(asset); }, messages_});
  table_ = std::make_shared<UITableView>();
  // The spacings chosen here feed the column count, row height and centring of the automatic
  // layout. With a fixed column count, viewWillAppear() replaces both insets and spacings.
  const bool landscape = UIInterfaceOrientationIsLandscape(UIApplication::sharedApplication().statusBarOrientation());
  if (landscape) {
    table_->setContentInset(UIEdgeInsetsMake(4, 2, 0, 2));
    interitemSpacing_ = lineSpacing_ = 3;
  } else {
    table_->setContentInset(UIEdgeInsetsMake(4, 0, 0, 0));
    interitemSpacing_ = lineSpacing_ = 2;
  }
  setEdgesForExtendedLayout(UIRectEdgeNone);
  setPreferredContentSize(CGSizeMake(320, 480));
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
}

AssetViewController::~AssetViewController() = default;

AssetPickerController* AssetViewController::picker() const {
  // Gives null when there is no navigation controller or when it is of another type. Callers test
  // for that and either do nothing or fall back to a default such as kDefaultMaximum.
  return dynamic_cast<AssetPickerController*>(navigationController());
}

// --- Building ---

void AssetViewController::viewDidLoad() {
  // The table needs a shared pointer to the grid, which is why the wiring happens here and not in
  // the constructor, where no shared_ptr owns the object yet.
  auto self = std::static_pointer_cast<AssetViewController>(sharedController());
  table_->setDataSource(self);
  table_->setDelegate(self);
  view()->addSubview(table_);
  setupViews();
  setupNavigationButtons();
  messages_->install(*view());
  if (!bottomBarHidden_) createAssetViewBottomBar();
}

// The navigation bar lies over the screen's top, so the grid starts below it and
// ends on the bottom bar.
void AssetViewController::setupViews() {
  const CGSize size = view()->bounds().size;
  const CGFloat bar = bottomBarHidden_ ? 0 : kBarHeight;
  table_->setFrame(CGRectMake(0, 0, size.width, size.height - bar));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  UIEdgeInsets insets = table_->contentInset();
  // Adds to the inset from the constructor, so its 4 point gap above the first row is kept below
  // the bars.
  insets.top += UINavigationController::kStatusBarHeight + UINavigationBar::kHeight;
  table_->setContentInset(insets);
  table_->setBackgroundColor(UIColor::whiteColor());
  view()->setBackgroundColor(UIColor::whiteColor());
}

void AssetViewController::setupNavigationButtons() {
  // The navigation item belongs to this controller and stores the closure. A strong pointer in it
  // would make the grid keep itself alive.
  std::weak_ptr<AssetViewController> weak = std::static_pointer_cast<AssetViewController>(sharedController());
  // With a bottom bar, finishing has its own button there and this one cancels. Without the bar,
  // this is the button that finishes.
  if (!bottomBarHidden_) {
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        gridText("取消"), UIBarButtonItemStylePlain, [weak](UIBarButtonItem&) {
          if (auto self = weak.lock()) self->cancelPickingAssets();
        }));
  } else {
    navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle(
        gridText("完成"), UIBarButtonItemStylePlain, [weak](UIBarButtonItem&) {
          if (auto self = weak.lock()) self->finishPickingAssets();
        }));
  }
}

void AssetViewController::createAssetViewBottomBar() {
  const CGSize size = view()->bounds().size;
  bottomBar_ = std::make_shared<UIView>(CGRectMake(0, size.height - kBarHeight, size.width, kBarHeight));
  // The flexible top margin keeps the bar at the lower edge when the view's height changes.
  bottomBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  if (UIImagePtr band = UIImage::imageNamed("bottom_toolbar_bg.png"))
    bottomBar_->setBackgroundColor(UIColor::colorWithPatternImage(band));
  else
    bottomBar_->setBackgroundColor(UIColor::colorWithWhite(0.96));
  auto self = std::static_pointer_cast<AssetViewController>(sharedController());
  auto button = [&](CGRect frame, long tag, const std::string& title) {
    auto b = std::make_shared<UIButton>(frame);
    b->setTag(tag);
    b->setBackgroundColor(UIColor::clearColor());
    b->setTitle(gridText(title), UIControlStateNormal);
    b->titleLabel()->setFont(getDefaultFontWithSize(14));
    b->setTitleColor(kGridGrey, UIControlStateNormal);
    // Both buttons start disabled; setSelectedCountWithSelectedIndexPaths() enables them once
    // something is selected.
    b->setEnabled(false);
    bottomBar_->addSubview(b);
    return b;
  };
  previewButton_ = button(CGRectMake(7, 2, 45, 40), kPreviewButtonTag, "预览");
  previewButton_->addTarget(self, &AssetViewController::botPreviewAction, UIControlEventTouchUpInside);
  // On a 320 point wide bar the button spans 268 to 313, which leaves the same 7 points at the
  // right as the preview button has at the left. The flexible left margin holds that distance when
  // the width changes.
  doneButton_ = button(CGRectMake(size.width - 52, 2, 45, 40), kDoneButtonTag, "完成");
  doneButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  doneButton_->addTarget(self, &AssetViewController::botDoneSelAction, UIControlEventTouchUpInside);
  badge_ = AssetPickerResources::selectionBadge(size.width, kBadgeTag);
  badge_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  bottomBar_->addSubview(badge_);
  view()->addSubview(bottomBar_);
}

void AssetViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Layout and enumeration run for the first appearance only. Coming back from a pushed preview
  // must not enumerate again, as that would rebuild the items and scroll the grid.
  if (appeared_) return;
  appeared_ = true;
  const CGFloat width = view()->bounds().size.width;
  if (columnCounts < 1) {
    // Each column takes a thumbnail plus one gap: a width of 320 with spacing 2 gives 320 / 80 = 4
    // columns. The lower bound of 1 keeps a very narrow view from ending with no columns, which
    // countRow() treats as a layout not yet made.
    columns_ = std::max<long>(1, static_cast<long>(std::floor(width / (interitemSpacing_ + kAutomaticSide))));
    thumbnailSize_ = CGSizeMake(kAutomaticSide, kAutomaticSide);
  } else {
    // The side margins of a fixed layout come from the offset of 4 passed to bind(), so the
    // horizontal insets are cleared to avoid counting them twice.
    UIEdgeInsets insets = table_->contentInset();
    insets.left = insets.right = insets.bottom = 0;
    insets.top = UINavigationController::kStatusBarHeight + UINavigationBar::kHeight;
    table_->setContentInset(insets);
    interitemSpacing_ = lineSpacing_ = 4;
    columns_ = columnCounts;
    // n columns need n + 1 gaps of 4, counting both outer margins. For 3 columns on 320 points
    // that is (320 - 16) / 3, about 101.3 per side.
    const CGFloat side = (width - 4 * static_cast<CGFloat>(columns_ + 1)) / static_cast<CGFloat>(columns_);
    thumbnailSize_ = CGSizeMake(side, side);
  }
  setupAssets();
}

void AssetViewController::setupAssets() {
  // The album name has to be set before the enumeration. With the bottom bar hidden, preselected
  // assets found there replace the title with the selection count, and setting the name later
  // would overwrite it.
  if (assetsGroup) setTitle(assetsGroup->name());
  photos_ = videos_ = 0;
  assets_.clear();
  reloadGroupAssetsWithDissmessDone(false);
}

// --- Enumeration ---

void AssetViewController::reloadGroupAssetsWithDissmessDone(bool dismissDone) {
  photos_ = videos_ = 0;
  assets_.clear();
  if (!assetsGroup) {
    finishEnumeration(dismissDone);
    return;
  }
  assetsGroup->enumerateAssetsUsingBlock([this, dismissDone](const ALAssetPtr& asset, long, bool&) {
    // The group signals the end of its enumeration with a null asset, so the closing work belongs
    // here and not after the enumerate call, which may return before the assets arrive.
    if (!asset) {
      finishEnumeration(dismissDone);
      return;
    }
    AssetGridItem item{asset, nullptr};
    // The camera item is not in the list yet at this point. Inserting at the front reverses the
    // group's order: A, B, C become C, B, A, and finishEnumeration() then puts the camera before
    // C. Otherwise the result is A, B, C, camera.
    if (containCamera && cameraInFirst) assets_.insert(assets_.begin(), item);
    else assets_.push_back(item);
    if (asset->isVideo()) ++videos_;
    else ++photos_;
    // Preselected assets go through initSelectAsset(), which leaves the delegate out because the
    // user did not pick them. The removal below runs for every asset, whatever this call answered.
    if (selection_.addSelectedInThisGroupURL(asset)) initSelectAsset(asset);
    selection_.removeSelectedInThisGroupURL(asset);
  });
}

void AssetViewController::finishEnumeration(bool dismissDone) {
  if (assets_.empty() && !containCamera) {
    table_->reloadData();
    return;
  }
  if (containCamera) {
    AssetGridItem camera{nullptr, getCameraImage()};
    if (cameraInFirst) {
      assets_.insert(assets_.begin(), camera);
    } else {
      assets_.push_back(camera);
      // The reload must come before the scroll, because tableViewScrollToRow() checks the row
      // against the count the table reports.
      table_->reloadData();
      tableViewScrollToRow(countRow(), false);
    }
    if (dismissDone) camera_->dismissCameraView();
  }
  if (!lastArray.empty()) {
    // These picks are added to the selection directly, not through didSelectWithAsset(), so the
    // title or badge has to be refreshed here and the picker is informed by the publishSelection()
    // call that follows.
    selection_.addSelectedWithLastArray(lastArray);
    setTitleWithSelectedIndexPaths();
  }
  publishSelection();
  table_->reloadData();
  tableViewScrollToRow(countRow(), true);
}

int64_t AssetViewController::countRow() const {
  // Rounds up to whole rows, and the result is also the index of the count row. Ten items in 4
  // columns give (10 + 3) / 4 = 3: thumbnails fill rows 0 to 2 and the counts stand in row 3. An
  // empty list gives 0.
  if (columns_ <= 0) return 0;
  return static_cast<int64_t>((static_cast<long>(assets_.size()) + columns_ - 1) / columns_);
}

void AssetViewController::tableViewScrollToRow(int64_t row, bool animated) {
  // Out-of-range rows are ignored, so callers may pass countRow() without checking whether the
  // table has it.
  if (row < 0 || row >= table_->numberOfRowsInSection(0)) return;
  table_->scrollToRowAtIndexPath(NSIndexPath{0, row}, UITableViewScrollPositionTop, animated);
}

UIImagePtr AssetViewController::getCameraImage() const { return AssetPickerResources::image(kCameraImage); }

// --- Table ---

int64_t AssetViewController::numberOfRowsInSection(UITableView&, int64_t) {
  // Before the layout is made there is just the count row. This agrees with countRow() returning 0
  // then, so row 0 is never taken for a thumbnail row.
  if (columns_ <= 0) return 1;
  return countRow() + 1;
}

std::optional<CGFloat> AssetViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  // Tested before the thumbnail height, as in cellForRowAtIndexPath(); both must recognise the
  // last row in the same way. A thumbnail row in the automatic portrait layout is 78 + 2 = 80
  // points high.
  if (indexPath.row == countRow()) return kCountRowHeight;
  return thumbnailSize_.height + lineSpacing_;
}

std::shared_ptr<UITableViewCell> AssetViewController::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  if (indexPath.row == countRow()) {
    auto cell = table.dequeueReusableCellWithIdentifier(kFooterIdentifier);
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kFooterIdentifier);
    UILabel* label = cell->textLabel();
    label->setFont(getDefaultFontWithSize(18));
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setTextColor(UIColor::blackColor());
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    // The last branch also serves an album without any assets, which then shows a count of 0
    // photos.
    if (videos_ > 0 && photos_ > 0)
      label->setText(stringWithFormat(gridText("%ld 张照片, %ld 部视频"), photos_, videos_));
    else if (videos_ > 0)
      label->setText(stringWithFormat(gridText("%ld 部视频"), videos_));
    else
      label->setText(stringWithFormat(gridText("%ld 张照片"), photos_));
    return cell;
  }
  std::vector<AssetGridItem> items;
  // Runs parallel to items: entry i is the selected state of item i. The camera therefore gets a
  // false entry too, or later states would shift by one.
  std::vector<bool> status;
  // With 4 columns, row 2 starts at index 8; if there are 10 items, the loop stops after 9 and the
  // row holds two.
  const size_t first = static_cast<size_t>(indexPath.row * columns_);
  for (size_t i = first; i < first + static_cast<size_t>(columns_) && i < assets_.size(); ++i) {
    if (assets_[i].isCamera()) {
      items.push_back({nullptr, getCameraImage()});
      status.push_back(false);
    } else {
      items.push_back(assets_[i]);
      status.push_back(selection_.itemSelectedStatusWithAsset(assets_[i].asset));
    }
  }
  auto cell = std::dynamic_pointer_cast<AssetViewCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<AssetViewCell>(UITableViewCellStyleDefault, kCellIdentifier);
  // A dequeued cell still carries the state of the row it showed before, so delegate, states and
  // mode are set on every pass, not just for new cells.
  cell->setDelegate(std::static_pointer_cast<AssetViewController>(sharedController()));
  cell->setSelectedStatus(std::move(status));
  cell->setSelectViewMode(selectViewMode);
  AssetPickerController* p = picker();
  // An empty filter accepts everything, which is also how shouldSelectAsset() reads it.
  const AssetSelectionFilter filter = p ? p->selectionFilter() : AssetSelectionFilter();
  if (columnCounts < 1) {
    const CGFloat k = static_cast<CGFloat>(items.size());
    // Splits the leftover width evenly between both sides. Four thumbnails on 320 points with
    // spacing 2 leave 320 - 312 - 6 = 2, so the row starts at x = 1.
    const CGFloat x = (table.bounds().size.width - k * kAutomaticSide - interitemSpacing_ * (k - 1)) / 2;
    cell->bind(items, filter, interitemSpacing_, lineSpacing_, CGSizeMake(kAutomaticSide, kAutomaticSide), x);
  } else {
    cell->bind(items, filter, interitemSpacing_, lineSpacing_, thumbnailSize_, 4);
  }
  return cell;
}

// --- Preselection ---

long AssetViewController::room() const {
  AssetPickerController* p = picker();
  const long maximum = p ? p->maximumNumberOfSelection() : AssetPickerController::kDefaultMaximum;
  // With a maximum of 9 and 2 preselected entries from other albums, 7 may be selected here.
  // Compare the selection's size with this value, not with the picker's maximum.
  return selection_.room(maximum);
}

// --- Selecting ---

void AssetViewController::publishSelection() {
  if (AssetPickerController* p = picker()) p->setIndexPathsForSelectedItems(selection_.indexPaths4SelectedItems());
}

bool AssetViewController::shouldSelectAsset(const ALAssetPtr& asset) {
  AssetPickerController* p = picker();
  if (!p) return true;
  const bool accepted = !asset || !p->selectionFilter() || p->selectionFilter()(asset);
  const long count = static_cast<long>(selection_.indexPaths4SelectedItems().size());
  if (count > room())
    if (auto delegate = p->delegate()) delegate->assetPickerControllerDidMaximum(*p);
  // The count is taken before the new asset is added, so it must be strictly below the room: with
  // room for 7, the seventh pick passes at a count of 6.
  return accepted && count < room();
}

void AssetViewController::initSelectAsset(const ALAssetPtr& asset) { didSelectWithAsset(asset, false); }

void AssetViewController::didSelectAsset(const ALAssetPtr& asset) { didSelectWithAsset(asset, true); }

void AssetViewController::didSelectWithAsset(const ALAssetPtr& asset, bool triggerDelegate) {
  if (!asset) return;
  selection_.add(asset);
  // Published before the delegate is called, so that a delegate reading the picker's selection
  // already finds this asset in it.
  publishSelection();
  AssetPickerController* p = picker();
  if (triggerDelegate && p)
    if (auto delegate = p->delegate()) delegate->didSelectAsset(*p, asset);
  setTitleWithSelectedIndexPaths();
}

void AssetViewController::didDeselectAsset(const ALAssetPtr& asset) {
  if (!asset) return;
  selection_.remove(asset);
  publishSelection();
  AssetPickerController* p = picker();
  if (p)
    if (auto delegate = p->delegate()) delegate->didDeselectAsset(*p, asset);
  setTitleWithSelectedIndexPaths();
}

void AssetViewController::setTitleWithSelectedIndexPaths() {
  // The selection shows in one place only: on the badge if there is a bottom bar, otherwise in the
  // title.
  if (!bottomBarHidden_) {
    setSelectedCountWithSelectedIndexPaths();
    return;
  }
  const auto& list = selection_.indexPaths4SelectedItems();
  if (list.empty()) {
    if (assetsGroup) setTitle(assetsGroup->name());
    return;
  }
  const long count = static_cast<long>(list.size());
  const bool videos = std::any_of(list.begin(), list.end(), [](const ALAssetPtr& a) { return a && a->isVideo(); });
  const bool photos = std::any_of(list.begin(), list.end(), [](const ALAssetPtr& a) { return a && !a->isVideo(); });
  std::string key;
  // Keys for a single item end in a space, which makes them distinct keys and lets a translation
  // use a singular form. Keep that space when editing them.
  if (videos && photos) key = "已选择 %ld 个项目";
  else if (photos) key = count > 1 ? "已选择 %ld 张照片" : "已选择 %ld 张照片 ";
  else key = count > 1 ? "已选择 %ld 部视频" : "已选择 %ld 部视频 ";
  setTitle(stringWithFormat(gridText(key), count));
}

void AssetViewController::setSelectedCountWithSelectedIndexPaths() {
  // The bar is built in viewDidLoad(), and the badge after both buttons. A badge that exists
  // therefore means the buttons do too.
  if (!badge_) return;
  // Starts from the empty state each time, so the early return below leaves buttons and badge
  // correct after the last item is deselected.
  for (const auto& button : {previewButton_, doneButton_}) {
    button->setTitleColor(kGridGrey, UIControlStateNormal);
    button->setEnabled(false);
  }
  badge_->setHidden(true);
  if (selection_.indexPaths4SelectedItems().empty()) return;
  badge_->setText(stringWithFormat("%ld", static_cast<long>(selection_.indexPaths4SelectedItems().size())));
  for (const auto& button : {previewButton_, doneButton_}) {
    button->setTitleColor(kGridBlue, UIControlStateNormal);
    button->setEnabled(true);
  }
  badge_->setHidden(false);
}

// --- Messages ---

void AssetViewController::showSelectMessageAssetView(const std::string& message) { showMaxDoneView(message); }

void AssetViewController::showMaxDoneView(const std::string& message) {
  AssetPickerController* p = picker();
  const long maximum = p ? p->maximumNumberOfSelection() : AssetPickerController::kDefaultMaximum;
  // An empty message stands for the standard text about the maximum, as the camera item uses it.
  // The number shown is the picker's whole maximum, not the room left in this album.
  messages_->showAndDismissMessage(message.empty() ? stringWithFormat(gridText("最多只能选择%ld张图片"), maximum) : message);
}

// --- Preview ---

std::shared_ptr<PreviewViewController> AssetViewController::makePreview() {
  auto preview = std::make_shared<PreviewViewController>();
  preview->setHidesBottomBarWhenPushed(true);
  preview->setDelegate(std::static_pointer_cast<AssetViewController>(sharedController()));
  preview->setSelectedAssetArray(selection_.shared());
  // The check button stops at the room the preselected entries of other albums leave.
  preview->setMaxSelectCount(room());
  preview->setBottomBarHidden(bottomBarHidden_);
  return preview;
}

void AssetViewController::showSelectCellAssetPreview(const ALAssetPtr& asset) { togglePreviewViewController(asset); }

void AssetViewController::togglePreviewViewController(const ALAssetPtr& asset) {
  std::vector<ALAssetPtr> pages;
  long index = 0;
  for (const auto& item : assets_) {
    if (item.isCamera()) continue;
    // The index counts pages, not grid items, because the camera is skipped. With camera, A, B in
    // the grid, opening B gives index 1. If no URL matches, the preview opens at the first page.
    if (AssetGridSelection::sameAssetURL(item.asset, asset)) index = static_cast<long>(pages.size());
    pages.push_back(item.asset);
  }
  auto preview = makePreview();
  preview->setAllAssetArray(std::move(pages));
  preview->setCurIndex(index);
  if (auto* navigation = navigationController()) navigation->pushViewController(preview, true);
}

void AssetViewController::botPreviewAction() {
  // The preview needs at least one page, and index 0 below relies on that.
  if (selection_.indexPaths4SelectedItems().empty()) return;
  auto preview = makePreview();
  preview->setAllAssetArray(selection_.indexPaths4SelectedItems());
  preview->setCurIndex(0);
  if (auto* navigation = navigationController()) navigation->pushViewController(preview, true);
}

bool AssetViewController::didSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long) {
  AssetPickerController* p = picker();
  if (!p || !asset) return false;
  const long limit = room();
  const long count = static_cast<long>(selection_.indexPaths4SelectedItems().size());
  if (count > limit)
    if (auto delegate = p->delegate()) delegate->assetPickerControllerDidMaximum(*p);
  const bool accepted = !p->selectionFilter() || p->selectionFilter()(asset);
  if (!accepted) return false;
  // Acts as a toggle: the current selection decides whether the asset is removed or added. True
  // means the selection changed; false means it was left as it was.
  if (selection_.selectedItemsContains(asset)) {
    // Deselecting is always allowed.
    didDeselectAsset(asset);
  } else {
    if (count >= limit) return false;
    didSelectAsset(asset);
  }
  // The grid lies under the preview, and its cells hold copied selection states that would
  // otherwise stay outdated.
  table_->reloadData();
  return true;
}

bool AssetViewController::didDeSelectInPreviewWithImageAsset(const ALAssetPtr& asset, long index) {
  // Forwarding is enough, since the called method finds the asset selected and removes it.
  return didSelectInPreviewWithImageAsset(asset, index);
}

void AssetViewController::didDonePressedInPreview() { finishPickingAssets(); }

void AssetViewController::botDoneSelAction() { finishPickingAssets(); }

// --- Finishing ---

void AssetViewController::finishPickingAssets() {
  AssetPickerController* p = picker();
  if (!p) return;
  // The picker may go with the delegate's answer: keep it until the end.
  auto keep = p->sharedController();
  auto delegate = p->delegate();
  if (static_cast<long>(selection_.indexPaths4SelectedItems().size()) < p->minimumNumberOfSelection() && delegate)
    delegate->assetPickerControllerDidMinimum(*p);
  if (delegate) delegate->didFinishPickingAssets(*p, selection_.result());
  if (p->isFinishDismissViewController()) p->dismissPicker();
}

void AssetViewController::cancelPickingAssets() {
  // Leaves the selection and the delegate alone; it closes the picker only if the picker is set to
  // dismiss itself.
  if (AssetPickerController* p = picker())
    if (p->isFinishDismissViewController()) p->dismissPicker();
}

// --- Camera ---

void AssetViewController::didSelectCameraAssetView() {
  if (!containCamera) return;
  // A shot is selected at once: none is taken once the selection is full.
  if (static_cast<long>(selection_.indexPaths4SelectedItems().size()) >= room()) {
    showMaxDoneView("");
    return;
  }
  camera_->toggleCameraView();
}

void AssetViewController::insertShotAsset(const ALAssetPtr& asset) {
  AssetGridItem item{asset, nullptr};
  // Keeps the order that the enumeration produced: the shot goes right behind a leading camera, or
  // just before a trailing one. The camera thus stays first or last, and the test for an empty
  // list keeps the iterator in range.
  if (cameraInFirst) assets_.insert(assets_.begin() + (assets_.empty() ? 0 : 1), item);
  else if (!assets_.empty() && assets_.back().isCamera()) assets_.insert(assets_.end() - 1, item);
  else assets_.push_back(item);
  ++photos_;
  // A shot counts as the user's own pick, so this is the variant that informs the delegate, unlike
  // the preselection.
  didSelectAsset(asset);
  if (AssetPickerController* p = picker())
    if (AssetGroupViewController* groups = p->groupViewController()) groups->tableView()->reloadData();
  table_->reloadData();
  tableViewScrollToRow(countRow(), true);
  // The camera closes last, when list, selection and table already include the shot.
  camera_->dismissCameraView();
}
