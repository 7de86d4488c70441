/*
 * Checks the file sources that serve page bytes through numbered handles: CpdgFile from memory
 * handed to it, CRLFile from paths on disk. A successful open gives a positive handle and a failed
 * one 0. Handles refer to cached buffers that count their references; closing a handle drops a
 * reference but leaves the bytes cached until the buffer is cleared or its slot is needed. Further
 * tests cover the check value of CCrc32 and a worker thread that is still decoding pages while the
 * home folder is torn down.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/englib/CCrc32.h"
#include "app/pagebook/data/englib/CRLFile.h"
#include "app/pagebook/data/englib/CpdgFile.h"
#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/RunLoop.h"
#include "tests/app/pagebook/data/PageTestSupport.h"
#include "tests/support/ScratchAppHome.h"
#include "tools/pagefile/PageFileWriter.h"
#include "tools/pagefile/SamplePages.h"

namespace {

std::vector<uint8_t> streamBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  // The term i / 256 keeps the pattern from repeating every 256 bytes: byte 0 is 0 and byte 256 is
  // 1. A read from a wrong offset therefore shows up in the comparison.
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
  return bytes;
}

// Gives each test a folder of its own, removed afterwards with whatever the test wrote there.
class StreamFileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qm-streams-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder_ + "/" + name;
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the path is returned. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::string folder_;
};

TEST(CpdgFile, ReadsAndSeeksItsBytes) {
  const std::vector<uint8_t> bytes = streamBytes(1000);
  CpdgFile file;
  const int64_t h = file.LoadPdgFile(bytes.data(), 1000, 0, 0, 0);
  ASSERT_GT(h, 0);
  EXPECT_EQ(file.GetFileLength(h), 1000);

  struct SeekCase {
    int64_t offset, origin, position;
  };
  // Origin 0 counts from the start, -1 from the current position and -2 from the end; a positive
  // origin is itself the position to count from, so 10 from 300 gives 310. Results are clamped to
  // 0 and 1000, as with 995 + 7. The order matters: 25 from the current position gives 125 only
  // because the case before it stopped at 100.
  const SeekCase cases[] = {{-10, -2, 990}, {5000, 0, 1000}, {-5000, 0, 0}, {100, 0, 100}, {25, -1, 125},
                            {-500, -1, 0},  {10, 300, 310},  {0, -2, 1000}, {7, 995, 1000}};
  for (const SeekCase& c : cases) {
    EXPECT_EQ(file.Seek(h, c.offset, c.origin), 1) << c.offset << " from " << c.origin;
    EXPECT_EQ(file.GetPosition(h), c.position) << c.offset << " from " << c.origin;
  }

  // A read asking for more than remains gets what remains.
  ASSERT_EQ(file.Seek(h, -30, -2), 1);
  std::vector<uint8_t> out(100, 0);
  EXPECT_EQ(file.Read(out.data(), 100, h), 30);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 30, bytes.end() - 30));
  // The read above left the position at the end, so nothing remains.
  EXPECT_EQ(file.Read(out.data(), 100, h), 0);
  EXPECT_EQ(file.Read(out.data(), 0, h), 0);
  // Neither -1 nor 200 is an open handle; such reads deliver no bytes.
  EXPECT_EQ(file.Read(out.data(), 10, -1), 0);
  EXPECT_EQ(file.Read(out.data(), 10, 200), 0);

  file.SetTag(77, h);
  EXPECT_EQ(file.GetTag(h), 77);
  file.Close(h);
  // A closed handle is dead at once, although its buffer may stay cached.
  EXPECT_EQ(file.Seek(h, 0, 0), 0);
  EXPECT_EQ(file.Read(out.data(), 10, h), 0);
  file.Close(0);  // ignored
}

TEST(CpdgFile, CannotOpenByName) {
  CpdgFile file;
  // This source gets its bytes through LoadPdgFile, so opening by name fails whether or not the
  // file exists.
  EXPECT_EQ(file.Open("/etc/hostname", 0, 0, 0), 0);
  EXPECT_EQ(file.ReOpen("/etc/hostname", 0, 0), 0);
}

TEST(CpdgFile, KeepsUnreferencedPagesUntilTheSlotsRunOut) {
  const std::vector<uint8_t> bytes = streamBytes(10);
  CpdgFile file;
  for (int i = 0; i < 200; ++i) {
    const int64_t h = file.LoadPdgFile(bytes.data(), 10, 0, 0, 0);
    ASSERT_GT(h, 0) << i;
    file.Close(h);
  }
  // Closed pages keep their buffers, and 200 loads are more than there are slots. The later loads
  // succeed by taking over unreferenced buffers, so the count stops at the limit.
  EXPECT_EQ(file.BufferCount(), StreamFileCache::kBufferSlots);
}

TEST_F(StreamFileFolder, MissingFileFailsAndItsBufferGoesAtTheNextOpen) {
  CRLFile file;
  const std::string missing = folder_ + "/none.pdg";
  EXPECT_EQ(file.Open(missing.c_str(), 0, 0, 0), 0);
  // GetReferences tells two cases apart: 0 is a buffer that no handle uses, -1 is no buffer under
  // that name.
  EXPECT_EQ(file.GetReferences(missing.c_str()), 0);  // a failed buffer, unreferenced

  const std::string present = write("a.pdg", streamBytes(40));
  const int64_t h = file.Open(present.c_str(), 0, 0, 0);
  EXPECT_GT(h, 0);
  EXPECT_EQ(file.GetReferences(missing.c_str()), -1);
  EXPECT_EQ(file.BufferCount(), 1);

  // Without the check flag a handle on the failed buffer comes back; it reads nothing.
  const int64_t unchecked = file.OpenFile(missing.c_str(), 0, 0, 0, 0, 0);
  ASSERT_GT(unchecked, 0);
  uint8_t byte = 0;
  // The handle is positive like a good one, so a caller who leaves out the check learns of the
  // failure only from the byte count.
  EXPECT_EQ(file.Read(&byte, 1, unchecked), 0);
}

TEST_F(StreamFileFolder, OnePathOpenedTwiceSharesItsBufferWhichStaysCached) {
  const std::vector<uint8_t> bytes = streamBytes(300);
  const std::string path = write("page.pdg", bytes);
  CRLFile file;
  const int64_t first = file.Open(path.c_str(), 0, 0, 5);
  // The scheme is recognised in capitals too.
  const int64_t second = file.Open(("FILE://" + path).c_str(), 0, 0, 5);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  EXPECT_NE(first, second);
  // The "file://" name is a name of its own; the plain path is shared.
  const int64_t third = file.Open(path.c_str(), 0, 0, 5);
  // Counts the first and third handles. The second holds a buffer under its own name and is not
  // included.
  EXPECT_EQ(file.GetReferences(path.c_str()), 2);
  file.Close(first);
  file.Close(third);
  EXPECT_EQ(file.GetReferences(path.c_str()), 0);

  // Found again in memory even once the file is gone.
  std::filesystem::remove(path);
  // With no file left on disk, this open can succeed only from the cached buffer.
  const int64_t again = file.Open(path.c_str(), 0, 0, 5);
  ASSERT_GT(again, 0);
  std::vector<uint8_t> out(300);
  EXPECT_EQ(file.Read(out.data(), 300, again), 300);
  EXPECT_EQ(out, bytes);
  std::vector<uint8_t> viaScheme(300);
  // The second handle was never closed, and its buffer does not need the file any more either.
  EXPECT_EQ(file.Read(viaScheme.data(), 300, second), 300);
  EXPECT_EQ(viaScheme, bytes);
}

TEST_F(StreamFileFolder, RangeOfACachedFileIsABufferOfItsOwn) {
  const std::vector<uint8_t> bytes = streamBytes(1000);
  const std::string path = write("whole.pdg", bytes);
  CRLFile file;
  const int64_t whole = file.Open(path.c_str(), 0, 0, 0);
  ASSERT_GT(whole, 0);
  // The two numbers are offset and length: bytes 100 to 149 of the file.
  const int64_t range = file.Open(path.c_str(), 100, 50, 0);
  ASSERT_GT(range, 0);
  EXPECT_EQ(file.GetFileLength(range), 50);
  EXPECT_EQ(file.BufferCount(), 2);
  std::vector<uint8_t> out(80);
  EXPECT_EQ(file.Read(out.data(), 80, range), 50);
  EXPECT_TRUE(std::equal(out.begin(), out.begin() + 50, bytes.begin() + 100));
  EXPECT_EQ(file.Seek(range, 0, -2), 1);
  // Positions in a range count from its own start, so its end is 50 and not 150.
  EXPECT_EQ(file.GetPosition(range), 50);

}

// Handles of one file, opened in turn on one source: each reads exactly its file or its range,
// whatever was opened before it; a range past the file's end is refused.
TEST_F(StreamFileFolder, EachHandleReadsExactlyItsFileOrItsRange) {
  const std::vector<uint8_t> bytes = streamBytes(1000);
  // A length of 0 means up to the end of the file: offset 600 gives 400 bytes. A range must fit
  // entirely and is not shortened, so 980 + 50 is refused, and so is offset 1000 with length 0,
  // where nothing is left.
  struct Open { uint32_t offset, length; int64_t expected; };  // expected -1: refused
  struct Case { const char* what; std::vector<Open> opens; };
  for (const Case& c : {
           Case{"whole after a range", {{0, 10, 10}, {0, 0, 1000}}},
           Case{"range after the whole", {{0, 0, 1000}, {0, 10, 10}}},
           Case{"two ranges at one offset", {{0, 10, 10}, {0, 200, 200}, {0, 10, 10}}},
           Case{"to the end from an offset", {{0, 0, 1000}, {600, 0, 400}, {0, 0, 1000}}},
           Case{"to the end, not cached whole", {{600, 0, 400}, {0, 0, 1000}}},
           Case{"range of a range", {{100, 300, 300}, {150, 10, 10}}},
           Case{"largest range", {{0, 4294967295u, -1}, {0, 0, 1000}}},
           Case{"past the end", {{0, 0, 1000}, {980, 50, -1}, {990, 10, 10}}},
           Case{"offset past the end", {{2000, 0, -1}, {1000, 0, -1}}},
       }) {
    const std::string path = write("one.pdg", bytes);
    // A new source for each case, so that no buffer from the case before can answer an open.
    CRLFile file;
    std::vector<int64_t> handles;
    for (const Open& o : c.opens) {
      const int64_t h = file.Open(path.c_str(), o.offset, o.length, 0);
      handles.push_back(h);
      if (o.expected < 0) {
        EXPECT_EQ(h, 0) << c.what << ": " << o.offset << "+" << o.length;
        continue;
      }
      ASSERT_GT(h, 0) << c.what << ": " << o.offset << "+" << o.length;
    }
    // Read every handle only once all are open, so that a later open cannot hide behind an
    // earlier read.
    for (size_t i = 0; i < c.opens.size(); ++i) {
      const Open& o = c.opens[i];
      if (o.expected < 0) continue;
      EXPECT_EQ(file.GetFileLength(handles[i]), o.expected) << c.what << ": open " << i;
      // Larger than the whole file, so a handle that ran past its range would return too many
      // bytes and be noticed.
      std::vector<uint8_t> out(1100);
      ASSERT_EQ(file.Read(out.data(), int64_t(out.size()), handles[i]), o.expected) << c.what << ": open " << i;
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + o.expected, bytes.begin() + o.offset))
          << c.what << ": open " << i;
    }
    std::vector<uint8_t> data;
    int64_t length = 0;
    // Reading the whole file last shows that neither a cached range nor a refused one is taken for
    // the complete file.
    ASSERT_EQ(file.GetFileData(path.c_str(), data, length, 0, 1, 1), 1) << c.what;
    EXPECT_EQ(length, 1000) << c.what;
    EXPECT_EQ(data, bytes) << c.what;
  }
}

TEST_F(StreamFileFolder, SixtyFifthReferencedBufferFails) {
  CRLFile file;
  for (int i = 0; i < StreamFileCache::kBufferSlots; ++i) {
    const std::string path = write("p" + std::to_string(i), streamBytes(8));
    // The handles stay open on purpose. Each buffer is then referenced and none can be taken over,
    // unlike the closed pages in the CpdgFile test.
    ASSERT_GT(file.Open(path.c_str(), 0, 0, 0), 0) << i;
  }
  const std::string last = write("last", streamBytes(8));
  EXPECT_EQ(file.Open(last.c_str(), 0, 0, 0), 0);
  // The failed open must not have added a buffer or pushed one out.
  EXPECT_EQ(file.BufferCount(), StreamFileCache::kBufferSlots);
}

TEST_F(StreamFileFolder, HandlesRunOutWithoutLeakingReferences) {
  const std::string path = write("p", streamBytes(8));
  CRLFile file;
  // Starts at 1 because only kHandleSlots - 1 handles can be open at once; 0 is the value for
  // failure.
  for (int i = 1; i < StreamFileCache::kHandleSlots; ++i) ASSERT_GT(file.Open(path.c_str(), 0, 0, 0), 0) << i;
  EXPECT_EQ(file.Open(path.c_str(), 0, 0, 0), 0);
  // An open that finds the buffer but no free handle must give its reference back, or the count
  // would be one higher here.
  EXPECT_EQ(file.GetReferences(path.c_str()), StreamFileCache::kHandleSlots - 1);
}

TEST_F(StreamFileFolder, FetchHandlesCloseAtTheNextOpen) {
  const std::string a = write("a", streamBytes(8)), b = write("b", streamBytes(8));
  CRLFile file;
  // The second argument, 1, makes this a fetch handle, which the source closes by itself when the
  // next file is opened.
  const int64_t fetched = file.OpenFile(a.c_str(), 1, 1, 0, 0, 0);
  ASSERT_GT(fetched, 0);
  EXPECT_EQ(file.GetReferences(a.c_str()), 1);
  const int64_t other = file.OpenFile(b.c_str(), 0, 1, 0, 0, 0);
  ASSERT_GT(other, 0);
  // Opening b closed the fetch handle on a, without any call to Close.
  EXPECT_EQ(file.GetReferences(a.c_str()), 0);
  const int64_t fetchedAgain = file.OpenFile(a.c_str(), 1, 1, 0, 0, 0);
  ASSERT_GT(fetchedAgain, 0);
  // Closes the fetch handle at once, without waiting for another open. The ordinary handle on b
  // keeps its reference.
  file.CloseAllFetch();
  EXPECT_EQ(file.GetReferences(a.c_str()), 0);
  EXPECT_EQ(file.GetReferences(b.c_str()), 1);
}

TEST_F(StreamFileFolder, ClearBufferAndWholeFileData) {
  const std::vector<uint8_t> bytes = streamBytes(5000);
  const std::string path = write("data", bytes);
  CRLFile file;
  std::vector<uint8_t> data;
  int64_t length = 0;
  ASSERT_EQ(file.GetFileData(path.c_str(), data, length, 0, 1, 1), 1);
  EXPECT_EQ(length, 5000);
  EXPECT_EQ(data, bytes);
  // The call gives up its own reference, and the file stays in the cache.
  EXPECT_EQ(file.GetReferences(path.c_str()), 0);

  EXPECT_EQ(file.GetFileData((folder_ + "/none").c_str(), data, length, 0, 1, 1), 0);
  // A failed call also empties the vector, which still held the 5000 bytes of the call before.
  EXPECT_TRUE(data.empty());

  const int64_t h = file.Open(path.c_str(), 0, 0, 0);
  EXPECT_EQ(file.ClearBuffer(path.c_str()), 0);  // still in use
  file.Close(h);
  EXPECT_EQ(file.ClearBuffer(path.c_str()), 1);
  EXPECT_EQ(file.GetReferences(path.c_str()), -1);

  // Only into the cache.
  EXPECT_EQ(file.GetFileData(path.c_str(), data, length, 0, 1, 0), 1);
  EXPECT_EQ(file.GetReferences(path.c_str()), 0);
  EXPECT_EQ(file.Open(std::string(300, 'x').c_str(), 0, 0, 0), 0);
}

TEST_F(StreamFileFolder, ContainerCheckValue) {
  const std::vector<uint8_t> bytes = streamBytes(3000);
  const std::string path = write("box.pdz", bytes);
  // Works out the expected value on its own, with zlib. Up to 2048 bytes the file is summed whole;
  // above that only the first and the last 1024 bytes count.
  const auto expected = [&](size_t count) {
    std::vector<uint8_t> part(bytes.begin(), bytes.begin() + (count <= 2048 ? count : 1024));
    // Bytes 60 to 63 are summed as zero. The second bound matters for short input: with a count of
    // 40 there is nothing to blank.
    for (size_t i = 60; i < 64 && i < part.size(); ++i) part[i] = 0;
    uLong crc = crc32(0, part.data(), static_cast<uInt>(part.size()));
    // Passing in the first result continues the same sum, as if the two blocks lay next to each
    // other.
    if (count > 2048) crc = crc32(crc, bytes.data() + count - 1024, 1024);
    return static_cast<uint32_t>(crc);
  };
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  ASSERT_TRUE(f);
  const CCrc32 crc;
  // The calls share one open file, so each result must not depend on where the call before left
  // the file position.
  EXPECT_EQ(crc.Get_CRC_Back(f.get(), 3000), expected(3000));  // bytes 0-1023 and 1976-2999
  EXPECT_EQ(crc.Get_CRC_Back(f.get(), 2048), expected(2048));
  EXPECT_EQ(crc.Get_CRC_Back(f.get(), 40), expected(40));
  // One byte more than the file holds gives 0 and not the sum of a part.
  EXPECT_EQ(crc.Get_CRC_Back(f.get(), 3001), 0u);
  EXPECT_EQ(crc.Get_CRC_Back(nullptr, 10), 0u);

  // Nine bytes do not reach byte 60, so nothing is blanked and the plain CRC-32 of the digits must
  // come out.
  const std::string digits = write("digits", {'1', '2', '3', '4', '5', '6', '7', '8', '9'});
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> d(std::fopen(digits.c_str(), "rb"), std::fclose);
  EXPECT_EQ(crc.Get_CRC_Back(d.get(), 9), 0xCBF43926u);  // the standard check value
}

}  // namespace

// A page decode still running on a worker thread when a test resets the home: the tear-down
// waits for it, so it decodes every page of the home it started in and hands each to the main
// loop; nothing of the home goes while it reads.
TEST(StreamFileShutdown, HomeResetWhileDecodingWaitsForTheDecode) {
  constexpr int kPages = 24;
  // Held by pointer so that the test can destroy the home at a chosen moment.
  auto home = std::make_unique<ScratchAppHome>("qm-decode");
  ASSERT_TRUE(home->ok());
  const std::vector<uint8_t> grey = SamplePages::greyPicture(160, 120, 4);
  const std::vector<uint8_t> page = PageFileWriter::jpegStream(grey.data(), 160, 120, 1, 90);
  std::vector<std::string> paths;
  for (int i = 0; i < kPages; ++i) {
    paths.push_back(AppHome::documentsPath() + "/" + std::to_string(i) + ".pdg");
    std::ofstream(paths.back(), std::ios::binary)
        .write(reinterpret_cast<const char*>(page.data()), static_cast<std::streamsize>(page.size()));
  }
  // State shared by the main thread and the worker. The counters and the flag are atomic because
  // both threads use them, and the shared pointer captured by the tasks keeps the object alive for
  // as long as one of them may still run.
  struct Decode {
    DispatchSemaphore started, release;
    std::atomic<int> decoded{0}, handedOver{0};
    std::atomic<bool> done{false};
  };
  auto decode = std::make_shared<Decode>();
  // The paths are captured by copy, so the worker does not depend on the test's own variables.
  DispatchQueue::global().async([decode, paths] {
    decode->started.signal();
    decode->release.wait();
    CRLFile file;
    for (const std::string& path : paths) {
      std::vector<uint8_t> bytes;
      int64_t length = 0;
      // A page that cannot be read, opened or decoded in full is skipped without being counted. A
      // home removed too early would therefore show as a count below 24.
      if (file.GetFileData(path.c_str(), bytes, length, 0, 1, 1) != 1) continue;
      LoadedPage loaded(bytes);
      // These files are bare JPEG streams, opened on loading, so the width is known without
      // parseHeader.
      if (!loaded.engine || loaded.engine->getWidth() != 160) continue;
      std::vector<uint8_t> line(static_cast<size_t>(loaded.engine->getLineBufLen()));
      int rows = 0;
      while (loaded.engine->readLine(line.data())) ++rows;
      if (rows != 120) continue;
      ++decode->decoded;
      performOnMain([decode] { ++decode->handedOver; }, true);
    }
    decode->done = true;
  });
  // Waiting for the start makes sure the block is running on its thread and not just queued. The
  // worker then holds until release, which is signalled right before the reset, so that reading
  // and tear-down overlap.
  decode->started.wait();
  decode->release.signal();
  home.reset();
  // Must hold directly after the reset, before the main loop is run again below.
  EXPECT_TRUE(decode->done) << "the home went while the decode still ran";
  // Returns at once if the decode is done. If the check above failed, this still gives the worker
  // time to end before the counts are compared.
  RunLoop::main().runUntil([&] { return decode->done.load(); }, 30);
  EXPECT_EQ(decode->decoded, kPages);
  EXPECT_EQ(decode->handedOver, kPages);
}
