/*
 * Sends one sign-in request when the page loads and shows whether it succeeded. The request runs
 * on a background queue; its reply goes through parseCodeData, which picks the failure view, the
 * success view or neither. Both views come from makeResultView and share resultLabel_. The
 * activity indicator doubles as the sign that the page is still open: GoBackController drops it,
 * and a late reply then stops early.
 */
#include "app/course/screens/homes/CheckResultViewController.h"

#include "app/course/screens/pages/CourseTitleBar.h"
#include "app/course/data/records/CourseScreenRequests.h"
#include "app/course/data/service/CourseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace sign_in_page_detail {

// A text member as text (a number's digits too); "" when absent.

}  // namespace sign_in_page_detail

// Registers the maker that turns a CheckResultRequest into a page. The ID and time must be set
// before the view loads, since viewDidLoad reads them once.
void CheckResultViewController::install() {
  // A request read with faults leaves both unset: the page's "signing failed" state.
  ScreenMakers::registerRequest<CheckResultRequest>([](const CheckResultRequest& request) -> std::shared_ptr<UIViewController> {
    auto page = std::make_shared<CheckResultViewController>();
    if (!request.faulty) {
      page->setSignID(request.signID);
      page->setSignTime(request.signTime);
    }
    return page;
  });
}

void CheckResultViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGFloat W = root.bounds().size.width;
  const CGFloat H = root.bounds().size.height;
  // The title bar is held by the page and its handler refers back to the page, so a strong pointer
  // here would form a cycle and keep both alive.
  std::weak_ptr<CheckResultViewController> weak = std::static_pointer_cast<CheckResultViewController>(sharedController());
  titleBar_ = CourseTitleBar::make(W, kTitle, [weak] {
    if (auto page = weak.lock()) page->GoBackController();
  });
  titleBar_->setBackgroundColor(UIColor::whiteColor());
  // One physical pixel in points: at scale 3 the line is 1/3 point high and sits at the bar's
  // bottom edge.
  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(0, CourseTitleBar::kHeight - pixel, W, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  titleBar_->addSubview(line);
  root.addSubview(titleBar_);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setFrame(CGRectMake((W - 20) / 2, (H - 20) / 2, 20, 20));
  activityIndicator_->setHidesWhenStopped(true);
  root.addSubview(activityIndicator_);

  CourseApi::ensureSchoolSystemType();
  // Without both a non-empty ID and a non-empty time no request goes out, and the indicator never
  // starts.
  if (signID_ && signTime_ && !signID_->empty() && !signTime_->empty()) codeSign(*signID_, *signTime_);
}

void CheckResultViewController::codeSign(const std::string& signID, const std::string& signTime) {
  activityIndicator_->startAnimating();
  ++signsSent_;
  // This strong pointer keeps the page alive until the reply has run, even if the user has left by
  // then.
  auto keep = std::static_pointer_cast<CheckResultViewController>(sharedController());
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [signID, signTime] { return CourseApi::getStudentSignData(signID, signTime); },
      [keep](std::optional<Json> answer) {
        // Counted before the check below, so replies that arrive after leaving count too.
        ++keep->signsAnswered_;
        if (!keep->activityIndicator_) return;  // left already
        keep->activityIndicator_->stopAnimating();
        // With no answer, or one that is not an object, the indicator stops and no result view
        // appears.
        if (!answer || !answer->is_object()) return;
        keep->codeSignData_ = *answer;
        keep->parseCodeData(keep->codeSignData_);
      });
}

// Status "0" fails at once. Status "1" counts only with statusCode "300", and then msg decides:
// "todaySigned" leads to success just as "success" does, while another msg fails. Other
// combinations, such as "1" with "301", draw nothing.
void CheckResultViewController::parseCodeData(const Json& data) {
  const std::string status = DictionaryValues::text(data, "status");
  if (status == "0") {
    createFailureView(DictionaryValues::text(data, "msg"));
    return;
  }
  if (status != "1" || DictionaryValues::text(data, "statusCode") != "300") return;
  const std::string msg = DictionaryValues::text(data, "msg");
  if (msg != "success" && msg != "todaySigned") {
    createFailureView(msg);
    return;
  }
  const Json* record = DictionaryValues::member(data, "data");
  // Success also needs a "data" object; without one no view is made.
  if (!record || !record->is_object()) return;
  parseSucCodeData(*record, DictionaryValues::text(data, "stuName"));
}

