// What a topic page's rows open, and where their other taps go.
#include "app/group/screens/topic/TopicPageRows.h"

#include <algorithm>

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/ReportDetailViewController.h"
#include "app/group/screens/topic/TopicPageActions.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyComposing.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "app/group/screens/widgets/ImagePreviewViewController.h"
#include "app/group/screens/widgets/RowPictures.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/petal/screens/PetalButtonHelper.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

namespace {

// Height of the search row without the hairline: the header view is this plus one pixel, and the
// line is drawn at y = 43, just under the field.
constexpr CGFloat kTopicRowsSearchRow = 43;
constexpr double kTopicRowsFadeSeconds = 0.25;

using Page = TopicReplyListViewController;

}  // namespace

// The callbacks hold the page weakly and come back in through page->rows() instead of capturing
// this. They cannot keep the page alive, they do nothing once it is gone, and weak_from_this()
// would still be empty while the constructor runs.
TopicPageRows::TopicPageRows(std::weak_ptr<TopicReplyListViewController> page)
    : page_(page),
      forwarded_(TopicForwardedItems::Host{
          [page](const std::shared_ptr<UIViewController>& screen) {
            if (auto shown = page.lock()) shown->rows().openScreen(screen);
          },
          [page](const std::string& url, bool hideTabbar) {
            if (auto shown = page.lock()) shown->rows().toggleWebBrowserWithLinkUrl(url, hideTabbar);
          },
          [page](const std::string& uid, const std::string& name) {
            if (auto shown = page.lock()) shown->rows().openPersonPage(uid, name, "");
          },
          [page](const std::string& groupId) {
            if (auto shown = page.lock()) shown->rows().openGroupPage(groupId);
          },
          [page]() -> std::shared_ptr<TopicInfo> {
            // The topic is read from the page at each call, so a topic that replaces the first one
            // is the one seen; null means that the page is gone or has no topic.
            auto shown = page.lock();
            return shown ? shown->topicInfor() : nullptr;
          },
          [page]() -> std::shared_ptr<UserAuthority> {
            auto shown = page.lock();
            return shown ? shown->userAuth : nullptr;
          }}) {}

// The usual way out of the page. A null screen, a page that is gone or a page outside a navigation
// controller ends here quietly, which is why callers hand over the result of ScreenMakers::make
// unchecked.
void TopicPageRows::openScreen(const std::shared_ptr<UIViewController>& screen) {
  auto page = page_.lock();
  UINavigationController* nav = page ? page->navigationController() : nullptr;
  if (!screen || !nav) return;
  // Set before the push, so that the flag is already in place when the navigation controller takes
  // the screen.
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

// --- The rows ---

void TopicPageRows::buildSearchRow(UIMyTableView& table) {
  const CGFloat width = table.bounds().size.width;
  const CGFloat pixel = TopicPageMetrics::pixel();
  searchRow_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kTopicRowsSearchRow + pixel));
  searchRow_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  searchBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, width - 16, 30), Page::kSearchPlaceholder);
  // The field is only a picture of a search bar here. It is disabled, and the clear button added
  // after it covers the whole row and takes the tap.
  searchBar_->setEnabled(false);
  searchRow_->addSubview(searchBar_);
  // The in-topic search opens over this button.
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(searchRow_->bounds());
  button->setBackgroundColor(UIColor::clearColor());
  // Weak, because this object owns searchRow_, which holds the button and its handler; a strong
  // capture would close an ownership cycle and neither would be freed.
  button->addTarget([weak = weak_from_this()](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->showSectionSearchView();
  }, UIControlEventTouchUpInside);
  searchRow_->addSubview(button);
  searchRow_->addSubview(TopicPageMetrics::line(CGRectMake(0, kTopicRowsSearchRow, width, pixel)));
  table.tableView().setTableHeaderView(searchRow_);
}

