// The friend-activity row's measurements: the four areas' frames, shared by the
// class height and the row's own layout.
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "app/focus/screens/CountView.h"
#include "app/focus/screens/FriendActivityListCell.h"
#include "app/focus/data/records/FriendActivityViewModel.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/resource/data/records/PetalInfo.h"
#include "app/widgets/forwarded/TransmitInfoView.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"

namespace {

// Font sizes of the phone size: a on the large phone, b elsewhere.
struct FriendRowMetrics {
  bool large;
  double size(double a, double b) const { return large ? a : b; }
  static FriendRowMetrics current() { return {Device::isIphone6plus()}; }
};

// The platform's plain one-line measure in the app font, not rounded.
CGSize friendRowLineSize(const std::string& text, double fontSize) {
  return sizeWithAttributes(text, NSAttributes{{NSFontAttributeName, getDefaultFontWithSize(fontSize)}});
}

double friendRowHeight(const std::string& text, double fontSize, double width) {
  return BaseApi::getStringHeight(text, fontSize, false, width);
}

// The heights of one, three and five lines ("s", "s\ns\ns", ...) in a font at a
// width: the caps of the text block, the same for every row of a list, so they are
// measured once per font, size and width (the app font can change while running).
struct FriendRowLineCaps {
  // The overflow tests compare against one; three and five are the heights that longer text is cut
  // down to.
  double one = 0, three = 0, five = 0;
};

// Looks for an entry with the same font name, size and width, and measures only on a miss. The
// caps come back by value, so a later eviction can't change what a caller holds.
FriendRowLineCaps friendRowLineCaps(double fontSize, double width) {
  struct Entry {
    std::string font;
    double size, width;
    FriendRowLineCaps caps;
  };
  static std::mutex mutex;
  static std::vector<Entry> entries;
  const std::string font = getDefaultFontWithSize(fontSize)->fontName();
  // The lock also covers the measuring below, so a second thread wanting the same caps waits and
  // then finds the entry instead of adding a duplicate.
  std::lock_guard lock(mutex);
  for (const Entry& entry : entries)
    if (entry.size == fontSize && entry.width == width && entry.font == font) return entry.caps;
  const FriendRowLineCaps caps{friendRowHeight("s", fontSize, width), friendRowHeight("s\ns\ns", fontSize, width),
                               friendRowHeight("s\ns\ns\ns\ns", fontSize, width)};
  // At 16 entries the one added first goes, even if it was just used. This bounds the linear
  // search above.
  if (entries.size() >= 16) entries.erase(entries.begin());
  entries.push_back({font, fontSize, width, caps});
  return caps;
}

double friendRowWidth(const std::string& text, double fontSize, double height) {
  return TextMetrics::width(text, getDefaultFontWithSize(fontSize), height);
}

// A missing image counts as zero size, so the frame arithmetic still works without it.
CGSize friendRowImageSize(const char* name) {
  auto image = UIImage::imageNamed(name);
  return image ? image->size() : CGSizeZero;
}

size_t friendRowPictureCount(const FriendActivityViewModel& info) {
  return info.pictures.is_array() ? info.pictures.size() : 0;
}

bool friendRowHasCardText(const FriendActivityViewModel& info) { return !info.transmitInfo.empty(); }

double friendRowCardHeight(const FriendActivityViewModel& info, double width) {
  return info.transmitInfo.empty() ? 0 : TransmitInfoView::contentViewMiniHeightWithQuote(info.transmitInfo, width);
}

std::string friendRowReadText(const FriendActivityViewModel& info) {
  return stringWithFormat("阅读:%td", static_cast<long>(info.readCount));
}

}  // namespace

// Trims each line and drops the blank ones, so " a \n\n b" becomes "a\nb" and text made only of
// whitespace becomes empty. Measuring this form keeps blank lines from using up the line caps.
std::string FriendActivityListCell::displayText(const std::string& text) {
  std::string out;
  size_t start = 0;
  // The test is <= so that the segment after the last newline is visited too. That segment sets
  // start to size() + 1, which ends the loop, also for empty text.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = Strings::trimWhitespaceAndNewlines(text.substr(start, end - start));
    if (!line.empty()) {
      if (!out.empty()) out += '\n';
      out += line;
    }
    start = end + 1;
  }
  return out;
}

// Compares the two years as formatted text: a stamp from the current year shows month, day and
// time, any other shows the full date without a time. The clock's seconds are multiplied by 1000
// to match the stamp's milliseconds.
std::string FriendActivityListCell::getTimeByTimeForm(double milliseconds) {
  const Json stamp = milliseconds;
  const std::string year = BaseApi::getDateTimeWithTimeStr(stamp, "yyyy");
  const std::string thisYear = BaseApi::getDateTimeWithTimeStr(Json(Clock::nowSeconds() * 1000), "yyyy");
  return BaseApi::getDateTimeWithTimeStr(stamp, year == thisYear ? "MM-dd HH:mm" : "yyyy-MM-dd");
}

