// The contest's submission form: its checks, the text limit, the permission request
// and the upload (against the local service, and canned answers for the failures),
// the share-to list with its posting and the complete-profile dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/account/data/records/User_Infor.h"
#include "app/contest/screens/ContactTextField.h"
#include "app/contest/data/ContestRequests.h"
#include "app/contest/screens/ContestContactFields.h"
#include "app/contest/screens/ContestPicturePick.h"
#include "app/contest/screens/ContestProfileDialog.h"
#include "app/contest/screens/ContestShareTo.h"
#include "app/contest/screens/PublishPhotoView.h"
#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/state/AppState.h"
#include "app/foundation/ConfigUtil.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/Clock.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpConnectTo.h"
#include "platform/net/HttpCookieStorage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/forwarding/screens/share/ShareAccountsFixture.h"
#include "tests/app/foundation/StoreTestHome.h"
#include "tests/support/FakeService.h"
#include "tests/support/LocalServiceFixture.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"

namespace {

// A submission takes two requests: the first asks whether an upload is allowed, and the second
// goes out only after a yes.
constexpr const char* kPublishAskPath = "/apis/activity/canUpload.jspx";
constexpr const char* kPublishUploadPath = "/apis/activity/uploadPoster.jspx";

// What the form tells its page.
class PublishRecordingOwner : public PublishPhotoViewDelegate {
 public:
  void setSubmitButtonEnabled(bool enabled) override { enabled_.push_back(enabled); }
  void showMyWorks() override { ++worksShown; }
  // Gives nothing when the form has not told the page anything since the last clear(), which is
  // different from having been told false. Some checks below rely on that difference.
  std::optional<bool> lastEnabled() const {
    return enabled_.empty() ? std::nullopt : std::optional<bool>(enabled_.back());
  }
  // Forgets only the button's states; worksShown goes on counting.
  void clear() { enabled_.clear(); }
  int worksShown = 0;

 private:
  std::vector<bool> enabled_;
};

// The defaults pass all of the form's checks, so a test changes only what it wants to fail. Braces
// fill the fields in this order, so {"林晓", "13800000001", "", ""} leaves department and mail
// empty.
struct PublishProfile {
  std::string name = "林晓", phone = "13800000001", department = "文学院", mail = "demo@client.test";
};

// Makes a registered user with this profile the current one. It has to run before the form is
// created, because the form fills its contact inputs from the current user.
void publishSignIn(const PublishProfile& profile) {
  auto user = std::make_shared<User_Infor>();
  user->uuid = "80001";
  user->ppFidStr = "20001";
  user->userTypeCode = 1;
  user->realName = profile.name;
  user->phoneNumber = profile.phone;
  user->facultyName = profile.department;
  user->mailAddress = profile.mail;
  AppState::shared().setUserInfor(user);
}

UIImagePtr publishSamplePicture() {
  // The folder comes from the environment or else is taken relative to the working directory, so
  // without the variable the tests have to run where "resources" lies.
  const char* resources = std::getenv("QM_RESOURCES");
  return UIImage::imageWithContentsOfFile(std::string(resources ? resources : "resources") + "/images/eb_about@2x.png");
}

// The form over a screen of a navigation stack, the page recording its calls.
struct PublishFormStage {
  // Signs in first, then puts the holder screen into the window, and only then creates the form.
  // The holder gives the form a controller over which it can present other screens.
  explicit PublishFormStage(const PublishProfile& profile = {}) {
    publishSignIn(profile);
    navigation->setNavigationBarHidden(true);
    navigation->pushViewController(holder, false);
    ui.window().setRootViewController(navigation);
    ui.advance(0.1);
    form = PublishPhotoView::create(CGRectMake(0, 64, 320, 460));
    form->setDelegate(owner);
    holder->view()->addSubview(form);
    ui.advance(0.1);
  }
  // Alerts are found through a static call and do not belong to the stage, so one left open would
  // be seen by the next test.
  ~PublishFormStage() {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
  }
  bool waitFor(const std::function<bool()>& done) { return RunLoop::main().runUntil(done, 20); }
  // The message view's alpha decides whether its message counts, so a hint that has faded reads as
  // none.
  std::string hint() const { return form->messageView().alpha() > 0 ? form->messageView().message() : ""; }
  // Which result panel shows: "uploading", "failure", "success" or "".
  std::string panel() const {
    if (!form->panels().uploadingView().isHidden()) return "uploading";
    if (!form->panels().failureView().isHidden()) return "failure";
    if (!form->panels().successView().isHidden()) return "success";
    return "";
  }
  // Clears the recorded states first, so lastEnabled() tells only what this submission caused. It
  // calls the handler directly, because the submit button belongs to the page and not to the form.
  void submit() {
    owner->clear();
    form->submitButtonDown();
  }

