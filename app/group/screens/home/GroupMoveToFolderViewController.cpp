#include "app/group/screens/home/GroupMoveToFolderViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace {

constexpr const char* kMoveFolderCellId = "moveFolderCell";

}  // namespace

GroupMoveToFolderViewController::GroupMoveToFolderViewController(std::shared_ptr<GroupInfo> dataInfo,
                                                                 int64_t eventType)
    : dataInfo_(std::move(dataInfo)), eventType_(eventType) {}

GroupMoveToFolderViewController::~GroupMoveToFolderViewController() = default;

void GroupMoveToFolderViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const auto weak = std::weak_ptr<GroupMoveToFolderViewController>(
      std::static_pointer_cast<GroupMoveToFolderViewController>(sharedController()));

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, GroupScreenChrome::kBarHeight));
  toolbar_->setTitle(kTitle);
  toolbar_->addSubview(GroupScreenChrome::backButton([weak] {
    auto picker = weak.lock();
    if (!picker) return;
    if (auto delegate = picker->delegate_.lock()) delegate->didTriggerCancelEvent(*picker);
    GroupScreenChrome::close(*picker);
  }));
  root.addSubview(toolbar_);

  table_ = GroupScreenChrome::groupTable(
      *this, CGRectMake(0, GroupScreenChrome::kBarHeight, area.size.width, area.size.height - GroupScreenChrome::kBarHeight),
      UIEdgeInsetsMake(0, 10, 0, 10));
  table_->setBackgroundColor(UIColor::clearColor());
  root.addSubview(table_);
}

void GroupMoveToFolderViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  auto source = dataSource_.lock();
  if (!source) return;
  rows_.clear();
  auto top = std::make_shared<GroupFolderInfo>();
  top->groupFolderId = "0";
  top->groupFolderName = kTopLevelName;
  rows_.push_back(std::move(top));
  for (const auto& folder : source->folderListForGroupMoveToEvent())
    if (folder) rows_.push_back(folder);
  table_->reloadData();
}

std::shared_ptr<UITableViewCell> GroupMoveToFolderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(kMoveFolderCellId);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kMoveFolderCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
    cell->setBackgroundColor(UIColor::whiteColor());
    cell->textLabel()->setFont(getDefaultFontWithSize(15));
    cell->textLabel()->setTextColor(UIColor::colorWithRGB255(51, 51, 51));
  }
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_.size()) return cell;
  const GroupFolderInfo& folder = *rows_[row];
  cell->textLabel()->setText(folder.groupFolderName);
  cell->imageView()->setImage(folder.groupFolderId == "0" ? nullptr : UIImage::imageNamed(kFolderIcon));
  return cell;
}

void GroupMoveToFolderViewController::didSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= rows_.size()) return;
  chosenFolderId_ = Strings::integerValue(rows_[row]->groupFolderId);
  auto keep = sharedController();
  if (auto delegate = delegate_.lock()) delegate->didTriggerMoveEventWithParentFid(*this, chosenFolderId_);
  GroupScreenChrome::close(*this);
}
