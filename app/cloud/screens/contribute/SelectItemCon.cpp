/*
 * Lists the books or songs on the device that can be contributed and opens the details screen for
 * the one tapped. The type given to create() selects the collector, the empty-list notice and what
 * is passed on to the next screen. viewDidLoad() shows an overlay and collects in the background;
 * itemsArrived() then fills the table or puts a notice in its place. items_ stays unset until
 * something was found, and the table methods depend on that.
 */
#include "app/cloud/screens/contribute/SelectItemCon.h"

#include "app/cloud/screens/contribute/ContributeChrome.h"
#include "app/cloud/screens/contribute/UploadItemInfoCon.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/files/BookFileManager.h"
#include "app/shelf/data/sqlite/fvBookSQLite.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/media/AVAssetExportSession.h"
#include "platform/media/MPMediaQuery.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace select_item_detail {

// Compares the extension without regard to case, so "Song.MP3" passes. An address without a dot,
// an empty one included, is refused.
bool isMp3(const std::string& url) {
  const std::string path = AVAssetExportSession::pathOfURL(url);
  const size_t dot = path.find_last_of('.');
  // A slash after the last dot means the dot belongs to a folder: "/v1.2/song" has no extension.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  // tolower() is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char first.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "mp3";
}

// Whole kilobytes are taken first: 5242880 bytes give "5.0M", and anything under 1024 bytes gives
// "0.0M".
std::string megabytes(int64_t bytes) { return stringWithFormat("%.1fM", static_cast<double>(bytes / 1024) / 1024.0); }

}  // namespace select_item_detail

// The type has to be set before the view loads, as viewDidLoad() reads it to choose what to
// collect.
std::shared_ptr<SelectItemCon> SelectItemCon::create(const std::string& webDomain, int32_t uploadItemType) {
  auto screen = std::make_shared<SelectItemCon>();
  screen->webDomain_ = webDomain;
  screen->uploadItemType_ = uploadItemType;
  return screen;
}

// Runs on a background queue, so it works on local objects only. A failed database read gives the
// same empty list as a shelf without suitable books.
SelectItemCon::Items SelectItemCon::getAllBooks() {
  Items items;
  const auto books = fvBookSQLite().EnumLocalBook();
  if (!books) return items;
  BookFileManager files;
  for (const auto& book : *books) {
    const int32_t type = book->m_n_bookType;
    if (type != book_info::kTypeEpub && type != book_info::kTypePdzx && type != book_info::kTypePdf) continue;
    if (book->m_n_status == 2) continue;  // still downloading
    const auto size = static_cast<int64_t>(files.getBookSize(book.get()));
    // Drops books whose size comes back as zero or negative, as well as those over the limit; a
    // book of exactly kMaxBookBytes is kept.
    if (size < 1 || size > kMaxBookBytes) continue;
    auto item = std::make_shared<ItemToUpload>();
    item->name = book->m_book_name;
    item->author = book->m_author;
    item->size = size;
    item->fvid = book->m_fvid;
    item->path = files.getBookPath(book.get()).value_or("");
    item->itemType = ItemToUpload::kBook;
    items.push_back(std::move(item));
  }
  return items;
}

SelectItemCon::Items SelectItemCon::getAllAudio() {
  Items items;
  for (const MPMediaItem& song : MPMediaQuery().items()) {
    if (!select_item_detail::isMp3(song.assetURL)) continue;
    // The size shown and the limit check both rest on the export session's estimate for this
    // preset, not on the length of a file.
    const int64_t size = AVAssetExportSession(song.assetURL, AVAssetExportPresetLowQuality).estimatedOutputFileLength();
    if (size < 1 || size > kMaxAudioBytes) continue;
    auto item = std::make_shared<ItemToUpload>();
    item->name = song.title;
    item->author = song.artist;
    item->size = size;
    // For audio this is the asset's URL, while for books it is a path from BookFileManager;
    // itemType tells a reader of the item which one it has.
    item->path = song.assetURL;
    item->itemType = ItemToUpload::kAudio;
    items.push_back(std::move(item));
  }
  return items;
}

