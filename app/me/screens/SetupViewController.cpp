/*
 * Builds the settings table, answers its taps, and measures and clears the caches behind it.
 * visibleRows() is the one source for the layout: section counts, row counts, footers, cells and
 * taps are worked out from it anew. Slow disk work goes to a background queue and comes back on
 * the main queue, where a weak handle is locked before the screen's fields are touched. The kept
 * downloadViewController_ decides whether a running download is reset or cancelled when the cache
 * is cleared. A colour change is merely noted in styleChanged_ and announced once the user leaves.
 */
#include "app/me/screens/SetupViewController.h"

#include <cstdio>

#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/news/data/records/NewsScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/VAVirOdezEd.h"
#include "app/me/data/records/MeScreenRequests.h"
#include "app/me/screens/MeScreenExit.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/me/screens/AboutViewController.h"
#include "app/news/data/records/OfflineDownloadControl.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/CustomCellBackgroundView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/RemoteImageManager.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/system/SystemOpener.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITableViewCell.h"

namespace {

constexpr const char* kSetupBuiltInStoreAddress = "http://downloads.client.test/app/store";

// Holds the dimming view's provider for the whole app rather than per screen. The static inside is
// built on the first call, and the returned reference lets setShadeView() replace it in place.
std::function<std::shared_ptr<UIView>()>& setupShadeProvider() {
  static std::function<std::shared_ptr<UIView>()> provider;
  return provider;
}

void setupReport(const char* event, const char* detail) { VAVirOdezEd().logEventWithAppid("", event, detail); }

bool setupHidden(const char* key) { return ConfigUtil::BoolWithKey(key, SetupViewController::kOptionKey); }

const char* setupRowText(SetupViewController::Row row) {
  using R = SetupViewController::Row;
  // There is no default case, so a compiler with switch warnings can point out a Row that was
  // added without its text.
  switch (row) {
    case R::kDownload: return "离线下载";
    case R::kDownloadSettings: return "离线设置";
    case R::kClearCache: return "清理缓存";
    case R::kBrightness: return "亮度";
    case R::kStyle: return "风格";
    case R::kBind: return "分享绑定";
    case R::kScore: return "给我评个分吧";
    case R::kAbout: return "关于";
  }
  return "";
}

// The counts are cast to int to match %d, as size_t may be wider. With done 2 and total 5 the text
// ends in "2/5".
std::string setupProgress(size_t done, size_t total) {
  char text[64];
  std::snprintf(text, sizeof text, "进度：%d/%d", static_cast<int>(done), static_cast<int>(total));
  return text;
}

}  // namespace

// Stores the shade provider and registers the factory for SetupRequest, then runs the about
// screen's own install, so one call at start covers both screens.
void SetupViewController::install(std::function<std::shared_ptr<UIView>()> shade) {
  setShadeView(std::move(shade));
  ScreenMakers::registerRequest<SetupRequest>([](const SetupRequest&) {
    return std::static_pointer_cast<UIViewController>(std::make_shared<SetupViewController>());
  });
  AboutViewController::install();
}

void SetupViewController::setShadeView(std::function<std::shared_ptr<UIView>()> shade) {
  setupShadeProvider() = std::move(shade);
}

SetupViewController::SetupViewController() = default;

SetupViewController::~SetupViewController() = default;

// Gives the shared handle of this screen in its own type. The closures below take a weak_ptr from
// it, so that a pending callback does not keep the screen alive.
std::shared_ptr<SetupViewController> SetupViewController::self() {
  return std::static_pointer_cast<SetupViewController>(sharedController());
}

// Asks the provider on each call instead of keeping the view. The answer is null when no provider
// was set, or when the provider itself has no view to give.
std::shared_ptr<UIView> SetupViewController::shadeView() const {
  return setupShadeProvider() ? setupShadeProvider()() : nullptr;
}

