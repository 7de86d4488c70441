/*
 * Answers a long press on the chat list: in a small square at the sender's side of a row it adds
 * an @name to the input field, elsewhere on a message it opens the menu. The pressed message is
 * remembered by id in longPressId_, and perform() later looks its row up again, since rows can
 * join or go while the menu is open. While menuShown_ is set, a further press opens no second
 * menu; resignMenu and the menu's own hide notification clear it.
 */
#include "app/chat/screens/ChatMessageMenu.h"

#include "app/forwarding/data/records/TransmitCenterRequest.h"
#include "app/chat/data/ChatPartners.h"
#include "app/chat/screens/ChatSession.h"
#include "app/chat/screens/bar/DXMessageTextView.h"
#include "app/chat/screens/bar/DXMessageToolBar.h"
#include "app/chat/screens/rows/EMChatViewCell.h"
#include "app/chat/data/MessageModel.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/NSBundle.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITableView.h"

namespace chat_message_menu_detail {

NSIndexPath rowPath(size_t row) { return NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0); }

// A card of the forwardable kinds, a homework notice or a course card.
enum class CardKind { None, Forwardable, Fixed };

// Sorts a message's extension by its attachment, and the order of the tests counts. A notice
// tagged "homework" must be caught first, because the notice key is also among the forwardable
// ones: with that tag the result is Fixed, with another it is Forwardable. An extension without an
// attachment object is None and gets the menu of plain text.
CardKind cardKindOf(const Json& ext) {
  if (!ext.is_object() || ext.empty()) return CardKind::None;
  const auto found = ext.find("attachment");
  if (found == ext.end() || !found->is_object()) return CardKind::None;
  const Json& attachment = *found;
  if (attachment.contains(TransmitAttachment::kNoticeKey)) {
    const Json& notice = attachment.at(TransmitAttachment::kNoticeKey);
    if (notice.is_object() && DictionaryValues::text(notice, "tag") == "homework") return CardKind::Fixed;
  }
  for (const char* key : {TransmitAttachment::kNoteKey, TransmitAttachment::kNoticeKey,
                          TransmitAttachment::kSubjectKey, TransmitAttachment::kTopicKey,
                          TransmitAttachment::kResourceKey, TransmitAttachment::kNotebookKey,
                          TransmitAttachment::kRegionKey}) {
    if (attachment.contains(key)) return CardKind::Forwardable;
  }
  // Reached only if no forwardable key was found, so a course card that also carries one of those
  // can be forwarded.
  if (attachment.contains(TransmitAttachment::kChatCourseKey)) return CardKind::Fixed;
  return CardKind::None;
}

}  // namespace chat_message_menu_detail

namespace menu_ns = chat_message_menu_detail;

std::shared_ptr<ChatMessageMenu> ChatMessageMenu::make(Host host) {
  auto menu = std::make_shared<ChatMessageMenu>(std::move(host));
  // Subscribed here and not in the constructor, because the weak pointer needs the shared owner.
  // The callback may then come after the menu object is gone and finds nothing to lock; the
  // destructor gives the token back.
  menu->hideToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIMenuController::kWillHideMenuNotification, nullptr,
      [weak = std::weak_ptr<ChatMessageMenu>(menu)](const NSNotification&) {
        if (auto alive = weak.lock()) alive->menuShown_ = false;
      });
  return menu;
}

ChatMessageMenu::~ChatMessageMenu() { NSNotificationCenter::defaultCenter().removeObserver(hideToken_); }

std::vector<std::string> ChatMessageMenu::menuActionsForModel(const MessageModel& model) {
  // Copying and forwarding are offered for text bodies only, so the extension of other types isn't
  // looked at.
  if (model.type != EMMessageBodyTypeText) return {kDeleteAction};
  switch (menu_ns::cardKindOf(model.ext)) {
    case menu_ns::CardKind::Forwardable: return {kTransmitAction, kDeleteAction};
    case menu_ns::CardKind::Fixed: return {kDeleteAction};
    case menu_ns::CardKind::None: break;
  }
  return {kCopyAction, kDeleteAction};
}

