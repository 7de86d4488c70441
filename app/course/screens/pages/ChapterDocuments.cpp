#include "app/course/screens/pages/ChapterDocuments.h"

#include <filesystem>
#include <utility>

#include "app/course/data/config/CourseUserAndFacilityConfig.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/pagebook/records/ReaderScreens.h"
#include "app/pagebook/records/book_info.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UIViewController.h"

ChapterDocuments::ChapterDocuments(Host host) : host_(std::move(host)) {}

// Ends the transfer along with its owner. A callback that still arrives finds its weak pointer
// expired and returns.
ChapterDocuments::~ChapterDocuments() { asyRequest_.cancel(); }

std::string ChapterDocuments::documentFolder(const std::string& objectId) {
  const auto name = SafePath::component(stringWithFormat("quicklook_docAndppt_%@", objectId));
  // The id is tested by itself because the prefix alone would still make a usable name. Id "42"
  // gives a folder ending in "quicklook_docAndppt_42".
  if (objectId.empty() || !name) return "";
  return AppHome::libraryPath() + "/private_document/" + *name;
}

void ChapterDocuments::TodownLoadDocOrPptAndOpenIt(const Json& document) {
  const std::string objectId = DictionaryValues::text(document, "objectID"), fileName = DictionaryValues::text(document, "filename");
  const std::string type = DictionaryValues::text(document, "type");
  const std::string folder = documentFolder(objectId);
  const auto file = SafePath::component(stringWithFormat("%@.%@", fileName, type));
  // Checked before anything touches the disk. The empty file name needs its own test, since with
  // type "pdf" it would still form the name ".pdf".
  if (folder.empty() || !file || fileName.empty()) {
    UIAlertView::create("", kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
    return;
  }
  std::error_code ec;
  // The backup exclusion is set once, when the folder is made. The calls taking ec report file
  // system errors through it and do not throw.
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    BackupExclusion::setExcluded(folder);
  }
  const std::string path = folder + "/" + *file;
  // Holds what the opening step reads, so the direct path and the completion hand over the same
  // record. fileDir is just the folder's last name, not its whole path.
  const Json info = {{"objectID", objectId},
                     {"fileDir", std::filesystem::path(folder).filename().string()},
                     {"savePath", path},
                     {"bookType", type},
                     {"fileName", fileName}};
  // Presence under this name is the whole test for "already downloaded"; no request is made then.
  if (std::filesystem::is_regular_file(path, ec)) {
    openFileWithUsetInfo(info);
    return;
  }
  // One transfer at a time: the running one is cancelled before its token is overwritten further
  // down.
  asyRequest_.cancel();
  HttpRequest request(DictionaryValues::text(document, "downloadUrl"));
  request.setTimeout(kDownloadTimeout);
  HttpDownload download(request, path);
  download.setAllowsResume(false);
  const std::weak_ptr<ChapterDocuments> weak = shared_from_this();
  download.setProgressHandler([weak](const HttpProgress& progress) {
    // The fraction is worked out here and passed by value, so the queued block does not refer to
    // the progress object after the handler returns.
    const float fraction = static_cast<float>(progress.fractionReceived());
    // Views may be touched on the main thread only. The box can be gone by the time the block
    // runs, hence the second check of the bar.
    DispatchQueue::main().async([weak, fraction] {
      auto documents = weak.lock();
      if (documents && documents->progressBar_) documents->progressBar_->setProgress(fraction);
    });
  });
  // Box and flag are in place before the transfer starts, so even a very early completion finds
  // both.
  addProgressView();
  downloading_ = true;
  asyRequest_ = download.startAsync([weak, info](HttpResponse response) {
    auto documents = weak.lock();
    if (!documents || !documents->downloading_) return;  // cancelled: nothing to say
    documents->downloading_ = false;
    documents->removeProgressView();
    if (response.succeeded()) {
      documents->openFileWithUsetInfo(info);
      return;
    }
    // A timeout has its own text; every other failure shares the general network one.
    const bool timedOut = response.errorCode == NetError::kTimedOut;
    UIAlertView::create("", timedOut ? kTimeoutText : kNetworkErrorText, {}, std::string(kConfirmTitle))->show();
  });
}

