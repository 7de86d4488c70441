/*
 * Shows a list of people sources and a typed entry row, gathers everyone picked into one selection
 * and submits that selection to a group or, in class mode, to a course class. Pickers, the search
 * overlay, hosted pages and typed entries feed the selection through delegate calls, notifications
 * or direct calls. Each merge ends in completeData, which locks the controls and sends the whole
 * selection, not just the newcomers. The answer comes back through send, which unlocks the screen
 * before success schedules leaving or failure offers what can be done next. The isClassInvite flag
 * switches the rows, the merging identity and the request, so it must be set before the view
 * loads.
 */
#include "app/group/screens/members/InviteGroupMemberViewController.h"

#include <algorithm>

#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/foundation/ServiceHosts.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"
#include "app/foundation/GlobalEncoder.h"

namespace {

// The source rows, top to bottom.
enum class InviteSource { kGroups, kFriends, kUnit, kOwnLists, kPhoneBook };
// The title is both the row's label and the key openSource looks it up by, so titles must stay
// unique within one table.
struct InviteSourceRow {
  const char* title;
  InviteSource source;
};
// Table order is screen order. A new source needs a row here and a case in openSource's switch.
constexpr InviteSourceRow kInviteSourceRows[] = {
    {"加入的小组", InviteSource::kGroups},   {"我的好友", InviteSource::kFriends},
    {"单位通讯录", InviteSource::kUnit},     {"自建通讯录", InviteSource::kOwnLists},
    {"手机通讯录", InviteSource::kPhoneBook},
};
// Class mode: the class's other members, the unit contacts and the friends.
constexpr InviteSourceRow kInviteClassSourceRows[] = {
    {"小组成员", InviteSource::kGroups}, {"单位通讯录", InviteSource::kUnit}, {"我的好友", InviteSource::kFriends}};

}  // namespace

InviteGroupMemberViewController::InviteGroupMemberViewController() = default;

// The observing_ flag is set at the end of viewDidLoad, so a screen whose view was never loaded
// skips the notification centre here.
InviteGroupMemberViewController::~InviteGroupMemberViewController() {
  if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::weak_ptr<InviteGroupMemberViewController> InviteGroupMemberViewController::weakSelf() {
  return std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
}

// buildView comes first because the keyboard handler and the tap recognizer below work on rows_
// and the fields it creates.
void InviteGroupMemberViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildView();
  auto self = std::static_pointer_cast<InviteGroupMemberViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, kGroupPickedNotice, nullptr, [](InviteGroupMemberViewController& screen, const NSNotification& n) {
        // The group member picker's choice is the object; a picker that only gives
        // JSON hands the members over as service objects.
        if (n.object) {
          // The cast is unchecked: whoever posts kGroupPickedNotice with an object must pass a
          // SelectGroupFinished.
          screen.addPersons(static_cast<const SelectGroupFinished*>(n.object)->grouppersoninfolist);
          return;
        }
        const Json* list = n.userInfo.is_object() ? DictionaryValues::member(n.userInfo, "grouppersoninfolist") : nullptr;
        // A notice without a member array is ignored entirely. An empty array is different: it
        // still reaches addPersons, and with nothing picked before, completeData then closes the
        // screen.
        if (!list || !list->is_array()) return;
        std::vector<std::shared_ptr<PersonInfo>> persons;
        // Entries that give no person are skipped, and the rest of the list is still taken.
        for (const Json& entry : *list)
          if (auto person = PersonInfo::fromServiceJson(entry)) persons.push_back(person);
        screen.addPersons(persons);
      });
  NSNotificationCenter::defaultCenter().addObserver(
      self, kPagePostedNotice, nullptr, [](InviteGroupMemberViewController& screen, const NSNotification& n) {
        // A hosted page's person; other kinds are not ours.
        if (auto person = InviteSelection::postedPerson(n.userInfo)) screen.addPersons({person});
      });
  // The low entry row stays above the keyboard; a tap outside the fields puts it away.
  keyboard_.start([weak = weakSelf()](CGFloat height, const Json& info) {
    // The handler is stored in keyboard_, a member of this screen, so it holds the screen weakly
    // to avoid keeping its own owner alive.
    if (auto screen = weak.lock()) screen->keyboardWillChange(height, info);
  });
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer&) {
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  });
  // Without this, a recognized tap would cancel the touch under it, and the source rows and the
  // add button inside rows_ would miss their presses.
  tap->setCancelsTouchesInView(false);
  rows_->addGestureRecognizer(tap);
  observing_ = true;
}