  // Built from top to bottom and destroyed in reverse. The form stays null until the constructor's
  // body, since it needs the signed-in profile.
  StoreTestHome home;
  SettingsOverride settings{Json::object(), {"images"}};
  UIDriver ui;
  std::shared_ptr<UINavigationController> navigation = std::make_shared<UINavigationController>();
  std::shared_ptr<UIViewController> holder = std::make_shared<UIViewController>();
  std::shared_ptr<PublishRecordingOwner> owner = std::make_shared<PublishRecordingOwner>();
  std::shared_ptr<PublishPhotoView> form;
};

}  // namespace

TEST(ContestPublishForm, ChecksTheFieldsInOrderOnTheProfileItShows) {
  // Each row repairs what the row before failed on, while the mail stays bad until last. This
  // shows the order of the checks: content, name, department, phone present, phone valid, mail. An
  // empty mail passes, because the address is optional, and either a text or a picture is enough
  // content.
  const struct {
    std::string text;
    bool picture;
    std::string name, department, phone, mail;
    const char* failure;  // nullptr: passes
  } cases[] = {
      {"", false, "", "", "", "bad", PublishPhotoView::kNothingText},
      {"", true, "", "", "", "bad", PublishPhotoView::kNoNameText},
      {"字", false, "林晓", "", "", "bad", PublishPhotoView::kNoDepartmentText},
      {"字", false, "林晓", "文学院", "", "bad", PublishPhotoView::kNoPhoneText},
      {"字", false, "林晓", "文学院", "1380000000", "bad", PublishPhotoView::kBadPhoneText},
      {"字", false, "林晓", "文学院", "13800000001", "bad", PublishPhotoView::kBadMailText},
      {"字", false, "林晓", "文学院", "13800000001", "", nullptr},
      {"", true, "林晓", "文学院", "13800000001", "a.b@c.de", nullptr},
  };
  for (const auto& c : cases) {
    const auto failed = PublishPhotoView::failedCheck(c.text, c.picture, c.name, c.department, c.phone, c.mail);
    EXPECT_EQ(failed.value_or("passes"), c.failure ? c.failure : "passes") << c.phone << " " << c.mail;
  }
  // A number passes with exactly eleven digits of which the first is 1. Nothing is trimmed or
  // stripped, so a country code, inner spaces or a leading space make it fail.
  const struct {
    const char* phone;
    bool passes;
  } phones[] = {{"13800000001", true},  {"19999999999", true},   {"+8613800000001", false}, {"1380000000", false},
                {"138000000011", false}, {"23800000001", false}, {"138 0000 0001", false},  {" 13800000001", false}};
  for (const auto& c : phones) EXPECT_EQ(PublishPhotoView::isPhoneNumber(c.phone), c.passes) << c.phone;
  // The part after the last dot has to have two to four letters: "cn" and "info" pass, while "c",
  // "abcde" and "museum" do not.
  const struct {
    const char* mail;
    bool passes;
  } mails[] = {{"demo@client.test", true}, {"a@b.cn", true},     {"a.b+c@d-e.info", true}, {"a@b.c", false},
               {"a@b.museum", false},      {"a@b.abcde", false}, {"demo@client", false},   {"demo client@x.cn", false}};
  for (const auto& c : mails) EXPECT_EQ(PublishPhotoView::isMailAddress(c.mail), c.passes) << c.mail;

  // A profile without a department stops every submission at its check; the
  // inputs show the profile and cannot be edited here.
  PublishFormStage stage({"林晓", "13800000001", "", ""});
  EXPECT_EQ(stage.form->contact().nameTextField().text(), "林晓");
  EXPECT_EQ(stage.form->contact().phoneTextField().text(), "13800000001");
  EXPECT_EQ(stage.form->contact().schoolTextField().text(), "");
  // The empty input shows its placeholder, so a missing department can be seen in the form before
  // the check names it.
  EXPECT_EQ(stage.form->contact().schoolTextField().placeholder(), "部门/院系");
  for (ContactTextField* field : {&stage.form->contact().nameTextField(), &stage.form->contact().phoneTextField(),
                                  &stage.form->contact().schoolTextField(), &stage.form->contact().mailTextField()})
    EXPECT_FALSE(field->isEnabled());
  // The text starts 7 points inside the field's edge.
  EXPECT_EQ(stage.form->contact().nameTextField().textRectForBounds(CGRectMake(0, 0, 290, 30)).origin.x, 7);
  // Neither text nor picture is there yet, so the content check answers first, although the
  // department is missing as well.
  stage.submit();
  EXPECT_EQ(stage.hint(), PublishPhotoView::kNothingText);
  EXPECT_EQ(stage.owner->lastEnabled(), true) << "a failed check gives the button back";
  // With a text in place the same submission gets as far as the department check, which this
  // profile cannot pass.
  stage.form->textView().setText("图书馆的清晨");
  stage.submit();
  EXPECT_EQ(stage.hint(), PublishPhotoView::kNoDepartmentText);
  EXPECT_EQ(stage.panel(), "") << "nothing is sent";
  stage.ui.advance(3.5);
  EXPECT_EQ(stage.hint(), "") << "the message fades";
}

