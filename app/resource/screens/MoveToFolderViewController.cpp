/*
 * Shows one level of the user's folder tree per screen and stacks a further picker for each folder
 * entered. Each appearance rereads the store into two lists, the rows of this level and the
 * folders of the whole tree, and row kinds are worked out from both. A kind decides the row's
 * looks and whether a tap on it chooses or its button descends. Every deeper picker has the one
 * above as its delegate, so a choice climbs level by level to the opener, and only the top level
 * then pops the stack. List parent id -1 marks that top level, so it must be set before the screen
 * appears.
 */
#include "app/resource/screens/MoveToFolderViewController.h"

#include <algorithm>

#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/screens/CreateFolderViewController.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/webapp/screens/FunctionAccessGate.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace move_to_folder_detail {

const UIColor& darkTitle() {
  static const UIColor color = UIColor::colorWithWhite(0.2);
  return color;
}

const UIColor& blueTitle() {
  static const UIColor color = UIColor::colorWithRed(0, 0.612, 0.984);
  return color;
}

// User folders are kept as resources too; only the category id tells them apart.
bool isFolder(const QMResInfo& res) { return res.cateIdStr == QMResInfo::kCateUserFolder; }

// Yields nothing for a plain resource or a folder record that cannot be parsed. An empty optional
// equals no id, not even -1, so such an item never matches a row in belongsToMovedData.
std::optional<int64_t> folderIdOf(const QMResInfo& res) {
  if (!isFolder(res)) return std::nullopt;
  auto folder = QMResParser::realUserFolderInfoWithInfo(res);
  return folder ? std::optional<int64_t>(folder->cfid) : std::nullopt;
}

}  // namespace move_to_folder_detail

// --- the row ---

MoveToFolderViewCell::MoveToFolderViewCell(int64_t cellType, const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), cellType_(cellType) {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  setBackgroundColor(UIColor::whiteColor());
  icon_ = std::make_shared<UIImageView>(UIImage::imageNamed(kFolderIcon));
  contentView().addSubview(icon_);
  title_ = std::make_shared<UILabel>(CGRectZero);
  title_->setNumberOfLines(2);
  title_->setFont(UIFont::systemFontOfSize(15));
  title_->setBackgroundColor(UIColor::clearColor());
  contentView().addSubview(title_);
  into_ = UIButton::buttonWithType(UIButtonTypeCustom);
  into_->setTitle(std::string(kIntoTitle), UIControlStateNormal);
  into_->setTitleColor(move_to_folder_detail::blueTitle(), UIControlStateNormal);
  into_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  // The folder is read at tap time, not captured, so a reused cell reports the one it was last
  // bound to. Without a live delegate or a bound folder the tap does nothing.
  into_->addTarget([this](UIControl&, UIEvent*) {
    if (auto delegate = delegate_.lock(); delegate && dataInfo_) delegate->didTriggerIntoEventWithData(dataInfo_);
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(into_);
  arrow_ = std::make_shared<UIImageView>(UIImage::imageNamed(kArrowImage));
  contentView().addSubview(arrow_);
}

// Sets the text, colour and visibility of every part on each call, because a dequeued cell still
// carries the state of its previous row. The new layout is requested since the title's width
// depends on the kind. A null folder leaves the title blank.
void MoveToFolderViewCell::bindDataToCellWithInfo(std::shared_ptr<FolderInfor> folder, int64_t cellType) {
  dataInfo_ = std::move(folder);
  cellType_ = cellType;
  title_->setText(dataInfo_ ? dataInfo_->cfName : "");
  title_->setTextColor(kindIsDark(cellType_) ? move_to_folder_detail::darkTitle() : UIColor::lightGrayColor());
  icon_->setHidden(!kindHasIcon(cellType_));
  into_->setHidden(!kindCanEnter(cellType_));
  arrow_->setHidden(!kindCanEnter(cellType_));
  setNeedsLayout();
}

// The title takes what the icon and the button leave. At width 320, a row of kind 0 has its title
// from x 58 with width 320 - 58 - 84 = 178; kind 3, with neither, starts at 12 and gets 298. The
// constants 10, 14 and 60 are shared by the arrow, the button and the right margin, so change them
// together.
void MoveToFolderViewCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  icon_->setFrame(CGRectMake(12, (size.height - 36) / 2, 36, 36));
  arrow_->setFrame(CGRectMake(size.width - 10 - 14, (size.height - 14) / 2, 14, 14));
  into_->setFrame(CGRectMake(size.width - 10 - 14 - 60, 0, 60, size.height));
  const CGFloat left = kindHasIcon(cellType_) ? 58 : 12;
  const CGFloat right = kindCanEnter(cellType_) ? 10 + 14 + 60 : 10;
  title_->setFrame(CGRectMake(left, (size.height - 40) / 2, size.width - left - right, 40));
}

// --- the picker ---

MoveToFolderViewController::MoveToFolderViewController(Data dataInfo, int64_t eventType)
    : dataInfo_(std::move(dataInfo)), eventType_(eventType == 1 ? 1 : 0) {
  // Any event type other than 1 has been turned into 0 by now. A new subscription has no present
  // place, so resParentID_ stays -1 for type 1, and kindOfRow does not consult it there.
  if (eventType_ != 0) return;
  // Where the moved data is now: its folders are no destination.
  if (auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_); res && *res) {
    resParentID_ = (*res)->parentFid;
  } else if (auto* list = std::get_if<std::vector<std::shared_ptr<QMResInfo>>>(&dataInfo_)) {
    // The first folder in the list settles the parent; without one, the last non-null item does.
    // For a file in 3, a folder in 5 and a file in 7 the result is 5.
    for (const auto& item : *list) {
      if (!item) continue;
      resParentID_ = item->parentFid;
      if (move_to_folder_detail::isFolder(*item)) break;
    }
  }
}

