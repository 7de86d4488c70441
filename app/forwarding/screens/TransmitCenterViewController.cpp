/*
 * Builds a two-section table of forwarding destinations and routes each tap, by item tag, to what
 * takes the item. Section 0 holds one or two grid rows made on the spot, section 1 the recent
 * destinations read on a background queue; both enter rows_ together when the read returns. A grid
 * tap on notebook, group or chat opens a picker, while a recent row already names its destination
 * and leads to a topic composer or, after a confirming alert, to the chat. Saving a destination
 * starts the load again, so the recent section follows what was used.
 */
#include "app/forwarding/screens/TransmitCenterViewController.h"

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/data/ChatTool.h"
#include "app/forwarding/screens/TransmitCenterSearchView.h"
#include "app/forwarding/data/TransmitCenterTexts.h"
#include "app/forwarding/screens/TransmitForwardSender.h"
#include "app/forwarding/screens/TransmitViewController.h"
#include "app/forwarding/data/common/TransmitSqlite.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/forwarding/data/records/TransmitChatInfo.h"
#include "app/forwarding/data/TransCenterCellInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/share/WXApi.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr double kCentreBarHeight = 64;
constexpr double kCentreSearchHeight = 43.5;
constexpr const char* kCentreCellId = TransmitCenterTableViewCell::kReuseIdentifier;
// The arguments that set the centre, not the item.
std::shared_ptr<TransCenterCellInfo> centreGridItem(int64_t tag, const char* title, const std::string& icon,
                                                    bool enabled = true) {
  auto item = std::make_shared<TransCenterCellInfo>();
  item->setCellInfoWithTagTitleImageName(tag, title, icon);
  // A disabled item still takes its place in the grid; the WeChat items rely on this when that app
  // is absent.
  item->enabled = enabled;
  return item;
}

// Packs several items into one entry of section 0, so a whole strip of the grid is a single table
// row.
std::shared_ptr<TransCenterCellInfo> centreGridRow(std::vector<std::shared_ptr<TransCenterCellInfo>> items) {
  auto row = std::make_shared<TransCenterCellInfo>();
  // The row's own tag is 0, which is no item tag (they start at 1); grid taps are told apart by
  // the tags of the items inside.
  row->setCellInfoWithTag(0, TransCenterCellInfo::kGrid);
  row->items = std::move(items);
  return row;
}

}  // namespace

// Goes through the typed request, so the fallbacks for empty ids hold for both forms.
std::shared_ptr<TransmitCenterViewController> TransmitCenterViewController::create(const Json& arguments) {
  return create(TransmitCenterRequest::fromJson(arguments));
}

std::shared_ptr<TransmitCenterViewController> TransmitCenterViewController::create(const TransmitCenterRequest& request) {
  auto centre = std::make_shared<TransmitCenterViewController>();
  centre->transmitedObject = request.item;
  centre->userUID = request.userUID;
  centre->userFID = request.userFID;
  centre->tag = request.tag;
  centre->isJumpBack = request.isJumpBack;
  // Tested after the request is copied, so an id given by the caller wins and only an empty one is
  // taken from the user's configuration.
  if (centre->userUID.empty()) centre->userUID = BaseUserConfigInfo::getUserUID();
  if (centre->userFID.empty()) centre->userFID = BaseUserConfigInfo::getppFidString();
  centre->setHidesBottomBarWhenPushed(true);
  return centre;
}

// Ties the request type to this class, so an opener needs only ScreenMakers and
// TransmitCenterRequest, not this screen.
void TransmitCenterViewController::install() {
  ScreenMakers::registerRequest<TransmitCenterRequest>([](const TransmitCenterRequest& request) {
    return std::static_pointer_cast<UIViewController>(create(request));
  });
}

TransmitCenterViewController::TransmitCenterViewController() = default;

