/*
 * Composes a mail, new or as a reply, and sends it over SMTP. viewDidLoad builds the form
 * according to viewType_: a plain text view for a new mail, a rich editor holding the quoted
 * history for a reply. Text typed in a recipient field searches the contacts, and a picked row
 * travels through chosenSuggestion_ into the token the field then requests. Tapping send goes
 * through composedBody, a question if subject or body is empty, then send and sendFinished. Type,
 * record and history must be set before the view loads.
 */
#include "app/mail/screens/MailWriterViewController.h"

#include <algorithm>
#include <cstdio>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/kits/mail/MailMessageBuilder.h"
#include "platform/kits/mail/SMTPSession.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableViewCell.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextField.h"

namespace mail_writer_detail {

constexpr const char* kMailWriterSuggestionCell = "cell";

UIColor mailWriterGrey() { return UIColor::colorWithRed(0.6, 0.6, 0.6); }

}  // namespace mail_writer_detail

MailWriterViewController::MailWriterViewController() = default;

MailWriterViewController::~MailWriterViewController() {
  // The send, when still running, ends with the screen.
  smtp_.reset();
}

// Weak, because the result is captured by handlers that the screen's own controls store; a strong
// pointer there would keep the screen alive for good.
std::weak_ptr<MailWriterViewController> MailWriterViewController::weakSelf() {
  return std::static_pointer_cast<MailWriterViewController>(sharedController());
}

// Needs scroll_, which viewDidLoad creates first. The height of 50 is only the start:
// tokenFieldDidChangeHeight changes it and moves the rows below.
std::shared_ptr<TokenField> MailWriterViewController::makeTokenField(CGFloat top, const std::string& name) {
  auto field = TokenField::create(CGRectMake(0, top, view()->bounds().size.width, 50));
  field->setFieldName(name);
  field->setKeyboardType(UIKeyboardTypeNamePhonePad);
  field->setShowsBottomBorder(true);
  field->setBackgroundColor(UIColor::whiteColor());
  field->setDelegate(weakSelf());
  scroll_->addSubview(field);
  return field;
}