// Turns the hiding keys into sections and rows. The first group is fixed with three rows; the
// second keeps its place even when both of its rows are hidden, while the third is dropped when
// empty. With everything hidden the sizes are 3 and 0. With just the binding hidden, section 2
// starts at kScore, so a row must be looked up here and not assumed from its index.
std::vector<std::vector<SetupViewController::Row>> SetupViewController::visibleRows() {
  std::vector<std::vector<Row>> groups;
  groups.push_back({Row::kDownload, Row::kDownloadSettings, Row::kClearCache});
  std::vector<Row> second;
  if (!setupHidden("lightSetHidden")) second.push_back(Row::kBrightness);
  if (!setupHidden("styleSetHidden")) second.push_back(Row::kStyle);
  groups.push_back(second);  // stays, even empty
  std::vector<Row> third;
  if (!setupHidden("bindUserSetHidden")) third.push_back(Row::kBind);
  if (!setupHidden("scoreSetHidden")) third.push_back(Row::kScore);
  if (!setupHidden("aboutSetHidden")) third.push_back(Row::kAbout);
  if (!third.empty()) groups.push_back(third);
  return groups;
}

// Examples: 1536 bytes give 1.50KB and 1572864 give 1.50MB. Exactly 1048576 bytes still count as
// KB and give 1024.00KB, because the test is a strict "greater than".
std::string SetupViewController::cacheSizeText(uint64_t bytes) {
  char text[64];
  if (bytes > 1048576) {
    std::snprintf(text, sizeof text, "（%.2fMB）", static_cast<double>(bytes) / 1048576.0);
  } else {
    std::snprintf(text, sizeof text, "（%.2fKB）", static_cast<double>(bytes) / 1024.0);
  }
  return text;
}

void SetupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(242, 248, 250));
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  // The table starts right below the title bar and keeps 10 points free at both sides: on a
  // 320-point screen it is 300 wide, and the cells take their width from it.
  table_ = std::make_shared<UITableView>(CGRectMake(10, top, bounds.size.width - 20, bounds.size.height - top),
                                         UITableViewStyleGrouped);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);
  std::weak_ptr<SetupViewController> weak = self();
  // The bar is owned by this screen, so its action takes the weak handle; a strong one would close
  // a circle of ownership.
  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    if (auto setup = weak.lock()) setup->backButtonPressed();
  });
  root.addSubview(toolbar_);
  // Centred, with its lower edge 75 points above the bottom: on a 320 by 480 view it lies at x 60,
  // y 345. It is added last, so it covers the table, and stays transparent until hint() raises its
  // alpha.
  hintBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  hintBox_->setAlpha(0);
  root.addSubview(hintBox_);
}

int64_t SetupViewController::numberOfSectionsInTableView(UITableView&) {
  return static_cast<int64_t>(visibleRows().size());
}

int64_t SetupViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  const auto groups = visibleRows();
  // A section beyond the current groups has 0 rows, so the group is not indexed out of range.
  return section < static_cast<int64_t>(groups.size()) ? static_cast<int64_t>(groups[section].size()) : 0;
}

std::optional<CGFloat> SetupViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  return section == 0 ? 10 : 5;
}

// The last section gets the wider footer, matching the wider header of the first. With three
// groups the footers are 5, 5 and 10; when the third group is dropped, section 1 becomes the last
// and gets the 10, even if it has no rows.
std::optional<CGFloat> SetupViewController::heightForFooterInSection(UITableView&, int64_t section) {
  return section == static_cast<int64_t>(visibleRows().size()) - 1 ? 10 : 5;
}