TEST(ContestPublishForm, TakesAtMostThreeHundredCharactersAndRefusesALongerPasteWhole) {
  // The arguments are the length already in the text and the string to be added. 299 + 1 = 300 is
  // still taken, while 120 + 181 = 301 is refused whole and not cut to fit. At the full 300 an
  // empty replacement is still taken, otherwise nothing could be deleted.
  const struct {
    size_t length;
    std::string replacement;
    bool taken;
  } edits[] = {{0, std::string(300, 'x'), true}, {0, std::string(301, 'x'), false}, {299, "x", true},
               {299, "xx", false},               {300, "x", false},                 {300, "", true},
               {120, std::string(181, 'x'), false}, {150, "图书馆", true}};
  for (const auto& e : edits)
    EXPECT_EQ(PublishPhotoView::acceptsEdit(e.length, e.replacement), e.taken) << e.length << "+" << e.replacement.size();

  PublishFormStage stage;
  PublishPhotoView& form = *stage.form;
  EXPECT_EQ(form.remainingLabel().text(), "300字");
  EXPECT_FALSE(form.placeholderLabel().isHidden());
  // The test calls the text view's callbacks itself, in the order in which typing would bring
  // them.
  form.textViewDidBeginEditing(form.textView());
  EXPECT_TRUE(form.placeholderLabel().isHidden());
  form.textView().setText(std::string(290, 'x'));
  // The remaining count is brought up to date in this callback: 300 - 290 = 10.
  form.textViewDidChange(form.textView());
  EXPECT_EQ(form.remainingLabel().text(), "10字");
  // The range {290, 0} is an insertion at the end that replaces nothing, so 11 more characters
  // would make 301 and 10 make exactly 300.
  EXPECT_FALSE(form.shouldChangeTextInRange(form.textView(), NSRange{290, 0}, std::string(11, 'y')));
  EXPECT_TRUE(form.shouldChangeTextInRange(form.textView(), NSRange{290, 0}, std::string(10, 'y')));
  form.textView().setText("");
  form.textViewDidEndEditing(form.textView());
  EXPECT_FALSE(form.placeholderLabel().isHidden()) << "an empty text shows the placeholder again";

  // The upload's progress, capped at the whole.
  const struct {
    // The label rounds to whole percent, so 0.456 reads "46%", while the bar keeps the exact
    // fraction. A fraction above 1 is cut to 1 for both.
    double fraction;
    const char* percent;
    double bar;
  } steps[] = {{0, "0%", 0}, {0.456, "46%", 0.456}, {1, "100%", 1}, {1.7, "100%", 1}};
  for (const auto& step : steps) {
    form.panels().setProgress(step.fraction);
    EXPECT_EQ(form.panels().percentLabel().text(), step.percent);
    EXPECT_DOUBLE_EQ(form.panels().progressView().progress(), step.bar);
  }
}

