#include <string>

#include "platform/core/SafePath.h"
#include "platform/core/Strings.h"
#include "platform/crypto/Md5.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

// The note-sync server: the reader's note file of a book, one per user, with a
// revision. The client asks whether its copy is wanted (query), uploads it, or
// fetches the server's copy (download); every answer is in its headers:
// "Result-Code" ("1" yes or done, "0" nothing to do, "-1" refused), "New-Revision"
// after an upload, "Result-Md5" and "Svr-Revision" with a downloaded copy (the body).
// The user is the one the file name names, as the client sends it.
namespace {

constexpr size_t kNoteSyncMaxFileBytes = 4u << 20;
constexpr size_t kNoteSyncBodyCap = kNoteSyncMaxFileBytes + (64u << 10);

ServiceAnswer noteSyncAnswer(const std::string& code) {
  ServiceAnswer answer;
  answer.contentType = "text/plain; charset=utf-8";
  answer.headers.emplace_back("Result-Code", code);
  return answer;
}

// The book id and file name of a request, when the name is one file of that book
// ("<fvid>_<user>.ann", one path component); nothing otherwise.
bool noteSyncNames(const ServiceRequest& request, std::string& fvid, std::string& name) {
  fvid = request.queryValue("fvid");
  name = request.queryValue("user_name");
  const std::string prefix = fvid + "_";
  return SafePath::component(fvid) && SafePath::component(name) && name.size() > prefix.size() + 4 &&
         name.compare(0, prefix.size(), prefix) == 0 && Strings::hasSuffix(name, ".ann");
}

bool noteSyncSameDigest(const std::string& content, const std::string& digest) {
  return Strings::equals(Md5::hex(content, true), digest, Strings::kCaseInsensitive);
}

// "1" when the server has no copy or one that differs from the client's.
ServiceAnswer noteSyncQuery(const ServiceRequest& request, ServiceContext& context) {
  std::string fvid, name;
  if (!noteSyncNames(request, fvid, name)) return noteSyncAnswer("-1");
  const auto stored = context.database.noteFile(fvid, name);
  return noteSyncAnswer(stored && noteSyncSameDigest(stored->content, request.queryValue("file_md5")) ? "0" : "1");
}

ServiceAnswer noteSyncUpload(const ServiceRequest& request, ServiceContext& context) {
  if (request.method != "POST") return ServiceAnswer::refusal(405, "需要 POST 请求");
  std::string fvid, name;
  if (!noteSyncNames(request, fvid, name)) return noteSyncAnswer("-1");
  const ServiceFormPart* file = request.part("uploadedfile");
  if (!file || file->content.empty() || file->content.size() > kNoteSyncMaxFileBytes) return noteSyncAnswer("-1");
  if (!noteSyncSameDigest(file->content, request.queryValue("content_md5"))) return noteSyncAnswer("-1");
  const long long revision = context.database.storeNoteFile(fvid, name, file->content);
  if (revision < 1) return ServiceAnswer::refusal(500, "笔记保存失败");
  ServiceAnswer answer = noteSyncAnswer("1");
  answer.headers.emplace_back("New-Revision", std::to_string(revision));
  return answer;
}

// The server's copy, unless the client already has it.
ServiceAnswer noteSyncDownload(const ServiceRequest& request, ServiceContext& context) {
  std::string fvid, name;
  if (!noteSyncNames(request, fvid, name)) return noteSyncAnswer("-1");
  const auto stored = context.database.noteFile(fvid, name);
  if (!stored) return noteSyncAnswer("-1");
  if (noteSyncSameDigest(stored->content, request.queryValue("file_md5"))) return noteSyncAnswer("0");
  ServiceAnswer answer = noteSyncAnswer("1");
  answer.contentType = "application/octet-stream";
  answer.body = stored->content;
  answer.headers.emplace_back("Result-Md5", Md5::hex(stored->content, true));
  answer.headers.emplace_back("Svr-Revision", std::to_string(stored->revision));
  return answer;
}

}  // namespace

void addNoteSyncRoutes(ServiceRoutes& routes) {
  routes.add("notes", "/quillmar_cloud/query.php", ServiceRoutes::Signing::None, noteSyncQuery);
  routes.add("notes", "/quillmar_cloud/upload.php", ServiceRoutes::Signing::None, noteSyncUpload, kNoteSyncBodyCap);
  routes.add("notes", "/quillmar_cloud/download.php", ServiceRoutes::Signing::None, noteSyncDownload);
}
