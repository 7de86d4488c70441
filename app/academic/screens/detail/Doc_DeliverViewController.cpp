/*
 * Builds a form with an e-mail address, a verification code, a page range and an auxiliary-pages
 * switch, and runs a delivery from it. Submitting checks address and code locally, then chains
 * asynchronous steps, each started from the reply of the one before: registerMail,
 * fetchDeliverUrl, startDelivery, DocTransmit. Replies return through weak pointers and do nothing
 * once the screen is gone, and those of the delivery chain also stop when bUserCanceled_ is set.
 * Failed requests and finished deliveries meet in handleMessage, which drops the hint and unlocks
 * the form. The verification image loads on a request of its own, so refreshing it leaves the
 * delivery chain alone.
 */
#include "app/academic/screens/detail/Doc_DeliverViewController.h"

#include "app/academic/data/AcademicDetailRequests.h"
#include "app/foundation/GlobalEncoder.h"
#include "app/foundation/state/OpacUserConfigInfo.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISwipeGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/UITextField.h"

namespace {

// Both markers are cut points in a book's delivery link: deliveryAddress drops the link up to and
// including the marker and keeps the parameters behind it.
constexpr const char* kDeliverTransmitMarker = "action=document_transmit";
constexpr const char* kDeliverForeignMarker = "com/book.do?";

// Characters accepted before the "@". The ranges are plain ASCII, so the result doesn't depend on
// the locale.
bool deliverLocalChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '%' || c == '+' || c == '-';
}
bool deliverDomainChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
bool deliverLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

UIColor deliverBlue() { return UIColor::colorWithRGB255(0, 160, 222); }

// The form's tap takes no touch that lands on a field or another control.
class DeliverTapFilter : public UIGestureRecognizerDelegate {
 public:
  // Walks from the touched view up through its superviews, so a touch on a label inside a button
  // is refused too, not only one on the button itself.
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch& touch) override {
    for (UIView* view = touch.view(); view; view = view->superview())
      if (dynamic_cast<UIControl*>(view)) return false;
    return true;
  }
  bool shouldRecognizeSimultaneouslyWithGestureRecognizer(UIGestureRecognizer&, UIGestureRecognizer&) override {
    return true;
  }
};

std::shared_ptr<UILabel> deliverLabel(UIView& root, CGRect frame, const std::string& text, CGFloat size,
                                      const UIColor& colour) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  label->setFont(UIFont::systemFontOfSize(size));
  label->setTextColor(colour);
  label->setNumberOfLines(2);
  label->setLineBreakMode(NSLineBreakByWordWrapping);
  root.addSubview(label);
  return label;
}

std::shared_ptr<UITextField> deliverField(UIView& root, CGRect frame, const std::string& placeholder,
                                          UIKeyboardType keyboard) {
  auto field = std::make_shared<UITextField>(frame);
  field->setPlaceholder(placeholder);
  field->setFont(UIFont::systemFontOfSize(15));
  field->setBorderStyle(UITextBorderStyleRoundedRect);
  field->setKeyboardType(keyboard);
  root.addSubview(field);
  return field;
}

}  // namespace

// A null book becomes an empty record, so bookInfor_ can be used without a check everywhere else.
// A book that is passed in stays shared with the caller, who sees the delivery link written to it
// later.
Doc_DeliverViewController::Doc_DeliverViewController(std::shared_ptr<book_info> book, int64_t languageType,
                                                     int64_t type)
    : bookInfor_(book ? std::move(book) : std::make_shared<book_info>()), languageType_(languageType), m_nType_(type) {}

Doc_DeliverViewController::~Doc_DeliverViewController() {
  request_.cancel();
  imageRequest_.cancel();
}

// Callbacks held by the views and requests capture this weak pointer. A shared one would let the
// screen's own buttons keep it alive.
std::weak_ptr<Doc_DeliverViewController> Doc_DeliverViewController::weakSelf() {
  return std::static_pointer_cast<Doc_DeliverViewController>(sharedController());
}

