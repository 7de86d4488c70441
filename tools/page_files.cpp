// The page-file program: writes page files the way the page engines read them, and
// reads them back through the engines.
//   page_files encode [--version 1|2] [--variant 0|4|5] [--threshold 0-255]
//                     [--picture X,Y,PAGE.pdg]... INPUT OUTPUT.pdg
//       a bi-level page of a picture (PNG, JPEG, GIF, BMP or TIFF; pixels darker than
//       the threshold, 128 by default, are black), version 2 unless asked otherwise;
//       --picture embeds a page file drawn at (X, Y) (version 2 only)
//   page_files jpeg [--bare] [--grey] [--quality Q] INPUT OUTPUT.pdg
//       a JPEG page behind the page header (a bare JPEG stream with --bare)
//   page_files sample-book FOLDER [BODY_PAGES]
//       a small book folder of made-up pages of every kind (cover, title, legal and
//       contents pages, body pages, back cover)
//   page_files rule-book FOLDER [BODY_PAGES [PAGES_PER_FILE]]
//       a rule-named PDF book folder: page files holding PDF data (a cover file, body
//       files of PAGES_PER_FILE pages, 10 by default), InfoRule.dat and Catalog.dat
//   page_files pdz [--fvid ID] [--title T] [--creator C] [--publisher P] [--date D]
//                  [--pages N] FOLDER OUTPUT.pdz
//       a PDZ container of a book folder (rule-named when it has InfoRule.dat)
//   page_files pdzx [metadata options] BOOK.epub OUTPUT.pdzx
//       a PDZX container of an EPUB
//   page_files sample-containers FOLDER
//       the sample books as containers: pages.pdz (page images), rules.pdz
//       (rule-named PDF pages) and book.pdzx (an EPUB)
//   page_files container-info FILE.pdz...
//       the header, metadata and entries of each container
//   page_files fuzz-seeds FOLDER [page_file|pdz_container|page_rules]
//       the seed files of a fuzz target (page_file by default)
//   page_files info PAGE.pdg...
//       what the engines make of each page file
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/englib/CpdgFile.h"
#include "app/pagebook/data/englib/EngBase.h"
#include "app/pagebook/data/englib/EngManagerRead.h"
#include "app/pagebook/data/englib/PdgHeaders.h"
#include "app/pagebook/data/pdzParser/CPdzParser.h"
#include "platform/media/ImageDecoder.h"
#include "tools/pagefile/BilevelPicture.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/InfoRuleWriter.h"
#include "tools/pagefile/PdzWriter.h"
#include "tools/pagefile/SampleBooks.h"
#include "tools/pagefile/SampleEpub.h"
#include "tools/pagefile/SamplePages.h"
#include "tools/pagefile/SamplePdf.h"
#include "tools/pagefile/T4BitWriter.h"

namespace {

// Tells a missing file from an empty one: a file that can't be opened gives nullopt, while an
// empty file gives an engaged optional holding an empty vector. The stream buffer iterators read
// raw bytes, so whitespace and line ends are kept as they are.
std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates the file or replaces its old content; the folder must exist already, as a stream doesn't
// make one. An open that fails leaves the stream in a failed state, so the one test at the end
// covers opening as well as writing.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Returns 1 so that a command can report and leave in one step with `return fail(...)`, while the
// loops over several files keep the result in `status` and go on.
int fail(const std::string& message) {
  std::fprintf(stderr, "page_files: %s\n", message.c_str());
  return 1;
}

// A decoded picture as straight 8-bit samples: grey (1 a pixel) or RGB (3 a pixel).
struct Samples {
  // Both sample vectors go row by row from the top with no padding, so their sizes are width *
  // height and 3 * width * height. In a picture 10 wide, pixel (2, 1) has its grey at index 12 and
  // its red at index 36. The threshold and the JPEG commands rely on this layout.
  int width = 0, height = 0;
  std::vector<uint8_t> grey, rgb;
};

// Fills the grey and the colour samples in one pass, so a caller can pick either without decoding
// again. Nullopt stands for an unreadable file as well as an undecodable one, which is why the
// callers' message speaks of decoding in both cases.
std::optional<Samples> loadPicture(const std::string& path) {
  const auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  const auto image = ImageDecoder::decode(*bytes);
  if (!image) return std::nullopt;
  Samples s;
  s.width = image->pixels.width();
  s.height = image->pixels.height();
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      // Over white, so transparent parts come out as paper.
      const uint32_t p = image->pixels.row(y)[x];
      const uint32_t alpha = p >> 24;
      // Adds the share of white that the alpha leaves free. This fits colour values already
      // multiplied by alpha, where c is at most alpha and the sum stays within 255: a fully
      // transparent pixel (0, alpha 0) becomes 255, and black at alpha 128 becomes 127.
      const auto over = [alpha](uint32_t c) { return static_cast<uint8_t>(c + (255 - alpha)); };
      const uint8_t r = over((p >> 16) & 0xFF), g = over((p >> 8) & 0xFF), b = over(p & 0xFF);
      s.rgb.insert(s.rgb.end(), {r, g, b});
      // The weights add up to 100, so pure white stays exactly 255 and pure black 0. The division
      // drops the fraction: full red gives 7650 / 100 = 76.
      s.grey.push_back(static_cast<uint8_t>((r * 30 + g * 59 + b * 11) / 100));
    }
  }
  return s;
}