TransmitCenterViewController::~TransmitCenterViewController() {
  // The token is set in viewDidLoad, so a centre that was created but never shown has nothing to
  // remove.
  if (refreshObserver_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(refreshObserver_);
}

std::shared_ptr<TransmitCenterViewController> TransmitCenterViewController::self() {
  // The static cast does no check at run time; it relies on sharedController returning this very
  // object.
  return std::static_pointer_cast<TransmitCenterViewController>(sharedController());
}

// Made on first use and then kept. The host's callbacks hold the screen weakly, since outside_ is
// a member and strong captures would form a cycle that is never freed. Once the screen is gone
// they answer with an empty object, null or nothing done.
TransmitOutsideTargets& TransmitCenterViewController::outside() {
  if (outside_) return *outside_;
  const std::weak_ptr<TransmitCenterViewController> weak = self();
  TransmitOutsideTargets::Host host;
  host.screen = weak;
  // Reads the item when called, not when the host is made, so a later change of transmitedObject
  // is seen.
  host.transmitedObject = [weak] {
    auto centre = weak.lock();
    return centre ? centre->transmitedObject : Json::object();
  };
  // The result is a raw pointer that the screen owns, and it is null before viewDidLoad; use it at
  // once and don't store it.
  host.messageBox = [weak]() -> MessageCenterView* {
    auto centre = weak.lock();
    return centre ? centre->messageBox_.get() : nullptr;
  };
  host.backAction = [weak] {
    if (auto centre = weak.lock()) centre->backAction();
  };
  outside_ = std::make_shared<TransmitOutsideTargets>(std::move(host));
  return *outside_;
}

std::string TransmitCenterViewController::getShareLink() const {
  return TransmitCenterTexts::getShareLink(transmitedObject);
}

// --- Views ---

void TransmitCenterViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The screen draws its own title bar, so the navigation controller's bar would otherwise show as
  // a second one.
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  view()->setBackgroundColor(UIColor::whiteColor());
  const CGRect area = view()->bounds();
  // Started before the table exists, which is fine because the reply tests table_, and a table
  // made later reads rows_ by itself.
  initTransCellInfo();

  topBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kCentreBarHeight));
  topBar_->setTitle(kTitle);
  backButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  backButton_->setFrame(CGRectMake(0, 29, 65, 25));
  backButton_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  // Left and right insets are equal and opposite, so they shift the image 12 or 14 points to the
  // left without narrowing it; 3 above and 4 below leave 18 of the button's 25 points of height.
  backButton_->setImageEdgeInsets(Device::isIphone6OrLater() ? UIEdgeInsetsMake(3, -12, 4, 12)
                                                             : UIEdgeInsetsMake(3, -14, 4, 14));
  backButton_->addTarget(self(), &TransmitCenterViewController::backAction, UIControlEventTouchUpInside);
  topBar_->addSubview(backButton_);
  view()->addSubview(topBar_);

  // Fills what the title bar leaves: in a view 667 points high the table starts at 64 and is 603
  // high.
  table_ = std::make_shared<UITableView>(
      CGRectMake(0, kCentreBarHeight, area.size.width, area.size.height - kCentreBarHeight), UITableViewStylePlain);
  table_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  auto me = self();
  table_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(me));
  table_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(me));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  view()->addSubview(table_);

  // Centred across: at a width of 375 the left edge is (375 - 230) / 2 = 72.5. The top is 140
  // above the bottom edge and the box 70 high, so 70 points stay free below. It is added after the
  // table to lie over it, and starts invisible.
  messageBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((area.size.width - 230) / 2, area.size.height - 140, 230, 70));
  messageBox_->setShowIndicator(false);
  messageBox_->setAlpha(0);
  view()->addSubview(messageBox_);

  auto strip = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, kCentreSearchHeight));
  strip->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, area.size.width - 16, 30), "搜索");
  // The bar only looks like a field. It takes no input, and the button added after it with the
  // same frame receives the tap and opens the search panel.
  bar->setEnabled(false);
  strip->addSubview(bar);
  // Half a point high at 43, so it ends at 43.5, exactly the strip's lower edge.
  auto line = std::make_shared<UIView>(CGRectMake(0, 43, area.size.width, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  strip->addSubview(line);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(bar->frame());
  searchButton_->addTarget(me, &TransmitCenterViewController::openSearch, UIControlEventTouchUpInside);
  strip->addSubview(searchButton_);
  table_->setTableHeaderView(strip);

  // The token is kept for the destructor. The weak capture matters: a strong one would let the
  // notification centre keep the screen alive, and the destructor that removes the observer would
  // never run.
  refreshObserver_ = NSNotificationCenter::defaultCenter().addObserverForName(
      kRefreshNotification, nullptr, [weak = std::weak_ptr<TransmitCenterViewController>(me)](const NSNotification&) {
        if (auto centre = weak.lock()) centre->refreshAllCellData();
      });
}

// --- Rows ---

void TransmitCenterViewController::initTransCellInfo() {
  // The link decides the shape of the grid. With one there are two rows, of 5 and 2 items; without
  // one, a single row of 4, as copy link and both WeChat targets have nothing to pass on.
  const bool linked = !getShareLink().empty();
  std::vector<std::shared_ptr<TransCenterCellInfo>> first;
  if (linked) first.push_back(centreGridItem(kCopyLink, "复制链接", "transmit_target_copylink.png"));
  first.push_back(centreGridItem(kNote, "笔记", "transmit_target_note.png"));
  first.push_back(centreGridItem(kGroup, "小组", "transmit_target_group.png"));
  first.push_back(centreGridItem(kChat, "消息", "transmit_target_immsg.png"));
  first.push_back(centreGridItem(kNotice, "通知", "transmit_target_notice.png"));
  std::vector<std::shared_ptr<TransCenterCellInfo>> grid{centreGridRow(first)};
  if (linked) {
    // Without the WeChat app its two items stay visible but get the "off" icons and are disabled.
    const bool wechat = WXApi::isWXAppInstalled();
    grid.push_back(centreGridRow(
        {centreGridItem(kWXFriend, "微信好友", wechat ? "transmit_target_wx_friend.png" : "transmit_target_wx_friend_off.png",
                        wechat),
         centreGridItem(kWXCircle, "朋友圈", wechat ? "transmit_target_wx_circle.png" : "transmit_target_wx_circle_off.png",
                        wechat)}));
  }
  // Stays true until the reply has filled rows_. Each call starts its own read, and each reply
  // replaces rows_ as a whole.
  loadingHistory_ = true;
  // The database is read off the main queue. The worker gets a copy of the user id and makes its
  // own TransmitSqlite, so it touches no member of the screen; the reply, which does, runs on the
  // main queue. Capturing self() strongly keeps the screen alive until that reply has run.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid = userUID] { return TransmitSqlite().getTransmitHistoryRecordWithUUID(uid); },
      [centre = self(), grid = std::move(grid)](std::vector<TransmitSqlite::HistoryRecord> records) {
        std::vector<std::shared_ptr<TransCenterCellInfo>> recent;
        // Entries that are not JSON objects are skipped, as recentRow reads them by key; the order
        // of the rest is kept.
        for (const auto& record : records)
          if (record.is_object()) recent.push_back(centre->recentRow(record));
        // Both sections are stored in one step, so rows_ is either empty or has exactly two
        // entries; the header and selection code depends on that.
        centre->rows_ = {grid, recent};
        centre->loadingHistory_ = false;
        // The table is missing when a load was started before viewDidLoad made it, for example by
        // a refresh.
        if (centre->table_) centre->table_->reloadData();
      });
}

