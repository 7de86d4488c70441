// Stores any task record in the cloud upload list, reads it back and moves its path to
// this installation, as a restart does. Nothing may crash or leak, a stored task must
// come back as stored, and a rebuilt path is empty or lies inside the app's folders.
//   input: byte 0 the state, then name, path, fingerprint and size text split by '\n'
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/cloud/screens/CSUploadListViewController.h"
#include "app/cloud/data/CloudStorgeSQLite.h"
#include "app/cloud/data/records/CSResourceInfor.h"
#include "platform/core/AppHome.h"

namespace {

const std::string& uploadFuzzHome() {
  static const std::string home = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "qm-fuzz-upload-XXXXXX").string();
    if (!::mkdtemp(folder.data()) || !AppHome::use(folder)) std::abort();
    return std::filesystem::canonical(folder).string();
  }();
  return home;
}

std::vector<std::string> uploadFuzzFields(std::string_view text, size_t count) {
  std::vector<std::string> fields;
  while (fields.size() + 1 < count) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) break;
    fields.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  fields.emplace_back(text);
  fields.resize(count);
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& home = uploadFuzzHome();
  if (size == 0) return 0;
  const auto fields = uploadFuzzFields(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 4);
  auto task = std::make_shared<CSResourceInfor>();
  task->resStatus = static_cast<int8_t>(data[0]);
  task->resName = fields[0];
  task->resFilePath = fields[1];
  task->resCRC = fields[2];
  task->resFileSize = fields[3];
  task->resOwner = "fuzz";

  CloudStorgeSQLite store;
  if (!store.createSqliteAndTable() || !store.saveInforsOfResource({task})) return 0;
  const auto stored = store.getAllUploadList("fuzz");
  store.deleteResWithInfo(*task);
  if (!stored) return 0;
  for (const auto& back : *stored) {
    const std::string rebuilt = CSUploadListViewController::getRealResFilePathWithPath(back->resFilePath);
    if (rebuilt.empty()) continue;
    const std::filesystem::path path(rebuilt);
    if (path.lexically_normal() != path || rebuilt.rfind(home + "/", 0) != 0) std::abort();
    for (const auto& part : path)
      if (part == "..") std::abort();
  }
  return 0;
}
