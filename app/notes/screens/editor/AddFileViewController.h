#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITableView.h"

class NoteFileInfo;
class PersonInfo;
class ToolbarWithTitle;
class UIButton;
class UITextField;

// Told of a completed save of the notebook editor, just before it closes.
class AddFileViewControllerDelegate {
 public:
  virtual ~AddFileViewControllerDelegate() = default;
  virtual void didSaveBtnActionWithSaveData(const Json& /*data*/) {}
};

// The notebook editor: a new notebook, or the name and sharing scope of one (the
// rows offer private and all friends; a notebook shared otherwise keeps its scope
// until a row is picked). It writes the notebook to the notes database and hands
// it to the synchronisation; a notebook shared with chosen friends sends its
// member list again after its own upload.
class AddFileViewController : public QMViewController,
                              public UITableViewDataSource,
                              public UITableViewDelegate,
                              public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "AddFileViewController";
  static constexpr const char* kNewTitle = "笔记文件夹";
  static constexpr const char* kRenameTitle = "重命名";
  static constexpr const char* kSaveTitle = "保存";
  static constexpr const char* kPlaceholder = "笔记文件夹名称";
  static constexpr const char* kDuplicateTitle = "提示";
  static constexpr const char* kDuplicateMessage = "笔记本名重复，请重新命名";
  static constexpr const char* kDuplicateButton = "确定";
  static constexpr const char* kPrivateRow = "私有\n仅自己可见";
  static constexpr const char* kSharedRow = "共享\n所有好友可见";
  static constexpr const char* kSelectedImage = "create_group_option_selected.png";
  static constexpr const char* kUnselectedImage = "create_group_option_unselect.png";
  static constexpr const char* kCellId = "addFileScopeCell";
  static constexpr double kRowHeight = 60;
  static constexpr double kFirstSort = 2.0;

  AddFileViewController();
  ~AddFileViewController() override;
  // The maker for `NotebookEditorRequest`: fileCid names the notebook to change,
  // none makes a new one.
  static void install();

  void configureFileViewController(const std::shared_ptr<NoteFileInfo>& notebook);
  void setDelegate(std::weak_ptr<AddFileViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void saveBtnAction();
  void backBtnAction();
  void chooseScope(int32_t scope);
  // The `sort` of a new notebook: 2 without live notebooks, else half of the first one's plus one.
  static double sortForNewNotebook();

  const std::shared_ptr<NoteFileInfo>& fileInfo() const { return fileInfo_; }
  int32_t pendingScope() const { return open_; }
  const std::vector<std::shared_ptr<PersonInfo>>& personInfos() const { return personInfos_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIButton& saveButton() const { return *saveButton_; }
  UITextField& nameField() const { return *nameField_; }
  UITableView& scopeTable() const { return *scopeTable_; }
  UIAlertView* duplicateAlert() const { return duplicateAlert_.get(); }
  // Whether the member list has come (or its fetch ended).
  bool membersLoaded() const { return membersLoaded_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return 2; }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::shared_ptr<AddFileViewController> self();
  void nameChanged();
  void loadMembers();
  void upload(const std::shared_ptr<NoteFileInfo>& notebook);
  void finish();

  std::shared_ptr<NoteFileInfo> fileInfo_;
  int32_t open_ = 0;
  std::vector<std::shared_ptr<PersonInfo>> personInfos_;
  bool membersLoaded_ = false;
  bool keyboardTaken_ = false;
  std::weak_ptr<AddFileViewControllerDelegate> delegate_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> saveButton_;
  std::shared_ptr<UITextField> nameField_;
  std::shared_ptr<UITableView> scopeTable_;
  std::shared_ptr<UIAlertView> duplicateAlert_;
};
