/*
 * Runs the catalogue part of the store's home: a bar with add and edit buttons above a list of
 * tiles, one for each entry of userVevAvovs_. Tiles and entries share their order, because a
 * tile's index in the list view is used directly as the index of its entry. A typed catalogue goes
 * from the dialog through opdsIsAvailable to configure, which reads the feed in the background,
 * and comes back in configured, which stores it, asks for a login or reports failure. The tags of
 * dialogs and messages tell the shared callbacks which step they answer.
 */
#include "app/bookstore/screens/StoreCatalogueSection.h"

#include <algorithm>

#include "app/bookstore/data/BookStoreDataHelper.h"
#include "app/bookstore/screens/StoreScreenParts.h"
#include "app/bookstore/screens/SystemVevAvovBooksCon.h"
#include "app/bookstore/screens/UserVevAvovBooksCon.h"
#include "app/bookstore/data/VevAvovSQLite.h"
#include "app/bookstore/data/VevAvovXmlPaser.h"
#include "app/bookstore/data/records/BookStoreScreenRequests.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/CatalogueLogins.h"
#include "app/foundation/ConfigUtil.h"
#include "app/widgets/MessageCenterView.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"

namespace catalogue_section_detail {

constexpr CGFloat kHintLeft = 10 + 24 + 5;  // right of the logo; the title's width is added
constexpr double kPlaceDuration = 0.3;

// Folds ASCII letters only, over the whole address: two addresses that differ just in the case of
// their path count as the same.
bool sameText(const std::string& a, const std::string& b) {
  return Strings::asciiLowercase(a) == Strings::asciiLowercase(b);
}

std::string builtInAddress(const char* key) {
  return ConfigUtil::StringWithKey(key, BookStoreDataHelper::kOptionParentKey);
}

std::shared_ptr<UIButton> barButton(const std::string& title, CGRect frame) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  // The flexible left margin keeps the button at its distance from the right edge when the bar
  // changes its width.
  button->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  button->setTitle(title, UIControlStateNormal);
  button->setTitleColor(UIColor::colorWithWhite(0.4, 1), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(12));
  button->layer().setBorderColor(UIColor::colorWithWhite(0.4, 1));
  button->layer().setBorderWidth(1);
  return button;
}

}  // namespace catalogue_section_detail

std::shared_ptr<StoreCatalogueSection> StoreCatalogueSection::create(UIViewController& home,
                                                                     std::shared_ptr<UITableView> table,
                                                                     std::shared_ptr<MessageCenterView> hintBox) {
  std::shared_ptr<StoreCatalogueSection> section(new StoreCatalogueSection());
  section->home_ = home.sharedController();
  section->table_ = table;
  section->hintBox_ = std::move(hintBox);
  section->header_ = std::make_shared<UIView>(CGRectMake(0, 0, table->bounds().size.width, 110));
  section->header_->setBackgroundColor(UIColor::clearColor());
  // Has to run after the section is owned by a shared pointer: the buttons and the list view take
  // weak pointers from weak_from_this, which would be empty inside the constructor.
  section->addVevAvovListHeaderViewToView(*section->header_);
  section->resetTableFooterViewAnimated(false);
  return section;
}

UIViewController* StoreCatalogueSection::home() const { return home_.lock().get(); }