// Sets up a reused cell completely from the page's current state, since a dequeued cell may still
// carry values from its earlier use. Without a page the cell is returned as dequeued, because the
// table needs a cell in any case.
std::shared_ptr<UITableViewCell> TopicPageRows::topicCell(UITableView& tableView, const NSIndexPath& path) {
  auto page = page_.lock();
  auto cell = std::static_pointer_cast<TopicDetailTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(Page::kTopicCell, path));
  if (!page) return cell;
  // shared_from_this() requires that a shared_ptr already owns this object; otherwise it throws.
  // The cast picks the delegate base that this kind of cell expects.
  cell->setDelegate(std::static_pointer_cast<TopicDetailTableViewCellDelegate>(shared_from_this()));
  cell->setTopicIndex(path.row);
  cell->setUserAuth(page->userAuth);
  cell->setIsTopTopic(page->isTopTopic);
  cell->setCanOperateTopicTopState(page->canOperateTopicTopState);
  cell->setSortOrderType(page->sortOrderType);
  cell->setOrderbyEnabled(page->praiseHeader().orderbyEnabled());
  cell->setIsFromTopicList(true);
  // The topic goes in last, with the table's width, so that whatever the cell works out from it
  // can use the rights, pin state and sort order set above. Put new setters before this line.
  cell->setTopicInfo(page->topicInfor(), tableView.bounds().size.width);
  return cell;
}

// Without a page or a reply for the row, a plain empty cell is returned, so the table still gets a
// valid cell when its row count and the reply list disagree for a moment.
std::shared_ptr<UITableViewCell> TopicPageRows::replyCell(UITableView& tableView, const NSIndexPath& path) {
  auto page = page_.lock();
  const std::shared_ptr<ReplyInfo> reply = page ? page->replies().at(path.row) : nullptr;
  if (!reply) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<TopicReplyTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(Page::kReplyCell, path));
  cell->setDelegate(std::static_pointer_cast<TopicReplyTableViewCellDelegate>(shared_from_this()));
  cell->setUserAuth(page->userAuth);
  // The tag carries the row number to addUserFriend, and setReplyIndex below stores the same
  // number. Both go stale when rows shift, so every row that moves has to be set up again;
  // showInPlace does this by listing the remaining rows as changed.
  cell->addFriendBtn().setTag(static_cast<long>(path.row));
  cell->setAddBtnCallBack([weak = page_](int64_t tag) {
    if (auto page = weak.lock()) page->actions().addUserFriend(tag);
  });
  // The callback gets the reply as an argument instead of capturing the one of this setup, and it
  // holds the page weakly, so a cell waiting for reuse keeps neither alive.
  cell->setPetalViewCallBack([weak = page_](const std::shared_ptr<ReplyInfo>& reply) {
    auto page = weak.lock();
    if (!page || !reply) return;
    PetalButtonHelper::showPetalResultView(reply->petalInfo, reply->dictionary(), page->view(), page->sharedController());
  });
  cell->setReplyIndex(path.row);
  cell->setOrderReplyId(page->orderReplyId);
  cell->setReplyInfo(reply, BaseUserConfigInfo::getUserUID());
  return cell;
}

// --- Taps that the page's parts take ---

void TopicPageRows::cancelTopicInTopicDetailViewCell() {
  if (auto page = page_.lock()) page->actions().cancelTopicInTopicDetailViewCell();
}

void TopicPageRows::cancelReplyInTopicReplyTableViewCell(const std::string& replyId, const std::string& topicId) {
  if (auto page = page_.lock()) page->actions().cancelReplyInTopicReplyTableViewCell(replyId, topicId);
}

void TopicPageRows::topTopicInTopicDetailViewCell() {
  if (auto page = page_.lock()) page->actions().changeTopState(true);
}

void TopicPageRows::cancelTopTopicInTopicDetailViewCell() {
  if (auto page = page_.lock()) page->actions().changeTopState(false);
}

void TopicPageRows::praiseBtnPressedInTopicDetailViewCell() {
  if (auto page = page_.lock()) page->actions().triggerPariseEvent();
}

