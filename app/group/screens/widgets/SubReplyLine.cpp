#include "app/group/screens/widgets/SubReplyLine.h"

#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseApi.h"
#include "app/group/data/records/ReplyInfo.h"
#include "platform/core/Json.h"
#include "platform/core/Strings.h"
#include "platform/ui/TextLayout.h"

namespace {

// How far short of the width a line and the next line's start may come before the
// two might have been one line without what follows (shaping across the join).
constexpr double kSubReplyLineSlack = 1;

double subReplyLineHeight(const std::string& text, double fontSize, double width) {
  return BaseApi::getStringHeight(text, fontSize, false, width);
}

}  // namespace

// The time goes after the text when the text and the time together take no more
// height than the text alone, else on a line of its own. One layout of the text
// with the time after it mostly answers both, without laying out the text alone:
// lines break greedily, so the text alone has the same lines up to the one that
// holds its last character here, and ends there, unless the two spaces and the
// time pushed that line's start down from the line above. That can only be when
// the line above and the text's part of this one are narrower than the width
// together; then, without a time, and when the time is not alone on the line it
// takes, the text is measured as the rows measure texts.
SubReplyLine SubReplyLine::make(const ReplyInfo& sub, const std::string& content, double fontSize, double width) {
  SubReplyLine line;
  const std::string text = sub.replyToName.empty() ? sub.createrName + ": " + content
                                                   : sub.createrName + "回复" + sub.replyToName + ": " + content;
  line.time = BaseApi::getTimeRecnetTimeForm(Json(sub.replyCreateTime));
  const std::string joined = text + "  " + line.time;
  TextLayout::Options options;
  options.width = width;
  options.font = getDefaultFontWithSize(fontSize);
  const auto layout = TextLayout::make(joined, options);
  const auto& lines = layout->lines();
  const size_t end = Strings::utf16Length(text);

  size_t last = 0;  // the line holding the text's last character
  while (end > 0 && last + 1 < lines.size() && lines[last + 1].range.location < end) ++last;
  // Without a time the last line may be blank, which measures by other rules.
  bool known = !text.empty() && !line.time.empty() && !lines.empty() && width > 0;
  if (known && last > 0) {
    // Blanks that end the text may stand out past the width when nothing follows.
    const size_t kept = text.find_last_not_of(" \t");
    const size_t inked = kept == std::string::npos ? 0 : Strings::utf16Length(std::string_view(text).substr(0, kept + 1));
    const size_t start = lines[last].range.location;
    const double tail = inked > start ? layout->caretOffset(last, inked) - layout->caretOffset(last, start) : 0;
    known = kept != std::string::npos && lines[last - 1].width + tail > width + kSubReplyLineSlack;
  }
  if (known && last + 1 == lines.size()) {
    line.text = joined;
    line.height = std::ceil(layout->size().height);
    return line;
  }
  if (known && last + 2 == lines.size() && lines[last + 1].range.location == end + 2) {
    // The time alone on the last line: the same line it has under the text.
    line.text = text + "\n" + line.time;
    line.height = std::ceil(layout->size().height);
    return line;
  }
  const double joinedHeight = subReplyLineHeight(joined, fontSize, width);
  if (joinedHeight <= subReplyLineHeight(text, fontSize, width)) {
    line.text = joined;
    line.height = joinedHeight;
    return line;
  }
  line.text = text + "\n" + line.time;
  line.height = subReplyLineHeight(line.text, fontSize, width);
  return line;
}
