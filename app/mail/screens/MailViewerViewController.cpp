/*
 * Loads one mail, shows it, and serves the message view with the parts it asks for. viewDidLoad
 * builds the screen and starts the fetch; messageArrived parses the bytes, hands the result to the
 * view and keeps the page's HTML, which reply later passes to the writer as the quoted text. Parts
 * take a second path: each request is noted in partsInFetch_ and waiting_, and partArrived fills
 * partStore_ and calls the waiting completions. generation_ ties a part fetch to the message it
 * was started for. Session answers are moved to the main queue before they touch the screen.
 */
#include "app/mail/screens/MailViewerViewController.h"

#include <filesystem>
#include <set>

#include "app/mail/screens/MailScreenParts.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/data/IMAPManager.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSBundle.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/PrivateFile.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/media/ImageThumbnail.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"

namespace mail_viewer_detail {

constexpr const char* kMailViewerDeleteImage = "mail_delete.png";
constexpr const char* kMailViewerReplyImage = "mail_relapy.png";
constexpr const char* kMailViewerAttachmentIcon = "mail_attachment_icon";
constexpr int kMailViewerPreviewSide = 500;

std::string lowerText(std::string text) {
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which
  // bytes of non-ASCII file names can be where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace mail_viewer_detail

MailViewerViewController::MailViewerViewController() : MailPartSource("    ") {}

MailViewerViewController::~MailViewerViewController() = default;

// Holds both forms of the caption line: the HASSIZE section prints name and size, the NOSIZE
// section the name alone. The gap is placed between the pieces so the caller decides the
// indentation.
std::string MailViewerViewController::attachmentTemplate(const std::string& iconURL, const std::string& gap) {
  return "<div><img src=\"" + iconURL + "\"/></div>" + gap + "{{#HASSIZE}}" + gap +
         "<div>- {{FILENAME}}, {{SIZE}}</div>" + gap + "{{/HASSIZE}}" + gap + "{{#NOSIZE}}" + gap +
         "<div>- {{FILENAME}}</div>" + gap + "{{/NOSIZE}}";
}

std::string MailViewerViewController::attachmentIconURL() {
  // Beside the page, which reads files only below its folder.
  const std::string target = MailMessageView::pageFolder() + "/mail_attachment_icon.png";
  // The copy is made only while the target is missing, so later calls just build the address. If
  // the icon cannot be read nothing is written, and the address is returned all the same.
  if (!std::filesystem::exists(target)) {
    const std::string source = NSBundle::mainBundle().pathForResource(
        std::string(mail_viewer_detail::kMailViewerAttachmentIcon) + "@2x", "png", "images");
    if (auto bytes = PrivateFile::read(source)) PrivateFile::writeAtomically(target, *bytes);
  }
  return MailMessageView::fileURLOf(target);
}

// Either the type or the extension is enough, and both are compared in lower case. "Scan.PDF" sent
// as application/octet-stream passes by its extension "pdf". Only the text after the last dot
// counts; a name with no dot, or one ending in a dot, gives an empty extension that matches
// nothing.
bool MailViewerViewController::isExtraPreviewable(const MailAttachmentPart& part) {
  static const std::set<std::string> types = {"image/tiff", "image/tif", "application/pdf"};
  static const std::set<std::string> extensions = {"tiff", "tif", "pdf"};
  const size_t dot = part.filename.rfind('.');
  const std::string extension =
      dot == std::string::npos ? std::string() : mail_viewer_detail::lowerText(part.filename.substr(dot + 1));
  return types.count(mail_viewer_detail::lowerText(part.mimeType)) || extensions.count(extension);
}

std::optional<std::vector<uint8_t>> MailViewerViewController::jpegPreview(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> jpeg = ImageThumbnail::jpegThumbnail(data, mail_viewer_detail::kMailViewerPreviewSide);
  // An empty thumbnail means the data could not be turned into a picture; callers get nullopt and
  // need not test for an empty vector.
  if (jpeg.empty()) return std::nullopt;
  return jpeg;
}

void MailViewerViewController::viewDidLoad() {
  using namespace mail_viewer_detail;
  UIViewController::viewDidLoad();
  // The list's record wins over values given through the single setters, which matter only when no
  // record was set.
  if (infoMessage_) {
    uid_ = infoMessage_->uid;
    folderName_ = infoMessage_->floderName;
    subject_ = infoMessage_->subject;
    fromMailBox_ = infoMessage_->fromMailBox;
  }
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGSize size = root.bounds().size;
  const CGFloat bar = ScreenParts::barHeight();
  std::weak_ptr<MailViewerViewController> weak =
      std::static_pointer_cast<MailViewerViewController>(sharedController());
  titleBar_ = MailScreenParts::addTitleBar(root, subject_, [weak] {
    if (auto self = weak.lock()) self->goBack();
  });
  // Fills the space between the title bar and the 44 point bottom bar: on a 568 point view under a
  // 64 point bar it is 460 high.
  messageView_ = MailMessageView::create(CGRectMake(0, bar, size.width, size.height - bar - 44));
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  root.addSubview(messageView_);
  auto bottom = std::make_shared<UIView>(CGRectMake(0, size.height - 44, size.width, 44));
  bottom->setBackgroundColor(UIColor::colorWithRGB255(248, 238, 233));
  bottom->setOpaque(true);
  bottom->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
  // Cut to a whole number so the button edges fall on whole points: width 375 gives 187 for each
  // button and leaves one point free at the right.
  const CGFloat half = static_cast<CGFloat>(static_cast<int>(size.width / 2));
  deleteButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  deleteButton_->setFrame(CGRectMake(0, 0, half, 44));
  deleteButton_->setImage(UIImage::imageNamed(kMailViewerDeleteImage), UIControlStateNormal);
  deleteButton_->setTag(kDeleteButtonTag);
  deleteButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->deleteMail();
  }, UIControlEventTouchUpInside, this);
  replyButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyButton_->setFrame(CGRectMake(half, 0, half, 44));
  replyButton_->setImage(UIImage::imageNamed(kMailViewerReplyImage), UIControlStateNormal);
  replyButton_->setTag(kReplyButtonTag);
  replyButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->showReplySheet();
  }, UIControlEventTouchUpInside, this);
  bottom->addSubview(deleteButton_);
  bottom->addSubview(replyButton_);
  root.addSubview(bottom);

  // Without a session the screen is only laid out. The check stands after the layout because
  // messageArrived needs messageView_ to exist.
  if (!imapSession_) return;
  fetching_ = true;
  imapSession_->fetchMessageByUID(folderName_, static_cast<uint32_t>(uid_),
                                  [weak](std::optional<MailError> error, std::vector<uint8_t> bytes) {
                                    // The main queue owns the views, so the answer is handled
                                    // there. The screen is looked up only when the block runs,
                                    // since it may have been closed meanwhile.
                                    DispatchQueue::main().async([weak, error, bytes = std::move(bytes)]() mutable {
                                      if (auto self = weak.lock()) self->messageArrived(error, std::move(bytes));
                                    });
                                  });
}

