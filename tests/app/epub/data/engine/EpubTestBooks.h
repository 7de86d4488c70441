#pragma once

#include <string>
#include <utility>
#include <vector>

// Books the engine's tests open: EPUB packages zipped by the tests themselves and
// TXT files, in a scratch folder of their own.
namespace epub_test_books {

// A folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return m_path; }
  std::string file(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

using Entries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// Writes the entries as a ZIP archive; false when it cannot be written.
bool writeArchive(const std::string& path, const Entries& entries);
bool writeFile(const std::string& path, const std::string& bytes);

// META-INF/container.xml naming the package document.
std::string container(const std::string& fullPath);
// A package document: `metadata` and `manifest` are the elements' inner markup,
// `spine` the idrefs.
std::string package(const std::string& metadata, const std::string& manifest, const std::vector<std::string>& spine);
// A manifest item.
std::string item(const std::string& id, const std::string& href, const std::string& mediaType);
// An NCX with the given XML declaration (may be empty) and navMap markup.
std::string ncx(const std::string& declaration, const std::string& navMap);
// A navPoint with its label, source and inner navPoints.
std::string navPoint(int order, const std::string& label, const std::string& src, const std::string& inner = "");
// An XHTML document with a UTF-8 declaration; `head` and `body` are inner markup.
std::string xhtml(const std::string& body, const std::string& head = "");

// A small book: OEBPS/content.opf with metadata, cover, a style sheet, two chapters
// in OEBPS/Text and an NCX with three levels.
Entries sampleBook();

// The seed inputs of the engine's fuzz targets (fuzz/corpus/<target>/<name>), made
// from the same documents as the tests: target, name, bytes.
struct FuzzSeed {
  std::string target;
  std::string name;
  std::string bytes;
};
std::vector<FuzzSeed> fuzzSeeds();

}  // namespace epub_test_books
