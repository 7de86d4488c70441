/*
 * Builds the form for a contest entry (text, picture, contact fields) and sends it in two steps.
 * submitButtonDown() checks the input and asks the server for permission; a positive answer starts
 * the upload, and the upload's answer shows the success or failure panel. Both requests report to
 * the same two callbacks, which tell them apart by comparing pointers with permissionRequest_ and
 * uploadRequest_. After a success the text and picture are cleared, while the sent text and the
 * returned image address are kept for sharing. Closing, going back or destroying the form cancels
 * whatever is still running.
 */
#include "app/contest/screens/PublishPhotoView.h"

#include <regex>

#include "app/account/data/records/AccountScreenRequests.h"
#include "app/contest/screens/ContactTextField.h"
#include "app/contest/screens/ContestContactFields.h"
#include "app/contest/screens/ContestLabels.h"
#include "app/contest/screens/ContestPicturePick.h"
#include "app/contest/screens/ContestProfileDialog.h"
#include "app/contest/screens/ContestShareTo.h"
#include "app/contest/screens/ContestUploadPanels.h"
#include "app/contest/data/ContestRequests.h"
#include "app/forwarding/data/records/ShareBindingRequest.h"
#include "app/forwarding/screens/share/ShareEnableStates.h"
#include "app/forwarding/screens/share/weiboCommom.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/MyImageStyle.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/UINavigationViewController.h"
#include "app/widgets/downloadingProgressView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/QueuedRequest.h"
#include "platform/system/ALAssetsLibrary.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIImageView.h"

namespace {

// The replies of the two requests are small JSON objects.
constexpr int64_t kPublishReplyMaxBytes = 256 * 1024;
// A reply body as a JSON object; null for anything else.
Json publishReplyObject(const std::string& body) {
  // With exceptions switched off, malformed text parses to a discarded value. That is not an
  // object, so it ends as null just as an array or a bare number does.
  Json value = Json::parse(body, nullptr, false);
  return value.is_object() ? value : Json();
}

// A missing key reads as 0, which the reply handlers treat as a refusal.
int64_t publishInteger(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  return value ? JsonValues::integer(*value) : 0;
}

std::string publishText(const Json& object, const char* key) {
  const Json* value = DictionaryValues::member(object, key);
  if (!value) return "";
  // The server may send a value as a number or as a string: both 12 and "12" come out as "12".
  if (value->is_number_integer() || value->is_number_unsigned()) return std::to_string(JsonValues::integer(*value));
  return JsonValues::text(*value).value_or("");
}

}  // namespace

std::shared_ptr<PublishPhotoView> PublishPhotoView::create(CGRect frame) {
  // Building is a second step because build() hands out weak and shared pointers to the view, and
  // these can be had only once make_shared owns it. The constructor therefore makes no subviews.
  auto view = std::make_shared<PublishPhotoView>(Passkey{}, frame);
  view->build();
  return view;
}

PublishPhotoView::PublishPhotoView(Passkey, CGRect frame) : UIView(frame) {}

PublishPhotoView::~PublishPhotoView() {
  // The handlers capture only weak pointers, but they would stay registered with the shared center
  // after the view is gone.
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // The delegate is detached along with the cancel, so a request that ends late does not report to
  // a view being destroyed.
  if (permissionRequest_) permissionRequest_->clearDelegatesAndCancel();
  if (uploadRequest_) uploadRequest_->clearDelegatesAndCancel();
}

std::shared_ptr<PublishPhotoView> PublishPhotoView::self() {
  return std::static_pointer_cast<PublishPhotoView>(sharedView());
}

// Checks --------------------------------------------------------------------

bool PublishPhotoView::isPhoneNumber(const std::string& text) {
  // regex_match tests the whole string: exactly eleven digits, the first a 1. A space, a dash or a
  // leading plus sign fails. The pattern is static so that it is compiled once.
  static const std::regex pattern("^(1)[0-9]{10}$");
  return std::regex_match(text, pattern);
}

bool PublishPhotoView::isMailAddress(const std::string& text) {
  // The part after the last dot must be two to four letters, such as com or info.
  static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  return std::regex_match(text, pattern);
}

