/*
 * Runs mail operations against an IMAP server through VMime, one at a time on a serial worker
 * queue, and reports each outcome on the callback queue. A fetch, store, copy or expunge is a pair
 * of lambdas given to Impl::run: a step that talks to the server on the worker, and a deliver that
 * gets an optional error and the result. Before the step, run connects or reuses the open
 * connection; afterwards it turns exceptions into a MailError and checks for cancellation. The
 * connection, the selected folder and the settings they were made with stay in Impl between
 * operations, so consecutive ones can share them.
 */
#include "platform/kits/mail/IMAPSession.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/core/Format.h"
#include "platform/kits/mail/internal/MailBodyText.h"
#include "platform/kits/mail/internal/VmimeImap.h"

std::string MailError::description() const {
  return "Error Domain=mail Code=" + std::to_string(static_cast<int>(code)) + " \"" + message + "\"";
}

namespace imap_session_detail {


// The failure of one step, with the code the step reports for a refusal.
struct StepFailure {
  MailError error;
};

// Whether the server refused the command (NO or BAD): the connection stays good.
bool isRefusal(const vmime::exception& failure) {
  // A missing folder counts as a refusal too. Authentication and certificate failures do not, so
  // run gives up the connection after those.
  return dynamic_cast<const vmime::exceptions::command_error*>(&failure) ||
         dynamic_cast<const vmime::exceptions::folder_not_found*>(&failure);
}

// Maps a VMime exception to the session's error codes. `refusal` is used only when the server
// turned a command down, so the same NO reads as Store in one operation and as Copy in another;
// the other codes do not depend on the caller.
MailError errorOf(const vmime::exception& failure, MailErrorCode refusal) {
  const std::string text = failure.what();
  if (dynamic_cast<const vmime::security::cert::certificateException*>(&failure))
    return {MailErrorCode::Certificate, text};
  if (dynamic_cast<const vmime::exceptions::authentication_error*>(&failure))
    return {MailErrorCode::Authentication, text};
  if (dynamic_cast<const vmime::exceptions::folder_not_found*>(&failure))
    return {MailErrorCode::NonExistentFolder, text};
  if (dynamic_cast<const vmime::exceptions::command_error*>(&failure)) return {refusal, text};
  if (dynamic_cast<const vmime::exceptions::invalid_response*>(&failure)) return {MailErrorCode::Parse, text};
  // Time-outs, broken and closed connections, TLS failures.
  return {MailErrorCode::Connection, text};
}

// A folder's path in the server's notation, split at the server's delimiter.
vmime::net::folder::path pathOf(const std::string& folder, char separator) {
  // Empty pieces are dropped, so with '/' both "a/b" and "/a//b/" give the two levels a and b. An
  // empty name gives an empty path.
  vmime::net::folder::path path;
  size_t start = 0;
  while (start <= folder.size()) {
    const size_t slash = folder.find(separator, start);
    const std::string piece = folder.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!piece.empty()) path /= vmime::net::folder::path::component(piece, vmime::charset(vmime::charsets::UTF_8));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

// Gives 0 for text that is not a number, such as "*" or an empty uid. IMAP has no uid 0, so
// callers can take it as "none".
uint32_t uidOf(const vmime::net::message::uid& uid) {
  try {
    return static_cast<uint32_t>(std::stoul(static_cast<std::string>(uid)));
  } catch (const std::exception&) {
    return 0;
  }
}

// The uids of a set of uid ranges, in order.
std::vector<uint32_t> uidsOf(const vmime::net::messageSet& set) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < set.getRangeCount(); ++i) {
    const auto* range = dynamic_cast<const vmime::net::UIDMessageRange*>(&set.getRangeAt(i));
    if (!range) continue;
    const uint32_t first = uidOf(range->getFirst());
    const uint32_t last = uidOf(range->getLast());
    // The test for 0 skips a range whose start did not parse, and an end that did not parse gives
    // 0 and so an empty loop. The limit of 100000 holds for the whole result, not for one range,
    // so a huge range cannot fill the memory.
    for (uint32_t uid = first; uid != 0 && uid <= last && out.size() < 100000; ++uid) out.push_back(uid);
  }
  return out;
}

