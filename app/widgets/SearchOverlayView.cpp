/*
 * Switches a search overlay between its words panel and its result table and ties it to the
 * keyboard. The make functions only return their views; a derived class has to store them in
 * field_, wordsPanel_ and resultTable_ before the fades, the slide or the panel fitting run, as
 * those use the members unchecked. showingResults_ holds the side asked for last, and the end of
 * each fade consults it. Keyboard notifications are turned into keyboardWillChange calls while the
 * overlay is in a window.
 */
#include "app/widgets/SearchOverlayView.h"

#include <algorithm>

#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/SearchHistoryRows.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

SearchOverlayView::SearchOverlayView(CGRect frame, FieldBlanks blanks, WindowEntry entry)
    : UIView(frame), blanks_(blanks), entry_(entry) {}

// Covers an overlay destroyed while still observing; didMoveToWindow unregisters only when the
// window is gone.
SearchOverlayView::~SearchOverlayView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::weak_ptr<SearchOverlayView> SearchOverlayView::weakOverlay() {
  return std::static_pointer_cast<SearchOverlayView>(sharedView());
}

// Empty before the field exists, so callers can treat that like a field without words. Blanks
// inside the text stay.
std::string SearchOverlayView::fieldWords() const {
  if (!field_) return "";
  return blanks_ == FieldBlanks::whitespace ? Strings::trimWhitespace(field_->text())
                                            : Strings::trimSpacesAndTabs(field_->text());
}

std::shared_ptr<QMDiscoverySearchBar> SearchOverlayView::makeSearchField(CGRect frame, const std::string& placeholder) {
  auto field = std::make_shared<QMDiscoverySearchBar>(frame, placeholder);
  field->setReturnKeyType(UIReturnKeySearch);
  field->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(sharedView()));
  return field;
}

std::shared_ptr<UIScrollView> SearchOverlayView::makeWordsPanel(CGRect frame, bool freeTapShowsResults) {
  auto panel = std::make_shared<UIScrollView>(frame);
  panel->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  panel->setShowsVerticalScrollIndicator(false);
  if (freeTapShowsResults) {
    // Added before any other content, so views added to the panel later lie above it and get their
    // own taps. It keeps the size the panel is made with.
    auto background = UIButton::buttonWithType(UIButtonTypeCustom);
    background->setFrame(CGRectMake(0, 0, frame.size.width, frame.size.height));
    // The overlay holds the panel, which holds this button; a strong capture would close the
    // circle and keep all of them alive.
    background->addTarget([weak = weakOverlay()](UIControl&, UIEvent*) {
      auto view = weak.lock();
      // Blank words make the tap do nothing, without the alert of refusedBlankWords.
      if (!view || view->fieldWords().empty()) return;
      view->field_->resignFirstResponder();
      view->fadeToResults();
    }, UIControlEventTouchUpInside);
    panel->addSubview(background);
  }
  return panel;
}

std::shared_ptr<UIMyTableView> SearchOverlayView::makeResultTable(CGRect frame, int32_t refreshViewType) {
  auto table = UIMyTableView::create(frame, 0);
  table->setBackgroundColor(UIColor::whiteColor());
  table->setRefreshViewType(refreshViewType);
  table->tableView().setSeparatorInset(UIEdgeInsetsZero);
  // An empty footer stops the table from drawing separators for empty rows below the last result.
  table->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(sharedView()));
  table->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(sharedView()));
  table->setHidden(true);
  return table;
}

// Tests for an empty string only, so pass words already trimmed, as fieldWords returns them. On
// true the caller should drop the search.
bool SearchOverlayView::refusedBlankWords(const std::string& words) const {
  if (!words.empty()) return false;
  UIAlertView::create("", kInvalidWordsText, {}, std::string(kInvalidWordsButton))->show();
  return true;
}

void SearchOverlayView::slideFieldIn(const CGRect& from) {
  // Read before the field is moved, so the field must already stand at its final place in the bar.
  const CGRect target = field_->frame();
  field_->setText("");
  field_->setFrame(from);
  std::weak_ptr<QMDiscoverySearchBar> field = field_;
  UIView::animateWithDuration(kFieldSlideSeconds, [field, target] {
    if (auto bar = field.lock()) bar->setFrame(target);
  });
  field_->becomeFirstResponder();
}