bool Doc_DeliverViewController::isMailAddress(const std::string& text) {
  const size_t at = text.find('@');
  if (at == 0 || at == std::string::npos) return false;
  for (size_t i = 0; i < at; ++i)
    if (!deliverLocalChar(text[i])) return false;
  const std::string domain = text.substr(at + 1);
  const size_t dot = domain.rfind('.');
  // A dot at position 0 would leave no domain name in front of the tail, as in "a@.com".
  if (dot == std::string::npos || dot == 0) return false;
  for (size_t i = 0; i < dot; ++i)
    if (!deliverDomainChar(domain[i])) return false;
  const std::string tail = domain.substr(dot + 1);
  if (tail.size() < 2 || tail.size() > 4) return false;
  for (char c : tail)
    if (!deliverLetter(c)) return false;
  return true;
}

bool Doc_DeliverViewController::pageRangeAccepted(int64_t start, int64_t end, int64_t totalPages) {
  // The start and the order are tested before the difference is taken, so the subtraction only
  // sees positive values. With 30 pages in the book, 5 to 30 passes and 5 to 31 fails. A book with
  // 0 pages accepts no range, since end has to be at least 2.
  return start >= 1 && end > start && end - start <= kMostPages && end <= totalPages;
}

// Puts the form's values in front of the parameters taken from the book's link. For pages 3 to 10
// without auxiliary pages, a link ending in "action=document_transmit&a=1&amp;b=2" gives
// "stpage=3&etpage=10&fbf.mulutag=0&fbf.verifycode=", the code, then "&a=1&b=2".
std::string Doc_DeliverViewController::deliveryAddress(const std::string& deliveryHost, int64_t start, int64_t end,
                                                       bool extraPages, const std::string& verifyCode,
                                                       const std::string& deliverUrl, int64_t languageType) {
  // The link may carry HTML-escaped separators. Left as they are, the second parameter of
  // "a=1&amp;b=2" would be sent under the name "amp;b".
  const std::string link = Strings::replaceAll(deliverUrl, "&amp;", "&");
  std::string own;
  if (const size_t at = link.find(kDeliverTransmitMarker); at != std::string::npos) {
    own = link.substr(at + std::string(kDeliverTransmitMarker).size());
  } else if (languageType != 0) {
    // The second marker is tried only for a language type other than 0, and only when the first is
    // absent.
    const size_t at = link.find(kDeliverForeignMarker);
    if (at == std::string::npos) return {};
    // This marker ends in "?", so the first parameter follows it bare and needs an "&" to join the
    // query.
    own = "&" + link.substr(at + std::string(kDeliverForeignMarker).size());
  } else {
    return {};
  }
  // The code is typed by the user, so it is encoded to keep a character such as "&" from starting
  // another parameter. If the encoder gives nothing, the code is sent empty.
  const std::string code = GlobalEncoder::URLEncodedString(Strings::trimWhitespace(verifyCode)).value_or("");
  return "http://" + deliveryHost + "/booksubmit.do?stpage=" + std::to_string(start) + "&etpage=" +
         std::to_string(end) + "&fbf.mulutag=" + (extraPages ? "1" : "0") + "&fbf.verifycode=" + code + own;
}

