/*
 * Shows one user's recent search words as a strip of buttons and keeps that strip in step with the
 * group store. Reloading, clearing and saving each change words_ and then redraw through
 * showWords(), so a button's index is also its index in words_. Taps on a word or on the
 * background go to the weakly held delegate. While keyboard tracking is on, show and hide
 * notifications resize the pane.
 */
#include "app/subscriptions/screens/mine/SearchWordsPanel.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupSqlite.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

SearchWordsPanel::SearchWordsPanel(CGRect frame, int64_t searchType) : UIScrollView(frame), searchType_(searchType) {}

// Removes the observers from the shared notification center, which would otherwise keep their
// blocks after the panel is gone.
SearchWordsPanel::~SearchWordsPanel() { followKeyboard(false); }

std::shared_ptr<SearchWordsPanel> SearchWordsPanel::create(CGRect frame, int64_t searchType) {
  // Building is a separate step because build() needs a shared pointer to the panel, which doesn't
  // exist yet inside the constructor.
  auto panel = std::make_shared<SearchWordsPanel>(frame, searchType);
  panel->build();
  return panel;
}

void SearchWordsPanel::build() {
  auto me = std::static_pointer_cast<SearchWordsPanel>(sharedView());
  // The button handlers hold the panel weakly; a strong pointer would form a cycle, since the
  // panel owns the buttons that own the handlers.
  std::weak_ptr<SearchWordsPanel> weak = me;
  const CGFloat w = bounds().size.width, h = bounds().size.height;
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  setPagingEnabled(false);
  setShowsVerticalScrollIndicator(false);
  setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));

  // Added first so that it lies beneath the title, trash button and word strip and gets only the
  // taps they don't take.
  auto background = UIButton::buttonWithType(UIButtonTypeCustom);
  background->setFrame(CGRectMake(0, 0, w, h));
  background->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  background->setBackgroundColor(UIColor::clearColor());
  background->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto panel = weak.lock();
        if (!panel) return;
        if (auto delegate = panel->delegate_.lock()) delegate->searchWordsPanelBackgroundTapped();
      },
      UIControlEventTouchUpInside);
  addSubview(background);
  auto title = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  title->setText(kTitle);
  title->setFont(getDefaultFontWithSize(14));
  title->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  title->setBackgroundColor(UIColor::clearColor());
  addSubview(title);
  trash_ = UIButton::buttonWithType(UIButtonTypeCustom);
  trash_->setFrame(CGRectMake(w - 50, 10, 50, 30));
  trash_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  trash_->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  trash_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto panel = weak.lock()) panel->clearWords();
      },
      UIControlEventTouchUpInside);
  addSubview(trash_);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, w - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  addSubview(line);
  wordBar_ = ChannelBarView::create(CGRectMake(15, 42, w - 30, 49), 5);
  wordBar_->setOffsetX(10);
  wordBar_->setBtnUseTitleLength(true);
  wordBar_->setBackgroundColor(UIColor::clearColor());
  wordBar_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(me));
  addSubview(wordBar_);
}

void SearchWordsPanel::reloadWords() {
  words_ = GroupSqlite().getSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), searchType_);
  showWords();
}

void SearchWordsPanel::showWords() {
  if (words_.empty()) {
    // The strip is emptied before the "no words" text is set, so old buttons don't stay beside it.
    wordBar_->setItems(std::vector<ChannelBarItem>{});
    wordBar_->setLoadFailedWithTitle(kNoWordsText);
    return;
  }
  wordBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
}

void SearchWordsPanel::clearWords() {
  // When the store reports failure, the words on screen stay, matching what is still stored.
  if (!GroupSqlite().deleteAllSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), searchType_)) return;
  words_.clear();
  showWords();
}

