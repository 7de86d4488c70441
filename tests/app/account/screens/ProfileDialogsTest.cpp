/*
 * Drives the dialogs that complete a user's data: phone, mail, name and a one-field variant. Each
 * test lays a dialog over the window, fills its fields, presses its buttons and reads either the
 * hint on the dialog or the calls noted by a recording delegate. Input that fails a check must end
 * in a hint, and accepted input must reach the delegate trimmed. The code image and the SMS code
 * come from paths on the fake service, so those tests also count and inspect requests.
 */
#include <gtest/gtest.h>

#include "app/account/screens/UserCompleteInforView.h"
#include "app/account/screens/UserInputInforView.h"
#include "app/account/screens/loginInputView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/MessageView.h"
#include "app/account/data/records/AccountScreenRequests.h"
#include "platform/ui/UILabel.h"
#include "tests/app/account/screens/AccountScreenFixture.h"
#include "tests/support/TestFiles.h"

namespace {

constexpr const char* kSms = UserCompleteInforView::kSmsPath;
constexpr const char* kImage = "/vImage.jsp";

// Writes each callback down as one line of text, so that a test can compare kinds, values and
// order of calls in a single vector.
class RecordingCompleteDelegate : public CompleteInforDelegate {
 public:
  void didTriggerUserInforSubmitEventWihtPhoneNumber(const std::optional<std::string>& phone,
                                                     const std::optional<std::string>& mail,
                                                     const std::optional<std::string>& code) override {
    // A dash stands for an absent value, while a present but empty one would leave nothing between
    // the spaces. "submit 13800000001 - 4321" thus tells that no mail address was passed.
    calls.push_back("submit " + phone.value_or("-") + " " + mail.value_or("-") + " " + code.value_or("-"));
  }
  void didTriggerUserInforSubmitEventWihtName(const std::string& name) override { calls.push_back("name " + name); }
  void didTriggerUserInforCancelEvent() override { calls.push_back("cancel"); }
  std::vector<std::string> calls;
};

class RecordingInputDelegate : public UserInputInforDelegate {
 public:
  void didTriggerSubmitEventWithInputStr(const std::string& text) override { calls.push_back("submit " + text); }
  void dismissUserInputInforView(UserInputInforView&) override { calls.push_back("dismiss"); }
  std::vector<std::string> calls;
};

// The dialogs laid over the window as their openers lay them; the mobile site and
// the library web site on the loopback service.
class ProfileDialogsTest : public AccountScreenFixture {
 protected:
  // The type selects the fields. As the tests use it, 0 asks for phone and mail, 1 for a phone
  // with its SMS code, 2 for a mail address with an image code and 3 for a name.
  std::shared_ptr<UserCompleteInforView> show(int type) {
    auto dialog = UserCompleteInforView::initWithFrame(ui->window().bounds(), type);
    dialog->setDelegate(delegate);
    ui->window().addSubview(dialog);
    ui->advance(0.3);
    return dialog;
  }
  static std::string hint(AccountDialogView& dialog) {
    // Counts a hint as shown only while its view is not fully transparent, so text held by an
    // invisible hint reads as empty.
    return dialog.hintView()->alpha() > 0 ? dialog.hintView()->m_messageCenterView()->textLabel().text() : "";
  }

