#include "app/contacts/screens/CreateDeptViewController.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/ContactsFormSubmit.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/CreateDeptRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace create_dept_detail {

CGFloat createDeptBarHeight() { return DeviceProfile::current().systemMajorVersion() < 7 ? 44 : 64; }
CGFloat createDeptButtonTop() { return DeviceProfile::current().systemMajorVersion() < 7 ? 7 : 27; }

}  // namespace create_dept_detail

CreateDeptViewController::CreateDeptViewController() = default;

void CreateDeptViewController::install() {
  ScreenMakers::registerRequest<CreateDeptRequest>([](const CreateDeptRequest& request) -> std::shared_ptr<UIViewController> {
    auto screen = std::make_shared<CreateDeptViewController>();
    screen->departmentInfo = request.departmentInfo;
    screen->modifyDepartmentInfo = request.modifyDepartmentInfo;
    return screen;
  });
}

CreateDeptViewController::~CreateDeptViewController() = default;

std::shared_ptr<CreateDeptViewController> CreateDeptViewController::self() {
  return std::static_pointer_cast<CreateDeptViewController>(sharedController());
}

std::optional<std::string> CreateDeptViewController::refusalOf(const std::string& trimmedName) {
  return ContactsFormSubmit::nameRefusal(trimmedName, kEmptyNameText, kInvalidNameText);
}

void CreateDeptViewController::viewDidLoad() {
  using namespace create_dept_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRed(0.937, 0.937, 0.957));
  const CGRect bounds = root.bounds();
  const CGFloat barHeight = createDeptBarHeight();
  std::weak_ptr<CreateDeptViewController> weak = self();

  titleBar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, bounds.size.width, barHeight));
  titleBar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  titleBar_->setTitle(modifyDepartmentInfo ? kModifyTitle : kCreateTitle);
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(5, createDeptButtonTop(), 50, 30));
  cancel->setTitle(std::string("取消"), UIControlStateNormal);
  cancel->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  cancel->titleLabel()->setFont(getDefaultFontWithSize(16));
  cancel->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->cancelBtnAction();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(cancel);
  okButton_ = ContactsFormSubmit::submitButton(
      CGRectMake(bounds.size.width - 55, createDeptButtonTop(), 50, 30), "确定", 16, [weak] {
        if (auto screen = weak.lock()) screen->okBtnAction();
      }, this);
  okButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  titleBar_->addSubview(okButton_);

  auto scroll = std::make_shared<UIScrollView>(
      CGRectMake(0, barHeight, bounds.size.width, bounds.size.height - barHeight));
  scroll->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(scroll);
  root.addSubview(titleBar_);
  const CGFloat boxHeight = Device::isIphone6OrLater() ? 70 : 60;
  auto box = std::make_shared<UIView>(CGRectMake(-1, 20, bounds.size.width + 2, boxHeight));
  box->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  box->setBackgroundColor(UIColor::whiteColor());
  box->layer().setBorderWidth(1);
  box->layer().setBorderColor(UIColor::colorWithWhite(0.851));
  scroll->addSubview(box);
  field_ = std::make_shared<UITextField>(CGRectMake(15, 0, bounds.size.width - 30, boxHeight));
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setFont(getDefaultFontWithSize(16));
  field_->setPlaceholder(kPlaceholder);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setReturnKeyType(UIReturnKeyDone);
  fieldAnswer_ = ContactsFormSubmit::fieldAnswer();
  field_->setDelegate(fieldAnswer_);
  if (modifyDepartmentInfo) field_->setText(modifyDepartmentInfo->departmentName);
  box->addSubview(field_);

  ContactsFormSubmit::endEditingOnTap(*scroll, weak);

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
}

void CreateDeptViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
}

void CreateDeptViewController::okBtnAction() {
  view()->endEditing(true);
  const std::string name = Strings::trimSpacesAndTabs(field_->text());
  if (auto refusal = refusalOf(name)) {
    UIAlertView::create("", *refusal, {}, std::string("确认"))->show();
    return;
  }
  okButton_->setEnabled(false);
  goCreateDept(name);
}

void CreateDeptViewController::goCreateDept(const std::string& name) {
  const bool rename = modifyDepartmentInfo != nullptr;
  const std::string id = rename ? modifyDepartmentInfo->departmentId
                                : (departmentInfo && !departmentInfo->departmentId.empty() ? departmentInfo->departmentId
                                                                                           : kTopParentId);
  std::weak_ptr<CreateDeptViewController> weak = self();
  ContactsFormSubmit::submit(
      *this, *hints_,
      [name, id, rename] { return rename ? ContactsAPI::updateDeptName(name, id) : ContactsAPI::createDept(name, id); },
      [weak] {
        if (auto screen = weak.lock()) screen->okButton_->setEnabled(true);
      },
      kFinishedNotification, [](UIViewController& screen) { accountLeaveScreen(screen); });
}

void CreateDeptViewController::cancelBtnAction() { accountLeaveScreen(*this); }