// Two complete submissions against the local service. Each is read back from the user's own
// entries, so the test sees what was stored and not only what the panel says.
TEST(ContestPublishForm, SendsWordsAloneAndAPictureAloneAndClearsTheFormUnderTheSuccess) {
  LocalServiceFixture service("qm-contest-publish");
  ASSERT_TRUE(service.ok()) << service.error();
  // The cookie storage is shared by the whole process. Emptying it before the login and again at
  // the end keeps this session apart from those of other tests.
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
  ASSERT_TRUE(service.logIn());
  PublishFormStage stage;
  PublishPhotoView& form = *stage.form;

  // Words alone: no picture part.
  form.textView().setText("图书馆的清晨，台阶上很安静。");
  stage.submit();
  EXPECT_EQ(stage.panel(), "uploading");
  EXPECT_EQ(form.panels().backdropButton().tag(), ContestUploadPanels::kUploadingTag);
  ASSERT_TRUE(stage.waitFor([&] { return stage.panel() == "success"; })) << form.panels().failureLabel().text();
  // Asks for the first page of the user's own entries, where the newest comes first, so front() is
  // the entry just sent.
  const ContestReply first = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  ASSERT_FALSE(first.entries.empty());
  const auto& words = first.entries.front();
  EXPECT_EQ(words->text, "图书馆的清晨，台阶上很安静。");
  EXPECT_TRUE(words->pictureUrl.empty());
  // State 0 is "under review", which is also what the success text announces.
  EXPECT_EQ(words->checkState, 0);
  EXPECT_EQ(form.panels().successLabel().text(), "作品" + words->uuid + "上传成功，现已进入审核状态，请注意查收短信。");
  EXPECT_EQ(stage.owner->worksShown, 1);
  EXPECT_EQ(form.textView().text(), "") << "cleared under the panel";
  EXPECT_EQ(form.remainingLabel().text(), "300字");
  EXPECT_EQ(form.contact().nameTextField().text(), "林晓") << "the contact data stays";
  // submit() cleared the record, so an empty one means the page has not been told to enable the
  // button, although the upload is already finished. Closing the panel does that.
  EXPECT_EQ(stage.owner->lastEnabled(), std::nullopt) << "the button waits for the panel to close";
  // The point lies inside the form but beside the panel. The dimmed area closes a result panel,
  // but not the uploading panel, as the test of refusals shows.
  stage.ui.tap(CGPointMake(20, 120));  // the dimmed area beside the panel
  EXPECT_EQ(stage.panel(), "");
  EXPECT_EQ(stage.owner->lastEnabled(), true);

  // A picture alone: the content goes empty, the picture as JPEG.
  form.picture().takePicture(publishSamplePicture(), false);
  ASSERT_FALSE(form.picture().pictureData().empty());
  // FF D8 are the first two bytes of a JPEG file, so the picture has been encoded by the time it
  // is taken.
  EXPECT_EQ(form.picture().pictureData()[0], 0xFF);
  EXPECT_EQ(form.picture().pictureData()[1], 0xD8);
  stage.ui.advance(0.3);
  EXPECT_EQ(form.picture().addButton().layer().borderWidth(), 1) << "the thumbnail shows";
  // Copied before the submission, because a success empties the form and the bytes are needed
  // below to compare.
  const std::vector<uint8_t> sent = form.picture().pictureData();
  stage.submit();
  ASSERT_TRUE(stage.waitFor([&] { return stage.panel() == "success"; })) << form.panels().failureLabel().text();
  const ContestReply second = ContestRequests::fetchNow(ContestRequests::myPosters(1));
  ASSERT_FALSE(second.entries.empty());
  EXPECT_TRUE(second.entries.front()->text.empty());
  EXPECT_EQ(second.entries.front()->entryType, ContestPageInfo::kPictureOnly);
  EXPECT_NE(form.uploadedImageUrl().find("{type}"), std::string::npos) << "kept for the share posts";
  // The stored address contains "{type}", which pictureAddress() fills in with the wanted size.
  // The big picture has to equal the uploaded bytes exactly.
  const HttpResponse picture =
      HttpClient::shared().send(HttpRequest(ContestRequests::pictureAddress(second.entries.front()->pictureUrl, "big")));
  EXPECT_EQ(picture.body, sent);
  EXPECT_TRUE(form.picture().pictureData().empty());
  // Without its border the add button is back in its state before a picture was chosen.
  EXPECT_EQ(form.picture().addButton().layer().borderWidth(), 0);
  stage.ui.tap(form.panels().successCloseButton());
  EXPECT_EQ(stage.panel(), "");
  HttpCookieStorage::sharedHTTPCookieStorage().removeAllCookies();
}