  // Points the web domain at the fake service. The base class is built before this member, so the
  // service can already be asked for its port.
  SettingsOverride domains{Json{{"searchServiceDomains", {{"webDomain", "127.0.0.1:" + std::to_string(service.port())}}}}};
  std::shared_ptr<RecordingCompleteDelegate> delegate = std::make_shared<RecordingCompleteDelegate>();
};

// Needs no window or service, since both checks are static. The whole text has to match: one blank
// before or after a valid phone number makes it fail, and so do 10 or 12 digits in place of 11.
// For mail, endings of two and four letters pass while those of one and six fail.
TEST(ProfileDialogPatterns, PhoneAndMailAddresses) {
  const struct {
    const char* text;
    bool phone;
  } phones[] = {{"13800000001", true}, {" 13800000001", false}, {"13800000001 ", false}, {"+8613800000001", false},
                {"1380000000", false}, {"138000000012", false},  {"23800000001", false},   {"", false}};
  for (const auto& c : phones) EXPECT_EQ(UserCompleteInforView::isPhoneNumber(c.text), c.phone) << c.text;
  const struct {
    const char* text;
    bool mail;
  } mails[] = {{"li@uni.test", true}, {"li.x+1@a-b.info", true}, {"li@uni.cn", true}, {"li@uni.museum", false},
               {"li@uni", false},     {"li uni@a.cn", false},    {"@a.cn", false},     {"li@a.c", false}};
  for (const auto& c : mails) EXPECT_EQ(UserCompleteInforView::isMailAddress(c.text), c.mail) << c.text;
}

TEST_F(ProfileDialogsTest, ChecksStopAtTheFirstFaultAndNeverReachTheDelegate) {
  // The fourth row has two faults, a bad address and an empty code, and expects the hint about the
  // address: the mail is checked before the code. The code column also serves as the name for type
  // 3.
  const struct {
    int type;
    const char* phone;
    const char* mail;
    const char* code;
    const char* shown;
  } cases[] = {
      {0, "13800000001", "li@uni.museum", "1234", "亲，您的邮箱格式不对呀!"},
      {0, "1380000000", "li@uni.cn", "1234", "亲，请核对电话号码是否正确"},
      {1, "13800000001", "", "", "请输入验证码"},
      {2, "", "li@uni", "", "亲，您的邮箱格式不对呀!"},
      {2, "", "li@uni.cn", "  ", "亲，需要您输入验证码哦"},
      {3, "", "", " \t", "亲，留下您的大名吧"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    auto dialog = show(c.type);
    dialog->setPhoneNumber(c.phone);
    dialog->setMailAddress(c.mail);
    // A dialog has just the fields of its type, and the getters give null for the others.
    if (dialog->smsCodeField()) dialog->smsCodeField()->setText(c.code);
    if (dialog->imageCodeField()) dialog->imageCodeField()->setText(c.code);
    if (dialog->nameField()) dialog->nameField()->setText(c.code);
    dialog->submitButtonBePressed();
    ui->advance(0.3);
    EXPECT_EQ(hint(*dialog), c.shown);
    // Taken away so that the next round starts with a single dialog in the window.
    dialog->removeFromSuperview();
  }
  // One check after the loop is enough, as the delegate is shared by all rounds and would have
  // kept a call from any of them.
  EXPECT_TRUE(delegate->calls.empty());
}

TEST_F(ProfileDialogsTest, SubmittedValuesAreTrimmed) {
  auto phone = show(1);
  EXPECT_EQ(phone->titleLabel()->text(), "请填写并验证您的手机号");
  EXPECT_EQ(phone->panelView()->frame().size.height, 164);
  phone->setPhoneNumber("13800000001");
  phone->smsCodeField()->setText(" 4321 ");
  phone->submitButtonBePressed();
  phone->removeFromSuperview();

  auto mail = show(2);
  // A non-empty address is filled in and locks the field; an empty one must leave the field open
  // for typing.
  mail->setMailAddress("");
  EXPECT_TRUE(mail->mailField()->isEnabled()) << "an empty address changes nothing";
  mail->setMailAddress("li@uni.cn");
  EXPECT_FALSE(mail->mailField()->isEnabled());
  mail->imageCodeField()->setText(" ab12 ");
  mail->submitButtonBePressed();
  mail->removeFromSuperview();

  auto name = show(3);
  EXPECT_EQ(name->cancelButton(), nullptr);
  name->nameField()->setText("  林晓 ");
  name->submitButtonBePressed();
  // The three dialogs share one delegate, so this vector also fixes the order. The blanks around
  // 4321, ab12 and the name are gone.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"submit 13800000001 - 4321", "submit - li@uni.cn ab12",
                                                       "name 林晓"}));
  EXPECT_EQ(show(0)->panelView()->frame().size.height, 204);
}

TEST_F(ProfileDialogsTest, TheSmsCodeCountsDownAndCancelBringsTheButtonBack) {
  service.onJson(kSms, Json{{"result", 1}});
  auto dialog = show(1);
  // Ten digits, one too few: the press must give the hint and leave the countdown alone.
  dialog->setPhoneNumber("1380000000");
  dialog->smsButtonBePressed();
  ui->advance(0.2);
  EXPECT_EQ(hint(*dialog), "亲，请核对电话号码是否正确");
  EXPECT_FALSE(dialog->isCountingDown());

  dialog->setPhoneNumber("13800000001");
  dialog->smsButtonBePressed();
  // The button gives way to the countdown at once, before the request is awaited.
  EXPECT_TRUE(dialog->smsButton()->isHidden());
  EXPECT_EQ(dialog->countdownLabel()->text(), "验证码发送成功\r\n60秒后重新获取");
  ASSERT_TRUE(awaitRequests(kSms));
  EXPECT_EQ(service.lastRequest(kSms).queryValue("userinfo.phone"), "13800000001");
  // The caption must have moved on from 60 but keep its ending. The exact second is left open, as
  // the wait for the request may also have used up time.
  ui->advance(10);
  const std::string caption = dialog->countdownLabel()->text();
  EXPECT_NE(caption, "验证码发送成功\r\n60秒后重新获取");
  EXPECT_NE(caption.find("秒后重新获取"), std::string::npos);
  // Together with the 10 before, this makes 65, past the 60 seconds of the countdown, so it must
  // have run out without any press.
  ui->advance(55);
  EXPECT_FALSE(dialog->isCountingDown()) << "the countdown ends by itself";
  EXPECT_FALSE(dialog->smsButton()->isHidden());
  EXPECT_TRUE(dialog->countdownLabel()->isHidden());

  // A second countdown is started and cancelled after 3 seconds, long before its end, so the
  // returning button can only be due to the cancel.
  dialog->smsButtonBePressed();
  ui->advance(3);
  EXPECT_TRUE(dialog->isCountingDown());
  dialog->cancelButtonBePressed();
  EXPECT_FALSE(dialog->isCountingDown());
  EXPECT_FALSE(dialog->smsButton()->isHidden());
  EXPECT_TRUE(dialog->countdownLabel()->isHidden());
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"cancel"});
}

