#include <filesystem>
#include <string>

#include "platform/core/SafePath.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

constexpr const char* kDocumentFilesRoute = "/documents/";
constexpr const char* kDocumentListRoute = "/documents/list";

const char* documentContentType(const std::string& file) {
  const auto ends = [&](const char* suffix) { return file.ends_with(suffix); };
  if (ends(".pdf")) return "application/pdf";
  if (ends(".docx")) return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
  if (ends(".xlsx")) return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
  if (ends(".pptx")) return "application/vnd.openxmlformats-officedocument.presentationml.presentation";
  if (ends(".epub")) return "application/epub+zip";
  if (ends(".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

// The documents that the reader entry and the host's document opener open by
// address: the list (title, book type and address: a file of the sample books on
// this host, or a book link whose book-path answer the page-image library's route
// gives) and the files themselves, GET and HEAD with one byte range.
void addDocumentRoutes(ServiceRoutes& routes) {
  routes.add("books", kDocumentListRoute, ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               Json list = Json::array();
               for (const Json& document : context.database.documents()) {
                 const std::string file = document.value("file", "");
                 list.push_back({{"id", document.value("id", "")},
                                 {"title", document.value("title", "")},
                                 {"type", document.value("type", 0)},
                                 {"url", file.empty() ? document.value("link", "")
                                                      : "http://" + request.host + kDocumentFilesRoute + file}});
               }
               return ServiceAnswer::json({{"result", 1}, {"list", list}});
             });
  routes.add("books", kDocumentFilesRoute, ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string name = request.path.substr(std::string(kDocumentFilesRoute).size());
               const auto document = SafePath::component(name) ? context.database.documentByFile(name) : std::nullopt;
               const std::string path = context.booksFolder + "/" + name;
               std::error_code ec;
               if (!document || context.booksFolder.empty() || !std::filesystem::is_regular_file(path, ec)) {
                 return ServiceAnswer::refusal(404, "没有这个文档");
               }
               return ServiceAnswer::file(path, documentContentType(name));
             });
}
