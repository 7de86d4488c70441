#include "app/group/members/InviteGroupMemberViewController.h"

#include <algorithm>

#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITextField.h"

namespace {

// The source rows and the screen each opens (by name).
struct InviteSourceRow {
  const char* title;
  const char* screen;
  int64_t dataInfoType;
};
constexpr InviteSourceRow kInviteSourceRows[] = {
    {"加入的小组", "SelectGroupViewController", 0}, {"我的好友", "FriendsViewController", 0},
    {"单位通讯录", "MyContactsViewController", 2},  {"自建通讯录", "MyContactsViewController", 3},
    {"手机通讯录", "MyContactsViewController", 0},
};

bool inviteIsPhone(const std::string& text) {
  static const Regex phone("^(1)\\d{10}$");
  return phone.matchesEntirely(text);
}

bool inviteIsMail(const std::string& text) {
  static const Regex mail("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return mail.matchesEntirely(text);
}

bool inviteAllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string inviteTrim(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// The name as the service reads it: the marks escaped, then every backslash doubled
// (the escaping ones too).
std::string inviteEscapedName(std::string name) {
  for (const char* mark : {"[", "]", "{", "}", ",", ":", "\""})
    name = Strings::replaceAll(name, mark, std::string("\\") + mark);
  return Strings::replaceAll(name, "\\", "\\\\");
}

bool inviteHolds(const std::vector<std::shared_ptr<PersonInfo>>& list, const std::string& uid, int64_t type) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& p) { return p && p->uid == uid && p->addPersonType == type; });
}

}  // namespace

InviteGroupMemberViewController::InviteGroupMemberViewController() = default;

InviteGroupMemberViewController::~InviteGroupMemberViewController() {
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::weak_ptr<InviteGroupMemberViewController> InviteGroupMemberViewController::weakSelf() {
  return std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
}

std::optional<std::string> InviteGroupMemberViewController::contactRefusal(const std::string& contact) {
  if (contact.empty()) return std::string(kNoContactText);
  if (inviteAllDigits(contact)) {
    const int digits = static_cast<int>(contact.size());
    if (digits < 11) return stringWithFormat(kShortPhoneText, digits);
    if (digits > 11) return stringWithFormat(kLongPhoneText, digits);
    if (!inviteIsPhone(contact)) return std::string(kBadPhoneText);
    return std::nullopt;
  }
  if (!inviteIsMail(contact)) return std::string(kBadMailText);
  return std::nullopt;
}

std::map<std::string, std::string> InviteGroupMemberViewController::getParamPersonJsonString(
    const std::vector<std::shared_ptr<PersonInfo>>& selection) {
  std::string uids, dids, items;
  const auto join = [](std::string& list, const std::string& value) {
    if (!list.empty()) list += ",";
    list += value;
  };
  for (const auto& person : selection) {
    if (!person) continue;
    switch (person->addPersonType) {
      case PersonInfo::kUser: join(uids, person->uid); break;
      case PersonInfo::kDepartment: join(dids, person->uid); break;
      case PersonInfo::kTypedEmail:
      case PersonInfo::kTypedPhone:
      case PersonInfo::kAddressBookEntry: {
        const bool mail = person->addPersonType == PersonInfo::kTypedEmail ||
                          (person->addPersonType == PersonInfo::kAddressBookEntry && person->mphone.empty());
        join(items, "{\"data\":\"" + (mail ? person->email : person->mphone) + "\",\"name\":\"" +
                        inviteEscapedName(person->name) + "\"}");
        break;
      }
      default: break;
    }
  }
  return {{"uids", uids}, {"mpids", items.empty() ? std::string() : "[" + items + "]"}, {"dids", dids}};
}

void InviteGroupMemberViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildView();
  auto self = std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, kGroupPickedNotice, nullptr, [](InviteGroupMemberViewController& screen, const NSNotification& n) {
        // The group member picker hands its choice over as records of the contacts kind.
        const Json* list = n.userInfo.is_object() ? JsonValues::member(n.userInfo, "grouppersoninfolist") : nullptr;
        if (!list || !list->is_array()) return;
        std::vector<std::shared_ptr<PersonInfo>> persons;
        for (const Json& entry : *list)
          if (auto person = PersonInfo::fromServiceJson(entry)) persons.push_back(person);
        screen.addPersons(persons);
      });
  observing_ = true;
}

