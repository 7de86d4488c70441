/*
 * Serves a book's file only when its name is a plain path component, a database record names it
 * and a regular file of that name lies in the books folder; otherwise the answer is 404.
 */
#include <filesystem>

#include "platform/core/SafePath.h"
#include "service/ServiceDatabase.h"
#include "service/ServiceRoutes.h"

namespace {

const char* bookContentType(const std::string& format) {
  if (format == "epub") return "application/epub+zip";
  if (format == "pdf") return "application/pdf";
  if (format == "txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

// Book downloads: "/books/<file>" of a book record, from the sample books folder;
// GET and HEAD, one byte range honoured.
void addBookRoutes(ServiceRoutes& routes) {
  routes.add("books", "/books/", ServiceRoutes::Signing::None,
             [](const ServiceRequest& request, ServiceContext& context) {
               const std::string name = request.path.substr(std::string("/books/").size());
               // The name is checked before it reaches the database, and a failed check leaves
               // `book` empty.
               const auto book = SafePath::component(name) ? context.database.bookByFile(name) : std::nullopt;
               const std::string path = context.booksFolder + "/" + name;
               std::error_code ec;
               // The order matters: without a book the path is never looked up on disk, and an
               // empty folder setting would otherwise make it "/name" at the root.
               if (!book || context.booksFolder.empty() || !std::filesystem::is_regular_file(path, ec)) {
                 return ServiceAnswer::refusal(404, "没有这本书");
               }
               // The type follows the record's format, not the file's extension.
               return ServiceAnswer::file(path, bookContentType(book->format));
             });
}
