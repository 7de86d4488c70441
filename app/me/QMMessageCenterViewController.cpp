#include "app/me/QMMessageCenterViewController.h"

#include <algorithm>
#include <tuple>

#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/me/QMMessageCellView.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/system/DeviceIdentifier.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

namespace message_centre_detail {

QMMessageCenterViewController::Opener& messageCentreOpener() {
  static auto* opener = new QMMessageCenterViewController::Opener();
  return *opener;
}

constexpr const char* kUserDidChanged = "UserDidChanged";
constexpr const char* kToPresentUserLoginComponent = "ToPresentUserLoginComponent";

// A reply counts with status 200, a body, a JSON object, `result` 1 and `msg` an object.
const Json* messageCentreReplyMsg(const HttpResponse& response, Json& holder) {
  if (response.failed() || response.statusCode != 200 || response.body.empty()) return nullptr;
  auto parsed = parseJsonLenient(response.bodyText());
  if (!parsed || !parsed->is_object()) return nullptr;
  holder = std::move(*parsed);
  const Json* result = DictionaryValues::member(holder, "result");
  const Json* msg = DictionaryValues::member(holder, "msg");
  if (!result || JsonValues::integer(*result) != 1 || !msg || !msg->is_object()) return nullptr;
  return msg;
}

std::string messageCentreText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  if (!value) return "";
  if (value->is_object() || value->is_array()) return jsonCompact(*value);
  return JsonValues::text(*value).value_or("");
}

bool messageCentreLoggedIn() { return BaseUserConfigInfo::getCurrUserTypeCode() == 1; }

}  // namespace message_centre_detail

void QMMessageCenterViewController::setMessageOpener(Opener opener) {
  message_centre_detail::messageCentreOpener() = std::move(opener);
}

QMMessageCenterViewController::QMMessageCenterViewController() = default;

QMMessageCenterViewController::~QMMessageCenterViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<QMMessageCenterViewController> QMMessageCenterViewController::self() {
  return std::static_pointer_cast<QMMessageCenterViewController>(sharedController());
}

std::string QMMessageCenterViewController::mobileSiteHost() {
  return "http://" + ConfigUtil::StringWithKey("wapDomain", OpacUserConfigInfo::kDomainsParentKey);
}

std::string QMMessageCenterViewController::pageAddress(const QMMessageChannel& channel, int64_t page) {
  const std::string time = NSUserDefaults::standardUserDefaults().stringForKey(kInstallTimeStampKey).value_or("");
  std::string address = mobileSiteHost() + "/" +
                        stringWithFormat(kPagePath, DeviceIdentifier::signInHash(),
                                         BaseUserConfigInfo::getAreaIDString(), BaseUserConfigInfo::getppFidString(),
                                         static_cast<long>(channel.channelId), static_cast<long>(page), time);
  if (message_centre_detail::messageCentreLoggedIn())
    address += stringWithFormat("&uid=%@", BaseUserConfigInfo::getUserUID());
  return address;
}

std::string QMMessageCenterViewController::detailAddress(const QMMessageInfor& message) {
  std::string address = mobileSiteHost() + "/" +
                        stringWithFormat(kDetailPath, DeviceIdentifier::signInHash(), static_cast<long>(message.infoID));
  if (message_centre_detail::messageCentreLoggedIn())
    address += stringWithFormat("&receiver=%@", BaseUserConfigInfo::getUserUID());
  return address;
}

void QMMessageCenterViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  if (auto* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  NSNotificationCenter::defaultCenter().addObserver(
      self(), message_centre_detail::kUserDidChanged, nullptr,
      [](QMMessageCenterViewController& centre, const NSNotification&) { centre.userLoginSucced(); });
  toolbar_ = AccountTitleBar::make(root.bounds().size.width, kTitle, [weak] {
    if (auto centre = weak.lock()) centre->goBackToContentView();
  });
  root.addSubview(toolbar_);
  hintLayer_ = MessageView::create(root.bounds());
  getChannelInfor();
}