void TransmitCenterViewController::refreshAllCellData() {
  // The rows vanish at once, but the table is reloaded only when the reply comes. Until then it
  // may still ask for rows it counted earlier, so the table callbacks have to check their indexes.
  rows_.clear();
  initTransCellInfo();
}

// Turns one stored record into a row. The targetType chooses how the content text is parsed, and
// the tag set in that branch decides later what a tap does.
std::shared_ptr<TransCenterCellInfo> TransmitCenterViewController::recentRow(const Json& record) const {
  auto row = std::make_shared<TransCenterCellInfo>();
  // A missing or non-text field becomes an empty string, so an incomplete record still yields a
  // row.
  const std::string json = JsonValues::text(record.value("content", Json(""))).value_or("");
  const std::string targetId = JsonValues::text(record.value("targetId", Json(""))).value_or("");
  const int64_t kind = JsonValues::integer(record.value("targetType", Json(0)));
  row->jsonInfo = json;
  row->setCellTargetID(targetId, kind);
  if (kind == TransmitDestinationTypeModel::kChats) {
    const auto chat = TransmitChatInfo::initWithInfoJsonStr(json);
    row->setCellInfoWithTagImages(kChat, chat->chatSubject, "消息", chat->avatar);
  } else if (kind == TransmitDestinationTypeModel::kGroups) {
    const auto group = GroupInfo::configGroupInfo(json);
    // The group's own picture wins: with a groupPicUrl the list holds just that one, and with an
    // empty one the members' pictures are passed instead.
    row->setCellInfoWithTagImages(kGroup, group->groupName, "小组",
                                  group->groupPicUrl.empty() ? group->groupMemberPicArray
                                                             : std::vector<std::string>{group->groupPicUrl});
  } else if (kind == TransmitDestinationTypeModel::kNotebooks) {
    // Empty content gives a blank notebook rather than a parse, and the parser's result is still
    // tested for null below.
    const auto book = json.empty() ? std::make_shared<NoteFileInfo>() : NoteFileInfo::configWithInfoJsonStr(json);
    // An open value of 1 or more gives the shared icon, anything else or a null notebook the
    // private one. A parsed notebook without a fileCid then loses its icon: open 1 with an empty
    // fileCid ends with an empty name, not note_share.png.
    std::string icon = book && book->open >= 1 ? "note_share.png" : "note_private.png";
    if (!json.empty() && book && book->fileCid.empty()) icon.clear();
    row->setCellInfoWithTagImageName(kNote, book ? book->fileName : "", "笔记", icon);
  }
  // Set again after the branch, so the row ends up with the record's own text and target whatever
  // the setters above wrote.
  row->jsonInfo = json;
  row->setCellTargetID(targetId, kind);
  // Has to follow the branches, since it depends on the tag they set; a row left with tag 0 can't
  // be tapped.
  row->canClick = row->tag != 0;
  return row;
}