// Returns the message for the first failed check, or nullopt when the entry may go out. The order
// decides which single message the user sees. Text or a picture alone is enough as content, and
// mail is the only contact field that may be empty.
std::optional<std::string> PublishPhotoView::failedCheck(const std::string& text, bool hasPicture,
                                                         const std::string& name, const std::string& department,
                                                         const std::string& phone, const std::string& mail) {
  if (text.empty() && !hasPicture) return kNothingText;
  if (name.empty()) return kNoNameText;
  if (department.empty()) return kNoDepartmentText;
  // Tested before the pattern, which an empty string would fail too; the user is then told that
  // the number is missing and not that it is malformed.
  if (phone.empty()) return kNoPhoneText;
  if (!isPhoneNumber(phone)) return kBadPhoneText;
  if (!mail.empty() && !isMailAddress(mail)) return kBadMailText;
  return std::nullopt;
}

// Lengths are in UTF-16 units, so many emoji count as two or more. Five units below the limit, a
// paste of five fits and one of six is refused whole. At exactly the limit a typed character is
// refused, while a deletion, whose replacement is empty, still passes.
bool PublishPhotoView::acceptsEdit(size_t length, const std::string& replacement) {
  const size_t added = Strings::utf16Length(replacement);
  return (length < kMaxTextLength || replacement.empty()) && length + added <= kMaxTextLength;
}

// Building ------------------------------------------------------------------

void PublishPhotoView::build() {
  // Later steps use what earlier ones made: the move view and the picture's add button go into
  // scrollView_, and the text view and contact fields go into moveView_. Keep that order when
  // adding a step.
  buildShareTo();
  buildPicture();
  buildProfileDialog();
  createScrollView();
  createMoveView();
  picture_->createAddButton(*scrollView_);
  createTextView();
  // The callbacks below are stored in objects that this view owns. A strong pointer in one of them
  // would make a cycle, and the destructor would never run.
  const std::weak_ptr<PublishPhotoView> weak = self();
  contact_ = ContestContactFields::make(guardedBy(weak, [](PublishPhotoView& form, CGFloat top) {
    // A field near the top can give a negative offset; -20 becomes 0, so the form does not come to
    // rest pulled below its top edge.
    form.scrollView_->setContentOffset(CGPointMake(0, std::max<CGFloat>(0, top)), true);
  }));
  contact_->createContactTextField(*moveView_, bounds().size.width);
  panels_.createUploadUploadProgressView(*this, bounds().size, [weak](const UIView& sender) {
    if (auto form = weak.lock()) form->closeButtondown(sender);
  });
  createMessageView();
  addKetBoardHeightObserver();
}

void PublishPhotoView::buildShareTo() {
  std::weak_ptr<PublishPhotoView> weak = self();
  ContestShareTo::Host host;
  // Looked up at each call and not stored, because the responder chain leads to a controller only
  // while the form sits in a screen. The result may be null.
  host.holder = [weak]() -> UIViewController* {
    auto form = weak.lock();
    return form ? form->traverseResponderChainForUIViewController() : nullptr;
  };
  host.submitEnabled = guardedBy(weak, &PublishPhotoView::setOwnerSubmitEnabled);
  // The scroll area grows by a row per listed account.
  host.listed = guardedBy(weak, [](PublishPhotoView& form, size_t listed) {
    // Computed from the base height each time and not added to the current size, so repeated calls
    // do not pile up, and going from three accounts to one shrinks the area by two rows.
    form.scrollView_->setContentSize(CGSizeMake(
        form.bounds().size.width, kContentHeight + ContestShareTo::kShareRowHeight * static_cast<CGFloat>(listed)));
  });
  shareTo_ = ContestShareTo::make(std::move(host));
}

void PublishPhotoView::buildPicture() {
  std::weak_ptr<PublishPhotoView> weak = self();
  ContestPicturePick::Host host;
  host.holder = [weak]() -> UIViewController* {
    auto form = weak.lock();
    return form ? form->traverseResponderChainForUIViewController() : nullptr;
  };
  // The temporary shared_ptr is gone when this returns, so the raw pointer is good only while
  // something else owns the form. Use it at once and do not keep it.
  host.sheetParent = [weak]() -> UIView* { return weak.lock().get(); };
  host.hideKeyboard = guardedBy(weak, &PublishPhotoView::resignInputs);
  picture_ = ContestPicturePick::make(std::move(host));
}

