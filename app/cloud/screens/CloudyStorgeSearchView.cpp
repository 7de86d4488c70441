/*
 * Builds the cloud search page, keeps its table in step with the stored search history and reports
 * the outcome to a delegate. Entering a window prepares the database, registers keyboard
 * observers, focuses the field and starts a background read that fills words_; leaving the window
 * drops the observers. words_ backs the table, so an edit changes the database first, then words_,
 * and only then tells the table. Submitting text, tapping a history word and cancelling each hand
 * the delegate the current field index, and it is the delegate that takes the page away.
 */
#include "app/cloud/screens/CloudyStorgeSearchView.h"

#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableViewUpdate.h"

namespace cloud_search_detail {

constexpr const char* kWordCell = "cloudWord";
constexpr const char* kClearCell = "cloudClear";
constexpr double kKeyboardDuration = 0.3;
constexpr double kFadeDuration = 0.25;

bool beforeSystem7() { return DeviceProfile::current().systemMajorVersion() < 7; }

}  // namespace cloud_search_detail

// Second half of construction: the bar, the table and the cancel button need a shared or weak
// pointer to the view, and none exists until make_shared has returned.
std::shared_ptr<CloudyStorgeSearchView> CloudyStorgeSearchView::create(CGRect frame) {
  auto view = std::make_shared<CloudyStorgeSearchView>(Passkey{}, frame);
  // The field spans x 10 to width - 65 and the cancel button starts at width - 55. At width 320
  // the field ends at 255 and the button covers 265 to 310.
  view->searchBar_ = CloudStorgeSearchBar::create(
      CGRectMake(10, cloud_search_detail::beforeSystem7() ? 7 : 27, frame.size.width - 75, 30), kFilesTitle);
  view->searchBar_->setBarDelegate(std::static_pointer_cast<CloudStorgeSearchBarDelegate>(view));
  view->titleBar_->addSubview(view->searchBar_);
  view->table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(view));
  view->table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(view));
  // The view owns the button and the button keeps this handler, so a strong capture would form a
  // cycle and the view would never be freed.
  std::weak_ptr<CloudyStorgeSearchView> weak = view;
  view->cancelButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto self = weak.lock()) self->cancel();
      },
      UIControlEventTouchUpInside);
  return view;
}

CloudyStorgeSearchView::CloudyStorgeSearchView(Passkey, CGRect frame) : UIView(frame) {
  const bool old = cloud_search_detail::beforeSystem7();
  // From system 7 on the bar also lies under the 20-point status bar, hence 64 instead of 44. The
  // field, the cancel button and the popup shift down by the same 20 points.
  barHeight_ = old ? 44 : 64;
  const CGFloat w = frame.size.width;
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, barHeight_));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  addSubview(titleBar_);
  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(w - 55, old ? 9 : 29, 45, 25));
  cancelButton_->setTitle(std::string(kCancelTitle), UIControlStateNormal);
  cancelButton_->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancelButton_->layer().setBorderWidth(1);
  cancelButton_->layer().setBorderColor(UIColor::colorWithWhite(0.4, 1));
  cancelButton_->layer().setCornerRadius(1.5);
  titleBar_->addSubview(cancelButton_);
  table_ = std::make_shared<UITableView>(CGRectMake(0, barHeight_, w, frame.size.height - barHeight_));
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorColor(UIColor::colorWithWhite(0.702, 1));
  table_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  // An empty footer stops a plain table from drawing separator lines for blank rows below the last
  // real one.
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  insertSubviewBelow(table_, titleBar_.get());
}

// Covers a view destroyed while its observers are still registered; after a normal exit from the
// window the list is already empty.
CloudyStorgeSearchView::~CloudyStorgeSearchView() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::weak_ptr<CloudyStorgeSearchView> CloudyStorgeSearchView::weakSelf() {
  return std::static_pointer_cast<CloudyStorgeSearchView>(sharedView());
}

void CloudyStorgeSearchView::willMoveToWindow(UIWindow* window) {
  // Only removal from a window (null) unregisters. A move straight to another window keeps the
  // observers, which is why didMoveToWindow checks for an empty list.
  if (window) return;
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  keyboardObservers_.clear();
}

