#pragma once

#include <string>

class ReplyInfo;

// The line a reply row shows for one of its sub-replies: "name: text  time" or
// "name回复other: text  time", the time on a line of its own when it does not fit
// on the text's last line, and the height that takes in the default font of a size
// within a width. The group topic's and the note's reply rows both measure and fill
// their sub-replies with it.
struct SubReplyLine {
  std::string text;    // as shown
  std::string time;    // the time as it stands in `text`
  double height = 0;   // rounded up

  // `content` is the sub-reply's text as the row shows it.
  static SubReplyLine make(const ReplyInfo& sub, const std::string& content, double fontSize, double width);
};