// The comparison is strict: at level 128 a grey of 127 turns black and 128 does not. Level 0
// therefore marks nothing black, and a level of 256 or more marks the whole picture. The cast to
// size_t comes before the multiplication, so the index isn't computed in int.
BilevelPicture threshold(const Samples& s, int level) {
  BilevelPicture picture(s.width, s.height);
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      if (s.grey[static_cast<size_t>(y) * s.width + x] < level) picture.setBlack(x, y);
    }
  }
  return picture;
}

int encode(const std::vector<std::string>& args) {
  int version = 2, level = 128;
  PageFileOptions options;
  std::vector<std::string> files;
  // An option takes its value by stepping `i` once more. An option that stands last without a
  // value, or an unknown one, lands in `files`, so `in.png out.pdg --version` leaves three names
  // there and ends in the usage message.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--version" && hasValue) {
      version = std::atoi(args[++i].c_str());
    } else if (a == "--variant" && hasValue) {
      options.layoutVariant = static_cast<uint8_t>(std::atoi(args[++i].c_str()));
    } else if (a == "--threshold" && hasValue) {
      level = std::atoi(args[++i].c_str());
    } else if (a == "--picture" && hasValue) {
      const std::string spec = args[++i];
      // For `10,20,a.pdg` the commas are at 2 and 5, giving X from "10", Y from "20" and the file
      // "a.pdg". Later commas stay part of the file name. With no comma at all, first + 1 wraps
      // round to 0 and the second search fails too, so the test below must come before the
      // substrings are used.
      const size_t first = spec.find(','), second = spec.find(',', first + 1);
      if (first == std::string::npos || second == std::string::npos) return fail("--picture wants X,Y,FILE");
      const auto page = readFile(spec.substr(second + 1));
      if (!page) return fail("cannot read " + spec.substr(second + 1));
      options.pictures.push_back({static_cast<uint16_t>(std::atoi(spec.substr(0, first).c_str())),
                                  static_cast<uint16_t>(std::atoi(spec.substr(first + 1, second - first - 1).c_str())),
                                  *page});
    } else {
      files.push_back(a);
    }
  }
  // Checked after the whole argument list is read, since options may stand before, between or
  // after the two names. A version that isn't a number becomes 0 through atoi and is refused here.
  if (files.size() != 2 || (version != 1 && version != 2)) return fail("usage: encode [options] INPUT OUTPUT");
  // The version 1 writer below is handed just the layout variant, so without this refusal embedded
  // pictures would be dropped silently. The order of the two options on the command line makes no
  // difference here.
  if (version == 1 && !options.pictures.empty()) return fail("embedded pictures need version 2");
  const auto samples = loadPicture(files[0]);
  if (!samples) return fail("cannot decode " + files[0]);
  const BilevelPicture picture = threshold(*samples, level);
  // Both writers give an optional, and an empty one means that the picture could not be coded. The
  // output file is opened after that test, so a failure up to this point leaves an existing output
  // untouched.
  const auto page = version == 1 ? PageFileWriter::version1(picture, options.layoutVariant)
                                 : PageFileWriter::version2(picture, options);
  if (!page) return fail("the picture cannot be coded (wider than 29,999 pixels?)");
  return writeFile(files[1], *page) ? 0 : fail("cannot write " + files[1]);
}