void InviteGroupMemberViewController::buildView() {
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight(), width = area.size.width;
  const bool later = Device::isIphone6OrLater();
  const CGFloat rowHeight = later ? 60 : 50, entryHeight = later ? 75 : 65;
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
  bar_->addSubview(back_);

  CGFloat y = barHeight + 15;
  for (const InviteSourceRow& row : kInviteSourceRows) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, y, width, rowHeight));
    button->setBackgroundColor(UIColor::whiteColor());
    auto label = std::make_shared<UILabel>(CGRectMake(15, 0, width - 50, rowHeight));
    label->setText(row.title);
    label->setFont(getDefaultFontWithSize(16));
    label->setTextColor(UIColor::colorWithWhite(0.2, 1));
    button->addSubview(label);
    auto arrow = std::make_shared<UILabel>(CGRectMake(width - 30, 0, 20, rowHeight));
    arrow->setText("›");
    arrow->setFont(getDefaultFontWithSize(22));
    arrow->setTextColor(UIColor::colorWithWhite(0.7, 1));
    button->addSubview(arrow);
    auto line = std::make_shared<UIView>(CGRectMake(0, rowHeight - hairline, width, hairline));
    line->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    button->addSubview(line);
    const std::string title = row.title;
    button->addTarget([weak, title](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->openSource(title);
    }, UIControlEventTouchUpInside);
    root.addSubview(button);
    sources_.push_back(button);
    sourceTitles_.push_back(title);
    y += rowHeight + 10;
  }

  auto entry = std::make_shared<UIView>(CGRectMake(0, y, width, entryHeight));
  entry->setBackgroundColor(UIColor::whiteColor());
  const CGFloat fieldWidth = (width - 15 - 70) / 2;
  nameField_ = std::make_shared<UITextField>(CGRectMake(15, 0, fieldWidth - 10, entryHeight));
  nameField_->setPlaceholder(kNamePlaceholder);
  nameField_->setFont(getDefaultFontWithSize(15));
  entry->addSubview(nameField_);
  contactField_ = std::make_shared<UITextField>(CGRectMake(15 + fieldWidth, 0, fieldWidth, entryHeight));
  contactField_->setPlaceholder(kContactPlaceholder);
  contactField_->setFont(getDefaultFontWithSize(15));
  entry->addSubview(contactField_);
  add_ = UIButton::buttonWithType(UIButtonTypeCustom);
  add_->setFrame(CGRectMake(width - 65, (entryHeight - 32) / 2, 55, 32));
  add_->setTitle(std::string("添加"), UIControlStateNormal);
  add_->titleLabel()->setFont(getDefaultFontWithSize(15));
  add_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  add_->setBackgroundColor(UIColor::colorWithRGB255(0, 156, 250));
  add_->addTarget([weak](UIControl&, UIEvent*) {
    auto screen = weak.lock();
    if (!screen) return;
    screen->nameField_->resignFirstResponder();
    screen->contactField_->resignFirstResponder();
    screen->addTypedEntry(screen->nameField_->text(), screen->contactField_->text());
  }, UIControlEventTouchUpInside);
  entry->addSubview(add_);
  root.addSubview(entry);

  root.addSubview(bar_);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((width - 37) / 2, (area.size.height - 37) / 2, 37, 37));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);
  hint_ = ScreenParts::addHintBox(root);
}

void InviteGroupMemberViewController::openSource(const std::string& title) {
  nameField_->resignFirstResponder();
  contactField_->resignFirstResponder();
  for (const InviteSourceRow& row : kInviteSourceRows) {
    if (title != row.title) continue;
    Json arguments = {{"isSelectMode", true}, {"isFromGroup", true}};
    if (row.dataInfoType != 0) arguments["dataInfoType"] = row.dataInfoType;
    auto screen = ScreenMakers::make(row.screen, arguments);
    if (!screen) return;
    screen->setHidesBottomBarWhenPushed(row.dataInfoType == 0);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
    return;
  }
}

// ---- merging ----

void InviteGroupMemberViewController::addPersons(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  for (const auto& person : persons)
    if (person && !inviteHolds(selection_, person->uid, PersonInfo::kUser))
      selection_.insert(selection_.begin(), person);
  completeData();
}

void InviteGroupMemberViewController::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  std::vector<std::shared_ptr<PersonInfo>> users, book;
  for (const auto& person : persons) {
    if (!person) continue;
    if (person->addPersonType == PersonInfo::kUser) users.push_back(person);
    if (person->addPersonType == PersonInfo::kAddressBookEntry) book.push_back(person);
  }
  // The picker's whole choice: what it no longer holds leaves the selection.
  const auto prune = [this](const std::vector<std::shared_ptr<PersonInfo>>& given, int64_t type) {
    if (given.empty()) return;
    std::erase_if(selection_, [&](const auto& p) { return p->addPersonType == type && !inviteHolds(given, p->uid, type); });
  };
  prune(users, PersonInfo::kUser);
  prune(book, PersonInfo::kAddressBookEntry);
  for (const auto* part : {&users, &book})
    for (const auto& person : *part)
      if (!inviteHolds(selection_, person->uid, PersonInfo::kUser) &&
          !inviteHolds(selection_, person->uid, PersonInfo::kAddressBookEntry))
        selection_.insert(selection_.begin(), person);
  completeData();
}

