#include "app/resource/screens/ResMainSelectViewController.h"

#include <algorithm>

#include "app/widgets/AccountForm.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/widgets/AssetPicker/AssetPickerResources.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableViewCell.h"

namespace res_select_detail {

bool isFolder(const QMResInfo& res) { return res.cateIdStr == QMResInfo::kCateUserFolder; }

bool isOffered(const QMResInfo& res) {
  return res.cateIdStr == QMResInfo::kCateJournal || res.cateIdStr == QMResInfo::kCateSpecialTopic || isFolder(res);
}

bool sameResource(const QMResInfo& a, const QMResInfo& b) {
  return a.cateIdStr == b.cateIdStr && a.resUID == b.resUID;
}

}  // namespace res_select_detail

// One resource of the picker: its select mark at the left, its picture and title.
class ResSelectCell : public UITableViewCell {
 public:
  ResSelectCell(const std::string& identifier, std::weak_ptr<ResSelectLevelController> level)
      : UITableViewCell(UITableViewCellStyleDefault, identifier), level_(std::move(level)) {
    setSelectionStyle(UITableViewCellSelectionStyleNone);
    mark_ = UIButton::buttonWithType(UIButtonTypeCustom);
    mark_->setImage(AssetPickerResources::image("AssetsPickerUnChecked.png"), UIControlStateNormal);
    mark_->setImage(AssetPickerResources::image("AssetsPickerChecked.png"), UIControlStateSelected);
    mark_->addTarget([this](UIControl&, UIEvent*) {
      if (auto level = level_.lock(); level && res_) level->toggle(res_);
    }, UIControlEventTouchUpInside, this);
    contentView().addSubview(mark_);
    logo_ = std::make_shared<UIImageView>(CGRectZero);
    logo_->layer().setCornerRadius(3);
    logo_->layer().setMasksToBounds(true);
    contentView().addSubview(logo_);
    title_ = std::make_shared<UILabel>(CGRectZero);
    title_->setFont(UIFont::systemFontOfSize(15));
    title_->setTextColor(UIColor::colorWithWhite(0.2));
    title_->setNumberOfLines(2);
    contentView().addSubview(title_);
  }

  void bind(const std::shared_ptr<QMResInfo>& res, bool selected) {
    res_ = res;
    const bool folder = res_select_detail::isFolder(*res);
    title_->setText(QMResParser::titelForSiteInRes(*res).value_or(""));
    logo_->setImage(UIImage::imageNamed(folder ? "res_folder_logo.png"
                                               : res->cateIdStr == QMResInfo::kCateJournal ? "item_web_qikan.png"
                                                                                           : "item_web_app.png"));
    mark_->setSelected(selected);
    setAccessoryType(folder ? UITableViewCellAccessoryDisclosureIndicator : UITableViewCellAccessoryNone);
    setNeedsLayout();
  }

  void layoutSubviews() override {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView().bounds().size;
    mark_->setFrame(CGRectMake(0, 0, 44, size.height));
    const bool journal = res_ && res_->cateIdStr == QMResInfo::kCateJournal;
    const CGSize logo = CGSizeMake(journal ? 32 : 36, journal ? 44 : 36);
    logo_->setFrame(CGRectMake(46, (size.height - logo.height) / 2, logo.width, logo.height));
    title_->setFrame(CGRectMake(94, 0, size.width - 104, size.height));
  }

 private:
  std::weak_ptr<ResSelectLevelController> level_;
  std::shared_ptr<QMResInfo> res_;
  std::shared_ptr<UIButton> mark_;
  std::shared_ptr<UIImageView> logo_;
  std::shared_ptr<UILabel> title_;
};

// --- a level ---

std::shared_ptr<ResSelectLevelController> ResSelectLevelController::level() {
  return std::static_pointer_cast<ResSelectLevelController>(sharedController());
}