// Makes a new cell for each request, without reuse. The brightness and style rows return early
// with their own control; the others get an arrow, and the cache row also a size label and a
// spinner. The path must lie within visibleRows(), as it is used here without a range check.
std::shared_ptr<UITableViewCell> SetupViewController::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto groups = visibleRows();
  const auto& group = groups[path.section];
  const Row row = group[path.row];
  const CGFloat width = table.bounds().size.width;
  auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  cell->setFrame(CGRectMake(0, 0, width, kRowHeight));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The position tells the background which part of a group it draws. In the first group rows 0, 1
  // and 2 become kFirst, kMiddle and kLast; a third group with just one visible row gives kAlone.
  const int32_t position = row == Row::kBrightness ? CustomCellBackgroundView::kFirst
                           : group.size() == 1      ? CustomCellBackgroundView::kAlone
                           : path.row == 0          ? CustomCellBackgroundView::kFirst
                           : path.row + 1 == static_cast<int64_t>(group.size()) ? CustomCellBackgroundView::kLast
                                                                                 : CustomCellBackgroundView::kMiddle;
  auto background = std::make_shared<CustomCellBackgroundView>(CGRectMake(0, 0, width, kRowHeight));
  background->setPosition(position);
  background->setFillColor(UIColor::whiteColor());
  background->setBorderColor(UIColor::colorWithRGB255(178, 178, 178));
  cell->setBackgroundView(background);
  auto label = std::make_shared<UILabel>(CGRectMake(15, 0, 120, kRowHeight));
  label->setText(setupRowText(row));
  label->setFont(getDefaultFontWithSize(14));
  label->setTextColor(UIColor::blackColor());
  label->setBackgroundColor(UIColor::clearColor());
  cell->contentView().addSubview(label);
  std::weak_ptr<SetupViewController> weak = self();
  if (row == Row::kBrightness) {
    auto slider = std::make_shared<UISlider>(CGRectMake(60, (kRowHeight - 30) / 2, 220, 30));
    // The limits are set before the value, since a UIKit slider holds its value within the limits
    // in force. The upper limit 0.6 is also the number brightnessChanging() subtracts from, so the
    // two must change together.
    slider->setMinimumValue(0.1f);
    slider->setMaximumValue(0.6f);
    slider->setMinimumTrackImage(UIImage::imageNamed("global_process_on.png"));
    slider->setMaximumTrackImage(UIImage::imageNamed("global_process_back.png"));
    slider->setThumbImage(UIImage::imageNamed("global_progress_thumb.png"));
    slider->setValue(static_cast<float>(NSUserDefaults::standardUserDefaults().doubleForKey(kBrightnessKey)));
    slider->addTarget(
        [weak](UIControl& control, UIEvent*) {
          // The target outlives neither assumption: the screen may be gone and the control is
          // handed over as a plain UIControl, so both are checked before the value is read.
          auto setup = weak.lock();
          if (auto* moved = dynamic_cast<UISlider*>(&control); setup && moved) setup->brightnessChanging(moved->value());
        },
        UIControlEventValueChanged);
    // Reported when the finger is lifted and not on value changes, so that one drag does not log a
    // long row of events.
    slider->addTarget([](UIControl&, UIEvent*) { setupReport("changelightness", "调节亮度"); },
                      UIControlEventTouchUpInside);
    cell->contentView().addSubview(slider);
    return cell;
  }
  if (row == Row::kStyle) {
    auto strip = SetStyleView::create(CGRectMake(60, (kRowHeight - 30) / 2, 220, 30));
    // The strip reports a pick through styleChanged(), which sets a flag and nothing more;
    // backButtonPressed() acts on it.
    strip->setDelegate(std::static_pointer_cast<SetStyleViewDelegate>(self()));
    cell->contentView().addSubview(strip);
    return cell;
  }
  // The arrow ends 15 points from the right edge. In a 300-point cell it starts at 276, and the
  // size label and the spinner below both end at 270, leaving 6 points between.
  auto accessory = std::make_shared<UIImageView>(CGRectMake(width - 15 - 9, (kRowHeight - 14) / 2, 9, 14));
  accessory->setImage(UIImage::imageNamed("global_table_accessory.png"));
  cell->contentView().addSubview(accessory);
  if (row == Row::kClearCache) {
    // Label and spinner are kept in fields because the measuring and the clearing write to them
    // later. A rebuilt cache cell replaces both.
    sizeLabel_ = std::make_shared<UILabel>(CGRectMake(width - 30 - 150, 0, 150, kRowHeight));
    sizeLabel_->setTextAlignment(NSTextAlignmentRight);
    sizeLabel_->setFont(getDefaultFontWithSize(14));
    sizeLabel_->setTextColor(UIColor::grayColor());
    sizeLabel_->setBackgroundColor(UIColor::clearColor());
    cell->contentView().addSubview(sizeLabel_);
    spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    spinner_->setFrame(CGRectMake(width - 30 - 20, (kRowHeight - 20) / 2, 20, 20));
    spinner_->setHidesWhenStopped(true);
    cell->contentView().addSubview(spinner_);
    // Must come after the two fields are set, since the measuring uses them at once and unchecked.
    measureCacheSize();
  }
  return cell;
}

