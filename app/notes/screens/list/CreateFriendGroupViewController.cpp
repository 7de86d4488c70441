/*
 * Creates a friend group or renames an existing one, and keeps a notebook in step with the group.
 * The name field drives canSaveName(), which decides whether Next is enabled and whether going
 * back first asks about saving. Creating and renaming both call the service on a background queue,
 * store and upload the notebook there once the service agrees, and then return to the main queue
 * to update the screen and FriendGroupManager. While a request runs, sending_ blocks a second
 * request and the way back. After Next, a created group leads on to the member picker; the other
 * paths end by leaving the screen.
 */
#include "app/notes/screens/list/CreateFriendGroupViewController.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/notes/data/FriendGroupManager.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/FriendGroupListViewController.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/FriendGroupModel.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace create_friend_group_detail {

// The answer's field, read from its "data" object first, then from the answer.
const Json* createFriendGroupField(const Json& answer, const char* key) {
  // A key inside "data" wins over the same key outside it, and each key is looked up on its own.
  // For {"data": {"gid": "7"}, "result": 1} the gid comes from "data" and the result from the
  // outer object.
  if (const Json* data = DictionaryValues::member(answer, "data"); data && data->is_object())
    if (const Json* found = DictionaryValues::member(*data, key)) return found;
  return DictionaryValues::member(answer, key);
}

std::string createFriendGroupText(const Json& answer, const char* key) {
  const Json* found = createFriendGroupField(answer, key);
  // A missing field and a value that can't be read as text both become an empty string.
  return found ? JsonValues::text(*found).value_or("") : "";
}

// Only an integer result of 1 counts as accepted; a missing or unreadable result counts as
// refused.
bool createFriendGroupTaken(const Json& answer) {
  const Json* result = createFriendGroupField(answer, "result");
  return result && JsonValues::integer(*result) == 1;
}

// The service's reason for a refusal: "errorMsg", else "msg".
std::string createFriendGroupRefusal(const Json& answer) {
  std::string text = createFriendGroupText(answer, "errorMsg");
  // An errorMsg that is present but empty also falls through to msg.
  return text.empty() ? createFriendGroupText(answer, "msg") : text;
}

std::string friendGroupNotebookName(const std::string& groupName) {
  // Trimmed after formatting, so blanks at either end of the finished name go, whether they came
  // from the format or from the group's name.
  return Strings::trimWhitespaceAndNewlines(
      stringWithFormat(CreateFriendGroupViewController::kNotebookNameFormat, groupName));
}

}  // namespace create_friend_group_detail

CreateFriendGroupViewController::CreateFriendGroupViewController() = default;
CreateFriendGroupViewController::~CreateFriendGroupViewController() = default;

std::shared_ptr<CreateFriendGroupViewController> CreateFriendGroupViewController::self() {
  return std::static_pointer_cast<CreateFriendGroupViewController>(sharedController());
}

std::shared_ptr<NoteFileInfo> CreateFriendGroupViewController::makeGroupNotebook(const std::string& gid,
                                                                                 const std::string& groupName) {
  auto notebook = std::make_shared<NoteFileInfo>();
  notebook->gid = gid;
  notebook->open = NoteFileInfo::kChosenFriends;
  notebook->fileName = create_friend_group_detail::friendGroupNotebookName(groupName);
  notebook->state = 1;
  notebook->fileCid = NoteTool::createUUID();
  // Seconds become whole milliseconds, rounded to the nearest: 12.3456 s gives 12346.
  notebook->time = static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000));
  NoteSqlite store;
  store.selectNoteFileInfoList();
  auto notebooks = store.noteFileArray();
  const auto sorted = NoteTool::getSortNoteBooks(notebooks);
  // The first notebook gets 2; later ones get the midpoint between 1 and the front notebook's
  // sort. A front of 2 gives 1.5, the next 1.25, then 1.125, so with a front above 1 the new value
  // comes out below it without renumbering the others.
  notebook->sort = sorted.empty() ? 2 : (sorted.front()->sort + 1) * 0.5;
  return notebook;
}

void CreateFriendGroupViewController::createGroupNotebook(const std::string& gid, const std::string& groupName) {
  auto notebook = makeGroupNotebook(gid, groupName);
  // The notebook is stored locally before it is uploaded, and a failed insert ends here without an
  // upload. This runs on the background queue with a store of its own and uses no screen state.
  if (!NoteSqlite().insertNoteFileInfo(*notebook)) return;
  NoteSyncManage::sharedManage().uploadNoteBook(*notebook);
}

