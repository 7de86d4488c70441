#include "app/widgets/QMDiscoverySearchView.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/QMDiscoverySQLite.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/SearchHistoryRows.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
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
  const std::optional<NSIndexPath> path = SearchHistoryRows::rowOfDeleteButton(*searchTable_, button, searchHistory_);
  if (!path) return;
  QMDiscoverySQLite().deleteHistoryWithSearchWord((*searchHistory_)[static_cast<size_t>(path->row)], std::nullopt, 0);
  SearchHistoryRows::removeRow(*searchTable_, *searchHistory_, *path);
}

int64_t QMDiscoverySearchView::numberOfRowsInSection(UITableView& table, int64_t) {
  return SearchHistoryRows::numberOfRows(table, searchHistory_);
}

std::shared_ptr<UITableViewCell> QMDiscoverySearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  std::weak_ptr<QMDiscoverySearchView> weak = std::static_pointer_cast<QMDiscoverySearchView>(sharedView());
  return SearchHistoryRows::cell(table, path, searchHistory_, [weak](UIButton& button) {
    if (auto view = weak.lock()) view->deleteSearchHistory(button);
  });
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
  const std::string word = Strings::trimSpacesAndTabs(field.text());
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
  SearchHistoryRows::setTableHeight(*searchTable_, bounds().size.height - titleBarHeight() - keyboard.size.height,
                                    kKeyboardDuration);
}

void QMDiscoverySearchView::keyboardWillHide(const NSNotification&) {
  SearchHistoryRows::setTableHeight(*searchTable_, bounds().size.height - titleBarHeight(), kKeyboardDuration);
}
