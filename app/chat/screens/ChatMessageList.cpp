/*
 * Draws the session's rows in a table and keeps row count, scroll offset and loading header in
 * step with them. The table pulls counts, heights and cells through the data source methods, so
 * the session's rows have to change before the table is told to insert, reload or redraw. Work
 * that comes back later, such as a page, an addition or a thumbnail, holds the list weakly and
 * does nothing once it is gone. Two flags, isAtBottom_ and scrollingToBottom_, decide whether
 * changed content pulls the view to the end.
 */
#include "app/chat/screens/ChatMessageList.h"

#include <algorithm>
#include <cmath>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatPartners.h"
#include "app/chat/screens/rows/EMChatTimeCell.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/chat/screens/MessageModelManager.h"
#include "app/chat/data/MessageReadManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/EMMessageBody.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace chat_message_list_detail {
NSIndexPath rowPath(size_t row) { return NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0); }
}  // namespace chat_message_list_detail

std::shared_ptr<ChatMessageList> ChatMessageList::make(Host host, CGRect frame, CGPoint centre) {
  auto list = std::make_shared<ChatMessageList>(std::move(host), frame, centre);
  // The table takes weak pointers to the list, and these need a shared owner that does not exist
  // yet inside the constructor. A list built without make() therefore has a table with no data
  // source or delegate.
  list->tableView_->setDataSource(std::weak_ptr<UITableViewDataSource>(list));
  list->tableView_->setDelegate(std::weak_ptr<UITableViewDelegate>(list));
  return list;
}

ChatMessageList::ChatMessageList(Host host, CGRect frame, CGPoint centre) : host_(std::move(host)) {
  tableView_ = std::make_shared<UITableView>(frame);
  tableView_->setAutoresizingMask(UIViewAutoresizingFlexibleHeight | UIViewAutoresizingFlexibleWidth);
  tableView_->setBackgroundColor(UIColor::colorWithRGB255(231, 233, 237));
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));

  // The header is only built here; refreshTableView puts it on the table when a load starts and
  // showPage takes it off again.
  refreshHeader_ = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, kRefreshHeaderHeight));
  refreshHeader_->setBackgroundColor(UIColor::clearColor());
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleWhite);
  spinner_->setFrame(CGRectMake(frame.size.width / 2, kRefreshHeaderHeight / 2, 20, 20));
  refreshHeader_->addSubview(spinner_);
  refreshHeader_->setHidden(true);

  tipLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 160, 25));
  tipLabel_->setCenter(centre);
  tipLabel_->setTextAlignment(NSTextAlignmentCenter);
  tipLabel_->setText(kEmptyTip);
  tipLabel_->setTextColor(UIColor::colorWithWhite(0.8));
  tipLabel_->setHidden(true);
}

ChatMessageList::~ChatMessageList() {
  // The table is handed out through sharedTable() and can outlive the list, so it is cut loose
  // here.
  tableView_->setDelegate({});
  tableView_->setDataSource({});
}

// --- Pages and additions ---

ChatSession::PageShown ChatMessageList::pageShown() {
  return [weak = weak_from_this()](const ChatSession::Page& page) {
    if (auto list = weak.lock()) list->showPage(page);
  };
}

ChatSession::AddedShown ChatMessageList::addedShown() {
  return [weak = weak_from_this()](const ChatSession::Added& added) {
    if (auto list = weak.lock()) list->showAdded(added);
  };
}

void ChatMessageList::showPage(const ChatSession::Page& page) {
  spinner_->stopAnimating();
  refreshHeader_->setHidden(true);
  // With no messages the offset stays as it is: the header goes, and the rows are drawn again only
  // if the start was reached.
  if (page.messages.empty()) {
    tableView_->setTableHeaderView(nullptr);
    if (page.reachedStart) tableView_->reloadData();
    return;
  }
  if (page.older) tableView_->setTableHeaderView(nullptr);
  tableView_->layoutIfNeeded();
  const CGFloat before = tableView_->contentSize().height;
  tableView_->reloadData();
  tableView_->layoutIfNeeded();
  const CGFloat after = tableView_->contentSize().height;
  // An older page puts the row that was first 40 points below the top edge. If the content grows
  // from 800 to 1400, that row now starts at 600 and the offset becomes 1400 - 840 = 560. Any
  // other page goes to the end: 1400 in a view of 500 gives 900. Content shorter than the view
  // gives a negative number, which the max turns into 0. Both heights need the forced layout
  // before them, or they could be out of date.
  const CGFloat top = page.older ? after - (before + kRefreshHeaderHeight) : after - tableView_->bounds().size.height;
  tableView_->setContentOffset(CGPointMake(0, std::max<CGFloat>(0, top)), false);
  for (const auto& message : page.messages) downloadMessageAttachments(message);
}

