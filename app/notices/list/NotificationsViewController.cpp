#include "app/notices/list/NotificationsViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notices/NotificationAPI.h"
#include "app/notices/list/NoticeListCell.h"
#include "app/notices/records/NoticeComposerRequest.h"
#include "app/notices/records/NoticeInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace notices_list_detail {

constexpr double kNoticesListBar = 64;

double noticesListSize(double large, double small) { return Device::isIphone6OrLater() ? large : small; }

}  // namespace notices_list_detail

void NotificationsViewController::install() {
  ScreenMakers::registerMaker(kScreen, [](const Json& arguments) -> std::shared_ptr<UIViewController> {
    const Json args = arguments.is_object() ? arguments : Json::object();
    auto screen = std::make_shared<NotificationsViewController>();
    screen->isOk = DictionaryValues::flag(args, "isOk");
    screen->CouseId = DictionaryValues::text(args, "CouseId");
    if (args.contains("CourseList") && args["CourseList"].is_array()) screen->CourseList = args["CourseList"];
    screen->dataType = DictionaryValues::integer(args, "dataType");
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
  });
}

NotificationsViewController::NotificationsViewController() = default;

NotificationsViewController::~NotificationsViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(readObserver_);
}

std::shared_ptr<NotificationsViewController> NotificationsViewController::self() {
  return std::static_pointer_cast<NotificationsViewController>(sharedController());
}

void NotificationsViewController::viewDidLoad() {
  using namespace notices_list_detail;
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  std::weak_ptr<NotificationsViewController> weak = self();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kNoticesListBar));
  bar_->setBackgroundColor(UIColor::colorWithRed(0.97, 0.97, 0.97, 1));
  bar_->setTitle(kTitle);
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->goBack();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back);
  sendButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sendButton_->setFrame(CGRectMake(area.size.width - 10 - 45, 29, 45, 25));
  sendButton_->setTitle(std::string(kSendTitle), UIControlStateNormal);
  sendButton_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1, 1), UIControlStateNormal);
  sendButton_->titleLabel()->setFont(getDefaultFontWithSize(12));
  sendButton_->layer().setCornerRadius(4);
  sendButton_->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
  sendButton_->layer().setBorderColor(UIColor::colorWithRed(0, 0.6, 1, 1));
  sendButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->toSendNotification();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(sendButton_);
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, kNoticesListBar, area.size.width, area.size.height - kNoticesListBar), 0);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  UITableView& table = table_->tableView();
  table.setSeparatorColor(UIColor::colorWithRed(0.85, 0.85, 0.85, 1));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 43));
  header_->setBackgroundColor(UIColor::colorWithRed(0.92, 0.93, 0.93, 1));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, area.size.width - 16, 30), "搜索");
  field->setEnabled(false);
  header_->addSubview(field);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(8, 7, area.size.width - 16, 30));
  searchButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->triggerSearchButton();
  }, UIControlEventTouchUpInside);
  header_->addSubview(searchButton_);
  header_->setHidden(true);
  table.setTableHeaderView(header_);

  messageView_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 200) / 2, area.size.height - 75 - 60, 200, 60));
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);

  readObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kReadNoticeNotification, nullptr, [weak](const NSNotification& note) {
        if (auto screen = weak.lock()) screen->readNoticeNotification(note);
      });
  refreshTableView();
}

// --- loading ---

void NotificationsViewController::refreshTableView() {
  if (isOk)
    getDataWithNewTeacher(true);
  else
    getDataWithPage(true);
}

void NotificationsViewController::getDataWithPage(bool refresh) {
  const int64_t page = data_.empty() || refresh ? 1 : currentResultPageIndex_;
  load(page, false);
}

void NotificationsViewController::getDataWithNewTeacher(bool refresh) {
  const int64_t page = data_.empty() || refresh ? 1 : currentResultPageIndex_;
  load(page, true);
}

