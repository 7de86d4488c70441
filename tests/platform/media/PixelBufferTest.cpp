#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/media/PixelBuffer.h"

namespace pixel_buffer_test {

// This process's resident memory in bytes.
size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A decoded page released on a worker thread (a reader closed while its pages were
// being decoded) gives its memory back at once: from the heap it stayed resident in
// the worker's arena, the allocator's threshold raised by an earlier large block.
TEST(PixelBufferTest, ALargePictureReleasedOnAWorkerGivesItsMemoryBackAtOnce) {
  struct Case {
    int width, height;  // 1.5 MiB in small pages; 9.2 MiB in huge pages
  };
  for (const Case c : {Case{640, 600}, Case{1600, 1500}}) {
    const size_t bytes = static_cast<size_t>(c.width) * c.height * sizeof(uint32_t);
    size_t before = 0, held = 0, after = 0;
    bool pixelsKept = false;
    std::thread worker([&] {
      // As the client's heap is once it has freed a large block of its own.
      void* earlier = std::malloc(size_t(12) << 20);
      std::memset(earlier, 1, size_t(12) << 20);
      std::free(earlier);
      before = residentBytes();
      std::optional<PixelBuffer> page = PixelBuffer::create(c.width, c.height);
      if (!page) return;
      page->row(c.height - 1)[c.width - 1] = 0xFF102030;
      const PixelBuffer copy = page->clone();
      pixelsKept = copy.width() == c.width && copy.row(c.height - 1)[c.width - 1] == 0xFF102030 &&
                   copy.row(0)[0] == 0;
      held = residentBytes();
      page.reset();
      after = residentBytes();  // the copy is still held
    });
    worker.join();
    EXPECT_TRUE(pixelsKept) << c.width;
    EXPECT_GE(held, before + 2 * bytes * 9 / 10) << c.width << ": the page and its copy are resident";
    EXPECT_LE(after, held - bytes * 9 / 10) << c.width << ": the released page's memory went back";
  }
}

}  // namespace pixel_buffer_test
