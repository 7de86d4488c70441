/*
 * Takes a folder name from the user and has the service create or rename a folder, either a
 * resource folder or a group folder. triggerSaveEvent checks the name, locks the screen and sends
 * the request in the background; replyArrived unlocks the field, reports the result and leaves the
 * screen, or shows an error and stays. The rename flag and isGroupFolder() are consulted both when
 * sending and when the reply arrives, so they must not change in between. Resource folders are
 * reported to the delegate, with a notification for new ones, and group folders by notification
 * alone.
 */
#include "app/resource/screens/CreateFolderViewController.h"

#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ServiceHosts.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/data/WebAppKinds.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"

CreateFolderViewController::CreateFolderViewController() = default;

CreateFolderViewController::~CreateFolderViewController() = default;

std::shared_ptr<CreateFolderViewController> CreateFolderViewController::self() {
  return std::static_pointer_cast<CreateFolderViewController>(sharedController());
}

void CreateFolderViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(238, 238, 244));
  const CGRect bounds = root.bounds();
  // The button callbacks hold the screen weakly. The screen owns its view and so the buttons, and
  // a strong reference would keep them all alive in a cycle.
  std::weak_ptr<CreateFolderViewController> weak = self();
  auto bar = AccountTitleBar::make(bounds.size.width, isEditeStatus_ ? "重命名" : "新建文件夹", [weak] {
    if (auto screen = weak.lock()) screen->triggerGoBack();
  });
  auto save = UIButton::buttonWithType(UIButtonTypeCustom);
  // On a width of 320 the button starts at 265 and ends at 310. The flexible left margin keeps the
  // gap of 10 on the right when the bar widens.
  save->setFrame(CGRectMake(bounds.size.width - 10 - 45, AccountTitleBar::buttonTop(), 45, 25));
  save->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  save->setTitle(std::string("保存"), UIControlStateNormal);
  save->setTitleColor(UIColor::colorWithRGB255(0, 156, 251), UIControlStateNormal);
  save->titleLabel()->setFont(UIFont::systemFontOfSize(15));
  save->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->triggerSaveEvent();
  }, UIControlEventTouchUpInside, this);
  bar->addSubview(save);
  root.addSubview(bar);

  auto strip = std::make_shared<UIView>(CGRectMake(0, AccountTitleBar::height(), bounds.size.width, 60));
  strip->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  strip->setBackgroundColor(UIColor::whiteColor());
  field_ = std::make_shared<UITextField>(CGRectMake(15, 8, bounds.size.width - 30, 44));
  field_->setFont(UIFont::systemFontOfSize(14));
  field_->setPlaceholder(kPlaceholder);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setAutocorrectionType(UITextAutocorrectionTypeNo);
  field_->setAutocapitalizationType(UITextAutocapitalizationTypeNone);
  strip->addSubview(field_);
  root.addSubview(strip);

  // Added last, this view lies over everything else. It spans the whole screen, so it must ignore
  // touches until a save is under way, or the field and buttons could not be reached.
  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
}

void CreateFolderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Only renaming fills the field and opens the keyboard. This happens on each appearance, so a
  // half-typed new name is replaced by the current one when the screen comes back.
  if (!isEditeStatus_ || !field_) return;
  field_->setText(currentName());
  field_->becomeFirstResponder();
}

void CreateFolderViewController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  if (field_) field_->resignFirstResponder();
}

// Used both to fill the field and to detect an unchanged name. It is empty when creating, and also
// when renaming without a record.
std::string CreateFolderViewController::currentName() const {
  if (!isEditeStatus_) return "";
  if (isGroupFolder()) return groupFolderInfo_ ? groupFolderInfo_->groupFolderName : "";
  if (!resInfo_) return "";
  return QMResParser::titelForSiteInRes(*resInfo_).value_or("");
}