void ResSelectLevelController::viewDidLoad() {
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  std::weak_ptr<ResSelectLevelController> weak = level();
  auto bar = AccountTitleBar::make(bounds.size.width, levelTitle(), [weak] {
    if (auto level = weak.lock()) level->goBack();
  });
  confirmBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  confirmBtn_->setFrame(CGRectMake(bounds.size.width - 10 - 65, AccountTitleBar::buttonTop(), 65, 25));
  confirmBtn_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  confirmBtn_->titleLabel()->setFont(UIFont::systemFontOfSize(15));
  confirmBtn_->setTitleColor(UIColor::colorWithRed(0, 0.612, 0.984), UIControlStateNormal);
  confirmBtn_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  confirmBtn_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto level = weak.lock()) level->confirm();
  }, UIControlEventTouchUpInside, this);
  bar->addSubview(confirmBtn_);
  root.addSubview(bar);

  const CGFloat top = AccountTitleBar::height();
  table_ = std::make_shared<UITableView>(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setSeparatorColor(UIColor::colorWithWhite(0.8));
  table_->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
  table_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(level()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(level()));
  root.addSubview(table_);
  loadRows();
  refreshConfirmButton();
}

void ResSelectLevelController::refreshConfirmButton() {
  if (!confirmBtn_) return;
  const int64_t count = getTotalResCountSelectedByUser();
  confirmBtn_->setTitle(stringWithFormat(kConfirmFormat, std::to_string(count)), UIControlStateNormal);
  confirmBtn_->setEnabled(count > 0);
}

void ResSelectLevelController::toggle(const std::shared_ptr<QMResInfo>& res) {
  didTriggerSelectEventWithDataInfo(res, !checkSelectStatusWithDataInfo(res));
  if (table_) table_->reloadData();
  refreshConfirmButton();
}

void ResSelectLevelController::openFolder(const std::shared_ptr<QMResInfo>& res) {
  auto folder = QMResParser::realUserFolderInfoWithInfo(*res);
  if (!folder) return;
  auto next = std::make_shared<ResInFolderSelectViewController>();
  next->setFolderInfo(folder);
  next->setDataSource(std::static_pointer_cast<ResInFolderSelectViewDataSource>(level()));
  next->setDelegate(std::static_pointer_cast<ResInFolderSelectViewDelegate>(level()));
  next->setHidesBottomBarWhenPushed(true);
  if (auto* nav = navigationController()) nav->pushViewController(next, true);
}

void ResSelectLevelController::goBack() { accountLeaveScreen(*this); }

int64_t ResSelectLevelController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(arrListdata_.size());
}

std::shared_ptr<UITableViewCell> ResSelectLevelController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  const auto& res = arrListdata_.at(static_cast<size_t>(path.row));
  const std::string kind = res_select_detail::isFolder(*res) ? "folder"
                           : res->cateIdStr == QMResInfo::kCateGroup ? "group"
                                                                     : "res";
  const std::string identifier = "cellIdentifier" + kind;
  auto cell = std::dynamic_pointer_cast<ResSelectCell>(table.dequeueReusableCellWithIdentifier(identifier));
  if (!cell) cell = std::make_shared<ResSelectCell>(identifier, level());
  cell->bind(res, checkSelectStatusWithDataInfo(res));
  return cell;
}

std::optional<CGFloat> ResSelectLevelController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  const size_t row = static_cast<size_t>(path.row);
  return row < arrListdata_.size() && res_select_detail::isFolder(*arrListdata_[row]) ? 55 : 65;
}

void ResSelectLevelController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const size_t row = static_cast<size_t>(path.row);
  if (row >= arrListdata_.size()) return;
  const auto res = arrListdata_[row];
  if (res_select_detail::isFolder(*res)) openFolder(res);
  else toggle(res);
}

// --- the root ---

ResMainSelectViewController::~ResMainSelectViewController() = default;

