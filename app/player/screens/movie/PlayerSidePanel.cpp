/*
 * Builds the menu strip at the right edge and a panel parked just beyond it, and moves both by the
 * panel's width to open or shut. Button taps reach `menuTapped`, which picks the content through
 * `showContent` and the movement through `showMenuAnimation`. `panelShown_` and `panelContent_`
 * hold the state that decides what the next tap does. `buildMenu` and `buildSidePanel` must both
 * have run before a tap or an animation, because these use the views without checking them. The
 * object must be owned by a `shared_ptr`, since its callbacks hold it weakly.
 */
#include "app/player/screens/movie/PlayerSidePanel.h"

#include <utility>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/player/screens/movie/MoviePlayerDownloadList.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UITextView.h"

namespace {

// Rows follow the order of `Content`. The first image marks the button whose content is shown, the
// second stands for the others.
constexpr const char* kPlayerMenuImages[][2] = {
    {"media_introduce_btn_normal.png", "media_introduce_btn_gray.png"},
    {"mediaList_btn_normal.png", "mediaList_btn_gray.png"},
    {"media_download_btn_normal.png", "media_download_btn_gray.png"},
};

}  // namespace

PlayerSidePanel::PlayerSidePanel(Host host) : host_(std::move(host)) {}

void PlayerSidePanel::buildMenu(UIView& view, bool courseMode, bool canDownload) {
  view_ = view.sharedView();
  const CGRect bounds = view.bounds();
  // Course mode wins over `canDownload`: it gets no buttons at all.
  const bool download = canDownload && !courseMode;
  // Buttons start every 46 points from 4 and are 45 high, so the third ends at 4 + 2 * 46 + 45 =
  // 141 within 143, and the second at 95 within 98.
  const CGFloat height = courseMode ? 0 : (download ? 143 : 98);
  menu_ = std::make_shared<UIView>(CGRectMake(bounds.size.width - kMenuWidth, (bounds.size.height - height) / 2 - 10, kMenuWidth, height));
  menu_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                             UIViewAutoresizingFlexibleBottomMargin);
  view.addSubview(menu_);
  // The empty, zero-height menu is kept in course mode because `showMenuAnimation` still reads and
  // sets its frame. The entries of `menuButtons_` stay null.
  if (courseMode) return;
  if (auto image = UIImage::imageNamed("media_menu.png")) {
    auto background = std::make_shared<UIImageView>(
        image->resizableImageWithCapInsets(UIEdgeInsets{4, 4, 4, 4}, UIImageResizingModeStretch));
    background->setFrame(menu_->bounds());
    background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    menu_->addSubview(background);
  }
  const int count = download ? 3 : 2;
  // The panel owns the buttons, so a strong pointer in their handlers would form a cycle and keep
  // the panel alive. With the weak one, a tap after the panel is gone does nothing.
  const std::weak_ptr<PlayerSidePanel> weak = weak_from_this();
  for (int i = 0; i < count; ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(4, 4 + i * 46, 42, 45));
    button->setImage(UIImage::imageNamed(kPlayerMenuImages[i][1]), UIControlStateNormal);
    button->setEnabled(false);
    // The loop index doubles as the `Content` value and as the image row, so the three orders must
    // stay the same. Downloads come last, which lets a count of 2 leave them out.
    const Content content = static_cast<Content>(i);
    button->addTarget(
        [weak, content](UIControl&, UIEvent*) {
          if (auto panel = weak.lock()) panel->menuTapped(content);
        },
        UIControlEventTouchUpInside);
    menu_->addSubview(button);
    menuButtons_[i] = button;
    if (i + 1 < count) {
      auto line = std::make_shared<UIView>(CGRectMake(4, 4 + i * 46 + 45, 42, 1));
      line->setBackgroundColor(UIColor::colorWithRGB255(77, 77, 77));
      menu_->addSubview(line);
    }
  }
}

void PlayerSidePanel::buildSidePanel(UIView& view, const std::string& introduce, bool canDownload) {
  const CGRect bounds = view.bounds();
  // The left side of the panel lies on the right edge of the view, so a shift by its own width of
  // 260 brings it fully into sight.
  sidePanel_ = std::make_shared<UIView>(CGRectMake(bounds.size.width, 0, kPanelWidth, bounds.size.height));
  sidePanel_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleHeight);
  sidePanel_->setBackgroundColor(UIColor::colorWithRGB255(20, 20, 22, 0.88));
  sidePanel_->setHidden(true);
  const CGRect inside = CGRectMake(10, 20, kPanelWidth - 20, bounds.size.height - 20);
  episodeTable_ = std::make_shared<UITableView>(inside, UITableViewStylePlain);
  episodeTable_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  episodeTable_->setBackgroundColor(UIColor::clearColor());
  episodeTable_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  episodeList_ = std::make_shared<PlayerEpisodeList>(host_.episodes);
  episodeList_->attach(episodeTable_);
  episodeTable_->setHidden(true);
  sidePanel_->addSubview(episodeTable_);
  introduceView_ = std::make_shared<UITextView>(inside);
  introduceView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight);
  introduceView_->setBackgroundColor(UIColor::clearColor());
  introduceView_->setTextColor(UIColor::whiteColor());
  introduceView_->setFont(getDefaultFontWithSize(14));
  introduceView_->setEditable(false);
  // An empty introduction shows the placeholder, which stays until `setIntroduction` brings a text
  // that isn't empty.
  introduceView_->setText(introduce.empty() ? kNoIntroduction : introduce);
  introduceView_->setHidden(true);
  sidePanel_->addSubview(introduceView_);
  // Without downloads `downloadList_` stays null, so each later use of it has to check first.
  if (canDownload) {
    downloadList_ = std::make_shared<MoviePlayerDownloadList>(inside);
    downloadList_->setCurrentEpisode(host_.episodes.current);
    sidePanel_->addSubview(downloadList_->view());
  }
  view.addSubview(sidePanel_);
}

