/*
 * Puts together the views that keyword search screens show: a bar with a button and a text field,
 * a reload prompt with a spinner, and a scrolling panel of recent words. The makers hand back
 * shared pointers to the views the caller goes on using, and move the caller's actions into the
 * button handlers. placeBarButton has to follow makeSearchBar, which leaves the button and the
 * field without frames, and can be called again to switch the bar between its two looks. No state
 * is kept here between calls.
 */
#include "app/group/screens/widgets/TopicSearchParts.h"

#include "app/group/screens/widgets/ChannelBarView.h"
#include "app/foundation/Device.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"

namespace TopicSearchParts {

SearchBar makeSearchBar(CGFloat width, CGFloat height, const char* placeholder, std::function<void()> onBack,
                        const std::shared_ptr<UITextFieldDelegate>& fieldDelegate) {
  SearchBar parts;
  parts.bar = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, height));
  parts.bar->setTitle("");
  parts.back = UIButton::buttonWithType(UIButtonTypeCustom);
  parts.back->setTag(kBackTag);
  parts.back->addTarget([onBack = std::move(onBack)](UIControl&, UIEvent*) { onBack(); },
                        UIControlEventTouchUpInside);
  parts.bar->addSubview(parts.back);
  parts.field = std::make_shared<QMDiscoverySearchBar>(CGRectZero, placeholder);
  parts.field->setTag(kFieldTag);
  parts.field->setDelegate(fieldDelegate);
  parts.field->setReturnKeyType(UIReturnKeySearch);
  parts.bar->addSubview(parts.field);
  return parts;
}

ReloadParts addReloadAndSpinner(UIView& view, CGFloat width, CGFloat height, CGFloat barHeight, const std::string& text,
                                std::function<void()> tapped) {
  ReloadParts parts;
  // With a height of 568 and a bar of 64, the prompt starts at 73 and is 495 high, so it ends at
  // the view's bottom edge.
  parts.reload = std::make_shared<LoadView>(CGRectMake(0, barHeight + 9, width, height - barHeight - 9));
  parts.reload->noticeLabel().setText(text);
  parts.reload->setHidden(true);
  parts.reload->addTarget([tapped = std::move(tapped)](UIControl& reload, UIEvent*) {
    // Hidden before `tapped` runs, so a `tapped` that shows the prompt again at once is not
    // undone. The control comes in as an argument because a captured shared pointer would make the
    // handler keep its own view alive.
    reload.setHidden(true);
    tapped();
  }, UIControlEventTouchUpInside);
  view.addSubview(parts.reload);

  parts.spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // Centred on the whole view, bar included: in 320 x 568 the spinner's corner is at (150, 274).
  parts.spinner->setFrame(CGRectMake((width - 20) / 2, (height - 20) / 2, 20, 20));
  parts.spinner->setHidesWhenStopped(true);
  view.addSubview(parts.spinner);
  return parts;
}

RecentWordsPanel makeRecentWordsPanel(CGRect frame, const char* title, const UIFontPtr& titleFont,
                                      std::function<void()> onFreeTap, std::function<void()> onTrash,
                                      const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate) {
  const CGFloat W = frame.size.width;
  auto panel = std::make_shared<UIScrollView>(frame);
  panel->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  panel->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  panel->setShowsVerticalScrollIndicator(false);
  auto free = UIButton::buttonWithType(UIButtonTypeCustom);
  free->setFrame(CGRectMake(0, 0, W, frame.size.height));
  free->setBackgroundColor(UIColor::clearColor());
  free->addTarget([onFreeTap = std::move(onFreeTap)](UIControl&, UIEvent*) { onFreeTap(); },
                  UIControlEventTouchUpInside);
  // Added before the title, dustbin and words, so that those lie in front and get their own taps;
  // this button takes what falls beside them.
  panel->addSubview(free);
  return addRecentWords(panel, W, title, titleFont, std::move(onTrash), wordsDelegate);
}

RecentWordsPanel addRecentWords(const std::shared_ptr<UIScrollView>& panel, CGFloat width, const char* title,
                                const UIFontPtr& titleFont, std::function<void()> onTrash,
                                const std::shared_ptr<ChannelBarViewDelegate>& wordsDelegate) {
  const CGFloat W = width;
  RecentWordsPanel parts;
  parts.panel = panel;
  auto recent = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  recent->setText(title);
  recent->setFont(titleFont);
  recent->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  recent->setBackgroundColor(UIColor::clearColor());
  parts.panel->addSubview(recent);
  parts.trash = UIButton::buttonWithType(UIButtonTypeCustom);
  // The parts stack by fixed numbers: the title spans 15 to 30, the dustbin 10 to 40, the rule 40
  // to 41, and the words start at 42. Moving one means moving those below it.
  parts.trash->setFrame(CGRectMake(W - 50, 10, 50, 30));
  parts.trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  parts.trash->addTarget([onTrash = std::move(onTrash)](UIControl&, UIEvent*) { onTrash(); },
                         UIControlEventTouchUpInside);
  parts.panel->addSubview(parts.trash);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, W - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  parts.panel->addSubview(line);
  parts.words = ChannelBarView::create(CGRectMake(15, 42, W - 30, 49), 5);
  parts.words->setBackgroundColor(UIColor::clearColor());
  parts.words->setOffsetX(10);
  parts.words->setBtnUseTitleLength(true);
  parts.words->setBarDelegate(wordsDelegate);
  parts.panel->addSubview(parts.words);
  return parts;
}

void placeBarButton(UIButton& button, UIView& field, bool inLeft, CGFloat width, CGFloat barHeight,
                    const char* cancelTitle, const UIFontPtr& cancelFont) {
  // A bar of 64 puts the field at 27; a bar of another height puts it at 7. The button starts 2
  // points lower, being 25 high beside a field of 30.
  const CGFloat fieldTop = barHeight == 64 ? 27 : 7;
  const CGFloat top = fieldTop + 2;
  const CGFloat shift = Device::isIphone6OrLater() ? 12 : 14;
  if (inLeft) {
    button.setFrame(CGRectMake(0, top, 65, 25));
    button.setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
    // Opposite left and right insets slide the arrow left by `shift` without changing the width it
    // has.
    button.setImageEdgeInsets(UIEdgeInsetsMake(3, -shift, 4, shift));
    button.setTitle("", UIControlStateNormal);
    field.setFrame(CGRectMake(50, fieldTop, width - 61, 30));
  } else {
    button.setFrame(CGRectMake(width - 55, top, 45, 25));
    // The same button may have been the back arrow before, so its picture is taken away or it
    // would stand beside the text.
    button.setImage(nullptr, UIControlStateNormal);
    button.setTitle(cancelTitle, UIControlStateNormal);
    button.setTitleColor(UIColor::colorWithRGB255(102, 102, 102), UIControlStateNormal);
    button.titleLabel()->setFont(cancelFont);
    button.layer().setBorderWidth(1);
    button.layer().setBorderColor(UIColor::colorWithRGB255(102, 102, 102));
    button.layer().setCornerRadius(1.5);
    // At a width of 320 the field spans 8 to 257 and the button 265 to 310, which leaves a gap of
    // 8.
    field.setFrame(CGRectMake(8, fieldTop, width - 71, 30));
  }
}

}  // namespace TopicSearchParts
