// What the user does on a group's page: opening topics, praise, pinning and
// deleting, joining or composing, the menu of the group's screens and the search.
#include "app/academic/records/BookInfoDetailRequest.h"
#include "app/bookstore/records/BookStoreScreenRequests.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/foundation/state/QMBookInfoParser.h"
#include "app/pagebook/records/book_info.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/home/GroupDetailInfoViewController.h"
#include "app/group/home/GroupInfoOptionViewController.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/topic/EnterSectionViewController.h"
#include "app/group/topic/SectionGroupChat.h"
#include "app/group/topic/TopicActions.h"
#include "app/group/topic/TopicListPaging.h"
#include "app/group/widgets/ImagePreviewViewController.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/QueryBuilder.h"
#include "platform/core/Format.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

namespace {

// The one login that the library book path asks for: the notifications carry it, and the binding
// check, the authorisation check and the login itself all take it.
constexpr int64_t kLibraryLoginId = 1;
constexpr double kBookLookupTimeout = 15;

// A missing reply gives an empty text, so callers can pass on a reply they have not checked.
std::string sectionReplyText(const GroupAPI::Reply& reply, const char* key) {
  return reply ? DictionaryValues::text(*reply, key) : "";
}

}  // namespace

// Ignores a null screen and a page that is in no navigation controller, so callers can hand over
// the result of ScreenMakers::make unchecked. The bottom bar flag has to be set before the push,
// since the navigation controller reads it while pushing.
void EnterSectionViewController::push(const std::shared_ptr<UIViewController>& screen) {
  UINavigationController* nav = navigationController();
  if (!screen || !nav) return;
  screen->setHidesBottomBarWhenPushed(true);
  nav->pushViewController(screen, true);
}

// Opening topics and people.

void EnterSectionViewController::openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply) {
  // Both the topic and the group are needed, as the topic page is given the two ids. The caller
  // sets selectedIndexPath_ first where a row is to be remembered.
  if (!topic || !groupInfo_) return;
  push(ScreenMakers::make(kTopicPage, Json{{"topicId", topic->ID},
                                           {"groupID", groupInfo_->groupId},
                                           {"isReply", isReply},
                                           {"isTopTopic", topic->top},
                                           {"canOperateTopicTopState", true},
                                           {"isFromTopicList", true}}));
}

void EnterSectionViewController::openTopicAtLastReply(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic || !groupInfo_) return;
  // Unlike openTopic, this asks for the replies in order and names the one to go to. A topic
  // without a last reply sends an empty orderReplyId and still opens.
  push(ScreenMakers::make(kTopicPage, Json{{"topicId", topic->ID},
                                           {"groupID", groupInfo_->groupId},
                                           {"isReply", false},
                                           {"showOrderReply", true},
                                           {"groupName", topic->circleName},
                                           {"orderReplyId", topic->lastReplyInfo ? topic->lastReplyInfo->replyID : ""},
                                           {"orderReplyFloor", "-100"},
                                           {"isTopTopic", topic->top},
                                           {"canOperateTopicTopState", true}}));
}

void EnterSectionViewController::openPerson(const std::string& uid, const std::string& name, const std::string& pic) {
  // The uid is the one value that must be there; name and picture may be empty, as when the source
  // of a forwarded item is opened. The uid also decides isOwnPage, by comparison with the
  // signed-in user's.
  if (uid.empty()) return;
  push(ScreenMakers::make(kPersonPage, Json{{"uid", uid},
                                            {"name", name},
                                            {"headPic", pic},
                                            {"isOwnPage", uid == BaseUserConfigInfo::getUserUID()},
                                            {"editHidden", true},
                                            {"quitHidden", true}}));
}

// Pages from links and forwarded items open in the web-app host, which gives the
// bridge's commands only to trusted hosts.
void EnterSectionViewController::openWebPage(const std::string& link, const std::shared_ptr<TopicInfo>& topic) {
  if (link.empty()) return;
  WebAppPageRequest request;
  request.link = link;
  request.toolbarType = 1;
  // The topic only supplies the title, so a link without a topic still opens, with an empty title.
  request.title = topic ? topic->defaultAttachmentSubjectTitle() : "";
  push(ScreenMakers::make(request));
}

void EnterSectionViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto topic = topicAt(path);
  if (!topic) return;
  // Kept only once the path has led to a topic, so a tap on a row without one leaves the earlier
  // selection as it was.
  selectedIndexPath_ = path;
  openTopic(topic, false);
}

void EnterSectionViewController::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // Section 0 holds the pinned topics and section 1 the listed ones. The pinned list is searched
  // first, so a topic in both is remembered in section 0: the third pinned topic becomes row 2 of
  // section 0. A topic in neither list leaves the selection alone but is still opened.
  const int64_t pinned = TopicListPaging::indexOf(topTopicList_, topic->ID);
  if (pinned >= 0) selectedIndexPath_ = NSIndexPath::indexPathForRow(pinned, 0);
  else if (const int64_t listed = TopicListPaging::indexOf(data_, topic->ID); listed >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(listed, 1);
  openTopic(topic, true);
}

void EnterSectionViewController::sectionCellSelectBottomBarWithIndexPath(const NSIndexPath& path) {
  const auto topic = topicAt(path);
  if (!topic) return;
  selectedIndexPath_ = path;
  openTopicAtLastReply(topic);
}

void EnterSectionViewController::headImgTapActionWithIndex(const NSIndexPath& path) {
  // The path is turned into a topic at the time of the tap, and a path that leads to none opens
  // nothing.
  if (const auto topic = topicAt(path)) openPerson(topic->createrID, topic->createrName, topic->createrPic);
}

void EnterSectionViewController::sectionCellSelectBottomBarReplyName(const std::shared_ptr<ReplyInfo>& reply,
                                                                     const NSIndexPath&) {
  if (reply) openPerson(reply->createrID, reply->createrName, reply->createrPic);
}

void EnterSectionViewController::imgTapActionWithIndex(int32_t index, const Json& images) {
  // Anything but a filled array opens no viewer. The entries are built in the order of the array,
  // so `index` means the same picture in both.
  if (!images.is_array() || images.empty()) return;
  auto entries = std::make_shared<std::vector<ImagePreviewEntry>>();
  for (const Json& image : images) entries->emplace_back(image);
  auto viewer = std::make_shared<ImagePreviewViewController>();
  viewer->setArrPreviewImg(entries);
  viewer->setCurIndex(index);
  viewer->setDeleteHidden(true);
  viewer->setIsCanZoom(true);
  viewer->setImage_url_type(3);
  push(viewer);
}

void EnterSectionViewController::sectionCellReadCountDidSelect(const std::shared_ptr<TopicInfo>& topic,
                                                               const NSIndexPath&) {
  // A topic that nobody has read has no list of readers to show.
  if (!topic || topic->readCount == 0) return;
  push(ScreenMakers::make(kReaderList, Json{{"topicReaders", true},
                                            {"topicId", topic->ID},
                                            {"createrId", topic->createrID},
                                            {"title", "阅读详情"}}));
}

void EnterSectionViewController::sectionCellSelectLinkWithURL(const std::string& url, const NSIndexPath& path) {
  openWebPage(url, topicAt(path));
}

void EnterSectionViewController::sectionCellSelectTransmitContentWithQuote(const Json& quote, int64_t type,
                                                                           const std::shared_ptr<TopicInfo>& topic) {
  // The type picks the fields of `quote` that are read: 1 is a topic, 11 a shared folder, 16 an
  // item with its own link, and the rest are chapters or subjects opened as web pages.
  switch (type) {
    case 1: {
      const std::string topicId = DictionaryValues::text(quote, "id");
      const Json group = quote.value("att_group", Json::object());
      // Only the topic's id is required. A quote without att_group goes on with an empty groupID.
      if (topicId.empty()) return;
      push(ScreenMakers::make(kTopicPage, Json{{"topicId", topicId},
                                               {"groupID", DictionaryValues::text(group, "id")},
                                               {"isReply", false},
                                               {"isTopTopic", false},
                                               {"canOperateTopicTopState", true},
                                               {"isFromTopicList", true}}));
      return;
    }
    case 11: {
      // The folder is passed on as the text it came in, without being parsed here.
      const std::string folder = DictionaryValues::text(quote, "content");
      if (!folder.empty()) push(ScreenMakers::make(kSharedFolder, Json{{"folderJsonInfo", folder}}));
      return;
    }
    case 16:
      openWebPage(DictionaryValues::text(quote, "appUrl"), topic);
      return;
    default: {
      // A category of 0, or one that reads as 0, takes subjectLink; any other number takes
      // chapterLink. openWebPage then drops the tap when the chosen link is empty.
      const bool chapter = DictionaryValues::integer(quote, "category") != 0;
      openWebPage(DictionaryValues::text(quote, chapter ? "chapterLink" : "subjectLink"), topic);
      return;
    }
  }
}