void StoreCatalogueSection::addVevAvovListHeaderViewToView(UIView& header) {
  namespace detail = catalogue_section_detail;
  const CGFloat w = header.bounds().size.width;
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, w, kBarHeight));
  bar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto logo = std::make_shared<UIImageView>(CGRectMake(10, 17, 24, 24));
  logo->setContentMode(UIViewContentModeScaleAspectFit);
  logo->setImage(UIImage::imageNamed(kLogoImage));
  bar->addSubview(logo);

  const auto titleFont = getDefaultFontWithSize(14);
  const CGSize titleSize = sizeWithFont(kSectionTitle, titleFont);
  auto title = std::make_shared<UILabel>(
      CGRectMake(detail::kHintLeft, (kBarHeight - titleSize.height) / 2 + 4, titleSize.width, titleSize.height));
  title->setText(kSectionTitle);
  title->setFont(titleFont);
  title->setTextColor(UIColor::colorWithWhite(0.2, 1));
  bar->addSubview(title);

  const CGFloat hintX = detail::kHintLeft + titleSize.width + 5;
  // The label ends 70 points before the right edge, just clear of the add button, because the edit
  // button starts out hidden. setEditButtonHidden relies on this starting width.
  hintLabel_ = std::make_shared<UILabel>(CGRectMake(hintX, 0, w - hintX - 70, kBarHeight));
  hintLabel_->setText(kSectionHint);
  hintLabel_->setFont(getDefaultFontWithSize(10));
  hintLabel_->setTextColor(UIColor::colorWithWhite(0.4, 1));
  hintLabel_->setNumberOfLines(0);
  bar->addSubview(hintLabel_);

  // The handlers hold the section weakly. The section owns the buttons, so a strong capture would
  // form a cycle and neither would be released.
  std::weak_ptr<StoreCatalogueSection> weak = weak_from_this();
  editButton_ = detail::barButton(kEditTitle, CGRectMake(w - 120, 14.5, 50, 25));
  editButton_->setHidden(true);
  editButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto section = weak.lock()) section->editUserVevAvovList();
      },
      UIControlEventTouchUpInside);
  bar->addSubview(editButton_);
  addButton_ = detail::barButton(kAddTitle, CGRectMake(w - 60, 14.5, 50, 25));
  addButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto section = weak.lock()) section->addUserVevAvovList();
      },
      UIControlEventTouchUpInside);
  bar->addSubview(addButton_);

  const bool fine = UIScreen::mainScreen().scale() > 1;
  // Half a point on screens with a scale above 1, a full point otherwise; both versions end at y =
  // 50.
  auto rule = std::make_shared<UIView>(CGRectMake(0, fine ? 49.5 : 49, w, fine ? 0.5 : 1));
  rule->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  rule->setBackgroundColor(UIColor::colorWithRGB255(72, 185, 222));
  bar->addSubview(rule);
  header.addSubview(bar);

  listView_ = std::make_shared<UserVevAvovListView>(CGRectMake(0, kBarHeight, w, 1));
  listView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  listView_->setBackgroundColor(UIColor::clearColor());
  listView_->setDelegate(weak);
  header.addSubview(listView_);
}

void StoreCatalogueSection::setEditButtonHidden(bool hidden) {
  // The early return matters because the width below is changed relative to its present value:
  // hiding twice would widen the hint by 100 points instead of 50.
  if (editButton_->isHidden() == hidden) return;
  editButton_->setHidden(hidden);
  CGRect frame = hintLabel_->frame();
  // The edit button is 50 points wide. In a bar of 320 the hint ends at 250 while the button is
  // hidden and at 200, the button's left edge, while it shows.
  frame.size.width += hidden ? 50 : -50;
  hintLabel_->setFrame(frame);
}

// Fits the table's header, not its footer, to the list view's present height, with 110 as the
// least. Call it after the list view has been laid out, or the old height is used.
void StoreCatalogueSection::resetTableFooterViewAnimated(bool animated) {
  const auto table = table_.lock();
  if (!table) return;
  CGRect frame = header_->frame();
  frame.size.height = std::max<CGFloat>(110, listView_->frame().size.height + kBarHeight);
  if (animated) {
    auto header = header_;
    UIView::animateWithDuration(catalogue_section_detail::kPlaceDuration, [header, frame] { header->setFrame(frame); });
  } else {
    header_->setFrame(frame);
  }
  // Assigning the header again, even the same view, makes the table take in its new height and
  // move the rows below it.
  table->setTableHeaderView(header_);
}