void MailWriterViewController::viewDidLoad() {
  using namespace mail_writer_detail;
  UIViewController::viewDidLoad();
  // scroll_ is already placed below the title bar, so an automatic inset would push its content
  // down a second time.
  setAutomaticallyAdjustsScrollViewInsets(false);
  chosen_.clear();
  chosenSuggestion_.clear();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  // The record replaces subject and sender whatever the view type is.
  if (infoMessage_) {
    subject_ = infoMessage_->subject;
    fromMailBox_ = infoMessage_->fromMailBox;
  }
  const CGSize size = root.bounds().size;
  const CGFloat bar = ScreenParts::barHeight();
  auto weak = weakSelf();
  titleBar_ = MailScreenParts::addTitleBar(root, "写邮件", [weak] {
    if (auto self = weak.lock()) self->goBack();
  });
  sendButton_ = MailScreenParts::textButton("发送", CGRectMake(size.width - 55, bar == 64 ? 29 : 9, 45, 25),
                                            mailWriterGrey());
  sendButton_->setEnabled(false);
  sendButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->sendTapped();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(sendButton_);

  scroll_ = std::make_shared<UIScrollView>(CGRectMake(0, bar, size.width, size.height - bar));
  scroll_->setDelegate(weak);
  // A reply gets twice the height to leave room for the quoted mail. relayout takes the editor's
  // height from this value: a 568 point view gives 1136.
  scroll_->setContentSize(CGSizeMake(size.width, viewType_ == kReply ? size.height * 2 : size.height));
  root.addSubview(scroll_);
  toField_ = makeTokenField(0, "收件人:");
  ccField_ = makeTokenField(50, "抄送：");

  subjectRow_ = std::make_shared<UIView>(CGRectMake(0, 100, size.width, 50));
  subjectRow_->setBackgroundColor(UIColor::whiteColor());
  subjectLabel_ = std::make_shared<UILabel>(CGRectMake(10, 0, size.width / 5 - 10, 49));
  subjectLabel_->setText("主题:");
  subjectLabel_->setFont(getDefaultFontWithSize(17));
  subjectLabel_->setTextColor(mailWriterGrey());
  subjectLabel_->setUserInteractionEnabled(true);
  // The caption is a label and takes no touches by default, so interaction is switched on above
  // and a tap moves the cursor into the field beside it.
  subjectLabel_->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto self = weak.lock()) self->subjectField_->becomeFirstResponder();
  }));
  subjectRow_->addSubview(subjectLabel_);
  subjectField_ = std::make_shared<UITextField>(CGRectMake(size.width / 5, 0, size.width * 4 / 5, 49));
  subjectField_->setPlaceholder("邮件主题");
  subjectField_->setFont(getDefaultFontWithSize(14));
  // The reply prefix depends on the subject alone: "Plan" becomes "回复:Plan", and an empty subject
  // stays empty.
  subjectField_->setText(subject_.empty() ? "" : "回复:" + subject_);
  subjectRow_->addSubview(subjectField_);
  auto line = std::make_shared<UIView>(CGRectMake(0, 49, size.width, 0.5));
  line->setBackgroundColor(UIColor::colorWithRGB255(152, 203, 253));
  subjectRow_->addSubview(line);
  scroll_->addSubview(subjectRow_);

  if (viewType_ != kReply) {
    subjectField_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto self = weak.lock()) self->updateSendButton();
    }, UIControlEventEditingChanged, this);
    bodyView_ = std::make_shared<UITextView>(CGRectMake(0, 150, size.width, size.height - 150));
    bodyView_->setFont(UIFont::systemFontOfSize(Device::isIphone6OrLater() ? 16 : 14));
    bodyView_->setDelegate(weak);
    scroll_->addSubview(bodyView_);
  } else {
    editor_ = std::make_shared<RichTextEditor>(CGRectMake(0, 150, size.width, size.height * 2));
    editor_->setFullViewMode(true);
    editor_->setShowsFormattingToolbar(true);
    char* quote = nullptr;
    // Formats separator and history into one quote and stores it back in historyMailHtml_, so the
    // editor and composedBody work with the same text. asprintf returns a negative length on
    // failure, and the history then stays as it was. The wrapping is done in place, so running
    // this twice would wrap the quote twice.
    const int length = asprintf(&quote, kQuoteFormat, kSeparator, historyMailHtml_.c_str());
    historyMailHtml_ = length >= 0 && quote ? std::string(quote, static_cast<size_t>(length)) : historyMailHtml_;
    free(quote);
    editor_->setHTML(historyMailHtml_);
    scroll_->addSubview(editor_);
  }
  // Tokens are added this late because the field reports back through the delegate methods, which
  // use sendButton_, subjectRow_ and the body view. The addresses in mailcc_ are taken only when
  // there is a sender.
  if (!fromMailBox_.empty()) {
    toField_->addTokenWithTitle(fromMailBox_);
    for (const MailAddress& address : mailcc_) toField_->addTokenWithTitle(address.mailbox);
  }

  // An empty frame is how the list is hidden. It is added to the root after scroll_, so it lies
  // over the form when it is given a size.
  suggestions_ = std::make_shared<UITableView>(CGRectZero, UITableViewStylePlain);
  suggestions_->setDataSource(weak);
  suggestions_->setDelegate(weak);
  root.addSubview(suggestions_);
  // Replaces the starting frames above with ones that follow the real heights of the token fields.
  relayout();
  updateSendButton();

  // Account, host and port are read here, when the form loads, and the one session serves each
  // send from this screen.
  smtp_ = std::make_shared<SMTPSession>();
  smtp_->setHostname(MailCommon::getDefaultSmtpHost());
  smtp_->setPort(MailCommon::getDefaultSmtpPort());
  smtp_->setUsername(MailCommon::getUserName().value_or(""));
  smtp_->setPassword(MailCommon::getPassWd().value_or(""));
  smtp_->setTrustAnchorFile(MailCommon::getTrustAnchorFile());
  smtp_->setConnectionType(MailConnectionType::TLS);
}

// Stacks the rows by the current heights of the two token fields. At 50 each, the subject row is
// at 100 and the body at 150; if the first grows to 90, they move to 140 and 190. Only one of
// bodyView_ and editor_ exists, depending on viewType_, hence the checks.
void MailWriterViewController::relayout() {
  const CGSize size = view()->bounds().size;
  const CGFloat toHeight = toField_->frame().size.height;
  const CGFloat ccHeight = ccField_->frame().size.height;
  ccField_->setFrame(CGRectMake(0, toHeight, size.width, ccHeight));
  subjectRow_->setFrame(CGRectMake(0, toHeight + ccHeight, size.width, 50));
  const CGFloat y = toHeight + ccHeight + 50;
  if (bodyView_) bodyView_->setFrame(CGRectMake(0, y, size.width, size.height - y));
  if (editor_) editor_->setFrame(CGRectMake(0, y, size.width, scroll_->contentSize().height));
}

// Only the first recipient field decides: a mail with nothing but copies cannot be sent, while a
// missing subject or body is left to the question in sendTapped.
void MailWriterViewController::updateSendButton() {
  const bool on = !toField_->tokens().empty();
  sendButton_->setEnabled(on);
  sendButton_->setTitleColor(on ? MailScreenParts::blue() : mail_writer_detail::mailWriterGrey(),
                             UIControlStateNormal);
}