void PublishPhotoView::buildProfileDialog() {
  std::weak_ptr<PublishPhotoView> weak = self();
  ContestProfileDialog::Host host;
  host.form = [weak]() -> UIView* { return weak.lock().get(); };
  // Gives the number from the last submission that passed the checks, or the one last entered in
  // the dialog; it is empty before either.
  host.phone = [weak] {
    auto form = weak.lock();
    return form ? form->trimmedPhone_ : std::string();
  };
  host.submitted = guardedBy(weak, [](PublishPhotoView& form, const std::string& phone) {
    // The field has to be updated as well as trimmedPhone_, since uploadMyWorks() sends the
    // field's text while the dialog reads the trimmed copy.
    form.contact_->phoneTextField().setText(phone);
    form.trimmedPhone_ = Strings::trimWhitespaceAndNewlines(form.contact_->phoneTextField().text());
  });
  // Cancelling the dialog ends in the same failure panel as a refused upload, with its own text.
  host.cancelled = guardedBy(weak, [](PublishPhotoView& form) {
    form.panels_.failureLabel().setText(kCancelledText);
    form.panels_.showUploadFailView();
  });
  profileDialog_ = ContestProfileDialog::make(std::move(host));
}

void PublishPhotoView::createScrollView() {
  const CGSize size = bounds().size;
  scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, size.width, size.height));
  scrollView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->setContentSize(CGSizeMake(size.width, kContentHeight));
  std::weak_ptr<PublishPhotoView> weak = self();
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer&) {
    if (auto form = weak.lock()) form->dealTap();
  });
  // The touch still reaches the view under the finger, so a tap that puts the keyboard away does
  // not swallow what that view would do with it.
  tap->setCancelsTouchesInView(false);
  // Makes the recognizer ask shouldReceiveTouch() first, which keeps taps on controls and on the
  // account table away from dealTap().
  tap->setDelegate(std::static_pointer_cast<UIGestureRecognizerDelegate>(self()));
  scrollView_->addGestureRecognizer(tap);
  addSubview(scrollView_);
}

void PublishPhotoView::createMoveView() {
  const CGFloat width = bounds().size.width;
  // Twice the base content height, because the account rows are placed in this view too and can
  // reach below that height. A subview outside its parent's bounds gets no touches.
  moveView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kContentHeight * 2));
  moveView_->setBackgroundColor(UIColor::clearColor());
  scrollView_->addSubview(moveView_);
}

void PublishPhotoView::createTextView() {
  const CGFloat width = bounds().size.width;
  textView_ = std::make_shared<UITextView>(CGRectMake(15, 78, width - 30, 110));
  textView_->setBackgroundColor(UIColor::whiteColor());
  textView_->layer().setBorderWidth(1);
  textView_->layer().setBorderColor(UIColor::lightGrayColor());
  textView_->layer().setCornerRadius(3);
  textView_->setFont(getDefaultFontWithSize(14));
  textView_->setTextColor(UIColor::blackColor());
  textView_->setDelegate(std::static_pointer_cast<UITextViewDelegate>(self()));
  moveView_->addSubview(textView_);
  // A subview of the text view, so its position is relative to the text view and it moves along
  // when the text scrolls.
  placeholder_ = ContestLabels::label(CGRectMake(5, 0, width - 30, 30), kPlaceholderText, 14, UIColor::lightGrayColor());
  // Lets a tap on the placeholder through to the text view, which then starts editing.
  placeholder_->setUserInteractionEnabled(false);
  textView_->addSubview(placeholder_);
  // Sits in moveView_ and not in the text view, so it stays put while the text scrolls. On a form
  // 320 wide the text view spans x 15 to 305 and the counter 245 to 285; both end at y 188.
  remaining_ = ContestLabels::label(CGRectMake(width - 75, 158, 40, 30), stringWithFormat(kRemainingFormat, int(kMaxTextLength)),
                            14, UIColor::lightGrayColor());
  remaining_->setTextAlignment(NSTextAlignmentRight);
  remaining_->setUserInteractionEnabled(false);
  moveView_->addSubview(remaining_);
}

void PublishPhotoView::createShareToMicroBlog() {
  // The mail field's top is the reference for placing the account list, so contact_ must exist.
  // build() does not call this, so it is a separate call to make after create().
  shareTo_->createShareToMicroBlog(*moveView_, contact_->mailTextField().frame().origin.y, bounds().size.width);
}

void PublishPhotoView::createMessageView() {
  messageView_ = ScreenParts::addHintBox(*this);
  // The hint box is only for reading; touches pass through to the form beneath it.
  messageView_->setUserInteractionEnabled(false);
}