void EnterSectionViewController::sectionCellSelectTransmitSourceWithQuote(const Json& quote, int64_t type,
                                                                          const std::shared_ptr<TopicInfo>& topic) {
  // Opens where a forwarded item came from, not the item itself: for type 1 the group instead of
  // the topic, for type 2 the creator's page. Type 16 has the same target in both handlers.
  if (type == 16) {
    openWebPage(DictionaryValues::text(quote, "appUrl"), topic);
  } else if (type == 2) {
    openPerson(DictionaryValues::text(quote, "creatorId"), DictionaryValues::text(quote, "creatorName"), "");
  } else if (type == 1) {
    const std::string groupId = DictionaryValues::text(quote.value("att_group", Json::object()), "id");
    if (!groupId.empty()) {
      // Pushed straight onto the navigation controller, not through `push`, so the hiding of the
      // bottom bar is not set here for the group page.
      auto page = ScreenMakers::make(ScreenMakers::kEnterSection, Json{{"groupId", groupId}});
      if (UINavigationController* nav = navigationController(); nav && page) nav->pushViewController(page, true);
    }
  } else {
    openWebPage(DictionaryValues::text(quote, "subjectLink"), topic);
  }
}

// Praise.

void EnterSectionViewController::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  // The button toggles: a topic already praised sends 0, which takes the praise back, and another
  // sends 1.
  if (topic) praiseTopic(topic, topic->isPraise ? 0 : 1);
}

void EnterSectionViewController::praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  // One praise at a time for the whole page, whichever topic it is for. The flag is cleared when
  // the outcome arrives, so taps made in between are dropped and not queued.
  if (praising_ || !topic) return;
  praising_ = true;
  // Compares the objects, not their ids, so only a topic held by one of this page's own lists
  // moves the selection. The distance from the start of the list is the row.
  const auto same = [&](const auto& entry) { return entry == topic; };
  if (auto it = std::find_if(topTopicList_.begin(), topTopicList_.end(), same); it != topTopicList_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(it - topTopicList_.begin(), 0);
  else if (auto at = std::find_if(data_.begin(), data_.end(), same); at != data_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(at - data_.begin(), 1);
  TopicActions::praise(weakPage(), topic, action == 1, [weak = weakPage()](const TopicActions::Outcome& outcome) {
    auto page = weak.lock();
    page->praising_ = false;
    // A failure shows its text and leaves the table as it is; success redraws the rows and shows
    // no hint.
    if (!outcome.done) {
      page->showHint(outcome.text, MessageCenterView::kFadeOutAfterDelay);
      return;
    }
    page->table_->reloadData();
  });
}

// Pinning and deleting.

void EnterSectionViewController::sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) {
  // The picture, the label and the pinned row's label each have their own callback, and all three
  // end in setTopicTopState, which keeps their shared guard in one place.
  setTopicTopState(top, path);
}
void EnterSectionViewController::sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}
void EnterSectionViewController::TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

void EnterSectionViewController::setTopicTopState(bool top, const NSIndexPath& path) {
  const auto topic = topicAt(path);
  // A second change of pinning is dropped while one is under way. The flag is set only after the
  // topic is found, because nothing but the outcome clears it.
  if (settingTop_ || !topic) return;
  settingTop_ = true;
  TopicActions::pin(weakPage(), topic, top, [weak = weakPage()](const TopicActions::Outcome& outcome) {
    auto page = weak.lock();
    page->settingTop_ = false;
    // The outcome's text is shown for success and failure alike.
    page->showHint(outcome.text);
  });
}