// --- Channels ---------------------------------------------------------------------

void QMMessageCenterViewController::getChannelInfor() {
  if (BaseAppConfigInfo::getCurrentReachabilityStatus() != 0) {
    showLoadingHint();
    loadingChannels_ = true;
    HttpRequest request(mobileSiteHost() + "/" + stringWithFormat(kChannelsPath, BaseUserConfigInfo::getppFidString()));
    std::weak_ptr<QMMessageCenterViewController> weak = self();
    HttpClient::shared().sendAsync(std::move(request), [weak](HttpResponse response) {
      auto centre = weak.lock();
      if (!centre) return;
      centre->loadingChannels_ = false;
      Json reply;
      std::vector<std::shared_ptr<QMMessageChannel>> channels;
      if (const Json* msg = message_centre_detail::messageCentreReplyMsg(response, reply)) {
        const Json* results = DictionaryValues::member(*msg, "results");
        if (results && results->is_array()) {
          for (const Json& item : *results) {
            auto channel = std::make_shared<QMMessageChannel>();
            if (const Json* id = DictionaryValues::member(item, "id")) channel->channelId = JsonValues::integer(*id);
            channel->channelTitle = message_centre_detail::messageCentreText(item, "name");
            if (const Json* flag = DictionaryValues::member(item, "needLogin")) channel->needLogin = JsonValues::flag(*flag);
            channels.push_back(channel);
          }
        }
      }
      centre->didFinishGetChannelInfor(channels);
    });
    return;
  }
  webAppSqlite store;
  if (store.enumMessageChannelWithCondition()) arrChannelInfor_ = recordsOf<QMMessageChannel>(store.arrayData);
  if (!arrChannelInfor_.empty()) buildChannels();
}

void QMMessageCenterViewController::didFinishGetChannelInfor(
    const std::vector<std::shared_ptr<QMMessageChannel>>& channels) {
  if (hasExitView_) return;
  hideHint();
  if (channels.empty()) return;
  arrChannelInfor_ = channels;
  cacheChannelInfor();
  buildChannels();
}

void QMMessageCenterViewController::cacheChannelInfor() {
  webAppSqlite store;
  store.createWebAppSqlite();
  store.createTableMessageChannel();  // so that the drop finds it
  store.clearAllChannelInforsInTable();
  store.createTableMessageChannel();
  store.saveMessageChannelInArray(arrChannelInfor_);
}

void QMMessageCenterViewController::InitDataVars() {
  hasExitView_ = false;
  currSelectedIndex_ = -1;
  const size_t count = arrChannelInfor_.size();
  arrCurrPage_.assign(count, 1);
  arrTotalRecords_.assign(count, 0);
  arrChannelData_.assign(count, {});
}

void QMMessageCenterViewController::buildChannels() {
  InitDataVars();
  InitViewVars();
  CreateSegmentControl();
  CreateScorllView();
  InitScrollView();
  const CGRect first = arrChannelTable_.front()->frame();
  defaultView_ = sideCellDefaultView::create(first, std::string("user_center_default_message.png"), std::string("未登录"),
                                             std::string("登录后查看消息"), std::string("登录"),
                                             sideCellDefaultView::defaultButtonColor());
  defaultView_->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
  defaultView_->setDelegate(std::static_pointer_cast<sideCellDefaultViewDelegate>(self()));
  view()->addSubview(hintLayer_);
  setCurrentSegmentWithIndex(std::min<int64_t>(defaultSelectedIndex_, static_cast<int64_t>(arrChannelInfor_.size()) - 1));
}

void QMMessageCenterViewController::InitViewVars() {
  const double width = view()->bounds().size.width;
  const size_t count = arrChannelInfor_.size();
  if (count == 1) {
    segmentWidth_ = segmentHeight_ = sectionWidth_ = sectionHeight_ = 0;
    return;
  }
  sectionWidth_ = width;
  sectionHeight_ = kBarHeight;
  segmentWidth_ = count > 3 ? kWideButtonWidth : width / static_cast<double>(count);
  segmentHeight_ = kBarHeight - kMarkerHeight;
}

