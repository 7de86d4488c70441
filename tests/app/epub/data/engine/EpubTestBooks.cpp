/*
 * Builds the test books as strings and writes them to disk. The small functions each return a
 * piece of markup that nests into the next: item goes into package, navPoint into ncx, and
 * sampleBook joins them into archive entries for writeArchive. The markup is put together as
 * given, without escaping or checking, so a caller can also make broken documents on purpose.
 * fuzzSeeds reuses the sample book's documents and adds inputs with odd markup and other
 * encodings.
 */
#include "tests/app/epub/data/engine/EpubTestBooks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/ZipWriter.h"

namespace epub_test_books {

// mkdtemp creates the folder and writes its name over the six X's in place, so it needs a buffer
// it can change. If it fails, m_path stays empty.
ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-epub-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

// Nothing may be thrown from a destructor, so the overload taking an error_code is used and its
// result dropped. An empty m_path means that no folder was made.
ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
}

bool writeArchive(const std::string& path, const Entries& entries) {
  ZipWriter writer(path);
  if (!writer.isOpen()) return false;
  for (const auto& [name, bytes] : entries) {
    // The view carries the length along, so entries containing zero bytes are written whole. The
    // first entry that fails ends the writing.
    if (!writer.addFile(name, std::string_view(bytes))) return false;
  }
  // A ZIP's directory is written last, so the archive counts as written only when close succeeds
  // too.
  return writer.close();
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its result counts
  // because buffered bytes may fail to reach the disk only then. Empty bytes succeed: 0 written
  // equals 0 asked for.
  return std::fclose(file) == 0 && written;
}

std::string container(const std::string& fullPath) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
         "  <rootfiles>\n"
         "    <rootfile full-path=\"" + fullPath + "\" media-type=\"application/oebps-package+xml\"/>\n"
         "  </rootfiles>\n"
         "</container>\n";
}

// The spine names its navigation document by the id "ncx", so a manifest that should have one
// needs an item with that id. The guide always points its cover at Text/ch1.xhtml; none of the
// cover tests expects that path, so it serves as a distraction.
std::string package(const std::string& metadata, const std::string& manifest, const std::vector<std::string>& spine) {
  std::string refs;
  // An idref isn't checked against the manifest, which lets sampleBook name one that doesn't
  // exist.
  for (const std::string& id : spine) refs += "    <itemref idref=\"" + id + "\"/>\n";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"2.0\" unique-identifier=\"uid\">\n"
         "  <metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n" + metadata + "  </metadata>\n"
         "  <manifest>\n" + manifest + "  </manifest>\n"
         "  <spine toc=\"ncx\">\n" + refs + "  </spine>\n"
         "  <guide><reference type=\"cover\" href=\"Text/ch1.xhtml\"/></guide>\n"
         "</package>\n";
}

// The href is a URL relative to the package document, so a space in a file name has to be written
// as %20.
std::string item(const std::string& id, const std::string& href, const std::string& mediaType) {
  return "    <item id=\"" + id + "\" href=\"" + href + "\" media-type=\"" + mediaType + "\"/>\n";
}

// The declaration has to match the bytes in navMap, since nothing is converted here. The docTitle
// lies outside navMap, so its text "Book" must not turn up among the chapters.
std::string ncx(const std::string& declaration, const std::string& navMap) {
  return declaration + "\n<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n"
         "  <head><meta name=\"dtb:uid\" content=\"uid\"/></head>\n"
         "  <docTitle><text>Book</text></docTitle>\n"
         "  <navMap>\n" + navMap + "  </navMap>\n"
         "</ncx>\n";
}

// The number serves as both id and playOrder, so two navPoints with one order also share an id.
// Inner navPoints follow the content element, inside this navPoint, which makes them one level
// deeper.
std::string navPoint(int order, const std::string& label, const std::string& src, const std::string& inner) {
  return "<navPoint id=\"np" + std::to_string(order) + "\" playOrder=\"" + std::to_string(order) + "\">\n"
         "  <navLabel>\n    <text>" + label + "</text>\n  </navLabel>\n"
         "  <content src=\"" + src + "\"/>\n" + inner + "</navPoint>\n";
}

std::string xhtml(const std::string& body, const std::string& head) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n"
         "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n<title>t</title>\n" + head + "</head>\n"
         "<body>\n" + body + "\n</body>\n</html>\n";
}