// Refits rows_ to the space between its fixed top and the keyboard. With a view 667 high, rows
// starting at 107 and a keyboard of 258, the height becomes 667 - 258 - 107 = 302; a keyboard
// height of 0 gives back the full 560.
void InviteGroupMemberViewController::keyboardWillChange(CGFloat keyboardHeight, const Json& keyboardInfo) {
  CGRect frame = rows_->frame();
  // Clamped at zero so that a tall keyboard on a short view can't produce a negative height.
  frame.size.height = std::max<CGFloat>(0, view()->bounds().size.height - keyboardHeight - frame.origin.y);
  KeyboardWatch::animateAlong(keyboardInfo, [rows = rows_, frame] { rows->setFrame(frame); });
  // Scrolls only while one of the entry row's own fields is being edited; a keyboard raised for
  // another field leaves the scroll position alone.
  if (nameField_->isFirstResponder() || contactField_->isFirstResponder())
    rows_->scrollRectToVisible(entryRow_->frame(), false);
}

// Lays everything out by hand from the root's bounds, top to bottom: bar, 43-point search band,
// then the scrolling rows with the entry row last.
void InviteGroupMemberViewController::buildView() {
  UIView& root = GroupScreenChrome::greyPage(*this);
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight(), width = area.size.width;
  const bool later = Device::isIphone6OrLater();
  const CGFloat rowHeight = later ? 60 : 50, entryHeight = later ? 75 : 65;
  // One physical pixel in points, for example 0.5 on a screen of scale 2. Lines are placed at
  // height minus hairline so they sit inside their row.
  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  // The button handlers capture this weak pointer because the screen owns the buttons; a strong
  // one would form a cycle and the screen would never be freed.
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, width, barHeight));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
  bar_->addSubview(back_);

  // The search entry: a disabled field under a transparent button that opens the search.
  auto band = std::make_shared<UIView>(CGRectMake(0, barHeight, width, 43));
  band->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto entryField = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 8, width - 16, 30), "搜索");
  entryField->setEnabled(false);
  band->addSubview(entryField);
  searchEntry_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchEntry_->setFrame(band->bounds());
  searchEntry_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->openSearch();
  }, UIControlEventTouchUpInside);
  band->addSubview(searchEntry_);
  auto bandLine = std::make_shared<UIView>(CGRectMake(0, 43 - hairline, width, hairline));
  bandLine->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
  band->addSubview(bandLine);
  root.addSubview(band);

  const CGFloat rowsTop = barHeight + 43;
  rows_ = std::make_shared<UIScrollView>(CGRectMake(0, rowsTop, width, area.size.height - rowsTop));
  rows_->setBackgroundColor(UIColor::clearColor());
  rows_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(rows_);

  // Running top of the next row. With 60-point rows, five sources put the entry row at 15 + 5 * 70
  // = 365, and three class sources put it at 225.
  CGFloat y = 15;
  // The two tables are arrays of different lengths and so of different types; copying them into
  // vectors lets one loop serve both modes.
  const auto rows = isClassInvite ? std::vector<InviteSourceRow>(std::begin(kInviteClassSourceRows), std::end(kInviteClassSourceRows))
                                  : std::vector<InviteSourceRow>(std::begin(kInviteSourceRows), std::end(kInviteSourceRows));
  for (const InviteSourceRow& row : rows) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(0, y, width, rowHeight));
    button->setBackgroundColor(UIColor::whiteColor());
    button->addSubview(ScreenParts::label(CGRectMake(15, 0, width - 50, rowHeight), row.title, 16,
                                          UIColor::colorWithWhite(0.2, 1)));
    button->addSubview(ScreenParts::label(CGRectMake(width - 30, 0, 20, rowHeight), "›", 22, UIColor::colorWithWhite(0.7, 1)));
    auto line = std::make_shared<UIView>(CGRectMake(0, rowHeight - hairline, width, hairline));
    line->setBackgroundColor(UIColor::colorWithWhite(0.85, 1));
    button->addSubview(line);
    const std::string title = row.title;
    // The handler carries the title rather than an index, so openSource finds the same row
    // whichever table is in use.
    button->addTarget([weak, title](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->openSource(title);
    }, UIControlEventTouchUpInside);
    rows_->addSubview(button);
    sources_.push_back(button);
    sourceTitles_.push_back(title);
    y += rowHeight + 10;
  }

  entryRow_ = std::make_shared<UIView>(CGRectMake(0, y, width, entryHeight));
  UIView* entry = entryRow_.get();
  entry->setBackgroundColor(UIColor::whiteColor());
  // Both fields share what is left after the 15-point margin and 70 points for the button. At
  // width 375 each share is 145: the name runs from 15 to 150, the contact from 160 to 305, and
  // the button starts at 310.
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
    screen->view()->endEditing(true);
    screen->addTypedEntry(screen->nameField_->text(), screen->contactField_->text());
  }, UIControlEventTouchUpInside);
  entry->addSubview(add_);
  rows_->addSubview(entryRow_);
  // The content ends 15 points below the entry row, so that row can be scrolled fully into view
  // when the keyboard shrinks rows_.
  rows_->setContentSize(CGSizeMake(width, y + entryHeight + 15));

  // Added after the band and the rows so the bar draws above them; the spinner and the hint box
  // follow to lie above the bar.
  root.addSubview(bar_);
  spinner_ = GroupScreenChrome::addSpinner(root, 37);
  hint_ = ScreenParts::addHintBox(root);
}