void QMMessageCenterViewController::CreateSegmentControl() {
  if (segmentBar_) segmentBar_->removeFromSuperview();
  arrButton_.clear();
  const double top = AccountTitleBar::height();
  segmentBar_ = std::make_shared<UIScrollView>(CGRectMake(0, top, sectionWidth_, sectionHeight_));
  segmentBar_->setBackgroundColor(UIColor::colorWithRGB255(14, 111, 231));
  segmentBar_->setShowsHorizontalScrollIndicator(false);
  segmentBar_->setPagingEnabled(true);
  segmentBar_->setHidden(sectionHeight_ == 0);
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  for (size_t i = 0; i < arrChannelInfor_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(static_cast<double>(i) * segmentWidth_, 0, segmentWidth_, segmentHeight_));
    button->setTitle(arrChannelInfor_[i]->channelTitle, UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setTitleColor(UIColor::colorWithRGB255(166, 192, 243), UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateSelected);
    button->setTag(static_cast<long>(i));
    button->addTarget(
        [weak](UIControl& control, UIEvent*) {
          if (auto centre = weak.lock()) centre->setCurrentSegmentWithIndex(control.tag());
        },
        UIControlEventTouchUpInside);
    segmentBar_->addSubview(button);
    arrButton_.push_back(button);
  }
  segmentBar_->setContentSize(CGSizeMake(segmentWidth_ * static_cast<double>(arrChannelInfor_.size()), sectionHeight_));
  marker_ = std::make_shared<UIImageView>(CGRectMake(0, sectionHeight_ - kMarkerHeight, segmentWidth_, kMarkerHeight));
  marker_->setContentMode(UIViewContentModeCenter);
  marker_->setImage(UIImage::imageNamed("global_segment_triangle.png"));
  segmentBar_->addSubview(marker_);
  view()->addSubview(segmentBar_);
}

void QMMessageCenterViewController::CreateScorllView() {
  if (pageScroller_) pageScroller_->removeFromSuperview();
  const CGRect bounds = view()->bounds();
  const double top = AccountTitleBar::height() + sectionHeight_;
  pageScroller_ = std::make_shared<UIScrollView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  pageScroller_->setPagingEnabled(true);
  pageScroller_->setScrollEnabled(false);
  pageScroller_->setShowsHorizontalScrollIndicator(false);
  pageScroller_->setContentSize(
      CGSizeMake(bounds.size.width * static_cast<double>(arrChannelInfor_.size()), bounds.size.height - top));
  view()->addSubview(pageScroller_);
}

void QMMessageCenterViewController::InitScrollView() {
  arrChannelTable_.clear();
  arrNetIndicator_.clear();
  const CGSize area = pageScroller_->bounds().size;
  for (size_t i = 0; i < arrChannelInfor_.size(); ++i) {
    auto list = UIMyTableView::create(CGRectMake(static_cast<double>(i) * area.width, 0, area.width, area.height));
    list->setRefreshViewType(UIMyTableView::kPullUpOnly);
    list->setBackgroundColor(UIColor::clearColor());
    list->tableView().setBackgroundColor(UIColor::clearColor());
    list->tableView().setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
    list->setTag(static_cast<long>(i));
    list->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self()));
    list->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self()));
    auto spinner = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
    spinner->setFrame(CGRectMake((area.width - 20) / 2, area.height / 2 - 45 - 10, 20, 20));
    spinner->setHidesWhenStopped(true);
    list->addSubview(spinner);
    pageScroller_->addSubview(list);
    arrChannelTable_.push_back(list);
    arrNetIndicator_.push_back(spinner);
  }
}

bool QMMessageCenterViewController::channelNeedsLogin(const QMMessageChannel& channel) {
  return channel.needLogin && !message_centre_detail::messageCentreLoggedIn();
}