// "4:7,9": a uid set of the uids, in runs.
std::string uidSetOf(std::vector<uint32_t> uids) {
  // Runs are found by comparing neighbours, which needs sorted input. Duplicates melt into their
  // run, because a neighbour that is equal or one higher extends it: 9, 4, 5, 5, 6, 7 sorts to 4,
  // 5, 5, 6, 7, 9 and gives "4:7,9".
  std::sort(uids.begin(), uids.end());
  std::string set;
  for (size_t i = 0; i < uids.size();) {
    size_t j = i;
    while (j + 1 < uids.size() && uids[j + 1] <= uids[j] + 1) ++j;
    if (!set.empty()) set += ',';
    set += std::to_string(uids[i]);
    if (uids[j] != uids[i]) set += ':' + std::to_string(uids[j]);
    i = j + 1;
  }
  return set;
}

// Whether a failure is the loss of the connection (not a refusal, a time-out or a
// failed check).
bool isConnectionLoss(const vmime::exception& failure) {
  // Fetch is passed only as a code that differs from Connection, so that a refusal cannot look
  // like a lost connection. The caller's own code would not do: checkAccount uses Connection for
  // its refusals.
  return errorOf(failure, MailErrorCode::Fetch).code == MailErrorCode::Connection &&
         !dynamic_cast<const vmime::exceptions::operation_timed_out*>(&failure);
}

}  // namespace imap_session_detail

class IMAPSession::Impl : public std::enable_shared_from_this<IMAPSession::Impl> {
 public:
  struct Settings {
    std::string hostname;
    int port = 993;
    std::string username;
    std::string password;
    MailConnectionType connectionType = MailConnectionType::TLS;
    std::string trustAnchorFile;
    bool concurrentFolders = false;
    double timeout = 30;
  };