TEST_F(ProfileDialogsTest, TheCodeImageComesFromTheLibraryWebSiteAndATapLoadsANewOne) {
  // QM_RESOURCES has to be set: getenv gives null for an unset name, and a std::string cannot be
  // built from null. The picture's content does not matter here, it only has to decode.
  const auto png = test_files::readFile(std::string(std::getenv("QM_RESOURCES")) + "/images/user_login_account@2x.png");
  FakeService::Answer image;
  image.body = png;
  image.contentType = "image/png";
  service.on(kImage, image);
  auto dialog = show(2);
  ASSERT_TRUE(awaitRequests(kImage));
  EXPECT_EQ(service.lastRequest(kImage).queryValue("mobile"), "3g");
  EXPECT_NE(dialog->imageCodeButton()->currentBackgroundImage(), nullptr);

  // A failed load must remove the old picture instead of leaving a code that no longer counts.
  service.onText(kImage, "", 404);
  dialog->imageCodeField()->setText("abcd");
  dialog->resetVerifyInput();
  EXPECT_EQ(dialog->imageCodeField()->text(), "");
  // The count runs on over the whole test: one request from opening the dialog, the second from
  // the reset and the third from the tap below.
  ASSERT_TRUE(awaitRequests(kImage, 2));
  EXPECT_EQ(dialog->imageCodeButton()->currentBackgroundImage(), nullptr);
  // The good answer is put back before the tap, so that the new request finds it.
  service.on(kImage, image);
  ui->tap(*dialog->imageCodeButton());
  ASSERT_TRUE(awaitRequests(kImage, 3));
  EXPECT_NE(dialog->imageCodeButton()->currentBackgroundImage(), nullptr);
}

TEST_F(ProfileDialogsTest, TheOneFieldDialogNamesItsValue) {
  auto inputs = std::make_shared<RecordingInputDelegate>();
  // The title is used as it stands, while the field's name is built into other texts: the
  // placeholder puts "请输入" before it and the hint for a blank value puts "不能为空" after it.
  auto dialog = UserInputInforView::initWithFrame(ui->window().bounds(), Json{{"title", "修改邀请码"}, {"field", "邀请码"}});
  dialog->setDelegate(inputs);
  ui->window().addSubview(dialog);
  ui->advance(0.3);
  EXPECT_EQ(dialog->titleLabel()->text(), "修改邀请码");
  EXPECT_EQ(dialog->inputField()->placeholder(), "请输入邀请码");
  EXPECT_EQ(dialog->panelView()->frame().size, (CGSize{270, 135}));
  dialog->inputField()->setText("  ");
  dialog->submitButtonBePressed();
  ui->advance(0.3);
  EXPECT_EQ(hint(*dialog), "邀请码不能为空");
  // After a refused value the cursor must be back in the field, ready for another try.
  EXPECT_TRUE(dialog->inputField()->isFirstResponder());
  EXPECT_TRUE(inputs->calls.empty());
  // Blank on the left, tab on the right: both must go. Submitting does not dismiss by itself, so
  // "dismiss" comes from the cancel press alone.
  dialog->inputField()->setText(" QC2026\t");
  dialog->submitButtonBePressed();
  dialog->cancelButtonBePressed();
  EXPECT_EQ(inputs->calls, (std::vector<std::string>{"submit QC2026", "dismiss"}));
}

TEST_F(ProfileDialogsTest, ARisingKeyboardLiftsThePanelAboveIt) {
  auto dialog = show(0);
  const CGFloat height = ui->window().bounds().size.height;
  ui->tap(*dialog->phoneField());
  ui->advance(0.6);
  const CGRect panel = dialog->panelView()->frame();
  // Origin plus height is the panel's lower edge. In a window 568 high, for example, it would have
  // to end above 368.
  EXPECT_LT(panel.origin.y + panel.size.height, height - 200) << "above the keyboard";
}

TEST_F(ProfileDialogsTest, TheRegistryMakesTheNameDialogForTheRoot) {
  // Makes the dialog from a request instead of calling its class. The panel interface and the view
  // are both reached through screen, which must therefore stay alive while the two plain pointers
  // are used.
  auto screen = ScreenMakers::make(UserCompleteInforRequest{3});
  auto* panel = dynamic_cast<CompleteInforPanel*>(screen.get());
  ASSERT_NE(panel, nullptr);
  auto* dialog = dynamic_cast<UserCompleteInforView*>(screen->view());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->titleLabel()->text(), "请完善您的姓名");
  panel->setUserRealName(" 林晓 ");
  // The delegate is set on the panel but called by a press on the dialog's button, which shows
  // that the panel passes it on. The name loses its blanks on this way too.
  panel->setCompleteInforDelegate(delegate);
  dialog->submitButtonBePressed();
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"name 林晓"});
}

}  // namespace