// For a reply, the editor's text is cut at the first separator and the stored quote is put after
// it, so changes made below the separator are not sent. If the user deleted the separator, nothing
// is cut and the quote still follows the whole text.
std::string MailWriterViewController::composedBody() {
  if (viewType_ != kReply) return bodyView_ ? bodyView_->text() : "";
  std::string text = editor_ ? editor_->getText() : "";
  const size_t cut = text.find(kSeparator);
  if (cut != std::string::npos) text = text.substr(0, cut);
  return text + historyMailHtml_;
}

void MailWriterViewController::sendTapped() {
  // Editing ends before anything is read, so that the fields have settled when the recipients and
  // the body are collected.
  view()->endEditing(true);
  toField_->endEditing();
  ccField_->endEditing();
  const std::string body = composedBody();
  if (!subjectField_->text().empty() && !body.empty()) {
    send(body);
    return;
  }
  // Keeps the body as it was at the tap; the alert's answer comes later and sends exactly this
  // text.
  pendingBody_ = body;
  alert_ = UIAlertView::create("", kEmptyQuestion, weakSelf(), "取消", {"仍然发送"});
  alert_->show();
}

void MailWriterViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex == alert.cancelButtonIndex()) return;
  send(pendingBody_);
}

void MailWriterViewController::send(const std::string& body) {
  sending_ = true;
  sendButton_->setTitleColor(mail_writer_detail::mailWriterGrey(), UIControlStateNormal);
  // Blocks a second tap while the mail is on its way; sendFinished enables the button again.
  sendButton_->setEnabled(false);
  MailScreenParts::toast(*this, kSendingText);
  MailMessageBuilder builder;
  builder.from.mailbox = MailCommon::getUserName().value_or("");
  // The token's shown text is used as the address and the name stays empty, so typed recipients
  // and picked contacts are treated alike.
  for (const auto& token : toField_->tokens()) builder.to.push_back({"", token.displayText});
  for (const auto& token : ccField_->tokens()) builder.cc.push_back({"", token.displayText});
  builder.subject = subjectField_->text();
  builder.htmlBody = body;
  auto weak = weakSelf();
  auto bytes = builder.data();
  if (!bytes) {
    // Refused here: a recipient that is more than one address never reaches the server.
    DispatchQueue::main().async([weak] {
      if (auto self = weak.lock()) self->sendFinished(MailError{MailErrorCode::Parse, "a recipient is no single address"});
    });
    return;
  }
  // The callback holds the screen weakly; when it has been closed, the result is dropped and no
  // toast appears.
  smtp_->sendMessage(std::move(*bytes), [weak](std::optional<MailError> error) {
    if (auto self = weak.lock()) self->sendFinished(error);
  });
}

// Both outcomes unlock the button first. After an error the screen stays open with its contents,
// so the user can try again; success leaves the screen.
void MailWriterViewController::sendFinished(std::optional<MailError> error) {
  sending_ = false;
  lastSend_ = !error;
  sendButton_->setTitleColor(MailScreenParts::blue(), UIControlStateNormal);
  sendButton_->setEnabled(true);
  if (error) {
    Log::info("mail send failed: " + error->description());
    MailScreenParts::toast(*this, kFailedText);
    return;
  }
  MailScreenParts::toast(*this, kSentText);
  goBack();
}

void MailWriterViewController::goBack() { MailScreenParts::leave(*this); }

void MailWriterViewController::tokenFieldTextDidChange(TokenField& field, const std::string& text) {
  const CGSize size = view()->bounds().size;
  if (text.empty()) {
    suggestions_->setFrame(CGRectZero);
    suggestionList_.clear();
  } else {
    // The contacts are searched again at each change of the text, and the old hits are dropped
    // first, so a search that fails leaves an empty list.
    ContactsSqlite contacts;
    suggestionList_.clear();
    if (contacts.searchPerson(text)) suggestionList_ = contacts.arrayDataOf<PersonInfo>();
    if (!suggestionList_.empty()) {
      // The field's frame is relative to scroll_ but the list lies in the root view, so the bar
      // height is added: a field ending at 50 under a 64 point bar puts the list at 114.
      const CGFloat bottom = field.frame().origin.y + field.frame().size.height;
      suggestions_->setFrame(CGRectMake(0, ScreenParts::barHeight() + bottom, size.width, size.height - bottom));
    }
  }
  // Must follow each change of suggestionList_, because the table takes its rows from it.
  suggestions_->reloadData();
}

// Drops a choice that was never turned into a token; otherwise the next text typed would be
// replaced by that old address.
void MailWriterViewController::tokenFieldDidBeginEditing(TokenField&) { chosenSuggestion_.clear(); }

