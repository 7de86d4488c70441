#include "app/widgets/QMDiscoverySearchView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/QMDiscoverySQLite.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

namespace discovery_search_view_detail {
UIColor rowTextColor() { return UIColor::colorWithRGB255(102, 102, 102); }
bool oldSystem() { return DeviceProfile::current().systemMajorVersion() < 7; }
CGFloat fieldY() { return oldSystem() ? 7 : 27; }
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}
}  // namespace discovery_search_view_detail

CGFloat QMDiscoverySearchView::titleBarHeight() { return discovery_search_view_detail::oldSystem() ? 44 : 64; }

QMDiscoverySearchView::QMDiscoverySearchView(CGRect frame, bool hidePlaceHolderImage)
    : UIView(frame), hidePlaceHolderImage_(hidePlaceHolderImage) {}

QMDiscoverySearchView::~QMDiscoverySearchView() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

std::shared_ptr<QMDiscoverySearchView> QMDiscoverySearchView::create(CGRect frame, bool hidePlaceHolderImage) {
  auto view = std::make_shared<QMDiscoverySearchView>(frame, hidePlaceHolderImage);
  view->build();
  return view;
}

void QMDiscoverySearchView::build() {
  namespace detail = discovery_search_view_detail;
  auto self = std::static_pointer_cast<QMDiscoverySearchView>(sharedView());
  const CGFloat w = bounds().size.width, h = bounds().size.height, t = titleBarHeight();
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));

  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, t));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  titleBar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  addSubview(titleBar_);

  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, detail::oldSystem() ? 9 : 29, 65, 25));
  backButton_->setImage(UIImage::imageNamed(kBackImageName), UIControlStateNormal);
  backButton_->setImageEdgeInsets(UIEdgeInsetsMake(3, -14, 4, 14));
  std::weak_ptr<QMDiscoverySearchView> weak = self;
  backButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->cancelSearch();
      },
      UIControlEventTouchUpInside);
  titleBar_->addSubview(backButton_);

  searchBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, t + detail::fieldY(), w - 61, 30), kPlaceholder,
                                                      hidePlaceHolderImage_);
  searchBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBar_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  titleBar_->addSubview(searchBar_);

  searchTable_ = std::make_shared<UITableView>(CGRectMake(0, t, w, h - t));
  searchTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  searchTable_->setBackgroundColor(UIColor::clearColor());
  searchTable_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  searchTable_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  searchTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  searchTable_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  searchTable_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  insertSubviewBelow(searchTable_, titleBar_.get());
}

void QMDiscoverySearchView::setPlaceholder(const std::string& text) { searchBar_->setPlaceholder(text); }

void QMDiscoverySearchView::showSearchBar() {
  const CGFloat w = bounds().size.width;
  UIView::animateWithDuration(kFieldDuration, [this, w] {
    searchBar_->setFrame(CGRectMake(50, discovery_search_view_detail::fieldY(), w - 61, 30));
  });
}

void QMDiscoverySearchView::dismissSearchBar() {
  const CGFloat w = bounds().size.width, t = titleBarHeight();
  UIView::animateWithDuration(kFieldDuration, [this, w, t] {
    searchBar_->setFrame(CGRectMake(50, t + discovery_search_view_detail::fieldY(), w - 20, 30));
  });
}

void QMDiscoverySearchView::cancelSearch() {
  auto keep = sharedView();
  auto d = delegate();
  if (!d) return;
  searchBar_->resignFirstResponder();
  d->dismissDiscoverySearchViewWithSearchWords(std::nullopt);
}

void QMDiscoverySearchView::didMoveToSuperview() {
  auto& center = NSNotificationCenter::defaultCenter();
  for (const auto& token : keyboardObservers_) center.removeObserver(token);
  keyboardObservers_.clear();
  if (!window()) return;

  QMDiscoverySQLite().createSqliteAndTable();
  std::weak_ptr<QMDiscoverySearchView> weak = std::static_pointer_cast<QMDiscoverySearchView>(sharedView());
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto view = weak.lock()) view->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto view = weak.lock()) view->keyboardWillHide(note);
                                                         }));
  searchBar_->becomeFirstResponder();
  searchBar_->setText("");
  if (!searchHistory_) {
    searchHistory_.emplace();
    searchHistory_->reserve(QMDiscoverySQLite::kMaxWords);
  }
  getLocalSearchHistory();
}

void QMDiscoverySearchView::getLocalSearchHistory() {
  std::weak_ptr<QMDiscoverySearchView> weak = std::static_pointer_cast<QMDiscoverySearchView>(sharedView());
  MainQueueReply::run(
      DispatchQueue::global(), weak, [] { return QMDiscoverySQLite().getAllSearchHistory(); },
      [weak](std::vector<std::string> words) {
        auto view = weak.lock();
        if (!view || words.empty()) return;
        view->searchHistory_ = std::move(words);
        view->searchTable_->reloadData();
      });
}

void QMDiscoverySearchView::saveSearchWordToHistory(const std::string& word) { QMDiscoverySQLite().saveSearchRecord(word); }

void QMDiscoverySearchView::deleteAllSearchHistory() {
  QMDiscoverySQLite().deleteAllSearchHistory();
  if (searchHistory_) searchHistory_->clear();
  searchTable_->reloadSections({0}, UITableViewRowAnimationAutomatic);
}