// One form goes through all the failures in turn, which works only because a failure keeps the
// text and the picture and gives the button back.
TEST(ContestPublishForm, ShowsEachRefusalOnTheFailurePanelAndKeepsTheForm) {
  FakeService fake;
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:" + std::to_string(fake.port())));
  // The permission needs both values: result 1 says the request was understood, and can says
  // whether an upload is allowed.
  const Json allowed{{"result", 1}, {"msg", {{"can", 1}, {"info", ""}}}};
  // The first four cases end at the permission and the others at the upload. An unreadable
  // permission or one refused without a reason leaves the label empty, and a reason is shown even
  // with status 500. An upload answered with 413, or refused without a reason, gives the text
  // about the size. The last reply breaks off after 10 of 400 bytes and counts as no reply.
  const struct {
    FakeService::Answer ask;
    std::optional<FakeService::Answer> upload;  // nothing: not reached
    std::string label;
  } cases[] = {
      {{200, "<html>busy</html>"}, std::nullopt, ""},
      {{200, R"({"result":0})"}, std::nullopt, ""},
      {{500, R"({"result":0,"errorMsg":"活动已结束"})"}, std::nullopt, "活动已结束"},
      {{200, R"({"result":1,"msg":{"can":0,"info":"今天已经发表过三幅作品了"}})"}, std::nullopt, "今天已经发表过三幅作品了"},
      {{200, allowed.dump()}, FakeService::Answer{413, "<html>Request Entity Too Large</html>"}, PublishPhotoView::kTooLargeText},
      {{200, allowed.dump()}, FakeService::Answer{200, R"({"result":0})"}, PublishPhotoView::kTooLargeText},
      {{200, allowed.dump()}, FakeService::Answer{200, R"({"result":0,"errorMsg":"内容不符合要求"})"}, "内容不符合要求"},
      {{200, allowed.dump()}, FakeService::Answer{.status = 200, .body = std::string(400, ' '), .cutAfterBytes = 10},
       PublishPhotoView::kUploadNoReplyText},
  };
  PublishFormStage stage;
  PublishPhotoView& form = *stage.form;
  form.picture().takePicture(publishSamplePicture(), false);
  form.textView().setText("雨后的图书馆");
  for (const auto& c : cases) {
    // Makes requestCount() below count this case's requests only.
    fake.clearRequests();
    fake.on(kPublishAskPath, c.ask);
    // Set only where the upload is expected. For the other cases the count of 0 below proves that
    // the form stopped after the permission.
    if (c.upload) fake.on(kPublishUploadPath, *c.upload);
    stage.submit();
    ASSERT_TRUE(stage.waitFor([&] { return stage.panel() == "failure"; })) << c.label;
    EXPECT_EQ(form.panels().failureLabel().text(), c.label);
    EXPECT_EQ(form.panels().backdropButton().tag(), ContestUploadPanels::kResultTag);
    EXPECT_EQ(fake.requestCount(kPublishUploadPath), c.upload ? 1u : 0u) << c.label;
    EXPECT_EQ(form.textView().text(), "雨后的图书馆") << "a failure keeps the form";
    EXPECT_FALSE(form.picture().pictureData().empty());
    // Closing the panel is what gives the submit button back, not the failure itself.
    stage.ui.tap(form.panels().failureCloseButton());
    EXPECT_EQ(stage.panel(), "");
    EXPECT_EQ(stage.owner->lastEnabled(), true);
  }
  // The permission names the picture's size; the upload carries the picture and the inputs.
  EXPECT_EQ(fake.lastRequest(kPublishAskPath).body, "fileLength=" + std::to_string(form.picture().pictureData().size()));
  // The last case did reach the upload, so its request is still recorded after the loop.
  const FakeService::Request upload = fake.lastRequest(kPublishUploadPath);
  std::vector<std::string> names;
  for (const auto& part : upload.parts) names.push_back(part.name);
  // Sorted, so the check covers which parts are sent and not the order they are sent in.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"content", "department", "displayName", "email", "file", "phone"}));
  const auto file = std::find_if(upload.parts.begin(), upload.parts.end(), [](const auto& part) { return part.name == "file"; });
  ASSERT_NE(file, upload.parts.end());
  EXPECT_EQ(file->fileName, "eb_post_image.png");
  EXPECT_EQ(file->contentType, "image/png");
  EXPECT_EQ(file->content.size(), form.picture().pictureData().size());
  EXPECT_EQ(upload.formValue("phone"), "13800000001");
  EXPECT_EQ(upload.header("Connection"), "close");

  // Words alone ask with an empty body.
  form.showMyWorks();
  // The call to showMyWorks() before this has emptied the form, the picture included. With words
  // alone there is no size to name, so the permission request has no fileLength.
  form.textView().setText("只有文字");
  fake.on(kPublishAskPath, FakeService::Answer{200, R"({"result":0,"errorMsg":"稍后再试"})"});
  stage.submit();
  ASSERT_TRUE(stage.waitFor([&] { return stage.panel() == "failure"; }));
  EXPECT_EQ(fake.lastRequest(kPublishAskPath).body, "");
  stage.ui.tap(form.panels().failureCloseButton());

  // Closing the uploading panel cancels: no failure panel follows, the form stays.
  fake.on(kPublishAskPath, FakeService::Answer{.stall = true});
  // The stalled answer keeps the permission request open, so the upload can be cancelled in the
  // middle.
  stage.submit();
  // Waits until the request has reached the service while the form still counts it as running. A
  // tap before that would not test the cancelling of an open request.
  ASSERT_TRUE(stage.waitFor([&] { return fake.requestCount(kPublishAskPath) > 0 && form.isRequesting(); }));
  stage.ui.tap(CGPointMake(20, 120));
  EXPECT_EQ(stage.panel(), "uploading") << "the dimmed area does nothing during an upload";
  stage.ui.tap(form.panels().uploadingCloseButton());
  EXPECT_EQ(stage.panel(), "");
  EXPECT_FALSE(form.isRequesting());
  EXPECT_EQ(stage.owner->lastEnabled(), true);
  // Leaves time for a late result of the cancelled request, which must not bring up a panel.
  stage.ui.advance(0.5);
  EXPECT_EQ(stage.panel(), "");
  EXPECT_EQ(form.textView().text(), "只有文字");

  // No service at all.
  fake.on(kPublishAskPath, FakeService::Answer{200, allowed.dump()});
  // Port 1 stands for an address where nothing answers, so already the permission fails, with a
  // text of its own that differs from the one for a lost upload.
  ASSERT_TRUE(HttpConnectTo::setEveryHost("127.0.0.1:1"));
  stage.submit();
  ASSERT_TRUE(stage.waitFor([&] { return stage.panel() == "failure"; }));
  EXPECT_EQ(form.panels().failureLabel().text(), PublishPhotoView::kPermissionNoReplyText);
  // Both calls act on the whole process, so they are undone before the next test.
  HttpConnectTo::setEveryHost("");
  HttpClient::closeIdleConnections();
}