void ChapterDocuments::cancel() {
  removeProgressView();
  // The flag falls before the token is cancelled: a completion set off by the cancelling then sees
  // it cleared and returns without an alert. With no download running, only the box is taken away.
  if (downloading_) {
    downloading_ = false;
    asyRequest_.cancel();
  }
}

void ChapterDocuments::addProgressView() {
  // Clears an earlier box first, so a repeated call never stacks two.
  removeProgressView();
  UIView* root = host_.view();
  // Without a view the download goes on with no box; the progress handler allows for the missing
  // bar.
  if (!root) return;
  const CGRect bounds = root->bounds();
  overlay_ = std::make_shared<UIView>(bounds);
  overlay_->setTag(kOverlayTag);
  overlay_->setBackgroundColor(UIColor::colorWithRGB255(0, 0, 0, 0.6));
  overlay_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // Centred, and kept so by the four flexible margins: a 320 × 480 view puts it at x 15, y 210.
  auto box = std::make_shared<UIView>(CGRectMake((bounds.size.width - 290) / 2, (bounds.size.height - 60) / 2, 290, 60));
  box->setBackgroundColor(UIColor::colorWithRGB255(242, 245, 247));
  box->layer().setCornerRadius(2);
  box->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                           UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  auto label = std::make_shared<UILabel>(CGRectMake(15, 15, 220, 20));
  label->setText(kDownloadingText);
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(102, 102, 102));
  label->setTextAlignment(NSTextAlignmentLeft);
  box->addSubview(label);
  progressBar_ = std::make_shared<UIProgressView>(CGRectMake(15, 35, 220, 3));
  progressBar_->setProgressViewStyle(UIProgressViewStyleBar);
  progressBar_->layer().setCornerRadius(1);
  progressBar_->setBackgroundColor(UIColor::colorWithRGB255(179, 179, 179));
  box->addSubview(progressBar_);
  auto cancelButton = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton->setFrame(CGRectMake(254, 19, 21, 21));
  cancelButton->setImage(UIImage::imageNamed("Course.bundle/downLoad_cancel.png"), UIControlStateNormal);
  // Bound to a weak pointer, so the button does not keep this object alive.
  cancelButton->addTarget(guardedBy(weak_from_this(), &ChapterDocuments::cancel), UIControlEventTouchUpInside);
  box->addSubview(cancelButton);
  overlay_->addSubview(box);
  root->addSubview(overlay_);
}

void ChapterDocuments::removeProgressView() {
  // The parent view holds its own reference, so dropping ours alone would leave the box on screen.
  if (overlay_) overlay_->removeFromSuperview();
  overlay_.reset();
  progressBar_.reset();
}

void ChapterDocuments::openFileWithUsetInfo(const Json& info) {
  auto book = std::make_shared<book_info>();
  book->m_n_status = 1;  // downloaded
  const std::string type = DictionaryValues::text(info, "bookType");
  static const std::pair<const char*, int64_t> kDocumentTypes[] = {{"doc", 21},  {"docx", 22}, {"ppt", 23}, {"pptx", 24},
                                                                   {"xls", 25},  {"xlsx", 26}, {"pdf", 10}};
  // Types are compared exactly, in lower case. One that is not in the table leaves m_n_bookType as
  // book_info set it.
  for (const auto& [name, code] : kDocumentTypes)
    if (type == name) book->m_n_bookType = static_cast<int32_t>(code);
  book->m_book_name = DictionaryValues::text(info, "fileName");
  book->m_fvid = book->m_book_name;
  book->m_file_dir = DictionaryValues::text(info, "fileDir");
  std::shared_ptr<UIViewController> screen;
  if (type == "doc" || type == "docx" || type == "ppt" || type == "pptx") {
    OfficePreviewRequest request;
    request.book = book;
    screen = ScreenMakers::make(request);
  } else if (type == "pdf") {
    PageReaderRequest request;
    request.book = book;
    // With no user id known the reader gets an empty string.
    request.userUUID = CourseUserAndFacilityConfig::getUserId().value_or("");
    screen = ScreenMakers::make(request);
  }
  // Still null when neither branch took the type; nothing is pushed then.
  if (!screen) return;
  // Set before the push, since the navigation controller reads it while pushing.
  screen->setHidesBottomBarWhenPushed(true);
  host_.push(screen);
}