StoreCatalogueSection::Entries StoreCatalogueSection::addDefaultOpds() {
  namespace detail = catalogue_section_detail;
  const auto entry = [](const char* title, const std::string& link, const std::string& search, const char* position) {
    auto record = std::make_shared<Opds_VevAvov>();
    record->title = title;
    record->type = Opds_VevAvov::kTypeBuiltIn;
    record->linkUrl = link;
    record->searchUrl = search;
    record->subTitle = position;
    record->content = position;
    return record;
  };
  const std::string shuKu = detail::builtInAddress(kShuKuAddressKey);
  const std::string qingRuo = detail::builtInAddress(kQingRuoAddressKey);
  // The two catalogues with configured addresses get their search address by appending the query
  // to the catalogue address. The order here is the order of the first three tiles.
  return {entry(kVevAvovTitle, "0", "0", "0"), entry(kShuKuTitle, shuKu, shuKu + "?query=", "1"),
          entry(kQingRuoTitle, qingRuo, qingRuo + "?query=", "2")};
}

// Fills the list once; later calls return at once, so they can't add the tiles a second time.
// Built-in entries come first and the stored ones follow, and tiles are added in that same order
// to keep the indexes equal.
void StoreCatalogueSection::getLocalVevAvov() {
  if (built_) return;
  built_ = true;
  userVevAvovs_ = addDefaultOpds();
  const auto stored = VevAvovSQLite().getAllOpds();
  userVevAvovs_.insert(userVevAvovs_.end(), stored.begin(), stored.end());
  if (!stored.empty()) setEditButtonHidden(false);
  for (const auto& entry : userVevAvovs_) addTile(*entry);
  // A single layout after all tiles are in; it comes before the header is resized, which reads the
  // list view's height.
  listView_->layoutItemsCustom(false, UserVevAvovListView::kListLayout);
  resetTableFooterViewAnimated(false);
}

// Only appends the tile at a provisional origin. The caller must run the list view's layout
// afterwards, and must have put the entry at the matching place in userVevAvovs_.
void StoreCatalogueSection::addTile(const Opds_VevAvov& entry) {
  const CGFloat width = UIScreen::mainScreen().bounds().size.width - 25;
  auto tile = std::make_shared<UserVevAvovListItem>(CGRectMake(0, 0, width, kTileHeight));
  tile->setLabelTitle(entry.title, UserVevAvovListItem::kListLook);
  tile->setDelegate(weak_from_this());
  tile->setType(entry.type);
  tile->setBackgroundColor(UIColor::clearColor());
  listView_->addItem(tile);
}

bool StoreCatalogueSection::hasUserOpds() const { return listView_->hasUserOpds(); }

// The section bar.

void StoreCatalogueSection::editUserVevAvovList() {
  if (configuring_) return;
  if (listView_->isEditing()) {
    listView_->setStatus(false);
    addButton_->setUserInteractionEnabled(true);
    editButton_->setTitle(kEditTitle, UIControlStateNormal);
    if (!hasUserOpds()) setEditButtonHidden(true);
    return;
  }
  if (!hasUserOpds()) {
    setEditButtonHidden(true);
    return;
  }
  listView_->setStatus(true);
  addButton_->setUserInteractionEnabled(false);
  editButton_->setTitle(kDoneTitle, UIControlStateNormal);
}

void StoreCatalogueSection::addUserVevAvovList() { showAddOpdsView(); }

void StoreCatalogueSection::showAddOpdsView() { showAddOpdsViewWithValueUp("", ""); }

void StoreCatalogueSection::showAddOpdsViewWithValueUp(const std::string& name, const std::string& address) {
  showDialog(kAddDialogTitle, kAddDialogSubtitle, name, address, kAddDialogTag);
}

void StoreCatalogueSection::showEditOpdsView(const Opds_VevAvov& entry) {
  showDialog(kEditDialogTitle, kEditDialogSubtitle, entry.title, entry.linkUrl, kEditDialogTag);
}

void StoreCatalogueSection::showDialog(const std::string& title, const std::string& subtitle, const std::string& name,
                                       const std::string& address, long tag) {
  const auto& windows = UIApplication::sharedApplication().windows();
  // The first window hosts the dialog; without any window create gets null.
  dialog_ = loginAlert::create(windows.empty() ? nullptr : windows.front().get());
  dialog_->setButtonTitles({UserVevAvovBooksCon::kCancelTitle, UserVevAvovBooksCon::kSubmitTitle});
  dialog_->setMainTitle(title);
  dialog_->setSubTitle(subtitle);
  dialog_->setPlaceholderUp(kNamePlaceholder);
  dialog_->setPlaceholderDown(kAddressPlaceholder);
  dialog_->setSecureTextEntry(false);
  dialog_->setTextUp(name);
  dialog_->setTextDown(address);
  // The tag is the only thing that tells the answer of an add dialog from that of an edit dialog,
  // as both share this layout and callback.
  dialog_->setTag(tag);
  dialog_->setLoginDelegate(weak_from_this());
  dialog_->show();
}

