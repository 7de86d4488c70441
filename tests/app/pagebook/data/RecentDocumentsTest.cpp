/*
 * Checks a small store that hands out an existing document for equal bytes or an equal key and
 * calls the given maker only when it has none. Counters in the makers show whether a call was
 * answered from the store.
 */
#include "app/pagebook/data/RecentDocuments.h"

#include <gtest/gtest.h>


namespace recent_documents_test {

using Documents = RecentDocuments<std::shared_ptr<int>>;

std::vector<uint8_t> bytesOf(int seed, size_t size = 64) {
  return std::vector<uint8_t>(size, static_cast<uint8_t>(seed));
}

TEST(RecentDocuments, EqualBytesShareOneDocument) {
  Documents documents;
  int made = 0;
  // Documents are numbered as they are made, so an unchanged counter proves a hit.
  const auto make = [&made](const Documents::Bytes&) { return std::make_shared<int>(++made); };
  Documents::Bytes shared;
  const auto first = documents.ofBytes(bytesOf(1), shared, make);
  ASSERT_TRUE(shared);
  Documents::Bytes again;
  EXPECT_EQ(documents.ofBytes(bytesOf(1), again, make), first);
  EXPECT_EQ(again, shared);  // the bytes kept with the document
  std::vector<uint8_t> nearly = bytesOf(1);
  // A match on size or on the leading bytes alone would wrongly return the first document here.
  nearly.back() = 2;  // the same size, one byte apart
  EXPECT_NE(documents.ofBytes(std::move(nearly), again, make), first);
  EXPECT_EQ(made, 2);
}

TEST(RecentDocuments, TheOldestGoFirst) {
  Documents documents;
  int made = 0;
  const auto make = [&made](const Documents::Bytes&) { return std::make_shared<int>(++made); };
  Documents::Bytes shared;
  // Four documents stay: after five, seeds 2 to 5 are left.
  for (int seed = 1; seed <= 5; ++seed) documents.ofBytes(bytesOf(seed), shared, make);
  EXPECT_EQ(made, 5);
  documents.ofBytes(bytesOf(5), shared, make);  // kept
  documents.ofBytes(bytesOf(2), shared, make);  // kept
  EXPECT_EQ(made, 5);
  documents.ofBytes(bytesOf(1), shared, make);  // the fifth one pushed it out
  EXPECT_EQ(made, 6);
  // Documents larger than the budget are made every time.
  documents.ofBytes(bytesOf(9, Documents::kMaxBytes + 1), shared, make);
  documents.ofBytes(bytesOf(9, Documents::kMaxBytes + 1), shared, make);
  // Two calls with equal bytes add two, 6 + 2 = 8, because neither result was kept.
  EXPECT_EQ(made, 8);
  int keyed = 0;
  const auto byKey = [&keyed] { return std::make_shared<int>(++keyed); };
  EXPECT_EQ(documents.ofKey("a", 10, byKey), documents.ofKey("a", 10, byKey));
  EXPECT_EQ(keyed, 1);
}

}  // namespace recent_documents_test