  // What the setters write, under settingsMutex. The worker works from a copy, so a change takes
  // effect when the next operation connects, not in the middle of one.
  Settings settings;
  DispatchQueue callbackQueue = DispatchQueue::main();
  // Being serial, it lets steps use the store, the session and the open folder without a lock.
  // Code that touches those members has to run here.
  std::shared_ptr<DispatchQueue> worker = DispatchQueue::serial("mail.imap.session");
  // Counts the calls of cancelAllOperations. An operation remembers the value it was queued under,
  // and a different value later means that it was cancelled.
  std::atomic<uint64_t> generation{0};
  // Held by shared pointer because connect() also hands it to the store's time-out handlers, which
  // work with the same flag.
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);

  // Run on the worker: `step` gets the connected store and returns the result
  // that `deliver` hands to the caller's callback on the callback queue.
  template <class Step, class Deliver>
  void run(MailErrorCode refusal, Step step, Deliver deliver) {
    // Read on the caller's thread when the operation is queued, not when it starts. If three
    // operations wait and a cancel comes, all three hold the old number and end as Canceled, while
    // one queued afterwards holds the new number and runs.
    const uint64_t started = generation.load();
    auto self = shared_from_this();
    worker->async([self, started, refusal, step = std::move(step), deliver = std::move(deliver)]() mutable {
      std::optional<MailError> error;
      using Result = decltype(step());
      // Stays value-initialised when the step fails, so the callback then gets an empty list, 0 or
      // false beside the error.
      Result result{};
      if (self->generation.load() != started) {
        error = MailError{MailErrorCode::Canceled, "cancelled"};
      } else {
        // Lowers the flag that an earlier cancelAllOperations raised. It stays raised until an
        // operation queued after that call gets here, and would otherwise still be up for the new
        // operation's network waits.
        self->cancelled->store(false);
        try {
          // True only for a connection that was already open and answered the probe. A loss on a
          // connection made just now is reported at once instead of being tried again.
          const bool reused = self->connect();
          try {
            result = step();
          } catch (const vmime::exception& failure) {
            // A connection that an earlier operation left open may have been closed
            // by the server since: once more on a new one.
            if (!reused || !imap_session_detail::isConnectionLoss(failure) || self->generation.load() != started)
              throw;
            self->abandonConnection();
            self->connect();
            // The step runs from its beginning a second time, on a new store. Steps therefore have
            // to fetch the folder and build their result inside the lambda, and must not keep
            // VMime objects or half-filled results from the first run.
            result = step();
          }
        } catch (const imap_session_detail::StepFailure& failure) {
          // StepFailure is not derived from std::exception, so neither the retry above nor the
          // handlers below catch it. A step throws it to report a code of its own while the
          // connection stays open for the next operation.
          error = failure.error;
        } catch (const vmime::exception& failure) {
          error = imap_session_detail::errorOf(failure, refusal);
          // After a refusal the connection is still in step with the server and is kept. After
          // other VMime failures its state is unknown, so it is set aside and the next operation
          // connects anew.
          if (!imap_session_detail::isRefusal(failure)) self->abandonConnection();
        } catch (const std::exception& failure) {
          // Reached by failures from outside VMime, since VMime's own exceptions derive from
          // std::exception and are caught above. The handler order matters for that reason.
          error = MailError{refusal, failure.what()};
          self->abandonConnection();
        }
        // A cancel that arrives during the step wins over its outcome, even over success. For a
        // store, a copy or an expunge, Canceled therefore does not prove that the server left the
        // mailbox unchanged.
        if (self->generation.load() != started) error = MailError{MailErrorCode::Canceled, "cancelled"};
      }
      self->callbackQueue.async([deliver = std::move(deliver), error = std::move(error),
                                 result = std::move(result)]() mutable { deliver(std::move(error), std::move(result)); });
    });
  }

  Settings settingsCopy() {
    std::lock_guard<std::mutex> lock(settingsMutex);
    return settings;
  }

  // --- Worker only ---------------------------------------------------------------
  // Connects unless connected; true when the connection was there already.
  bool connect() {
    // One snapshot serves both the comparison and the new store, so a setter called meanwhile
    // cannot mix old and new values.
    const Settings current = settingsCopy();
    if (store && sameServer(current, storeSettings)) {
      if (store->isConnected() && stillAnswers()) return true;
      // Ended by the server, or dead by the probe: a VMime store connected again after
      // its connection broke failed now and then with EPIPE, so a new store connects.
      abandonConnection();
      // Goes one level deep at most: abandonConnection has cleared `store`, so this call takes the
      // path below and returns false.
      return connect();
    }
    // Reached without a store or after a setting changed. In the second case the old connection is
    // still good and is closed in the regular way, rather than set aside as a broken one is.
    dropConnection();
    // Noted before connecting, so that a later call compares against the settings this store was
    // built from even if connect() throws.
    storeSettings = current;
    session = vmime::net::session::create();
    const bool implicitTLS = current.connectionType == MailConnectionType::TLS;
    // The "imaps" scheme starts TLS with the first byte. StartTLS begins as plain "imap" and is
    // upgraded through the properties set below.
    store = session->getStore(vmime::utility::url(implicitTLS ? "imaps" : "imap", current.hostname,
                                                  static_cast<vmime::port_t>(current.port)));
    store->setProperty("options.sasl", false);
    store->setProperty("auth.username", current.username);
    store->setProperty("auth.password", current.password);
    store->setProperty("server.address", current.hostname);
    store->setProperty("server.port", current.port);
    if (current.connectionType == MailConnectionType::StartTLS) {
      store->setProperty("connection.tls", true);
      // Without "required", VMime would carry on unencrypted when the server does not offer
      // STARTTLS, and send the password in the clear. With it, connecting fails instead.
      store->setProperty("connection.tls.required", true);
    }
    store->setCertificateVerifier(vmime::make_shared<mail_kit::CertificateVerifier>(current.trustAnchorFile));
    // The time-out is fixed in the factory here, which is why sameServer compares it: a new value
    // needs a new store.
    store->setTimeoutHandlerFactory(vmime::make_shared<mail_kit::TimeoutHandlerFactory>(current.timeout, cancelled));
    store->connect();
    return false;
  }

  // Whether a connection left open by an earlier operation still answers. A server that ended it
  // (an idle log-out) has closed it, and over TLS VMime may then wait out its whole time-out for
  // an answer that never comes instead of seeing the end: a NOOP with a short wait tells.
  bool stillAnswers() {
    static constexpr double kProbeSeconds = 5;
    auto timeouts = vmime::dynamicCast<mail_kit::TimeoutHandlerFactory>(store->getTimeoutHandlerFactory());
    try {
      // Lives until the try block ends, so it spans the NOOP and not the step that follows. When
      // the store has some other handler factory it stays empty and the NOOP waits for that
      // factory's usual time.
      std::optional<mail_kit::TimeoutHandlerFactory::ShortWait> shortWait;
      if (timeouts) shortWait.emplace(*timeouts, kProbeSeconds);
      store->noop();
      return true;
    } catch (const vmime::exception&) {
      return false;
    }
  }

  // The server's delimiter of folder levels ('/' when it names none).
  char separator() {
    auto imap = vmime::dynamicCast<vmime::net::imap::IMAPStore>(store);
    auto connection = imap ? imap->getConnection() : nullptr;
    const char separator = connection ? connection->hierarchySeparator() : '\0';
    return separator ? separator : '/';
  }

  // Folder names from callers carry the server's own delimiter, known only once connected, so this
  // belongs inside a step.
  vmime::net::folder::path pathOf(const std::string& folder) {
    return imap_session_detail::pathOf(folder, separator());
  }

  // The orderly end: the folder first, as it needs the store, then the store, then the session.
  // Errors are swallowed at both network steps, so the members are cleared even when the server is
  // already gone. It does nothing when there is no connection.
  void dropConnection() {
    try {
      // False means that closing does not expunge: messages marked as deleted stay until expunge()
      // is called.
      if (openFolder && openFolder->isOpen()) openFolder->close(false);
    } catch (const vmime::exception&) {
    }
    openFolder.reset();
    openPath.clear();
    try {
      if (store && store->isConnected()) store->disconnect();
    } catch (const vmime::exception&) {
    }
    store.reset();
    session.reset();
  }

  // After a broken connection: VMime's store, folder and session from then on
  // free a control block twice when destroyed, so they are set aside for the
  // rest of the process (a few hundred bytes each) and the next step connects anew.
  void abandonConnection() {
    // Allocated and never freed, so the objects in it are not destroyed at process exit either.
    // All sessions share the list, each from its own worker, hence the mutex. Empty pointers may
    // go in and do no harm.
    static auto* const abandoned = new std::vector<std::shared_ptr<void>>();
    static std::mutex abandonedMutex;
    std::lock_guard<std::mutex> lock(abandonedMutex);
    abandoned->push_back(openFolder);
    abandoned->push_back(store);
    abandoned->push_back(session);
    openFolder.reset();
    openPath.clear();
    store.reset();
    session.reset();
  }

  // Leaves out concurrentFolders, which plays no part in making the connection, so changing it
  // does not cause a reconnect. A new field that connect() uses has to be added here, or changing
  // it would have no effect while a connection is open.
  static bool sameServer(const Settings& a, const Settings& b) {
    return a.hostname == b.hostname && a.port == b.port && a.username == b.username && a.password == b.password &&
           a.connectionType == b.connectionType && a.trustAnchorFile == b.trustAnchorFile && a.timeout == b.timeout;
  }

  // The folder, selected for reading and writing (a missing folder fails).
  vmime::shared_ptr<vmime::net::folder> folder(const std::string& path) {
    // Consecutive operations on one folder skip selecting it again. Only one folder is held open
    // at a time, so a call for another path closes the folder returned before.
    if (openFolder && openPath == path && openFolder->isOpen()) return openFolder;
    if (openFolder && openFolder->isOpen()) openFolder->close(false);
    // Cleared before the new folder is opened. If that fails, no folder is remembered and the old
    // openPath cannot match by mistake, because openFolder is tested first.
    openFolder.reset();
    auto folder = store->getFolder(pathOf(path));
    try {
      folder->open(vmime::net::folder::MODE_READ_WRITE);
    } catch (const vmime::exceptions::command_error& failure) {
      // A server refuses to select a missing folder with a plain NO, which run would report under
      // the operation's own code. Turning it into a StepFailure gives NonExistentFolder, whichever
      // operation asked.
      throw imap_session_detail::StepFailure{MailError{MailErrorCode::NonExistentFolder, failure.what()}};
    }
    openFolder = folder;
    openPath = path;
    return folder;
  }

  std::mutex settingsMutex;
  vmime::shared_ptr<vmime::net::session> session;
  vmime::shared_ptr<vmime::net::store> store;
  // The settings behind the present `store`, which may lag behind `settings` until the next
  // connect().
  Settings storeSettings;
  vmime::shared_ptr<vmime::net::folder> openFolder;
  std::string openPath;
};