void StoreCatalogueSection::loginAlertButtonTouchUpInside(loginAlert& alert, long buttonIndex) {
  // Resetting dialog_ below, or replacing it in loginAnswered, would otherwise release the alert
  // while its own callback is still running.
  const auto keep = dialog_;
  if (alert.tag() == kLoginDialogTag) {
    loginAnswered(alert, buttonIndex);
    return;
  }
  Opds_VevAvov record;
  // The fields are read before the alert is closed. Trimming comes first, so a name made of spaces
  // counts as empty in the check.
  record.title = Strings::trimWhitespaceAndNewlines(alert.textFieldUp().text());
  record.linkUrl = Strings::trimWhitespaceAndNewlines(alert.textFieldDown().text());
  const long tag = alert.tag();
  alert.close();
  if (dialog_.get() == &alert) dialog_.reset();
  // Index 1 is the submit button, the second title given in showDialog; any other answer ends here
  // without a change.
  if (buttonIndex != 1) return;
  if (tag == kAddDialogTag) {
    if (opdsIsAvailable(record, nullptr)) initAddedVevAvov(record);
  } else if (tag == kEditDialogTag && editingIndex_ < userVevAvovs_.size()) {
    const auto edited = userVevAvovs_[editingIndex_];
    if (!opdsIsAvailable(record, edited.get())) return;
    // With an unchanged address only the name differs, so it is stored without fetching the feed.
    // Any other address, even one that differs only in case, is read first.
    if (record.linkUrl == edited->linkUrl) {
      modifyOpds(record);
    } else {
      initEditedVevAvov(record);
    }
  }
}

// Checking.

bool StoreCatalogueSection::opdsIsAvailable(const Opds_VevAvov& record, const Opds_VevAvov* edited) {
  namespace detail = catalogue_section_detail;
  const bool editing = edited != nullptr;
  if (record.title.empty()) {
    rememberedAddress_ = record.linkUrl;
    showMessage(kNoNameMessage, editing);
    return false;
  }
  const auto remember = [&] {
    rememberedName_ = record.title;
    rememberedAddress_ = record.linkUrl;
  };
  // An address of nine bytes is refused and one of ten passes, provided it begins with http in
  // lower case. Searching backwards from position 0 tests the beginning only.
  if (record.linkUrl.size() <= 9 || record.linkUrl.rfind("http", 0) != 0) {
    remember();
    showMessage(kBadAddressMessage, editing);
    return false;
  }
  // Same name and same address apart from case: the edit ends silently, with nothing stored and no
  // message.
  if (edited && record.title == edited->title && detail::sameText(record.linkUrl, edited->linkUrl)) return false;
  // The built-in addresses are compared on their own, so they are refused even while userVevAvovs_
  // is still unfilled.
  const bool builtIn = detail::sameText(record.linkUrl, detail::builtInAddress(kShuKuAddressKey)) ||
                       detail::sameText(record.linkUrl, detail::builtInAddress(kQingRuoAddressKey));
  const bool listed = std::any_of(userVevAvovs_.begin(), userVevAvovs_.end(), [&](const auto& entry) {
    if (edited && entry->linkUrl == edited->linkUrl) return false;
    return detail::sameText(entry->linkUrl, record.linkUrl);
  });
  if (builtIn || listed) {
    remember();
    showMessage(kDuplicateMessage, editing);
    return false;
  }
  return true;
}

void StoreCatalogueSection::showMessage(const std::string& message, bool editing) {
  message_ = UIAlertView::create("", message, weak_from_this(), std::string(kOkTitle));
  // The tag decides in willDismissWithButtonIndex which dialog opens again after the message.
  message_->setTag(editing ? kEditMessageTag : kAddMessageTag);
  message_->show();
}