int64_t TransmitCenterViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // The table is always told of two sections, even while rows_ is empty, so a section without an
  // entry must answer 0.
  return section >= 0 && static_cast<size_t>(section) < rows_.size() ? static_cast<int64_t>(rows_[section].size()) : 0;
}

std::shared_ptr<UITableViewCell> TransmitCenterViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TransmitCenterTableViewCell>(table.dequeueReusableCellWithIdentifier(kCentreCellId));
  if (!cell) cell = TransmitCenterTableViewCell::create();
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // A reused cell still carries its previous row's state, so delegate, index path and content are
  // written every time, not only for a new cell.
  cell->setDelegate(std::static_pointer_cast<TransmitCenterTableViewCellDelegate>(self()));
  cell->setIndexPath(indexPath);
  const auto section = static_cast<size_t>(indexPath.section);
  const auto row = static_cast<size_t>(indexPath.row);
  // The indexes are checked because rows_ may have been cleared after the table counted its rows.
  if (section < rows_.size() && row < rows_[section].size()) cell->setCellContent(rows_[section][row]);
  return cell;
}

std::optional<CGFloat> TransmitCenterViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const bool large = Device::isIphone6OrLater();
  if (indexPath.section == 0) {
    // One character is enough to measure a line's height. A grid row is 113 points plus a line at
    // size 13 on the larger phones, and 96 plus a line at size 12 on the others.
    const auto font = UIFont::systemFontOfSize(large ? 13 : 12);
    return (large ? 113 : 96) + sizeWithFont("转", font).height;
  }
  return large ? 70 : 56;
}

// A header takes space only when both sections are loaded and this one has rows, so an empty
// history leaves no bare heading.
std::optional<CGFloat> TransmitCenterViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (rows_.size() < 2 || section < 0 || section > 1 || rows_[section].empty()) return 0;
  return Device::isIphone6OrLater() ? 34 : 30;
}

