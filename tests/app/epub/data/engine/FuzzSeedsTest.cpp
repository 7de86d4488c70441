#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/epub/data/engine/EpubTestBooks.h"
#include "tests/support/TestFiles.h"

namespace {

// The engine's fuzz corpora are the tests' own documents. With QM_WRITE_FUZZ_SEEDS
// set the test writes them into fuzz/corpus; otherwise it checks that the corpora
// still hold them, so the two never drift apart.
TEST(EpubFuzzSeeds, TheCorporaHoldTheTestDocuments) {
  const char* source = std::getenv("QM_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const bool write = std::getenv("QM_WRITE_FUZZ_SEEDS") != nullptr;
  for (const auto& seed : epub_test_books::fuzzSeeds()) {
    const std::filesystem::path folder = std::filesystem::path(source) / "fuzz" / "corpus" / seed.target;
    const std::string path = (folder / seed.name).string();
    if (write) {
      std::filesystem::create_directories(folder);
      test_files::writeFile(path, seed.bytes);
    }
    EXPECT_EQ(test_files::readFile(path), seed.bytes) << path << " (QM_WRITE_FUZZ_SEEDS=1 writes it)";
  }
}

}  // namespace