void EnterSectionViewController::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  // The alert answers later and brings only a button index, so the path is kept here for
  // deleteTopic to read.
  deleteCurIndexPath_ = path;
  auto alert = UIAlertView::create("", TopicActions::kDeleteQuestion,
                                   std::static_pointer_cast<UIAlertViewDelegate>(
                                       std::static_pointer_cast<EnterSectionViewController>(sharedController())),
                                   std::string("取消"), {"删除"});
  // The tag is how didDismissWithButtonIndex knows this alert from others that have the page as
  // their delegate.
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void EnterSectionViewController::TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  sectionCellLabelDeleteTopicWithIndexPath(path);
}

void EnterSectionViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // The cancel button has index 0 and the first other button, the one that deletes, index 1.
  if (alert.tag() == kDeleteAlertTag && buttonIndex == 1) deleteTopic();
}

void EnterSectionViewController::deleteTopic() {
  if (deleting_) return;
  showHint(TopicActions::kDeletingText);
  const auto topic = deleteCurIndexPath_ ? topicAt(*deleteCurIndexPath_) : nullptr;
  if (!topic) return;
  // Set only now that there is a topic: the outcome is what clears the flag, so setting it before
  // the return above would block later deletions.
  deleting_ = true;
  TopicActions::remove(weakPage(), topic, [weak = weakPage()](const TopicActions::Outcome& outcome) {
    auto page = weak.lock();
    page->showHint(outcome.text);
    page->deleting_ = false;
  });
}

// Composing and joining.

void EnterSectionViewController::publicationBtnAction() {
  if (!groupInfo_) return;
  closeSheet();
  // The same button composes for members and joins for others, so its tap has to look at hasJoin
  // each time.
  if (groupInfo_->hasJoin) {
    push(ScreenMakers::make(kComposer, Json{{"groupId", groupInfo_->groupId}}));
    return;
  }
  goJoinCircle();
}

void EnterSectionViewController::goJoinCircle() {
  // Guards against a second join request while the first is out; the reply clears the flag before
  // it looks at the result.
  if (joining_) return;
  joining_ = true;
  // Pulling to refresh is stopped for the length of the join and enabled again in the reply,
  // whether the join worked or not.
  table_->cancelPullDownRefresh();
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  // The hint is raised above views added since it was last shown, and made opaque again in case an
  // earlier fade left it clear.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(kJoiningText, 0);
  // The ids are copied on the main thread, so the work on the background queue uses its own
  // strings and never reads the page.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupInfo_->groupId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak = weakPage()](GroupAPI::Reply reply) {
        auto page = weak.lock();
        if (!page) return;
        page->joining_ = false;
        UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
        page->table_->enablePullDownRefresh();
        // There are three endings: no reply at all gives the fixed failure text, a result of 1
        // shows `msg` and updates the page, and any other result shows `errorMsg`.
        if (!reply) {
          page->showHint(kFailedText);
        } else if (DictionaryValues::integer(*reply, "result") == 1) {
          page->showHint(sectionReplyText(reply, "msg"));
          page->succJoinSubmit();
        } else {
          page->showHint(sectionReplyText(reply, "errorMsg"));
        }
      });
}

void EnterSectionViewController::succJoinSubmit() {
  // Comes first, so that the sheet rebuilt below and whoever hears the notice find the group
  // already joined.
  groupInfo_->hasJoin = true;
  publishButton_->setImage(UIImage::imageNamed(kComposeImage), UIControlStateNormal);
  publishButton_->setHidden(false);
  resetSheetContainerViews();
  // This page hears its own notice too, which runs the refresh entry.
  NSNotificationCenter::defaultCenter().postNotificationName(kAddGroupFinished, groupInfo_.get());
}

// The menu.

