#include "app/notes/screens/editor/AddFileViewController.h"

#include <cmath>

#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Clock.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace {

constexpr long kAddFileTitleTag = 1;
constexpr long kAddFileMarkTag = 2;

std::string addFileTrimmedName(const std::string& text) { return Strings::trimWhitespaceAndNewlines(text); }

NSAttributedString addFileScopeTitle(const std::string& text) {
  const bool large = Device::isIphone6OrLater();
  const size_t cut = text.find('\n');
  NSParagraphStyle spacing;
  spacing.lineSpacing = large ? 7 : 2;
  NSMutableAttributedString title(text.substr(0, cut), {{NSFontAttributeName, getDefaultFontWithSize(large ? 17 : 16)},
                                                        {NSForegroundColorAttributeName, UIColor::colorWithRGB255(51, 51, 51)},
                                                        {NSParagraphStyleAttributeName, spacing}});
  title.appendAttributedString(NSAttributedString(text.substr(cut), {{NSFontAttributeName, getDefaultFontWithSize(large ? 13 : 12)},
                                                                     {NSForegroundColorAttributeName, UIColor::colorWithRGB255(178, 178, 178)},
                                                                     {NSParagraphStyleAttributeName, spacing}}));
  return title;
}

}  // namespace

AddFileViewController::AddFileViewController() = default;
AddFileViewController::~AddFileViewController() = default;

void AddFileViewController::install() {
  ScreenMakers::registerRequest<NotebookEditorRequest>([](const NotebookEditorRequest& request) -> std::shared_ptr<UIViewController> {
    auto editor = std::make_shared<AddFileViewController>();
    if (!request.fileCid.empty()) {
      NoteFileInfo key;
      key.fileCid = request.fileCid;
      NoteSqlite store;
      store.selectNoteFileInfo(key);
      if (!store.noteFileArray().empty()) editor->configureFileViewController(store.noteFileArray().front());
    }
    return editor;
  });
}

std::shared_ptr<AddFileViewController> AddFileViewController::self() {
  return std::static_pointer_cast<AddFileViewController>(sharedController());
}

void AddFileViewController::configureFileViewController(const std::shared_ptr<NoteFileInfo>& notebook) {
  fileInfo_ = notebook;
  open_ = notebook ? notebook->open : 0;
}

void AddFileViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const auto weak = std::weak_ptr<AddFileViewController>(self());
  titleBar_ = NoteScreenChrome::titleBar(area.size.width, fileInfo_ ? kRenameTitle : kNewTitle);
  titleBar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto editor = weak.lock()) editor->backBtnAction();
  }));
  saveButton_ = NoteScreenChrome::textButton(kSaveTitle, area.size.width, [weak] {
    if (auto editor = weak.lock()) editor->saveBtnAction();
  });
  saveButton_->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateNormal);
  saveButton_->setTitleColor(UIColor::grayColor(), UIControlStateDisabled);
  saveButton_->setEnabled(fileInfo_ != nullptr);
  titleBar_->addSubview(saveButton_);
  root.addSubview(titleBar_);

  const double top = NoteScreenChrome::kBarHeight + 20;
  auto strip = std::make_shared<UIView>(CGRectMake(0, top, area.size.width, 60));
  strip->setBackgroundColor(UIColor::whiteColor());
  nameField_ = std::make_shared<UITextField>(CGRectMake(15, 0, area.size.width - 30, 60));
  nameField_->setFont(getDefaultFontWithSize(17));
  nameField_->setPlaceholder(kPlaceholder);
  if (fileInfo_) nameField_->setText(fileInfo_->fileName);
  nameField_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto editor = weak.lock()) editor->nameChanged();
  }, UIControlEventEditingChanged);
  strip->addSubview(nameField_);
  root.addSubview(strip);

  const CGFloat hairline = 1 / UIScreen::mainScreen().scale();
  scopeTable_ = std::make_shared<UITableView>(CGRectMake(0, top + 60 + 20, area.size.width, 2 * kRowHeight + hairline));
  scopeTable_->setScrollEnabled(false);
  scopeTable_->setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  scopeTable_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(sharedController()));
  scopeTable_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(sharedController()));
  auto closing = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, hairline));
  closing->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  scopeTable_->setTableFooterView(closing);
  root.addSubview(scopeTable_);

  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto editor = weak.lock()) editor->view()->endEditing(true);
  });
  tap->setCancelsTouchesInView(false);
  root.addGestureRecognizer(tap);

  if (fileInfo_ && fileInfo_->open == NoteFileInfo::kChosenFriends) loadMembers();
  else membersLoaded_ = true;
}

void AddFileViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  if (!fileInfo_ && !keyboardTaken_) {
    keyboardTaken_ = true;
    nameField_->becomeFirstResponder();
  }
}

void AddFileViewController::nameChanged() { saveButton_->setEnabled(!Strings::trimSpacesAndTabs(nameField_->text()).empty()); }