void CheckResultViewController::parseSucCodeData(const Json& data, const std::string& studentName) {
  auto record = std::make_shared<CheckResultModel>();
  record->studentName = studentName;
  record->teacherName = DictionaryValues::text(data, "userName");
  record->courseName = DictionaryValues::text(data, "courseName");
  const Json* added = DictionaryValues::member(data, "addTime");
  // The time sits one level down, at addTime.time. If either level is missing, kNoTime is used
  // instead.
  const Json* time = added && added->is_object() ? DictionaryValues::member(*added, "time") : nullptr;
  record->signTime = time ? getTimeByTimeForm(JsonValues::text(*time).value_or("")) : kNoTime;
  signDataModel_ = record;
  createCheckSuccessView();
}

std::string CheckResultViewController::getTimeByTimeForm(const std::string& milliseconds) {
  return CourseApi::getTimeByTimeForm(Json(milliseconds));
}

// Adds a full-width area below the title bar with a picture and a text, both placed around its
// middle. For an area 600 high the picture spans 244 to 294 and the text starts at 306, a gap of
// 12.
std::shared_ptr<UIView> CheckResultViewController::makeResultView(const std::string& image, const std::string& text,
                                                                  const UIColor& colour) {
  const CGFloat W = view()->bounds().size.width;
  const CGFloat H = view()->bounds().size.height;
  const CGFloat h = CourseTitleBar::kHeight;
  auto page = std::make_shared<UIView>(CGRectMake(0, h, W, H - h));
  page->setBackgroundColor(UIColor::clearColor());
  page->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Flexible margins on all four sides keep the picture and text centred when the area changes
  // size.
  const unsigned centred = UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin;
  auto picture = std::make_shared<UIImageView>(CGRectMake((W - 50) / 2, (H - h) / 2 - 56, 50, 50));
  picture->setImage(UIImage::imageNamed(image));
  picture->setAutoresizingMask(centred);
  page->addSubview(picture);
  const auto font = getDefaultFontWithSize(18);
  // The label's frame is exactly the measured size, so measuring and drawing must use the same
  // font.
  const CGSize size = sizeWithFont(text, font);
  resultLabel_ = std::make_shared<UILabel>(CGRectMake((W - size.width) / 2, (H - h) / 2 + 6, size.width, size.height));
  resultLabel_->setText(text);
  resultLabel_->setFont(font);
  resultLabel_->setTextColor(colour);
  resultLabel_->setAutoresizingMask(centred);
  page->addSubview(resultLabel_);
  view()->addSubview(page);
  return page;
}

void CheckResultViewController::createCheckSuccessView() {
  successView_ = makeResultView(kSuccessImage, kSuccessText, UIColor::colorWithRGB255(59, 186, 109));
}

// The message passed in is not shown; the text is kFailureText whatever the reason.
void CheckResultViewController::createFailureView(const std::string&) {
  failureView_ = makeResultView(kFailureImage, kFailureText, UIColor::colorWithRGB255(84, 84, 84));
}

// Gives "" until a result view exists, and again after GoBackController, which clears the views
// but not the label.
std::string CheckResultViewController::resultText() const {
  return (successView_ || failureView_) && resultLabel_ ? resultLabel_->text() : "";
}

void CheckResultViewController::GoBackController() {
  successView_.reset();
  failureView_.reset();
  signDataModel_.reset();
  codeSignData_ = Json();
  // Must be cleared on leaving, because the reply in codeSign tests this pointer before touching
  // the page.
  activityIndicator_.reset();
  // Presented by the scanners; pushed when opened by name from a tab.
  if (!presentingViewController()) {
    if (UINavigationController* nav = navigationController()) {
      nav->popViewControllerAnimated(true);
      return;
    }
  }
  dismissViewControllerAnimated(true);
}