int jpeg(const std::vector<std::string>& args) {
  bool bare = false, grey = false;
  int quality = 85;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--bare") {
      bare = true;
    } else if (args[i] == "--grey") {
      grey = true;
    } else if (args[i] == "--quality" && i + 1 < args.size()) {
      quality = std::atoi(args[++i].c_str());
    } else {
      files.push_back(args[i]);
    }
  }
  // The same rule as for encode applies: unknown words and a trailing `--quality` count as file
  // names and are caught by the count of two.
  if (files.size() != 2) return fail("usage: jpeg [--bare] [--grey] [--quality Q] INPUT OUTPUT");
  const auto s = loadPicture(files[0]);
  if (!s) return fail("cannot decode " + files[0]);
  // The component count has to match the chosen samples: 1 with the grey vector, 3 with the RGB
  // one. Giving 3 with the grey data would make the encoder read past its end.
  const std::vector<uint8_t> stream =
      PageFileWriter::jpegStream(grey ? s->grey.data() : s->rgb.data(), s->width, s->height, grey ? 1 : 3, quality);
  // An empty stream is the encoder's sign of failure. The size limit must be tested before the
  // casts to 16 bits below, where a width of 65,536 would turn into 0; it holds for a bare stream
  // as well.
  if (stream.empty() || s->width > 0xFFFF || s->height > 0xFFFF) return fail("cannot write the JPEG stream");
  const std::vector<uint8_t> page =
      bare ? stream
           : PageFileWriter::jpegWithHeader(stream, static_cast<uint16_t>(s->width), static_cast<uint16_t>(s->height));
  return writeFile(files[1], page) ? 0 : fail("cannot write " + files[1]);
}

// Quality is left to the default of jpegStream. The seed is passed on to the picture maker, so
// callers ask for different pictures by number.
std::vector<uint8_t> colourJpeg(int width, int height, uint32_t seed) {
  const std::vector<uint8_t> rgb = SamplePages::colourPicture(width, height, seed);
  return PageFileWriter::jpegStream(rgb.data(), width, height, 3);
}

int sampleBook(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return fail("usage: sample-book FOLDER [BODY_PAGES]");
  // A count that is 0, negative or not a number is raised to 1, since atoi gives 0 for text
  // without leading digits. Without the argument the book gets 6 body pages.
  const int bodyPages = args.size() == 2 ? std::max(1, std::atoi(args[1].c_str())) : 6;
  std::string error;
  return SampleBooks::pageImageBook(args[0], bodyPages, error) ? 0 : fail(error);
}

int ruleBook(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 3) return fail("usage: rule-book FOLDER [BODY_PAGES [PAGES_PER_FILE]]");
  // Both counts are held at 1 or more. Position alone tells them apart, so pages per file can be
  // given only together with the number of body pages.
  const int bodyPages = args.size() >= 2 ? std::max(1, std::atoi(args[1].c_str())) : 30;
  const int perFile = args.size() == 3 ? std::max(1, std::atoi(args[2].c_str())) : 10;
  std::string error;
  return SampleBooks::ruleNamedBook(args[0], bodyPages, perFile, error) ? 0 : fail(error);
}

// Metadata options, the rest of the arguments left in `files`.
PdzMetadata metadataOptions(const std::vector<std::string>& args, std::vector<std::string>& files) {
  // The table below holds pointers into this local object, so values are written straight into the
  // fields before it is returned. An option given twice keeps its last value, and one not given
  // keeps the default of the struct.
  PdzMetadata meta;
  const std::pair<const char*, std::string*> options[] = {{"--fvid", &meta.fvid},   {"--title", &meta.title},
                                                          {"--creator", &meta.creator},
                                                          {"--publisher", &meta.publisher},
                                                          {"--date", &meta.date}, {"--pages", &meta.pages}};
  for (size_t i = 0; i < args.size(); ++i) {
    bool option = false;
    for (const auto& [name, value] : options) {
      if (args[i] == name && i + 1 < args.size()) {
        *value = args[++i];
        option = true;
        // Leaving the inner loop here is needed because `i` has moved on to the value. With
        // `--title --date x` the title is "--date"; going on through the table would compare that
        // value with the later names, match `--date` and take x as the date.
        break;
      }
    }
    // Whatever is no option with a value is appended for the caller, whose count of two then
    // catches misspelt options.
    if (!option) files.push_back(args[i]);
  }
  return meta;
}

