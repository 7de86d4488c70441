#include "app/shelf/data/download/Download.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "app/foundation/CatalogueLogins.h"
#include "app/foundation/NetErrorTexts.h"
#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/shelf/data/download/DURozoveriDelegate.h"
#include "platform/core/AppHome.h"
#include "platform/core/BackupExclusion.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSFileManager.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SafePath.h"
#include "platform/net/HttpDownload.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"

namespace {

// Escapes what may not stand in an address (blanks, controls, non-ASCII bytes and
// a few marks) as UTF-8 percent escapes; everything else, "%" included, stays.
std::string downloadEscapedAddress(const std::string& url) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : url) {
    const bool plain = c > 0x20 && c < 0x7f && c != '"' && c != '<' && c != '>' && c != '\\' &&
                       c != '^' && c != '`' && c != '{' && c != '|' && c != '}';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool downloadIsConnectionFailure(int code) {
  return code == NetError::kCannotFindHost || code == NetError::kCannotConnectToHost ||
         code == NetError::kNetworkConnectionLost || code == NetError::kNotConnectedToInternet;
}

Download::MobilePrompt& downloadMobilePrompt() {
  static Download::MobilePrompt prompt;
  return prompt;
}

}  // namespace

void Download::setMobilePrompt(MobilePrompt prompt) { downloadMobilePrompt() = std::move(prompt); }


std::shared_ptr<Download> Download::create() { return std::shared_ptr<Download>(new Download()); }

Download::~Download() { cancel_.cancel(); }

std::string Download::privateFolder() { return AppHome::libraryPath() + "/" + BookFolders::kPrivateFolder; }

std::optional<std::string> Download::bookPath() const {
  return SafePath::underRoot(privateFolder(), fileName_);
}

int32_t Download::download(const std::string& url, const std::string& fileName, bool justGetBookSize) {
  if (RunLoop::isMainThread()) {
    start(url, fileName, justGetBookSize);
  } else {
    DispatchQueue::main().async([self = shared_from_this(), url, fileName, justGetBookSize] {
      self->start(url, fileName, justGetBookSize);
    });
  }
  return 0;
}

void Download::start(const std::string& url, const std::string& fileName, bool justGetBookSize) {
  nError_ = 0;
  done_.store(false);
  nStatusCode_ = 0;
  fileName_ = fileName;
  if (!bookInfo_) {
    done_.store(true);
    return;
  }
  cancelRequest();
  headersReceived_ = false;
  const auto path = bookPath();
  if (!path) {
    nError_ = -1;
    done_.store(true);
    report(DURozoveriDelegate::kFailed, "", url);
    return;
  }
  // A pause that came while the address was still being resolved.
  if (stop_.load()) {
    done_.store(true);
    report(DURozoveriDelegate::kStopped);
    return;
  }
  const std::string temporary = *path + kTemporarySuffix;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(*path).parent_path(), ec);
  const auto size = std::filesystem::file_size(temporary, ec);
  received_ = ec ? 0 : static_cast<int64_t>(size);
  lastOnDisk_ = received_;
  BackupExclusion::setExcluded(std::filesystem::path(*path).parent_path().string());

  url_ = url;
  HttpRequest request(downloadEscapedAddress(url));
  const int32_t type = bookInfo_->m_n_bookType;
  if (type == book_info::kTypeEpub) {
    request.setUserAgent(kEpubAgent);
  } else if (!(type == book_info::kTypeTxt || type == book_info::kTypePdf ||
               (type >= book_info::kTypeDoc && type <= book_info::kTypeXlsx) ||
               type == book_info::kTypeListedPdz)) {
    request.setUserAgent(kPageBookAgent);
  }
  request.setTimeout(kTimeoutSeconds);
  // A book of a catalogue that has a login reaches the catalogue's server with it
  // (the client gives credentials to that origin only).
  if (bookInfo_->m_n_bookSource == kCatalogueSource) {
    if (const auto login = CatalogueLogins::loginFor(url)) request.setCredential(login->user, login->password, login->basic);
  }
  request.setHeader("Cache-Control", "no-cache");
  // The file as stored, never compressed on the way: only then does the server
  // announce its length, which is what makes a finished transfer complete (a text
  // book compressed for the transfer would arrive whole and still count as failed).
  request.setHeader("Accept-Encoding", "identity");

  HttpDownload transfer(request, *path, temporary);
  transfer.setAllowsResume(true);
  const uint64_t generation = ++generation_;
  const HttpCancelToken token;
  cancel_ = token;
  std::weak_ptr<Download> weak = weak_from_this();
  // The head is judged on the transfer's thread, before its body reaches the file: a
  // transfer that must not go on is cancelled there, so nothing of it is renamed into
  // place; the rest of the handling happens on the main thread.
  transfer.setHeadHandler([weak, generation, justGetBookSize, token](const HttpResponse& response, bool written,
                                                                     int64_t resumedBytes) {
    Head head{response.statusCode, response.statusMessage, response.expectedContentLength(), written,
              resumedBytes, HeadVerdict::Refused};
    head.verdict = judgeHead(head, justGetBookSize);
    if (head.verdict != HeadVerdict::Proceed) token.cancel();
    DispatchQueue::main().async([weak, generation, head] {
      if (auto self = weak.lock()) self->onHead(generation, head);
    });
  });
  transfer.setProgressHandler([weak, generation](const HttpProgress& progress) {
    DispatchQueue::main().async([weak, generation, progress] {
      if (auto self = weak.lock()) self->onProgress(generation, progress.bytesReceived, progress.fractionReceived());
    });
  });
  MainQueueReply::run(
      DispatchQueue::global(), [transfer, token]() -> HttpResponse { return transfer.start(token); },
      [weak, generation](HttpResponse response) {
        if (auto self = weak.lock()) self->onEnded(generation, response);
      });
  if (auto delegate = delegate_.lock()) delegate->didStartDownloadBook();
}