IMAPSession::IMAPSession() : impl_(std::make_shared<Impl>()) {}

// Queued operations hold the Impl themselves, so they still run and call back after the session
// object is gone.
IMAPSession::~IMAPSession() {
  // The worker ends the connection after the operations already queued.
  auto impl = impl_;
  impl->worker->async([impl] { impl->dropConnection(); });
}

// Each setter takes the lock that settingsCopy takes, since the worker may be copying the settings
// at that moment. Setting a value does no network work.
#define QM_IMAP_SETTER(name, field, type)              \
  void IMAPSession::name(type value) {                 \
    std::lock_guard<std::mutex> lock(impl_->settingsMutex); \
    impl_->settings.field = std::move(value);          \
  }
QM_IMAP_SETTER(setHostname, hostname, std::string)
QM_IMAP_SETTER(setPort, port, int)
QM_IMAP_SETTER(setUsername, username, std::string)
QM_IMAP_SETTER(setPassword, password, std::string)
QM_IMAP_SETTER(setConnectionType, connectionType, MailConnectionType)
QM_IMAP_SETTER(setTrustAnchorFile, trustAnchorFile, std::string)
QM_IMAP_SETTER(setAllowsFolderConcurrentAccessEnabled, concurrentFolders, bool)
QM_IMAP_SETTER(setTimeout, timeout, double)
#undef QM_IMAP_SETTER