// Finds the row by title in the current mode's table and pushes the matching picker, primed with
// what is already picked. A title not in that table does nothing, so a source that exists only in
// the other mode can't be opened.
void InviteGroupMemberViewController::openSource(const std::string& title) {
  view()->endEditing(true);
  const auto* begin = isClassInvite ? std::begin(kInviteClassSourceRows) : std::begin(kInviteSourceRows);
  const auto* end = isClassInvite ? std::end(kInviteClassSourceRows) : std::end(kInviteSourceRows);
  const auto* row = std::find_if(begin, end, [&title](const InviteSourceRow& r) { return title == r.title; });
  if (row == end) return;
  std::shared_ptr<UIViewController> screen;
  bool hideBar = true;
  switch (row->source) {
    case InviteSource::kGroups: {
      SelectGroupRequest groups{.groupType = 1, .isSelectMode = false, .memberIsSelectMode = true};
      for (const auto& entry : selection_.entries()) {
        // The picker gets fresh persons carrying only uid, name and the tick, so setting
        // hasSelected here doesn't alter the selection's own objects.
        auto person = std::make_shared<PersonInfo>();
        person->uid = entry->uid;
        person->name = entry->name;
        person->hasSelected = true;
        groups.selectedGroupPersonArray.push_back(std::move(person));
      }
      screen = ScreenMakers::make(groups);
      break;
    }
    case InviteSource::kFriends: {
      FriendsRequest request;
      request.selectedListArray = selection_.entries();
      request.delegate = std::static_pointer_cast<FriendsViewControllerDelegate>(weakSelf().lock());
      screen = ScreenMakers::make(request);
      break;
    }
    case InviteSource::kUnit:
    case InviteSource::kOwnLists: {
      MyContactsRequest request;
      request.dataInfoType = row->source == InviteSource::kUnit ? 2 : 3;
      request.isSelectMode = true;
      request.isFromGroup = true;
      // Class mode passes all entries as persons and forbids picking departments. Otherwise users
      // and departments go in separate lists, the same split in which
      // didMyContactsAddAllSelectedInfo receives the answer.
      if (isClassInvite) {
        request.selectedListArray = selection_.entries();
        request.canSelectDept = false;
      } else {
        request.selectedListArray = selection_.users();
        request.selectedDeptListArray = selection_.departments();
      }
      request.delegate = std::static_pointer_cast<MyContactsViewDelegate>(weakSelf().lock());
      screen = ScreenMakers::make(request);
      // The contacts picker is the one source pushed with the bottom bar left visible.
      hideBar = false;
      break;
    }
    case InviteSource::kPhoneBook:
      openPhoneBook();
      // The phone book shows its own alerts and pushes its own screen, so the shared push below
      // must not run for it.
      return;
  }
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(hideBar);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void InviteGroupMemberViewController::openSearch() {
  view()->endEditing(true);
  UIView& root = *view();
  // The overlay is built on first use and kept for later openings. Settings that don't change are
  // made once here; the picks, frame and alpha are renewed at each opening.
  if (!search_) {
    search_ = InviteGroupMemberSearchView::create(root.bounds(), false);
    search_->delegate = std::static_pointer_cast<InviteGroupMemberSearchViewDelegate>(weakSelf().lock());
    search_->isSelectMode = true;
    search_->actionCreateSingleChat = false;
    search_->setPlaceholder("搜索");
    search_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  }
  // The search starts from what is picked already, so its ticks and the departments
  // of the unit contacts stay as they are.
  search_->selectedListArray = selection_.users();
  search_->selectedDeptListArray = selection_.departments();
  search_->setFrame(root.bounds());
  search_->setAlpha(0);
  root.addSubview(search_);
  UIView::animateWithDuration(InviteGroupMemberSearchView::kSlideDuration, [view = search_] { view->setAlpha(1); });
  search_->showSearchBar();
}

// Fades the overlay out but keeps it in search_ for the next opening. The words handed over are
// not used.
void InviteGroupMemberViewController::dismissDiscoverySearchViewWithSearchWords1(const std::string&) {
  if (!search_) return;
  search_->dismissSearchBar();
  UIView::animateWithDuration(InviteGroupMemberSearchView::kSlideDuration, [view = search_] { view->setAlpha(0); },
                              [view = search_](bool) {
                                // If the search is opened again during the fade, openSearch has
                                // already set the alpha back to 1; the check then keeps this late
                                // completion from removing a view that is in use.
                                if (view->alpha() == 0) view->removeFromSuperview();
                              });
}

void InviteGroupMemberViewController::openPhoneBook() {
  const auto alert = [](const char* text) {
    UIAlertView::create("", text, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"))->show();
  };
  const auto book = ContactsAddressBook::readPersons();
  // A null result means the book could not be read and an empty one that it holds nobody; each
  // gets its own message and no picker opens.
  if (!book) return alert(ContactsAddressBook::kNoAccessText);
  if (book->empty()) return alert(ContactsAddressBook::kEmptyBookText);
  MyContactsRequest request;
  request.dataInfoType = 4;
  request.isSelectMode = true;
  request.isContactMain = false;
  request.loacalData = *book;
  // Only entries that came from the address book are passed as already picked; users and
  // departments in the selection are not handed to this picker.
  for (const auto& entry : selection_.entries())
    if (entry->addPersonType == PersonInfo::kAddressBookEntry) request.selectedListArray.push_back(entry);
  request.delegate = std::static_pointer_cast<MyContactsViewDelegate>(weakSelf().lock());
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- merging ----

InviteSelection& InviteGroupMemberViewController::picked() {
  // A user is one person by passport id in class mode, else by uid.
  selection_.setByPassport(isClassInvite);
  // The mode is applied at each merge rather than once at construction, because isClassInvite is a
  // public field filled in after the object exists.
  return selection_;
}

// Adds to the earlier picks and sends at once. An empty list adds nothing, but earlier picks are
// still sent.
void InviteGroupMemberViewController::addPersons(const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  picked().addPersons(persons);
  completeData();
}

void InviteGroupMemberViewController::didMyContactsAddAllSelectedObject(
    const std::vector<std::shared_ptr<PersonInfo>>& persons) {
  picked().takeContactsChoice(persons);
  completeData();
}

// Departments must be merged first: the persons step ends in completeData, so departments merged
// after it would miss the request it builds.
void InviteGroupMemberViewController::didMyContactsAddAllSelectedInfo(const DepartmentPick& pick) {
  picked().mergeDepartments(pick.deptinfolist);
  didMyContactsAddAllSelectedObject(pick.personinfolist);
}

// Each value is URL-encoded on its own, so a character such as & or = in the typed contact can't
// break up the query.
std::string InviteGroupMemberViewController::studentLookupLink(const std::string& contact) const {
  return ServiceHosts::hostForKey(GroupAPI::kCourseClassHostKey) + kStudentLookupPath + "?" +
         stringWithFormat("classId=%@&courseId=%@&loginName=%@&ut=t", GlobalEncoder::URLEncodedBytes(classId),
                          GlobalEncoder::URLEncodedBytes(courseId), GlobalEncoder::URLEncodedBytes(contact));
}

// Outside class mode a valid contact joins the selection and is sent. In class mode nothing is
// added here and the contact isn't checked: the pushed page answers later through
// kPagePostedNotice, which viewDidLoad observes.
void InviteGroupMemberViewController::addTypedEntry(const std::string& typedName, const std::string& typedContact) {
  const std::string contact = InviteSelection::typedContact(typedContact);
  if (isClassInvite) {
    // The course service's page looks the student up; it posts the student back.
    WebAppPageRequest request;
    request.link = studentLookupLink(contact);
    request.toolbarType = 1;
    auto page = ScreenMakers::make(request);
    if (!page) return;
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  // A refusal carries the text to show; the selection stays as it was and nothing is sent.
  if (auto refusal = InviteSelection::contactRefusal(contact)) {
    UIAlertView::create("", *refusal, std::weak_ptr<UIAlertViewDelegate>(), std::string("确定"))->show();
    return;
  }
  selection_.addEntry(InviteSelection::typedEntry(typedName, contact));
  completeData();
}

// ---- sending ----

void InviteGroupMemberViewController::completeData() {
  // Having nothing to send counts as being finished: the screen closes without a request.
  if (selection_.empty()) {
    backButtonPressed();
    return;
  }
  spinner_->startAnimating();
  // Locks the screen while the request runs so the user can't start a second submission or leave.
  // The counterpart calls are in send's answer handler, which every request goes through.
  setControlsEnabled(false);
  sendSelection();
}

void InviteGroupMemberViewController::setControlsEnabled(bool on) {
  back_->setEnabled(on);
  view()->setUserInteractionEnabled(on);
  // The swipe-back gesture belongs to the navigation controller, not to this view, so blocking the
  // view's touches doesn't stop it and it is switched separately.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

void InviteGroupMemberViewController::showHint(const std::string& text, double seconds) {
  if (text.empty()) return;
  // The search overlay is added to the same root after the hint box and would otherwise cover it.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, seconds);
}

// Shared path of both submissions. The request runs on a background queue, so callers must capture
// copies of the values it needs and not touch the screen from it.
void InviteGroupMemberViewController::send(std::function<std::optional<Json>()> request, SendAnswer answered) {
  sending_ = true;
  ScreenParts::showHint(*hint_, kSendingText);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(), std::move(request),
      [weak = weakSelf(), answered = std::move(answered)](GroupAPI::Reply reply) {
        // Held strongly while the answer is handled. If the screen is gone by then, the reply is
        // dropped.
        auto screen = weak.lock();
        if (!screen) return;
        screen->sending_ = false;
        screen->spinner_->stopAnimating();
        // Unlocked before answered runs, so whatever that handler shows, such as a retry alert,
        // meets a usable screen.
        screen->setControlsEnabled(true);
        answered(screen, reply);
      });
}

void InviteGroupMemberViewController::sendClassSelection() {
  const Json students = InviteSelection::getParamClassMemberJsonString(selection_.entries())["userArray"];
  // Copied now, on the calling side, since the request reads them on another thread.
  const std::string uid = BaseUserConfigInfo::getUserUID(), clazz = classId, course = courseId;
  send([uid, clazz, course, students] { return GroupAPI::submitClassAddMemberWithUUID(uid, clazz, course, students); },
       [](const std::shared_ptr<InviteGroupMemberViewController>& screen, const GroupAPI::Reply& reply) {
         if (!reply || !reply->is_object()) {
           // No reply in class mode: said in the box, with no retry.
           screen->showHint(kNoReplyText, kHintSeconds);
           return;
         }
         if (DictionaryValues::integer(*reply, "result") == 1) {
           screen->showHint(DictionaryValues::text(*reply, "msg"), kHintSeconds);
           NSNotificationCenter::defaultCenter().postNotificationName(kClassRefreshNotice);
           // The delay leaves time to read the message. The weak pointer means that waiting
           // doesn't keep a closed screen alive.
           DispatchQueue::main().asyncAfter(kLeaveDelay, [weak = std::weak_ptr(screen)] {
             if (auto later = weak.lock()) later->backButtonPressed();
           });
           return;
         }
         // The sending hint is taken down first so it doesn't stay up behind the alert.
         screen->hint_->dismiss();
         screen->retryAlert_ = UIAlertView::create("", DictionaryValues::text(*reply, "errorMsg"),
                                                   std::static_pointer_cast<UIAlertViewDelegate>(screen),
                                                   std::string("确定"), {"重试"});
         screen->retryAlert_->show();
       });
}

// Class mode has its own request. A group invitation sends three separate values, uids, mpids and
// dids, all built from the same entries.
void InviteGroupMemberViewController::sendSelection() {
  if (isClassInvite) {
    sendClassSelection();
    return;
  }
  const auto params = InviteSelection::getParamPersonJsonString(selection_.entries());
  const std::string uid = BaseUserConfigInfo::getUserUID(), group = groupID;
  send(
      [uid, group, params] {
        return GroupAPI::goInviteMembersWithUUID(uid, group, params.at("uids"), params.at("mpids"), params.at("dids"));
      },
      [](const std::shared_ptr<InviteGroupMemberViewController>& screen, const GroupAPI::Reply& reply) {
        if (reply && reply->is_object() && DictionaryValues::integer(*reply, "result") == 1) {
          screen->succInvite(*reply);
          return;
        }
        screen->hint_->dismiss();
        // A missing or non-object reply shows the network text, while a refusal by the service
        // shows its errorMsg. Both offer a retry here, whereas class mode offers none when there
        // is no reply.
        const std::string text = reply && reply->is_object() ? DictionaryValues::text(*reply, "errorMsg") : kNoReplyText;
        screen->retryAlert_ = UIAlertView::create(
            "", text, std::static_pointer_cast<UIAlertViewDelegate>(screen), std::string("确定"), {"重试"});
        screen->retryAlert_->show();
      });
}

// Builds the group to announce from the reply's data, filling gaps so that observers get a group
// object even when data is absent: a blank one with this screen's groupID, marked as joined.
void InviteGroupMemberViewController::succInvite(const Json& reply) {
  showHint(DictionaryValues::text(reply, "msg"), kHintSeconds);
  const Json* data = DictionaryValues::member(reply, "data");
  auto group = data && data->is_object() ? GroupInfo::configGroupInfo(data->dump()) : nullptr;
  if (!group) group = std::make_shared<GroupInfo>();
  if (group->groupId.empty()) group->groupId = groupID;
  // The count comes from allMemCount and replaces whatever configGroupInfo set.
  if (data && data->is_object()) group->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
  group->hasJoin = true;
  // The object is a raw pointer to a group owned by this function, so it is valid only until
  // succInvite returns. The id and count also travel by value in the user info.
  NSNotificationCenter::defaultCenter().postNotificationName(
      kFinishedNotice, group.get(), Json{{"groupId", group->groupId}, {"groupMemberCount", group->groupMemberCount}});
  DispatchQueue::main().asyncAfter(kLeaveDelay, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->backButtonPressed();
  });
}

void InviteGroupMemberViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  // Only the retry alert held in retryAlert_ is acted on; anything else is ignored.
  if (&alert != retryAlert_.get()) return;
  retryAlert_.reset();
  // Index 0 is the confirm button, which just closes the alert, and 1 is 重试. A retry goes through
  // completeData again, so it locks the controls and rebuilds the request from the current
  // selection.
  if (buttonIndex == 1) completeData();
}

// Leaves in one of two ways. With popLevel 4 the stack is replaced by its first screen and the
// group's page; with other values the screen is popped.
void InviteGroupMemberViewController::backButtonPressed() {
  UINavigationController* nav = navigationController();
  if (!nav) return;
  if (popLevel != 4) {
    // A picker above (whose empty answer closes this screen) leaves with it.
    const auto stack = nav->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& s) { return s.get() == this; });
    // Popping to the screen beneath this one also removes those above: with home, group, this,
    // picker on the stack, it ends on group. When this screen is first or not on the stack there
    // is nothing beneath to aim for, so a plain pop is used.
    if (self != stack.begin() && self != stack.end()) nav->popToViewController(std::prev(self)->get(), true);
    else nav->popViewControllerAnimated(true);
    return;
  }
  if (groupID.empty()) return;
  auto page = ScreenMakers::make(EnterSectionRequest::byId(groupID));
  auto stack = nav->viewControllers();
  if (!page || stack.empty()) return;
  page->setHidesBottomBarWhenPushed(true);
  // A stack of home, creation, details, this becomes home, group page, so going back from the
  // group doesn't pass through the earlier steps. Without a groupID or a page the stack is left
  // untouched.
  nav->setViewControllers({stack.front(), page}, true);
}