// The reply handed in is ignored: the page's own record at that index decides. A reply already
// praised gives action 0, another gives 1, and an index without a record sends nothing.
void TopicPageRows::didTopicReplyTableViewCellPraisePressedWithReplyInfo(const std::shared_ptr<ReplyInfo>&,
                                                                         int64_t index) {
  auto page = page_.lock();
  const std::shared_ptr<ReplyInfo> reply = page ? page->replies().at(index) : nullptr;
  if (reply) page->actions().topicReplyPraiseWithAction(reply->isPraise ? 0 : 1, reply->replyID, index);
}

// The search knows the reply only by its id, so the row in the page's table is looked up at the
// moment of the tap. The action comes ready made from the search and is not derived from the
// page's record.
void TopicPageRows::topicReplyPraiseInSearchDetailViewWithAction(int64_t action, const std::string& replyId) {
  if (auto page = page_.lock()) page->actions().topicReplyPraiseWithAction(action, replyId, page->replies().indexOf(replyId));
}

void TopicPageRows::orderbyBtnPressedInTopicDetailViewCell(bool wasSelected) {
  if (auto page = page_.lock()) page->orderbyBtnPressedInTopicDetailViewCell(wasSelected);
}

void TopicPageRows::replyTopicDetailInTopicDetailViewCell() {
  if (auto page = page_.lock()) page->composing().replyTopicDetailInTopicDetailViewCell();
}

void TopicPageRows::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (auto page = page_.lock()) page->composing().addSubReplyInTopicReplyTableViewCell(reply, index);
}

void TopicPageRows::addSubReplyInTopicReplyTableViewCell1(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  addSubReplyInTopicReplyTableViewCell(reply, index);
}

void TopicPageRows::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t index) {
  if (auto page = page_.lock()) page->composing().editReplyInTopicReplyTableViewCell(reply, index);
}

// --- Lists, editing, reporting, forwarding ---

void TopicPageRows::praiseViewTapActionWithIndex(int64_t) {
  auto page = page_.lock();
  // The list is opened for the page's topic, whichever praise picture was tapped; the index is not
  // used.
  if (!page || !page->topicInfor()) return;
  openScreen(ScreenMakers::make(NotePraiseListRequest{.type = 1, .topicId = page->topicInfor()->ID, .praiseCount = page->topicInfor()->praiseCount}));
}

// With a read count of 0 there is no list to show, so the tap does nothing. The topic comes from
// the row, not from the page.
void TopicPageRows::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic || topic->readCount == 0) return;
  openScreen(ScreenMakers::make(NotePraiseListRequest{.toShowTopicReadMemberList = true, .topicId = topic->ID, .createrId = topic->createrID, .toolbarTitle = Page::kReaderListTitle}));
}

// Fills the editor's request from the topic in one of two forms. A topic with a source type other
// than 0 takes its attachments along and no images; a topic with source type 0 takes its image
// list and the page's own fromType.
void TopicPageRows::editTopicInTopicDetailViewCell() {
  auto page = page_.lock();
  if (!page || !page->topicInfor()) return;
  const TopicInfo& topic = *page->topicInfor();
  CreateTopicRequest request;
  request.groupId = page->groupID;
  request.groupBBSID = page->groupBBSID;
  request.topicId = topic.ID;
  request.textTitle = topic.title;
  request.textContent = topic.textContent;
  if (topic.sourceType != 0) {
    request.topicStyle = 3;
    Json forwarded = Json::object();
    // Only a non-empty array is passed on. Otherwise the object stays empty, without an
    // "attachment" key, but transmitedObject is still set.
    if (topic.attachmentArray && topic.attachmentArray->is_array() && !topic.attachmentArray->empty())
      forwarded["attachment"] = *topic.attachmentArray;
    request.transmitedObject = forwarded;
    request.fromType = 4;
  } else {
    request.topicStyle = 1;
    // A missing image list, or one that is not an array, becomes an empty array, so the editor's
    // request holds an array in each case.
    request.arrImgData = topic.imgData && topic.imgData->is_array() ? *topic.imgData : Json::array();
    request.fromType = page->fromType;
  }
  openScreen(ScreenMakers::make(request));
}