const std::string& IMAPSession::hostname() const { return impl_->settings.hostname; }
int IMAPSession::port() const { return impl_->settings.port; }
const std::string& IMAPSession::username() const { return impl_->settings.username; }
const std::string& IMAPSession::password() const { return impl_->settings.password; }
MailConnectionType IMAPSession::connectionType() const { return impl_->settings.connectionType; }
bool IMAPSession::allowsFolderConcurrentAccessEnabled() const { return impl_->settings.concurrentFolders; }

// The queue is looked up when an operation ends, so the new one also serves operations that are
// already waiting.
void IMAPSession::setDispatchQueue(DispatchQueue queue) { impl_->callbackQueue = std::move(queue); }

// The step itself does nothing, because run has already connected and logged in before calling it.
// A wrong password thus arrives as Authentication, and success as no error.
void IMAPSession::checkAccount(Completion completion) {
  impl_->run(
      MailErrorCode::Connection, [] { return true; },
      [completion = std::move(completion)](std::optional<MailError> error, bool) {
        if (completion) completion(std::move(error));
      });
}

void IMAPSession::fetchAllFolders(FoldersCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl] {
        std::vector<IMAPFolder> folders;
        const char separator = impl->separator();
        // `true` asks for the folders of all levels, so the result is one flat list in which the
        // paths carry the nesting.
        for (const auto& folder : impl->store->getRootFolder()->getFolders(true)) {
          IMAPFolder entry;
          const vmime::net::folder::path path = folder->getFullPath();
          for (size_t i = 0; i < path.getSize(); ++i) {
            // The delimiter goes between levels only: INBOX and Sent with '.' give "INBOX.Sent",
            // the form that the other operations take as a folder name.
            if (i) entry.path += separator;
            entry.path += path[i].getConvertedText(vmime::charset(vmime::charsets::UTF_8));
          }
          entry.delimiter = separator;
          const vmime::net::folderAttributes attributes = folder->getAttributes();
          switch (attributes.getSpecialUse()) {
            case vmime::net::folderAttributes::SPECIALUSE_SENT: entry.flags |= IMAPFolderFlagSentMail; break;
            case vmime::net::folderAttributes::SPECIALUSE_DRAFTS: entry.flags |= IMAPFolderFlagDrafts; break;
            case vmime::net::folderAttributes::SPECIALUSE_TRASH: entry.flags |= IMAPFolderFlagTrash; break;
            default: break;
          }
          // Combined with the bits above, as a folder may have a special use and still not be
          // selectable.
          if (attributes.getFlags() & vmime::net::folderAttributes::FLAG_NO_OPEN) entry.flags |= IMAPFolderFlagNoSelect;
          folders.push_back(std::move(entry));
        }
        return folders;
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::vector<IMAPFolder> folders) {
        if (completion) completion(std::move(error), std::move(folders));
      });
}

void IMAPSession::fetchNamespace(NamespaceCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl] {
        IMAPNamespace personal;
        personal.delimiter = impl->separator();
        auto imap = vmime::dynamicCast<vmime::net::imap::IMAPStore>(impl->store);
        // A server without the extension is no error: the caller gets an empty prefix and the
        // delimiter that the connection reported.
        if (!imap || !imap->getConnection()->hasCapability("NAMESPACE")) return personal;
        for (const std::string& line : mail_kit::rawCommand(*impl->store, "NAMESPACE")) {
          if (auto found = mail_kit::personalNamespaceOf(line)) {
            personal.prefix = found->prefix;
            // A namespace may come without a delimiter. The one from the connection then stays, so
            // the field is not set to a zero character.
            if (found->delimiter) personal.delimiter = found->delimiter;
            break;
          }
        }
        return personal;
      },
      [completion = std::move(completion)](std::optional<MailError> error, IMAPNamespace personal) {
        if (completion) completion(std::move(error), std::move(personal));
      });
}

