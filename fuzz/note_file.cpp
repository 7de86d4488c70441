// Reads any bytes as a note file (".ann") of a book with front pages, writes the
// record it gives back and reads that again. Nothing may crash, overflow or leak,
// and whatever was read must survive a round trip as a well formed file.
#include <cstdlib>
#include <memory>
#include <string_view>

#include "app/pagebook/data/records/book_info.h"
#include "app/pagebook/data/records/category_info.h"
#include "app/pagenotes/data/records/note_info.h"
#include "app/pagenotes/screens/note_xml_controller.h"

namespace {

std::shared_ptr<book_info> noteFuzzBook() {
  auto book = std::make_shared<book_info>();
  book->m_fvid = "10000001";
  for (const auto& [type, pages] : {std::pair{1, 1}, {5, 2}, {6, 30}}) {
    auto category = std::make_shared<category_info>();
    category->m_n_page_type = type;
    category->m_n_page_type_pages = pages;
    book->m_page_type.push_back(category);
  }
  book->m_page_list = {"cov001.pdg", "!00001.pdg", "!00002.pdg", "000001.pdg"};
  book->m_n_pages = 33;
  return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  note_xml_controller controller;
  controller.setM_book_info(noteFuzzBook());
  const auto notes = controller.parseNoteData(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!notes) return 0;
  const std::string written = controller.noteData(*notes);
  const auto again = controller.parseNoteData(written);
  if (!again || again->m_note_page_array.size() != notes->m_note_page_array.size()) std::abort();
  return 0;
}