std::shared_ptr<UIView> TransmitCenterViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  // The test and the two heights repeat those of heightForHeaderInSection. Change them together,
  // or the table would reserve space without a band or draw a band of the wrong size.
  if (rows_.size() < 2 || section < 0 || section > 1 || rows_[section].empty()) return nullptr;
  const double height = Device::isIphone6OrLater() ? 34 : 30;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  band->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, height));
  label->setText(section == 0 ? kSectionTitle : kRecentSectionTitle);
  label->setFont(UIFont::systemFontOfSize(14));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  band->addSubview(label);
  return band;
}

void TransmitCenterViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  // Only recent rows react here; grid items report their taps through
  // didSelectSubItemInTransmitCenterTableCell.
  if (indexPath.section != 1 || rows_.size() < 2) return;
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_[1].size()) return;
  // Copying the pointer keeps the row alive while the tap is handled. Its jsonInfo is passed on by
  // reference and would dangle if the handling cleared rows_.
  const auto info = rows_[1][row];
  didSelectItemInTransmitCenterTableCell(info->jsonInfo, info->tag);
}

// --- Dispatch ---

void TransmitCenterViewController::didSelectSubItemInTransmitCenterTableCell(int64_t, const NSIndexPath&, int64_t tag) {
  // A grid tap names only a kind of destination, and the tag alone decides; index and index path
  // are not used.
  switch (tag) {
    case kCopyLink: return outside().transmitTargetCopyLink();
    case kNote:
    case kGroup:
    case kChat: {
      const int64_t kind = tag == kNote ? TransmitDestinationTypeModel::kNotebooks
                           : tag == kGroup ? TransmitDestinationTypeModel::kGroups
                                           : TransmitDestinationTypeModel::kChats;
      // Empty JSON asks for a model with a type but no destination, which leaves the choice to the
      // picker.
      if (auto model = getTransmitTargetTypeModelWithJsonStr("", kind)) pushTransmitViewController(*model);
      return;
    }
    case kNotice: {
      NoticeComposerRequest composer;
      composer.unFetchCache = true;
      // The parameter tag hides the member of the same name. Without this-> the composer would get
      // the tapped item's tag, 5 for kNotice, instead of the tag the screen was opened with.
      composer.tag = this->tag;
      // Only a non-empty array is handed over; in any other case the composer's attachment keeps
      // its default.
      if (const auto* list = DictionaryValues::member(transmitedObject, TransmitAttachment::kListKey);
          transmitedObject.is_object() && list && list->is_array() && !list->empty())
        composer.attachment = *list;
      auto notice = ScreenMakers::make(composer);
      notice->setHidesBottomBarWhenPushed(true);
      if (UINavigationController* nav = navigationController()) nav->pushViewController(notice, true);
      return;
    }
    case kWXFriend: return outside().transmitTargetWXFriend();
    case kEMail: return outside().transmitTargetEMail();
    case kWXCircle: return outside().transmitTargetWXCircle();
    case kSinaWeibo: return outside().transmitTargetSinaWeibo();
    case kPhoneMessage: return outside().transmitTargetPhoneMessage();
    default: return;
  }
}

