/*
 * Declares the form screen, which is at the same time the delegate of its text field, camera
 * alert, action sheet and image picker. Whoever opens it sets fromType and deptIds before the
 * create button is pressed, as they are read at that moment. The views exist only after
 * viewDidLoad, while the answers of the form live in plain fields that start with valid defaults.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/system/UIImagePickerController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"

class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;
class UIImageView;
class UIScrollView;
class UISwitch;

// "创建小组": a new group's name, an optional logo from the album or the camera, its
// market visibility and join verification; one create request, and on success the
// new group's details take this screen's place on the stack.
class CreateCircleViewController : public QMViewController,
                                   public UITextFieldDelegate,
                                   public UIAlertViewDelegate,
                                   public UIActionSheetDelegate,
                                   public UIImagePickerControllerDelegate {
 public:
  static constexpr const char* kScreen = "CreateCircleViewController";
  static constexpr const char* kTitle = "创建小组";
  static constexpr const char* kCreateTitle = "确定";
  static constexpr const char* kPlaceholder = "输入小组名称";
  static constexpr const char* kLogoLabel = "上传小组图标";
  static constexpr const char* kMarketLabel = "小组市场可见";
  static constexpr const char* kVerifyLabel = "加入小组需要验证";
  static constexpr const char* kNoNameText = "亲，小组还没有名字噢";
  static constexpr const char* kBadNameText = "亲，请输入有效的小组名称";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  // Posted after a successful creation and before the stack changes. Observers find "groupId",
  // "groupMemberCount" and "group" in userInfo.
  static constexpr const char* kCreatedNotice = "CreateGroupFinished";
  static constexpr const char* kDetailScreen = "CreateGroupDetailViewController";
  // The group area's default logo stands in until a picture is chosen.
  static constexpr const char* kDefaultLogo = "group_default_head_pic.png";
  static constexpr double kHintSeconds = 3;
  // On the JPEG scale from 0 to 1, where 1 is the least compression.
  static constexpr double kJpegQuality = 0.7;

  CreateCircleViewController();

  // The value 1 makes deptIds part of the create request. Whatever the value, it is passed on to
  // the details screen.
  int64_t fromType = 0;
  std::string deptIds;
  // These getters return references to the fields, so a held reference sees later changes and must
  // not outlive the screen.
  const std::string& publicType() const { return publicType_; }
  const std::vector<uint8_t>& selHeadData() const { return selHeadData_; }
  const std::string& isPublic() const { return isPublic_; }

  // The refusal's text for a name as typed, or nothing for a name to send.
  static std::optional<std::string> nameRefusal(const std::string& typed);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  void createButtonPressed();
  void addButtonDown();
  void PrivateSwitch(bool on);
  void JoinSwitch(bool on);
  // The picture chosen for the logo (as the picker hands it over).
  void takeLogoPicture(const UIImagePtr& picture);

  // UITextFieldDelegate
  bool textFieldShouldReturn(UITextField& field) override;
  // UIAlertViewDelegate (the camera alert)
  using UIActionSheetDelegate::didDismissWithButtonIndex;
  using UIAlertViewDelegate::clickedButtonAtIndex;
  // The alert and action sheet delegates use the same method names with different argument types.
  // Overriding one overload hides the other, and the using lines above bring the hidden ones back.
  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;
  // UIActionSheetDelegate
  void clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) override;
  // UIImagePickerControllerDelegate
  void didFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
  void imagePickerControllerDidCancel(UIImagePickerController& picker) override;

  // For tests.
  UITextField& nameField() const { return *name_; }
  // The reference accessors dereference pointers that buildView fills, so they need viewDidLoad to
  // have run.
  UIButton& createButton() const { return *create_; }
  UIButton& logoButton() const { return *logoButton_; }
  UIImageView& logoView() const { return *logo_; }
  UISwitch& marketSwitch() const { return *market_; }
  UISwitch& verifySwitch() const { return *verify_; }
  MessageCenterView& hintBox() const { return *hint_; }
  bool isSubmitting() const { return submitting_; }
  // A pointer and not a reference, because it is null before the first sheet and again once a
  // sheet was answered.
  UIActionSheet* photoSheet() const { return sheet_.get(); }
  UIScrollView& scrollView() const { return *scroll_; }

 private:
  std::weak_ptr<CreateCircleViewController> weakSelf();
  void buildView();
  void toggleCreateGroup(const std::string& name);
  void setControlsEnabled(bool on);
  void succCreateGroup(const Json& reply);
  void openPicker(UIImagePickerControllerSourceType source);
  void showCamera();
  void updateCreateColour();
  void keyboardWillChange(const NSNotification& note, bool showing);
  void showHint(const std::string& text);

  // "1" asks for verification of people who join, "0" does not. Sent as text.
  std::string publicType_ = "0";
  // "0" while the market switch is on, "1" while it is off.
  std::string isPublic_ = "0";
  // JPEG bytes of the chosen logo. Empty means none was chosen, and the request then carries an
  // empty logo.
  std::vector<uint8_t> selHeadData_;
  // True from the start of a create request until its reply is handled; read and written on the
  // main thread only.
  bool submitting_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UIButton> create_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UITextField> name_;
  std::shared_ptr<UIButton> logoButton_;
  std::shared_ptr<UIImageView> logo_;
  std::shared_ptr<UISwitch> market_;
  std::shared_ptr<UISwitch> verify_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
  // Held until the sheet is answered, so that its callback can be matched by address. cameraAlert_
  // works the same way.
  std::shared_ptr<UIActionSheet> sheet_;
  std::shared_ptr<UIAlertView> cameraAlert_;
};
