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
//   page_files fuzz-seeds FOLDER
//       the seed pages of the page_file fuzz target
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

#include "app/pagebook/englib/CpdgFile.h"
#include "app/pagebook/englib/EngBase.h"
#include "app/pagebook/englib/EngManagerRead.h"
#include "app/pagebook/englib/PdgHeaders.h"
#include "platform/media/ImageDecoder.h"
#include "tools/pagefile/BilevelPicture.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"
#include "tools/pagefile/T4BitWriter.h"

namespace {

std::optional<std::vector<uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "page_files: %s\n", message.c_str());
  return 1;
}

// A decoded picture as straight 8-bit samples: grey (1 a pixel) or RGB (3 a pixel).
struct Samples {
  int width = 0, height = 0;
  std::vector<uint8_t> grey, rgb;
};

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
      const auto over = [alpha](uint32_t c) { return static_cast<uint8_t>(c + (255 - alpha)); };
      const uint8_t r = over((p >> 16) & 0xFF), g = over((p >> 8) & 0xFF), b = over(p & 0xFF);
      s.rgb.insert(s.rgb.end(), {r, g, b});
      s.grey.push_back(static_cast<uint8_t>((r * 30 + g * 59 + b * 11) / 100));
    }
  }
  return s;
}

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
  if (files.size() != 2 || (version != 1 && version != 2)) return fail("usage: encode [options] INPUT OUTPUT");
  if (version == 1 && !options.pictures.empty()) return fail("embedded pictures need version 2");
  const auto samples = loadPicture(files[0]);
  if (!samples) return fail("cannot decode " + files[0]);
  const BilevelPicture picture = threshold(*samples, level);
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
  if (files.size() != 2) return fail("usage: jpeg [--bare] [--grey] [--quality Q] INPUT OUTPUT");
  const auto s = loadPicture(files[0]);
  if (!s) return fail("cannot decode " + files[0]);
  const std::vector<uint8_t> stream =
      PageFileWriter::jpegStream(grey ? s->grey.data() : s->rgb.data(), s->width, s->height, grey ? 1 : 3, quality);
  if (stream.empty() || s->width > 0xFFFF || s->height > 0xFFFF) return fail("cannot write the JPEG stream");
  const std::vector<uint8_t> page =
      bare ? stream
           : PageFileWriter::jpegWithHeader(stream, static_cast<uint16_t>(s->width), static_cast<uint16_t>(s->height));
  return writeFile(files[1], page) ? 0 : fail("cannot write " + files[1]);
}

std::vector<uint8_t> colourJpeg(int width, int height, uint32_t seed) {
  const std::vector<uint8_t> rgb = SamplePages::colourPicture(width, height, seed);
  return PageFileWriter::jpegStream(rgb.data(), width, height, 3);
}

int sampleBook(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return fail("usage: sample-book FOLDER [BODY_PAGES]");
  const std::filesystem::path folder = args[0];
  const int bodyPages = args.size() == 2 ? std::max(1, std::atoi(args[1].c_str())) : 6;
  std::filesystem::create_directories(folder);
  constexpr int kWidth = 1240, kHeight = 1754;  // A4 at 150 dpi
  const auto text = [](uint32_t seed) { return SamplePages::textPage(kWidth, kHeight, seed); };
  bool ok = writeFile(folder / "cov001.pdg",
                      PageFileWriter::jpegWithHeader(colourJpeg(kWidth, kHeight, 1), kWidth, kHeight));
  ok = ok && writeFile(folder / "bok001.pdg", *PageFileWriter::version2(text(2)));
  ok = ok && writeFile(folder / "leg001.pdg", *PageFileWriter::version1(text(3)));
  ok = ok && writeFile(folder / "!00001.pdg", *PageFileWriter::version2(text(4), {4, 0, {}}));
  for (int page = 1; page <= bodyPages; ++page) {
    PageFileOptions options;
    if (page == 2) {  // a plate and a small bi-level figure over the text
      options.pictures.push_back({200, 300, colourJpeg(600, 400, 7)});
      options.pictures.push_back({700, 1200, *PageFileWriter::version2(SamplePages::textPage(300, 200, 8))});
    }
    char name[16];
    std::snprintf(name, sizeof name, "%06d.pdg", page);
    ok = ok && writeFile(folder / name, *PageFileWriter::version2(text(100 + page), options));
  }
  ok = ok && writeFile(folder / "bac001.pdg", colourJpeg(kWidth, kHeight, 9));
  return ok ? 0 : fail("cannot write into " + folder.string());
}

int fuzzSeeds(const std::vector<std::string>& args) {
  if (args.size() != 1) return fail("usage: fuzz-seeds FOLDER");
  const std::filesystem::path folder = args[0];
  std::filesystem::create_directories(folder);
  const BilevelPicture small = SamplePages::textPage(120, 90, 3);
  const std::vector<uint8_t> grey = SamplePages::greyPicture(24, 16, 5);
  const std::vector<uint8_t> cmyk(8 * 8 * 4, 90);
  const std::vector<uint8_t> greyJpeg = PageFileWriter::jpegStream(grey.data(), 24, 16, 1, 60);
  const std::vector<uint8_t> colour = colourJpeg(16, 16, 3);
  const std::vector<uint8_t> larger = colourJpeg(64, 48, 4);
  T4BitWriter damaged;  // a failing row, then rows of pass codes and make-up runs
  damaged.vertical(0);
  damaged.horizontal(true, 30000, 0);
  for (int i = 0; i < 40; ++i) damaged.pass();
  for (int i = 0; i < 30; ++i) damaged.run(false, 1728);
  PageFileOptions embedded;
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
    const int64_t h = file.LoadPdgFile(bytes->data(), static_cast<int64_t>(bytes->size()), 0, 0, 0);
    EngBase* engine = manager.constructEng(&file, h);
    if (!engine) {
      std::printf("%s: not a page file\n", path.c_str());
      continue;
    }
    const int parsed = engine->parseHeader();
    const char* header = engine->getType() == EngBase::kTypeJpeg ? "none" : parsed ? "read" : "refused";
    std::printf("%s: type %d, header %s, %d x %d, %d bits, %d embedded pictures", path.c_str(), engine->getType(),
                header, engine->getWidth(), engine->getHeight(), engine->getBitdepth(), engine->getImageNum());
    std::vector<uint8_t> line(static_cast<size_t>(std::max(engine->getLineBufLen(), 0)));
    int rows = 0;
    while (rows < engine->getHeight() && engine->readLine(line.data())) ++rows;
    std::printf(", %d rows delivered\n", rows);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: page_files encode|jpeg|sample-book|fuzz-seeds|info ...\n");
    return 2;
  }
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "encode") return encode(args);
  if (command == "jpeg") return jpeg(args);
  if (command == "sample-book") return sampleBook(args);
  if (command == "fuzz-seeds") return fuzzSeeds(args);
  if (command == "info") return info(args);
  return fail("unknown command " + command);
}