void InviteGroupMemberViewController::mergeDepartments(const std::vector<std::shared_ptr<PersonInfo>>& departments) {
  std::erase_if(selection_, [&](const auto& p) {
    return p->addPersonType == PersonInfo::kDepartment && !inviteHolds(departments, p->uid, PersonInfo::kDepartment);
  });
  for (const auto& department : departments) {
    if (!department || inviteHolds(selection_, department->uid, PersonInfo::kDepartment)) continue;
    auto entry = department->copy();
    entry->addPersonType = PersonInfo::kDepartment;
    entry->count = department->count;
    entry->custom = department->custom;
    selection_.insert(selection_.begin(), entry);
  }
}

void InviteGroupMemberViewController::didMyContactsAddAllSelectedInfo(
    const std::vector<std::shared_ptr<PersonInfo>>& persons,
    const std::vector<std::shared_ptr<PersonInfo>>& departments) {
  mergeDepartments(departments);
  didMyContactsAddAllSelectedObject(persons);
}

void InviteGroupMemberViewController::addTypedEntry(const std::string& typedName, const std::string& typedContact) {
  const std::string contact = inviteTrim(typedContact);
  if (auto refusal = contactRefusal(contact)) {
    UIAlertView::create("", *refusal, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"))->show();
    return;
  }
  auto person = std::make_shared<PersonInfo>();
  person->name = Strings::prefixUtf16(inviteTrim(typedName), kNameLimit);
  if (inviteAllDigits(contact)) {
    person->addPersonType = PersonInfo::kTypedPhone;
    person->mphone = contact;
  } else {
    person->addPersonType = PersonInfo::kTypedEmail;
    person->email = contact;
  }
  person->uid = contact;
  selection_.insert(selection_.begin(), person);
  completeData();
}

// ---- sending ----

void InviteGroupMemberViewController::completeData() {
  if (selection_.empty()) {
    backButtonPressed();
    return;
  }
  spinner_->startAnimating();
  setControlsEnabled(false);
  sendSelection();
}

void InviteGroupMemberViewController::setControlsEnabled(bool on) {
  back_->setEnabled(on);
  view()->setUserInteractionEnabled(on);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void InviteGroupMemberViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

void InviteGroupMemberViewController::sendSelection() {
  sending_ = true;
  ScreenParts::showHint(*hint_, kSendingText);
  const auto params = getParamPersonJsonString(selection_);
  const std::string uid = BaseUserConfigInfo::getUserUID(), group = groupID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, group, params] {
        return GroupAPI::goInviteMembersWithUUID(uid, group, params.at("uids"), params.at("mpids"), params.at("dids"));
      },
      [weak = weakSelf()](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->sending_ = false;
        screen->spinner_->stopAnimating();
        screen->setControlsEnabled(true);
        if (reply && reply->is_object() && DictionaryValues::integer(*reply, "result") == 1) {
          screen->succInvite(*reply);
          return;
        }
        screen->hint_->dismiss();
        const std::string text = reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : kNoReplyText;
        screen->retryAlert_ = UIAlertView::create(
            "", text, std::static_pointer_cast<UIAlertViewDelegate>(screen), std::string("确定"), {"重试"});
        screen->retryAlert_->show();
      });
}

void InviteGroupMemberViewController::succInvite(const Json& reply) {
  showHint(DictionaryValues::text(reply, "msg"), kHintSeconds);
  const Json* data = JsonValues::member(reply, "data");
  auto group = data && data->is_object() ? GroupInfo::configGroupInfo(data->dump()) : nullptr;
  if (!group) group = std::make_shared<GroupInfo>();
  if (group->groupId.empty()) group->groupId = groupID;
  if (data && data->is_object()) group->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
  group->hasJoin = true;
  NSNotificationCenter::defaultCenter().postNotificationName(
      kFinishedNotice, group.get(), Json{{"groupId", group->groupId}, {"groupMemberCount", group->groupMemberCount}});
  DispatchQueue::main().asyncAfter(kLeaveDelay, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
}

void InviteGroupMemberViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != retryAlert_.get()) return;
  retryAlert_.reset();
  if (buttonIndex == 1) completeData();
}

void InviteGroupMemberViewController::backButtonPressed() {
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (popLevel != 4) {
    nav->popViewControllerAnimated(true);
    return;
  }
  if (groupID.empty()) return;
  auto page = ScreenMakers::make(kGroupPage, Json{{"groupId", groupID}});
  auto stack = nav->viewControllers();
  if (!page || stack.empty()) return;
  page->setHidesBottomBarWhenPushed(true);
  nav->setViewControllers({stack.front(), page}, true);
}
