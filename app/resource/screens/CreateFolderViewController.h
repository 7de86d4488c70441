/*
 * Holds the state and declares the handlers of a screen that sends one folder name to a service.
 * The setters only store what they are given, so a value set later redraws nothing by itself. With
 * no setter called, the defaults describe a new subscription folder at the top level.
 * `folderType_` and `isEditeStatus_` together tell four jobs apart, one for each service path
 * below.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/resource/data/records/MoveToFolderRequest.h"
#include "platform/core/Json.h"
#include "platform/ui/UIViewController.h"

// These declarations are enough here because the class only keeps shared pointers to the types and
// hands out raw ones; code that calls through those pointers must include the real headers.
class GroupFolderInfo;
class MessageView;
class QMResInfo;
class UITextField;

// Names a new folder or gives one a new name (`isEditeStatus`), in one signed
// request. A subscription folder (inside `resParentID`, -1 the top level; renamed:
// `resInfo`) goes to the subscription service, and the folder the reply describes
// to the delegate (and, when new, to "didCreateResSite"). A folder of groups
// (`folderType` 2; renamed: `groupFolderInfo`) goes to the group service, and the
// folder to "didCreateNewFolder" or "didUpdateNewFolder".
class CreateFolderViewController : public UIViewController {
 public:
  // One path for each pair of folder kind and mode: `folderType` 2 with `isEditeStatus` true, for
  // example, goes with `kGroupRenamePath`.
  static constexpr const char* kCreatePath = "/apis/subscribe/addCustomFolder.jspx";
  static constexpr const char* kRenamePath = "/apis/subscribe/updateCustomFolder.jspx";
  static constexpr const char* kGroupCreatePath = "/apis/circle_folder/addCircleFolder";
  static constexpr const char* kGroupRenamePath = "/apis/circle_folder/updateCircleFolder";
  static constexpr const char* kCreatedNotification = "didCreateResSite";
  static constexpr const char* kGroupFolderCreatedNotification = "didCreateNewFolder";
  static constexpr const char* kGroupFolderRenamedNotification = "didUpdateNewFolder";
  static constexpr const char* kGroupFolderFailedText = "操作失败";
  static constexpr const char* kEmptyNameText = "名称不能为空！";
  static constexpr const char* kWorkingText = "正在处理";
  static constexpr const char* kFailedText = "创建失败！";
  static constexpr const char* kPlaceholder = "输入文件夹名称";
  static constexpr double kTimeoutSeconds = 15;

  CreateFolderViewController();
  ~CreateFolderViewController() override;

  bool isEditeStatus() const { return isEditeStatus_; }
  void setIsEditeStatus(bool on) { isEditeStatus_ = on; }
  const std::shared_ptr<QMResInfo>& resInfo() const { return resInfo_; }
  void setResInfo(std::shared_ptr<QMResInfo> folder) { resInfo_ = std::move(folder); }
  int64_t folderType() const { return folderType_; }
  void setFolderType(int64_t type) { folderType_ = type; }
  const std::shared_ptr<GroupFolderInfo>& groupFolderInfo() const { return groupFolderInfo_; }
  void setGroupFolderInfo(std::shared_ptr<GroupFolderInfo> folder) { groupFolderInfo_ = std::move(folder); }
  int64_t resParentID() const { return resParentID_; }
  void setResParentID(int64_t id) { resParentID_ = id; }
  // The delegate is held weakly, so this screen does not keep it alive: it may be gone by the time
  // a reply arrives and has to be locked at each use.
  void setDelegate(std::weak_ptr<CreateFolderViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // The controller keeps ownership of the field and the message view; both pointers are null until
  // the views exist and must not outlive the controller.
  UITextField* nameField() const { return field_.get(); }
  MessageView* messageView() const { return messageView_.get(); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void triggerSaveEvent();
  void triggerGoBack();

 private:
  std::shared_ptr<CreateFolderViewController> self();
  std::string currentName() const;
  // Any type other than `kGroupFolder` counts as a subscription folder.
  bool isGroupFolder() const { return folderType_ == CreateFolderRequest::kGroupFolder; }
  // The name comes in with the reply because the text in the field may have changed since the
  // request was sent.
  void replyArrived(const Json& reply, const std::string& name);
  void groupFolderReplyArrived(const Json& reply, const std::string& name);

  int64_t folderType_ = CreateFolderRequest::kSubscriptionFolder;
  std::shared_ptr<GroupFolderInfo> groupFolderInfo_;
  bool isEditeStatus_ = false;
  std::shared_ptr<QMResInfo> resInfo_;
  int64_t resParentID_ = -1;
  std::weak_ptr<CreateFolderViewDelegate> delegate_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<MessageView> messageView_;
};