void Doc_DeliverViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  // Taken once here. The page hint below and the range check in startDelivery both use this copy,
  // so they agree.
  m_TotalPages_ = bookInfor_->m_n_pages;
  const CGFloat w = root.bounds().size.width;
  ScreenParts::addTitleBar(root, kTitle, "button_goback.png", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const UIColor caption = UIColor::colorWithRGB255(48, 143, 175);
  const UIColor grey = UIColor::grayColor();
  // y is the top of the current row; each row advances it, so a new row only needs its own step.
  CGFloat y = ScreenParts::barHeight() + 10;
  deliverLabel(root, CGRectMake(15, y, 70, 40), "邮箱：", 15, UIColor::blackColor());
  mail_address_ = deliverField(root, CGRectMake(85, y + 4, w - 100, 32), "输入邮箱", UIKeyboardTypeEmailAddress);
  // An address registered earlier is filled in and locked. submit still reads it from the field
  // and registers it again before each delivery.
  const std::string known = OpacUserConfigInfo::getRzMailAddress();
  if (!known.empty()) {
    mail_address_->setText(known);
    mail_address_->setTextColor(grey);
    mail_address_->setEnabled(false);
  }
  y += 40;
  deliverLabel(root, CGRectMake(15, y, 70, 40), "验证码：", 15, UIColor::blackColor());
  verify_code_ = deliverField(root, CGRectMake(85, y + 4, w - 205, 32), "输入右侧验证码", UIKeyboardTypeEmailAddress);
  imageButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  imageButton_->setFrame(CGRectMake(w - 114, y, 104, 39));
  imageButton_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->loadVerifyImage();
      },
      UIControlEventTouchUpInside);
  root.addSubview(imageButton_);
  y += 50;
  deliverLabel(root, CGRectMake(15, y, w - 30, 24), "·咨询范围", 16, caption);
  y += 28;
  deliverLabel(root, CGRectMake(15, y, 70, 40), "起始页：", 15, UIColor::blackColor());
  start_page_ = deliverField(root, CGRectMake(85, y + 4, w - 100, 32), "", UIKeyboardTypeNumberPad);
  y += 40;
  deliverLabel(root, CGRectMake(15, y, 70, 40), "结束页：", 15, UIColor::blackColor());
  end_of_page_ = deliverField(root, CGRectMake(85, y + 4, w - 100, 32), "", UIKeyboardTypeNumberPad);
  y += 42;
  deliverLabel(root, CGRectMake(15, y, w - 30, 36),
               "此书共有正文页" + std::to_string(m_TotalPages_) + " 页，每次文献传递范围不能超过50页", 12, grey);
  y += 40;
  deliverLabel(root, CGRectMake(15, y, w - 30, 24), "·附加选项", 16, caption);
  y += 28;
  deliverLabel(root, CGRectMake(15, y, 120, 40), "传递辅助页", 15, UIColor::blackColor());
  extraSwitch_ = std::make_shared<UISwitch>(CGRectMake(w - 75, y + 5, 60, 30));
  // Each change is copied to bNeedExtraPage_, which is the value startDelivery sends.
  extraSwitch_->addTarget(
      [weak = weakSelf()](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->bNeedExtraPage_ = screen->extraSwitch_->isOn();
      },
      UIControlEventValueChanged);
  root.addSubview(extraSwitch_);
  y += 42;
  deliverLabel(root, CGRectMake(15, y, w - 30, 32), "版权页、前言页、目录页、附录页、插页", 12, grey);
  y += 44;
  // Two equal buttons with margins and a gap of 40. At a width of 320 each is 100 wide, the first
  // from 40 to 140 and the second from 180 to 280.
  const CGFloat buttonWidth = (w - 120) / 2;
  auto makeButton = [&](CGFloat x, const std::string& title, std::function<void()> action) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(x, y, buttonWidth, 40));
    button->setBackgroundColor(deliverBlue());
    button->setTitle(title, UIControlStateNormal);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    // The action is captured by value because the button outlives this call of makeButton.
    button->addTarget([action](UIControl&, UIEvent*) { action(); }, UIControlEventTouchUpInside);
    root.addSubview(button);
    return button;
  };
  submitButton_ = makeButton(40, "确定", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->submit();
  });
  makeButton(80 + buttonWidth, "返回", [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  hintBox_ = ScreenParts::addHintBox(root);
  auto swipe = std::make_shared<UISwipeGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    // The handler can be called for other states of the gesture; acting on the end alone keeps one
    // swipe from going back more than once.
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->goBack();
  });
  root.addGestureRecognizer(swipe);
  // A touch outside the fields closes the keyboard.
  for (const auto& field : {mail_address_, verify_code_, start_page_, end_of_page_})
    field->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(weakSelf().lock()));
  auto tap = std::make_shared<UITapGestureRecognizer>([weak = weakSelf()](UIGestureRecognizer& r) {
    if (r.state() != UIGestureRecognizerStateEnded) return;
    if (auto screen = weak.lock()) screen->view()->endEditing(true);
  });
  // Touches still reach the views under the finger while the tap is recognised.
  tap->setCancelsTouchesInView(false);
  // Held in a field so that the filter lives as long as the screen, whether or not the recognizer
  // keeps its delegate alive.
  tapFilter_ = std::make_shared<DeliverTapFilter>();
  tap->setDelegate(tapFilter_);
  root.addGestureRecognizer(tap);
  // Comes after imageButton_ is created, because the reply sets its image without a null check.
  loadVerifyImage();
}