void PublishPhotoView::addKetBoardHeightObserver() {
  auto& center = NSNotificationCenter::defaultCenter();
  std::weak_ptr<PublishPhotoView> weak = self();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto form = weak.lock()) form->keyboardWillShow(note);
                                                         }));
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillHideNotification, nullptr,
                                                         [weak](const NSNotification& note) {
                                                           if (auto form = weak.lock()) form->keyboardWillHide(note);
                                                         }));
}

void PublishPhotoView::keyboardWillShow(const NSNotification& note) {
  // Keyboard notifications go to the whole app. A form that is not in a window must not resize for
  // another screen's keyboard.
  if (!window()) return;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  const CGSize size = bounds().size;
  std::weak_ptr<UIScrollView> scroll = scrollView_;
  // For a form 416 high and a keyboard of 216 this gives 416 + 64 - 216 = 264. The floor at 0
  // prevents a negative height when the keyboard is taller than the rest.
  const CGFloat height = std::max<CGFloat>(0, size.height + 64 - keyboard.size.height);
  UIView::animateWithDuration(0.3, [scroll, size, height] {
    if (auto view = scroll.lock()) view->setFrame(CGRectMake(0, 0, size.width, height));
  });
}

void PublishPhotoView::keyboardWillHide(const NSNotification&) {
  if (!window()) return;
  // The full frame is taken from the bounds and not from a saved value, so a hide without an
  // earlier show does no harm.
  const CGSize size = bounds().size;
  std::weak_ptr<UIScrollView> scroll = scrollView_;
  UIView::animateWithDuration(0.3, [scroll, size] {
    if (auto view = scroll.lock()) view->setFrame(CGRectMake(0, 0, size.width, size.height));
  });
}

// Picture -------------------------------------------------------------------

UIViewController* PublishPhotoView::traverseResponderChainForUIViewController() const {
  // Climbs from the form through its superviews and returns the first next responder that is a
  // view controller, which is the nearest screen around the form. Null when the form is in no
  // screen.
  for (const UIView* view = this; view; view = view->superview()) {
    if (auto* screen = dynamic_cast<UIViewController*>(view->nextResponder())) return screen;
  }
  return nullptr;
}

// Text and inputs -----------------------------------------------------------

void PublishPhotoView::resignInputs() {
  textView_->resignFirstResponder();
  contact_->resign();
}

void PublishPhotoView::dealTap() { resignInputs(); }

bool PublishPhotoView::shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) {
  // Starts at the view that was hit and climbs, because a touch in the account table lands on a
  // cell or something inside it and not on the table itself. The table may not have been created,
  // hence the null test before the comparison.
  for (UIView* view = touch.view(); view; view = view->superview()) {
    if (dynamic_cast<UIControl*>(view) || (shareTo_->shareTableView() && view == shareTo_->shareTableView())) return false;
  }
  return true;
}

void PublishPhotoView::textViewDidBeginEditing(UITextView&) { placeholder_->setHidden(true); }

void PublishPhotoView::textViewDidEndEditing(UITextView& view) {
  // The placeholder was hidden when editing began, and it comes back only if nothing was typed.
  if (view.text().empty()) placeholder_->setHidden(false);
}

bool PublishPhotoView::shouldChangeTextInRange(UITextView& view, NSRange, const std::string& replacement) {
  return acceptsEdit(Strings::utf16Length(view.text()), replacement);
}

void PublishPhotoView::textViewDidChange(UITextView& view) {
  // Both lengths are made signed before subtracting. Text five units over the limit then shows -5,
  // where unsigned arithmetic would wrap to a huge number.
  const long left = static_cast<long>(kMaxTextLength) - static_cast<long>(Strings::utf16Length(view.text()));
  remaining_->setText(stringWithFormat(kRemainingFormat, left));
}

// Submission ----------------------------------------------------------------

void PublishPhotoView::showMessage(const std::string& text) { ScreenParts::flashHint(*messageView_, text); }

void PublishPhotoView::dismissMessageView() { messageView_->dismiss(); }
void PublishPhotoView::dismissMessageViewAfterDelay(double seconds) { messageView_->dismissAfterDelay(seconds); }

void PublishPhotoView::setOwnerSubmitEnabled(bool enabled) {
  if (auto owner = delegate()) owner->setSubmitButtonEnabled(enabled);
}