void CreateFriendGroupViewController::renameGroupNotebook(const std::string& gid, const std::string& groupName) {
  NoteFileInfo probe;
  probe.gid = gid;
  NoteSqlite store;
  // An empty gid stops before the query, so a notebook without a group can't be matched by it. A
  // group that has no notebook here is left alone.
  if (gid.empty() || !store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return;
  // Works on a copy, so the record in the store's result list keeps its old values.
  auto notebook = store.noteFileArray().front()->copy();
  notebook->fileName = create_friend_group_detail::friendGroupNotebookName(groupName);
  notebook->state = 1;
  store.updateNoteFileInfo(*notebook);
  NoteSyncManage::sharedManage().uploadNoteBook(*notebook);
}

void CreateFriendGroupViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  std::weak_ptr<CreateFriendGroupViewController> weak = self();
  bar_ = NoteScreenChrome::titleBar(area.size.width, isEditMode() ? kEditTitle : kCreateTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->goBack();
  }));
  next_ = NoteScreenChrome::textButton(kNextTitle, area.size.width, [weak] {
    if (auto screen = weak.lock()) screen->nextStepAction();
  });
  // Renaming has no next step: a changed name is saved through the question that goBack() asks.
  next_->setHidden(isEditMode());
  bar_->addSubview(next_);
  root.addSubview(bar_);

  auto strip = std::make_shared<UIView>(CGRectMake(0, NoteScreenChrome::kBarHeight, area.size.width, kFieldStripHeight));
  strip->setBackgroundColor(UIColor::whiteColor());
  const CGFloat inset = Device::isIphone6OrLater() ? 15 : 10;
  field_ = std::make_shared<UITextField>(CGRectMake(inset, 0, area.size.width - 2 * inset, kFieldStripHeight));
  field_->setFont(getDefaultFontWithSize(17));
  field_->setPlaceholder(kPlaceholder);
  field_->setText(model_ ? model_->name : "");
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->nameChanged();
  }, UIControlEventEditingChanged);
  strip->addSubview(field_);
  root.addSubview(strip);
  root.addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  }));
  // Called once by hand so that the button matches the starting text; an empty field leaves it
  // grey and disabled.
  nameChanged();
}

void CreateFriendGroupViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  // The name field takes the keyboard once, when the screen first shows.
  if (std::exchange(keyboardOffered_, true)) return;
  field_->becomeFirstResponder();
}

// Compares trimmed names. A blank field can't be saved, and when renaming "Team" the text " Team "
// counts as unchanged while "Team 2" can be saved.
bool CreateFriendGroupViewController::canSaveName() const {
  const std::string name = Strings::trimWhitespace(field_ ? field_->text() : "");
  if (name.empty()) return false;
  return !model_ || name != Strings::trimWhitespace(model_->name);
}

void CreateFriendGroupViewController::nameChanged() {
  if (!next_) return;
  // The state depends on sending_ as well as on the text, so this must run again whenever sending_
  // changes while Next is in use.
  const bool on = canSaveName() && !sending_;
  next_->setEnabled(on);
  next_->setTitleColor(on ? UIColor::colorWithRGB255(0, 156, 250) : UIColor::grayColor(), UIControlStateNormal);
}

void CreateFriendGroupViewController::nextStepAction() {
  if (isEditMode() || !canSaveName()) return;
  createFriendGroup(false);
}

// Ignored while a request runs. With nothing to save the screen leaves at once; otherwise the
// answer to the alert decides.
void CreateFriendGroupViewController::goBack() {
  if (sending_) return;
  if (!canSaveName()) {
    leave();
    return;
  }
  view()->endEditing(true);
  saveAlert_ = UIAlertView::create("", kSaveQuestion, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                   std::string(kCancelTitle), {kConfirmTitle});
  saveAlert_->show();
}

void CreateFriendGroupViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != saveAlert_.get()) return;
  // Cleared before acting on the answer. This may release the alert, so the parameter must not be
  // used after this line.
  saveAlert_.reset();
  // Index 1 is the confirm button, as the cancel button comes first with index 0; any other answer
  // leaves without saving.
  if (buttonIndex != 1) {
    leave();
    return;
  }
  if (isEditMode()) updateFriendGroup();
  else createFriendGroup(true);
}