void StoreCatalogueSection::willDismissWithButtonIndex(UIAlertView& alert, long) {
  if (alert.tag() == kAddMessageTag) {
    // Copied before the members are cleared, since the new dialog takes its texts from these
    // values. Clearing them keeps this input out of a later dialog.
    const std::string name = rememberedName_, address = rememberedAddress_;
    rememberedName_.clear();
    rememberedAddress_.clear();
    showAddOpdsViewWithValueUp(name, address);
  } else if (alert.tag() == kEditMessageTag && editingIndex_ < userVevAvovs_.size()) {
    // An edit starts again from the stored entry, not from what was typed.
    showEditOpdsView(*userVevAvovs_[editingIndex_]);
  }
}

// Configuring.

void StoreCatalogueSection::initAddedVevAvov(const Opds_VevAvov& record) { configure(record, false, {}); }

void StoreCatalogueSection::initEditedVevAvov(const Opds_VevAvov& record) { configure(record, true, {}); }

// Reads the catalogue's feed on a background queue to find out whether the address works. The
// first attempt has an empty login; loginAnswered calls again with the one entered. changed is
// passed through to configured, where it chooses between updating the edited entry and adding a
// new one.
void StoreCatalogueSection::configure(const Opds_VevAvov& record, bool changed, const CatalogueLogins::Login& login) {
  StoreScreenParts::showHint(*hintBox_, kConfiguringText);
  // Stays set until configured runs. Meanwhile the edit button, the add tile and a tap on a tile
  // in editing do nothing, so editingIndex_ isn't moved by a second edit before modifyOpds uses
  // it.
  configuring_ = true;
  MainQueueReply::run(
      DispatchQueue::global(),
      [address = record.linkUrl, login]() {
        Configured result;
        BookStoreDataHelper::Feed feed = BookStoreDataHelper::feedWithLogin(address, login, address);
        // Status and challenge are recorded before the check for bytes, so that a refusal without
        // a body still reaches configured as a 401.
        result.statusCode = feed.statusCode;
        result.challengedBasic = feed.challengedBasic;
        if (!feed.bytes) return result;
        VevAvovXmlPaser reader;
        // The description of the search is fetched without the login: its server may be another.
        reader.setXmlContent(std::move(*feed.bytes));
        reader.setCurrentLink(address);
        if (!reader.GetVevAvovInfor()) return result;
        const auto read = reader.infoArrayOf<Opds_VevAvov>();
        if (!read.empty() && read.front()) result.read = *read.front();
        return result;
      },
      [weak = weak_from_this(), typed = record, changed, login](Configured result) {
        // If the section is gone by now, the result is dropped and nothing is stored.
        if (auto section = weak.lock()) section->configured(typed, changed, login, std::move(result));
      });
}

void StoreCatalogueSection::configured(const Opds_VevAvov& typed, bool changed, const CatalogueLogins::Login& login,
                                       Configured result) {
  configuring_ = false;
  // Only a 401 without a readable feed leads to the login dialog. A wrong login gives 401 again
  // and so asks again, until the user cancels or the answer changes.
  if (!result.read && result.statusCode == 401) {
    // The catalogue asks for a login: it is asked for, and kept with the catalogue.
    hintBox_->dismiss();
    pendingRecord_ = typed;
    pendingChanged_ = changed;
    pendingBasic_ = result.challengedBasic;
    showLoginDialog(typed.title);
    return;
  }
  if (!result.read) {
    StoreScreenParts::flashHint(*hintBox_, kUnreadableText);
    return;
  }
  hintBox_->dismiss();
  // A login is kept only after the feed was read with it, so a mistyped one is never stored.
  // Saving comes before modifyOpds, whose clean-up then sees the new address and keeps a login for
  // the same server.
  if (!login.user.empty()) CatalogueLogins::save(typed.linkUrl, login);
  if (changed) {
    modifyOpds(typed);
    return;
  }
  auto record = std::make_shared<Opds_VevAvov>(std::move(*result.read));
  // The name the user typed replaces the one found in the feed.
  record->title = typed.title;
  saveOpds(record);
}

