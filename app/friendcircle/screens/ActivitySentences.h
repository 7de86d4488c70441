#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/NSAttributedString.h"

class GroupActivityInfo;
class PersonalActivityInfo;

// The sentence lines of the activity rows: for each action type the lines of the
// row, their pieces cut to the line's budget (23 UTF-16 units on a wide phone, 19
// otherwise, less the line's frame text; cuts fall on code points), the tappable
// pieces coloured, with their hit areas in points at the 14-point app font.
namespace ActivitySentences {

// What a hit area opens.
enum class Tap { Actor, Group, TopicCreater, Topic, ReplyCreater, Reply };

struct Hit {
  Tap tap;
  double x = 0, width = 0;
};

struct Line {
  NSAttributedString text;
  std::vector<Hit> hits;
};

// The character budget of a line with its frame text.
int64_t budget(const std::string& frame);
// A piece cut to a budget: whole when it fits or the budget is 0 or less; else its
// first budget − 1 units and "..." (`even`: budget − 1 when odd, budget − 2 when
// even; 1 and 2 leave "..." alone).
std::string cut(const std::string& piece, int64_t budget, bool even);

// The lines of a friend's group action (types 1 to 9; none for any other).
std::vector<Line> groupLines(const GroupActivityInfo& info);
// The lines of a person's action (types 1 to 11).
std::vector<Line> personalLines(const PersonalActivityInfo& info);
// How many lines those give, without building them (every line's text has its
// quotation marks, so none is empty): the row heights need only this.
size_t groupLineCount(const GroupActivityInfo& info);
size_t personalLineCount(const PersonalActivityInfo& info);
// The cut pieces, as the lines show them.
std::string groupName(const GroupActivityInfo& info);
std::string topicTitle(const GroupActivityInfo& info);
std::string replyContent(const GroupActivityInfo& info);
std::string personalName(const PersonalActivityInfo& info);
std::string personalTitle(const PersonalActivityInfo& info);
std::string personalReplyContent(const PersonalActivityInfo& info);

}  // namespace ActivitySentences