void EnterSectionViewController::showInfoView() {
  closeSheet();
  if (!groupInfo_) return;
  // Titles and tags are two lists matched by position, so each entry must be pushed to both. With
  // the right to send notices but not to chat, the menu has the notice, details and settings, with
  // three tags in the same order.
  std::vector<std::string> titles;
  Json tags = Json::array();
  // The rights may be missing; then just the details and settings entries are offered.
  const auto& rights = groupInfo_->userAuth;
  if (rights && rights->canGroupChat()) {
    titles.push_back(kChatEntry);
    tags.push_back(kGroupChatTag);
  }
  if (rights && rights->canSendNotice()) {
    titles.push_back(kNoticeEntry);
    tags.push_back(kNoticeTag);
  }
  titles.push_back(kDetailsEntry);
  tags.push_back(kDetailsTag);
  titles.push_back(kSettingsEntry);
  tags.push_back(kSettingsTag);
  // An older menu is closed before its pointer is replaced, or it could stay on the screen with
  // nothing here left to close it.
  if (popMenu_) popMenu_->close();
  popMenu_ = QMPopMenuView::create(view()->sharedView());
  popMenu_->setDelegate(std::static_pointer_cast<QMPopMenuViewDelegate>(
      std::static_pointer_cast<EnterSectionViewController>(sharedController())));
  popMenu_->setMenuTitleArray(std::move(titles));
  popMenu_->setMenuTagArray(std::move(tags));
  // The menu is placed 7 points in from the right edge: 313 in a view 320 wide.
  popMenu_->setMenuOffsetX(view()->bounds().size.width - 7);
  // Adds the bar's top, the button's top within the bar and the button's height, which is the
  // button's lower edge in the page. With 0, 27 and 30 the menu starts at 57.
  popMenu_->setMenuOffsetY(bar_->frame().origin.y + menuButton_->frame().origin.y + menuButton_->frame().size.height);
  popMenu_->show();
}

void EnterSectionViewController::qmpopMenuView(QMPopMenuView&, int64_t tag) {
  // The choice comes some time after the menu was built, so the group is checked again. The two
  // helpers called below read groupInfo_ without a check of their own and depend on this one.
  if (!groupInfo_) return;
  switch (tag) {
    case kGroupChatTag:
      toggleOneKeyGroupChatView();
      break;
    case kNoticeTag:
      toggleSendNoticeView();
      break;
    case kSettingsTag:
      push(ScreenMakers::make(GroupInfoOptionViewController::kScreen, Json{{"groupId", groupInfo_->groupId}}));
      break;
    case kDetailsTag:
      push(ScreenMakers::make(GroupDetailInfoViewController::kScreen, Json{{"groupId", groupInfo_->groupId}}));
      break;
    default:
      break;
  }
}

// The sheet and the way back to the resource of a resource group.

void EnterSectionViewController::sheetElementClick(long tag) {
  closeSheet();
  // A resource group has one more entry at the top of its sheet, which moves the menu entry down
  // by one. There kSheetEntryTag leads back to the resource and kSheetEntryTag + 1 opens the menu;
  // in other groups kSheetEntryTag itself opens the menu.
  const bool resource = groupInfo_ && !resourceEntryTitle(groupInfo_->stype).empty();
  if (resource && tag == kSheetEntryTag) backToResource();
  else if (tag == kSheetEntryTag + (resource ? 1 : 0)) showInfoView();
}

void EnterSectionViewController::backToResource() {
  closeSheet();
  if (!groupInfo_ || groupInfo_->sinfo.empty()) return;
  // sinfo is JSON kept as text. Text that does not parse becomes an empty object, whose fields
  // then read as missing, while valid JSON of another kind, such as an array, ends here.
  const Json info = parseJsonLenient(groupInfo_->sinfo).value_or(Json::object());
  if (!info.is_object()) return;
  UINavigationController* nav = navigationController();
  switch (groupInfo_->stype) {
    case 3:
    case 4: {
      WebAppPageRequest request;
      request.link = DictionaryValues::text(info, "url");
      request.title = DictionaryValues::text(info, "title");
      request.toolbarType = DictionaryValues::integer(info, "showClientToolbar");
      // A web resource needs a link; without one nothing is pushed.
      if (nav && !request.link.empty()) nav->pushViewController(ScreenMakers::make(request), true);
      return;
    }
    case 2: {
      BookDetailRequest request;
      request.bookRzid = DictionaryValues::text(info, "bookuid");
      request.canPopToBookShelf = false;
      if (nav) nav->pushViewController(ScreenMakers::make(request), true);
      return;
    }
    case 1: {
      const std::string bookId = DictionaryValues::text(info, "rzid");
      const std::string key = DictionaryValues::text(info, "d");
      const Json libraryLogin{{"object", kLibraryLoginId}};
      // The order matters: each test supposes the one before it has passed. A user without an
      // invite code is sent to get one, then a user with no bound login is asked to log in, and
      // only a bound user is authorised and shown the book.
      if (BaseUserConfigInfo::getUserInviteCode().empty()) {
        NSNotificationCenter::defaultCenter().postNotificationName("UserInviteCodeNotification", nullptr, libraryLogin);
      } else if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(kLibraryLoginId)) {
        NSNotificationCenter::defaultCenter().postNotificationName("ToPresentUserLoginComponent", nullptr, libraryLogin);
      } else if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(kLibraryLoginId)) {
        // Already authorised, so the book is looked up at once without another login.
        hint_->dismiss();
        showQuillmarBookDetail(bookId, key);
      } else {
        view()->bringSubviewToFront(hint_.get());
        hint_->setAlpha(1);
        hint_->showWithMessage(kLoggingInText, 0);
        // The login runs on the background queue. Book id and key travel with the reply because
        // the case's locals are gone by the time it runs.
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
            [] { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(kLibraryLoginId); },
            [weak = weakPage(), bookId, key](bool authorised) {
              auto page = weak.lock();
              if (!page) return;
              page->hint_->dismiss();
              if (authorised) page->showQuillmarBookDetail(bookId, key);
              else page->showHint(kLoginFailedText);
            });
      }
      return;
    }
    default:
      // The way back to a course is not settled: the entry shows and does nothing.
      return;
  }
}