void PublishPhotoView::submitButtonDown() {
  resignInputs();
  const std::string mail = contact_->mailTextField().text();
  const std::string name = contact_->nameTextField().text();
  const std::string department = contact_->schoolTextField().text();
  const std::string phone = contact_->phoneTextField().text();
  if (auto failed = failedCheck(textView_->text(), !picture_->pictureData().empty(), name, department, phone, mail)) {
    showMessage(*failed);
    // Hands the button back to the user after a failed check, since no request was started. On the
    // other path closeButtondown() enables it again.
    setOwnerSubmitEnabled(true);
    return;
  }
  trimmedMail_ = mail.empty() ? std::string() : Strings::trimWhitespaceAndNewlines(mail);
  trimmedName_ = Strings::trimWhitespaceAndNewlines(name);
  trimmedDepartment_ = Strings::trimWhitespaceAndNewlines(department);
  trimmedPhone_ = Strings::trimWhitespaceAndNewlines(phone);
  // The panel goes up before the first request, so it covers the permission step as well as the
  // upload. Only permissionAnswered() goes on to send the entry.
  panels_.showUploadingView();
  checkWhetherCanUpload();
}

void PublishPhotoView::checkWhetherCanUpload() {
  // At most one permission request counts at a time; an earlier one is detached first, so its
  // answer cannot start an upload of its own.
  if (permissionRequest_) permissionRequest_->clearDelegatesAndCancel();
  HttpRequest request(ContestRequests::address("canUpload.jspx"), "POST");
  request.setTimeout(kUploadTimeout);
  request.setMaxBodyBytes(kPublishReplyMaxBytes);
  QueryBuilder form;
  // The field is left out for an entry without a picture; no length of 0 is sent.
  if (!picture_->pictureData().empty()) form.add("fileLength", std::to_string(picture_->pictureData().size()));
  request.setFormBody(form);
  permissionRequest_ = QueuedRequest::create(std::move(request));
  // The member and the delegate are both set before start(), because requestFinished() and
  // requestFailed() recognise a request only by comparing it with the member.
  permissionRequest_->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(self()));
  permissionRequest_->start();
}

void PublishPhotoView::uploadMyWorks() {
  if (uploadRequest_) uploadRequest_->clearDelegatesAndCancel();
  MultipartForm form;
  // An entry of text alone carries no file part at all.
  if (!picture_->pictureData().empty()) form.addFile("file", kPictureFileName, kPictureContentType, picture_->pictureData());
  form.addField("email", contact_->mailTextField().text());
  form.addField("content", textView_->text());
  form.addField("displayName", contact_->nameTextField().text());
  form.addField("department", contact_->schoolTextField().text());
  form.addField("phone", contact_->phoneTextField().text());
  // Kept because showMyWorks() empties the text view after a success, and sentWeibo() still needs
  // the words that were sent.
  submittedText_ = textView_->text();
  HttpRequest request(ContestRequests::address("uploadPoster.jspx"), "POST");
  request.setTimeout(kUploadTimeout);
  request.setMaxBodyBytes(kPublishReplyMaxBytes);
  request.setHeader("Connection", "close");
  request.setMultipartForm(std::move(form));
  uploadRequest_ = QueuedRequest::create(std::move(request));
  uploadRequest_->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(self()));
  std::weak_ptr<PublishPhotoView> weak = self();
  // The request holds this closure and the form holds the request, so a strong capture would keep
  // both alive.
  uploadRequest_->setUploadProgressReceiver([weak](double fraction) {
    if (auto form = weak.lock()) form->panels_.setProgress(fraction);
  });
  panels_.showUploadingView();
  uploadRequest_->start();
}

void PublishPhotoView::requestFinished(QueuedRequest& request) {
  // The body is copied first because the reset below may destroy the request. Do not touch the
  // request reference after that reset.
  const std::string body = request.response().bodyText();
  if (&request == permissionRequest_.get()) {
    // The member is cleared before the answer is handled, so the handler starts from a state with
    // no request pending and may start the next one. A request that matches neither member is
    // ignored.
    permissionRequest_.reset();
    permissionAnswered(body);
  } else if (&request == uploadRequest_.get()) {
    uploadRequest_.reset();
    uploadAnswered(body);
  }
}

