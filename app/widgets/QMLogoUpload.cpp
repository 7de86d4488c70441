#include "app/widgets/QMLogoUpload.h"

#include <cctype>

#include "app/foundation/NetErrorTexts.h"
#include "app/widgets/QMUploadLogoView.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/ImageCache.h"
#include "platform/net/NetError.h"
#include "platform/net/QueuedRequest.h"
#include "platform/ui/UIImage.h"

namespace {

// Whether `text` starts with the plain web scheme, letter case aside.
bool startsWithHttpScheme(const std::string& text) {
  static const std::string kScheme = "http://";
  if (text.size() < kScheme.size()) return false;
  for (size_t i = 0; i < kScheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i]) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<QMLogoUpload> QMLogoUpload::make(Host host) {
  return std::shared_ptr<QMLogoUpload>(new QMLogoUpload(std::move(host)));
}

QMLogoUpload::~QMLogoUpload() {
  if (uploadRequest_) uploadRequest_->clearDelegatesAndCancel();
}

void QMLogoUpload::dropRequest() {
  if (!uploadRequest_) return;
  uploadRequest_->clearDelegatesAndCancel();
  uploadRequest_.reset();
}

void QMLogoUpload::uploadHeadImage(const std::string& url, std::vector<uint8_t> jpeg) {
  if (jpeg.empty()) return;
  dropRequest();
  MultipartForm form;
  form.addFile(kFileField, kFileName, kFileType, jpeg);
  HttpRequest request(url, "POST");
  request.setTimeout(kUploadTimeout);
  request.setMultipartForm(std::move(form));
  uploadedJpeg_ = std::move(jpeg);
  uploadRequest_ = QueuedRequest::create(std::move(request));
  uploadRequest_->setDelegate(std::static_pointer_cast<QueuedRequestDelegate>(shared_from_this()));
  uploadRequest_->setUploadProgressReceiver([progress = host_.progress](double value) { progress(value); });
  uploadRequest_->start();
}

void QMLogoUpload::requestFinished(QueuedRequest& request) {
  if (&request != uploadRequest_.get()) return;
  answerUpload(request.response());
}

void QMLogoUpload::requestFailed(QueuedRequest& request) {
  if (&request != uploadRequest_.get()) return;
  answerUpload(request.response());
}

QMUploadLogoOutcome QMLogoUpload::readUploadReply(const HttpResponse& response) {
  QMUploadLogoOutcome outcome;
  const bool usable = response.errorCode == NetError::kNone && response.statusCode == 200 && !response.body.empty();
  if (!usable) {
    outcome.kind = QMUploadLogoOutcome::Kind::NoReply;
    outcome.reply = Json::object();
    if (response.errorCode != NetError::kNone) {
      const int code = response.errorCode;
      outcome.reply["result"] = code;
      outcome.reply["errorMsg"] = code == NetError::kTimedOut ? std::string(QMUploadLogoView::kTimedOutText)
                                                              : stringWithFormat(QMUploadLogoView::kConnectionErrorFormat,
                                                                                 code, NetErrorTexts::forResponse(response));
    } else {
      outcome.reply["errorMsg"] = QMUploadLogoView::kNoNetworkText;
    }
    outcome.toast = outcome.reply["errorMsg"].get<std::string>();
    return outcome;
  }
  outcome.reply = parseJsonLenient(response.bodyText()).value_or(Json::object());
  if (!outcome.reply.is_object()) outcome.reply = Json::object();
  const Json* result = DictionaryValues::member(outcome.reply, "result");
  if (!result || JsonValues::integer(*result) != 1) {
    outcome.kind = QMUploadLogoOutcome::Kind::Refused;
    if (std::string text = DictionaryValues::text(outcome.reply, "errorMsg"); !text.empty()) outcome.toast = text;
    return outcome;
  }
  outcome.kind = QMUploadLogoOutcome::Kind::Succeeded;
  const std::string msg = DictionaryValues::text(outcome.reply, "msg");
  const Json* data = DictionaryValues::member(outcome.reply, "data");
  if (data && data->is_object()) {
    outcome.cacheKey = DictionaryValues::text(*data, "logo");
  } else if (startsWithHttpScheme(msg)) {
    outcome.cacheKey = msg;
    return outcome;  // the new address is no message for the user
  }
  if (!msg.empty()) outcome.toast = msg;
  return outcome;
}

void QMLogoUpload::answerUpload(const HttpResponse& response) {
  auto keep = shared_from_this();
  const QMUploadLogoOutcome outcome = readUploadReply(response);
  if (outcome.kind == QMUploadLogoOutcome::Kind::Succeeded && !outcome.cacheKey.empty()) {
    if (UIImagePtr picture = UIImage::imageWithData(uploadedJpeg_)) {
      ImageCache::sharedImageCache().storeImage(picture, uploadedJpeg_, outcome.cacheKey);
    }
  }
  host_.answered(outcome);
}
