#include "app/foundation/PrivateDocuments.h"

#include <filesystem>
#include <system_error>

#include "platform/core/AppHome.h"

std::string PrivateDocuments::folder() {
  const std::string path = AppHome::libraryPath() + "/" + kFolderName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) std::filesystem::create_directories(path, error);
  return path;
}