// Takes the list from two expired accounts over one bound account to posting, and each step builds
// on the state the previous one left.
TEST(ContestPublishForm, ListsTheValidShareAccountsAndPostsTheAcceptedEntryToTheSwitchedOnOnes) {
  ShareAccountsFixture accounts("qm-contest-share-to");
  ASSERT_TRUE(accounts.ok()) << accounts.error();
  PublishFormStage stage;
  PublishPhotoView& form = *stage.form;

  // The live form has no list: its height stays.
  form.shareTo().getAllAuthValidWeiboInstances();
  EXPECT_TRUE(form.shareTo().listedAccounts().empty());
  // No table has been made, so the content keeps its plain height however often the accounts are
  // read.
  EXPECT_EQ(form.scrollView().contentSize().height, PublishPhotoView::kContentHeight);
  EXPECT_EQ(form.shareTo().shareTableView(), nullptr);

  // Sina and RenRen logged in once, both expired.
  auto& sina = *ShareAccountsFixture::clients().sinaWeibo;
  // A token and a user with an expiry ten seconds ago make an account that was bound once and is
  // no longer valid. That is different from one never bound, which the alert does not name.
  sina.accessToken = "old";
  sina.userID = "5000001";
  sina.expirationDate = Clock::nowSeconds() - 10;
  auto& renren = *ShareAccountsFixture::clients().renRenWeibo;
  renren.accessToken = "old";
  renren.userID = "weibo-reader";
  renren.expirationDate = Clock::nowSeconds() - 10;
  form.shareTo().getAllWeiboInstances();
  // The order matters: the accounts are collected, then the table is created, and only then are
  // the valid ones picked out, which fills the table and raises the alert for the expired ones.
  form.createShareToMicroBlog();
  ASSERT_NE(form.shareTo().shareTableView(), nullptr);
  EXPECT_EQ(form.shareTo().shareTableView()->tag(), ContestShareTo::kShareTableTag);
  form.shareTo().getAllAuthValidWeiboInstances();
  UIAlertView* expired = UIAlertView::visibleAlert();
  ASSERT_NE(expired, nullptr);
  EXPECT_EQ(expired->title(), "账号失效");
  // Both expired accounts are named in a single alert, so the user is asked only once.
  EXPECT_EQ(expired->message(), "您所绑定的新浪微博、人人网账号授权都已失效，是否重新授权");
  EXPECT_EQ(expired->buttonTitleAtIndex(0), "稍后");
  EXPECT_EQ(expired->buttonTitleAtIndex(1), "授权");
  // Button 1 is "授权"; button 0 puts the question off.
  expired->tapButtonAtIndex(1);
  stage.ui.advance(0.5);
  ASSERT_NE(stage.holder->presentedViewController(), nullptr) << "授权 opens the binding screen";
  auto* binding = dynamic_cast<UINavigationController*>(stage.holder->presentedViewController());
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(ScreenMakers::nameOf(*binding->topViewController()), "ShareViewController");
  // Closed without binding, so the list stays empty below while section 1 still offers its row for
  // binding an account.
  stage.holder->dismissViewControllerAnimated(false);
  stage.ui.advance(0.3);
  EXPECT_TRUE(form.shareTo().listedAccounts().empty());
  EXPECT_EQ(form.shareTo().shareTableView()->numberOfRowsInSection(1), 1);

  // A state never stored reads and stores on; other numbers read off.
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // Has to be checked before the next call, because reading the state of a platform for the first
  // time also stores it as on.
  EXPECT_TRUE(defaults.objectForKey("RenRen_Share_State").is_null());
  EXPECT_TRUE(ContestShareTo::enableShareStateForWeibo(3));
  EXPECT_TRUE(defaults.boolForKey("RenRen_Share_State"));
  // 5 belongs to no platform of the list and reads as off.
  EXPECT_FALSE(ContestShareTo::enableShareStateForWeibo(5));

  // Sina bound: one row, the content grows by a row.
  ASSERT_TRUE(ShareAccountsFixture::bindDirectly(weiboCommom::kSina));
  // The list does not follow a new binding by itself here, so the valid accounts are read again.
  form.shareTo().getAllAuthValidWeiboInstances();
  ASSERT_EQ(form.shareTo().listedAccounts(), std::vector<int>{weiboCommom::kSina});
  // One listed account adds one row of 50 points to the height the form scrolls over.
  EXPECT_EQ(form.scrollView().contentSize().height, PublishPhotoView::kContentHeight + 50);
  auto* row = dynamic_cast<SentWeiboViewCell*>(form.shareTo().shareTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->textLabel()->text(), "新浪微博");
  // The row shows the account's screen name, or its user number when there is no name.
  EXPECT_EQ(row->detailTextLabel()->text(), "账号：" + (sina.screenName.empty() ? sina.userID : sina.screenName));
  EXPECT_TRUE(row->switcher().isOn());
  // Section 0 holds the accounts and section 1 the single row that opens the binding screen.
  form.shareTo().didSelectRowAtIndexPath(*form.shareTo().shareTableView(), NSIndexPath::indexPathForRow(0, 1));
  stage.ui.advance(0.5);
  ASSERT_NE(stage.holder->presentedViewController(), nullptr) << "绑定微博帐号 presents the binding screen";
  stage.holder->dismissViewControllerAnimated(false);
  stage.ui.advance(0.3);

  // The accepted entry goes to the switched-on account; the button waits for it.
  form.textView().setText("图书馆屋顶的日落");
  // Cleared first, so that the false and the later true both come from this posting.
  stage.owner->clear();
  form.sentWeibo();
  EXPECT_EQ(stage.owner->lastEnabled(), false);
  ASSERT_TRUE(stage.waitFor([&] { return stage.owner->lastEnabled() == true; }));
  // Reads the account's timeline back from the platform with the same token, to see that the post
  // arrived and not just that the button came back.
  const HttpResponse timeline = HttpClient::shared().send(
      HttpRequest("http://open.weibo.vendor.test/2/statuses/user_timeline.json?access_token=" + sina.accessToken));
  const Json statuses = Json::parse(timeline.bodyText(), nullptr, false).value("statuses", Json::array());
  ASSERT_FALSE(statuses.empty());
  EXPECT_EQ(statuses[0].value("text", std::string()), "图书馆屋顶的日落");

  // A token the platform refuses ends that post too: the button does not wait forever.
  const std::string token = sina.accessToken;
  // Only the token changes, so the account still counts as bound and switched on, and the refusal
  // comes from the platform.
  sina.accessToken = "forged-token";
  stage.owner->clear();
  form.sentWeibo();
  EXPECT_EQ(stage.owner->lastEnabled(), false);
  ASSERT_TRUE(stage.waitFor([&] { return stage.owner->lastEnabled() == true; }));
  // Puts the working token back, so the account is valid again for the steps below.
  sina.accessToken = token;

  // Switched off: nothing goes out and the button comes back at once.
  form.shareTo().switchStateChanged(false, NSIndexPath::indexPathForRow(0, 0));
  // The switch is stored under the account's own key, so it lasts beyond this form.
  EXPECT_FALSE(defaults.boolForKey("SinaWeibo_Share_State"));
  form.shareTo().shareTableView()->reloadData();
  stage.owner->clear();
  form.sentWeibo();
  // Checked without waiting: with no post to wait for, the button has to be given back within the
  // call itself.
  EXPECT_EQ(stage.owner->lastEnabled(), true);

  // An entry without words, a picture alone, still needs a text to post, so a standard sentence is
  // used.
  EXPECT_EQ(ContestShareTo::postTextFor(""), "来自" + ConfigUtil::appClientName() + "davir活动。");
  // Posts are limited to 140 UTF-16 units, so 200 characters are cut to that length.
  EXPECT_EQ(Strings::utf16Length(ContestShareTo::postTextFor(std::string(200, 'x'))), 140u);
}