// The tags are the grid's, but here the row already names its destination, so no picker comes
// between.
void TransmitCenterViewController::didSelectItemInTransmitCenterTableCell(const std::string& jsonInfo, int64_t tag) {
  switch (tag) {
    case kCopyLink: Log::info("transmit centre: " + jsonInfo); return;
    case kNote:
    case kGroup: {
      const int64_t kind = tag == kNote ? TransmitDestinationTypeModel::kNotebooks : TransmitDestinationTypeModel::kGroups;
      // Notebook and group share a path: the JSON is turned back into its object and the composer
      // opens for that one destination.
      if (auto model = getTransmitTargetTypeModelWithJsonStr(jsonInfo, kind)) toggleTransmitTopicView(*model);
      return;
    }
    case kChat: {
      auto model = getTransmitTargetTypeModelWithJsonStr(jsonInfo, TransmitDestinationTypeModel::kChats);
      // get_if gives null when the model holds no chat, as with empty JSON, and the pointer inside
      // may be null too; both end the tap quietly.
      const auto* chat = model ? std::get_if<std::shared_ptr<TransmitChatInfo>>(&model->destinationObject) : nullptr;
      if (!chat || !*chat) return;
      const std::string text = TransmitViewController::chatConfirmText(**chat);
      if (text.empty()) return;
      // The alert can't carry the chat, so it waits here for clickedButtonAtIndex. It is set
      // before the alert is shown so that the answer finds it.
      pendingChat_ = *chat;
      // The cancel title takes button index 0 and "确定" index 1, the value clickedButtonAtIndex
      // tests for.
      confirmAlert_ = UIAlertView::create(TransmitViewController::kConfirmTitle, text,
                                          std::static_pointer_cast<UIAlertViewDelegate>(self()), std::string("取消"), {"确定"});
      confirmAlert_->setTag(kChatAlertTag);
      confirmAlert_->show();
      return;
    }
    case kEMail: UIApplication::sharedApplication().openURL("mailto://"); return;
    case kPhoneMessage: UIApplication::sharedApplication().openURL("sms://"); return;
    default: return;
  }
}

// Works in two steps: the kind chooses the base model with the user's ids, then the JSON, if there
// is some, adds name and object. A kind other than the three gives null.
std::shared_ptr<TransmitDestinationTypeModel> TransmitCenterViewController::getTransmitTargetTypeModelWithJsonStr(
    const std::string& json, int64_t kind) const {
  std::shared_ptr<TransmitDestinationTypeModel> model;
  if (kind == TransmitDestinationTypeModel::kNotebooks) model = TransmitDestinationTypeModel::notebooks(userUID);
  else if (kind == TransmitDestinationTypeModel::kGroups) model = TransmitDestinationTypeModel::groups(userUID, userFID);
  else if (kind == TransmitDestinationTypeModel::kChats) model = TransmitDestinationTypeModel::chats(userUID);
  if (!model || json.empty()) return model;
  if (kind == TransmitDestinationTypeModel::kNotebooks) {
    auto book = NoteFileInfo::configWithInfoJsonStr(json);
    model->destinationName = book ? book->fileName : "";
    model->destinationObject = book;
  } else if (kind == TransmitDestinationTypeModel::kGroups) {
    auto group = GroupInfo::configGroupInfo(json);
    model->destinationName = group->groupName;
    model->destinationObject = group;
  } else {
    auto chat = TransmitChatInfo::initWithInfoJsonStr(json);
    model->destinationName = chat->chatSubject;
    model->destinationObject = chat;
  }
  return model;
}

// Opens the list from which the user picks a destination of this model's type, with this screen as
// delegate so that the picker can ask for a refresh.
void TransmitCenterViewController::pushTransmitViewController(const TransmitDestinationTypeModel& model) {
  TransmitViewRequest request = TransmitViewRequest::forType(model, transmitedObject);
  request.delegate = std::static_pointer_cast<TransmitViewControllerDelegate>(self());
  request.fromType = fromType;
  request.isJumpBack = isJumpBack;
  request.tag = tag;
  // Several destinations at once are allowed for groups only.
  request.canTransmitToMultiDestination = model.destinationType == TransmitDestinationTypeModel::kGroups;
  auto picker = ScreenMakers::make(request);
  UINavigationController* nav = navigationController();
  if (!nav || !picker) return;
  picker->setHidesBottomBarWhenPushed(true);
  // With isJumpBack the picker takes the centre's place: a stack of home, centre becomes home,
  // picker, and going back skips the centre. Otherwise the stack grows to home, centre, picker.
  // Dropping the last entry assumes that the centre is on top.
  if (isJumpBack) {
    auto stack = nav->viewControllers();
    if (!stack.empty()) stack.pop_back();
    stack.push_back(picker);
    nav->setViewControllers(stack, true);
  } else {
    nav->pushViewController(picker, true);
  }
}