Entries sampleBook() {
  // The chapters are in OEBPS/Text, so the link climbs one folder to reach OEBPS/Styles/book.css.
  const std::string css = "<link href=\"../Styles/book.css\" rel=\"stylesheet\" type=\"text/css\"/>\n";
  return {
      {"mimetype", "application/epub+zip"},
      {"META-INF/container.xml", container("OEBPS/content.opf")},
      {"OEBPS/content.opf",
       package("    <dc:title>Sample</dc:title>\n    <dc:creator>Writer</dc:creator>\n"
               "    <meta name=\"cover\" content=\"cover-image\"/>\n",
               item("ncx", "toc.ncx", "application/x-dtbncx+xml") +
                   item("cover-image", "Images/cover.jpg", "image/jpeg") +
                   item("css", "Styles/book.css", "text/css") +
                   item("ch1", "Text/ch1.xhtml", "application/xhtml+xml") +
                   item("ch2", "Text/ch%202.xhtml", "application/xhtml+xml"),
               {"ch1", "ch2", "missing"})},
      {"OEBPS/toc.ncx",
       ncx("<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
           navPoint(1, "One", "Text/ch1.xhtml",
                    navPoint(2, "One.A", "Text/ch1.xhtml#a", navPoint(3, "One.A.i", "Text/ch1.xhtml#p3"))) +
               navPoint(4, "Two", "Text/ch%202.xhtml"))},
      {"OEBPS/Styles/book.css", ".note { text-align: center } p { font-size: 20px }"},
      {"OEBPS/Images/cover.jpg", "not really a picture"},
      {"OEBPS/Text/ch1.xhtml",
       xhtml("<h1 id=\"top\">Chapter One</h1>\n<p id=\"a\">First.</p>\n<p class=\"note\" id=\"p3\">Second.</p>", css)},
      {"OEBPS/Text/ch 2.xhtml", xhtml("<p class=\"note\">Two.</p>", css)},
  };
}

std::vector<FuzzSeed> fuzzSeeds() {
  std::vector<FuzzSeed> seeds;
  for (const auto& [name, bytes] : sampleBook()) {
    // Takes the part after the last slash. Without a slash rfind gives npos, and npos + 1 is 0, so
    // the whole name stays. With the space erased, "OEBPS/Text/ch 2.xhtml" becomes "ch2.xhtml".
    std::string file = name.substr(name.rfind('/') + 1);
    std::erase(file, ' ');
    if (name.find(".xhtml") != std::string::npos) seeds.push_back({"epub_html", file, bytes});
    // The container, the package and the NCX go to one target. The sample's mimetype, style sheet
    // and picture match neither test and give no seed.
    if (name.find(".opf") != std::string::npos || name.find(".ncx") != std::string::npos ||
        name.find("container") != std::string::npos) {
      seeds.push_back({"epub_package", file, bytes});
    }
  }
  // Puts many kinds of markup into one input: unquoted and valueless attributes, a comment,
  // entities, a script containing '<' and a paragraph that is never closed. The next seed breaks
  // off inside an attribute value.
  seeds.push_back({"epub_html", "states.html",
                   "<html><head><meta charset=\"gbk\"/><style>p { color: red }</style>"
                   "<link href=\"a.css\" type=\"text/css\"/></head><body><!-- c --><p class=note id=x>a &amp; "
                   "&mdash; b<br/>c<br></p><td nowrap>x</td><script>if (a < b) {}</script>"
                   "<h2 id=\"h\"> \xD6\xD0 <b>t</b><img src=\"../i.png\" align=right/></h2>"
                   "<a href=\"#h\">l</a><sup>1</sup><p>&times;"});
  seeds.push_back({"epub_html", "unterminated.html", "<body><p class=\"x<!-- -<style>a{"});
  seeds.push_back({"epub_package", "gbk.ncx",
                   ncx("<?xml version=\"1.0\" encoding=\"GBK\"?>",
                       "<navLabel><text>Map</text></navLabel>" +
                           navPoint(1, "\xB5\xDA\xD2\xBB\xD5\xC2", "a%20b.xhtml#p%3", navPoint(1, "", "")))});
  seeds.push_back({"epub_txt", "gbk.txt",
                   "\xA1\xA1\xB5\xDA\xD2\xBB\xD5\xC2\xA1\xA1\xBF\xAA\xCA\xBC\r\n\r\n"
                   "  \xD5\xFD\xCE\xC4\n\xB5\xDA\xB6\xFE\xD5\xC2\n"});
  seeds.push_back({"epub_txt", "utf8-bom.txt", "\xEF\xBB\xBF\xE7\xAC\xAC\xE4\xB8\x80\xE7\xAB\xA0\nx\n"});
  // The length is passed because the text contains zero bytes, at which a plain literal would end.
  // The literal is split after \xFE because a following "a" would be read as another hex digit.
  // The 14 bytes are the mark and six two-byte units.
  seeds.push_back({"epub_txt", "utf16le.txt", std::string("\xFF\xFE" "a\0\r\0\n\0\x2C\x7B\xE0\x7A\n\0", 14)});
  seeds.push_back({"epub_txt", "utf16be.txt", std::string("\xFE\xFF\0a\0\n\0\r\0b", 10)});
  seeds.push_back({"epub_txt", "utf32le.txt", std::string("\xFF\xFE\0\0a\0\0\0\n\0\0\0b\0\0\0", 16)});
  return seeds;
}

}  // namespace epub_test_books