void QMDiscoverySearchView::deleteSearchHistory(UIButton& button) {
  UITableViewCell* cell = nullptr;
  for (UIView* v = button.superview(); v && v != this; v = v->superview()) {
    if ((cell = dynamic_cast<UITableViewCell*>(v))) break;
  }
  if (!cell) return;
  const std::optional<NSIndexPath> path = searchTable_->indexPathForCell(*cell);
  if (!path || path->row < 0 || static_cast<size_t>(path->row) >= wordCount()) return;
  const std::string word = (*searchHistory_)[static_cast<size_t>(path->row)];
  QMDiscoverySQLite().deleteHistoryWithSearchWord(word, std::nullopt, 0);
  searchHistory_->erase(searchHistory_->begin() + path->row);
  if (!searchHistory_->empty()) searchTable_->deleteRowsAtIndexPaths({*path}, UITableViewRowAnimationAutomatic);
  else searchTable_->reloadSections({0}, UITableViewRowAnimationAutomatic);
}

int64_t QMDiscoverySearchView::numberOfRowsInSection(UITableView& table, int64_t) {
  const size_t n = wordCount();
  table.setSeparatorStyle(n > 0 ? UITableViewCellSeparatorStyleSingleLine : UITableViewCellSeparatorStyleNone);
  return n > 0 ? static_cast<int64_t>(n) + 1 : 0;
}

std::shared_ptr<UITableViewCell> QMDiscoverySearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  namespace detail = discovery_search_view_detail;
  const bool wordRow = path.row >= 0 && static_cast<size_t>(path.row) < wordCount();
  const std::string identifier = wordRow ? kWordCellIdentifier : kClearCellIdentifier;
  std::shared_ptr<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(identifier);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, identifier);
    cell->setBackgroundColor(UIColor::clearColor());
    UIView& content = cell->contentView();
    if (wordRow) {
      cell->imageView()->setImage(UIImage::imageNamed(kHistoryImageName));
      cell->textLabel()->setFont(getDefaultFontWithSize(15));
      cell->textLabel()->setTextColor(detail::rowTextColor());
      auto remove = UIButton::buttonWithType(UIButtonTypeCustom);
      const CGSize size = content.bounds().size;
      remove->setFrame(CGRectMake(size.width - 40, (size.height - 40) / 2, 40, 40));
      remove->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin |
                                  UIViewAutoresizingFlexibleBottomMargin);
      remove->setImage(UIImage::imageNamed(kDeleteImageName), UIControlStateNormal);
      remove->setBackgroundColor(UIColor::clearColor());
      std::weak_ptr<QMDiscoverySearchView> weak = std::static_pointer_cast<QMDiscoverySearchView>(sharedView());
      remove->addTarget(
          [weak](UIControl& sender, UIEvent*) {
            if (auto view = weak.lock()) view->deleteSearchHistory(static_cast<UIButton&>(sender));
          },
          UIControlEventTouchUpInside);
      content.addSubview(remove);
    } else {
      const CGSize size = content.bounds().size;
      auto label = std::make_shared<UILabel>(CGRectMake((size.width - 150) / 2, 0, 150, size.height));
      label->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                 UIViewAutoresizingFlexibleHeight);
      label->setFont(getDefaultFontWithSize(15));
      label->setTextColor(detail::rowTextColor());
      label->setTextAlignment(NSTextAlignmentCenter);
      label->setText(kClearTitle);
      label->setBackgroundColor(UIColor::clearColor());
      content.addSubview(label);
      auto picture = UIButton::buttonWithType(UIButtonTypeCustom);
      picture->setFrame(CGRectMake(label->frame().origin.x - 10, (size.height - 30) / 2, 30, 30));
      picture->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                                   UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
      picture->setImage(UIImage::imageNamed(kClearImageName), UIControlStateNormal);
      picture->setBackgroundColor(UIColor::clearColor());
      picture->setUserInteractionEnabled(false);  // the row takes the tap
      content.addSubview(picture);
    }
  }
  if (wordRow) cell->textLabel()->setText((*searchHistory_)[static_cast<size_t>(path.row)]);
  return cell;
}

void QMDiscoverySearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto keep = sharedView();
  table.deselectRowAtIndexPath(path, false);
  const size_t n = wordCount();
  if (path.row < 0 || static_cast<size_t>(path.row) > n || n == 0) return;
  if (static_cast<size_t>(path.row) == n) {
    deleteAllSearchHistory();
    return;
  }
  const std::string word = (*searchHistory_)[static_cast<size_t>(path.row)];
  auto d = delegate();
  if (!d) return;
  searchBar_->resignFirstResponder();
  d->dismissDiscoverySearchViewWithSearchWords(word);
}

bool QMDiscoverySearchView::textFieldShouldReturn(UITextField& field) {
  auto keep = sharedView();
  const std::string word = discovery_search_view_detail::trimmed(field.text());
  if (word.empty()) {
    UIAlertView::create("", kInvalidWordMessage, {}, std::string("确定"))->show();
    return false;
  }
  if (auto d = delegate()) {
    searchBar_->resignFirstResponder();
    saveSearchWordToHistory(word);
    d->dismissDiscoverySearchViewWithSearchWords(word);
  }
  return true;
}

void QMDiscoverySearchView::keyboardWillShow(const NSNotification& note) {
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  setTableHeight(bounds().size.height - titleBarHeight() - keyboard.size.height);
}

void QMDiscoverySearchView::keyboardWillHide(const NSNotification&) {
  setTableHeight(bounds().size.height - titleBarHeight());
}

void QMDiscoverySearchView::setTableHeight(CGFloat height) {
  UIView::animateWithDuration(kKeyboardDuration, [this, height] {
    CGRect f = searchTable_->frame();
    f.size.height = height;
    searchTable_->setFrame(f);
  });
}
