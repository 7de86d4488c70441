/*
 * Turns an activity record into the coloured, tappable lines of its row. Each piece is first cut
 * to what the fixed words of its line leave of the budget, then formatted into the sentence, and
 * activityAdd finds it again in the finished text to colour and measure it. The frame functions
 * therefore have to follow the wording of the formats in the line builders. Note actions are built
 * in personalLines, which hands the other types to the group builder. The line counts are worked
 * out separately from the same type ranges, so a change to the lines has to be made there too.
 */
#include "app/friendcircle/screens/ActivitySentences.h"

#include <cmath>

#include "app/focus/data/records/GroupActivityInfo.h"
#include "app/focus/data/records/PersonalActivityInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

namespace ActivitySentences {

namespace {

constexpr double kActivityLineFont = 14;

// Signed, so that a frame longer than the line's allowance gives a negative budget.
int64_t activityLength(const std::string& text) { return static_cast<int64_t>(Strings::utf16Length(text)); }

// Rounded up to a whole point. An empty text is 0 wide, which gives a piece at the start of its
// line x 0.
double activityWidth(const std::string& text) {
  if (text.empty()) return 0;
  const double height = getDefaultFontWithSize(kActivityLineFont)->lineHeight();
  return std::ceil(TextMetrics::width(text, getDefaultFontWithSize(kActivityLineFont), height));
}

struct ActivityPiece {
  std::string text;
  bool present;
  Tap tap;
};

// The line with its present pieces coloured and given hit areas at their first
// occurrence; nothing for an empty line.
void activityAdd(std::vector<Line>& lines, const std::string& text, const std::vector<ActivityPiece>& pieces) {
  if (text.empty()) return;
  Line line{NSAttributedString(text), {}};
  NSMutableAttributedString styled(text);
  for (const ActivityPiece& piece : pieces) {
    if (!piece.present || piece.text.empty()) continue;
    // Searches for the piece as the line shows it, so callers must pass the cut text; a title
    // passed whole would not be found once shortened, and would lose its colour and hit area.
    const size_t at = text.find(piece.text);
    if (at == std::string::npos) continue;
    // The search counts UTF-8 bytes, the attribute range UTF-16 units. In “在小组“…” the group's name
    // starts at byte 12 but at unit 4.
    const size_t start = Strings::byteOffsetToUtf16Index(text, at);
    styled.addAttribute(NSForegroundColorAttributeName, UIColor::colorWithRGB255(0, 153, 255),
                        NSMakeRange(start, Strings::utf16Length(piece.text)));
    line.hits.push_back({piece.tap, activityWidth(text.substr(0, at)), activityWidth(piece.text)});
  }
  line.text = styled;
  lines.push_back(std::move(line));
}

// Types 1 to 4 count only the action text against the budget. The others count the five units of
// the fixed words and quotation marks, leaving the group's name 18 units on a wide phone and 14
// otherwise.
std::string activityGroupFrame(const GroupActivityInfo& info) {
  return info.actionType >= 1 && info.actionType <= 4 ? info.actionStr : std::string("在小组“”");
}

// Types 8 and 9 have the creator's name in the line, so a longer name leaves less for the title.
// For type 9 a name of 4 units makes a frame of 10, leaving 13 of 23.
std::string activityTopicFrame(const GroupActivityInfo& info) {
  switch (info.actionType) {
    case 8: return stringWithFormat("%@%@的话题“”", info.actionStr, info.topicCreaterName);
    case 9: return stringWithFormat("%@的话题“”中", info.topicCreaterName);
    default: return info.actionStr;
  }
}

std::string activityReplyFrame(const GroupActivityInfo& info) {
  return stringWithFormat("%@%@的回复“”", info.actionStr, info.invitationCreaterName);
}

// The blank takes the name's place both in the budget and in the line, so the two agree. Hit areas
// test the name itself, so a blank is never tappable.
std::string activityBlankIfEmpty(const std::string& name) { return name.empty() ? " " : name; }

// The note title, or its text when the title is empty.
std::string activityNoteTitle(const PersonalActivityInfo& info) {
  return info.noteTitle.empty() ? info.noteContent : info.noteTitle;
}

}  // namespace

// Zero or negative when the frame alone fills the line; cut then returns the piece whole.
int64_t budget(const std::string& frame) {
  return (Device::isIphone6OrLater() ? 23 : 19) - activityLength(frame);
}

// The dots come on top of the units kept. With a budget of 18, a piece of 20 units keeps 17, or 16
// with `even`; with a budget of 13 both ways keep 12.
std::string cut(const std::string& piece, int64_t budget, bool even) {
  if (budget <= 0 || activityLength(piece) <= budget) return piece;
  if (even) {
    if (budget <= 2) return "...";
    const int64_t keep = budget % 2 == 1 ? budget - 1 : budget - 2;
    return Strings::prefixUtf16(piece, static_cast<size_t>(keep)) + "...";
  }
  return Strings::prefixUtf16(piece, static_cast<size_t>(budget - 1)) + "...";
}

// Must match what activityGroupActionLines adds: the group line alone for types 1 to 4, a topic
// line as well for 5 to 8, and a reply line for 9.
size_t groupLineCount(const GroupActivityInfo& info) {
  const int64_t type = info.actionType;
  if (type < 1 || type > 9) return 0;
  return type <= 4 ? 1 : type == 9 ? 3 : 2;
}

size_t personalLineCount(const PersonalActivityInfo& info) {
  if (info.actionType == PersonalActivityInfo::kPublishSharedNote) return 1;
  // A negative root id is a reply to the note itself, told in one line. Otherwise the note gets a
  // line of its own above the reply to a person.
  if (info.actionType == PersonalActivityInfo::kNoteReply) return info.noteRootId < 0 ? 1 : 2;
  return groupLineCount(info);
}

std::string groupName(const GroupActivityInfo& info) {
  return cut(info.groupName, budget(activityGroupFrame(info)), false);
}

std::string topicTitle(const GroupActivityInfo& info) {
  return cut(info.topicTitle, budget(activityTopicFrame(info)), false);
}

std::string replyContent(const GroupActivityInfo& info) {
  return cut(info.invitationContent, budget(activityReplyFrame(info)), false);
}

namespace {

// The lines of a group action (types 1 to 9) with the group's name, the topic's title
// and the reply as the row cuts them.
std::vector<Line> activityGroupActionLines(const GroupActivityInfo& info, const std::string& group,
                                           const std::vector<ActivityPiece>& groupPieces, const std::string& title,
                                           const std::string& reply) {
  std::vector<Line> lines;
  const int64_t type = info.actionType;
  // Relies on the callers having ruled out types outside 1 to 9; a type of 0 or less would be
  // taken for a one-line action here.
  if (type <= 4) {
    activityAdd(lines, stringWithFormat("%@“%@”", info.actionStr, group), groupPieces);
    return lines;
  }
  activityAdd(lines, stringWithFormat("在小组“%@”", group), groupPieces);
  // Whether a piece is present is judged by the record's own field, not by the cut text. Types 5
  // to 7 do not format the creator's name into the line, so there the search in activityAdd
  // decides whether it counts.
  const std::vector<ActivityPiece> topicPieces{{info.topicCreaterName, !info.topicCreaterName.empty(), Tap::TopicCreater},
                                               {title, !info.topicTitle.empty(), Tap::Topic}};
  if (type <= 7) activityAdd(lines, stringWithFormat("%@“%@”", info.actionStr, title), topicPieces);
  else if (type == 8)
    activityAdd(lines, stringWithFormat("%@%@的话题“%@”", info.actionStr, info.topicCreaterName, title), topicPieces);
  else activityAdd(lines, stringWithFormat("%@的话题“%@”中", info.topicCreaterName, title), topicPieces);
  if (type == 9) {
    activityAdd(lines, stringWithFormat("%@%@的回复“%@”", info.actionStr, info.invitationCreaterName, reply),
                {{info.invitationCreaterName, !info.invitationCreaterName.empty(), Tap::ReplyCreater},
                 {reply, !info.invitationContent.empty(), Tap::Reply}});
  }
  return lines;
}

}  // namespace

std::vector<Line> groupLines(const GroupActivityInfo& info) {
  const int64_t type = info.actionType;
  if (type < 1 || type > 9) return {};
  const std::string group = groupName(info);
  return activityGroupActionLines(info, group, {{group, !info.groupName.empty(), Tap::Group}}, topicTitle(info),
                                  replyContent(info));
}

// For a reply within a note this is the note's title, or its text, cut to the 17 or 13 units its
// line leaves; for everything else it is the group's name.
std::string personalName(const PersonalActivityInfo& info) {
  if (info.actionType == PersonalActivityInfo::kNoteReply && info.noteRootId >= 0)
    return cut(activityNoteTitle(info), budget("在笔记“”中"), false);
  return cut(info.groupName, budget(activityGroupFrame(info)), false);
}

// The piece between the quotation marks of the person's main line: a note's title, a reply's text
// or a topic's title, depending on the type. Each case measures the frame that personalLines
// formats for it.
std::string personalTitle(const PersonalActivityInfo& info) {
  switch (info.actionType) {
    case PersonalActivityInfo::kPublishSharedNote:
      return cut(info.noteTitle, budget(stringWithFormat("%@“”", info.actionStr)), true);
    case PersonalActivityInfo::kNoteReply:
      if (info.noteRootId < 0)
        return cut(activityNoteTitle(info),
                   budget(stringWithFormat("%@%@的笔记“”", info.actionStr, activityBlankIfEmpty(info.noteCreaterName))),
                   true);
      return cut(info.invitationContent,
                 budget(stringWithFormat("%@%@的回复“”", info.actionStr, activityBlankIfEmpty(info.noteReplyToName))),
                 true);
    default:
      return cut(info.topicTitle, budget(activityTopicFrame(info)), true);
  }
}

std::string personalReplyContent(const PersonalActivityInfo& info) {
  return cut(info.invitationContent, budget(activityReplyFrame(info)), true);
}

std::vector<Line> personalLines(const PersonalActivityInfo& info) {
  std::vector<Line> lines;
  const int64_t type = info.actionType;
  if (type < 1 || type > 11) return lines;
  const bool noteLine = type >= 10;
  const std::string name = personalName(info);
  const std::vector<ActivityPiece> namePieces{
      {name, noteLine ? !info.noteTitle.empty() : !info.groupName.empty(), Tap::Group}};
  const std::string title = personalTitle(info);
  if (type == PersonalActivityInfo::kPublishSharedNote) {
    activityAdd(lines, stringWithFormat("%@“%@”", info.actionStr, title),
                {{info.noteCreaterName, !info.noteCreaterName.empty(), Tap::TopicCreater},
                 {title, !info.noteTitle.empty(), Tap::Topic}});
    return lines;
  }
  // Note lines reuse the group taps: Group is the note named in the first line, TopicCreater the
  // note's owner or the person replied to, Topic the note or the reply. Whoever handles a tap
  // needs the action type to tell them apart.
  if (type == PersonalActivityInfo::kNoteReply) {
    if (info.noteRootId < 0) {
      const std::string owner = activityBlankIfEmpty(info.noteCreaterName);
      activityAdd(lines, stringWithFormat("%@%@的笔记“%@”", info.actionStr, owner, title),
                  {{info.noteCreaterName, !info.noteCreaterName.empty(), Tap::TopicCreater},
                   {title, !activityNoteTitle(info).empty(), Tap::Topic}});
      return lines;
    }
    activityAdd(lines, stringWithFormat("在笔记“%@”中", name), namePieces);
    const std::string to = activityBlankIfEmpty(info.noteReplyToName);
    activityAdd(lines, stringWithFormat("%@%@的回复“%@”", info.actionStr, to, title),
                {{info.noteReplyToName, !info.noteReplyToName.empty(), Tap::TopicCreater},
                 {title, !info.invitationContent.empty(), Tap::Topic}});
    return lines;
  }
  // The remaining types share the group layout, but with title and reply cut the `even` way.
  return activityGroupActionLines(info, name, namePieces, title, personalReplyContent(info));
}

}  // namespace ActivitySentences