MoveToFolderViewController::~MoveToFolderViewController() = default;

std::shared_ptr<MoveToFolderViewController> MoveToFolderViewController::self() {
  return std::static_pointer_cast<MoveToFolderViewController>(sharedController());
}

void MoveToFolderViewController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const CGRect bounds = root.bounds();
  // The bar and button closures hold the picker weakly: the picker owns its view, so a strong
  // capture would keep both alive in a cycle.
  std::weak_ptr<MoveToFolderViewController> weak = self();
  auto bar = AccountTitleBar::make(bounds.size.width, eventType_ == 1 ? "订阅到\"我的\"" : "移动到", [weak] {
    if (auto picker = weak.lock()) picker->goBack();
  });
  createFolderBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  createFolderBtn_->setFrame(CGRectMake(bounds.size.width - 50, AccountTitleBar::buttonTop(), 50, 25));
  createFolderBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  createFolderBtn_->setBackgroundColor(UIColor::clearColor());
  createFolderBtn_->setImage(UIImage::imageNamed(kNewFolderImage), UIControlStateNormal);
  createFolderBtn_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto picker = weak.lock()) picker->createNewFolder();
  }, UIControlEventTouchUpInside, this);
  bar->addSubview(createFolderBtn_);
  root.addSubview(bar);

  const CGFloat top = AccountTitleBar::height();
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setSeparatorColor(UIColor::colorWithWhite(0.851));
  table_->setSeparatorInset(UIEdgeInsets{0, 10, 0, 10});
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);

  // Added last so that it lies above the table; it starts transparent and ignores touches, which
  // lets the rows beneath receive them.
  messageView_ = MessageView::create(bounds);
  messageView_->setAlpha(0);
  messageView_->setUserInteractionEnabled(false);
  root.addSubview(messageView_);
}

// Reloading on each appearance, not once at load, makes a folder created on the pushed screen show
// up on return.
void MoveToFolderViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  loadFolders();
}