void CreateFolderViewController::triggerSaveEvent() {
  const std::string name = Strings::trimSpacesAndTabs(field_ ? field_->text() : "");
  if (name.empty()) {
    UIAlertView::create("", kEmptyNameText, {}, std::string("确定"))->show();
    return;
  }
  field_->resignFirstResponder();
  // An unchanged name needs no request. The comparison uses the trimmed text, so adding spaces at
  // the ends counts as no change.
  if (isEditeStatus_ && name == currentName()) {
    triggerGoBack();
    return;
  }
  MobClick::event("createFolder");
  // From here the covering view takes the touches, which keeps a second tap on the save button
  // from sending the request twice. Each outcome in the reply handlers has to turn this off again.
  messageView_->setUserInteractionEnabled(true);
  messageView_->showMessageAtBottom(kWorkingText);
  field_->setEnabled(false);

  Json params{{"uid", BaseUserConfigInfo::getUserUID()}};
  std::string host = ServiceHosts::kAppsHostKey;
  std::string path;
  // The two services name their fields differently: groups use "name" and "id", resource folders
  // "cfname" and "cfid". Only a new resource folder sends its parent, so a parent of -1 goes out
  // as the text "-1".
  if (isGroupFolder()) {
    host = ServiceHosts::kGroupHostKey;
    params["name"] = name;
    path = isEditeStatus_ ? kGroupRenamePath : kGroupCreatePath;
    if (isEditeStatus_ && groupFolderInfo_) params["id"] = groupFolderInfo_->groupFolderId;
  } else if (isEditeStatus_) {
    params["cfname"] = name;
    path = kRenamePath;
    if (resInfo_) params["cfid"] = resInfo_->resUID;
  } else {
    params["cfname"] = name;
    path = kCreatePath;
    params["pid"] = std::to_string(resParentID_);
  }
  const std::string address =
      BaseAppConfigInfo::getApiURLWithBaseURLString(ServiceHosts::urlForKey(host, path), params,
                                                   BaseApi::requestToken(), BaseApi::requestKey(), true)
          .value_or("");
  std::weak_ptr<CreateFolderViewController> weak = self();
  // The background part captures only the address and touches no view. The name is copied along,
  // so the reply is matched with the name that was sent, and a reply after the screen has gone is
  // dropped.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [address]() -> Json { return WebAppKinds::fetchObject(address, kTimeoutSeconds); },
      [weak, name](Json reply) {
        if (auto screen = weak.lock()) screen->replyArrived(reply, name);
      });
}

void CreateFolderViewController::groupFolderReplyArrived(const Json& reply, const std::string& name) {
  messageView_->dismissMessageViewWithoutAnimation();
  messageView_->setUserInteractionEnabled(false);
  // Anything but an object with result 1 is a failure. The service's own message is preferred, and
  // the fixed text covers an empty message or a reply that is no object.
  if (!reply.is_object() || DictionaryValues::integer(reply, "result") != 1) {
    const std::string error = reply.is_object() ? DictionaryValues::text(reply, "errorMsg") : "";
    messageView_->displayMessageAtBottom(error.empty() ? kGroupFolderFailedText : error);
    return;
  }
  // The record is made from the name that was sent, not from the reply. Its id is that of the
  // renamed folder, or "0" when there is none.
  auto folder = std::make_shared<GroupFolderInfo>();
  folder->groupFolderName = name;
  folder->groupFolderId = groupFolderInfo_ ? groupFolderInfo_->groupFolderId : "0";
  // Observers get a bare pointer to a record owned by this function, so they must copy what they
  // need during the call and not keep the pointer.
  NSNotificationCenter::defaultCenter().postNotificationName(
      isEditeStatus_ ? kGroupFolderRenamedNotification : kGroupFolderCreatedNotification, folder.get());
  triggerGoBack();
}

void CreateFolderViewController::replyArrived(const Json& reply, const std::string& name) {
  // Unlocking comes first because the success, failure and group paths all need it.
  field_->setEnabled(true);
  if (isGroupFolder()) {
    groupFolderReplyArrived(reply, name);
    return;
  }
  const bool succeeded = reply.is_object() && DictionaryValues::integer(reply, "result") == 1;
  std::shared_ptr<QMResInfo> record;
  // The record stays null when "msg" is absent or not an object, and the branches below treat that
  // case differently for renaming and creating.
  if (succeeded && reply.contains("msg") && reply["msg"].is_object())
    record = QMResParser::parserQMRexInfoInDictInfo(reply["msg"]);
  auto delegate = delegate_.lock();
  if (succeeded && isEditeStatus_) {
    // The existing record is changed in place, so other holders of the same object see the new
    // content. Without a returned record the rename still counts as done and the old content
    // stays.
    if (resInfo_ && record) resInfo_->resJsonContent = record->resJsonContent;
    messageView_->dismissMessageViewWithoutAnimation();
    messageView_->setUserInteractionEnabled(false);
    if (delegate && resInfo_) delegate->didTriggerUpdateNewFolderEventWithObject(resInfo_);
    triggerGoBack();
    return;
  }
  // Creating needs the returned record, since the notification and the delegate both pass it on. A
  // success without one falls through to the failure text.
  if (succeeded && record) {
    resInfo_ = record;
    messageView_->dismissMessageViewWithoutAnimation();
    messageView_->setUserInteractionEnabled(false);
    NSNotificationCenter::defaultCenter().postNotificationName(kCreatedNotification, record.get());
    if (delegate) delegate->didTriggerCreateNewFolderEventWithObject(record);
    triggerGoBack();
    return;
  }
  // A refusal shows the service's message; anything else, and a success that
  // names no folder, the failure text. The screen stays.
  const std::string error = reply.is_object() && !succeeded ? DictionaryValues::text(reply, "errorMsg") : "";
  // Touches are let through before the error appears, so the user can correct the name and save
  // again while the message shows.
  messageView_->setUserInteractionEnabled(false);
  messageView_->displayMessageAtBottom(error.empty() ? kFailedText : error);
}

void CreateFolderViewController::triggerGoBack() { accountLeaveScreen(*this); }