void IMAPSession::folderInfo(const std::string& folder, FolderInfoCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl, folder] {
        auto opened = impl->folder(folder);
        IMAPFolderInfo info;
        auto status = opened->getStatus();
        info.messageCount = static_cast<uint32_t>(status->getMessageCount());
        // With a status of another kind both uid fields stay 0, and only the message count is
        // filled in.
        if (auto imapStatus = vmime::dynamicCast<vmime::net::imap::IMAPFolderStatus>(status)) {
          info.uidNext = imapStatus->getUIDNext();
          info.uidValidity = imapStatus->getUIDValidity();
        }
        return info;
      },
      [completion = std::move(completion)](std::optional<MailError> error, IMAPFolderInfo info) {
        if (completion) completion(std::move(error), info);
      });
}

void IMAPSession::fetchMessagesByNumber(const std::string& folder, int requestKind, MailIndexRange range,
                                        MessagesCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl, folder, requestKind, range] {
        auto opened = impl->folder(folder);
        // Sequence numbers start at 1, so a location of 0 is raised to 1.
        const size_t first = static_cast<size_t>(std::max<uint64_t>(range.location, 1));
        const bool toEnd = range.length == MailIndexRange::kAll;
        // A bounded range includes both ends, so `length` is one less than the number of messages:
        // location 11 and length 9 ask for 11 to 20. For an open range, -1 as the end stands for
        // the last message.
        const vmime::net::messageSet set =
            toEnd ? vmime::net::messageSet::byNumber(first, static_cast<size_t>(-1))
                  : vmime::net::messageSet::byNumber(first, static_cast<size_t>(range.location + range.length));
        // The uid is requested whatever the caller asked for, as it identifies the message in
        // later calls and matches the dates further down.
        int attributes = vmime::net::fetchAttributes::UID;
        if (requestKind & IMAPMessagesRequestKindFlags) attributes |= vmime::net::fetchAttributes::FLAGS;
        // The subject alone costs as much as all headers here: both ask for the envelope, and the
        // whole header is filled in.
        if (requestKind & (IMAPMessagesRequestKindHeaders | IMAPMessagesRequestKindHeaderSubject))
          attributes |= vmime::net::fetchAttributes::ENVELOPE;
        if (requestKind & IMAPMessagesRequestKindStructure) attributes |= vmime::net::fetchAttributes::STRUCTURE;
        const vmime::net::fetchAttributes fetchAttributes(attributes);
        std::vector<IMAPMessage> messages;
        // A start beyond the last message gives an empty list and no error, so a caller can page
        // forward until nothing comes back.
        if (opened->getMessageCount() == 0 || first > opened->getMessageCount()) return messages;
        uint32_t lastNumber = 0;
        for (const auto& fetched : opened->getAndFetchMessages(set, fetchAttributes)) {
          // VMime lists an open range's messages twice; they come in order.
          if (fetched->getNumber() <= lastNumber) continue;
          lastNumber = static_cast<uint32_t>(fetched->getNumber());
          IMAPMessage message;
          message.uid = imap_session_detail::uidOf(fetched->getUID());
          message.sequenceNumber = static_cast<uint32_t>(fetched->getNumber());
          if (requestKind & IMAPMessagesRequestKindFlags) message.flags = mail_kit::flagsOf(fetched->getFlags());
          if (attributes & vmime::net::fetchAttributes::ENVELOPE) message.header = mail_kit::headerOf(*fetched->getHeader());
          if (requestKind & IMAPMessagesRequestKindStructure) {
            // Nothing comes back when the structure is nested beyond the parser's limit. One such
            // message ends the whole fetch with a Parse error, and the messages read so far are
            // not delivered.
            auto leaves = mail_kit::leavesOf(*fetched->getStructure());
            if (!leaves)
              throw imap_session_detail::StepFailure{MailError{MailErrorCode::Parse, "body structure nested too deep"}};
            message.attachments = std::move(leaves->attachments);
            message.textParts = std::move(leaves->textParts);
          }
          messages.push_back(std::move(message));
        }
        // VMime neither asks for INTERNALDATE nor reads it (its atom rule takes
        // "Dec-2026" whole): a command of its own, read here, on the store's
        // connection (VMime keeps an open folder on one of its own), where the
        // folder is first examined.
        if ((requestKind & IMAPMessagesRequestKindInternalDate) && !messages.empty()) {
          std::vector<uint32_t> uids;
          for (const IMAPMessage& message : messages) uids.push_back(message.uid);
          std::map<uint32_t, double> dates;
          using vmime::net::imap::IMAPUtils;
          // EXAMINE selects the folder read-only, so this second look changes nothing in it. The
          // name is split and joined again so that it goes out in VMime's encoded and quoted form.
          mail_kit::rawCommand(*impl->store, "EXAMINE " + IMAPUtils::quoteString(IMAPUtils::pathToString(
                                                              impl->separator(), impl->pathOf(folder))));
          const std::string command = "UID FETCH " + imap_session_detail::uidSetOf(uids) + " (UID INTERNALDATE)";
          for (const std::string& line : mail_kit::rawCommand(*impl->store, command))
            if (const auto date = mail_kit::internalDateOf(line)) dates[date->first] = date->second;
          // Dates are matched by uid and not by position, so the order of the replies does not
          // matter. A message without a reply keeps receivedDate 0.
          for (IMAPMessage& message : messages)
            if (const auto found = dates.find(message.uid); found != dates.end())
              message.header.receivedDate = found->second;
        }
        return messages;
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::vector<IMAPMessage> messages) {
        if (completion) completion(std::move(error), std::move(messages), {});
      });
}

