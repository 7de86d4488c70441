// The music library stand-in (the app home's "Music" folder, tags read by the
// discoverer) and the export of one of its songs into a file.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <iterator>
#include <string>

#include "platform/media/AVAssetExportSession.h"
#include "platform/media/MPMediaQuery.h"
#include "tests/support/ScratchAppHome.h"

namespace {

void musicLibraryPut32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void musicLibraryPut16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

// A RIFF chunk, padded to an even length.
std::string musicLibraryChunk(const char* id, const std::string& body) {
  std::string chunk(id, 4);
  musicLibraryPut32(chunk, static_cast<uint32_t>(body.size()));
  chunk += body;
  if (body.size() % 2) chunk.push_back('\0');
  return chunk;
}

// A tenth of a second of silence, 16-bit mono at 8 kHz, with a title and an artist
// in its INFO list when given.
std::string musicLibraryWav(const std::string& title, const std::string& artist) {
  std::string format;
  musicLibraryPut16(format, 1);
  musicLibraryPut16(format, 1);
  musicLibraryPut32(format, 8000);
  musicLibraryPut32(format, 16000);
  musicLibraryPut16(format, 2);
  musicLibraryPut16(format, 16);
  std::string body = "WAVE" + musicLibraryChunk("fmt ", format);
  if (!title.empty() || !artist.empty()) {
    std::string info = "INFO";
    if (!title.empty()) info += musicLibraryChunk("INAM", title + '\0');
    if (!artist.empty()) info += musicLibraryChunk("IART", artist + '\0');
    body += musicLibraryChunk("LIST", info);
  }
  body += musicLibraryChunk("data", std::string(1600, '\0'));
  return musicLibraryChunk("RIFF", body);
}

void musicLibraryWrite(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Waits for an export's completion handler, which runs on the export's own thread.
struct MusicExportWait {
  void done() {
    std::lock_guard lock(mutex);
    finished = true;
    changed.notify_all();
  }
  bool wait() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return finished; });
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool finished = false;
};

}  // namespace

TEST(MusicLibrary, SongsOfTheMusicFolderWithTheirTagsInNameOrder) {
  ScratchAppHome home("qm-music");
  ASSERT_TRUE(home.ok());
  EXPECT_TRUE(MPMediaQuery().items().empty()) << "no folder, no songs";

  const std::filesystem::path music = MPMediaQuery::libraryFolder();
  musicLibraryWrite(music / "b-tagged.wav", musicLibraryWav("夜曲", "周一"));
  musicLibraryWrite(music / "a-plain.WAV", musicLibraryWav("", ""));
  musicLibraryWrite(music / "albums" / "c-title-only.wav", musicLibraryWav("晚风", ""));
  musicLibraryWrite(music / "notes.txt", "not a song");
  musicLibraryWrite(music / "d-broken.mp3", "no audio at all");

  const auto items = MPMediaQuery().items();
  struct Expected {
    std::string file, title, artist;
  };
  // In the order of the paths, the subfolder's song among them by its folder's name.
  const Expected expected[] = {{"a-plain.WAV", "a-plain", ""},
                               {"albums/c-title-only.wav", "晚风", ""},
                               {"b-tagged.wav", "夜曲", "周一"},
                               {"d-broken.mp3", "d-broken", ""}};
  ASSERT_EQ(items.size(), std::size(expected));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].file);
    EXPECT_EQ(items[i].assetURL.rfind("file://", 0), 0u);
    EXPECT_EQ(AVAssetExportSession::pathOfURL(items[i].assetURL), (music / expected[i].file).string());
    EXPECT_EQ(items[i].title, expected[i].title) << "the tag, else the file's name";
    EXPECT_EQ(items[i].artist, expected[i].artist);
  }
}

TEST(MusicLibrary, AnExportCopiesTheSongAndFailsForAnExistingFileOrAMissingSong) {
  ScratchAppHome home("qm-music-export");
  ASSERT_TRUE(home.ok());
  const std::filesystem::path music = MPMediaQuery::libraryFolder();
  const std::string song = musicLibraryWav("夜曲", "周一");
  musicLibraryWrite(music / "夜 曲.wav", song);
  const auto items = MPMediaQuery().items();
  ASSERT_EQ(items.size(), 1u);

  AVAssetExportSession session(items[0].assetURL, AVAssetExportPresetLowQuality);
  EXPECT_EQ(session.estimatedOutputFileLength(), static_cast<int64_t>(song.size()));
  EXPECT_EQ(session.status(), AVAssetExportSessionStatus::Unknown);
  const std::string out = home.path() + "/out.wav";
  session.setOutputPath(out);
  MusicExportWait first;
  session.exportAsynchronouslyWithCompletionHandler([&] { first.done(); });
  ASSERT_TRUE(first.wait());
  EXPECT_EQ(session.status(), AVAssetExportSessionStatus::Completed);
  EXPECT_EQ(session.error(), "");
  std::ifstream written(out, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), song);

  // The same output again: the file is there, so the export fails and keeps it.
  MusicExportWait again;
  session.exportAsynchronouslyWithCompletionHandler([&] { again.done(); });
  ASSERT_TRUE(again.wait());
  EXPECT_EQ(session.status(), AVAssetExportSessionStatus::Failed);
  EXPECT_FALSE(session.error().empty());
  EXPECT_EQ(std::filesystem::file_size(out), song.size());

  // A song that is gone, or an address that is no file URL.
  for (const std::string& url : {"file://" + home.path() + "/none.wav", std::string("http://127.0.0.1/a.mp3")}) {
    SCOPED_TRACE(url);
    AVAssetExportSession missing(url, AVAssetExportPresetLowQuality);
    EXPECT_EQ(missing.estimatedOutputFileLength(), 0);
    missing.setOutputPath(home.path() + "/missing.wav");
    MusicExportWait failed;
    missing.exportAsynchronouslyWithCompletionHandler([&] { failed.done(); });
    ASSERT_TRUE(failed.wait());
    EXPECT_EQ(missing.status(), AVAssetExportSessionStatus::Failed);
    EXPECT_FALSE(std::filesystem::exists(home.path() + "/missing.wav"));
  }
}