int pdz(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  const PdzMetadata meta = metadataOptions(args, files);
  if (files.size() != 2) return fail("usage: pdz [metadata options] FOLDER OUTPUT.pdz");
  std::string error;
  const std::vector<uint8_t> container = PdzWriter::packFolder(files[0], meta, error);
  // An empty container is the sign of failure, and the reason is in `error`. Testing it before
  // writing keeps an existing output file from being replaced by an empty one.
  if (container.empty()) return fail(error);
  return writeFile(files[1], container) ? 0 : fail("cannot write " + files[1]);
}

int pdzx(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  const PdzMetadata meta = metadataOptions(args, files);
  if (files.size() != 2) return fail("usage: pdzx [metadata options] BOOK.epub OUTPUT.pdzx");
  const auto epub = readFile(files[0]);
  if (!epub) return fail("cannot read " + files[0]);
  return writeFile(files[1], PdzWriter::packEpub(*epub, meta)) ? 0 : fail("cannot write " + files[1]);
}

int sampleContainers(const std::vector<std::string>& args) {
  if (args.size() != 1) return fail("usage: sample-containers FOLDER");
  const std::filesystem::path folder = args[0];
  // The two books are first laid out as folders because packFolder reads from a folder. They sit
  // in a subfolder of the target, which is removed once both are packed.
  const std::filesystem::path scratch = folder / "sample-folders";
  std::string error;
  if (!SampleBooks::pageImageBook((scratch / "pages").string(), 6, error) ||
      !SampleBooks::ruleNamedBook((scratch / "rules").string(), 30, 10, error)) {
    return fail(error);
  }
  // The fields are filled by position. The last one, the page count, is left empty for the three
  // containers.
  const auto meta = [](const char* fvid, const char* title) {
    return PdzMetadata{fvid, title, "样例作者", "样例出版社", "2024-01-01", ""};
  };
  const std::vector<uint8_t> pages =
      PdzWriter::packFolder((scratch / "pages").string(), meta("100001", "样书（图像页）"), error);
  const std::vector<uint8_t> rules =
      PdzWriter::packFolder((scratch / "rules").string(), meta("100002", "样书（PDF 页）"), error);
  const std::vector<uint8_t> epub = PdzWriter::packEpub(SampleEpub::book("样书", 3), meta("100003", "样书（EPUB）"));
  std::error_code ec;
  // Must come after both packFolder calls, which still read these folders, and it comes before the
  // test of their results so that a failed pack is cleaned up too. The form with an error code
  // doesn't throw, and a failed removal doesn't stop the containers from being written.
  std::filesystem::remove_all(scratch, ec);
  if (pages.empty() || rules.empty()) return fail(error);
  // The chain stops at the first file that can't be written; those written before it stay in the
  // folder.
  const bool ok = writeFile(folder / "pages.pdz", pages) && writeFile(folder / "rules.pdz", rules) &&
                  writeFile(folder / "book.pdzx", epub);
  return ok ? 0 : fail("cannot write into " + folder.string());
}

int containerInfo(const std::vector<std::string>& args) {
  if (args.empty()) return fail("usage: container-info FILE.pdz...");
  int status = 0;
  for (const std::string& path : args) {
    CPdzParser container;
    if (!container.OpenFile(path)) {
      // One bad file sets the exit status to 1 but doesn't end the run. No later step sets the
      // status back to 0, so a good file after it can't hide the failure.
      status = fail(path + ": not a container, or a damaged one");
      continue;
    }
    std::printf("%s: content type %d, %zu entries, %lld page files\n", path.c_str(), container.get_content_type(),
                container.entries().size(), static_cast<long long>(container.get_index_page_num()));
    std::printf("  metadata: %s\n", container.get_metadata().c_str());
    for (const PdzIndexEntry& entry : container.entries()) {
      std::printf("  %-15s %10u bytes at %llu, CRC-32 %08x\n", entry.name.c_str(), entry.length,
                  static_cast<unsigned long long>(entry.offset), entry.crc);
    }
  }
  return status;
}

struct Seed {
  const char* name;
  std::vector<uint8_t> bytes;
};

// Seeds are written in list order and the first failure ends the run, so the folder may then hold
// part of the set. The folder must exist; fuzzSeeds creates it before calling the functions that
// end here.
int writeSeeds(const std::filesystem::path& folder, const std::vector<Seed>& seeds) {
  for (const Seed& seed : seeds) {
    if (!writeFile(folder / seed.name, seed.bytes)) return fail("cannot write into " + folder.string());
  }
  return 0;
}