Download::HeadVerdict Download::judgeHead(const Head& head, bool justGetBookSize) {
  if (!head.written) return HeadVerdict::Refused;
  if (justGetBookSize && Reachability::shared().currentReachabilityStatus() == Reachability::ReachableViaWWAN) {
    return HeadVerdict::AskFirst;
  }
  return spaceSuffices(head.contentLength) ? HeadVerdict::Proceed : HeadVerdict::NoSpace;
}

void Download::onHead(uint64_t generation, const Head& head) {
  if (generation != generation_ || done_.load()) return;
  headersReceived_ = true;
  nStatusCode_ = head.status;
  statusLine_ = head.statusLine;
  if (head.verdict == HeadVerdict::Refused) {
    nError_ = head.status;
    done_.store(true);
    cancelRequest();
    report(DURozoveriDelegate::kFailed, "", url_);
    return;
  }
  received_ = head.resumedBytes;
  lastOnDisk_ = head.resumedBytes;
  if (head.contentLength >= 0) total_ = head.contentLength;
  total_ += received_;
  if (head.verdict == HeadVerdict::AskFirst) {
    setM_bStop(true);
    report(DURozoveriDelegate::kStopped);
    askAboutMobileNetwork();
  } else if (head.verdict == HeadVerdict::NoSpace) {
    stopForSpace();
  }
}

void Download::askAboutMobileNetwork() {
  const std::string message =
      stringWithFormat(kMobilePrompt, static_cast<double>(total_) / 1048576.0);
  std::weak_ptr<Download> weak = weak_from_this();
  const MobilePrompt& prompt = downloadMobilePrompt();
  if (!prompt) return;  // nobody to ask: the download stays stopped
  prompt(message, [weak] {
    auto self = weak.lock();
    if (!self || !self->bookInfo_) return;
    self->setM_bStop(false);
    if (auto delegate = self->delegate_.lock()) delegate->reStartDownload();
    self->download(self->bookInfo_->m_remote_book_url, self->fileName_, false);
  });
}

void Download::onProgress(uint64_t generation, int64_t bytesOnDisk, double fraction) {
  if (generation != generation_ || done_.load()) return;
  const int64_t chunk = bytesOnDisk - lastOnDisk_;
  if (chunk > 0) {
    lastOnDisk_ = bytesOnDisk;
    received_ += chunk;
    rate_ += chunk;
    if (auto delegate = delegate_.lock()) delegate->didReceiveData(*this);
  }
  if (auto delegate = delegate_.lock()) delegate->setProgress(static_cast<float>(fraction));
}

void Download::onEnded(uint64_t generation, const HttpResponse& response) {
  if (generation != generation_ || done_.load()) return;
  if (response.errorCode == NetError::kCancelled) return;  // our own stop has reported
  if (response.succeeded()) {
    finishTransfer();
    return;
  }
  nError_ = -1;
  done_.store(true);
  if (downloadIsConnectionFailure(response.errorCode)) {
    if (Reachability::shared().isReachable()) {
      report(DURozoveriDelegate::kFailed, NetErrorTexts::forResponse(response), url_);
    } else {
      report(DURozoveriDelegate::kFailed);
    }
    return;
  }
  const std::string extra = stringWithFormat("download error.http status code:%d,http response:%@,downloadUrl:%@",
                                             nStatusCode_, statusLine_, url_);
  report(DURozoveriDelegate::kFailed, NetErrorTexts::forResponse(response), extra);
}

void Download::finishTransfer() {
  rate_ = 0;
  done_.store(true);
  if (total_ > 0) {
    const bool complete = received_ >= total_;
    if (complete) {
      if (const auto path = bookPath()) BackupExclusion::setExcluded(*path);
    }
    report(complete ? DURozoveriDelegate::kComplete : DURozoveriDelegate::kStopped);
  } else if (headersReceived_) {
    const std::string extra = stringWithFormat(
        "download error.http status code:%d,http response:%@,downloadUrl:%@", nStatusCode_, statusLine_, url_);
    nError_ = -1;
    report(DURozoveriDelegate::kFailed, "", extra);
  } else {
    report(DURozoveriDelegate::kStopped);
  }
}

void Download::setM_bStop(bool stop) {
  stop_.store(stop);
  if (!stop) return;
  const bool running = !done_.load() && generation_ > 0;
  // Every byte is on disk: the transfer is left to put the file in place and report.
  if (running && total_ > 0 && received_ >= total_) return;
  cancelRequest();
  if (running) finishTransfer();
}

void Download::cancelRequest() {
  cancel_.cancel();
  cancel_ = HttpCancelToken();
  ++generation_;
}

bool Download::spaceSuffices(int64_t needed) {
  const auto space = NSFileManager::defaultManager().attributesOfFileSystemForPath(AppHome::path());
  if (!space) return needed < 0;
  return static_cast<int64_t>(std::min<uint64_t>(space->freeBytes, INT64_MAX)) >= needed;
}

bool Download::runCheck() {
  if (spaceSuffices(total_ - received_)) return true;
  stopForSpace();
  return false;
}

void Download::stopForSpace() {
  cancelRequest();
  nError_ = -1;
  done_.store(true);
  if (auto delegate = delegate_.lock()) delegate->didReceiveData(*this);
  report(DURozoveriDelegate::kNoSpace);
}

void Download::resetData() {
  received_ = 0;
  total_ = -1;
}

void Download::report(int32_t code, const std::string& errorMsg, const std::string& extraInfo) {
  if (auto delegate = delegate_.lock()) delegate->getDownloadMsg(code, errorMsg, extraInfo);
}