void TopicPageRows::reportTopicInTopicDetailViewCell() {
  auto page = page_.lock();
  if (page && page->topicInfor()) toggleReportView(page->topicInfor()->ID, 0);
}

void TopicPageRows::reportReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply, int64_t) {
  if (reply) toggleReportView(reply->replyID, 1);
}

// Both fields are set before the screen is pushed, so it has its subject from the start. The id
// belongs to the kind given: a topic's id goes with 0, a reply's with 1.
void TopicPageRows::toggleReportView(const std::string& sourceId, uint64_t sourceType) {
  auto report = std::make_shared<ReportDetailViewController>();
  report->sourceId = sourceId;
  report->sourceType = sourceType;
  openScreen(report);
}

// Builds the forwarding request. A topic that carries a valid forwarded attachment passes that
// item on; otherwise the attachment is made from the topic and its group. When neither gives one,
// the request still goes out with an empty list.
void TopicPageRows::transmitAction() {
  auto page = page_.lock();
  if (!page || !page->topicInfor()) return;
  const TopicInfo& topic = *page->topicInfor();
  Json attachment = Json::array();
  if (topic.sourceType > 0 && topic.hasValidAttachment()) {
    // The single item is wrapped in a list, so both branches deliver the same shape. If there is
    // no default item the list stays empty; the group branch is not tried as well.
    if (auto item = topic.defaultAttachmentDictionary()) attachment.push_back(*item);
  } else if (page->groupInfo) {
    const Json made = topic.getTransmitAttachmentWithGroupInfo(*page->groupInfo);
    // The pointer looks into made, which lives only to the end of this branch, so the array is
    // copied out here.
    if (const Json* list = DictionaryValues::member(made, "attachment"); list && list->is_array()) attachment = *list;
  }
  TransmitCenterRequest request;
  // Assigns the whole object, so it has to come before the group and topic keys are added below;
  // placed after them it would wipe them out.
  request.item = {{"attachment", attachment}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  // An empty group id leaves the key out altogether instead of sending an empty text.
  if (!page->groupID.empty()) request.item["groupID"] = page->groupID;
  request.item["topic"] = {{"id", topic.ID}, {"title", topic.title}};
  openScreen(ScreenMakers::make(request));
}

// --- People, links, pictures ---

void TopicPageRows::openPersonPage(const std::string& uid, const std::string& name, const std::string& pic) {
  // The person taps of the rows, the search and the title end here, so this one check covers an
  // author or mention without an id. Name and picture may be empty; several callers know only the
  // id.
  if (uid.empty()) return;
  openScreen(ScreenMakers::make(UserInforRequest::person(uid, BaseUserConfigInfo::getUserUID(), pic, name)));
}

void TopicPageRows::toggleUserInfoVc() {
  if (auto page = page_.lock()) openPersonPage(page->showUserID, page->showUserName, "");
}

// The group page keeps the bottom bar.
void TopicPageRows::openGroupPage(const std::string& groupId) {
  auto page = page_.lock();
  if (!page || groupId.empty()) return;
  auto group = ScreenMakers::make(EnterSectionRequest::byId(groupId));
  // Pushed directly, because openScreen would hide the bar. Both the navigation controller and the
  // made screen are checked here for the same reason.
  if (UINavigationController* nav = page->navigationController(); nav && group) nav->pushViewController(group, true);
}

void TopicPageRows::toggleTopicListView() {
  if (auto page = page_.lock()) openGroupPage(page->groupID);
}

void TopicPageRows::toShowUserDetailInfoWithUid(const std::string& uid, const std::string& name,
                                                const std::string& pic) {
  openPersonPage(uid, name, pic);
}

// Opens the person named in a mention. The uid may arrive as a number or as text: 1024 and "1024"
// both become the id "1024". Any other kind of value becomes an empty id, which openPersonPage
// drops.
void TopicPageRows::openMention(const Json& components) {
  if (!components.is_object()) return;
  const Json* uid = DictionaryValues::member(components, "uid");
  if (!uid) return;
  const std::string id = uid->is_number() ? std::to_string(JsonValues::integer(*uid)) : JsonValues::text(*uid).value_or("");
  openPersonPage(id, DictionaryValues::text(components, "name"), "");
}

void TopicPageRows::didTopicDetailSelectAddressWithComponents(const Json& components) { openMention(components); }

void TopicPageRows::didTopicReplyTableViewCellSelectAddressWithComponents(const Json& components) {
  openMention(components);
}

// Only index 0 stands for the topic's author; other indexes open nothing.
void TopicPageRows::headImgTapActionWithIndex(int64_t index) {
  auto page = page_.lock();
  const std::shared_ptr<TopicInfo> topic = page ? page->topicInfor() : nullptr;
  if (index == 0 && topic) openPersonPage(topic->createrID, topic->createrName, topic->createrPic);
}

void TopicPageRows::showUserInfoInTopicDetailTableViewCell(const std::string& uid) { openPersonPage(uid, "", ""); }

void TopicPageRows::didTapHeadImageInSearchDetailTopicsView(const std::shared_ptr<TopicInfo>& topic) {
  if (topic) openPersonPage(topic->createrID, topic->createrName, topic->createrPic);
}

// The shared way for links from the topic, the replies, the search and forwarded items. It does
// not use openScreen because the caller decides about the bottom bar; the row and search handlers
// below pass true.
void TopicPageRows::toggleWebBrowserWithLinkUrl(const std::string& url, bool hideTabbar) {
  auto page = page_.lock();
  if (!page || url.empty()) return;
  WebAppPageRequest request;
  request.link = url;
  request.toolbarType = 1;
  // The page may have no topic yet, in which case webTitle receives a null pointer along with the
  // link.
  request.title = TopicForwardedItems::webTitle(page->topicInfor().get(), url);
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  UINavigationController* nav = page->navigationController();
  if (!nav) return;
  screen->setHidesBottomBarWhenPushed(hideTabbar);
  nav->pushViewController(screen, true);
}

void TopicPageRows::didTopicDetailViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, true);
}