void PlayerSidePanel::setMenuButtonsEnabled(bool enabled) {
  // Slots without a button are null: the download slot when downloads are off, and every slot in
  // course mode.
  for (const auto& button : menuButtons_)
    if (button) button->setEnabled(enabled);
}

void PlayerSidePanel::setIntroduction(const std::string& text) {
  if (!text.empty()) introduceView_->setText(text);
}

void PlayerSidePanel::showEpisodes(const std::vector<std::shared_ptr<videoInfo>>& videos, int64_t row) {
  // The reload comes before the scroll, so that the table already knows the new rows when `row` is
  // looked up.
  episodeTable_->reloadData();
  if (downloadList_) downloadList_->setVideos(videos);
  episodeTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle, false);
}

void PlayerSidePanel::markPlaying(int64_t row) {
  episodeList_->markCurrent(row);
  // Unlike `showEpisodes`, this scrolls no further than needed and leaves the table still when the
  // row is already in full view.
  episodeTable_->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionNone, false);
}

// Gives the button at index `shown` its first image and the others their second. A value of -1
// matches no button, so none is marked.
void PlayerSidePanel::setMenuImages(int shown) {
  for (int i = 0; i < kContentCount; ++i) {
    if (menuButtons_[i]) menuButtons_[i]->setImage(UIImage::imageNamed(kPlayerMenuImages[i][i == shown ? 0 : 1]), UIControlStateNormal);
  }
}

void PlayerSidePanel::showContent(Content content) {
  panelContent_ = content;
  introduceView_->setHidden(content != kIntroduction);
  if (content == kIntroduction) introduceView_->setContentOffset(CGPointMake(0, 0));
  episodeTable_->setHidden(content != kEpisodes);
  if (downloadList_) {
    // The old state must be read before `setHidden` changes it. Progress display then starts on a
    // change from hidden to shown and stops on the reverse, and a repeated call for the same
    // content does neither.
    const bool wasShown = !downloadList_->view()->isHidden();
    downloadList_->view()->setHidden(content != kDownloads);
    if (content == kDownloads && !wasShown) downloadList_->displayDownloadProgressIfNeeded();
    if (content != kDownloads && wasShown) downloadList_->cancelDisplayDownloadProgressIfNeeded();
  }
  setMenuImages(content);
}

void PlayerSidePanel::menuTapped(Content content) {
  if (!panelShown_) {
    // The panel is unhidden and filled before the slide, as the animation itself only changes
    // frames.
    sidePanel_->setHidden(false);
    showContent(content);
    showMenuAnimation(true, false);
  } else if (panelContent_ != content) {
    showContent(content);
  } else {
    showMenuAnimation(false, false);
  }
}

void PlayerSidePanel::hideContents() {
  sidePanel_->setHidden(true);
  introduceView_->setHidden(true);
  episodeTable_->setHidden(true);
  if (downloadList_ && !downloadList_->view()->isHidden()) {
    downloadList_->view()->setHidden(true);
    downloadList_->cancelDisplayDownloadProgressIfNeeded();
  }
}

void PlayerSidePanel::showMenuAnimation(bool slideIn, bool hideControls) {
  if (!slideIn) setMenuImages(-1);
  const CGFloat shift = sidePanel_->frame().size.width;
  // Set before the animation ends, so a tap during the slide acts on the state being moved to.
  panelShown_ = slideIn;
  const std::weak_ptr<PlayerSidePanel> weak = weak_from_this();
  UIView::animateWithDuration(
      kSlideDuration,
      [weak, slideIn, shift] {
        const auto panel = weak.lock();
        const auto view = panel ? panel->view_.lock() : nullptr;
        if (!view) return;
        CGRect menu = panel->menu_->frame(), side = panel->sidePanel_->frame();
        if (slideIn) {
          menu.origin.x -= shift;
          side.origin.x -= shift;
        } else if (menu.origin.x < view->bounds().size.width - kMenuWidth) {
          menu.origin.x += shift;
          side.origin.x += shift;
        }
        panel->menu_->setFrame(menu);
        panel->sidePanel_->setFrame(side);
      },
      [weak, slideIn, hideControls](bool) {
        auto panel = weak.lock();
        if (!panel || slideIn) return;
        if (hideControls && panel->host_.hideControls) panel->host_.hideControls();
        if (panel->panelShown_) return;  // opened again meanwhile
        // Hiding waits for the end of the slide, so the content stays visible while it moves out.
        panel->hideContents();
      });
}

void PlayerSidePanel::close() {
  if (downloadList_) downloadList_->cancelDisplayDownloadProgressIfNeeded();
}