void ChatMessageMenu::handleLongPress(UIGestureRecognizer& recognizer) {
  UITableView* table = host_.table();
  DXMessageToolBar* bar = host_.inputBar();
  const ChatRows& rows = host_.session->rows();
  // A long press reports again as the finger moves and lifts; only its beginning counts, or one
  // press would act several times.
  if (!table || !bar || recognizer.state() != UIGestureRecognizerStateBegan || rows.empty()) return;
  const CGPoint point = recognizer.locationInView(table);
  const auto path = table->indexPathForRowAtPoint(point);
  // The path comes from what the table shows and the rows from the session, so the index is
  // checked before it is used.
  if (!path || path->row < 0 || static_cast<size_t>(path->row) >= rows.size()) return;
  const size_t row = static_cast<size_t>(path->row);
  const MessageModel* model = ChatRowList::model(rows[row]);
  if (!model) return;

  const CGRect rowRect = table->rectForRowAtIndexPath(*path);
  // The square is 40 points wide and high at the top of the row. In a table 320 wide it spans x
  // from 270 to 310 for an own message and from 10 to 50 for another's; y is measured from the
  // row's own top edge.
  const CGFloat x = model->isSender ? table->bounds().size.width - 50 : 10;
  const CGPoint inRow = CGPointMake(point.x, point.y - rowRect.origin.y);
  if (inRow.x >= x && inRow.x <= x + 40 && inRow.y >= 0 && inRow.y <= 40) {
    resignMenu();
    DXMessageTextView& field = bar->inputTextView();
    field.becomeFirstResponder();
    const std::shared_ptr<PersonInfo> person = host_.partners ? host_.partners->person(model->username) : nullptr;
    // A person who is unknown or has no name is mentioned by username.
    const std::string name = person && !person->name.empty() ? person->name : model->username;
    field.setText(field.text() + "@" + name);
    bar->resetFrame();
    return;
  }
  if (menuShown_) return;
  auto* cell = dynamic_cast<EMChatViewCell*>(table->cellForRowAtIndexPath(*path));
  if (!cell || !cell->bubbleView()) return;
  // The id is kept and not the row number, which an older page loaded above would make point at
  // another message.
  longPressId_ = model->messageId();
  // The shared menu appears only for a view that is first responder, so the cell has to become it
  // before the menu is shown.
  cell->becomeFirstResponder();
  const auto& bundle = NSBundle::mainBundle();
  std::vector<UIMenuItem> items;
  for (const std::string& action : menuActionsForModel(*model)) {
    const std::string title = action == kCopyAction     ? bundle.localizedStringForKey("copy")
                              : action == kDeleteAction ? bundle.localizedStringForKey("delete")
                                                        : std::string(kTransmitTitle);
    items.push_back({title, action});
  }
  UIMenuController& menu = UIMenuController::sharedMenuController();
  menu.setMenuItems(std::move(items));
  menu.setTargetRect(cell->bubbleView()->frame(), cell->bubbleView()->superview());
  menu.setMenuVisible(true, true);
  menuShown_ = true;
}

bool ChatMessageMenu::resignMenu() {
  UIMenuController::sharedMenuController().setMenuVisible(false, true);
  // Cleared at once, without waiting for the hide notification, so the next press can open a menu
  // straight away.
  menuShown_ = false;
  return true;
}

bool ChatMessageMenu::isMenuAction(const std::string& action) {
  return action == kCopyAction || action == kDeleteAction || action == kTransmitAction;
}

bool ChatMessageMenu::perform(const std::string& action) {
  if (action == kCopyAction) {
    copyMenuAction();
  } else if (action == kDeleteAction) {
    deleteMenuAction();
  } else if (action == kTransmitAction) {
    transmitMenuAction();
  } else {
    // An action that isn't one of the three is reported back as not handled.
    return false;
  }
  return true;
}

// Empty when no press is remembered or when the message has left the rows since; the three actions
// then do nothing.
std::optional<size_t> ChatMessageMenu::longPressIndexPath() const {
  if (longPressId_.empty()) return std::nullopt;
  return ChatRowList::indexOfMessage(host_.session->rows(), longPressId_);
}

void ChatMessageMenu::copyMenuAction() {
  const ChatRows& rows = host_.session->rows();
  // Row 0 is passed over here, as it is in deleting and forwarding. The id is cleared whether or
  // not something was copied, so another copy needs a new press.
  if (const auto row = longPressIndexPath(); row && *row > 0 && *row < rows.size()) {
    if (const MessageModel* model = ChatRowList::model(rows[*row])) {
      UIPasteboard::generalPasteboard().setString(model->content);
    }
  }
  longPressId_.clear();
}

void ChatMessageMenu::deleteMenuAction() {
  if (const auto row = longPressIndexPath(); row && *row > 0 && *row < host_.session->rows().size()) {
    removeLongPressRow(*row);
  }
  longPressId_.clear();
}

void ChatMessageMenu::removeLongPressRow(size_t pressed) {
  std::vector<NSIndexPath> paths;
  // The session drops its rows first and answers with the indexes that went, possibly more than
  // the pressed one. The table must delete exactly these in one batch, as its count is checked
  // against the session's afterwards.
  for (size_t row : host_.session->removeRow(pressed)) paths.push_back(menu_ns::rowPath(row));
  UITableView* table = host_.table();
  if (paths.empty() || !table) return;
  table->beginUpdates();
  table->deleteRowsAtIndexPaths(paths, UITableViewRowAnimationFade);
  table->endUpdates();
}

void ChatMessageMenu::transmitMenuAction() {
  const ChatRows& rows = host_.session->rows();
  const auto row = longPressIndexPath();
  if (!row || *row == 0 || *row >= rows.size()) return;
  const MessageModel* model = ChatRowList::model(rows[*row]);
  if (!model) return;
  // A message without an attachment gives a null value, and the request still carries it as the
  // single element of its array.
  const Json attachment = model->ext.is_object() ? model->ext.value("attachment", Json()) : Json();
  // The forwarding centre takes the item list and the message it comes from.
  TransmitCenterRequest request;
  request.item = {{"attachment", Json::array({attachment})},
                  {"chat", {{"messageId", model->messageId()}, {"chatter", host_.chatter}}}};
  request.userUID = BaseUserConfigInfo::getUserUID();
  request.userFID = BaseUserConfigInfo::getppFidString();
  auto centre = ScreenMakers::make(request);
  // Without a screen for the request nothing is pushed.
  if (!centre) return;
  centre->setHidesBottomBarWhenPushed(true);
  host_.push(centre);
}
