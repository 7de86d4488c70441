#include "app/addressbook/screens/ContactsWordsPanel.h"

#include <algorithm>
#include <utility>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

ContactsWordsPanel::ContactsWordsPanel(CGRect frame, std::function<void(const std::string&)> chosen)
    : View(frame), chosen_(std::move(chosen)) {}

ContactsWordsPanel::~ContactsWordsPanel() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

void ContactsWordsPanel::didCreate() {
  const CGFloat width = bounds().size.width;
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto title = std::make_shared<UILabel>(CGRectMake(15, 10, 150, 24));
  title->setFont(getDefaultFontWithSize(15));
  title->setTextColor(UIColor::colorWithWhite(0.4));
  title->setText(kTitle);
  addSubview(title);
  auto trash = UIButton::buttonWithType(UIButtonTypeCustom);
  trash->setFrame(CGRectMake(width - 44, 7, 30, 30));
  trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash->addTarget(guarded([](ContactsWordsPanel& panel) { panel.clearWords(); }), UIControlEventTouchUpInside, this);
  addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(0, 42, width, 0.5));
  line->setBackgroundColor(UIColor::colorWithWhite(0.851));
  addSubview(line);
  setClipsToBounds(true);
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  // The words as rounded buttons as wide as their words, 10 points apart, in rows.
  wordsBar_ = ChannelBarView::create(CGRectMake(15, kWordsTop, width - 30, 49), 5);
  wordsBar_->setBackgroundColor(UIColor::clearColor());
  wordsBar_->setOffsetX(10);
  wordsBar_->setBtnUseTitleLength(true);
  wordsBar_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(self()));
  addSubview(wordsBar_);
  followKeyboard();
}

void ContactsWordsPanel::followKeyboard() {
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(
      UIKeyboard::kWillShowNotification, nullptr, guarded([](ContactsWordsPanel& panel, const NSNotification& note) {
        panel.keyboardHeight_ = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
        panel.fit(true);
      })));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         guarded([](ContactsWordsPanel& panel) {
                                                           panel.keyboardHeight_ = 0;
                                                           panel.fit(true);
                                                         })));
}

void ContactsWordsPanel::fit(bool animated) {
  const UIView* host = superview();
  if (!host) return;
  const CGFloat top = frame().origin.y;
  const CGFloat height = std::max<CGFloat>(kWordsTop, host->bounds().size.height - top - keyboardHeight_);
  const CGFloat words = std::min(wordsHeight_, height - kWordsTop);
  auto apply = [this, height, words] {
    CGRect panel = frame();
    panel.size.height = height;
    setFrame(panel);
    CGRect bar = wordsBar_->frame();
    bar.size.height = words;
    wordsBar_->setFrame(bar);
    wordsBar_->setContentSize(CGSizeMake(bar.size.width, wordsHeight_));
  };
  if (animated) UIView::animateWithDuration(UIKeyboard::kAnimationDuration, apply);
  else apply();
}

void ContactsWordsPanel::reloadWords() {
  words_ = ContactsSqlite().getSearchRecordWithChannelType(kWordsChannel, ContactsSqlite::searchRecordUser());
  wordsBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) {
    wordsBar_->resetFrameHeight(49);
    wordsBar_->setLoadFailedWithTitle(kNoWordsText);
  }
  wordsHeight_ = static_cast<CGFloat>(wordsBar_->viewNewHeight());
  fit(false);
}

void ContactsWordsPanel::saveWord(const std::string& word) {
  ContactsSqlite().saveSearchRecord(word, ContactsSqlite::searchRecordUser(), kWordsChannel);
  reloadWords();
}

void ContactsWordsPanel::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(kWordsChannel, ContactsSqlite::searchRecordUser());
  reloadWords();
}

UILabel* ContactsWordsPanel::noWordsLabel() const {
  return dynamic_cast<UILabel*>(wordsBar_->viewWithTag(ChannelBarView::kHintLabelTag));
}

void ContactsWordsPanel::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  if (chosen_) chosen_(word);
}