void StoreCatalogueSection::showLoginDialog(const std::string& name) {
  const auto& windows = UIApplication::sharedApplication().windows();
  // Puts the catalogue's name in place of the first marker, which is two characters long. A text
  // without the marker is used as it is.
  const auto withName = [&name](std::string pattern) {
    const size_t at = pattern.find("%@");
    if (at != std::string::npos) pattern.replace(at, 2, name);
    return pattern;
  };
  dialog_ = loginAlert::create(windows.empty() ? nullptr : windows.front().get());
  dialog_->setButtonTitles({UserVevAvovBooksCon::kCancelTitle, UserVevAvovBooksCon::kSubmitTitle});
  dialog_->setMainTitle(withName(UserVevAvovBooksCon::kLoginTitle));
  dialog_->setPlaceholderUp(withName(UserVevAvovBooksCon::kUserPlaceholder));
  dialog_->setPlaceholderDown(withName(UserVevAvovBooksCon::kPasswordPlaceholder));
  dialog_->setSecureTextEntry(true);
  dialog_->setTag(kLoginDialogTag);
  dialog_->setLoginDelegate(weak_from_this());
  dialog_->show();
}

void StoreCatalogueSection::loginAnswered(loginAlert& alert, long buttonIndex) {
  // Read before the alert is closed. The third value is the kind of challenge remembered from the
  // refused attempt.
  const CatalogueLogins::Login login{alert.trimmedTextUp(), alert.trimmedTextDown(), pendingBasic_};
  alert.close();
  if (dialog_.get() == &alert) dialog_.reset();
  if (buttonIndex != 1 || !pendingRecord_) {
    pendingRecord_.reset();  // cancelled: nothing is stored
    return;
  }
  // An incomplete login asks again and leaves pendingRecord_ in place, so the catalogue typed
  // earlier isn't lost.
  if (login.user.empty() || login.password.empty()) {
    showLoginDialog(pendingRecord_->title);
    return;
  }
  // Copied and cleared before configure, because another refusal fills pendingRecord_ anew.
  const Opds_VevAvov record = *pendingRecord_;
  pendingRecord_.reset();
  configure(record, pendingChanged_, login);
}

// Adds a checked catalogue to the database, to userVevAvovs_ and as a tile. Entry and tile are
// both appended, which keeps their indexes equal. The edit button appears, since there is now a
// user catalogue to edit.
void StoreCatalogueSection::saveOpds(std::shared_ptr<Opds_VevAvov> record) {
  VevAvovSQLite().insertOpdsToLocalSQLite(record.get());
  userVevAvovs_.push_back(record);
  addTile(*record);
  listView_->layoutItemsCustom(false, UserVevAvovListView::kListLayout);
  resetTableFooterViewAnimated(false);
  setEditButtonHidden(false);
}

void StoreCatalogueSection::modifyOpds(const Opds_VevAvov& record) {
  if (editingIndex_ >= userVevAvovs_.size()) return;
  Opds_VevAvov& entry = *userVevAvovs_[editingIndex_];
  // Copied before the entry is overwritten: the database needs the old address to find the row,
  // and the login clean-up needs it to find the server.
  const std::string oldLink = entry.linkUrl;
  entry.title = record.title;
  entry.linkUrl = record.linkUrl;
  VevAvovSQLite().updateVevAvovInfor(entry, oldLink);
  // Runs after the entry has its new address, so the entry no longer counts as a user of the old
  // server. If both addresses are on one server, it still counts and the login stays.
  if (oldLink != entry.linkUrl) forgetUnusedLogin(oldLink);
  if (UserVevAvovListItem* tile = listView_->itemAtIndex(editingIndex_))
    tile->setLabelTitle(entry.title, UserVevAvovListItem::kListLook);
}

void StoreCatalogueSection::forgetUnusedLogin(const std::string& oldLink) {
  // A login goes with the last catalogue of its server.
  const auto server = CatalogueLogins::serverOf(oldLink);
  // Built-in entries don't count. With two user catalogues on one server, removing the first keeps
  // the login and removing the second drops it.
  const bool used = std::any_of(userVevAvovs_.begin(), userVevAvovs_.end(), [&](const auto& entry) {
    return entry->type == Opds_VevAvov::kTypeUser && CatalogueLogins::serverOf(entry->linkUrl) == server;
  });
  if (server && !used) CatalogueLogins::remove(oldLink);
}