// Puts the level's own folder in row 0 and its direct children after it, in store order. Browsing
// 7 with the store giving 9 (parent 7), 7 (parent -1) and 12 (parent 9), the rows become 7, 9; 12
// is kept only in the full list, where it lets row 9 be entered. kindOfRow relies on row 0 being
// the level itself.
void MoveToFolderViewController::loadFolders() {
  arrListdata_.clear();
  arrAllFolderList_.clear();
  // The root is not taken from the store, so a row is made up for it, with -1 as both its id and
  // the parent id its children carry.
  if (listParentID_ == -1) {
    auto top = std::make_shared<FolderInfor>();
    top->cfOwner = BaseUserConfigInfo::getUserUID();
    top->cfName = kTopName;
    top->cfid = -1;
    arrListdata_.push_back(top);
  }
  for (const auto& res : rssSqlite().allFolderInforForCurrentUser()) {
    auto folder = res ? QMResParser::realUserFolderInfoWithInfo(*res) : nullptr;
    if (!folder) continue;
    if (folder->parentFid == listParentID_) {
      arrListdata_.push_back(folder);
    } else if (listParentID_ != -1 && folder->cfid == listParentID_) {
      // The folder being browsed heads its own list.
      arrListdata_.insert(arrListdata_.begin(), folder);
    }
    arrAllFolderList_.push_back(folder);
  }
  // The table does not exist before viewDidLoad, so an earlier call only fills the lists.
  if (table_) table_->reloadData();
}

// Searches the full list, since the children of a row are not among the rows of the level shown.
bool MoveToFolderViewController::hasSubFolders(int64_t cfid) const {
  return std::any_of(arrAllFolderList_.begin(), arrAllFolderList_.end(),
                     [cfid](const auto& folder) { return folder->parentFid == cfid; });
}

bool MoveToFolderViewController::belongsToMovedData(int64_t cfid) const {
  namespace d = move_to_folder_detail;
  if (auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&dataInfo_); res && *res)
    return d::folderIdOf(**res) == cfid;
  if (auto* list = std::get_if<std::vector<std::shared_ptr<QMResInfo>>>(&dataInfo_)) {
    return std::any_of(list->begin(), list->end(),
                       [cfid](const auto& item) { return item && d::folderIdOf(*item) == cfid; });
  }
  return false;
}

// An index past the end gives kind 4, which can be neither chosen nor entered. For type 1 no row
// is barred.
int64_t MoveToFolderViewController::kindOfRow(size_t index) const {
  if (index >= arrListdata_.size()) return 4;
  const int64_t cfid = arrListdata_[index]->cfid;
  if (eventType_ == 1) {
    if (index == 0) return 3;
    return hasSubFolders(cfid) ? 0 : 1;
  }
  // Row 0 is the level being browsed: choosing it means "put it here", which is pointless when the
  // data already lies here, hence the grey kind 4.
  if (index == 0) return cfid == resParentID_ ? 4 : 3;
  // The present parent cannot be chosen, yet stays enterable when it has subfolders, because those
  // may be valid destinations.
  if (cfid == resParentID_) return hasSubFolders(cfid) ? 5 : 2;
  // A folder being moved is grey and has no enter button even if it has subfolders. That closes
  // its whole branch, so a folder cannot be moved into itself or its own descendants.
  if (belongsToMovedData(cfid)) return 2;
  return hasSubFolders(cfid) ? 0 : 1;
}

// --- choosing ---

