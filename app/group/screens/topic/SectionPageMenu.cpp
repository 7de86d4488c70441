/*
 * Gives a group's page one of two bar buttons that share the same spot, chosen by whether the
 * group's stype has a resource entry. The menu button opens a pop-up whose choices come back by
 * tag and push screens; the sheet button toggles a small sheet that leads to the resource or to
 * that same pop-up. The group is read from the host at each action, and slow work (library login,
 * book lookup, chat creation) reports back through weak references, so a page that has gone is
 * left alone. buildButtons must come before resetSheetContainerViews and setVisibleMenuEnabled,
 * and buildSheet before the sheet is toggled.
 */
#include "app/group/screens/topic/SectionPageMenu.h"

#include <vector>

#include "app/academic/data/records/BookInfoDetailRequest.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupDetailInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/data/SectionBookLookup.h"
#include "app/group/data/SectionGroupChat.h"
#include "app/notices/data/records/NoticeComposerRequest.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// The bound check, the authorisation check, the login itself and the payload of both login notices
// all use this one id, so they speak of the same account.
constexpr int64_t kLibraryLoginId = 1;

}  // namespace

void SectionPageMenu::push(const std::shared_ptr<UIViewController>& screen) const {
  if (auto page = host_.screen.lock()) GroupScreenChrome::push(*page, screen);
}

// The empty result doubles as the test for "not a resource group": resetSheetContainerViews and
// sheetElementClick both rely on it. Giving another stype a title therefore also swaps its menu
// button for the sheet button and shifts the sheet's tags.
std::string SectionPageMenu::resourceEntryTitle(int64_t stype) {
  switch (stype) {
    case 1:
    case 2: return "返回图书";
    case 3: return "返回专题";
    case 4: return "返回期刊";
    case 5: return "返回课程";
    default: return "";
  }
}

void SectionPageMenu::buildButtons() {
  auto bar = host_.bar.lock();
  if (!bar) return;
  const CGFloat width = bar->bounds().size.width;
  const CGFloat barHeight = ScreenParts::barHeight();
  const auto weak = weak_from_this();
  menuButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // At width 320 the button spans x 276 to 320 and ends 2 points above the bar's lower edge.
  menuButton_->setFrame(CGRectMake(width - 44, barHeight - 42, 44, 40));
  menuButton_->setImage(UIImage::imageNamed("main_page_menu.png"), UIControlStateNormal);
  // Both buttons start disabled; setVisibleMenuEnabled turns on the one in use.
  menuButton_->setEnabled(false);
  menuButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto menu = weak.lock()) menu->showInfoView();
  }, UIControlEventTouchUpInside);
  bar->addSubview(menuButton_);

  sheetButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Sharing the frame lets the two buttons replace each other in place, and lets showInfoView
  // position the pop-up from menuButton_ even when it was opened through the sheet.
  sheetButton_->setFrame(menuButton_->frame());
  sheetButton_->setImage(UIImage::imageNamed(kSheetImage), UIControlStateNormal);
  sheetButton_->setEnabled(false);
  sheetButton_->setHidden(true);
  sheetButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto menu = weak.lock()) menu->showOrhideSheet();
  }, UIControlEventTouchUpInside);
  bar->addSubview(sheetButton_);
}

void SectionPageMenu::buildSheet() {
  auto page = host_.screen.lock();
  if (!page) return;
  UIView& root = *page->view();
  const CGFloat top = ScreenParts::barHeight();
  const auto weak = weak_from_this();
  // A transparent layer that catches taps beside the open sheet and closes it. It starts below the
  // bar, so the sheet button stays reachable and can close the sheet as well.
  sheetLayer_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sheetLayer_->setFrame(CGRectMake(0, top, root.bounds().size.width, root.bounds().size.height - top));
  sheetLayer_->setBackgroundColor(UIColor::clearColor());
  sheetLayer_->setHidden(true);
  sheetLayer_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto menu = weak.lock()) menu->closeSheet();
  }, UIControlEventTouchUpInside);
  root.addSubview(sheetLayer_);
  // The container has no size until resetSheetContainerViews gives it entries and a frame.
  sheetContainer_ = std::make_shared<UIView>(CGRectZero);
  sheetContainer_->setHidden(true);
  root.addSubview(sheetContainer_);
}