bool Doc_DeliverViewController::textFieldShouldReturn(UITextField& field) {
  field.resignFirstResponder();
  return true;
}

void Doc_DeliverViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Without a navigation controller the screen has left the stack, and late replies must not raise
  // alerts. When another screen merely covers this one, the flag stays false and the delivery goes
  // on reporting.
  if (!navigationController()) bUserCanceled_ = true;
}

// The flag is set and the requests are cancelled before the pop, so nothing reports to a screen on
// its way out. A running DocTransmit is only detached from its delegate here; transmit_ is null
// until a first delivery starts.
void Doc_DeliverViewController::goBack() {
  bUserCanceled_ = true;
  request_.cancel();
  imageRequest_.cancel();
  if (transmit_) transmit_->setDelegate({});
  if (auto* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void Doc_DeliverViewController::loadVerifyImage() {
  // Drops the previous image request, so a slow older picture can't replace a newer one that no
  // longer matches it.
  imageRequest_.cancel();
  imageRequest_ = AcademicDetailRequests::fetchVerifyImage([weak = weakSelf()](std::vector<uint8_t> body) {
    auto screen = weak.lock();
    if (!screen) return;
    std::shared_ptr<UIImage> image;
    if (!body.empty()) image = UIImage::imageWithData(body);
    // An empty reply leaves image null, which clears the button; tapping it asks again.
    screen->imageButton_->setImage(image, UIControlStateNormal);
  });
}

// Marks the form busy as well as showing the text. handleMessage and the range refusal in
// startDelivery are the places that end this state.
void Doc_DeliverViewController::showHint(const std::string& text) {
  busy_ = true;
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
}

// Checks only the address and the code; the page range is checked in startDelivery, after the link
// has arrived. The trimmed code is handed along by value, so editing the field meanwhile doesn't
// change what is sent.
void Doc_DeliverViewController::submit() {
  const std::string mail = Strings::trimWhitespace(mail_address_->text());
  if (!isMailAddress(mail)) {
    UIAlertView::create("", kBadMailText, {}, std::string("确定"))->show();
    return;
  }
  const std::string code = Strings::trimWhitespace(verify_code_->text());
  if (code.empty()) {
    UIAlertView::create("", kNoCodeText, {}, std::string("确定"))->show();
    return;
  }
  registerMail(mail, code);
}

// A result of 1 goes on to the delivery link, 0 shows the service's own message, and a missing
// reply or any other result shows the network error.
void Doc_DeliverViewController::registerMail(const std::string& mail, const std::string& code) {
  showHint(kWorkingText);
  request_ = AcademicDetailRequests::registerMail(mail, [weak = weakSelf(), mail, code](
                                                            AcademicDetailRequests::MailRegistration registration) {
    auto screen = weak.lock();
    if (!screen || screen->bUserCanceled_) return;
    if (!registration.replied) return screen->handleMessage(DocTransmit::kNetworkErrorText);
    if (registration.result == 1) {
      // Stored only after the service accepted it; the next form opened finds it here and starts
      // with the field filled and locked.
      OpacUserConfigInfo::setRzMailAddress(mail);
      screen->mail_address_->setEnabled(false);
      screen->fetchDeliverUrl(code);
    } else if (registration.result == 0) {
      screen->handleMessage(registration.errorMsg);
    } else {
      screen->handleMessage(DocTransmit::kNetworkErrorText);
    }
  });
}

void Doc_DeliverViewController::fetchDeliverUrl(const std::string& code) {
  showHint(kWorkingText);
  request_ = AcademicDetailRequests::fetchDeliveryLink(bookInfor_->m_datail_url, [weak = weakSelf(), code](std::string link) {
    auto screen = weak.lock();
    if (!screen || screen->bUserCanceled_) return;
    if (link.empty()) return screen->handleMessage(DocTransmit::kNetworkErrorText);
    // Written to the shared book record, from which startDelivery reads it.
    screen->bookInfor_->m_deliverurl = link;
    screen->startDelivery(code);
  });
}

void Doc_DeliverViewController::startDelivery(const std::string& code) {
  // The pages are read at this point rather than at submit, so changes made while the two requests
  // ran still count.
  const int64_t start = Strings::integerValue(Strings::trimWhitespace(start_page_->text()));
  const int64_t end = Strings::integerValue(Strings::trimWhitespace(end_of_page_->text()));
  if (!pageRangeAccepted(start, end, m_TotalPages_)) {
    // This refusal leaves the chain without handleMessage, so it clears the busy state and the
    // hint itself. The page inputs aren't locked yet.
    busy_ = false;
    hintBox_->setAlpha(0);
    UIAlertView::create("", kBadRangeText, {}, std::string("确定"))->show();
    return;
  }
  m_stPage_ = start;
  m_endPage_ = end;
  // Locks the pages and the submit button until handleMessage opens them again, after success and
  // failure alike.
  setPageInputEnabled(false);
  transmit_ = DocTransmit::initWithSubmitUrl(deliveryAddress(OpacUserConfigInfo::getDeliveryDomain(), start, end,
                                                             bNeedExtraPage_, code, bookInfor_->m_deliverurl,
                                                             languageType_));
  // Set before the start, so a report made during StartAsySubmit itself isn't lost.
  transmit_->setDelegate(std::static_pointer_cast<DocTransmitDelegate>(weakSelf().lock()));
  transmit_->StartAsySubmit();
}

void Doc_DeliverViewController::setPageInputEnabled(bool on) {
  start_page_->setEnabled(on);
  end_of_page_->setEnabled(on);
  submitButton_->setEnabled(on);
}

void Doc_DeliverViewController::docTransmitStarted(DocTransmit&) { showHint(kWorkingText); }

void Doc_DeliverViewController::docTransmitSucced(DocTransmit& transmit) {
  handleMessage(transmit.extraMsg());
  // The next delivery needs a code for the new picture; submit refuses the emptied field until one
  // is typed.
  verify_code_->setText("");
  loadVerifyImage();
}

void Doc_DeliverViewController::docTransmitFailed(DocTransmit& transmit) {
  handleMessage(transmit.extraMsg());
  verify_code_->setText("");
  // Takes the old picture away at once instead of leaving it visible while the new one loads.
  imageButton_->setImage(nullptr, UIControlStateNormal);
  loadVerifyImage();
}

// After a cancel the message is dropped without an alert, but the busy state and the inputs are
// still reset.
void Doc_DeliverViewController::handleMessage(const std::string& message) {
  busy_ = false;
  if (!bUserCanceled_) {
    hintBox_->setAlpha(0);
    UIAlertView::create("", message, {}, std::string("确定"))->show();
  }
  setPageInputEnabled(true);
  // The auxiliary-pages flag follows the switch, so a second delivery asks for
  // what the switch shows.
  bNeedExtraPage_ = extraSwitch_->isOn();
}