// A container with `bytes` put at `at` and its check value made right again, so that
// only the change is wrong.
std::vector<uint8_t> patchedContainer(std::vector<uint8_t> container, size_t at, const std::string& bytes) {
  // Overwrites bytes in place, so the length and the offsets stay as they were; `at` plus the size
  // of the change must lie within the container. The parameter is a copy, which lets several seeds
  // start from the same unchanged container.
  std::copy(bytes.begin(), bytes.end(), container.begin() + static_cast<ptrdiff_t>(at));
  // Computed after the change, or the reader could refuse the seed for its check value before
  // reaching the changed field. It is stored low byte first: 0x12345678 becomes 78 56 34 12.
  const uint32_t check = CCrc32().Get_CRC_Back(container, static_cast<int64_t>(container.size()));
  for (int i = 0; i < 4; ++i) container[CPdzParser::kCheckValueOffset + i] = static_cast<uint8_t>(check >> (8 * i));
  return container;
}

int containerSeeds(const std::filesystem::path& folder) {
  const std::vector<uint8_t> page = *PageFileWriter::version2(SamplePages::textPage(64, 48, 3));
  // The title holds &, < and >, which have a meaning of their own in XML, so the metadata text has
  // to carry them through as plain characters.
  const PdzMetadata meta{"42", "Seed & <book>", "", "", "", "3"};
  const std::vector<uint8_t> pages =
      PdzWriter::write(CPdzParser::kContentPageImages, meta.xml(),
                       {{"cov001.pdg", page}, {"!00001.pdg", page}, {"000001.pdg", page}});
  // The second and third numbers of the record return in the file name, and the name must be the
  // same as that of the PDF entry packed below, which is made with two pages.
  const std::vector<RuleFileRecord> files = {{6, 1, 2, "1_2.pdf"}};
  const std::vector<uint8_t> rules =
      PdzWriter::write(CPdzParser::kContentRuleNamed, meta.xml(),
                       {{"1_2.pdf", SamplePdf::textPages(100, 140, 2, 5)},
                        {"InfoRule.dat", InfoRuleWriter::write(files)},
                        {"Catalog.dat", CatalogWriter::write("<Catalog/>")}});
  const std::vector<uint8_t> epub = PdzWriter::packEpub(SampleEpub::book("seed", 1), meta);
  // The first index entry's name lies right after the metadata.
  const size_t firstName = CPdzParser::kHeaderSize + meta.xml().size();
  std::vector<uint8_t> wrongCheck = pages;
  // Flips the eight bits of one byte, so the stored value is certain to differ. Here the check
  // value is not made right again, unlike in patchedContainer, as it is the very thing to be
  // wrong.
  wrongCheck[CPdzParser::kCheckValueOffset] ^= 0xFF;
  // The name ".." is given with its length of 10, because a string built from the bare literal
  // would end at the first zero byte and leave "v001.pdg" behind it. The bytes ff ff ff 0f read
  // low byte first are 268,435,455, far beyond these small containers. In the entity seed &b;
  // stands for four times eight letters, 32 in all.
  return writeSeeds(folder, {
      {"pages.pdz", pages},
      {"rules.pdz", rules},
      {"book.pdzx", epub},
      {"empty-index.pdz", PdzWriter::write(CPdzParser::kContentPageImages, "", {})},
      {"wrong-check.pdz", wrongCheck},
      {"cut.pdz", {pages.begin(), pages.begin() + static_cast<ptrdiff_t>(pages.size() / 2)}},
      {"parent-name.pdz", patchedContainer(pages, firstName, std::string("..\0\0\0\0\0\0\0\0", 10))},
      {"entry-past-end.pdz", patchedContainer(pages, firstName + 16, "\xff\xff\xff\x0f")},
      {"metadata-entity.pdz",
       PdzWriter::write(CPdzParser::kContentPageImages,
                        "<!DOCTYPE m [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                        "<meta><title>&b;</title></meta>",
                        {{"000001.pdg", page}})},
  });
}