void ResMainSelectViewController::initDataFromDb() {
  arrAllResList_.clear();
  arrSelectedData_.clear();
  for (const auto& res : rssSqlite().allResInforForCurrentUser()) {
    if (!res || !res_select_detail::isOffered(*res)) continue;
    arrAllResList_.push_back(res);
    const bool byDefault = std::any_of(arrDefaultSelected_.begin(), arrDefaultSelected_.end(), [&res](const auto& d) {
      return d && res_select_detail::sameResource(*d, *res);
    });
    if (byDefault) arrSelectedData_.push_back(res);
  }
  arrListdata_ = getResInFolderWithFolderID(-1);
  if (listTableView()) listTableView()->reloadData();
}

std::vector<std::shared_ptr<QMResInfo>> ResMainSelectViewController::getResInFolderWithFolderID(int64_t folderID) {
  std::vector<std::shared_ptr<QMResInfo>> rows;
  for (const auto& res : arrAllResList_)
    if (res->parentFid == folderID) rows.push_back(res);
  return rows;
}

int64_t ResMainSelectViewController::getTotalResCountSelectedByUser() {
  return static_cast<int64_t>(arrSelectedData_.size());
}

bool ResMainSelectViewController::checkSelectStatusWithDataInfo(const std::shared_ptr<QMResInfo>& res) {
  return std::find(arrSelectedData_.begin(), arrSelectedData_.end(), res) != arrSelectedData_.end();
}

void ResMainSelectViewController::didTriggerSelectEventWithDataInfo(const std::shared_ptr<QMResInfo>& res,
                                                                    bool selected) {
  std::erase(arrSelectedData_, res);
  if (selected) arrSelectedData_.push_back(res);
}

void ResMainSelectViewController::confirm() {
  auto self = level();  // the opener may drop the picker while it is told
  if (auto delegate = delegate_.lock()) delegate->didTriggerSelectConfirmEventWithArrData(arrSelectedData_);
  UINavigationController* nav = navigationController();
  if (!nav || nav->topViewController() == this) {
    goBack();
    return;
  }
  // Confirmed on a folder level: back to the screen below the root picker.
  const auto stack = nav->viewControllers();
  auto at = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
  if (at == stack.begin() || at == stack.end()) nav->popToRootViewControllerAnimated(true);
  else nav->popToViewController((at - 1)->get(), true);
}

// --- a folder level ---

ResInFolderSelectViewController::~ResInFolderSelectViewController() = default;

std::string ResInFolderSelectViewController::levelTitle() const { return folderInfo_ ? folderInfo_->cfName : ""; }

void ResInFolderSelectViewController::loadRows() {
  arrListdata_ = folderInfo_ ? getResInFolderWithFolderID(folderInfo_->cfid) : std::vector<std::shared_ptr<QMResInfo>>();
  if (listTableView()) listTableView()->reloadData();
}

std::vector<std::shared_ptr<QMResInfo>> ResInFolderSelectViewController::getResInFolderWithFolderID(int64_t folderID) {
  auto source = dataSource_.lock();
  return source ? source->getResInFolderWithFolderID(folderID) : std::vector<std::shared_ptr<QMResInfo>>();
}

int64_t ResInFolderSelectViewController::getTotalResCountSelectedByUser() {
  auto source = dataSource_.lock();
  return source ? source->getTotalResCountSelectedByUser() : 0;
}

void ResInFolderSelectViewController::didTriggerSelectConfirmEvent() {
  if (auto delegate = delegate_.lock()) delegate->didTriggerSelectConfirmEvent();
}

bool ResInFolderSelectViewController::checkSelectStatusWithDataInfo(const std::shared_ptr<QMResInfo>& res) {
  auto delegate = delegate_.lock();
  return delegate && delegate->checkSelectStatusWithDataInfo(res);
}

void ResInFolderSelectViewController::didTriggerSelectEventWithDataInfo(const std::shared_ptr<QMResInfo>& res,
                                                                        bool selected) {
  if (auto delegate = delegate_.lock()) delegate->didTriggerSelectEventWithDataInfo(res, selected);
}
