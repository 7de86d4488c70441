#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/resource/data/records/ResSelectRequest.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

class FolderInfor;
class QMResInfo;
class UIButton;

// What a folder level asks the level that opened it: the rows of a folder and
// the number of resources chosen.
class ResInFolderSelectViewDataSource {
 public:
  virtual ~ResInFolderSelectViewDataSource() = default;
  virtual std::vector<std::shared_ptr<QMResInfo>> getResInFolderWithFolderID(int64_t folderID) = 0;
  virtual int64_t getTotalResCountSelectedByUser() = 0;
};

// What a folder level tells the level that opened it: the selection lives in the
// root, so every level reads and changes it through this.
class ResInFolderSelectViewDelegate {
 public:
  virtual ~ResInFolderSelectViewDelegate() = default;
  virtual void didTriggerSelectConfirmEvent() = 0;
  virtual bool checkSelectStatusWithDataInfo(const std::shared_ptr<QMResInfo>& res) = 0;
  virtual void didTriggerSelectEventWithDataInfo(const std::shared_ptr<QMResInfo>& res, bool selected) = 0;
};

// A level of the resource picker: the title bar with the back and confirm
// buttons, and a list of the level's resources, each with its select mark. A
// folder row opens the folder's level; any other row flips its selection. Both
// levels answer the folder level's questions, the root from its own selection, a
// folder level by asking the level above.
class ResSelectLevelController : public UIViewController,
                                 public UITableViewDataSource,
                                 public UITableViewDelegate,
                                 public ResInFolderSelectViewDataSource,
                                 public ResInFolderSelectViewDelegate {
 public:
  static constexpr const char* kConfirmFormat = "确认(%@)";

  const std::vector<std::shared_ptr<QMResInfo>>& arrListdata() const { return arrListdata_; }
  UITableView* listTableView() const { return table_.get(); }
  UIButton* confirmBtn() const { return confirmBtn_.get(); }

  void viewDidLoad() override;
  void refreshConfirmButton();
  // The row flips its selection (the root keeps it).
  void toggle(const std::shared_ptr<QMResInfo>& res);
  // A folder row's content: the folder's level.
  void openFolder(const std::shared_ptr<QMResInfo>& res);
  virtual void confirm() = 0;
  void goBack();

  int64_t numberOfRowsInSection(UITableView&, int64_t) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) override;

 protected:
  virtual std::string levelTitle() const = 0;
  virtual void loadRows() = 0;
  std::shared_ptr<ResSelectLevelController> level();

  std::vector<std::shared_ptr<QMResInfo>> arrListdata_;

 private:
  std::shared_ptr<UITableView> table_;
  std::shared_ptr<UIButton> confirmBtn_;
};

// The root of the resource picker: the user's special topics, journals and
// folders from the subscription store, the selection (the opener's defaults that
// are still stored first), and the confirmation to the opener.
class ResMainSelectViewController : public ResSelectLevelController {
 public:
  ~ResMainSelectViewController() override;

  void setDelegate(std::weak_ptr<ResMainSelectDelegate> delegate) { delegate_ = std::move(delegate); }
  void setArrDefaultSelected(std::vector<std::shared_ptr<QMResInfo>> list) { arrDefaultSelected_ = std::move(list); }
  const std::vector<std::shared_ptr<QMResInfo>>& arrAllResList() const { return arrAllResList_; }
  const std::vector<std::shared_ptr<QMResInfo>>& arrSelectedData() const { return arrSelectedData_; }

  // Every candidate from the store, the defaults selected, the top level's rows.
  void initDataFromDb();
  void confirm() override;

  std::vector<std::shared_ptr<QMResInfo>> getResInFolderWithFolderID(int64_t folderID) override;
  int64_t getTotalResCountSelectedByUser() override;
  void didTriggerSelectConfirmEvent() override { confirm(); }
  bool checkSelectStatusWithDataInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerSelectEventWithDataInfo(const std::shared_ptr<QMResInfo>& res, bool selected) override;

 protected:
  std::string levelTitle() const override { return "我的"; }
  void loadRows() override { initDataFromDb(); }

 private:
  std::weak_ptr<ResMainSelectDelegate> delegate_;
  std::vector<std::shared_ptr<QMResInfo>> arrDefaultSelected_;
  std::vector<std::shared_ptr<QMResInfo>> arrAllResList_;
  std::vector<std::shared_ptr<QMResInfo>> arrSelectedData_;
};

// One folder's level of the resource picker; it keeps no selection of its own.
class ResInFolderSelectViewController : public ResSelectLevelController {
 public:
  ~ResInFolderSelectViewController() override;

  void setFolderInfo(std::shared_ptr<FolderInfor> folder) { folderInfo_ = std::move(folder); }
  const std::shared_ptr<FolderInfor>& folderInfo() const { return folderInfo_; }
  void setDataSource(std::weak_ptr<ResInFolderSelectViewDataSource> source) { dataSource_ = std::move(source); }
  void setDelegate(std::weak_ptr<ResInFolderSelectViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void confirm() override { didTriggerSelectConfirmEvent(); }

  std::vector<std::shared_ptr<QMResInfo>> getResInFolderWithFolderID(int64_t folderID) override;
  int64_t getTotalResCountSelectedByUser() override;
  void didTriggerSelectConfirmEvent() override;
  bool checkSelectStatusWithDataInfo(const std::shared_ptr<QMResInfo>& res) override;
  void didTriggerSelectEventWithDataInfo(const std::shared_ptr<QMResInfo>& res, bool selected) override;

 protected:
  std::string levelTitle() const override;
  void loadRows() override;

 private:
  std::shared_ptr<FolderInfor> folderInfo_;
  std::weak_ptr<ResInFolderSelectViewDataSource> dataSource_;
  std::weak_ptr<ResInFolderSelectViewDelegate> delegate_;
};