// Builds the address of a scaled picture from the rw and rh values carried in the url. The target
// is twice fitSize in screen pixels: with rw 800, rh 400, a 100 x 100 fit and scale 2, s is
// min(400/800, 400/400) = 0.5 and the segment is "/400_200f/".
std::string FriendActivityListCell::getLitUrlWithUrl(const std::string& url, CGSize fitSize) {
  const double rw = Strings::doubleValue(BaseApi::getKeyValueWithKey("rw", url));
  const double rh = Strings::doubleValue(BaseApi::getKeyValueWithKey("rh", url));
  const double scale = UIScreen::mainScreen().scale();
  double s = 0;
  // The smaller ratio keeps both sides within the target. With one side known, that side alone
  // sets the scale and the other is written as 0.
  if (rw > 0 && rh > 0) {
    s = std::min(2 * fitSize.width * scale / rw, 2 * fitSize.height * scale / rh);
  } else if (rw > 0) {
    s = 2 * fitSize.width * scale / rw;
  } else if (rh > 0) {
    s = 2 * fitSize.height * scale / rh;
  }
  const std::string segment =
      stringWithFormat("/%d_%df/", static_cast<int>(std::trunc(rw * s)), static_cast<int>(std::trunc(rh * s)));
  // An address without "/origin/" comes back unchanged.
  return Strings::replaceAll(url, "/origin/", segment);
}

// Name and petals are laid out from the left, the upper text from the right, and the upper text
// gives way when they would meet. The frames come in a fixed order, and those of elements whose
// flag is off are still included, so receivers must index by position.
void FriendActivityListCell::rectForAvatarArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock,
                                               double W) {
  const FriendRowMetrics m = FriendRowMetrics::current();
  const double nameSize = m.size(15, 14);
  const double nh = friendRowLineSize(info.name, nameSize).height;
  const double nw = friendRowWidth(info.name, nameSize, nh);
  const double stars = info.petalInfo ? std::ceil(info.petalInfo->starCount) : 0;
  // Each started star takes 15.6 points: a count of 2.5 rounds up to 3, giving 15.6 * 3 + 31 =
  // 77.8.
  const double petalW = 15.6 * stars + 31;
  const CGSize arrow = friendRowImageSize(kArrowImage);
  const double uh = friendRowLineSize(info.upper, nameSize).height;
  const double uw0 = friendRowWidth(info.upper, nameSize, uh);
  const bool note = !info.isTopic;
  // Everything in the line except the upper text. With W 320, nw 50, petalW 77.8, a friend's note
  // and an arrow 8 wide, reserve is 212.8, leaving 107.2. Text that wide starts at x 192.8,
  // exactly 5 points after the petals. Changing a frame offset below means changing this sum too.
  const double reserve = 60 + nw + petalW + 5 + (info.isMyFriend ? 0 : 42) + (info.isTopic ? 29 : 0) + 10 +
                         (note ? arrow.width + 2 : 0);
  const double uw = std::min(W - reserve, uw0);
  const double ux = W - 10 - uw - (note ? arrow.width + 2 : 0);
  frameBlock({CGRectMake(10, 0, 40, 40), CGRectMake(60, (20 - nh) / 2, nw, nh), CGRectMake(60 + nw, -5.5, petalW, 31),
              CGRectMake(ux - 31, 2, 29, 16), CGRectMake(ux, (20 - uh) / 2, uw, uh),
              CGRectMake(W - 10 - arrow.width, (20 - arrow.height) / 2, arrow.width, arrow.height),
              CGRectMake(60 + nw + petalW + 5, 3, 32, 14), CGRectMake(W - 42, 3, 29, 16)},
             40);
}