void MoveToFolderViewController::moveToFolderWithDataInfo(int64_t parentFid) {
  auto next = std::make_shared<MoveToFolderViewController>(dataInfo_, eventType_);
  next->resParentID_ = resParentID_;
  next->setListParentID(parentFid);
  next->setDelegate(std::static_pointer_cast<MoveToFolderViewDelegate>(self()));
  next->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void MoveToFolderViewController::moveDataToDestinationFid(int64_t fid) {
  auto self = this->self();  // the opener may drop the picker while it is told
  // On a deeper level this call runs the same method of the picker above, and so on up to the
  // opener. The pop therefore happens inside this call, before the deeper levels return at the
  // next check.
  if (auto delegate = delegate_.lock()) delegate->moveToFolderViewDidTriggerMoveEventWithParentFid(*this, fid);
  if (listParentID_ != -1) return;
  UINavigationController* nav = navigationController();
  // Popping is skipped when a screen other than a picker is on top, for example if the opener has
  // already navigated away while being told.
  if (!nav || !dynamic_cast<MoveToFolderViewController*>(nav->topViewController())) return;
  // Back to the screen below the first picker of the stack: every level closes.
  const auto stack = nav->viewControllers();
  for (size_t i = 0; i < stack.size(); ++i) {
    if (!std::dynamic_pointer_cast<MoveToFolderViewController>(stack[i])) continue;
    // With the stack root, A, picker, picker the first picker is at 2, so A is shown again. A
    // picker at 0 has no screen below it, so the stack goes back to its root.
    if (i == 0) nav->popToRootViewControllerAnimated(true);
    else nav->popToViewController(stack[i - 1].get(), true);
    return;
  }
}

void MoveToFolderViewController::moveToFolderViewDidTriggerMoveEventWithParentFid(MoveToFolderViewController&,
                                                                                  int64_t fid) {
  moveDataToDestinationFid(fid);
}

// Passed up unchanged through each level to the opener; the rows here are not touched, as the next
// appearance reloads them.
void MoveToFolderViewController::didTriggerCreateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (auto delegate = delegate_.lock()) delegate->didTriggerCreateNewFolderEventWithObject(folder);
}

void MoveToFolderViewController::didTriggerUpdateNewFolderEventWithObject(const std::shared_ptr<QMResInfo>& folder) {
  if (auto delegate = delegate_.lock()) delegate->didTriggerUpdateNewFolderEventWithObject(folder);
}

void MoveToFolderViewController::didTriggerIntoEventWithData(const std::shared_ptr<FolderInfor>& folder) {
  if (folder) moveToFolderWithDataInfo(folder->cfid);
}

// The delegate hears of the cancel before the screen leaves. Pickers do not override that call, so
// a cancel on a deeper level is not relayed to the opener.
void MoveToFolderViewController::goBack() {
  if (auto delegate = delegate_.lock()) delegate->moveToFolderViewDidTriggerCancelEventWithMsg(*this, "");
  accountLeaveScreen(*this);
}

// Logged out, a login request is posted and no screen is pushed. Otherwise the new folder's parent
// is the level being browsed, -1 at the top.
void MoveToFolderViewController::createNewFolder() {
  if (!FunctionAccessGate::isLoggedIn()) {
    FunctionAccessGate::postLoginRequest(0);
    return;
  }
  auto create = std::make_shared<CreateFolderViewController>();
  create->setDelegate(std::static_pointer_cast<CreateFolderViewDelegate>(self()));
  create->setResParentID(listParentID_);
  create->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(create, true);
}

// --- the list ---

int64_t MoveToFolderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrListdata_.size());
}

std::shared_ptr<UITableViewCell> MoveToFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  const size_t index = static_cast<size_t>(path.row);
  const int64_t kind = kindOfRow(index);
  // The kind is part of the identifier, so a cell is reused only for rows of its own kind.
  const std::string identifier = "folderCell" + std::to_string(kind);
  auto cell = std::dynamic_pointer_cast<MoveToFolderViewCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<MoveToFolderViewCell>(kind, identifier);
  cell->setDelegate(std::static_pointer_cast<MoveToFolderViewCellDelegate>(self()));
  cell->bindDataToCellWithInfo(arrListdata_.at(index), kind);
  return cell;
}

void MoveToFolderViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const size_t index = static_cast<size_t>(path.row);
  if (index >= arrListdata_.size()) return;
  // The id is recorded even for a grey row; only a dark one goes on to trigger the move. Tapping a
  // row never descends, which is left to the button.
  currSelectedFid_ = arrListdata_[index]->cfid;
  if (MoveToFolderViewCell::kindIsDark(kindOfRow(index))) moveDataToDestinationFid(currSelectedFid_);
}