namespace imap_session_detail {

vmime::shared_ptr<vmime::net::message> messageByUID(const vmime::shared_ptr<vmime::net::folder>& folder,
                                                    uint32_t uid) {
  auto messages = folder->getAndFetchMessages(vmime::net::messageSet::byUID(std::to_string(uid)),
                                              vmime::net::fetchAttributes(vmime::net::fetchAttributes::UID |
                                                                          vmime::net::fetchAttributes::STRUCTURE));
  // Asking for an unknown uid is no failure in IMAP, the answer is merely empty. The error is made
  // here, so callers can rely on getting a message.
  if (messages.empty())
    throw StepFailure{MailError{MailErrorCode::Fetch, "no message with uid " + std::to_string(uid)}};
  return messages.front();
}

std::string wholeMessage(vmime::net::message& message) {
  std::string bytes;
  vmime::utility::outputStreamStringAdapter stream(bytes);
  // Takes everything from offset 0, with -1 as "no length limit". The last argument asks for a
  // peek, so that downloading does not mark the message as read.
  message.extract(stream, nullptr, 0, static_cast<size_t>(-1), true);
  stream.flush();
  return bytes;
}

// The body part of a section number ("2", "1.3") in a parsed message.
vmime::shared_ptr<const vmime::bodyPart> partOf(const vmime::shared_ptr<const vmime::message>& message,
                                                const std::string& partID) {
  // Walks down one level for each number: "1.3" takes the first part of the message, then the
  // third part within it. A number that is out of range or not numeric gives nullptr; an empty id
  // gives the message itself.
  vmime::shared_ptr<const vmime::bodyPart> part = message;
  std::stringstream ids(partID);
  std::string piece;
  bool first = true;
  while (std::getline(ids, piece, '.')) {
    size_t index = 0;
    try {
      index = std::stoul(piece);
    } catch (const std::exception&) {
      return nullptr;
    }
    const size_t count = part->getBody()->getPartCount();
    // A single-part message has its content at section 1.
    if (first && count == 0 && index == 1) {
      first = false;
      continue;
    }
    if (index == 0 || index > count) return nullptr;
    part = part->getBody()->getPartAt(index - 1);
    first = false;
  }
  return part;
}

}  // namespace imap_session_detail

void IMAPSession::fetchMessageByUID(const std::string& folder, uint32_t uid, DataCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl, folder, uid] {
        auto message = imap_session_detail::messageByUID(impl->folder(folder), uid);
        const std::string bytes = imap_session_detail::wholeMessage(*message);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::vector<uint8_t> bytes) {
        if (completion) completion(std::move(error), std::move(bytes));
      });
}

void IMAPSession::fetchMessageAttachmentByUID(const std::string& folder, uint32_t uid, const std::string& partID,
                                              DataCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Fetch,
      [impl, folder, uid, partID] {
        auto message = imap_session_detail::messageByUID(impl->folder(folder), uid);
        auto parsed = vmime::make_shared<vmime::message>();
        // The whole message is downloaded and the part is then looked up locally, so a small
        // attachment costs as much traffic as the message around it.
        parsed->parse(imap_session_detail::wholeMessage(*message));
        auto part = imap_session_detail::partOf(parsed, partID);
        if (!part) throw imap_session_detail::StepFailure{MailError{MailErrorCode::Fetch, "no part " + partID}};
        std::string decoded;
        vmime::utility::outputStreamStringAdapter out(decoded);
        // Undoes the transfer encoding, such as base64, so the caller gets the content's own
        // bytes.
        part->getBody()->getContents()->extract(out);
        out.flush();
        // Text comes as UTF-8, whatever charset the part was written in.
        const vmime::mediaType type = part->getBody()->getContentType();
        const vmime::charset charset = part->getBody()->getCharset();
        if (type.getType() == vmime::mediaTypes::TEXT && !(charset == vmime::charset(vmime::charsets::UTF_8))) {
          // Converted into a string of its own, so that a failure halfway leaves `decoded`
          // untouched. The caller then gets the text in its original charset and no error.
          std::string converted;
          try {
            vmime::charset::convert(decoded, converted, charset, vmime::charset(vmime::charsets::UTF_8));
            decoded = std::move(converted);
          } catch (const vmime::exception&) {
          }
        }
        return std::vector<uint8_t>(decoded.begin(), decoded.end());
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::vector<uint8_t> bytes) {
        if (completion) completion(std::move(error), std::move(bytes));
      });
}