void CreateFriendGroupViewController::leave() { NoteScreenChrome::pop(*this); }

// Called with false from Next and with true from the save question. The flag decides what follows
// the answer: leave in any case, or go on to the picker if the group was created.
void CreateFriendGroupViewController::createFriendGroup(bool thenLeave) {
  using namespace create_friend_group_detail;
  if (sending_) return;
  sending_ = true;
  // Disables Next at once, because sending_ has just become true.
  nameChanged();
  const std::string name = field_->text();
  showHudInView(*this, *view(), kCreatingText);
  std::weak_ptr<CreateFriendGroupViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, name] {
        const auto answer = ContactsAPI::createFriendGroupWithUid(uid, name);
        const std::string gid = answer ? createFriendGroupText(*answer, "gid") : "";
        // Only a group the service took (and named) gets its notebook.
        const bool taken = answer && createFriendGroupTaken(*answer) && !gid.empty();
        // Made within the background work, before the reply, so the notebook is created even when
        // the screen is closed in the meantime.
        if (taken) createGroupNotebook(gid, name);
        // Filled just for an answer that was not accepted. Without any answer it stays empty, and
        // the reply then shows no hint.
        const std::string refusal = answer && !taken ? createFriendGroupRefusal(*answer) : "";
        return std::make_tuple(gid, taken, refusal);
      },
      [weak, name, thenLeave](auto values) {
        auto& [gid, taken, refusal] = values;
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        // Reset before nameChanged(), which reads it; in the opposite order Next would stay
        // disabled.
        screen->sending_ = false;
        screen->nameChanged();
        if (!refusal.empty()) showHint(*screen, refusal);
        if (taken) {
          auto group = std::make_shared<FriendGroupModel>();
          group->ID = gid;
          group->name = name;
          FriendGroupManager::sharedManage().addFriendGroup(group);
        }
        if (thenLeave) {
          screen->leave();
          return;
        }
        // After a refusal the screen stays open with the typed name, and Next can be pressed
        // again.
        if (!taken) return;
        // The picker takes this screen's place: leaving it returns to the list.
        UINavigationController* stack = screen->navigationController();
        if (!stack) return;
        FriendsRequest members;
        members.nextActionType = FriendGroupListViewController::kPickerNewGroupMode;
        members.friendGroupId = gid;
        members.isSelectMode = true;
        auto picker = ScreenMakers::make(members);
        picker->setHidesBottomBarWhenPushed(true);
        auto screens = stack->viewControllers();
        // Removes this screen only if it is on top, so a stack of list and this screen becomes
        // list and picker in one change. The local shared pointer keeps the screen alive until the
        // reply ends.
        if (!screens.empty() && screens.back() == screen) screens.pop_back();
        screens.push_back(picker);
        stack->setViewControllers(std::move(screens), true);
      });
}

void CreateFriendGroupViewController::updateFriendGroup() {
  using namespace create_friend_group_detail;
  // Needs the model for the group's ID. Unlike createFriendGroup(), it doesn't refresh Next, which
  // is hidden while renaming.
  if (sending_ || !model_) return;
  sending_ = true;
  const std::string name = field_->text();
  const std::string gid = model_->ID;
  showHudInView(*this, *view(), kRenamingText);
  std::weak_ptr<CreateFriendGroupViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, gid, name] {
        const auto answer = ContactsAPI::updateFriendGroupInfoWithUid(uid, gid, name, 0);
        const bool taken = answer && createFriendGroupTaken(*answer);
        // The notebook keeps the group's name only when the service renamed the group.
        if (taken) renameGroupNotebook(gid, name);
        const std::string refusal = answer && !taken ? createFriendGroupRefusal(*answer) : "";
        return std::make_tuple(taken, refusal);
      },
      [weak, name](auto values) {
        auto& [taken, refusal] = values;
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        screen->sending_ = false;
        if (!refusal.empty()) showHint(*screen, refusal);
        if (taken) {
          // The manager gets a copy with the new name. The screen's own model is renamed too, so
          // canSaveName() compares with the new name from then on.
          auto renamed = std::make_shared<FriendGroupModel>(*screen->model_);
          renamed->name = name;
          screen->model_->name = name;
          FriendGroupManager::sharedManage().updateFriendGroup(renamed);
        }
        // Leaves whatever the outcome, since renaming is started only from the question asked on
        // the way back.
        screen->leave();
      });
}