void TransmitCenterViewController::toggleTransmitTopicView(const TransmitDestinationTypeModel& model) {
  std::vector<TransmitDestination> destinations;
  // The monostate means that no destination was chosen; the list then stays empty.
  if (!std::holds_alternative<std::monostate>(model.destinationObject)) destinations.push_back(model.destinationObject);
  CreateTopicRequest composer;
  composer.fromType = 4;
  composer.transmitedObject = transmitedObject;
  composer.transmitDestinationType = model.destinationType;
  composer.tag = tag;
  // False whatever the centre's own flag says, since the composer is pushed on top and the centre
  // stays beneath it.
  composer.isJumpBack = false;
  // The composer receives the sending as an object, so destinations, kind and one newly made UUID
  // are fixed here and the composer needs no knowledge of them.
  composer.forwardSender = std::make_shared<TransmitForwardSender>(
      destinations, std::vector<std::string>{ChatTool::createUUID()}, model.destinationType);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(ScreenMakers::make(composer), true);
}

void TransmitCenterViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Compares identity, so an alert other than the one now held can't consume the pending chat.
  if (&alert != confirmAlert_.get()) return;
  confirmAlert_.reset();
  // Moving leaves pendingChat_ null on either button, so a cancelled chat can't be sent by a later
  // alert, and the local pointer keeps the chat alive through startIM.
  auto chat = std::move(pendingChat_);
  if (buttonIndex == 1 && alert.tag() == kChatAlertTag && chat) startIM(*chat);
}

void TransmitCenterViewController::startIM(const TransmitChatInfo& chat) {
  // The chat arrives by reference while saving needs shared ownership, hence the copy. This also
  // starts a reload of the recent rows.
  saveDestinationInfos(std::make_shared<TransmitChatInfo>(chat), TransmitDestinationTypeModel::kChats);
  auto screen = ScreenMakers::make(SimpleChatRequest::of(chat.chatter, chat.chatType, chat.chatSubject));
  // Stays an empty object when the item yields no card.
  Json ext = Json::object();
  if (auto card = ChatTool::getAttachmentWithTransmitedObject(transmitedObject)) ext = TransmitAttachment::chatMessageExt(*card);
  // Done before the chat screen is pushed, so the message is already prepared when the chat opens.
  ChatMemberManager::prepareSendTransmitMessageWithChatter(chat.chatter, chat.chatType, ext);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void TransmitCenterViewController::saveDestinationInfos(const TransmitDestination& destination, int64_t kind) {
  // Saving comes first, so the read started by the refresh can find the new entry.
  TransmitForwardSender::saveDestinations({destination}, kind);
  refreshAllCellData();
}

void TransmitCenterViewController::backAction() {
  UINavigationController* nav = navigationController();
  // Popping needs a screen underneath. With no navigation controller, or with this screen as its
  // only entry, the centre is dismissed as a presented screen instead.
  if (!nav || nav->viewControllers().size() < 2) dismissViewControllerAnimated(true);
  else nav->popViewControllerAnimated(true);
}

void TransmitCenterViewController::openSearch() {
  // Made on the first tap and reused, so the delegate is set once, while the fields below are
  // renewed on each opening.
  if (!searchView_) {
    searchView_ = TransmitCenterSearchView::create(view()->bounds(), false);
    searchView_->setDelegate(std::static_pointer_cast<TransmitCenterSearchViewDelegate>(self()));
  }
  searchView_->setAlpha(0);
  searchView_->cellContainViewClassName = "JoinedChatView";
  searchView_->transmitedObject = transmitedObject;
  searchView_->searchTag = tag;
  searchView_->setFrame(view()->bounds());
  searchView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(searchView_);
  // Called once the panel is in the view tree, because it focuses the field and a field outside a
  // window can't take the keyboard.
  searchView_->showSearchBar();
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(1); });
}

// Closes the panel but keeps searchView_ for the next opening; the words are not used.
void TransmitCenterViewController::dismissDiscoverySearchViewWithSearchWords1(const std::string&) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  // The view is removed only in the completion block, as removing it at once would cut off the
  // fade. Both blocks hold the panel by shared_ptr, so it outlives the animation.
  UIView::animateWithDuration(0.25, [search = searchView_] { search->setAlpha(0); },
                              [search = searchView_](bool) { search->removeFromSuperview(); });
}