void SearchWordsPanel::saveWord(const std::string& word) {
  if (word.empty()) return;
  // User and type are read before the work is queued, so a change of user meanwhile doesn't move
  // the word to another history.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const int64_t type = searchType_;
  std::weak_ptr<SearchWordsPanel> weak = std::static_pointer_cast<SearchWordsPanel>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, word, type] { return GroupSqlite().saveSearchRecordWithUUID(uid, word, type); },
      [weak, word](bool saved) {
        auto panel = weak.lock();
        if (!panel || !saved) return;
        auto& words = panel->words_;
        // Drops an earlier copy before the insert, so a repeated word moves to the front: saving
        // "b" into a, b, c gives b, a, c.
        if (auto it = std::find(words.begin(), words.end(), word); it != words.end()) words.erase(it);
        words.insert(words.begin(), word);
        panel->showWords();
      });
}

void SearchWordsPanel::followKeyboard(bool on) {
  auto& center = NSNotificationCenter::defaultCenter();
  // Old observers go first, so switching on twice doesn't make the panel react twice to one
  // notification.
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  keyboardObservers_.clear();
  // The destructor relies on this return: past this point a shared pointer to the panel is needed,
  // and none can be had during destruction.
  if (!on) return;
  std::weak_ptr<SearchWordsPanel> weak = std::static_pointer_cast<SearchWordsPanel>(sharedView());
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
        if (auto panel = weak.lock()) panel->fitAboveKeyboard(keyboard.size.height, note.userInfo);
      }));
  keyboardObservers_.push_back(
      center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification& note) {
        if (auto panel = weak.lock()) panel->fitAboveKeyboard(0, note.userInfo);
      }));
}

CGFloat SearchWordsPanel::heightAboveKeyboard(CGFloat keyboardHeight) const {
  // Without a superview the panel's own height stands in for the host's.
  const CGFloat hostHeight = superview() ? superview()->bounds().size.height : bounds().size.height;
  const CGFloat top = frame().origin.y;
  const CGRect bar = wordBar_->frame();
  // Both edges are in the host's coordinates, hence the panel's top added to the strip's frame.
  const CGFloat barBottom = bar.origin.y + bar.size.height + top, keyboardTop = hostHeight - keyboardHeight;
  // The overlap of strip and keyboard is taken off the full height. With host 320, top 44 and
  // strip bottom 135, a keyboard of 200 has its top at 120, so the height is 320 - 44 - 15 = 261;
  // a keyboard of 100 overlaps nothing and leaves 276.
  return keyboardHeight > 0 && barBottom > keyboardTop ? hostHeight - top - (barBottom - keyboardTop)
                                                       : hostHeight - top;
}

void SearchWordsPanel::fitAboveKeyboard(CGFloat keyboardHeight, const Json& keyboardInfo) {
  const CGFloat height = heightAboveKeyboard(keyboardHeight);
  // Defaults for a notification that carries no animation values.
  double duration = UIKeyboard::kAnimationDuration;
  int curve = UIKeyboard::kAnimationCurve;
  if (keyboardInfo.is_object()) {
    duration = keyboardInfo.value(UIKeyboard::kAnimationDurationUserInfoKey, duration);
    curve = keyboardInfo.value(UIKeyboard::kAnimationCurveUserInfoKey, curve);
  }
  // UIKit keeps the animation curve in the option bits from 16 up, hence the shift.
  UIView::animateWithDuration(
      duration, 0, UIViewAnimationOptionBeginFromCurrentState | (curve << 16),
      [this, height] {
        CGRect f = frame();
        f.size.height = height;
        setFrame(f);
      },
      nullptr);
}

void SearchWordsPanel::didChangeChannel(int64_t index, int64_t) {
  // Ignores an index with no word behind it, as when the list is empty.
  if (index < 0 || static_cast<size_t>(index) >= words_.size()) return;
  // A copy, because the delegate may change words_ while it handles the choice, which would leave
  // a reference dangling.
  const std::string word = words_[static_cast<size_t>(index)];
  if (auto delegate = delegate_.lock()) delegate->searchWordsPanelDidChooseWord(word);
}
