#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Strings.h"
#include "platform/ui/internal/Utf16Cursor.h"

namespace {

// The cursor answers what the core helper answers, for offsets in order (the
// lines of a layout), out of order and past the end, in texts with code points
// of every length and with broken bytes.
TEST(Utf16CursorTest, AnswersAsTheCoreHelperForEveryOffset) {
  const std::vector<std::string> texts = {
      "",
      "plain ascii",
      "中文和 Latin 混排",
      "emoji \xF0\x9F\x98\x80 and \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
      "broken \xE4\xB8 bytes \xFF\xC3 and \xED\xA0\x80 surrogate \xC0\xAF overlong",
  };
  for (const auto& text : texts) {
    ui_internal::Utf16Cursor forward(text);
    for (size_t offset = 0; offset <= text.size() + 2; ++offset)
      EXPECT_EQ(forward.utf16At(offset), Strings::byteOffsetToUtf16Index(text, offset)) << text << " @" << offset;
    ui_internal::Utf16Cursor jumping(text);
    for (size_t offset : {text.size(), size_t{0}, text.size() / 2, size_t{1}, text.size() / 3}) {
      EXPECT_EQ(jumping.utf16At(offset), Strings::byteOffsetToUtf16Index(text, offset)) << text << " @" << offset;
    }
  }
}

}  // namespace