void CloudyStorgeSearchView::didMoveToWindow() {
  if (!window()) return;
  // Runs before readWords() and before a word can be saved or deleted, since those calls work on
  // this table.
  CloudStorgeSQLite().createSqliteAndTable();
  auto& center = NSNotificationCenter::defaultCenter();
  // The notification centre holds the handlers, so a strong capture would keep the page alive for
  // as long as it stays registered.
  std::weak_ptr<CloudyStorgeSearchView> weak = weakSelf();
  if (keyboardObservers_.empty()) {
    keyboardObservers_.push_back(
        center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
          auto self = weak.lock();
          if (!self) return;
          const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
          // Leaves the table the space between title bar and keyboard. A view 568 high with a
          // 64-point bar and a 216-point keyboard gives 288.
          self->setTableHeight(self->bounds().size.height - self->barHeight_ - keyboard.size.height);
        }));
    keyboardObservers_.push_back(
        center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr, [weak](const NSNotification&) {
          if (auto self = weak.lock()) self->setTableHeight(self->bounds().size.height - self->barHeight_);
        }));
  }
  searchBar_->becomeFirstResponder();
  readWords();
  // The field slides down into its place.
  CGRect place = searchBar_->frame();
  const CGFloat top = place.origin.y;
  // The final y is remembered first, then the field is put 30 points higher without animation.
  // From system 7 on it starts at -3 and glides back to 27.
  place.origin.y = top - 30;
  searchBar_->setFrame(place);
  UIView::animateWithDuration(0.25, [bar = searchBar_, top] {
    CGRect f = bar->frame();
    f.origin.y = top;
    bar->setFrame(f);
  });
}

// Reads the history off the main queue and swaps it in when the reply arrives. Until then the
// table shows whatever words_ held before, which is nothing on first entry.
void CloudyStorgeSearchView::readWords() {
  reading_ = true;
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [] { return CloudStorgeSQLite().getAllSearchHistory(); },
      [weak = weakSelf()](std::optional<std::vector<std::string>> words) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the result is examined, so a failed read does not leave isReadingWords()
        // true. A failed read also keeps the present words_, while an empty history replaces them.
        self->reading_ = false;
        if (!words) return;
        self->words_ = std::move(*words);
        self->table_->reloadData();
      });
}

void CloudyStorgeSearchView::setTableHeight(CGFloat height) {
  UIView::animateWithDuration(cloud_search_detail::kKeyboardDuration, [table = table_, height] {
    // The table itself is captured, not the view, and its frame is read inside the block so that
    // only the height changes.
    CGRect f = table->frame();
    f.size.height = height;
    table->setFrame(f);
  });
}

// Trims first, so " cloud " is searched and stored as "cloud". Input of only spaces and tabs
// raises the alert and returns false, with the keyboard left up and the delegate not called.
bool CloudyStorgeSearchView::textFieldShouldReturn(UITextField& field) {
  const std::string words = Strings::trimSpacesAndTabs(field.text());
  if (words.empty()) {
    UIAlertView::create("", kInvalidWords, {}, std::string("确定"))->show();
    return false;
  }
  // The delegate may release the page while it is being dismissed; this reference keeps the object
  // alive until the method returns.
  auto keep = sharedView();
  searchBar_->resignFirstResponder();
  CloudStorgeSQLite().saveSearchRecord(words);
  if (auto delegate = delegate_.lock()) delegate->dismissSearchViewWithSearchWords(words, fieldIndex_);
  return true;
}

void CloudyStorgeSearchView::cancel() {
  auto keep = sharedView();
  searchBar_->resignFirstResponder();
  // nullopt marks a cancel, which the delegate can tell apart from a search; nothing is written to
  // the history.
  if (auto delegate = delegate_.lock())
    delegate->dismissSearchViewWithSearchWords(std::nullopt, fieldIndex_);
}