// Hides the label and shows the spinner while the image cache is measured on a background queue,
// then swaps them back with the result. It runs again whenever the cache cell is built.
void SetupViewController::measureCacheSize() {
  measuring_ = true;
  sizeLabel_->setHidden(true);
  spinner_->startAnimating();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), std::weak_ptr<SetupViewController>(self()),
      [] { return RemoteImageManager::imageCacheSize(); },
      [weak = std::weak_ptr<SetupViewController>(self())](uint64_t bytes) {
        auto setup = weak.lock();
        if (!setup) return;
        // Only a non-zero size raises the flag, and zero leaves it as it was; clearReadCache() is
        // what lowers it. The flag lets a clearing go ahead when there are no sources but images
        // are stored.
        if (bytes != 0) setup->haveTTCache_ = true;
        // The fields are read when the answer arrives, not when the measuring began, so the text
        // goes to the label of the newest cell.
        if (setup->sizeLabel_) {
          setup->sizeLabel_->setText(cacheSizeText(bytes));
          setup->sizeLabel_->setHidden(false);
        }
        if (setup->spinner_) setup->spinner_->stopAnimating();
        setup->measuring_ = false;
      });
}

void SetupViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto groups = visibleRows();
  // The groups were rebuilt just now and the hiding keys may have changed since the table was laid
  // out, so a path that no longer fits is ignored.
  if (path.section >= static_cast<int64_t>(groups.size()) ||
      path.row >= static_cast<int64_t>(groups[path.section].size()))
    return;
  switch (groups[path.section][path.row]) {
    case Row::kDownload: return showDownloadController();
    case Row::kDownloadSettings: return downloadSettings();
    case Row::kClearCache: return clearReadCache();
    case Row::kBind: return showBundleInfo();
    case Row::kScore: return scoreThisApp();
    case Row::kAbout: return AboutMe();
    // Reached by the brightness and style rows, which are worked by their own controls and not by
    // a tap on the row.
    default: return;
  }
}

// Makes the download screen on first use and keeps it, so later taps bring back the same object.
// If no screen could be made, the field stays null and the next tap tries again.
void SetupViewController::showDownloadController() {
  setupReport("downloadsubscribe", "离线下载");
  // The one download screen: shown again, it starts a fresh run.
  if (downloadViewController_) OfflineDownloadControl::resetRunning();
  else downloadViewController_ = ScreenMakers::make(NewsDownloadRequest{});
  auto* nav = navigationController();
  if (!nav || !downloadViewController_) return;
  // A screen that is already on the stack must not be pushed a second time; UIKit's navigation
  // controller raises an error for that.
  for (const auto& shown : nav->viewControllers())
    if (shown == downloadViewController_) return;
  nav->pushViewController(downloadViewController_, true);
}

void SetupViewController::downloadSettings() {
  NewsDownloadSettingsRequest request;
  request.downloadScreen = downloadViewController_;  // it hears every change, when there is one
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make(request), true);
}

void SetupViewController::showBundleInfo() {
  setupReport("openbindaccount", "打开绑定账户");
  if (auto* nav = navigationController()) nav->pushViewController(ScreenMakers::make(ShareBindingRequest{}), true);
}

// Opens the store page at the address the about screen knows, or at the built-in one when that is
// empty.
void SetupViewController::scoreThisApp() {
  const std::string address = AboutViewController::storeAddress();
  SystemOpener::shared().open(address.empty() ? kSetupBuiltInStoreAddress : address);
}

void SetupViewController::AboutMe() {
  if (auto* nav = navigationController()) nav->pushViewController(std::make_shared<AboutViewController>(), true);
}