// The menu and sheet buttons: none on a board's page, the sheet (with the way back)
// for a resource group, the menu for any other.
void SectionPageMenu::resetSheetContainerViews() {
  const auto group = host_.group();
  // Without a group the entry is empty, so a page that is not a board's shows the menu button.
  const std::string entry = group ? resourceEntryTitle(group->stype) : "";
  menuButton_->setHidden(host_.board || !entry.empty());
  sheetButton_->setHidden(host_.board || entry.empty());
  auto page = host_.screen.lock();
  if (!sheetContainer_ || !page) return;
  // The children are copied first, because removeFromSuperview changes the list being walked.
  // Clearing them lets this method run again for a changed group without stacking entries.
  const auto oldEntries = sheetContainer_->subviews();
  for (const auto& child : oldEntries) child->removeFromSuperview();
  std::vector<std::string> titles;
  if (!entry.empty()) titles.push_back(entry);
  titles.push_back(kGroupInfoEntry);
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  const CGFloat n = static_cast<CGFloat>(titles.size());
  // Each row takes 48 points, with 8 above the first, 2 below the last and a one-pixel line
  // between rows. At scale 2, two entries give 96 + 10 + 0.5 = 106.5, and a single entry gives 58.
  const CGFloat height = n * 48 + 10 + (n - 1) * pixel;
  sheetContainer_->setFrame(CGRectMake(page->view()->bounds().size.width - 7 - 104, ScreenParts::barHeight(), 104, height));
  auto background = std::make_shared<UIImageView>(sheetContainer_->bounds());
  // The cap insets keep the image's borders unstretched while its middle grows to fit either
  // height.
  if (auto image = UIImage::imageNamed(QMPopMenuView::kBackgroundImageName))
    background->setImage(image->resizableImageWithCapInsets(UIEdgeInsetsMake(10, 10, 15, 25)));
  sheetContainer_->addSubview(background);
  const auto weak = weak_from_this();
  for (size_t i = 0; i < titles.size(); ++i) {
    // At scale 2 the rows start at 8 and 56.5, and the line at 56 fills the half point between
    // them.
    const CGFloat y = 8 + static_cast<CGFloat>(i) * (48 + pixel);
    auto entryButton = UIButton::buttonWithType(UIButtonTypeCustom);
    entryButton->setFrame(CGRectMake(3, y, 99, 48));
    entryButton->setTitle(titles[i], UIControlStateNormal);
    entryButton->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
    entryButton->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateHighlighted);
    entryButton->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    // The tag records the position: 150 for the first entry, 151 for the second. sheetElementClick
    // decodes it, so the order in which titles are pushed matters.
    entryButton->setTag(kSheetEntryTag + static_cast<long>(i));
    entryButton->addTarget([weak](UIControl& control, UIEvent*) {
      if (auto menu = weak.lock()) menu->sheetElementClick(control.tag());
    }, UIControlEventTouchUpInside);
    sheetContainer_->addSubview(entryButton);
    if (i + 1 < titles.size()) {
      auto line = std::make_shared<UIView>(CGRectMake(1, y + 48, 102, pixel));
      line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
      sheetContainer_->addSubview(line);
    }
  }
}

void SectionPageMenu::showOrhideSheet() {
  auto page = host_.screen.lock();
  if (!page) return;
  if (!sheetContainer_->isHidden()) {
    closeSheet();
    return;
  }
  sheetLayer_->setHidden(false);
  sheetContainer_->setHidden(false);
  // The layer is raised first and the container second. The other way round the layer would cover
  // the entries and take their taps.
  page->view()->bringSubviewToFront(sheetLayer_.get());
  page->view()->bringSubviewToFront(sheetContainer_.get());
}

void SectionPageMenu::closeSheet() {
  // The checks let this run before buildSheet has made the views.
  if (sheetContainer_) sheetContainer_->setHidden(true);
  if (sheetLayer_) sheetLayer_->setHidden(true);
}

void SectionPageMenu::closeAll() {
  if (popMenu_) popMenu_->close();
  closeSheet();
}

// Picks by the hidden state, so resetSheetContainerViews should have settled which button shows.
// The other button keeps its enabled state.
void SectionPageMenu::setVisibleMenuEnabled(bool on) {
  (sheetButton_->isHidden() ? menuButton_ : sheetButton_)->setEnabled(on);
}