TEST(ContestPublishForm, TheCompleteProfileDialogTakesThePhoneOrCancelsOnTheFailurePanel) {
  // Registers how the account screens are made, which the form needs in order to create the
  // dialog. The dialog's maker is removed at the end, so other tests do not find it.
  AccountScreens::install();
  PublishFormStage stage({"林晓", "13800000001", "文学院", ""});
  PublishPhotoView& form = *stage.form;
  form.showUserCompleteInforView();
  // The form keeps the dialog. The plain pointer is held on to, so the second opening can be
  // compared with it.
  UIViewController* dialog = form.profileDialog().completeInforDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->view()->superview(), &form);
  // The dialog fades in and has to be fully visible once this time has passed.
  stage.ui.advance(0.5);
  EXPECT_EQ(dialog->view()->alpha(), 1);

  // Passes phone, mail and code as the dialog would. The phone goes into the contact input, the
  // mail is ignored, and the code is kept percent-encoded, so "12 34" becomes "12%2034".
  form.profileDialog().didTriggerUserInforSubmitEventWihtPhoneNumber(std::string("13900000009"), std::string("x@y.cn"), std::string("12 34"));
  EXPECT_EQ(form.contact().phoneTextField().text(), "13900000009");
  EXPECT_EQ(form.trimmedPhone(), "13900000009");
  stage.ui.advance(0.5);
  // The dialog leaves the form's view after its fade but is not destroyed, which lets the next
  // opening use it again.
  EXPECT_EQ(dialog->view()->superview(), nullptr);
  EXPECT_EQ(form.profileDialog().verifyCode(), "12%2034");
  EXPECT_EQ(form.contact().mailTextField().text(), "") << "the returned address is not used";

  form.showUserCompleteInforView();
  EXPECT_EQ(form.profileDialog().completeInforDialog(), dialog) << "made once";
  stage.ui.advance(0.5);
  // Cancelling ends the submission like a refusal: the dialog goes and the failure panel shows the
  // text for a cancelled profile.
  form.profileDialog().didTriggerUserInforCancelEvent();
  stage.ui.advance(0.5);
  EXPECT_EQ(stage.panel(), "failure");
  EXPECT_EQ(form.panels().failureLabel().text(), PublishPhotoView::kCancelledText);
  EXPECT_EQ(dialog->view()->superview(), nullptr);
  ScreenMakers::removeMaker("UserCompleteInforView");
}