void TopicPageRows::didTopicReplyTableViewCellSelectLinkWithURL(const std::string& url, int64_t) {
  toggleWebBrowserWithLinkUrl(url, true);
}

void TopicPageRows::didTopicDetailTableViewCellSelectLinkWithURL(const std::string& url) {
  toggleWebBrowserWithLinkUrl(url, true);
}

// Shared by both row kinds. Nothing is opened when show is false, and the viewer is then not even
// built.
void TopicPageRows::openImages(int64_t index, const std::vector<std::string>& images, bool show) {
  if (show) openScreen(RowPictures::viewer(images, index));
}

void TopicPageRows::topicDetailTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                          bool show) {
  openImages(index, images, show);
}

void TopicPageRows::topicReplyTableViewCellSendTagToView(int64_t index, const std::vector<std::string>& images,
                                                         bool show) {
  openImages(index, images, show);
}

// --- Forwarded items ---

void TopicPageRows::didTopicDetailSelectTransmitContentWithQuote(const Json& quote, int64_t type) {
  forwarded_.didTopicDetailSelectTransmitContentWithQuote(quote, type);
}

void TopicPageRows::didTopicDetailSelectTransmitSourceWithQuote(const Json& quote, int64_t type) {
  forwarded_.didTopicDetailSelectTransmitSourceWithQuote(quote, type);
}

// --- The reply search ---