// Removes in a fixed order: database, entry, login, tile. If the database refuses, the list stays
// as it was and a hint is shown.
void StoreCatalogueSection::deleteOpds(UserVevAvovListItem& tile) {
  const auto index = listView_->indexOfViewOrSubView(&tile);
  if (!index || *index >= userVevAvovs_.size()) return;
  // A shared pointer of its own, as the record is still needed for its address after it has been
  // erased from the list.
  const auto deleted = userVevAvovs_[*index];
  if (!VevAvovSQLite().deleteVevAvovInfor(*deleted)) {
    StoreScreenParts::flashHint(*hintBox_, kDeleteFailedText);
    return;
  }
  userVevAvovs_.erase(userVevAvovs_.begin() + static_cast<std::ptrdiff_t>(*index));
  // Only after the erase, otherwise the deleted entry would itself keep its server's login in use.
  forgetUnusedLogin(deleted->linkUrl);
  listView_->deleteItemCustom(tile);
  // When the last user catalogue goes, editing is switched off through the same toggle as the
  // button, which also hides the edit button and enables adding again.
  if (!hasUserOpds() && listView_->isEditing()) editUserVevAvovList();
}

// The tiles.

void StoreCatalogueSection::didLayoutItems(UserVevAvovListView&) { resetTableFooterViewAnimated(true); }

void StoreCatalogueSection::didDeleteItem(UserVevAvovListItem& tile) {
  if (tile.isEditing()) deleteOpds(tile);
}

// In editing a tap opens the edit dialog, otherwise the catalogue itself. An index outside the
// entries is ignored.
void StoreCatalogueSection::didSelectItem(UserVevAvovListItem& tile) {
  const auto index = listView_->indexOfViewOrSubView(&tile);
  if (!index || *index >= userVevAvovs_.size()) return;
  const auto entry = userVevAvovs_[*index];
  if (tile.isEditing()) {
    if (configuring_) return;
    editingIndex_ = *index;
    showEditOpdsView(*entry);
    return;
  }
  // The type is checked before the title, so a user catalogue that bears a built-in name still
  // opens as the user's own. Built-in ones are told apart by title, and renaming one means
  // changing the constant used in addDefaultOpds as well.
  if (entry->type == Opds_VevAvov::kTypeBuiltIn) {
    if (entry->title == kShuKuTitle) {
      showSystemShuKuWithTitle(entry->title, BookStoreDataHelper::kContentShuKu, 2);
    } else if (entry->title == kQingRuoTitle) {
      showSystemShuKuWithTitle(entry->title, BookStoreDataHelper::kContentQingRuo, 2);
    } else if (entry->title == kVevAvovTitle) {
      showSystemShuKuWithTitle(entry->title, BookStoreDataHelper::kContentVevAvov, 2);
    }
    return;
  }
  showBooksListOfOpds(entry);
}

void StoreCatalogueSection::addItemPressed(UserVevAvovListAddItem&) {
  if (!configuring_) showAddOpdsView();
}

// Opening.

void StoreCatalogueSection::showSystemShuKuWithTitle(const std::string& title, int32_t contentType,
                                                     int32_t layoutType) {
  SystemVevAvovBooksRequest request;
  request.title = title;
  request.contentType = contentType;
  request.layoutType = layoutType;
  request.dataType = 2;
  push(SystemVevAvovBooksCon::create(request));
}

void StoreCatalogueSection::showBooksListOfOpds(const std::shared_ptr<Opds_VevAvov>& entry) {
  push(UserVevAvovBooksCon::create(entry));
}

// The home controller is held weakly. If it is gone or has no navigation controller, the new
// screen is dropped without being shown.
void StoreCatalogueSection::push(const std::shared_ptr<UIViewController>& screen) {
  UIViewController* owner = home();
  if (!owner) return;
  if (UINavigationController* navigation = owner->navigationController()) navigation->pushViewController(screen, true);
}
