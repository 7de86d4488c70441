#pragma once

// What the tests of the page lists, containers and PDF-based books share: book
// records whose folders lie in the test's app home, and files written into them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/pagebook/data/records/BookFolders.h"
#include "app/pagebook/data/records/book_info.h"
#include "tests/support/TemporaryAppHome.h"

namespace page_book_fixtures {

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A book of that type whose folder (created) is `folder` under the working folder.
inline std::shared_ptr<book_info> bookIn(const std::string& folder, int32_t type, int32_t status = 1) {
  auto book = std::make_shared<book_info>();
  book->m_fvid = folder;
  book->m_file_dir = folder;
  book->m_n_bookType = type;
  book->m_n_status = status;
  std::filesystem::create_directories(BookFolders::workingFolder(*book) + "/" + folder);
  return book;
}

inline std::filesystem::path folderOf(const book_info& book) {
  return std::filesystem::path(BookFolders::workingFolder(book)) / book.m_file_dir;
}

// Empty files of these names in the folder.
inline void touch(const std::filesystem::path& folder, const std::vector<std::string>& names) {
  for (const std::string& name : names) writeBytes(folder / name, {0});
}

}  // namespace page_book_fixtures

// Every test gets a fresh app home, so book folders start empty.
class PageBookTest : public TemporaryAppHome {};
