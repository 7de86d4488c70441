#include "app/messages/screens/MessageSearchLayer.h"

#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/KeyboardWatch.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

void MessageSearchLayer::build(UIView& host, const std::shared_ptr<UITextFieldDelegate>& fieldDelegate,
                               const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate, Actions actions) {
  host_ = &host;
  host.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGFloat W = host.bounds().size.width, H = host.bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, barHeight));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([back = actions.back](UIControl&, UIEvent*) {
    if (back) back();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back_);
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectZero, kPlaceholder);
  field_->setDelegate(fieldDelegate);
  field_->setReturnKeyType(UIReturnKeySearch);
  bar_->addSubview(field_);
  setBackInLeft(true);
  host.addSubview(bar_);

  panel_ = std::make_shared<UIScrollView>(CGRectMake(0, barHeight, W, H - barHeight));
  panel_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  panel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  panel_->setShowsVerticalScrollIndicator(false);
  panel_->setPagingEnabled(false);
  auto free = UIButton::buttonWithType(UIButtonTypeCustom);
  free->setFrame(panel_->bounds());
  free->addTarget([tap = actions.panelTap](UIControl&, UIEvent*) {
    if (tap) tap();
  }, UIControlEventTouchUpInside);
  panel_->addSubview(free);
  auto recent = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  recent->setText(kRecentTitle);
  recent->setFont(UIFont::systemFontOfSize(14));
  recent->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  panel_->addSubview(recent);
  trash_ = UIButton::buttonWithType(UIButtonTypeCustom);
  trash_->setFrame(CGRectMake(W - 50, 10, 50, 30));
  trash_->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash_->addTarget([trash = actions.trash](UIControl&, UIEvent*) {
    if (trash) trash();
  }, UIControlEventTouchUpInside);
  panel_->addSubview(trash_);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, W - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  panel_->addSubview(line);
  wordsBar_ = ChannelBarView::create(CGRectMake(15, 42, W - 30, 49), 5);
  wordsBar_->setBackgroundColor(UIColor::clearColor());
  wordsBar_->setOffsetX(10);
  wordsBar_->setBtnUseTitleLength(true);
  wordsBar_->setBarDelegate(wordsDelegate);
  panel_->addSubview(wordsBar_);
  host.addSubview(panel_);
}

void MessageSearchLayer::setBackInLeft(bool on) {
  backInLeft_ = on;
  const CGFloat W = host_ ? host_->bounds().size.width : 0;
  const CGFloat y = ScreenParts::barHeight() - 35;
  const CGFloat shift = Device::isIphone6OrLater() ? 12 : 14;
  if (on) {
    back_->setFrame(CGRectMake(0, y, 65, 25));
    back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    back_->setImageEdgeInsets(UIEdgeInsetsMake(3, -shift, 4, shift));
    back_->setTitle("", UIControlStateNormal);
    back_->layer().setBorderWidth(0);
  } else {
    back_->setFrame(CGRectMake(W - 10 - 45, y, 45, 25));
    back_->setImage(nullptr, UIControlStateNormal);
    back_->setTitle(kCancelTitle, UIControlStateNormal);
    back_->setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    back_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    back_->layer().setBorderWidth(1);
    back_->layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    back_->layer().setCornerRadius(1.5);
  }
  field_->setFrame(fieldFrameInBar());
}

CGRect MessageSearchLayer::fieldFrameInBar() const {
  const CGFloat W = host_ ? host_->bounds().size.width : 0;
  const CGFloat y = ScreenParts::barHeight() - 37;
  return backInLeft_ ? CGRectMake(50, y, W - 61, 30) : CGRectMake(8, y, W - 71, 30);
}

// --- Recent words ---

std::string MessageSearchLayer::wordsUser() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

std::vector<std::string> MessageSearchLayer::loadWords(int64_t channel) {
  return ContactsSqlite().getSearchRecordWithChannelType(channel, wordsUser());
}

void MessageSearchLayer::saveWord(const std::string& word, int64_t channel) {
  ContactsSqlite().saveSearchRecord(word, wordsUser(), channel);
}

void MessageSearchLayer::clearWords(int64_t channel) {
  ContactsSqlite().deleteSearchRecordWithChannelType(channel, wordsUser());
}

void MessageSearchLayer::showWords(const std::vector<std::string>& words) {
  wordsBar_->setItems(std::vector<ChannelBarItem>(words.begin(), words.end()));
  if (words.empty()) wordsBar_->setLoadFailedWithTitle(kNoRecordsText);
}

// --- Panel and results ---

void MessageSearchLayer::showPanel(UIView& results, std::function<void()> done) {
  panel_->setHidden(false);
  UIView::animateWithDuration(kSwitchDuration, [panel = panel_.get(), &results] {
    panel->setAlpha(1);
    results.setAlpha(0);
  }, [panel = panel_, results = results.sharedView(), done = std::move(done)](bool) {
    if (panel->alpha() == 1) results->setHidden(true);
    if (done) done();
  });
}

void MessageSearchLayer::showResults(UIView& results) {
  results.setHidden(false);
  UIView::animateWithDuration(kSwitchDuration, [panel = panel_.get(), &results] {
    panel->setAlpha(0);
    results.setAlpha(1);
  }, [panel = panel_, results = results.sharedView()](bool) {
    if (results->alpha() == 1) panel->setHidden(true);
  });
}

// --- Keyboard ---

void MessageSearchLayer::followKeyboard(CGFloat keyboardHeight, const Json& info) {
  if (!host_ || !panel_) return;
  const CGRect words = wordsBar_->frame();
  const CGFloat top = panel_->frame().origin.y;
  KeyboardWatch::fitPanel(*panel_, top, host_->bounds().size.height, top + words.origin.y + words.size.height,
                          keyboardHeight, info);
}