void MailViewerViewController::messageArrived(std::optional<MailError> error, std::vector<uint8_t> bytes) {
  fetching_ = false;
  // Only these two codes close the screen. The delegate is told before goBack, and a different
  // call tells it which of the two happened.
  if (error && (error->code == MailErrorCode::Fetch || error->code == MailErrorCode::Connection)) {
    Log::info("mail fetch failed: " + error->description());
    MailScreenParts::toast(*this, kFetchFailedText);
    if (auto delegate = delegate_.lock()) {
      if (error->code == MailErrorCode::Fetch)
        delegate->deleteEmailAction(uid_);
      else
        delegate->requestMailWasAborted(uid_);
    }
    goBack();
    return;
  }
  auto parsed = MailMessageParser::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (parsed) {
    // The address lists are copied first, because the header is moved away with the rest of the
    // message two lines below.
    cc_ = parsed->header.cc;
    to_ = parsed->header.to;
    parsed_ = std::make_shared<const MailParsedMessage>(std::move(*parsed));
  }
  // Delegate and folder come before the message, so a view that asks for parts while taking the
  // message finds both in place. The HTML is read last, when the message is set.
  messageView_->setDelegate(std::static_pointer_cast<MailViewerViewController>(sharedController()));
  messageView_->setFolder(folderName_);
  messageView_->setMessage(parsed_ ? MailMessageView::Message(parsed_) : MailMessageView::Message());
  pageText_ = messageView_->returnHtml();
}

void MailViewerViewController::obtainImapMessage() {
  if (!imapSession_) return;
  std::weak_ptr<MailViewerViewController> weak =
      std::static_pointer_cast<MailViewerViewController>(sharedController());
  const int64_t uid = uid_;
  // The last number is the mail count less one, with the count raised to at least 1: 20 gives 19,
  // while 0 and 1 both give 0. Without that floor a count of 0 would turn into a huge unsigned
  // value.
  IMAPManager::loadMessageWithFoladerName(
      *imapSession_, folderName_, 1, static_cast<uint64_t>(std::max<int64_t>(mailCount_, 1) - 1),
      [weak, uid](std::vector<IMAPMessage> messages, std::vector<uint32_t>) {
        DispatchQueue::main().async([weak, uid, messages = std::move(messages)] {
          auto self = weak.lock();
          if (!self) return;
          for (const IMAPMessage& message : messages)
            if (message.uid == uid) {
              // Matched against the uid taken when the lookup began. If no message has it,
              // imapMessage_ and the part state stay as they were.
              self->setImapMessage(message);
              return;
            }
        });
      },
      [weak](const MailError&) {
        DispatchQueue::main().async([weak] {
          if (auto self = weak.lock()) MailScreenParts::toast(*self, kLookupFailedText);
        });
      });
}