void MailWriterViewController::tokenFieldDidEndEditing(TokenField& field) {
  field.textField().setInputAccessoryView(nullptr);
}

std::optional<TokenFieldToken> MailWriterViewController::tokenFieldTokenForText(TokenField&, const std::string& text) {
  // A picked suggestion wins over the typed text: after typing "li" and picking a row, the token
  // is that row's e-mail. The choice is cleared as it is used, so it yields one token, and is
  // noted in chosen_ so the list can mark it.
  if (!chosenSuggestion_.empty()) {
    const std::string address = chosenSuggestion_;
    chosenSuggestion_.clear();
    chosen_.push_back(address);
    return TokenFieldToken{address, address};
  }
  // No token is made from empty text.
  if (text.empty()) return std::nullopt;
  return TokenFieldToken{text, text};
}

void MailWriterViewController::tokenFieldDidAddToken(TokenField&, const TokenFieldToken&) { updateSendButton(); }

void MailWriterViewController::tokenFieldDidRemoveToken(TokenField&, const TokenFieldToken& token) {
  // Tokens made from suggestions show the same address that chosen_ holds, so removing one lets
  // the contact be picked again. For typed text that is not in chosen_, nothing is erased.
  chosen_.erase(std::remove(chosen_.begin(), chosen_.end(), token.displayText), chosen_.end());
  updateSendButton();
}

void MailWriterViewController::tokenFieldDidChangeHeight(TokenField& field, CGFloat height) {
  CGRect frame = field.frame();
  frame.size.height = height;
  field.setFrame(frame);
  // A field can report its height while viewDidLoad is still creating the rows. subjectRow_ is
  // made after both token fields, so its presence shows that everything relayout needs is there.
  if (subjectRow_) relayout();
}

void MailWriterViewController::textViewDidChange(UITextView&) { updateSendButton(); }

int64_t MailWriterViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(suggestionList_.size());
}

std::shared_ptr<UITableViewCell> MailWriterViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                 const NSIndexPath& path) {
  using namespace mail_writer_detail;
  auto cell = table.dequeueReusableCellWithIdentifier(kMailWriterSuggestionCell);
  // Created with the identifier it is looked up by, so the cell can be reused.
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, kMailWriterSuggestionCell);
  const auto index = static_cast<size_t>(path.row);
  // A row beyond the current list gets the cell as it is, without reading past the end.
  if (index >= suggestionList_.size()) return cell;
  const auto& person = suggestionList_[index];
  cell->textLabel()->setText(person->name);
  cell->detailTextLabel()->setText(person->email);
  const bool marked = std::find(chosen_.begin(), chosen_.end(), person->email) != chosen_.end();
  cell->setAccessoryView(nullptr);
  // Each pass makes a new mark view, 20 points from the right edge: at width 320 it spans 280 to
  // 300. It gets an image only for a chosen address, so a reused cell does not keep the mark of
  // its earlier row.
  auto mark = std::make_shared<UIImageView>(CGRectMake(view()->bounds().size.width - 40, 10, 20, 20));
  mark->setTag(1);
  if (marked) mark->setImage(UIImage::imageNamed(kMarkImageName));
  while (UIView* old = cell->contentView().viewWithTag(1)) old->removeFromSuperview();
  // Added after the loop has removed the old marks; the other way round, the loop would find the
  // new one by its tag and remove it too.
  cell->contentView().addSubview(mark);
  return cell;
}

void MailWriterViewController::chooseSuggestion(size_t index) {
  if (index >= suggestionList_.size()) return;
  const std::string email = suggestionList_[index]->email;
  // An address already among the recipients is not taken twice; the list then stays open and
  // nothing changes.
  if (std::find(chosen_.begin(), chosen_.end(), email) != chosen_.end()) return;
  // Set before editing ends, because tokenFieldTokenForText reads it when the field asks for its
  // token. Both fields are told to end, as the list does not record which of them it was opened
  // for.
  chosenSuggestion_ = email;
  suggestions_->setFrame(CGRectZero);
  toField_->endEditing();
  ccField_->endEditing();
}

void MailWriterViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Clears the highlight at once, also when the pick is then refused.
  table.deselectRowAtIndexPath(path, false);
  chooseSuggestion(static_cast<size_t>(path.row));
}

// Dragging puts the keyboard away. Both fields are asked because the active one is not tracked,
// and resigning has no effect on a field that is not the first responder.
void MailWriterViewController::scrollViewWillBeginDragging(UIScrollView&) {
  toField_->textField().resignFirstResponder();
  ccField_->textField().resignFirstResponder();
}