// Turns the slider value into the shade's opacity, in reverse: 0.1 gives alpha 0.5, the darkest,
// and 0.6 gives 0, no dimming. The value is saved even when there is no shade, and the slider
// starts from it the next time its cell is built.
void SetupViewController::brightnessChanging(float value) {
  if (auto shade = shadeView()) {
    shade->setAlpha(0.6 - value);
    shade->setHidden(false);
  }
  NSUserDefaults::standardUserDefaults().setDouble(value, kBrightnessKey);
}

// Announces a colour change on leaving, so several picks in one visit cause a single notification.
// The flag is lowered afterwards, and leaving comes last, when nothing here needs the screen any
// more.
void SetupViewController::backButtonPressed() {
  if (styleChanged_) {
    setupReport("changethemestyle", "改变主题风格");
    NSNotificationCenter::defaultCenter().postNotificationName(kSkinStyleChanged, nullptr);
    styleChanged_ = false;
  }
  OfflineDownloadControl::cancelRunning();  // leaving stops a running download
  MeScreenExit::leave(*this);
}

// Shows the text and leaves it standing: the next hint replaces it, and endClearing() starts the
// timer that takes it away.
void SetupViewController::hint(const std::string& text) {
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
}

// The common end of a clearing, with or without work done. It undoes both locks set by
// clearReadCache(), the disabled view and clearing_, so a path that skipped it would leave the
// screen dead to touch. It changes views and so belongs on the main queue.
void SetupViewController::endClearing(const std::string& text) {
  hint(text);
  hintBox_->dismissAfterDelay(2.0);
  view()->setUserInteractionEnabled(true);
  clearing_ = false;
}

// Clears the image cache at once, then the cached news source by source on a background queue,
// with the progress shown in the hint box. clearing_ turns away a second call until endClearing()
// has run.
void SetupViewController::clearReadCache() {
  if (clearing_) return;
  setupReport("clearcache", "清理缓存");
  if (downloadViewController_) OfflineDownloadControl::resetRunning();
  else OfflineDownloadControl::cancelRunning();
  clearing_ = true;
  view()->setUserInteractionEnabled(false);  // no second clearing meanwhile
  hint("开始清理缓存");
  const auto sources = rssSqlite().getAllRssInfoWithoutShelf();
  // Stops early when there are neither sources nor a known image cache. With images but no sources
  // it goes on: the progress reads 0/0, the loop has no rounds, and the database is still shrunk.
  if (sources.empty() && !haveTTCache_) {
    endClearing(kNoCacheText);
    return;
  }
  RemoteImageManager::clearImageCache();
  haveTTCache_ = false;
  // The ids are copied out first, so the background work holds plain strings and does not touch
  // the source records.
  std::vector<std::string> ids;
  for (const auto& source : sources) ids.push_back(source->siteUUID);
  hint(setupProgress(0, ids.size()));
  std::weak_ptr<SetupViewController> weak = self();
  // The work does not depend on the screen: if the user leaves, the clearing runs to its end and
  // just the hints are dropped.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [ids, weak] {
        rssSiteCacheSqlite cache;
        for (size_t i = 0; i < ids.size(); ++i) {
          cache.clearAllCachedNewsOfSite(ids[i]);  // a source without a table goes on quietly
          // done and total are copied into the block, since i has moved on by the time it runs.
          // The main queue keeps the order, so three sources show 1/3, 2/3 and 3/3.
          DispatchQueue::main().async([weak, done = i + 1, total = ids.size()] {
            if (auto setup = weak.lock()) setup->hint(setupProgress(done, total));
          });
        }
        // Queued before the shrinking starts, so the user reads this message while the database is
        // being worked on. The label gets the same text cacheSizeText(0) would give, without
        // measuring again.
        DispatchQueue::main().async([weak] {
          auto setup = weak.lock();
          if (!setup) return;
          setup->hint("正在释放磁盘空间");
          if (setup->sizeLabel_) setup->sizeLabel_->setText("（0.00KB）");
          if (setup->spinner_) setup->spinner_->stopAnimating();
        });
        rssSqlite().shrinkDB();
      },
      [weak] {
        // Runs after the shrinking, so the view takes touches again once the database work is
        // over.
        if (auto setup = weak.lock()) setup->endClearing(kClearedText);
      });
}
