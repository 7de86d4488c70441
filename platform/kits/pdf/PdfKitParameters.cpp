/*
 * Reads the kit's font settings from a text file, adds the fonts to fontconfig and keeps one
 * current set of parameters for the process. install() parses, registers the fonts and only then
 * makes the result current through an Installation, whose end takes it away again unless a newer
 * one has replaced it. The current parameters and the set of registered paths each have their own
 * mutex, so current() does not wait for fontconfig.
 */
#include "platform/kits/pdf/PdfKitParameters.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace pdf_kit_parameters {

std::mutex gCurrentMutex;
std::shared_ptr<const PdfKitParameters> gCurrent;

std::mutex gFontMutex;
std::set<std::string> gRegisteredFonts;

// The words of a line: runs of non-blanks, or double-quoted texts (without escapes).
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      // A quote without its partner takes the rest of the line. Only a quote at the start of a
      // word counts: ab"c d" gives the words ab"c and d".
      const size_t end = line.find('"', i + 1);
      words.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      words.push_back(line.substr(start, i - start));
    }
  }
  return words;
}

std::string absolutePath(const std::string& path, const std::string& folder) {
  // With the folder /res, fonts/a.ttf becomes /res/fonts/a.ttf; without a folder a relative path
  // stays relative.
  if (path.empty() || path.front() == '/' || folder.empty()) return path;
  return folder.back() == '/' ? folder + path : folder + "/" + path;
}

bool isFontFileSetting(const std::string& name) {
  return name == "fontFile" || name == "fontFileCC" || name == "displayFontT1" || name == "displayFontTT" ||
         name == "displayNamedCIDFontT1" || name == "displayNamedCIDFontTT" || name == "displayCIDFontT1" ||
         name == "displayCIDFontTT";
}

}  // namespace pdf_kit_parameters

PdfKitParameters PdfKitParameters::parse(const std::string& text, const std::string& folder) {
  using namespace pdf_kit_parameters;
  PdfKitParameters parameters;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> words = tokens(line);
    if (words.empty() || words.front().starts_with('#')) continue;
    const std::string& name = words.front();
    // These settings name a font or collection before the file, so the path is the third word; a
    // line without one counts as ignored.
    if (isFontFileSetting(name) && words.size() >= 3) {
      parameters.fontFiles_.push_back(absolutePath(words[2], folder));
    } else if (name == "fontDir" && words.size() >= 2) {
      parameters.fontDirectories_.push_back(absolutePath(words[1], folder));
    } else {
      ++parameters.ignoredLines_;
    }
  }
  return parameters;
}

std::unique_ptr<PdfKitParameters::Installation> PdfKitParameters::install(const std::string& folder) {
  auto parameters = std::make_shared<PdfKitParameters>();
  std::ifstream file;
  if (!folder.empty()) file.open(pdf_kit_parameters::absolutePath(kFileName, folder), std::ios::binary);
  if (file.is_open()) {
    std::ostringstream text;
    text << file.rdbuf();
    *parameters = parse(text.str(), folder);
    parameters->fromFile_ = true;
  }
  parameters->registerFonts();
  return std::make_unique<Installation>(std::move(parameters));
}

std::shared_ptr<const PdfKitParameters> PdfKitParameters::current() {
  std::lock_guard lock(pdf_kit_parameters::gCurrentMutex);
  // The caller gets a share, which stays good after another parser replaces the current one.
  return pdf_kit_parameters::gCurrent;
}

void PdfKitParameters::registerFonts() const {
  using namespace pdf_kit_parameters;
  std::lock_guard lock(gFontMutex);
  auto add = [](const std::string& path, bool folder) {
    // The path is noted before fontconfig is asked, so one that fails is warned about once and not
    // tried again.
    if (path.empty() || !gRegisteredFonts.insert(path).second) return;
    const auto* name = reinterpret_cast<const FcChar8*>(path.c_str());
    if (!(folder ? FcConfigAppFontAddDir(nullptr, name) : FcConfigAppFontAddFile(nullptr, name))) {
      Log::warning("pdf: the font " + path + " of the kit's settings cannot be used");
    }
  };
  for (const std::string& path : fontFiles_) add(path, false);
  for (const std::string& path : fontDirectories_) add(path, true);
}

PdfKitParameters::Installation::Installation(std::shared_ptr<const PdfKitParameters> parameters)
    : parameters_(std::move(parameters)) {
  std::lock_guard lock(pdf_kit_parameters::gCurrentMutex);
  pdf_kit_parameters::gCurrent = parameters_;
}

PdfKitParameters::Installation::~Installation() {
  std::lock_guard lock(pdf_kit_parameters::gCurrentMutex);
  // Compared by pointer: with A installed, then B, the end of A finds B here and leaves it; the
  // end of B clears it, and A does not come back.
  if (pdf_kit_parameters::gCurrent == parameters_) pdf_kit_parameters::gCurrent.reset();
}