void ChatMessageList::showAdded(const ChatSession::Added& added) {
  // The new rows join the end in place: a finger on a bubble, an open menu and the
  // reader's place stay.
  const int64_t shown = tableView_->numberOfSections() > 0 ? tableView_->numberOfRowsInSection(0) : -1;
  const auto rows = static_cast<int64_t>(host_.session->rows().size());
  if (shown < 0 || shown > rows) {
    tableView_->reloadData();
  } else {
    TableRowChanges changes;
    for (int64_t r = shown; r < rows; ++r) changes.inserted.push_back(r);
    changes.applyTo(*tableView_);
  }
  if (isAtBottom_ || added.own) scrollViewToBottom(true);
}

void ChatMessageList::refreshTableView() {
  // scrollViewDidScroll calls this at each offset above the top, so one pull asks many times;
  // beginOlder answering false is what keeps that to a single load.
  if (!host_.session->beginOlder()) return;
  tableView_->setTableHeaderView(refreshHeader_);
  refreshHeader_->setHidden(false);
  spinner_->startAnimating();
  RunLoop::main().performAfter(kOlderPageDelay, [weak = weak_from_this()] {
    if (auto list = weak.lock()) list->host_.session->loadOlder(list->pageShown());
  });
}

void ChatMessageList::scrollViewToBottom(bool animated) {
  tableView_->layoutIfNeeded();
  const CGFloat content = tableView_->contentSize().height;
  const CGFloat height = tableView_->bounds().size.height;
  // Content that fits needs no scroll, and leaving before the flag is set matters: no animation
  // would follow to clear it.
  if (content <= height) return;
  // Set before the offset moves, so scroll callbacks during the move find it right. A jump without
  // animation clears it, as no end-of-animation callback follows one.
  scrollingToBottom_ = animated;
  tableView_->setContentOffset(CGPointMake(0, content - height), animated);
}

void ChatMessageList::scrollViewDidEndScrollingAnimation(UIScrollView&) { scrollingToBottom_ = false; }

// Rows that change their height where the reader follows the last one (at the bottom,
// or on the way there) keep it in sight.
void ChatMessageList::reloadKeepingTheBottom() {
  // Read before the redraw, because rows that grow move the end away and isAtBottom_ can turn
  // false. A reader on an animated way down gets a new animated scroll to the new end; one already
  // there is moved at once.
  const bool follow = isAtBottom_ || scrollingToBottom_;
  redrawRows();
  if (follow) scrollViewToBottom(scrollingToBottom_);
}

void ChatMessageList::redrawRows() {
  TableRowChanges::applyGrowth(*tableView_, static_cast<int64_t>(host_.session->rows().size()));
}

void ChatMessageList::showInsertedRow(size_t row) {
  const int64_t shown = tableView_->numberOfSections() > 0 ? tableView_->numberOfRowsInSection(0) : -1;
  // Insertion in place works only if the session is exactly one row ahead, as with 10 shown and 11
  // held. A table view refuses an update whose counts don't add up, so any other difference
  // reloads.
  if (shown < 0 || shown + 1 != static_cast<int64_t>(host_.session->rows().size())) {
    tableView_->reloadData();
    return;
  }
  TableRowChanges changes;
  changes.inserted.push_back(static_cast<int64_t>(row));
  changes.applyTo(*tableView_);
}

void ChatMessageList::scrollViewDidScroll(UIScrollView& scroll) {
  const CGPoint offset = scroll.contentOffset();
  if (offset.y < 0) refreshTableView();
  // A device pixel of tolerance: offsets in fractions of a point never land exactly.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  isAtBottom_ = std::fabs(offset.y + scroll.bounds().size.height - scroll.contentSize().height) <= pixel;
}

void ChatMessageList::scrollViewWillBeginDragging(UIScrollView&) {
  // The finger takes over from a running scroll, so a later redraw must not pull the reader down
  // on its account.
  scrollingToBottom_ = false;
  if (host_.hideKeyboard) host_.hideKeyboard();
}

// --- Rows ---

int64_t ChatMessageList::numberOfRowsInSection(UITableView&, int64_t) {
  // The tip follows the rows from here, since the table asks for the count whenever it reloads.
  tipLabel_->setHidden(!host_.session->rows().empty());
  return static_cast<int64_t>(host_.session->rows().size());
}

std::optional<CGFloat> ChatMessageList::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  // The table can ask for a row the session has dropped already. It gets height 0 here and a blank
  // cell in cellForRowAtIndexPath instead of an index past the end; a negative row, cast to an
  // unsigned type, is caught by the same test.
  if (row >= host_.session->rows().size()) return 0;
  const MessageModel* model = ChatRowList::model(host_.session->rows()[row]);
  return model ? EMChatViewCell::heightForMessageModel(*model) : EMChatTimeCell::kRowHeight;
}