void NotificationsViewController::load(int64_t page, bool course) {
  if (isUpdating_) return;
  if (page > totalResultPages_ && page != 1) {
    table_->loadDataFaild();
    return;
  }
  isUpdating_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const double points = std::trunc(view()->bounds().size.width) - (Device::isIphone6OrLater() ? 30 : 20);
  const double maxW = UIScreen::mainScreen().scale() * points;
  const std::optional<std::string> tag = course ? std::optional<std::string>(CouseId) : std::nullopt;
  std::weak_ptr<NotificationsViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, page, maxW, course, tag] {
        return NotificationAPI::getMySendNoticeListInfo(uid, page, kPageSize, maxW, course ? 1 : 0, tag);
      },
      [weak, page, course](std::optional<NotificationAPI::NoticeList> answer) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->isUpdating_ = false;
        ++screen->finishedLoads_;
        if (!answer) {
          screen->table_->loadDataFaild();
          screen->resetSearchBarHiddenState();
          return;
        }
        screen->totalResultPages_ = answer->totalPages;
        if (page == 1) screen->data_.clear();
        screen->currentResultPageIndex_ = page + 1;
        if (screen->currentResultPageIndex_ <= screen->totalResultPages_)
          screen->table_->enablePullUpRefresh();
        else
          screen->table_->cancelPullUpRefresh();
        if (course || screen->dataType == 0) {
          for (const auto& notice : answer->myNoticeList)
            if (notice) screen->data_.push_back(notice);
        } else if (page == 1) {
          // A list handed over by the opener stands for the first page.
          for (const auto& notice : screen->dataArray)
            if (notice) screen->data_.push_back(notice);
        }
        screen->table_->loadDataSucceed();
        screen->table_->reloadData();
        screen->resetSearchBarHiddenState();
      });
}

void NotificationsViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    table_->loadDataFaild();
    return;
  }
  refreshTableView();
}

void NotificationsViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (isOk)
    getDataWithNewTeacher(false);
  else
    getDataWithPage(false);
}

bool NotificationsViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  if (data_.empty() || currentResultPageIndex_ <= totalResultPages_) return false;
  if (!footer_) {
    const double width = table.frame().size.width;
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    footerLabel_ = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
    footerLabel_->setText(kEndText);
    footerLabel_->setTextAlignment(NSTextAlignmentCenter);
    footerLabel_->setFont(getDefaultFontWithSize(notices_list_detail::noticesListSize(16, 14)));
    footerLabel_->setTextColor(UIColor::colorWithRed(0.67, 0.68, 0.70, 1));
    footer_->addSubview(footerLabel_);
  }
  table.setTableFooterView(footer_);
  return true;
}

void NotificationsViewController::resetSearchBarHiddenState() { header_->setHidden(data_.empty()); }

void NotificationsViewController::readNoticeNotification(const NSNotification& note) {
  const Json& info = note.userInfo;
  if (!info.is_object()) return;
  const std::string id = DictionaryValues::text(info, "noticeId");
  for (const auto& notice : data_) {
    if (notice->noticeId != id) continue;
    notice->countRead = DictionaryValues::integer(info, "countRead");
    table_->reloadData();
    return;
  }
}

// --- rows ---

int64_t NotificationsViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(data_.size());
}

std::shared_ptr<UITableViewCell> NotificationsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  auto cell =
      std::dynamic_pointer_cast<NoticeListCell>(table.dequeueReusableCellWithIdentifier(NoticeListCell::kReuseIdentifier));
  if (!cell) cell = NoticeListCell::create();
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  cell->setNoticeInfo(data_.at(static_cast<size_t>(path.row)));
  return cell;
}

CGFloat NotificationsViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return notices_list_detail::noticesListSize(80, 66);
}

void NotificationsViewController::pushScreen(const std::shared_ptr<UIViewController>& screen) {
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void NotificationsViewController::openNotice(const std::shared_ptr<NoticeInfo>& notice, bool markRead) {
  if (!notice) return;
  const bool wasRead = notice->isRead != 0;
  if (markRead && notice->sendSign == 0 && !wasRead) {
    notice->isRead = 1;
    table_->reloadData();
  }
  Json arguments{{"noticeId", notice->noticeId}, {"isReplyMode", true}};
  if (markRead) arguments["isRead"] = wasRead;
  pushScreen(ScreenMakers::make(kNoticePage, arguments));
}

void NotificationsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(data_.size())) return;
  openNotice(data_[static_cast<size_t>(path.row)], true);
}

