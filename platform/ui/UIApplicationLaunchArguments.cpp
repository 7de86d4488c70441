#include "platform/ui/UIApplicationLaunchArguments.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/ui/UIApplication.h"

namespace launch_arguments {

// "--name value" or "--name=value"; nothing when absent (the last one counts).
std::optional<std::string> optionValue(int argc, const char* const* argv, const char* name) {
  const size_t length = std::strlen(name);
  std::optional<std::string> value;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) value = argv[++i];
    else if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') value = argv[i] + length + 1;
  }
  return value;
}

}  // namespace launch_arguments

UIApplicationLaunchArguments UIApplicationLaunchArguments::parse(int argc, const char* const* argv) {
  UIApplicationLaunchArguments result;
  result.url = launch_arguments::optionValue(argc, argv, kOpenURLOption);
  const auto file = launch_arguments::optionValue(argc, argv, kLaunchOptionsOption);
  if (!file) return result;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    result.error = "cannot read the launch options " + *file;
    return result;
  }
  std::string text;
  text.resize(kMaxLaunchOptionsBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxLaunchOptionsBytes) {
    result.error = "the launch options " + *file + " are larger than 1 MiB";
    return result;
  }
  auto options = parseJsonLenient(text);
  if (!options || !options->is_object()) {
    result.error = "the launch options " + *file + " are not a JSON object";
    return result;
  }
  result.launchOptions = std::move(*options);
  return result;
}

Json UIApplicationLaunchArguments::launchOptionsWithURL() const {
  Json options = launchOptions;
  if (url) options[UIApplication::kLaunchOptionsURLKey] = *url;
  return options;
}