std::shared_ptr<UITableViewCell> ChatMessageList::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  if (row >= host_.session->rows().size()) return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  const ChatRow& item = host_.session->rows()[row];
  if (const auto* held = std::get_if<std::shared_ptr<MessageModel>>(&item)) {
    const std::string identifier = EMChatViewCell::cellIdentifierForMessageModel(**held);
    auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
    if (!cell) cell = std::make_shared<EMChatViewCell>(*held, identifier);
    cell->delegate = host_.cellDelegate;
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    // Names and pictures go in before the model, so they are in place when the cell takes it. A
    // reused cell still carries those of its former row until then.
    configureCell(*cell, **held);
    cell->setMessageModel(*held);
    return cell;
  }
  const bool time = ChatRowList::isTimeRow(item);
  const std::string identifier = time ? "MessageCellTime" : "MessageCellHint";
  auto cell = std::dynamic_pointer_cast<EMChatTimeCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<EMChatTimeCell>(identifier);
  cell->setBackgroundColor(UIColor::clearColor());
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  if (time) {
    cell->setTime(std::get<std::string>(item));
  } else {
    cell->setHint(kUninstalledHint, UIColor::colorWithWhite(0.6));
  }
  return cell;
}

void ChatMessageList::configureCell(EMChatViewCell& cell, const MessageModel& model) {
  const std::shared_ptr<PersonInfo> person = host_.partners ? host_.partners->person(model.username) : nullptr;
  // Set even without a known person, or a reused cell would keep the picture of the sender it
  // showed before.
  cell.receive_picUrl = person ? person->headUrl : "";
  if (host_.session->conversationType() == 1) {
    // In conversations of type 1 the name comes from the first source that has one: the course for
    // a message whose id contains "hello", then the person's name or, if that is empty, the nick,
    // then the sender name in the message, and last the username.
    const bool greeting = model.messageId().find("hello") != std::string::npos;
    const std::shared_ptr<ChatCourse> course = host_.course ? host_.course() : nullptr;
    if (greeting && course) {
      cell.receive_name = course->coursename;
      cell.receive_picUrl = course->imageUrl;
    } else if (person) {
      cell.receive_name = person->name.empty() ? person->nick : person->name;
    } else {
      cell.receive_name = model.message ? model.message->groupSenderName() : model.username;
    }
  }
  cell.sender_picUrl = BaseUserConfigInfo::getUserHeadPicUrl();
}

void ChatMessageList::replaceRow(const std::string& messageId, const std::shared_ptr<EMMessage>& message) {
  const auto index = ChatRowList::indexOfMessage(host_.session->rows(), messageId);
  if (!index) return;
  auto fresh = MessageModelManager::modelWithMessage(message);
  // A voice playing in the row plays on in the row made again (its download's news can
  // come after the tap): the new model is the one playing, and the one a stop clears.
  MessageReadManager& reader = MessageReadManager::defaultManager();
  const std::shared_ptr<MessageModel> playing = reader.audioMessageModel();
  // Compared by address, so only the very model held in this row hands over its playing state; a
  // voice playing in another row is left alone.
  if (fresh && playing && playing->isPlaying && playing.get() == ChatRowList::model(host_.session->rows()[*index])) {
    fresh->isPlaying = true;
    reader.setAudioMessageModel(fresh);
    playing->isPlaying = false;
  }
  // The new model has to be in the rows before the reload, which asks for the cell again and reads
  // it from there.
  host_.session->rows()[*index] = std::move(fresh);
  tableView_->beginUpdates();
  tableView_->reloadRowsAtIndexPaths({chat_message_list_detail::rowPath(*index)}, UITableViewRowAnimationNone);
  tableView_->endUpdates();
}

void ChatMessageList::reloadTableViewDataWithMessage(const std::shared_ptr<EMMessage>& message) {
  if (!message || message->conversationChatter() != host_.session->chatter()) return;
  std::weak_ptr<ChatMessageList> weak = weak_from_this();
  // The block passes through the session's queue and then to the main one, where the list is
  // locked and the table touched. replaceRow looks the message up by id when it runs, so rows that
  // moved meanwhile do no harm, and one that has gone is skipped.
  host_.session->queue().async([weak, message] {
    DispatchQueue::main().async([weak, message] {
      if (auto list = weak.lock()) list->replaceRow(message->messageId(), message);
    });
  });
}

// --- Attachments ---

void ChatMessageList::downloadMessageAttachments(const std::shared_ptr<EMMessage>& message) {
  EMChatManager& kit = EaseMob::sharedInstance().chatManager();
  const auto body = message->firstBody();
  if (const auto* pictured = dynamic_cast<const EMThumbnailedMessageBody*>(body.get())) {
    // The test relies on the order of the status values: those below EMAttachmentDownloadFailure
    // are left alone, while that one and whatever ranks after it start a fetch.
    if (pictured->thumbnailDownloadStatus() < EMAttachmentDownloadFailure) return;
    kit.asyncFetchMessageThumbnail(
        message, {},
        [weak = weak_from_this()](const std::shared_ptr<EMMessage>& fetched, const EMErrorPtr& error) {
          if (auto list = weak.lock(); list && !error) list->reloadTableViewDataWithMessage(fetched);
        },
        &DispatchQueue::main());
  } else if (const auto* voice = dynamic_cast<const EMVoiceMessageBody*>(body.get())) {
    // No completion is passed for a voice message. Its row is made again when ChatKitEvents hears
    // of the finished download, whereas a thumbnail comes back through the callback above.
    if (voice->attachmentDownloadStatus() >= EMAttachmentDownloadFailure) kit.asyncFetchMessage(message);
  }
}
