#include "app/bookstore/screens/VevAvovSearchCon.h"

#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/bookstore/screens/VoiceSearchBar.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/SearchHistoryRows.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CAMediaTimingFunction.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITableViewUpdate.h"

namespace catalogue_search_detail {
bool beforeSystem7() { return DeviceProfile::current().systemMajorVersion() < 7; }
UIColor greyText() { return UIColor::colorWithWhite(0.4, 1); }
}  // namespace catalogue_search_detail

VevAvovSearchCon::VevAvovSearchCon() = default;

VevAvovSearchCon::~VevAvovSearchCon() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
}

CGFloat VevAvovSearchCon::barHeight() { return catalogue_search_detail::beforeSystem7() ? 44 : 64; }

std::weak_ptr<VevAvovSearchCon> VevAvovSearchCon::weakSelf() {
  return std::static_pointer_cast<VevAvovSearchCon>(sharedController());
}

void VevAvovSearchCon::viewDidLoad() {
  namespace detail = catalogue_search_detail;
  setAutomaticallyAdjustsScrollViewInsets(false);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGFloat w = root.bounds().size.width, h = root.bounds().size.height, t = barHeight();
  const bool old = detail::beforeSystem7();
  auto self = weakSelf().lock();

  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, t));
  topBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  root.addSubview(topBar_);

  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(w - 55, old ? 9 : 29, 45, 25));
  cancelButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  cancelButton_->setTitle(kCancelTitle, UIControlStateNormal);
  cancelButton_->setTitleColor(detail::greyText(), UIControlStateNormal);
  cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancelButton_->layer().setBorderWidth(1);
  cancelButton_->layer().setBorderColor(detail::greyText());
  cancelButton_->layer().setCornerRadius(1.5);
  std::weak_ptr<VevAvovSearchCon> weak = self;
  cancelButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->cancelSearch();
      },
      UIControlEventTouchUpInside);
  topBar_->addSubview(cancelButton_);

  searchBar_ = std::make_shared<VoiceSearchBar>(CGRectMake(8, old ? 7 : 27, w - 71, 30));
  searchBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  searchBar_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  topBar_->addSubview(searchBar_);

  searchHistoryTable_ = std::make_shared<UITableView>(CGRectMake(0, t, w, h - t));
  searchHistoryTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  searchHistoryTable_->setBackgroundColor(UIColor::clearColor());
  searchHistoryTable_->setSeparatorInset(UIEdgeInsetsMake(0, 10, 0, 10));
  searchHistoryTable_->setSeparatorColor(UIColor::colorWithRGB255(179, 179, 179));
  searchHistoryTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  searchHistoryTable_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  searchHistoryTable_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  root.insertSubviewBelow(searchHistoryTable_, topBar_.get());

  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto screen = weak.lock()) screen->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto screen = weak.lock()) screen->keyboardWillHide(note);
                                                         }));
  if (!searchHistory_) getLocalSearchHistory();
}

void VevAvovSearchCon::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  auto slide = CABasicAnimation::animationWithKeyPath("transform.translation.y");
  slide->fromValue = CAValue(catalogue_search_detail::beforeSystem7() ? -37.0 : -57.0);
  slide->toValue = CAValue(0.0);
  slide->duration = 0.3;
  slide->timingFunction = CAMediaTimingFunction::functionWithName(CAMediaTimingFunction::kEaseInEaseOut);
  slide->removedOnCompletion = false;
  slide->fillMode = CAAnimation::kCAFillModeForwards;
  searchBar_->layer().addAnimation(slide, kSlideAnimationKey);
}

void VevAvovSearchCon::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  searchBar_->becomeFirstResponder();
}

void VevAvovSearchCon::cancelSearch() { dismissViewControllerAnimated(true); }

void VevAvovSearchCon::getLocalSearchHistory() {
  MainQueueReply::run(
      DispatchQueue::global(), weakSelf(), [] { return VevAvovSQLite().getAllSearchHistory(); },
      [weak = weakSelf()](std::vector<std::string> words) {
        auto screen = weak.lock();
        if (!screen || words.empty()) return;
        if (!screen->searchHistory_) screen->searchHistory_.emplace();
        screen->searchHistory_->insert(screen->searchHistory_->end(), words.begin(), words.end());
        screen->searchHistoryTable_->reloadData();
      });
}

void VevAvovSearchCon::handOver(const std::string& word) {
  auto keep = sharedController();
  searchBar_->resignFirstResponder();
  if (searchCallBack_) searchCallBack_(word);
}

bool VevAvovSearchCon::textFieldShouldReturn(UITextField& field) {
  const std::string word = Strings::trimSpacesAndTabs(field.text());
  if (word.empty()) {
    UIAlertView::create("", kInvalidWordMessage, {}, std::string("确定"))->show();
    return false;
  }
  if (!searchCallBack_) return true;
  auto keep = sharedController();
  searchBar_->resignFirstResponder();
  VevAvovSQLite().insertHistoryWithSearchWord(word);
  searchCallBack_(word);
  return true;
}

int64_t VevAvovSearchCon::numberOfRowsInSection(UITableView& table, int64_t) {
  return SearchHistoryRows::numberOfRows(table, searchHistory_);
}

std::shared_ptr<UITableViewCell> VevAvovSearchCon::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return SearchHistoryRows::cell(table, path, searchHistory_, [weak = weakSelf()](UIButton& button) {
    if (auto screen = weak.lock()) screen->deleteSearchHistory(button);
  });
}

void VevAvovSearchCon::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto keep = sharedController();
  table.deselectRowAtIndexPath(path, false);
  const size_t n = wordCount();
  if (n == 0 || path.row < 0 || static_cast<size_t>(path.row) > n) return;
  if (static_cast<size_t>(path.row) == n) {
    VevAvovSQLite().deleteAllSearchHistory();
    searchHistory_->clear();
    table.reloadSections({0}, UITableViewRowAnimationAutomatic);
    return;
  }
  if (searchCallBack_) handOver((*searchHistory_)[static_cast<size_t>(path.row)]);
}

void VevAvovSearchCon::deleteSearchHistory(UIButton& button) {
  const std::optional<NSIndexPath> path =
      SearchHistoryRows::rowOfDeleteButton(*searchHistoryTable_, button, searchHistory_);
  if (!path) return;
  VevAvovSQLite().deleteHistoryWithSearchWord((*searchHistory_)[static_cast<size_t>(path->row)], "", 0);
  SearchHistoryRows::removeRow(*searchHistoryTable_, *searchHistory_, *path);
}

void VevAvovSearchCon::keyboardWillShow(const NSNotification& note) {
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGFloat height = view()->bounds().size.height - barHeight() - keyboard.size.height;
  SearchHistoryRows::setTableHeight(*searchHistoryTable_, height, kKeyboardDuration);
}

void VevAvovSearchCon::keyboardWillHide(const NSNotification&) {
  const CGFloat height = view()->bounds().size.height - barHeight();
  SearchHistoryRows::setTableHeight(*searchHistoryTable_, height, kKeyboardDuration);
}