bool QMMessageCenterViewController::needsLoginPlaceholder(size_t channel) const {
  return channel < arrChannelInfor_.size() && channelNeedsLogin(*arrChannelInfor_[channel]);
}

void QMMessageCenterViewController::setCurrentSegmentWithIndex(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(arrChannelInfor_.size()) || index == currSelectedIndex_) return;
  currSelectedIndex_ = index;
  const auto i = static_cast<size_t>(index);
  for (size_t b = 0; b < arrButton_.size(); ++b) arrButton_[b]->setSelected(b == i);
  if (needsLoginPlaceholder(i)) {
    defaultView_->setFrame(arrChannelTable_[i]->frame());
    pageScroller_->addSubview(defaultView_);
  } else {
    defaultView_->removeFromSuperview();
    if (arrCurrPage_[i] == 1 && arrChannelData_[i].empty() && !arrNetIndicator_[i]->isAnimating()) {
      if (BaseAppConfigInfo::getCurrentReachabilityStatus() != 0) {
        arrNetIndicator_[i]->startAnimating();
        GetDatalistWithChannelNumber(i);
      } else {
        webAppSqlite store;
        if (store.enumMessageInforsWithCondition(arrChannelInfor_[i]->channelId)) {
          auto cached = recordsOf<QMMessageInfor>(store.arrayData);
          if (!cached.empty()) {
            arrChannelData_[i] = std::move(cached);
            arrCurrPage_[i] = 2;
            arrChannelTable_[i]->reloadData();
          }
        }
      }
    }
  }
  const double width = pageScroller_->bounds().size.width;
  pageScroller_->setContentOffset(CGPointMake(static_cast<double>(i) * width, 0), true);
  if (marker_) {
    auto marker = marker_;
    const double x = static_cast<double>(i) * segmentWidth_;
    UIView::animateWithDuration(0.3, [marker, x] {
      CGRect frame = marker->frame();
      frame.origin.x = x;
      marker->setFrame(frame);
    });
  }
}

// --- Pages ------------------------------------------------------------------------

void QMMessageCenterViewController::GetDatalistWithChannelNumber(size_t channel) {
  const int64_t page = arrCurrPage_[channel];
  const std::string address = pageAddress(*arrChannelInfor_[channel], page);
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(),
      [address] {
        jsonParser parser;
        parser.setRequestUrl(address);
        const bool fetched = parser.parse() == 0;
        return std::make_tuple(fetched, recordsOf<QMMessageInfor>(parser.infoArray()), parser.totalResultPages());
      },
      [weak, channel, page](auto values) {
        auto& [fetched, messages, total] = values;
        auto centre = weak.lock();
        if (!centre || channel >= centre->arrChannelInfor_.size()) return;
        if (!fetched || messages.empty()) return centre->GetDatalistFaild(channel, page);
        centre->GetDatalistSucced(channel, page, total, std::move(messages));
      });
}

void QMMessageCenterViewController::GetDatalistSucced(size_t channel, int64_t page, int64_t total,
                                                      std::vector<std::shared_ptr<QMMessageInfor>> messages) {
  if (hasExitView_) return;
  if (page != arrCurrPage_[channel]) return;  // a reset came in between
  if (page == 1) {
    arrChannelData_[channel] = std::move(messages);
    arrTotalRecords_[channel] = total;
    cacheMessagInforInFirstPage(channel);
    arrNetIndicator_[channel]->stopAnimating();
  } else {
    auto& list = arrChannelData_[channel];
    list.insert(list.end(), messages.begin(), messages.end());
  }
  arrCurrPage_[channel] = page + 1;
  UIMyTableView& table = *arrChannelTable_[channel];
  table.loadDataSucceed();
  if (static_cast<int64_t>(arrChannelData_[channel].size()) == arrTotalRecords_[channel]) table.hasLoadAll();
}