// Reached when a request ends without a usable answer, with a text for each of the two steps.
// Refusals sent by the server arrive through requestFinished().
void PublishPhotoView::requestFailed(QueuedRequest& request) {
  if (&request == permissionRequest_.get()) {
    permissionRequest_.reset();
    panels_.failureLabel().setText(kPermissionNoReplyText);
    panels_.showUploadFailView();
  } else if (&request == uploadRequest_.get()) {
    uploadRequest_.reset();
    panels_.failureLabel().setText(kUploadNoReplyText);
    panels_.showUploadFailView();
  }
}

// Two flags must agree before the upload starts. A result of 1 with can 1 inside msg uploads;
// result 1 with can 0 shows the info text from msg; result 0 shows errorMsg from the top level.
void PublishPhotoView::permissionAnswered(const std::string& body) {
  const Json reply = publishReplyObject(body);
  if (publishInteger(reply, "result") != 0) {
    const Json* msg = DictionaryValues::member(reply, "msg");
    // A msg that is missing or not an object is replaced by an empty one, so can reads as 0 and
    // the entry is refused.
    const Json message = msg && msg->is_object() ? *msg : Json::object();
    if (publishInteger(message, "can") != 0) {
      uploadMyWorks();
      return;
    }
    panels_.failureLabel().setText(publishText(message, "info"));
  } else {
    panels_.failureLabel().setText(publishText(reply, "errorMsg"));
  }
  panels_.showUploadFailView();
}

void PublishPhotoView::uploadAnswered(const std::string& body) {
  const Json reply = publishReplyObject(body);
  if (publishInteger(reply, "result") == 0) {
    const std::string error = publishText(reply, "errorMsg");
    // A refusal without an errorMsg falls back to kTooLargeText, so the panel does not come up
    // blank.
    panels_.failureLabel().setText(error.empty() ? std::string(kTooLargeText) : error);
    panels_.showUploadFailView();
    return;
  }
  const Json* msg = DictionaryValues::member(reply, "msg");
  const Json message = msg && msg->is_object() ? *msg : Json::object();
  panels_.successLabel().setText(stringWithFormat(kSuccessFormat, publishText(message, "number")));
  // Stored for sentWeibo(), which may run long after this reply is gone.
  uploadedImageUrl_ = publishText(message, "image");
  panels_.showUploadSuccessView();
  showMyWorks();
}

void PublishPhotoView::showMyWorks() {
  // UIKit does not call the text view's delegate when text is set from code, so the placeholder
  // and the counter are put back by hand. The contact fields are left filled in for the next
  // entry.
  placeholder_->setHidden(false);
  picture_->clear();
  textView_->setText("");
  remaining_->setText(stringWithFormat(kRemainingFormat, int(kMaxTextLength)));
  if (auto owner = delegate()) owner->showMyWorks();
}

// Works with no request running, too. Clearing the members also means that a late callback would
// match neither of them and be ignored.
void PublishPhotoView::cancelRequests() {
  if (permissionRequest_) permissionRequest_->clearDelegatesAndCancel();
  if (uploadRequest_) uploadRequest_->clearDelegatesAndCancel();
  permissionRequest_.reset();
  uploadRequest_.reset();
}

void PublishPhotoView::closeButtondown(const UIView& sender) {
  // The tag tells which panel the button belongs to. The one tagged kUploadingTag does nothing
  // here, so a running upload is not cancelled by it.
  if (sender.tag() == ContestUploadPanels::kUploadingTag) return;
  cancelRequests();
  panels_.setProgress(0);
  // The form goes behind its siblings and is not removed, so it stays alive with whatever is in
  // its fields and can be brought forward again.
  if (UIView* parent = superview()) parent->sendSubviewToBack(this);
  setOwnerSubmitEnabled(true);
  panels_.hideAll();
}

void PublishPhotoView::sentWeibo() {
  // Before the first upload, or when the last one had no text, submittedText_ is empty and the
  // current content of the text view is used.
  shareTo_->sentWeibo(submittedText_.empty() ? textView_->text() : submittedText_, uploadedImageUrl_);
}

void PublishPhotoView::goBack() {
  // The requests are cancelled even if no controller or navigation stack is found; in that case
  // nothing is popped.
  cancelRequests();
  if (UIViewController* holder = traverseResponderChainForUIViewController())
    if (UINavigationController* stack = holder->navigationController()) stack->popViewControllerAnimated(true);
}

// Complete-profile dialog ---------------------------------------------------

void PublishPhotoView::showUserCompleteInforView() {
  // Takes down a hint that is still showing, so that it does not share the screen with the dialog.
  messageView_->dismiss();
  profileDialog_->showUserCompleteInforView();
}
