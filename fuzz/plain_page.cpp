// Reads any bytes as a document of the plain page engine: the first line is the
// document's address, the rest its HTML. Blocks and title come out of any input;
// nothing may crash, leak or overflow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/PlainPageHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t newline = input.find('\n');
  const std::string baseURL = newline == std::string::npos ? "" : input.substr(0, newline);
  const std::string html = newline == std::string::npos ? input : input.substr(newline + 1);
  for (const PlainPageHost::Block& block : PlainPageHost::blocksOf(html, baseURL)) {
    if (block.text.empty()) std::abort();  // empty blocks are left out
    if (block.heading < 0 || block.heading > 6) std::abort();
  }
  PlainPageHost::titleOf(html);
  return 0;
}