// Runs once, on the first showFieldSelecteView(). The popup sits 2 points below the search field,
// and its 110 points are two 50-point buttons with 5 points above and below.
void CloudyStorgeSearchView::buildFieldPopup() {
  fieldPopup_ = std::make_shared<UIView>(CGRectMake(38, cloud_search_detail::beforeSystem7() ? 39 : 59, 64, 110));
  auto background = std::make_shared<UIImageView>(fieldPopup_->bounds());
  if (auto picture = UIImage::imageNamed(kFieldBackground)) {
    // The cap insets keep the picture's edges and corners at their own size while the middle is
    // stretched to fill the popup.
    background->setImage(
        picture->resizableImageWithCapInsets(UIEdgeInsetsMake(15, 20, 5, 10), UIImageResizingModeStretch));
  } else {
    background->setBackgroundColor(UIColor::colorWithWhite(0.2, 0.9));
  }
  fieldPopup_->addSubview(background);
  const std::pair<const char*, int64_t> choices[] = {{kFilesTitle, 1}, {kDisksTitle, 2}};
  CGFloat y = 5;
  for (const auto& [title, index] : choices) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, y, 64, 50));
    button->setTitle(std::string(title), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->addTarget(
        [weak = weakSelf(), index = index](UIControl&, UIEvent*) {
          if (auto self = weak.lock()) self->chooseField(index);
        },
        UIControlEventTouchUpInside);
    fieldPopup_->addSubview(button);
    y += 50;
  }
  // Lies on the boundary between the buttons (5 + 50) and is one device pixel thick: 0.5 points on
  // a screen of scale 2.
  auto line = std::make_shared<UIView>(CGRectMake(3, 55, 58, 1.0 / UIScreen::mainScreen().scale()));
  line->setBackgroundColor(UIColor::lightGrayColor());
  fieldPopup_->addSubview(line);
  // Starting transparent makes the first toggle in showFieldSelecteView() a fade in.
  fieldPopup_->setAlpha(0);
  addSubview(fieldPopup_);
}

void CloudyStorgeSearchView::showFieldSelecteView() {
  if (!fieldPopup_) buildFieldPopup();
  // A call during a running fade is dropped. The alpha already holds its target value by then, so
  // toggling again would reverse the fade halfway.
  if (fading_) return;
  fading_ = true;
  // The popup's alpha is the only record of whether it is open: 0 means closed and fades to 1,
  // anything else fades to 0.
  const CGFloat target = fieldPopup_->alpha() == 0 ? 1 : 0;
  UIView::animateWithDuration(
      cloud_search_detail::kFadeDuration, 0, 0, [popup = fieldPopup_, target] { popup->setAlpha(target); },
      [weak = weakSelf()](bool) {
        if (auto self = weak.lock()) self->fading_ = false;
      });
}

void CloudyStorgeSearchView::chooseField(int64_t fieldIndex) {
  fieldIndex_ = fieldIndex;
  searchBar_->btnField().setTitle(std::string(fieldIndex == 2 ? kDisksTitle : kFilesTitle), UIControlStateNormal);
  // showFieldSelecteView() is a toggle, so it is called only for a visible popup; otherwise
  // choosing a field from code would open it.
  if (fieldPopup_ && fieldPopup_->alpha() > 0) showFieldSelecteView();
}

int64_t CloudyStorgeSearchView::numberOfRowsInSection(UITableView& table, int64_t) {
  table.setSeparatorStyle(words_.empty() ? UITableViewCellSeparatorStyleNone : UITableViewCellSeparatorStyleSingleLine);
  // One row more than there are words, for the clear row: 3 words give 4 rows. An empty history
  // gives none, so the clear row never stands alone.
  return words_.empty() ? 0 : static_cast<int64_t>(words_.size()) + 1;
}