std::string EnterSectionViewController::bookLookupUrl(const std::string& domain, const std::string& bookId,
                                                      const std::string& unitId, const std::string& key) {
  // Works from its arguments alone; the order of the `add` calls is the order in which the
  // parameters are given to the builder.
  QueryBuilder query;
  query.add("json", "mjson").add("rzNumber", bookId).add("unitid", unitId).add("d", key);
  return query.appendedTo("http://" + domain + kBookLookupPath);
}

void EnterSectionViewController::showQuillmarBookDetail(const std::string& bookId, const std::string& key) {
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(kBookLoadingText, 0);
  // The domain and the facility id are read here on the main thread, so the worker needs nothing
  // but the finished address.
  const std::string url =
      bookLookupUrl(OpacUserConfigInfo::getBookDomain(), bookId, OpacUserConfigInfo::getFacilityIDString(), key);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [url]() -> std::shared_ptr<book_info> {
        HttpRequest request(url);
        request.setTimeout(kBookLookupTimeout);
        const HttpResponse response = HttpClient::shared().send(std::move(request));
        // A status other than 200, an empty body and a body that is not JSON all come back as
        // null, so the reply has one failure to handle and one text to show.
        if (response.statusCode != 200 || response.body.empty()) return nullptr;
        const auto json = parseJsonLenient(response.bodyText());
        return json ? QMBookInfoParser::parserBookInfoInDict(*json, 2) : nullptr;
      },
      [weak = weakPage()](std::shared_ptr<book_info> book) {
        auto page = weak.lock();
        if (!page) return;
        if (!book) {
          page->showHint(kBookFailedText);
          return;
        }
        // The loading hint was shown without an end of its own, so it is taken down before the
        // detail page covers this one.
        page->hint_->dismiss();
        BookInfoDetailRequest request;
        request.bookInfo = book;
        request.type = 3;
        request.languageType = 0;
        if (UINavigationController* nav = page->navigationController())
          nav->pushViewController(ScreenMakers::make(request), true);
      });
}

// The group chat and the notice go to the page's own group, however it was opened.
void EnterSectionViewController::toggleOneKeyGroupChatView() {
  const SectionGroupChat& chat = SectionGroupChat::entries();
  const std::string existing = groupInfo_->groupChatId;
  // `enter` may be held by a group chat being created, so it keeps the page weakly and does
  // nothing once the page is gone.
  const auto weak = weakPage();
  const auto enter = [weak](const std::string& chatId, int64_t members) {
    auto page = weak.lock();
    if (!page) return;
    // A waiting card is sent before the chat screen is pushed. The entry is optional, hence the
    // test that it is set.
    if (const SectionGroupChat& entries = SectionGroupChat::entries(); entries.sendPendingCard)
      entries.sendPendingCard(chatId);
    page->push(ScreenMakers::make(kChatScreen, Json{{"chatter", chatId},
                                                    {"isGroup", true},
                                                    {"chatTitle", stringWithFormat(kGroupChatTitle, members)}}));
    page->hint_->dismiss();
  };
  // A group that already has a chat is entered straight away with the member count on record;
  // nothing is created.
  if (!existing.empty()) {
    showHint(kChatEnteringText);
    enter(existing, groupInfo_->groupMemberCount);
    return;
  }
  // Tested before the creating hint goes up, since without this entry no callback would come to
  // take the hint down.
  if (!chat.create) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(kChatCreatingText, 0);
  const int64_t known = groupInfo_->groupMemberCount;
  chat.create(groupInfo_->groupId, [weak, enter, known](std::optional<std::string> error,
                                                         std::optional<std::string> chatId, int64_t count) {
    auto page = weak.lock();
    if (!page) return;
    page->hint_->dismiss();
    // An empty error text counts as no error. An answer with neither an error nor a chat id ends
    // quietly, with the hint already dismissed.
    if (error && !error->empty()) {
      page->showHint(*error);
      return;
    }
    if (!chatId || chatId->empty()) return;
    // A count of 0 is taken as not given: with 0 reported and 12 on record the chat's title says
    // 12, and with 13 reported it says 13.
    enter(*chatId, count != 0 ? count : known);
  });
}