// --- deleting ---

void NotificationsViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                     const NSIndexPath& path) {
  if (style == UITableViewCellEditingStyleDelete) deleteTip(path.row);
}

void NotificationsViewController::deleteTip(int64_t row) {
  deleteRow_ = row;
  deleteAlert_ = UIAlertView::create(kAskTitle, kDeleteQuestion, std::weak_ptr<UIAlertViewDelegate>(self()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->setTag(kDeleteAlertTag);
  deleteAlert_->show();
}

void NotificationsViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (alert.tag() != kDeleteAlertTag) return;
  const int64_t row = deleteRow_;
  deleteRow_ = -1;
  if (buttonIndex == alert.firstOtherButtonIndex() && row >= 0 && row < static_cast<int64_t>(data_.size()))
    deleteNotice(data_[static_cast<size_t>(row)]);
  table_->reloadData();
}

void NotificationsViewController::didDismissWithButtonIndex(UIAlertView& alert, long) {
  if (&alert == deleteAlert_.get()) deleteAlert_.reset();
}

void NotificationsViewController::deleteNotice(std::shared_ptr<NoticeInfo> notice) {
  // The row goes at once; a refusal or no answer puts it back where it was, with
  // the service's text, so nothing is lost silently. One request per row.
  const auto at = std::find(data_.begin(), data_.end(), notice);
  if (at == data_.end()) return;
  const size_t index = static_cast<size_t>(at - data_.begin());
  data_.erase(at);
  table_->reloadData();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string id = notice->noticeId;
  std::weak_ptr<NotificationsViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, id] { return NotificationAPI::deleteNotice(uid, id); },
      [weak, notice, index](std::optional<Json> answer) {
        auto screen = weak.lock();
        if (!screen) return;
        ++screen->answeredDeletes_;
        const bool done = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
        if (done) return;
        auto& rows = screen->data_;
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(std::min(index, rows.size())), notice);
        screen->table_->reloadData();
        std::string text = answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "";
        screen->showHint(text.empty() ? std::string(kNoAnswerText) : text);
      });
}

void NotificationsViewController::showHint(const std::string& text) {
  lastHint_ = text;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

// --- composing and searching ---

void NotificationsViewController::toSendNotification() {
  NoticeComposerRequest request;
  if (isOk) request = NoticeComposerRequest::fromJson(Json{{"courseID", CouseId}, {"clazzList", CourseList}});
  pushScreen(ScreenMakers::make(request));
}

void NotificationsViewController::showSectionSearchView() {
  UIView& root = *view();
  if (!searchView_) {
    searchView_ = NoticeSearchView::create(root.bounds());
    searchView_->delegate = std::weak_ptr<NoticeSearchViewDelegate>(self());
    searchView_->setAlpha(0);
  }
  searchView_->mixData = data_;
  searchView_->searchType = kSearchChannel;
  searchView_->setFrame(root.bounds());
  root.addSubview(searchView_);
  table_->setUserInteractionEnabled(false);
  searchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [overlay = searchView_] { overlay->setAlpha(1); });
}

void NotificationsViewController::didSelectInfoWith(const std::shared_ptr<NoticeInfo>& notice) { openNotice(notice, false); }

void NotificationsViewController::dismissSectionSearchWithSearchWords(const std::string*) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  std::weak_ptr<NoticeSearchView> overlay = searchView_;
  std::weak_ptr<UIMyTableView> list = table_;
  UIView::animateWithDuration(
      0.25,
      [overlay] {
        if (auto view = overlay.lock()) view->setAlpha(0);
      },
      [overlay, list](bool) {
        if (auto view = overlay.lock()) view->removeFromSuperview();
        if (auto table = list.lock()) table->setUserInteractionEnabled(true);
      });
}

void NotificationsViewController::goBack() {
  if (UINavigationController* nav = navigationController(); nav && nav->viewControllers().size() > 1)
    nav->popViewControllerAnimated(true);
}