int ruleSeeds(const std::filesystem::path& folder) {
  const std::vector<RuleFileRecord> book = {{1, 1, 3, "cov1_3.pdf"}, {6, 1, 3, "1_3.pdf"}, {6, 4, 2, "4_2.pdf"}};
  // `lower` and `wide` each change one setting and keep the other defaults, so their files differ
  // from rule.dat in that one respect, with the same three records.
  InfoRuleWriter::Options lower;
  lower.magic = "bkrt";
  InfoRuleWriter::Options wide;
  wide.entrySize = 12;
  const std::vector<uint8_t> rule = InfoRuleWriter::write(book);
  // The cut file lacks the last 8 bytes of rule.dat, so what its beginning announces is no longer
  // all there. The long body has a single record reaching to 4000 pages instead of several short
  // ones.
  return writeSeeds(folder, {
      {"rule.dat", rule},
      {"rule-lower-magic.dat", InfoRuleWriter::write(book, lower)},
      {"rule-wide-entries.dat", InfoRuleWriter::write(book, wide)},
      {"rule-long-body.dat", InfoRuleWriter::write({{6, 1, 4000, "1_4000.pdf"}})},
      {"rule-cut.dat", {rule.begin(), rule.end() - 8}},
      {"catalog.dat", CatalogWriter::write("<Catalog><Item Title=\"x\" PageType=\"6\" PageNumber=\"1\"/></Catalog>")},
  });
}

int fuzzSeeds(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return fail("usage: fuzz-seeds FOLDER [page_file|pdz_container|page_rules]");
  const std::filesystem::path folder = args[0];
  // Needed before writing, since writeFile can't make folders; a folder that exists already is no
  // error. It runs before the target's name is looked at.
  std::filesystem::create_directories(folder);
  const std::string target = args.size() == 2 ? args[1] : "page_file";
  if (target == "pdz_container") return containerSeeds(folder);
  if (target == "page_rules") return ruleSeeds(folder);
  if (target != "page_file") return fail("no seeds for " + target);
  const BilevelPicture small = SamplePages::textPage(120, 90, 3);
  const std::vector<uint8_t> grey = SamplePages::greyPicture(24, 16, 5);
  // Four bytes a pixel for 8 x 8 pixels, 256 bytes of the same value, to match the component count
  // of 4 given to jpegStream below.
  const std::vector<uint8_t> cmyk(8 * 8 * 4, 90);
  const std::vector<uint8_t> greyJpeg = PageFileWriter::jpegStream(grey.data(), 24, 16, 1, 60);
  const std::vector<uint8_t> colour = colourJpeg(16, 16, 3);
  const std::vector<uint8_t> larger = colourJpeg(64, 48, 4);
  T4BitWriter damaged;  // a failing row, then rows of pass codes and make-up runs
  damaged.vertical(0);
  // This run of 30,000 is longer than the 300 pixel rows of one seed below but fits in the 40,000
  // of the other. The thirty runs of 1,728 add up to 51,840, more than either width.
  damaged.horizontal(true, 30000, 0);
  for (int i = 0; i < 40; ++i) damaged.pass();
  for (int i = 0; i < 30; ++i) damaged.run(false, 1728);
  PageFileOptions embedded;
  // One embedded page is a bare JPEG stream and the other a version 1 page. At their own sizes
  // they cover x 10 to 34, y 20 to 36 and x 30 to 70, y 5 to 25, so they overlap in a small patch
  // and both fit into the 120 x 90 page.
  embedded.pictures.push_back({10, 20, greyJpeg});
  embedded.pictures.push_back({30, 5, *PageFileWriter::version1(SamplePages::textPage(40, 20, 6))});
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } seeds[] = {
      {"v2-text.pdg", *PageFileWriter::version2(small)},
      {"v2-variant4.pdg", *PageFileWriter::version2(SamplePages::textPage(200, 160, 4), {4, 0, {}})},
      {"v2-variant5.pdg", *PageFileWriter::version2(SamplePages::textPage(200, 160, 5), {5, 0, {}})},
      {"v2-kind16.pdg", *PageFileWriter::version2(small, {0, 16, {}})},
      {"v2-header-only.pdg", PageFileWriter::version2Coded(640, 480, {})},
      {"v2-pictures.pdg", *PageFileWriter::version2(small, embedded)},
      {"v2-damaged-rows.pdg", PageFileWriter::version2Coded(300, 40, damaged.bytes())},
      {"v2-too-wide.pdg", PageFileWriter::version2Coded(40000, 4, damaged.bytes())},
      {"v1-text.pdg", *PageFileWriter::version1(small)},
      {"v1-regions.pdg", PageFileWriter::version1Coded(64, 8, {}, 5, {{{1, 2, 3, 4}, {}, {0, 0, 0, 7}}})},
      {"jpeg-grey.jpg", greyJpeg},
      {"jpeg-colour-header.pdg", PageFileWriter::jpegWithHeader(colour, 16, 16)},
      {"jpeg-cut-in-header.pdg",
       PageFileWriter::jpegWithHeader({colour.begin(), colour.begin() + colour.size() / 2}, 16, 16)},
      {"jpeg-cut-in-data.jpg", {larger.begin(), larger.end() - larger.size() / 4}},
      {"jpeg-cmyk.jpg", PageFileWriter::jpegStream(cmyk.data(), 8, 8, 4)},
      {"jpeg-header-empty.pdg", PageFileWriter::jpegWithHeader({}, 16, 16)},
  };
  for (const auto& seed : seeds) {
    if (!writeFile(folder / seed.name, seed.bytes)) return fail("cannot write into " + folder.string());
  }
  return 0;
}