// Stacks title, content, picture strip and card, and reports the height up to the last one
// present. The 70 points taken from W are the 60 on the left and a margin of 10 on the right.
void FriendActivityListCell::rectForTextArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock,
                                             double W) {
  const FriendRowMetrics m = FriendRowMetrics::current();
  const double tw = W - 70;
  const double titleSize = m.size(17, 16);
  const double contentSize = m.size(16, 15);
  const std::string title = displayText(info.title);
  const std::string content = displayText(info.content);

  const FriendRowLineCaps titleCaps = friendRowLineCaps(titleSize, tw);
  double T = friendRowHeight(title, titleSize, tw);
  // Half a line of slack separates two lines from three without relying on exact multiples of the
  // line height.
  if (T > 2.5 * titleCaps.one) T = titleCaps.three;

  const size_t k = friendRowPictureCount(info);
  const double Hc = friendRowCardHeight(info, tw);
  const bool card = friendRowHasCardText(info) && Hc > 0;
  const FriendRowLineCaps contentCaps = friendRowLineCaps(contentSize, tw);
  double C = friendRowHeight(content, contentSize, tw);
  // Pictures or a card leave the content three lines, otherwise it gets five. With 18-point lines,
  // a four-line text of 72 stays whole on its own (limit 81) but is cut to three lines beside
  // pictures (limit 45).
  if (k > 0 || card) {
    if (C > 2.5 * contentCaps.one) C = contentCaps.three;
  } else if (C > 4.5 * contentCaps.one) {
    C = contentCaps.five;
  }

  const double tF = title.empty() ? 0 : 1;
  const double cF = content.empty() ? 0 : 1;
  const double both = !info.title.empty() && !info.content.empty() ? 1 : 0;
  const double none = info.title.empty() && info.content.empty() ? 1 : 0;
  // P is the top of the pictures and Q the top of the card, each including a 7-point gap above it.
  // With T 20, C 36 and both texts present, P is 70; pictures add 76 + 7, making Q 153.
  const double P = T + 7 * tF + C + 7 * none + 7 * cF;
  const double Q = P + (k > 0 ? 83 : 0);
  // Without a card nothing follows the last gap, so it is taken off again: 146 in the example
  // above, or 63 without pictures.
  const double hT = card ? Q + Hc : Q - 7;
  // At most three pictures get a frame, 78 points apart and so 2 points between them; missing ones
  // get a zero frame. Their y of 0 is relative to the strip, whose own frame starts at P.
  const auto thumb = [&](size_t i, double x) { return k > i ? CGRectMake(x, 0, 76, 76) : CGRectZero; };
  frameBlock({CGRectMake(60, 0, tw, T), CGRectMake(60, T + 7 * tF - 2 * both, tw, C),
              CGRectMake(0, P, W, k > 0 ? 76 : 0), thumb(0, 60), thumb(1, 138), thumb(2, 216),
              CGRectMake(60, Q, tw, Hc)},
             hT);
}

// The name with its colon and the reply share one line, whose height is the area's height. At W
// 320 with a name 60 wide, the reply starts at 62 and is 186 wide, ending 2 points short of the
// 250 available.
void FriendActivityListCell::rectForReplyArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock,
                                              double W) {
  const FriendRowMetrics m = FriendRowMetrics::current();
  const CGSize name = friendRowLineSize(info.replyPersonName + ":", m.size(13, 12));
  const double rw = W - 70;
  frameBlock({CGRectMake(0, 0, name.width, name.height),
              CGRectMake(name.width + 2, 0, rw - name.width - 4, name.height)},
             name.height);
}

// The icon's height sets the height of the area, and the texts are centred on it. Time and read
// count run from the left with 15-point gaps; the reply and praise counts are placed back from the
// right edge, so a wider reply count pushes praise to the left.
void FriendActivityListCell::rectForCountArea(const FriendActivityViewModel& info, const FrameBlock& frameBlock,
                                              double W) {
  const FriendRowMetrics m = FriendRowMetrics::current();
  const CGSize icon = friendRowImageSize(kTransmitImage);
  const double ih = icon.height;
  const std::string tt = getTimeByTimeForm(info.updateTime);
  const double th = friendRowLineSize(tt, m.size(13, 12)).height;
  const double twt = friendRowWidth(tt, m.size(12, 11), th);
  const CGSize read = friendRowLineSize(friendRowReadText(info), m.size(13, 12));
  const double countSize = m.size(12, 11);
  const double wR = CountView::widthForCountViewWithImageWidth(icon.width, info.replyCount, countSize);
  const double wP = CountView::widthForCountViewWithImageWidth(icon.width, info.praiseCount, countSize);
  frameBlock({CGRectMake(60, (ih - th) / 2, twt, th), CGRectMake(75 + twt, (ih - read.height) / 2, read.width, read.height),
              CGRectMake(twt + read.width + 90, 0, 30, ih), CGRectMake(W - 20 - wR - wP, 0, wP, ih),
              CGRectMake(W - 10 - wR, 0, wR, ih)},
             ih);
}

// Sums the heights that the area methods report, so the row's height follows the same rules as its
// layout. The lambdas may capture the local height by reference because each area method calls its
// block before returning.
double FriendActivityListCell::heightForCellWithInfo(const FriendActivityViewModel& info, double cellWidth) {
  // The avatar area is not measured here; 35 stands in for it, so a change to that area's layout
  // has to be carried over by hand.
  double height = 35;
  rectForTextArea(info, [&](const std::vector<CGRect>&, double h) { height += h + 9; }, cellWidth);
  const bool reply = !info.replyId.empty();
  if (reply) rectForReplyArea(info, [&](const std::vector<CGRect>&, double h) { height += h + 7; }, cellWidth);
  const bool media = friendRowPictureCount(info) > 0 || friendRowHasCardText(info);
  // With a text height of 63, no reply or media and an icon 14 high, the row is 35 + 72 + 21 + 10
  // = 138.
  rectForCountArea(info, [&](const std::vector<CGRect>&, double h) { height += h + (reply ? 7 : media ? 10 : 7); },
                   cellWidth);
  return height + 10;
}