void SectionPageMenu::showInfoView() {
  closeSheet();
  const auto group = host_.group();
  auto page = host_.screen.lock();
  auto bar = host_.bar.lock();
  if (!group || !page || !bar) return;
  std::vector<std::string> titles;
  // Titles and tags are parallel arrays, so each entry must be pushed to both. A user who may send
  // notices but not start a chat gets three titles with tags 1, 3, 2.
  Json tags = Json::array();
  // These rights come with the group record itself. When they are absent, just the details and
  // settings entries remain.
  const auto& rights = group->userAuth;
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
  // An earlier pop-up is closed before its pointer is replaced, since closeAll can reach just the
  // latest one.
  if (popMenu_) popMenu_->close();
  popMenu_ = QMPopMenuView::create(page->view()->sharedView());
  popMenu_->setDelegate(std::static_pointer_cast<QMPopMenuViewDelegate>(shared_from_this()));
  popMenu_->setMenuTitleArray(std::move(titles));
  popMenu_->setMenuTagArray(std::move(tags));
  // The offset of 7 from the right matches the sheet's right edge, and the vertical offset is the
  // lower edge of the menu button.
  popMenu_->setMenuOffsetX(page->view()->bounds().size.width - 7);
  popMenu_->setMenuOffsetY(bar->frame().origin.y + menuButton_->frame().origin.y + menuButton_->frame().size.height);
  popMenu_->show();
}

void SectionPageMenu::qmpopMenuView(QMPopMenuView&, int64_t tag) {
  const auto group = host_.group();
  if (!group) return;
  // Choices are told apart by tag and not by row, because the rows shift with the user's rights.
  switch (tag) {
    case kGroupChatTag:
      toggleOneKeyGroupChatView();
      break;
    case kNoticeTag:
      toggleSendNoticeView();
      break;
    case kSettingsTag:
      push(ScreenMakers::make(GroupInfoOptionRequest{group->groupId, {}}));
      break;
    case kDetailsTag:
      push(ScreenMakers::make(GroupDetailInfoRequest{group->groupId, {}}));
      break;
    default:
      break;
  }
}

// The sheet and the way back to the resource of a resource group.

void SectionPageMenu::sheetElementClick(long tag) {
  closeSheet();
  const auto group = host_.group();
  // A resource group's sheet has two entries: 150 goes back to the resource and 151 opens the
  // menu. Any other group has one, so there 150 opens the menu.
  const bool resource = group && !resourceEntryTitle(group->stype).empty();
  if (resource && tag == kSheetEntryTag) backToResource();
  else if (tag == kSheetEntryTag + (resource ? 1 : 0)) showInfoView();
}

void SectionPageMenu::backToResource() {
  closeSheet();
  const auto group = host_.group();
  auto page = host_.screen.lock();
  if (!group || !page || group->sinfo.empty()) return;
  // Text that does not parse becomes an empty object and goes on to the switch, while valid JSON
  // of another type, such as an array, ends here.
  const Json info = parseJsonLenient(group->sinfo).value_or(Json::object());
  if (!info.is_object()) return;
  UINavigationController* nav = page->navigationController();
  switch (group->stype) {
    // Kinds 3 and 4 both open as a web page, and an empty link opens nothing.
    case 3:
    case 4: {
      WebAppPageRequest request;
      request.link = DictionaryValues::text(info, "url");
      request.title = DictionaryValues::text(info, "title");
      request.toolbarType = DictionaryValues::integer(info, "showClientToolbar");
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
      // The conditions run from the most basic to the last: an invite code, a bound library
      // account, then a current authorisation. Lacking either of the first two, the method posts a
      // notice and stops, without remembering the book. Lacking just the third, it logs in on a
      // background queue and continues to the book itself.
      if (BaseUserConfigInfo::getUserInviteCode().empty()) {
        NSNotificationCenter::defaultCenter().postNotificationName("UserInviteCodeNotification", nullptr, libraryLogin);
      } else if (!BaseUserConfigInfo::isBoundedWithRequireAppLoignID(kLibraryLoginId)) {
        NSNotificationCenter::defaultCenter().postNotificationName("ToPresentUserLoginComponent", nullptr, libraryLogin);
      } else if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(kLibraryLoginId)) {
        host_.dismissHint();
        showQuillmarBookDetail(bookId, key);
      } else {
        // This hint has no time limit, so the reply dismisses it before branching; otherwise it
        // would outlast the login.
        host_.hint(kLoggingInText, 0);
        MainQueueReply::run(
            DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
            [] { return BaseUserConfigInfo::authorizeUserWithRequireLoignID(kLibraryLoginId); },
            [weak = weak_from_this(), bookId, key](bool authorised) {
              auto menu = weak.lock();
              if (!menu) return;
              menu->host_.dismissHint();
              if (authorised) menu->showQuillmarBookDetail(bookId, key);
              else menu->host_.hint(kLoginFailedText, std::nullopt);
            });
      }
      return;
    }
    default:
      // The way back to a course is not settled: the entry shows and does nothing.
      return;
  }
}

