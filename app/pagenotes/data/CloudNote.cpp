/*
 * Checks, uploads and downloads a book's note file. An upload takes two requests: UploadNotefile
 * asks with the file's MD5 whether the server wants it, and requestFinished posts the file only on
 * a "1". A download takes one, and its body is checked against the announced digest before it is
 * written. Each queued request carries a Json object with the id, user, name, path and digest,
 * from which the answer is handled. The client holds itself through keepAlive_ while requests are
 * pending, so it must be owned by a shared_ptr.
 */
#include "app/pagenotes/data/CloudNote.h"

#include <algorithm>

#include "app/foundation/ServiceHosts.h"
#include "app/pagebook/data/records/book_info.h"
#include "app/pagenotes/data/NoteFiles.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "platform/net/QueryBuilder.h"
#include "platform/net/QueuedRequest.h"

namespace {

// Headers of the server's answers.
constexpr const char* kCloudNoteResultCode = "Result-Code";
constexpr const char* kCloudNoteNewRevision = "New-Revision";
constexpr const char* kCloudNoteResultMd5 = "Result-Md5";
constexpr const char* kCloudNoteServerRevision = "Svr-Revision";
// Shared by the blocking check and the queued requests.
constexpr double kCloudNoteTimeout = 20;
// Longest server copy of a note file taken in.
constexpr int64_t kCloudNoteMaxBody = static_cast<int64_t>(NoteFiles::kMaxNoteFileBytes);

// Keeps an absent header apart from an empty one, so a delegate can tell that no revision was
// sent.
std::optional<std::string> cloudNoteHeader(const HttpResponse& response, const char* name) {
  if (!response.headers.contains(name)) return std::nullopt;
  return response.headers.value(name);
}

// A missing key or a value that is not a string gives an empty string instead of an exception.
std::string cloudNoteJsonText(const Json& about, const char* key) {
  const auto it = about.find(key);
  return it != about.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<CloudNote> CloudNote::create() { return std::shared_ptr<CloudNote>(new CloudNote()); }

CloudNote::~CloudNote() { clearDelegate(); }

std::string CloudNote::serverAddress() { return ServiceHosts::hostForKey(kHostKey); }

std::optional<std::string> CloudNote::clacFileMd5(const std::string& path) { return Md5::fileHex(path, true); }

std::string CloudNote::clacDataMd5(const std::vector<uint8_t>& bytes) { return Md5::hex(bytes, true); }

// Without a book the name is built from an empty id; the upload and download calls refuse to start
// in that case.
std::string CloudNote::getEncodeUUIdWithUserUUID(const std::string& userUUID) const {
  return NoteFiles::noteFileName(book_ ? book_->m_fvid : std::string(), userUUID);
}

// Blocks the calling thread until the answer is in. Returns 0 when the request failed, 1 when the
// result code is "1", and 2 for any other answer, including one without the header.
int CloudNote::IsNeedUpdata(const std::string& address) {
  HttpRequest request(address);
  request.setTimeout(kCloudNoteTimeout);
  const HttpResponse response = HttpClient::shared().send(request);
  if (response.failed()) return 0;
  return cloudNoteHeader(response, kCloudNoteResultCode).value_or("") == "1" ? 1 : 2;
}

// Returns -1 for an empty argument or no book and -2 when the file's digest cannot be taken. A 1
// means only that the query was started; the outcome reaches the delegate later.
int CloudNote::UploadNotefile(const std::string& fvid, const std::string& userUUID, const std::string& filepath) {
  if (fvid.empty() || userUUID.empty() || filepath.empty() || !book_) return -1;
  const std::optional<std::string> md5 = clacFileMd5(filepath);
  if (!md5) return -2;
  const std::string name = getEncodeUUIdWithUserUUID(userUUID);
  QueryBuilder query;
  query.add("fvid", fvid).add("user_name", name).add("file_md5", *md5);
  send(kQueryPath, query.text(), kTagQuery,
       Json{{"fvid", fvid}, {"user", userUUID}, {"name", name}, {"path", filepath}, {"md5", *md5}});
  return 1;
}

int CloudNote::DownloadNotefile(const std::string& fvid, const std::string& userUUID, const std::string& filepath,
                                const std::string& localRevision) {
  if (fvid.empty() || userUUID.empty() || filepath.empty() || !book_) return -1;
  // A file that cannot be read yields an empty digest, not an error, so a first download with no
  // local copy still goes out.
  const std::string md5 = clacFileMd5(filepath).value_or("");
  const std::string name = getEncodeUUIdWithUserUUID(userUUID);
  QueryBuilder query;
  // The key local_revison is sent exactly as spelled, so changing it here changes the request.
  query.add("fvid", fvid).add("user_name", name).add("file_md5", md5).add("local_revison", localRevision);
  send(kDownloadPath, query.text(), kTagDownload,
       Json{{"fvid", fvid}, {"user", userUUID}, {"name", name}, {"path", filepath}, {"md5", md5}});
  return 1;
}

// An empty uploadPath makes a GET; otherwise the file goes out as a multipart POST.
void CloudNote::send(const std::string& path, std::string query, Tag tag, Json about,
                     const std::string& uploadPath) {
  HttpRequest http(serverAddress() + path + "?" + query, uploadPath.empty() ? "GET" : "POST");
  http.setTimeout(kCloudNoteTimeout);
  http.setMaxBodyBytes(kCloudNoteMaxBody);
  if (!uploadPath.empty()) {
    MultipartForm form;
    form.addFileAtPath(kUploadField, cloudNoteJsonText(about, "name"), "application/octet-stream", uploadPath);
    http.setMultipartForm(std::move(form));
  }
  auto request = QueuedRequest::create(std::move(http));
  request->setTag(tag);
  // Moves about away, so the form above has to read the name first.
  request->setUserInfo(std::move(about));
  request->setDelegate(weak_from_this());
  // Listed before it starts, so that an answer arriving at once finds the request in the list and
  // the client kept alive.
  addToRequestList(request);
  request->start();
}

void CloudNote::addToRequestList(std::shared_ptr<QueuedRequest> request) {
  if (requests_.empty()) requests_.reserve(10);
  requests_.push_back(std::move(request));
  // A deliberate cycle: callers may let go of the client while an answer is due. drop breaks it
  // after the last request, clearDelegate at once.
  keepAlive_ = shared_from_this();
}

std::shared_ptr<CloudNote> CloudNote::drop(QueuedRequest& request) {
  std::erase_if(requests_, [&](const auto& held) { return held.get() == &request; });
  // The caller keeps the client until it is done with this answer.
  std::shared_ptr<CloudNote> self = shared_from_this();
  // self is taken first because keepAlive_ may be the last reference, and the callers still use
  // members after this.
  if (requests_.empty()) keepAlive_.reset();
  return self;
}

void CloudNote::clearDelegate() {
  delegate_.reset();
  std::vector<std::shared_ptr<QueuedRequest>> pending;
  // Emptying the member first means that nothing reached through a cancel sees a half-cleared
  // list.
  pending.swap(requests_);
  for (const auto& request : pending) request->clearDelegatesAndCancel();
  // Has to stay last, since it may release the final reference to this object.
  keepAlive_.reset();
}

void CloudNote::reportFinished(const std::string& fvid, int op, const std::string& code,
                               const std::optional<std::string>& revision,
                               const std::optional<std::string>& parm1) {
  // If the delegate is gone, the outcome is dropped silently.
  if (auto delegate = delegate_.lock()) delegate->requestFinished(fvid, op, code, revision, parm1);
}

void CloudNote::requestFinished(QueuedRequest& request) {
  // Holds the client to the end of the method, even if this was its last request and the delegate
  // lets go of it.
  const auto self = drop(request);
  const Json& about = request.userInfo();
  const std::string fvid = cloudNoteJsonText(about, "fvid");
  const HttpResponse& response = request.response();
  switch (request.tag()) {
    case kTagQuery: {
      // Any answer but "1", a missing header included, ends the upload here as kNotWanted.
      if (cloudNoteHeader(response, kCloudNoteResultCode).value_or("") != "1") {
        reportFinished(fvid, kOpUpload, kNotWanted, std::nullopt, std::nullopt);
        return;
      }
      QueryBuilder query;
      query.add("fvid", fvid).add("user_name", cloudNoteJsonText(about, "name"))
          .add("content_md5", cloudNoteJsonText(about, "md5"));
      // drop may have released keepAlive_ just before; send sets it again for this second request.
      send(kUploadPath, query.text(), kTagUpload, about, cloudNoteJsonText(about, "path"));
      return;
    }
    case kTagUpload:
      reportFinished(fvid, kOpUpload, cloudNoteHeader(response, kCloudNoteResultCode).value_or(""),
                     cloudNoteHeader(response, kCloudNoteNewRevision), std::nullopt);
      return;
    case kTagDownload:
      downloaded(request);
      return;
    default:
      return;
  }
}

// Only a "1" leads to a write; other codes go to the delegate as they came and the local file is
// left alone. The revision is passed on in every case.
void CloudNote::downloaded(const QueuedRequest& request) {
  const Json& about = request.userInfo();
  const HttpResponse& response = request.response();
  std::string code = cloudNoteHeader(response, kCloudNoteResultCode).value_or("");
  const std::optional<std::string> revision = cloudNoteHeader(response, kCloudNoteServerRevision);
  if (code == "1") {
    const std::string announced = cloudNoteHeader(response, kCloudNoteResultMd5).value_or("");
    // Compared before writing, so a damaged body does not replace the local file. Without a digest
    // header the comparison is with an empty string and fails.
    if (!Strings::equals(clacDataMd5(response.body), announced, Strings::kCaseInsensitive)) {
      code = kDigestMismatch;
    } else if (!NoteFiles::writeNoteFile(
                   cloudNoteJsonText(about, "path"),
                   std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()))) {
      code = kWriteFailed;
    }
  }
  reportFinished(cloudNoteJsonText(about, "fvid"), kOpDownload, code, revision, cloudNoteJsonText(about, "user"));
}

void CloudNote::requestFailed(QueuedRequest& request) {
  const auto self = drop(request);
  // A failed query counts as a failed upload, since it is the upload's first half.
  const int op = request.tag() == kTagDownload ? kOpDownload : kOpUpload;
  if (auto delegate = delegate_.lock()) {
    delegate->requestFailed(cloudNoteJsonText(request.userInfo(), "fvid"), op, request.response().errorCode);
  }
}