void AddFileViewController::loadMembers() {
  personInfos_.clear();
  const auto weak = std::weak_ptr<AddFileViewController>(self());
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string cid = fileInfo_->fileCid;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, cid] { return NoteApi::shareBookMember(uid, cid); },
      [weak](auto members) {
        auto editor = weak.lock();
        if (!editor) return;
        if (members) editor->personInfos_.insert(editor->personInfos_.end(), members->begin(), members->end());
        editor->membersLoaded_ = true;
      });
}

std::shared_ptr<UITableViewCell> AddFileViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    auto title = std::make_shared<UILabel>(CGRectMake(15, 0, table.bounds().size.width - 70, kRowHeight));
    title->setNumberOfLines(2);
    title->setTag(kAddFileTitleTag);
    cell->contentView().addSubview(title);
    auto mark = std::make_shared<UIImageView>(CGRectMake(table.bounds().size.width - 40, (kRowHeight - 22) / 2, 22, 22));
    mark->setTag(kAddFileMarkTag);
    cell->contentView().addSubview(mark);
  }
  const int32_t scope = indexPath.row == 0 ? NoteFileInfo::kPrivate : NoteFileInfo::kAllFriends;
  if (auto* title = dynamic_cast<UILabel*>(cell->contentView().viewWithTag(kAddFileTitleTag)))
    title->setAttributedText(addFileScopeTitle(indexPath.row == 0 ? kPrivateRow : kSharedRow));
  if (auto* mark = dynamic_cast<UIImageView*>(cell->contentView().viewWithTag(kAddFileMarkTag)))
    mark->setImage(UIImage::imageNamed(open_ == scope ? kSelectedImage : kUnselectedImage));
  return cell;
}

void AddFileViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  chooseScope(indexPath.row == 0 ? NoteFileInfo::kPrivate : NoteFileInfo::kAllFriends);
}

void AddFileViewController::chooseScope(int32_t scope) {
  open_ = scope;
  if (scopeTable_) scopeTable_->reloadData();
}

void AddFileViewController::backBtnAction() {
  view()->endEditing(true);
  NoteScreenChrome::pop(*this);
}

double AddFileViewController::sortForNewNotebook() {
  NoteSqlite store;
  store.selectNoteFileInfoList();
  std::vector<std::shared_ptr<NoteFileInfo>> notebooks = store.noteFileArray();
  if (notebooks.empty()) return kFirstSort;
  const auto ordered = NoteTool::getSortNoteBooks(notebooks);
  return (ordered.front()->sort + 1) * 0.5;
}

void AddFileViewController::saveBtnAction() {
  view()->endEditing(true);
  const std::string name = addFileTrimmedName(nameField_->text());
  NoteFileInfo key;
  key.fileName = name;
  NoteSqlite store;
  store.selectNoteFileInfo(key);
  bool taken = false;
  for (const auto& found : store.noteFileArray()) taken = taken || found->fileName == name;
  if (taken && !(fileInfo_ && addFileTrimmedName(fileInfo_->fileName) == name)) {
    duplicateAlert_ = UIAlertView::create(kDuplicateTitle, kDuplicateMessage,
                                          std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                          std::string(kDuplicateButton));
    duplicateAlert_->show();
    return;
  }
  if (fileInfo_) {
    fileInfo_->fileName = name;
    fileInfo_->open = open_;
    fileInfo_->state = 1;
    NoteSqlite().updateNoteFileInfo(*fileInfo_);
    upload(fileInfo_);
  } else {
    auto made = std::make_shared<NoteFileInfo>();
    made->fileName = name;
    made->state = 1;
    made->open = open_;
    made->fileCid = NoteTool::createUUID();
    made->sort = sortForNewNotebook();
    NoteSqlite().insertNoteFileInfo(*made);
    upload(made);
  }
  finish();
}

void AddFileViewController::upload(const std::shared_ptr<NoteFileInfo>& notebook) {
  if (personInfos_.empty() || notebook->open != NoteFileInfo::kChosenFriends) {
    NoteSyncManage::sharedManage().async_uploadNoteBook(notebook->fileCid);
    return;
  }
  notebook->time = static_cast<int64_t>(std::llround(Clock::nowSeconds() * 1000.0));
  NoteSqlite().updateNoteFileInfo(*notebook);
  std::string touids;
  for (const auto& person : personInfos_) touids += person->uid + ",";
  const std::string uid = BaseUserConfigInfo::getUserUID();
  auto copy = notebook->copy();
  // On the synchronisation's own queue: the notebook first, then its members.
  NoteSyncManage::sharedManage().queue().async([copy, uid, touids] {
    NoteSyncManage::sharedManage().uploadNoteBook(*copy);
    NoteApi::shareBookToMember(uid, copy->fileCid, touids);
  });
}

void AddFileViewController::finish() {
  if (auto delegate = delegate_.lock()) delegate->didSaveBtnActionWithSaveData(Json());
  NoteScreenChrome::pop(*this);
}

void AddFileViewController::clickedButtonAtIndex(UIAlertView& alert, long) {
  if (&alert == duplicateAlert_.get()) duplicateAlert_.reset();
}