void QMMessageCenterViewController::GetDatalistFaild(size_t channel, int64_t page) {
  if (hasExitView_) return;
  if (page == 1) arrNetIndicator_[channel]->stopAnimating();
  arrChannelTable_[channel]->loadDataFaild();
}

void QMMessageCenterViewController::cacheMessagInforInFirstPage(size_t channel) {
  webAppSqlite store;
  store.createWebAppSqlite();
  store.createTableMessageList();
  store.clearMessageInforsWithCondition(arrChannelInfor_[channel]->channelId);
  store.saveMessageInforInArray(arrChannelData_[channel]);
}

void QMMessageCenterViewController::DidPullUpTriggerRefreshInTableView(UITableView& table) {
  const auto channel = static_cast<size_t>(table.tag());
  if (channel >= arrChannelInfor_.size()) return;
  if (arrChannelData_[channel].empty()) {
    arrChannelTable_[channel]->loadDataFaild();
    return;
  }
  GetDatalistWithChannelNumber(channel);
}

// --- Rows -------------------------------------------------------------------------

int64_t QMMessageCenterViewController::numberOfRowsInSection(UITableView& table, int64_t) {
  const auto channel = static_cast<size_t>(table.tag());
  return channel < arrChannelData_.size() ? static_cast<int64_t>(arrChannelData_[channel].size()) : 0;
}

std::shared_ptr<UITableViewCell> QMMessageCenterViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<QMMessageCellView>(
      table.dequeueReusableCellWithIdentifier(QMMessageCellView::kReuseIdentifier));
  if (!cell) cell = QMMessageCellView::create();
  const auto channel = static_cast<size_t>(table.tag());
  if (channel < arrChannelData_.size() && path.row < static_cast<int64_t>(arrChannelData_[channel].size())) {
    const auto& message = arrChannelData_[channel][static_cast<size_t>(path.row)];
    cell->setFrame(CGRectMake(0, 0, table.bounds().size.width, QMMessageCellView::getCellHeightWithMessageInfor(message.get())));
    cell->setSubviewsToDefaultWithMessageInfo(message);
  }
  return cell;
}

CGFloat QMMessageCenterViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto channel = static_cast<size_t>(table.tag());
  if (channel >= arrChannelData_.size() || path.row >= static_cast<int64_t>(arrChannelData_[channel].size()))
    return QMMessageCellView::kRowHeight;
  return QMMessageCellView::getCellHeightWithMessageInfor(arrChannelData_[channel][static_cast<size_t>(path.row)].get());
}

void QMMessageCenterViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto channel = static_cast<size_t>(table.tag());
  if (channel >= arrChannelData_.size() || path.row >= static_cast<int64_t>(arrChannelData_[channel].size())) return;
  const auto message = arrChannelData_[channel][static_cast<size_t>(path.row)];
  if (message->msgBody.empty()) return getMessageDetailWithInfor(message, channel, path.row);
  showLoadingHint();
  openMessage(message);
}

// --- One message ------------------------------------------------------------------

void QMMessageCenterViewController::getMessageDetailWithInfor(const std::shared_ptr<QMMessageInfor>& message,
                                                              size_t channel, int64_t row) {
  showLoadingHint();
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  HttpClient::shared().sendAsync(HttpRequest(detailAddress(*message)), [weak, message, channel, row](HttpResponse response) {
    auto centre = weak.lock();
    if (!centre) return;
    Json reply;
    const Json* msg = message_centre_detail::messageCentreReplyMsg(response, reply);
    if (!msg) {
      if (!centre->hasExitView_) centre->toast(kReadFailedText);
      return;
    }
    centre->didFinishGetMessageDetail(message, channel, row, message_centre_detail::messageCentreText(*msg, "body"));
  });
}

