/*
 * Builds the JSON from which the cloud disk service starts: four disks, each with its owner,
 * public state and files. The file entries all come from fileItem, which joins a title with one of
 * a few sample files, so many titles can share one file. The disks cover the cases the routes tell
 * apart: a long list, missing description and cover, a missing name, and a private disk.
 */
#include "service/routes/CloudSampleData.h"

#include <string>

#include "platform/crypto/Md5.h"

namespace cloud_sample_detail {

constexpr const char* kBooks = "http://books.client.test/books/";

struct SampleFile {
  const char* file;
  const char* suffix;
  const char* size;
};

// Picked by position below, both in turn and by fixed index, so a change of order gives the titles
// other files.
constexpr SampleFile kSampleFiles[] = {
    {"shanju-suibi.epub", "epub", "86KB"},   {"hortus-litterarum.pdf", "pdf", "41KB"},
    {"chunjiang-xiaoji.txt", "txt", "12KB"}, {"qingchuan-tuzhi.pdz", "pdz", "230KB"},
    {"liber-stellarum.pdf", "pdf", "38KB"},  {"via-fluminis.pdf", "pdf", "36KB"},
};

// The fingerprint comes from the title and the file name, not from any content. Two titles over
// one sample file therefore differ, while "山居随笔" has the same one on both disks that hold it.
Json fileItem(long long id, const std::string& name, const SampleFile& sample) {
  // The fingerprint stands for the file's; it only has to be stable.
  return Json{{"id", id},
              {"directory", false},
              {"file", true},
              {"open", true},
              {"root", true},
              {"crc", Md5::hex(name + sample.file)},
              {"path", std::string(kBooks) + sample.file},
              {"name", name},
              {"suffix", sample.suffix},
              {"size", sample.size}};
}

}  // namespace cloud_sample_detail

Json cloudSampleData() {
  using cloud_sample_detail::fileItem;
  using cloud_sample_detail::kSampleFiles;
  // In the same order as kSampleFiles, so that each title meets its own file.
  static const char* const kTitles[] = {"山居随笔", "Hortus Litterarum", "春江小记",
                                        "青川图志", "Liber Stellarum",   "Via Fluminis"};
  // The first popular disk: thirty files, so its list takes two pages.
  Json shelfFiles = Json::array();
  for (int i = 0; i < 30; ++i) {
    // The first six take the real titles and the rest are numbered from their position: index 6
    // gives "读书札记 07" and index 9 "读书札记 10".
    const std::string name = i < 6 ? kTitles[i] : std::string("读书札记 ") + (i < 9 ? "0" : "") + std::to_string(i + 1);
    // The ids lie above 2147483647, the largest 32-bit signed value, so the sum must be done in
    // long long.
    shelfFiles.push_back(fileItem(2147483653LL + i, name, kSampleFiles[i % 6]));
  }
  Json riverFiles =
      Json::array({fileItem(3001, "春江小记", kSampleFiles[2]), fileItem(3002, "青川图志", kSampleFiles[3])});
  Json myFiles =
      Json::array({fileItem(4001, "山居随笔", kSampleFiles[0]), fileItem(4002, "Via Fluminis", kSampleFiles[5]),
                   fileItem(4003, "课堂讲义", kSampleFiles[1])});
  return Json{{"disks",
               Json::array({
                   Json{{"id", 2147483653LL},
                        {"owner", "80002"},
                        {"open", true},
                        {"name", "山居书屋"},
                        {"description", "山水、随笔与星图，三十本书"},
                        {"files", shelfFiles}},
                   // Public, with a name but no description or cover.
                   Json{{"id", 12}, {"owner", "80003"}, {"open", true}, {"name", "春江阅览"}, {"files", riverFiles}},
                   // Public without a name.
                   Json{{"id", 13}, {"owner", "80004"}, {"open", true}, {"files", Json::array()}},
                   // The demo user's own disk, not public.
                   Json{{"id", 80001}, {"owner", "80001"}, {"open", false}, {"name", "晓读的云盘"}, {"files", myFiles}},
               })}};
}