int info(const std::vector<std::string>& args) {
  if (args.empty()) return fail("usage: info PAGE.pdg...");
  int status = 0;
  for (const std::string& path : args) {
    const auto bytes = readFile(path);
    if (!bytes) {
      status = fail("cannot read " + path);
      continue;
    }
    CpdgFile file;
    EngManagerRead manager;
    // The engine is chosen from the handle this call returns, so loading must come before
    // constructEng. `bytes` is declared before `file` and `manager` and is destroyed after them,
    // which keeps the pointer passed here valid for their whole life.
    const int64_t h = file.LoadPdgFile(bytes->data(), static_cast<int64_t>(bytes->size()), 0, 0, 0);
    EngBase* engine = manager.constructEng(&file, h);
    if (!engine) {
      std::printf("%s: not a page file\n", path.c_str());
      // A file no engine takes is a result, not a failure: it is printed to standard output and
      // the status stays as it was, unlike for a file that can't be read.
      continue;
    }
    // Comes before the size, depth and picture count are asked for. A refused header doesn't end
    // the work on the file; the values are printed as the engine then reports them, and rows are
    // still asked for. For a JPEG engine the result isn't shown.
    const int parsed = engine->parseHeader();
    const char* header = engine->getType() == EngBase::kTypeJpeg ? "none" : parsed ? "read" : "refused";
    std::printf("%s: type %d, header %s, %d x %d, %d bits, %d embedded pictures", path.c_str(), engine->getType(),
                header, engine->getWidth(), engine->getHeight(), engine->getBitdepth(), engine->getImageNum());
    // A negative length is raised to 0 first, as the cast to size_t would turn it into a huge
    // allocation. The one buffer is used again for each row, since the rows are counted and not
    // kept.
    std::vector<uint8_t> line(static_cast<size_t>(std::max(engine->getLineBufLen(), 0)));
    // Counts the rows read before the first failure, at most the height. If the engine reports 40
    // rows and the 13th read fails, 12 is printed, which shows how far a damaged page can be
    // decoded.
    int rows = 0;
    while (rows < engine->getHeight() && engine->readLine(line.data())) ++rows;
    std::printf(", %d rows delivered\n", rows);
  }
  return status;
}

}  // namespace

// The exit status is 2 when no command is given, 1 when a command fails or is unknown, and
// otherwise 0.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: page_files encode|jpeg|sample-book|rule-book|pdz|pdzx|sample-containers|container-info|"
                 "fuzz-seeds|info ...\n");
    return 2;
  }
  const std::string command = argv[1];
  // Leaves out the program name and the command, so args[0] is the first word after the command in
  // the functions above. With a command alone the list is empty, which they test for before using
  // it.
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "encode") return encode(args);
  if (command == "jpeg") return jpeg(args);
  if (command == "sample-book") return sampleBook(args);
  if (command == "rule-book") return ruleBook(args);
  if (command == "pdz") return pdz(args);
  if (command == "pdzx") return pdzx(args);
  if (command == "sample-containers") return sampleContainers(args);
  if (command == "container-info") return containerInfo(args);
  if (command == "fuzz-seeds") return fuzzSeeds(args);
  if (command == "info") return info(args);
  return fail("unknown command " + command);
}