void IMAPSession::plainTextBodyRendering(const IMAPMessage& message, const std::string& folder, bool stripWhitespace,
                                         TextCompletion completion) {
  auto impl = impl_;
  // Only the uid is taken from the caller's message. The text comes from a fresh download, so a
  // message fetched without its structure will do as well.
  const uint32_t uid = message.uid;
  impl_->run(
      MailErrorCode::Fetch,
      [impl, folder, uid, stripWhitespace] {
        auto fetched = imap_session_detail::messageByUID(impl->folder(folder), uid);
        return mail_kit::plainTextOfMessage(imap_session_detail::wholeMessage(*fetched), stripWhitespace);
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::string text) {
        if (completion) completion(std::move(error), std::move(text));
      });
}

void IMAPSession::storeFlagsByUID(const std::string& folder, uint32_t uid, MailStoreFlagsKind kind, int flags,
                                  Completion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Store,
      [impl, folder, uid, kind, flags] {
        // Add and Remove leave the other flags as they are. The remaining kind replaces the whole
        // set, so flags that are not passed are cleared.
        const int mode = kind == MailStoreFlagsKind::Add      ? vmime::net::message::FLAG_MODE_ADD
                         : kind == MailStoreFlagsKind::Remove ? vmime::net::message::FLAG_MODE_REMOVE
                                                              : vmime::net::message::FLAG_MODE_SET;
        impl->folder(folder)->setMessageFlags(vmime::net::messageSet::byUID(std::to_string(uid)),
                                              mail_kit::vmimeFlagsOf(flags), mode);
        return true;
      },
      [completion = std::move(completion)](std::optional<MailError> error, bool) {
        if (completion) completion(std::move(error));
      });
}

void IMAPSession::copyMessage(const std::string& folder, uint32_t uid, const std::string& destination,
                              CopyCompletion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Copy,
      [impl, folder, uid, destination] {
        const vmime::net::messageSet copied = impl->folder(folder)->copyMessages(
            impl->pathOf(destination), vmime::net::messageSet::byUID(std::to_string(uid)));
        std::map<uint32_t, uint32_t> mapping;
        const std::vector<uint32_t> uids = imap_session_detail::uidsOf(copied);
        // One message is copied, so the first uid is its new one: copying 17 to a place where it
        // becomes 204 gives {17: 204}. The map stays empty when the server does not report new
        // uids, which does not mean that the copy failed.
        if (!uids.empty()) mapping[uid] = uids.front();
        return mapping;
      },
      [completion = std::move(completion)](std::optional<MailError> error, std::map<uint32_t, uint32_t> mapping) {
        if (completion) completion(std::move(error), std::move(mapping));
      });
}

void IMAPSession::expunge(const std::string& folder, Completion completion) {
  auto impl = impl_;
  impl_->run(
      MailErrorCode::Expunge,
      [impl, folder] {
        // Removes every message marked as deleted in the folder, including those that another
        // client marked.
        impl->folder(folder)->expunge();
        return true;
      },
      [completion = std::move(completion)](std::optional<MailError> error, bool) {
        if (completion) completion(std::move(error));
      });
}

// Waits its turn behind the operations already queued. It does not go through run, so
// cancelAllOperations does not stop it and `done` is still called. The session stays usable: the
// next operation finds no store and connects again.
void IMAPSession::disconnect(std::function<void()> done) {
  auto impl = impl_;
  impl->worker->async([impl, done = std::move(done)] {
    impl->dropConnection();
    if (done) impl->callbackQueue.async(done);
  });
}

void IMAPSession::cancelAllOperations() {
  // Raised before the flag, so that a step interrupted by the flag already finds a changed number
  // in run. It then ends as Canceled and is not mistaken for a lost connection and tried again.
  impl_->generation.fetch_add(1);
  impl_->cancelled->store(true);
}