void EnterSectionViewController::toggleSendNoticeView() {
  // The list of receivers has a single entry, the group itself, so the notice is addressed to the
  // group and not to its members one by one.
  push(ScreenMakers::make(kNoticeComposer, Json{{"receivers", Json::array({Json{{"receiverId", groupInfo_->groupId},
                                                                                {"receiverName", groupInfo_->groupName},
                                                                                {"rType", 1}}})}}));
}

// The search over the page.

void EnterSectionViewController::showSectionSearchView() {
  // The layer is built at the first search and kept for the later ones, so its callbacks are
  // connected once.
  if (!search_) {
    using Self = EnterSectionViewController;
    // The page owns the layer and the layer owns these callbacks; a strong pointer to the page in
    // them would close a circle and keep all three alive.
    const auto weak = weakPage();
    TopicSearchLayer::Host host;
    host.openTopic = guardedBy(weak, &Self::openTopic);
    host.openBottomBar = guardedBy(weak, &Self::openTopicAtLastReply);
    host.openAuthor = guardedBy(weak, [](Self& page, const std::shared_ptr<TopicInfo>& topic) {
      page.openPerson(topic->createrID, topic->createrName, topic->createrPic);
    });
    host.openReplyAuthor = guardedBy(weak, [](Self& page, const std::shared_ptr<ReplyInfo>& reply) {
      page.openPerson(reply->createrID, reply->createrName, reply->createrPic);
    });
    host.openImages = guardedBy(weak, &Self::imgTapActionWithIndex);
    host.praised = guardedBy(weak, &Self::didTapPraiseSuccessInSearchTopicsView);
    search_ = std::make_shared<TopicSearchLayer>(std::move(host));
  }
  // The group is handed over at every showing, not when the layer is built, so a groupInfo_
  // replaced in the meantime is the one searched.
  search_->show(*view(), table_, [group = groupInfo_](SearchTopicsView& search) {
    search.setGroupInfo(group);
    search.setSearchType(0);
  });
}

void EnterSectionViewController::didTapPraiseSuccessInSearchTopicsView(const std::shared_ptr<TopicInfo>& topic,
                                                                       int64_t action) {
  if (!topic) return;
  bool found = false;
  // Search results can be separate objects for topics this page also lists, so a praise given
  // there is carried over by id. Both lists are gone through because a topic may stand in each.
  for (auto* list : {&topTopicList_, &data_}) {
    const int64_t at = TopicListPaging::indexOf(*list, topic->ID);
    if (at < 0) continue;
    TopicInfo& same = *(*list)[static_cast<size_t>(at)];
    // The very object that was praised in the search is passed over, or its count would be changed
    // here a second time.
    if (same.ID.empty() || &same == topic.get()) continue;
    found = true;
    // An action of 1 turns a count of 4 into 5 and marks the topic praised; 0 turns it back to 4
    // and clears the mark. Other values change neither.
    if (action == 1) {
      same.praiseCount += 1;
      same.isPraise = true;
    } else if (action == 0) {
      same.praiseCount -= 1;
      same.isPraise = false;
    }
  }
  // The table is redrawn and the selection dropped only if a copy was found; a praise for a topic
  // not listed here leaves the page as it was.
  if (found) {
    selectedIndexPath_.reset();
    table_->reloadData();
  }
}