void TopicPageRows::showSectionSearchView() {
  auto page = page_.lock();
  if (!page) return;
  // The search view is built at the first opening and kept for later ones. Everything that depends
  // on the page is therefore assigned again at each opening, below the creation block, so a
  // changed topic or changed rights are picked up.
  UIView& root = *page->view();
  if (!searchView_) {
    searchView_ = SearchDetailTopicsView::create(root.bounds());
    searchView_->setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
    searchView_->setDelegate(std::static_pointer_cast<SearchDetailTopicsViewss>(shared_from_this()));
    // Needed only at creation: the dismissal fades the view back to 0, so a later opening starts
    // transparent too.
    searchView_->setAlpha(0);
  }
  searchView_->setFrame(root.bounds());
  searchView_->topicId = page->topicId;
  searchView_->topicInfo = page->topicInfor();
  searchView_->userAuth = page->userAuth;
  searchView_->textContent = page->topicInfor() ? page->topicInfor()->textContent : "";
  searchView_->searchType = 3;
  // Attaches the view again after a dismissal has taken it out, and puts it above the page's other
  // views.
  root.addSubview(searchView_);
  // Keeps touches from reaching the rows under the search. The completion of the dismissal is what
  // turns them on again, so a new way of closing the search must do the same.
  page->table().setUserInteractionEnabled(false);
  searchView_->showSearchBar();
  UIView::animateWithDuration(kTopicRowsFadeSeconds, [view = searchView_] { view->setAlpha(1); });
}

// Closes the search in steps: the bar goes first, then the view fades, and only after the fade is
// it removed. The search words are not used, and searchView_ itself is kept for the next opening.
void TopicPageRows::dismissSearchDetailTopicsWithSearchWords(const std::string&) {
  if (!searchView_) return;
  searchView_->dismissSearchBar();
  UIView::animateWithDuration(kTopicRowsFadeSeconds, [view = searchView_] { view->setAlpha(0); },
                              [weak = weak_from_this()](bool) {
                                // The completion runs after the fade, when the page or this object
                                // may be gone, so each is locked again before it is used.
                                auto self = weak.lock();
                                auto page = self ? self->page_.lock() : nullptr;
                                if (!page || !self->searchView_) return;
                                self->searchView_->removeFromSuperview();
                                page->table().setUserInteractionEnabled(true);
                              });
}

// --- The rows in place ---

void TopicPageRows::showInPlace(int64_t removedRow) {
  // Compares what the table shows with the page's records and applies only the difference. The
  // records must already be changed when this is called, since the new count is read from them and
  // the cells are filled from them.
  auto page = page_.lock();
  if (!page) return;
  UIMyTableView& list = page->table();
  UITableView& table = list.tableView();
  const int64_t topics = page->topicInfor() ? 1 : 0;
  const auto count = static_cast<int64_t>(page->replies().size());
  // Section 0 holds the topic and section 1 the replies. A table that does not have both sections
  // yet gives -1, which leads to the full reload below.
  const int64_t shown = table.numberOfSections() == 2 ? table.numberOfRowsInSection(1) : -1;
  // A reply the service keeps (marked deleted) stays as a changed row.
  const bool removed = removedRow >= 0 && removedRow < shown && count == shown - 1;
  // Reloads when the difference cannot be told row by row: the topic appeared or vanished, or more
  // replies are missing than the one named. With 10 rows shown and 8 replies left there is no
  // telling which went.
  if (shown < 0 || table.numberOfRowsInSection(0) != topics || count < shown - (removed ? 1 : 0)) {
    list.reloadData();
    return;
  }
  TableRowChanges topic;
  for (int64_t row = 0; row < topics; ++row) topic.changed.push_back(row);
  TableRowChanges replies;
  replies.section = 1;
  // These are row numbers of the table as shown, before the change. With 10 rows shown and row 3
  // removed, 3 is deleted and 0 to 2 and 4 to 9 are redrawn.
  for (int64_t row = 0; row < shown; ++row) (removed && row == removedRow ? replies.deleted : replies.changed).push_back(row);
  // These are row numbers after the change. With 10 shown and 25 replies now, rows 10 to 24 join.
  // After a removal the count equals the start value, so nothing is inserted in the same pass.
  for (int64_t row = shown - (removed ? 1 : 0); row < count; ++row) replies.inserted.push_back(row);
  // Both sections go in one call, so the table changes in a single step from the old rows to the
  // new.
  TableRowChanges::apply(table, {topic, replies});
  list.layoutReshView();
}