std::string SectionPageMenu::bookLookupUrl(const std::string& domain, const std::string& bookId,
                                           const std::string& unitId, const std::string& key) {
  return SectionBookLookup::url(domain, bookId, unitId, key);
}

// Looks the book up and pushes its detail screen from the callback. The loading hint stays until
// the answer: a found book dismisses it, and a null book shows the failure text. If the page or
// its navigation controller has gone by then, nothing is pushed.
void SectionPageMenu::showQuillmarBookDetail(const std::string& bookId, const std::string& key) {
  host_.hint(kBookLoadingText, 0);
  SectionBookLookup::find(weak_from_this(), bookId, key, [weak = weak_from_this()](std::shared_ptr<book_info> book) {
    auto menu = weak.lock();
    if (!menu) return;
    if (!book) {
      menu->host_.hint(kBookFailedText, std::nullopt);
      return;
    }
    menu->host_.dismissHint();
    BookInfoDetailRequest request;
    request.bookInfo = book;
    request.type = 3;
    request.languageType = 0;
    auto page = menu->host_.screen.lock();
    if (UINavigationController* nav = page ? page->navigationController() : nullptr)
      nav->pushViewController(ScreenMakers::make(request), true);
  });
}

void SectionPageMenu::toggleOneKeyGroupChatView() {
  const auto group = host_.group();
  if (!group) return;
  const SectionGroupChat& chat = SectionGroupChat::entries();
  const std::string existing = group->groupChatId;
  const auto weak = weak_from_this();
  // Shared by both ways into a chat. It holds a weak reference because chat creation may finish
  // after the page has gone. The pending card, if a sender is set, is handed over before the chat
  // screen is pushed.
  const auto enter = [weak](const std::string& chatId, int64_t members) {
    auto menu = weak.lock();
    if (!menu) return;
    if (const SectionGroupChat& entries = SectionGroupChat::entries(); entries.sendPendingCard)
      entries.sendPendingCard(chatId);
    menu->push(ScreenMakers::make(SimpleChatRequest::of(chatId, 1, stringWithFormat(kGroupChatTitle, members))));
    menu->host_.dismissHint();
  };
  // A group that already has a chat is entered at once, so this path works even when no create
  // function is set.
  if (!existing.empty()) {
    host_.hint(kChatEnteringText, std::nullopt);
    enter(existing, group->groupMemberCount);
    return;
  }
  if (!chat.create) return;
  host_.hint(kChatCreatingText, 0);
  // The member count is kept as a fallback for the title: if creation reports 0 and the group had
  // 5 members, the title reads 群聊（5）.
  const int64_t known = group->groupMemberCount;
  chat.create(group->groupId, [weak, enter, known](std::optional<std::string> error, std::optional<std::string> chatId,
                                                   int64_t count) {
    auto menu = weak.lock();
    if (!menu) return;
    menu->host_.dismissHint();
    // An empty error string counts as no error. A missing or empty chat id then ends the attempt
    // with the hint already dismissed and nothing opened.
    if (error && !error->empty()) {
      menu->host_.hint(*error, std::nullopt);
      return;
    }
    if (!chatId || chatId->empty()) return;
    enter(*chatId, count != 0 ? count : known);
  });
}

void SectionPageMenu::toggleSendNoticeView() {
  const auto group = host_.group();
  if (!group) return;
  ReceiverInfo receiver;
  receiver.receiverId = group->groupId;
  receiver.receiverName = group->groupName;
  receiver.rType = ReceiverInfo::kGroup;
  NoticeComposerRequest composer;
  // The composer takes a list of receivers; here it holds the one group, marked by rType as a
  // group.
  composer.receivers = std::vector<ReceiverInfo>{receiver};
  push(ScreenMakers::make(composer));
}