std::shared_ptr<UITableViewCell> CloudyStorgeSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  const bool wordRow = path.row >= 0 && static_cast<size_t>(path.row) < words_.size();
  // The two kinds of row carry different subviews, so each has its own reuse pool; with a shared
  // one, a recycled clear row could turn up as a word row.
  const char* identifier = wordRow ? cloud_search_detail::kWordCell : cloud_search_detail::kClearCell;
  std::shared_ptr<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, identifier);
    cell->setBackgroundColor(UIColor::clearColor());
    // Sized before the content bounds are read, because the subviews below are placed from that
    // width and height.
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, kRowHeight));
    UIView& content = cell->contentView();
    const CGSize size = content.bounds().size;
    if (wordRow) {
      cell->imageView()->setImage(UIImage::imageNamed(kHistoryImage));
      cell->textLabel()->setFont(getDefaultFontWithSize(15));
      cell->textLabel()->setTextColor(UIColor::colorWithWhite(0.4, 1));
      auto remove = UIButton::buttonWithType(UIButtonTypeCustom);
      remove->setFrame(CGRectMake(size.width - 40, (size.height - 40) / 2, 40, 40));
      remove->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
      remove->setImage(UIImage::imageNamed(kDeleteImage), UIControlStateNormal);
      remove->setTag(1);
      remove->addTarget(
          [weak = weakSelf(), cellView = cell.get()](UIControl&, UIEvent*) {
            auto self = weak.lock();
            if (!self) return;
            if (const auto found = self->table_->indexPathForCell(*cellView)) self->deleteWordAtRow(found->row);
          },
          UIControlEventTouchUpInside);
      content.addSubview(remove);
    } else {
      auto label = std::make_shared<UILabel>(CGRectMake((size.width - 150) / 2, 0, 150, size.height));
      // Flexible margins on both sides keep the label and its picture centred when the row's width
      // changes.
      label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
      label->setBackgroundColor(UIColor::clearColor());
      label->setFont(getDefaultFontWithSize(15));
      label->setTextColor(UIColor::colorWithWhite(0.4, 1));
      label->setTextAlignment(NSTextAlignmentCenter);
      label->setText(kClearTitle);
      content.addSubview(label);
      auto picture =
          std::make_shared<UIImageView>(CGRectMake(label->frame().origin.x - 10, (size.height - 30) / 2, 30, 30));
      picture->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);
      picture->setImage(UIImage::imageNamed(kClearImage));
      picture->setContentMode(UIViewContentModeCenter);
      content.addSubview(picture);
    }
  }
  // Set on new and reused cells alike, since a recycled cell still shows its former word. The
  // clear row's text is fixed when it is built.
  if (wordRow) cell->textLabel()->setText(words_[static_cast<size_t>(path.row)]);
  return cell;
}

void CloudyStorgeSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto keep = sharedView();
  table.deselectRowAtIndexPath(path, false);
  // The test is > and not >= because row == words_.size() is valid: it is the clear row. With 3
  // words, rows 0 to 2 search and row 3 clears.
  if (words_.empty() || path.row < 0 || static_cast<size_t>(path.row) > words_.size()) return;
  if (static_cast<size_t>(path.row) == words_.size()) {
    CloudStorgeSQLite().deleteAllSearchHistory();
    // Must come before the reload, which asks numberOfRowsInSection() again and has to get 0.
    words_.clear();
    table.reloadSections({0}, UITableViewRowAnimationAutomatic);
    return;
  }
  // A chosen word is searched as it stands; its place in the history stays.
  searchBar_->resignFirstResponder();
  // A copy, so the text handed to the delegate does not depend on words_ staying unchanged during
  // the call.
  const std::string word = words_[static_cast<size_t>(path.row)];
  if (auto delegate = delegate_.lock()) delegate->dismissSearchViewWithSearchWords(word, fieldIndex_);
}

void CloudyStorgeSearchView::deleteWordAtRow(int64_t row) {
  if (row < 0 || static_cast<size_t>(row) >= words_.size()) return;
  // The word itself is the key for the database, so it is used here before erase() removes it from
  // words_.
  CloudStorgeSQLite().deleteHistoryWithSearchWordUserIDTag(words_[static_cast<size_t>(row)], "", 0);
  words_.erase(words_.begin() + row);
  // Deleting the last word takes two rows away, the word and the clear row, so the whole section
  // is reloaded. With 3 words the count goes from 4 to 3, which matches the single row deletion
  // below.
  if (words_.empty()) {
    table_->reloadSections({0}, UITableViewRowAnimationAutomatic);
  } else {
    table_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationAutomatic);
  }
}
