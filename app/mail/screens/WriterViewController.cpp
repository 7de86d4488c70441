#include "app/mail/screens/WriterViewController.h"

#include <algorithm>

#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/screens/MasterViewController.h"
#include "platform/core/Log.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/mail/MailMessageBuilder.h"
#include "platform/kits/mail/SMTPSession.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"

namespace example_writer_detail {

std::shared_ptr<UITextField> exampleWriterField(UIView& root, CGFloat top, const std::string& placeholder) {
  return MailScreenParts::addField(root, CGRectMake(15, top, root.bounds().size.width - 30, 36), placeholder);
}

}  // namespace example_writer_detail

WriterViewController::WriterViewController() {
  // The example's account on the mail service's SMTP server (its port and trust anchor).
  smtp_ = std::make_shared<SMTPSession>();
  smtp_->setHostname(MailCommon::getDefaultSmtpHost());
  smtp_->setPort(MailCommon::getDefaultSmtpPort());
  smtp_->setUsername(NSUserDefaults::standardUserDefaults().stringForKey(MasterViewController::kUserNameKey).value_or(""));
  smtp_->setPassword(KeychainStore::shared()
                         .passwordFor(MasterViewController::kKeychainService, MasterViewController::kPasswordItem)
                         .value_or(""));
  smtp_->setTrustAnchorFile(MailCommon::getTrustAnchorFile());
  smtp_->setConnectionType(MailConnectionType::TLS);
}

WriterViewController::~WriterViewController() = default;

void WriterViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  navigationItem().setTitle(kTitle);
  std::weak_ptr<WriterViewController> weak = std::static_pointer_cast<WriterViewController>(sharedController());
  navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle("返回", UIBarButtonItemStylePlain, [weak](UIBarButtonItem&) {
    if (auto self = weak.lock()) self->goBack();
  }));
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle("发送", UIBarButtonItemStyleDone, [weak](UIBarButtonItem&) {
    if (auto self = weak.lock()) self->sendEmail();
  }));
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithWhite(0.94));
  reciver_ = example_writer_detail::exampleWriterField(root, 80, "收件人");
  reciver_->setKeyboardType(UIKeyboardTypeEmailAddress);
  subject_ = example_writer_detail::exampleWriterField(root, 124, "主题");
  const CGSize size = root.bounds().size;
  mainText_ = std::make_shared<UITextView>(CGRectMake(15, 168, size.width - 30, std::max<CGFloat>(120, size.height - 184)));
  mainText_->setFont(UIFont::systemFontOfSize(16));
  mainText_->setBackgroundColor(UIColor::whiteColor());
  root.addSubview(mainText_);
}

void WriterViewController::goBack() { dismissViewControllerAnimated(true); }

void WriterViewController::sendEmail() {
  MailMessageBuilder builder;
  builder.from.mailbox = NSUserDefaults::standardUserDefaults().stringForKey(MasterViewController::kUserNameKey).value_or("");
  builder.to.push_back({"", reciver_->text()});
  builder.subject = subject_->text();
  builder.htmlBody = mainText_->text();
  // A recipient or sender that is more than one address never reaches the server.
  auto bytes = builder.data();
  if (!bytes) {
    Log::info(" Error sending email:a recipient is no single address");
    lastSend_ = false;
    return;
  }
  std::weak_ptr<WriterViewController> weak = std::static_pointer_cast<WriterViewController>(sharedController());
  smtp_->sendMessage(std::move(*bytes), [weak](std::optional<MailError> error) {
    auto self = weak.lock();
    if (!self) return;
    self->lastSend_ = !error;
    if (error) {
      Log::info(" Error sending email:" + error->description());
      return;
    }
    self->goBack();
  });
}