// Starts the part bookkeeping afresh for another message. A fetch begun at generation 0 finds 1
// when it answers and is ignored, so old bytes cannot land in the emptied store. The full message
// fetch from viewDidLoad is not tied to generation_, and partFetches_ keeps counting across the
// change.
void MailViewerViewController::setImapMessage(std::optional<IMAPMessage> message) {
  imapMessage_ = std::move(message);
  // The running fetches no longer count: their answers are dropped.
  ++generation_;
  runningFetches_ = 0;
  partStore_.clear();
  partsInFetch_.clear();
  waiting_.clear();
}

void MailViewerViewController::deleteMail() {
  if (auto delegate = delegate_.lock()) delegate->deleteEmailAction(uid_);
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void MailViewerViewController::showReplySheet() {
  std::vector<std::string> others = {"回复"};
  // cc_ is filled when the mail has been parsed, so before that the sheet offers the plain reply
  // alone.
  if (!cc_.empty()) others.push_back("回复全部");
  sheet_ = UIActionSheet::create("", std::static_pointer_cast<MailViewerViewController>(sharedController()), "取消",
                                 std::nullopt, others);
  sheet_->showInView(view());
}

void MailViewerViewController::clickedButtonAtIndex(UIActionSheet& sheet, long buttonIndex) {
  // Compares titles, not positions, because the second entry is not always there. The texts must
  // stay equal to those in showReplySheet; the cancel title matches neither.
  const std::string title = sheet.buttonTitleAtIndex(buttonIndex);
  if (title == "回复") reply(false);
  if (title == "回复全部") reply(true);
}

void MailViewerViewController::reply(bool toAll) {
  auto writer = std::make_shared<MailWriterViewController>();
  // Everything is set before the push, since the writer reads these values in its viewDidLoad. If
  // the page has not arrived yet, the quoted text is empty.
  writer->setInfoMessage(infoMessage_);
  writer->setViewType(MailWriterViewController::kReply);
  writer->setHistoryMailHtml(pageText_.value_or(""));
  if (toAll && !cc_.empty()) writer->setMailcc(cc_);
  writer->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(writer, true);
}

void MailViewerViewController::goBack() { MailScreenParts::leave(*this); }

// Starts at most one fetch for a part at a time: two requests for the same id while the first is
// under way give one fetch and two waiting completions.
void MailViewerViewController::MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&,
                                                                           const std::string& uniqueID,
                                                                           FetchCompletion downloadedFinished) {
  if (!partsInFetch_.count(uniqueID) && imapSession_) {
    partsInFetch_.insert(uniqueID);
    ++runningFetches_;
    ++partFetches_;
    std::weak_ptr<MailViewerViewController> weak =
        std::static_pointer_cast<MailViewerViewController>(sharedController());
    // Taken by value now, so the answer can be compared with the screen's generation at the time
    // it arrives.
    const long generation = generation_;
    // The whole message again; the part's own bytes are taken from it.
    imapSession_->fetchMessageByUID(
        folderName_, static_cast<uint32_t>(uid_),
        [weak, uniqueID, generation](std::optional<MailError> error, std::vector<uint8_t> bytes) {
          DispatchQueue::main().async([weak, uniqueID, generation, error, bytes = std::move(bytes)]() mutable {
            auto self = weak.lock();
            if (!self || self->generation_ != generation) return;
            self->partArrived(uniqueID, error, std::move(bytes));
          });
        });
  }
  // Registering after the start is early enough when the call comes on the main queue: the answer
  // is queued there too and cannot run before this method returns.
  if (downloadedFinished) waiting_[uniqueID].push_back(std::move(downloadedFinished));
}

void MailViewerViewController::partArrived(const std::string& uniqueID, std::optional<MailError> error,
                                           std::vector<uint8_t> bytes) {
  std::optional<std::vector<uint8_t>> data;
  if (!error) {
    const auto parsed = MailMessageParser::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (parsed)
      if (const auto* part = parsed->dataForPart(uniqueID)) data = *part;
    // A message that arrived but cannot be parsed, or lacks the part, is turned into a fetch
    // error, so the code below has just two cases: bytes or an error.
    if (!data) error = MailError{MailErrorCode::Fetch, "the message holds no part " + uniqueID};
  }
  // Completions stay registered after being called.
  const auto completions = waiting_[uniqueID];
  if (error) {
    for (const auto& completion : completions) completion(error);
    return;
  }
  --runningFetches_;
  // Stored before the completions run, so one that reads the store at once finds the bytes. With
  // the id taken out of partsInFetch_, a later request would fetch the part again.
  partStore_[uniqueID] = std::move(*data);
  partsInFetch_.erase(uniqueID);
  // The loop runs over a copy of the list, so a completion that asks for the part again can append
  // to waiting_ without upsetting the iteration.
  for (const auto& completion : completions) completion(std::nullopt);
}

