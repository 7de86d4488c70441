#include "app/shelf/data/covers/CoverFetch.h"

#include <filesystem>
#include <fstream>
#include <utility>

#include "app/shelf/data/lists/ShelfListDownloads.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace {

std::vector<uint8_t> fetchCoverBytes(const std::string& url) {
  if (!ShelfListDownloads::isCoverAddress(url)) return {};
  HttpRequest request(url);
  HttpResponse response = HttpClient::shared().send(request);
  if (response.statusCode != 200) return {};
  return std::move(response.body);
}

}  // namespace

void CoverFetch::fetch(const std::string& url, Done done) {
  MainQueueReply::run(
      DispatchQueue::global(), [url] { return Fetched{url, fetchCoverBytes(url)}; },
      [done = std::move(done)](Fetched fetched) {
        if (done) done(std::move(fetched));
      });
}

void CoverFetch::keep(const std::string& path, std::vector<uint8_t> bytes, Kept kept) {
  MainQueueReply::run(
      DispatchQueue::global(),
      [path, bytes = std::move(bytes)] {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        const std::string temporary = path + ".part";
        std::ofstream(temporary, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::filesystem::rename(temporary, path, error);
        return !error;
      },
      [kept = std::move(kept)](bool done) {
        if (kept) kept(done);
      });
}