void QMMessageCenterViewController::didFinishGetMessageDetail(const std::shared_ptr<QMMessageInfor>& message,
                                                              size_t channel, int64_t row, const std::string& body) {
  message->msgBody = body;
  message->unReadFlag = 0;
  needRefreshIndicator_ = true;
  webAppSqlite store;
  store.upadeMessageBodyAndUnreadStatusWithInfor(message.get());
  if (hasExitView_) return;
  if (channel < arrChannelTable_.size()) {
    UITableView& table = arrChannelTable_[channel]->tableView();
    if (row < table.numberOfRowsInSection(0))
      table.reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
  }
  showLoadingHint();
  openMessage(message);
}

void QMMessageCenterViewController::openMessage(const std::shared_ptr<QMMessageInfor>& message) {
  const Opener& opener = message_centre_detail::messageCentreOpener();
  if (!opener) return MessageAdapterDidFailed();
  std::weak_ptr<QMMessageCenterViewController> weak = self();
  auto answered = std::make_shared<bool>(false);
  auto token = opener(
      message->msgBody, *message,
      [weak, answered](const std::shared_ptr<UIViewController>& screen) {
        *answered = true;
        if (auto centre = weak.lock()) centre->MessageAdapterDidFinished(screen);
      },
      [weak, answered] {
        *answered = true;
        if (auto centre = weak.lock()) centre->MessageAdapterDidFailed();
      });
  // An opener that neither answered nor kept anything running has nothing to open:
  // the loading hint must not stay.
  if (!*answered && !token) return MessageAdapterDidFailed();
  if (!*answered) opening_ = std::move(token);
}

void QMMessageCenterViewController::MessageAdapterDidFinished(const std::shared_ptr<UIViewController>& screen) {
  opening_.reset();
  if (hasExitView_) return;
  if (!screen) return MessageAdapterDidFailed();
  hintLayer_->dismissMessageViewWithoutAnimation();
  if (auto* nav = navigationController()) nav->pushViewController(screen, true);
}

void QMMessageCenterViewController::MessageAdapterDidFailed() {
  opening_.reset();
  if (hasExitView_) return;
  toast(kReadFailedText);
}

// --- Leaving and logging in -------------------------------------------------------

void QMMessageCenterViewController::goBackToContentView() {
  hasExitView_ = true;
  if (needRefreshIndicator_) NSNotificationCenter::defaultCenter().postNotificationName(kUserMessageReaded, nullptr);
  needRefreshIndicator_ = false;
  auto* nav = navigationController();
  if (nav && nav->viewControllers().size() > 1) {
    nav->popViewControllerAnimated(true);
  } else if (presentingViewController()) {
    dismissViewControllerAnimated(true);
  }
}

void QMMessageCenterViewController::PressdBtnInDefaultView() {
  defaultSelectedIndex_ = std::max<int64_t>(currSelectedIndex_, 0);
  NSNotificationCenter::defaultCenter().postNotificationName(message_centre_detail::kToPresentUserLoginComponent,
                                                             nullptr);
}

void QMMessageCenterViewController::userLoginSucced() {
  InitDataVars();
  if (arrChannelInfor_.empty() || arrChannelTable_.size() != arrChannelInfor_.size()) return;
  for (size_t i = 0; i < arrChannelTable_.size(); ++i) {
    arrNetIndicator_[i]->stopAnimating();
    arrChannelTable_[i]->loadDataSucceed();
  }
  setCurrentSegmentWithIndex(std::min<int64_t>(defaultSelectedIndex_, static_cast<int64_t>(arrChannelInfor_.size()) - 1));
}

// --- Hints ------------------------------------------------------------------------

void QMMessageCenterViewController::showLoadingHint() {
  if (!hintLayer_->superview()) view()->addSubview(hintLayer_);
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->showMessageAtBottom(kLoadingText);
}

void QMMessageCenterViewController::hideHint() { hintLayer_->dismissMessageViewWithoutAnimation(); }

void QMMessageCenterViewController::toast(const std::string& text) {
  if (!hintLayer_->superview()) view()->addSubview(hintLayer_);
  view()->bringSubviewToFront(hintLayer_.get());
  hintLayer_->displayMessageAtBottom(text);
}