void SelectItemCon::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = setUpRoot(ContributeChrome::background());
  // The view keeps the back handler, and the screen keeps the view, so a strong capture would stop
  // the screen from being freed.
  const auto weak = weakSelf();
  auto bar = ContributeChrome::addTitleBar(*this, kTitle, [weak] {
    // Both the back button and the swipe call this, and the screen may already be off the
    // navigation stack by then, so the controller is tested first.
    if (auto screen = weak.lock(); screen && screen->navigationController())
      screen->navigationController()->popViewControllerAnimated(true);
  });
  const CGFloat top = bar->frame().size.height, w = root.bounds().size.width, h = root.bounds().size.height;
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, w, h - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  // No lines while the table is still empty; itemsArrived() turns them on once there are rows.
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(weak.lock()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(weak.lock()));
  root.insertSubviewBelow(table_, bar.get());

  loading_ = true;
  hud_ = ContributeChrome::showText(root, ContributeChrome::kLoadingText);
  // Copied to a local so that the background work does not touch the screen, which may be gone
  // before it ends.
  const bool books = uploadItemType_ == ItemToUpload::kBook;
  MainQueueReply::run(
      DispatchQueue::global(), weak, [books] { return books ? getAllBooks() : getAllAudio(); },
      [weak](Items items) {
        // If the screen was closed in the meantime, the result is simply dropped.
        if (auto screen = weak.lock()) screen->itemsArrived(std::move(items));
      });
}

void SelectItemCon::itemsArrived(Items items) {
  loading_ = false;
  // An empty result leaves items_ unset, so the test below means "nothing to show" and a set
  // items_ holds at least one entry.
  if (!items.empty()) items_ = std::move(items);
  // The overlay was shown without a time limit, so it has to be hidden here, whatever the result.
  if (hud_) hud_->hide(true);
  hud_.reset();
  if (!items_) {
    table_->setHidden(true);
    const bool books = uploadItemType_ == ItemToUpload::kBook;
    const CGFloat w = view()->bounds().size.width;
    // Starts where the table does and takes its place; the two 20-point lines at 210 and 230 end
    // exactly at its height of 250.
    noticeArea_ = std::make_shared<UIView>(CGRectMake(0, table_->frame().origin.y, w, 250));
    const std::pair<const char*, CGFloat> lines[] = {
        {books ? "暂无待上传的图书" : "暂无可上传的音频", 14},
        {books ? "支持上传PDF，EPUB，PDZX格式的图书" : "支持上传MP3格式的音频", 12}};
    for (int i = 0; i < 2; ++i) {
      auto label = std::make_shared<UILabel>(CGRectMake(0, 210 + 20 * i, w, 20));
      label->setText(lines[i].first);
      label->setFont(getDefaultFontWithSize(lines[i].second));
      label->setTextColor(UIColor::colorWithWhite(0.4, 1));
      label->setTextAlignment(NSTextAlignmentCenter);
      label->setBackgroundColor(UIColor::clearColor());
      noticeArea_->addSubview(label);
    }
    view()->addSubview(noticeArea_);
    return;
  }
  // Takes away a notice left by an earlier empty result before the table is shown again.
  if (noticeArea_) noticeArea_->removeFromSuperview();
  table_->setHidden(false);
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  table_->reloadData();
}

int64_t SelectItemCon::numberOfRowsInSection(UITableView&, int64_t) {
  // Returning 0 while items_ is unset keeps the table from asking for cells, and
  // cellForRowAtIndexPath() dereferences items_ without a test on that ground.
  return items_ ? static_cast<int64_t>(items_->size()) : 0;
}

std::shared_ptr<UITableViewCell> SelectItemCon::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  static constexpr const char* kIdentifier = "selectItem";
  auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, kIdentifier);
    cell->textLabel()->setFont(getDefaultFontWithSize(14));
    cell->textLabel()->setTextColor(UIColor::colorWithWhite(0.2, 1));
    cell->detailTextLabel()->setFont(getDefaultFontWithSize(12));
    cell->detailTextLabel()->setTextColor(UIColor::colorWithWhite(0.5, 1));
    cell->setAccessoryType(UITableViewCellAccessoryDisclosureIndicator);
  }
  const ItemToUpload& item = *(*items_)[static_cast<size_t>(path.row)];
  // Both texts are set on each pass, since a reused cell still holds those of another item.
  cell->textLabel()->setText(item.name);
  cell->detailTextLabel()->setText(select_item_detail::megabytes(item.size));
  return cell;
}

void SelectItemCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (!items_ || path.row < 0 || path.row >= static_cast<int64_t>(items_->size())) return;
  // Without a navigation controller there is nowhere to push, so the tap only clears the
  // selection.
  if (UINavigationController* navigation = navigationController()) {
    navigation->pushViewController(
        UploadItemInfoCon::create((*items_)[static_cast<size_t>(path.row)], webDomain_, uploadItemType_), true);
  }
}