void SearchOverlayView::fadeToResults() {
  // Set before the animation so that an earlier fade still running sees the change. If fadeToWords
  // follows after 0.1 s, this fade's completion finds false and leaves the panel visible.
  showingResults_ = true;
  // A hidden view would show nothing of the fade, so it is unhidden first; the other side is
  // hidden only at the end.
  resultTable_->setHidden(false);
  const auto weak = weakOverlay();
  UIView::animateWithDuration(
      kCrossFadeSeconds,
      [weak] {
        if (auto view = weak.lock()) {
          view->wordsPanel_->setAlpha(0);
          view->resultTable_->setAlpha(1);
        }
      },
      [weak](bool) {
        // A fade that a later change overtook hides nothing.
        auto view = weak.lock();
        if (view && view->showingResults_) view->wordsPanel_->setHidden(true);
      });
}

void SearchOverlayView::fadeToWords() {
  showingResults_ = false;
  wordsPanel_->setHidden(false);
  const auto weak = weakOverlay();
  UIView::animateWithDuration(
      kCrossFadeSeconds,
      [weak] {
        if (auto view = weak.lock()) {
          view->wordsPanel_->setAlpha(1);
          view->resultTable_->setAlpha(0);
        }
      },
      [weak](bool) {
        auto view = weak.lock();
        // The mirror of the check in fadeToResults: the table stays if the results were asked for
        // again meanwhile.
        if (view && !view->showingResults_) view->resultTable_->setHidden(true);
      });
}

// Sets the flag as well, so the completion of a running fadeToWords won't hide the table. The
// panel's alpha is left alone, as fadeToWords sets it to 1 anyway.
void SearchOverlayView::showResultsAtOnce() {
  showingResults_ = true;
  resultTable_->setHidden(false);
  resultTable_->setAlpha(1);
  wordsPanel_->setHidden(true);
}

void SearchOverlayView::didMoveToWindow() {
  UIView::didMoveToWindow();
  if (!window()) {
    if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
    return;
  }
  // The flag prevents a second registration when the overlay moves straight from one window to
  // another. Registering comes before the field takes the keyboard, so the notification this
  // causes is received.
  if (!observing_) {
    auto me = std::static_pointer_cast<SearchOverlayView>(sharedView());
    NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
    centre.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                       [](SearchOverlayView& view, const NSNotification& note) {
                         view.keyboardWillChange(
                             note, UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height);
                       });
    centre.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                       [](SearchOverlayView& view, const NSNotification& note) { view.keyboardWillChange(note, 0); });
    observing_ = true;
  }
  // The keyboard is watched even for this kind of overlay; only the words and the focus are
  // skipped.
  if (entry_ == WindowEntry::nothing) return;
  overlayWillShowWords();
  field_->becomeFirstResponder();
}

// Starts from the full height down to the view's bottom and takes off the stretch of words below
// the keyboard's top. View 600 high, panel top 100, words 400, keyboard 250: the words end at 500,
// 150 below the keyboard's top at 350, so the height goes from 500 to 350. It never falls below 0,
// and without a keyboard or an overlap it stays full.
void SearchOverlayView::fitWordsPanel(double wordsBottom, double keyboardHeight, double duration) {
  const double viewHeight = bounds().size.height;
  const double top = wordsPanel_->frame().origin.y;
  double height = viewHeight - top;
  const double keyboardTop = viewHeight - keyboardHeight;
  if (keyboardHeight > 0 && top + wordsBottom > keyboardTop)
    height = std::max<double>(0, height - (top + wordsBottom - keyboardTop));
  if (duration <= 0) {
    CGRect frame = wordsPanel_->frame();
    frame.size.height = height;
    wordsPanel_->setFrame(frame);
    return;
  }
  // Held weakly, so a running animation doesn't prolong the panel's life.
  std::weak_ptr<UIScrollView> panel = wordsPanel_;
  UIView::animateWithDuration(duration, [panel, height] {
    if (auto view = panel.lock()) {
      CGRect frame = view->frame();
      frame.size.height = height;
      view->setFrame(frame);
    }
  });
}

double SearchOverlayView::keyboardDuration(const NSNotification& note) {
  // A user info that is no object, a missing key or a value that is no number all lead to the
  // usual duration.
  const Json* value =
      note.userInfo.is_object() ? DictionaryValues::member(note.userInfo, UIKeyboard::kAnimationDurationUserInfoKey) : nullptr;
  return value && value->is_number() ? value->get<double>() : UIKeyboard::kAnimationDuration;
}
