/*
 * Shows one message from the example inbox. The folder, session and message are set before the
 * view loads; loading then fetches the whole message, parses it and hands it to the message view.
 * The view asks back for parts through the delegate method, which runs one fetch per part, puts
 * the bytes in partStore_ and answers the waiting completions.
 */
#include "app/mail/screens/InboxMessageViewController.h"

#include "app/mail/screens/MailViewerViewController.h"
#include "platform/core/Log.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/kits/mail/IMAPSession.h"

InboxMessageViewController::InboxMessageViewController() : MailPartSource("") {}

InboxMessageViewController::~InboxMessageViewController() = default;

void InboxMessageViewController::setMessage(const IMAPMessage& message) {
  message_ = message;
  // Part fetches remember the generation they started in. One started in generation 1 finds 2 here
  // after a new message is set, and its answer is dropped instead of filling the new message's
  // store.
  ++generation_;
  partStore_.clear();
  partsInFetch_.clear();
  waiting_.clear();
}

void InboxMessageViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  view()->setBackgroundColor(UIColor::whiteColor());
  messageView_ = MailMessageView::create(view()->bounds());
  messageView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  view()->addSubview(messageView_);
  messageView_->setMessage(MailMessageView::Message());
  // Without a session or message nothing is fetched, and the view keeps the empty message.
  if (!session_ || !message_) return;
  fetching_ = true;
  // A weak pointer, so a running fetch does not keep a closed screen alive.
  std::weak_ptr<InboxMessageViewController> weak =
      std::static_pointer_cast<InboxMessageViewController>(sharedController());
  session_->fetchMessageByUID(folder_, message_->uid, [weak](std::optional<MailError> error, std::vector<uint8_t> bytes) {
    auto self = weak.lock();
    if (!self) return;
    self->fetching_ = false;
    if (error) {
      Log::info("error fetching the message: " + error->description());
      return;
    }
    auto parsed = MailMessageParser::parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed) return;
    self->parsed_ = std::make_shared<const MailParsedMessage>(std::move(*parsed));
    // Delegate and folder go in before the message, so both are in place when the view gets
    // content whose parts it may request.
    self->messageView_->setDelegate(self);
    self->messageView_->setFolder(self->folder_);
    self->messageView_->setMessage(self->parsed_);
  });
}

void InboxMessageViewController::MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&,
                                                                             const std::string& uniqueID,
                                                                             FetchCompletion downloadedFinished) {
  // Queued before the check for a running fetch: a second request for the same part joins the
  // first, and one answer serves both.
  if (downloadedFinished) waiting_[uniqueID].push_back(std::move(downloadedFinished));
  if (partsInFetch_.count(uniqueID) || !session_ || !message_) return;
  // The listed message's part of that id; an id it does not hold (the parsed
  // message numbers its parts on its own) answers the waiting completions with
  // a fetch error at once, so nothing waits for a fetch that cannot be made.
  const MailAttachmentPart* part = nullptr;
  for (const MailAttachmentPart& candidate : message_->attachments)
    if (candidate.partID == uniqueID) part = &candidate;
  if (!part) {
    // Works on a copy, because a completion may request the same part again and so grow the vector
    // being looped over.
    const auto completions = waiting_[uniqueID];
    for (const auto& completion : completions) completion(MailError{MailErrorCode::Fetch, "no such part"});
    return;
  }
  partsInFetch_.insert(uniqueID);
  std::weak_ptr<InboxMessageViewController> weak =
      std::static_pointer_cast<InboxMessageViewController>(sharedController());
  const long generation = generation_;
  session_->fetchMessageAttachmentByUID(
      folder_, message_->uid, part->partID,
      [weak, uniqueID, generation](std::optional<MailError> error, std::vector<uint8_t> bytes) {
        auto self = weak.lock();
        if (!self || self->generation_ != generation) return;
        const auto completions = self->waiting_[uniqueID];
        if (error) {
          for (const auto& completion : completions) completion(error);
          return;
        }
        // The bytes are stored before the completions run, so a completion can already find them
        // in partStore_.
        self->partStore_[uniqueID] = std::move(bytes);
        self->partsInFetch_.erase(uniqueID);
        for (const auto& completion : completions) completion(std::nullopt);
      });
}

