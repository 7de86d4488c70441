/*
 * Lays out and fills the row of a shared note or topic. `layout` computes all frames and the row
 * height from the record and a width; `heigthForCellWithInfo` returns just that height, and
 * `configureCell` applies the same frames through `place` before it sets texts and pictures. Both
 * must therefore be given the same width, or the content will not fit the row. `create` constructs
 * the views first and then wires the taps, which go out through assignable blocks or the delegate.
 * Pictures load through `requests_`, which is cancelled when the cell is reused.
 */
#include "app/friendcircle/screens/ShareNoteCell.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>

#include "app/focus/screens/CountView.h"
#include "app/focus/screens/FocusImageRequests.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/screens/widgets/GroupPictures.h"
#include "app/notes/screens/NoteTool.h"
#include "app/petal/screens/PetalStarView.h"
#include "app/petal/data/records/FlowerConfigInfo.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSAttributedString.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITapGestureRecognizer.h"

namespace {

const UIColor kShareNoteBlue = UIColor::colorWithRGB255(0, 102, 204);

// The first value applies to the 6 Plus class of device, the second to the others; the pairs in
// `layout` follow the same order.
double shareNoteSize(double large, double other) { return Device::isIphone6plus() ? large : other; }

// Created without a frame; `place` gives each label its position once a record is known.
std::shared_ptr<UILabel> shareNoteLabel(double large, double other, const UIColor& color) {
  auto label = std::make_shared<UILabel>(CGRectZero);
  label->setFont(getDefaultFontWithSize(shareNoteSize(large, other)));
  label->setTextColor(color);
  label->setBackgroundColor(UIColor::clearColor());
  return label;
}

// The size of a picture of the bundle, looked up once per name (every row asks
// the same four).
CGSize shareNoteImageSize(const char* name) {
  static std::mutex mutex;
  static std::vector<std::pair<std::string, CGSize>> sizes;
  // Held during the lookup as well, so two threads asking for a new name do not both add it.
  std::lock_guard lock(mutex);
  for (const auto& [known, size] : sizes)
    if (known == name) return size;
  auto image = UIImage::imageNamed(name);
  const CGSize size = image ? image->size() : CGSizeZero;
  // A picture that could not be found is stored with size zero, so it takes no room and is not
  // looked up again.
  sizes.emplace_back(name, size);
  return size;
}

// The height of one line of a size ("string"), and of n lines ("s\ns…") at a
// width: the same for every row of a list, so they are measured once per font,
// size, line count and width (the app font can change while running).
double shareNoteLines(double fontSize, int lines, double width) {
  struct Entry {
    std::string font;
    double size, width;
    int lines;
    double height;
  };
  static std::mutex mutex;
  static std::vector<Entry> entries;
  // The font name is part of the key, so after a change of app font the old heights no longer
  // match and new ones are measured.
  const std::string font = getDefaultFontWithSize(fontSize)->fontName();
  std::lock_guard lock(mutex);
  for (const Entry& entry : entries)
    if (entry.size == fontSize && entry.width == width && entry.lines == lines && entry.font == font) return entry.height;
  // 0 lines measures the word "string", 1 measures "s", and 3 measures "s\ns\ns".
  std::string text = lines == 0 ? "string" : "s";
  for (int i = 1; i < lines; ++i) text += "\ns";
  const double height = ShareNoteCell::getStringHeight(text, fontSize, false, width);
  // Keeps at most 64 entries by dropping the oldest, since widths and fonts can vary over a long
  // run.
  if (entries.size() >= 64) entries.erase(entries.begin());
  entries.push_back({font, fontSize, width, lines, height});
  return height;
}
// The width of 10000 keeps the sample word from wrapping, so the result is the height of a single
// line.
double shareNoteLine(double fontSize) { return shareNoteLines(fontSize, 0, 10000); }

// At most three pictures are shown: 5 give 3, and a value that is not an array gives 0. `layout`
// makes exactly this many thumbnail frames, which keeps the indexing in `configureCell` inside the
// array.
size_t shareNotePictureCount(const ShareNoteInfo& info) {
  return info.imgs.is_array() ? std::min<size_t>(info.imgs.size(), 3) : 0;
}

}  // namespace

double ShareNoteCell::getStringHeight(const std::string& text, double fontSize, bool, double viewWidth) {
  // Empty text takes no height at all rather than that of a blank line.
  if (text.empty()) return 0;
  // Rounded up, because a frame a fraction of a point too small can lose the last line. The
  // unnamed bool parameter has no effect.
  return std::ceil(BaseApi::getStringHeight(text, fontSize, false, viewWidth));
}

double ShareNoteCell::getStringWidth(const std::string& text, double fontSize, bool, double viewHeight) {
  if (text.empty()) return 0;
  return std::ceil(TextMetrics::width(text, getDefaultFontWithSize(fontSize), viewHeight));
}

std::string ShareNoteCell::FormattingNumber(int64_t number) { return CountView::FormattingNumber(number); }

std::string ShareNoteCell::getStirngWithString(const std::string& text) { return NoteTool::getStirngWithString(text); }

std::string ShareNoteCell::thumbnailAddress(const std::string& url) {
  // Fits the picture to the thumbnail's width and leaves the height unbounded. If no sized address
  // comes back, the original one is used.
  const Json sized = NoteTool::sdImageDictionaryWithFitSize(CGSizeMake(kThumbnailSide, DBL_MAX), CGSizeZero, url);
  return DictionaryValues::optionalText(sized, NoteTool::kSDImageKey).value_or(url);
}

// Works from top to bottom with `y` as the bottom edge reached so far; each block adds its gap and
// height, then places itself at `y` minus its height. It must measure the same strings that
// `configureCell` shows, so a change to a text or font size in one place has to be made in the
// other too.
ShareNoteCell::Frames ShareNoteCell::layout(ShareNoteInfo& info, double W) {
  const bool large = Device::isIphone6plus();
  const auto s = [large](double a, double b) { return large ? a : b; };
  // L is the left edge of the text column, V its width, R the outer margin and G the gap between
  // blocks. On the smaller layout with W 320 the column runs from 55 for 255 points and leaves 10
  // on the right.
  const double L = s(65, 55), V = large ? W - 80 : W - 65, R = s(15, 10), G = s(10, 5);
  Frames f;

  // A. The header row.
  f.header = CGRectMake(R, s(20, 15), 40, 40);
  const double nameSize = s(15, 14);
  const double hn = shareNoteLine(nameSize);
  const double T = s(20, 15);
  double y = T + hn;
  // A long name is cut at 70 points to leave room for the stars and the notebook.
  const double nameW = std::min(getStringWidth(info.createrName, nameSize, false, hn), 70.0);
  f.name = CGRectMake(L, T, nameW, hn);
  const double stars = info.petalInfo ? info.petalInfo->starCount : 0;
  // Each star adds 15.6 points to a base of 31, so two stars give 62.2. The top is shifted so that
  // the 31-point view is centred on the name's line.
  f.petal = CGRectMake(L + nameW, T - (31 - hn) / 2, stars * 15.6 + 31, 31);
  const CGSize icon = shareNoteImageSize(info.isTopic ? kTopicIcon : kNoteIcon);
  const CGSize arrow = shareNoteImageSize(kArrowImage);
  const double nb = getStringWidth(info.notebookName, nameSize, false, hn);
  const double wanted = nb + icon.width + 2;
  // What the name, stars, margin and arrow leave over. With W 320, a 40-point name, no stars and
  // an arrow 8 wide on the smaller layout, that is 320 - 105 - 46.6 - 10 - 8 = 150.4.
  const double free = W - (L + nameW + s(13, 10)) - (info.myStarCount * 15.6 + 31 + 15.6) - R - arrow.width;
  const double U = std::min(wanted, free);
  // Shown only when some width is left for text after the icon and its 2-point gap; this also
  // keeps the label's width positive.
  f.notebookShown = !info.notebookName.empty() && U > icon.width + 2;
  if (f.notebookShown) {
    f.notebook = CGRectMake(W - U - R - arrow.width, T, U, hn);
    // The icon and label frames are relative to the notebook view, whereas the arrow's is relative
    // to the cell.
    f.notebookIcon = CGRectMake(0, (hn - icon.height) / 2, icon.width, icon.height);
    f.notebookLabel = CGRectMake(icon.width + 2, 0, U - icon.width - 2, hn);
    f.arrow = CGRectMake(W - arrow.width - R, T + (hn - arrow.height) / 2, arrow.width, arrow.height);
  }

  // B. The text block.
  const std::string t = getStirngWithString(info.title);
  const double titleSize = s(17, 16);
  if (!t.empty()) {
    const double u = shareNoteLine(titleSize);
    // The measured height is compared with one line to pick a block of one, two or three lines.
    // With a line of 20, a height of 40 gives two lines and 100 gives three, so longer titles are
    // limited to three.
    const double w = getStringHeight(t, titleSize, false, V);
    double H;
    if (w > 0.8 * u && w < 1.5 * u) H = u;
    else if (w > 1.5 * u && w < 2.5 * u) H = shareNoteLines(titleSize, 2, V);
    else H = shareNoteLines(titleSize, 3, V);
    y += H + G;
    f.title = CGRectMake(L, y - H, V, H);
  }
  const std::string c = getStirngWithString(info.content);
  const double contentSize = s(16, 15);
  if (!c.empty()) {
    const double k = shareNoteLine(contentSize);
    double A = getStringHeight(c, contentSize, false, V);
    // Under a title the content is limited to five lines, and without one to six. With a line of
    // 18 and a title, a height of 108 exceeds 81 and is replaced by the height of five lines. The
    // limited block also includes one extra G.
    if (!t.empty() && A > 4.5 * k) A = shareNoteLines(contentSize, 5, V) + G;
    else if (t.empty() && A > 5.5 * k) A = shareNoteLines(contentSize, 6, V) + G;
    y += A + G;
    f.content = CGRectMake(L, y - A, V, A);
  }
  const size_t n = shareNotePictureCount(info);
  const double step = s(84, 79);
  if (n > 0) {
    // The step contains both the thumbnail and its gap, so the same distance separates the strip
    // from the text above it and the pictures from each other.
    y += step;
    // The last picture needs no gap after it: three pictures on the smaller layout take 2 × 79
    // points plus one side.
    f.pictures = CGRectMake(L, y - kThumbnailSide, step * static_cast<double>(n - 1) + kThumbnailSide, kThumbnailSide);
    for (size_t i = 0; i < n; ++i)
      f.thumbnails.push_back(CGRectMake(step * static_cast<double>(i), 0, kThumbnailSide, kThumbnailSide));
  }
  const std::string quote = info.quoteInfo();
  // An empty quote, or one whose card has no height, leaves the card hidden and adds no gap.
  const double Q = quote.empty() ? 0 : TransmitInfoView::contentViewMiniHeightWithQuote(quote, V);
  if (Q != 0) {
    y += G + Q;
    f.card = CGRectMake(L, y - Q, V, Q);
    f.cardShown = true;
  }
  // The bottom of the avatar: 15 + 40 = 55, or 20 + 40 = 60 on the large layout. A note with
  // little or no text would otherwise pull the action row up beside the picture.
  y = std::max(y, s(60, 55));

  // C. The action row.
  const double E = y + s(30, 25) - 20;
  const double countSize = s(13, 12);
  const double hs = shareNoteLine(countSize);
  const double Ey = E + (20 - hs) / 2;
  const double timeW = getStringWidth(NoteTool::getTimeByTimeForm(info.updateTime), countSize, false, hs);
  f.time = CGRectMake(L, Ey, timeW, hs);
  // Must match the format used in `configureCell`, or the label is cut off or leaves a gap before
  // the delete button.
  const double readW = getStringWidth(stringWithFormat("阅读:%td", static_cast<long>(info.readCount)), countSize, false, hs);
  f.read = CGRectMake(L + timeW + 10, Ey, readW, hs);
  f.remove = CGRectMake(f.read.origin.x + readW + 5, Ey, 30, hs);
  const double rw = getStringWidth(FormattingNumber(info.replyCount), countSize, false, 20);
  const double pw = getStringWidth(FormattingNumber(info.praiseCount), countSize, false, 20);
  // This side is placed from the right edge inwards, so longer counts push the buttons left. With
  // W 320, G 5 and counts 7 and 14 wide, the reply label starts at 308, its button at 286, the
  // praise label at 267 and its button at 245.
  f.replyLabel = CGRectMake(W - G - rw, E, rw, 20);
  f.replyButton = CGRectMake(W - G - rw - 2 - 20, E, 20, 20);
  f.praiseLabel = CGRectMake(W - G - rw - 2 - 20 - G - pw, E, pw, 20);
  f.praiseButton = CGRectMake(f.praiseLabel.origin.x - 2 - 20, E, 20, 20);

  // E. The height: the action row's top, its 20 points, the bottom margin and the praise picture.
  f.height = E + 20 + s(20, 15) - 20 + shareNoteImageSize(kPraisedImage).height;
  return f;
}

// Does the full layout and keeps only the height, so row heights cannot drift from the frames. The
// last parameter is not used.
double ShareNoteCell::heigthForCellWithInfo(ShareNoteInfo& info, double cellWidth, int64_t) {
  return layout(info, cellWidth).height;
}

std::shared_ptr<ShareNoteCell> ShareNoteCell::create(const std::string& reuseIdentifier) {
  auto cell = std::make_shared<ShareNoteCell>(reuseIdentifier);
  // Cannot be part of the constructor: the handlers need a weak pointer to the cell, which is
  // available only once make_shared has returned.
  cell->wireTaps();
  return cell;
}

ShareNoteCell::ShareNoteCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier), requests_(std::make_unique<FocusImageRequests>()) {
  setup();
}

// Defined here, where FocusImageRequests is a complete type, as the unique_ptr needs that to
// delete it.
ShareNoteCell::~ShareNoteCell() = default;

void ShareNoteCell::setup() {
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  headerView_ = std::make_shared<UIImageView>(CGRectZero);
  headerView_->layer().setCornerRadius(4);
  headerView_->setClipsToBounds(true);
  nameLabel_ = shareNoteLabel(15, 14, kShareNoteBlue);
  notebookView_ = std::make_shared<UIView>(CGRectZero);
  notebookLabel_ = shareNoteLabel(15, 14, UIColor::colorWithRGB255(174, 174, 174));
  notebookIcon_ = std::make_shared<UIImageView>(CGRectZero);
  notebookView_->addSubview(notebookLabel_);
  notebookView_->addSubview(notebookIcon_);
  titleLabel_ = shareNoteLabel(17, 16, UIColor::blackColor());
  // Zero means no line limit of the label's own; the frame from `layout` decides how much text is
  // visible.
  titleLabel_->setNumberOfLines(0);
  contentLabel_ = shareNoteLabel(16, 15, UIColor::colorWithRGB255(51, 51, 51));
  contentLabel_->setNumberOfLines(0);
  picturesView_ = std::make_shared<UIView>(CGRectZero);
  updatetimeLab_ = shareNoteLabel(13, 12, UIColor::colorWithRGB255(174, 174, 174));
  readCountLab_ = shareNoteLabel(13, 12, kShareNoteBlue);
  deleteBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  deleteBtn_->setTitle(std::string("删除"), UIControlStateNormal);
  deleteBtn_->setTitleColor(kShareNoteBlue, UIControlStateNormal);
  deleteBtn_->titleLabel()->setFont(getDefaultFontWithSize(shareNoteSize(13, 12)));
  praiseBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  praiseLabel_ = shareNoteLabel(13, 12, UIColor::colorWithRGB255(179, 179, 179));
  replyBtn_ = UIButton::buttonWithType(UIButtonTypeCustom);
  replyBtn_->setImage(UIImage::imageNamed(kCommentImage), UIControlStateNormal);
  replyLabel_ = shareNoteLabel(13, 12, UIColor::colorWithRGB255(174, 174, 174));
  ztView_ = TransmitInfoView::create(CGRectZero);
  // Stays hidden until a record with a quote is shown.
  ztView_->setHidden(true);
  indicateImageView_ = std::make_shared<UIImageView>(CGRectZero);
  indicateImageView_->setImage(UIImage::imageNamed(kArrowImage));
  psView_ = std::make_shared<PetalStarView>(CGRectZero);
  psView_->setHidden(true);
  // The picture strip is missing from this list because `configureCell` adds it anew for each
  // record.
  for (UIView* view : std::initializer_list<UIView*>{
           headerView_.get(), nameLabel_.get(), notebookView_.get(), titleLabel_.get(), contentLabel_.get(),
           updatetimeLab_.get(), readCountLab_.get(), deleteBtn_.get(), praiseBtn_.get(), praiseLabel_.get(),
           replyBtn_.get(), replyLabel_.get(), ztView_.get(), indicateImageView_.get(), psView_.get()})
    contentView().addSubview(view->sharedView());
}

void ShareNoteCell::wireTaps() {
  std::weak_ptr<ShareNoteCell> weak = std::static_pointer_cast<ShareNoteCell>(sharedView());
  const auto onTap = [](UIView& view, std::function<void()> action) {
    // Image views and labels ignore touches by default, so the gesture would not fire without
    // this.
    view.setUserInteractionEnabled(true);
    view.addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>([action = std::move(action)](UIGestureRecognizer&) { action(); }));
  };
  // Takes a pointer to the member, not its present value, so a block assigned after creation, or
  // replaced later, is the one that runs. An unset block makes the tap do nothing. The weak
  // pointer keeps the cell's own views from holding it alive.
  const auto block = [weak](std::function<void()> ShareNoteCell::*member) {
    return [weak, member] {
      auto cell = weak.lock();
      if (cell && (cell.get()->*member)) (cell.get()->*member)();
    };
  };
  onTap(*headerView_, block(&ShareNoteCell::ownerBtnActionBlock));
  // Picture and name lead to the same action, as do the notebook and its arrow below.
  onTap(*nameLabel_, block(&ShareNoteCell::ownerBtnActionBlock));
  onTap(*notebookView_, block(&ShareNoteCell::notebooknameBtnActionBlock));
  onTap(*indicateImageView_, block(&ShareNoteCell::notebooknameBtnActionBlock));
  praiseBtn_->addTarget([run = block(&ShareNoteCell::praiseBtnActionBlock)](UIControl&, UIEvent*) { run(); },
                        UIControlEventTouchUpInside);
  replyBtn_->addTarget([run = block(&ShareNoteCell::replyBtnActionBlock)](UIControl&, UIEvent*) { run(); },
                       UIControlEventTouchUpInside);
  // The note is looked up at the time of the tap, so a recycled cell reports the note it shows
  // now.
  onTap(*readCountLab_, [weak] {
    auto cell = weak.lock();
    if (!cell || !cell->shareNoteInfo_) return;
    if (auto delegate = cell->delegate_.lock())
      delegate->didSelectedReadCountWithNoteCid(cell->shareNoteInfo_->cid, cell->shareNoteInfo_->createrId);
  });
  deleteBtn_->addTarget([weak](UIControl&, UIEvent*) {
    auto cell = weak.lock();
    if (!cell || !cell->shareNoteInfo_) return;
    if (auto delegate = cell->delegate_.lock()) delegate->didDeleteNoteWithNoteCid(cell->shareNoteInfo_->cid);
  }, UIControlEventTouchUpInside);
  psView_->setPetalStarViewBack([weak] {
    auto cell = weak.lock();
    if (!cell) return;
    if (auto delegate = cell->delegate_.lock()) delegate->didPetalButtonPressed(cell->shareNoteInfo_);
  });
  ztView_->setDelegate(std::static_pointer_cast<TransmitInfoViewDelegate>(weak.lock()));
}

void ShareNoteCell::place(const Frames& f) {
  headerView_->setFrame(f.header);
  nameLabel_->setFrame(f.name);
  psView_->setFrame(f.petal);
  notebookView_->setHidden(!f.notebookShown);
  indicateImageView_->setHidden(!f.notebookShown);
  // With no notebook shown the old frames may stay, since both views are hidden.
  if (f.notebookShown) {
    notebookView_->setFrame(f.notebook);
    notebookIcon_->setFrame(f.notebookIcon);
    notebookLabel_->setFrame(f.notebookLabel);
    indicateImageView_->setFrame(f.arrow);
  }
  titleLabel_->setFrame(f.title);
  contentLabel_->setFrame(f.content);
  picturesView_->setFrame(f.pictures);
  ztView_->setFrame(f.card);
  updatetimeLab_->setFrame(f.time);
  readCountLab_->setFrame(f.read);
  deleteBtn_->setFrame(f.remove);
  replyLabel_->setFrame(f.replyLabel);
  replyBtn_->setFrame(f.replyButton);
  praiseLabel_->setFrame(f.praiseLabel);
  praiseBtn_->setFrame(f.praiseButton);
}

// Fills the cell completely, because a recycled one still carries the previous note's texts,
// colours and visibility. `W` has to be the width used for the row height.
void ShareNoteCell::configureCell(std::shared_ptr<ShareNoteInfo> info, double W, int64_t) {
  shareNoteInfo_ = std::move(info);
  // Without a record the views keep what they had.
  if (!shareNoteInfo_) return;
  ShareNoteInfo& item = *shareNoteInfo_;

  psView_->showCounts(item.petalInfo.get());
  // The picture strip goes on top of the other elements again, emptied.
  picturesView_->removeFromSuperview();
  contentView().addSubview(picturesView_);
  while (!picturesView_->subviews().empty()) picturesView_->subviews().back()->removeFromSuperview();
  // Drops the cell's own references too, so the removed thumbnails can be freed.
  thumbnails_.clear();

  const Frames f = layout(item, W);
  // The frames are set before the pictures are requested, and the thumbnails below come from the
  // same result.
  place(f);
  const double scale = UIScreen::mainScreen().scale();
  for (size_t i = 0; i < f.thumbnails.size(); ++i) {
    auto thumb = std::make_shared<UIImageView>(f.thumbnails[i]);
    thumb->setBackgroundColor(UIColor::colorWithRGB255(226, 226, 226));
    thumb->layer().setBorderColor(UIColor::colorWithRGB255(217, 217, 217));
    thumb->layer().setBorderWidth(1 / scale);
    thumb->setClipsToBounds(true);
    // Fills the square and lets the longer side run over, which is why clipping is switched on
    // above.
    thumb->setContentMode(UIViewContentModeScaleAspectFill);
    picturesView_->addSubview(thumb);
    thumbnails_.push_back(thumb);
    // An entry without "imgUrl" yields an empty address, but its grey square still keeps its place
    // in the strip.
    const std::string url = DictionaryValues::optionalText(item.imgs[i], "imgUrl").value_or("");
    requests_->load(*thumb, thumbnailAddress(url), false);
  }
  ztView_->setHidden(!f.cardShown);
  if (f.cardShown) ztView_->setTransmitQuoteJsonStr(item.quoteInfo());

  requests_->load(*headerView_, item.createrPic, true);
  nameLabel_->setText(item.createrName);
  notebookLabel_->setText(item.notebookName);
  notebookIcon_->setImage(UIImage::imageNamed(item.isTopic ? kTopicIcon : kNoteIcon));
  // Styled text is preferred when it has any length; otherwise the plain title goes through the
  // same conversion that `layout` measured.
  if (item.attributedTitle && item.attributedTitle->length() > 0) titleLabel_->setAttributedText(*item.attributedTitle);
  else titleLabel_->setText(getStirngWithString(item.title));
  if (item.attributedContent && item.attributedContent->length() > 0)
    contentLabel_->setAttributedText(*item.attributedContent);
  else contentLabel_->setText(getStirngWithString(item.content));
  updatetimeLab_->setText(NoteTool::getTimeByTimeForm(item.updateTime));
  readCountLab_->setText(stringWithFormat("阅读:%td", static_cast<long>(item.readCount)));
  // Grey while nobody has read the note, blue from the first read on.
  readCountLab_->setTextColor(item.readCount < 1 ? UIColor::colorWithRGB255(174, 174, 174) : kShareNoteBlue);
  // Hiding does not move the neighbours, as `layout` reserves the space for topics as well.
  readCountLab_->setHidden(item.isTopic);
  // Only the creator of a note may see the delete button; topics do not offer it.
  deleteBtn_->setHidden(item.isTopic || item.createrId != BaseUserConfigInfo::getUserUID());
  replyLabel_->setText(FormattingNumber(item.replyCount));
  praiseLabel_->setText(FormattingNumber(item.praiseCount));
  praiseBtn_->setImage(UIImage::imageNamed(item.isPraise ? kPraisedImage : kPraiseImage), UIControlStateNormal);
  // Set in both cases, so the highlight of a praised note does not stay on a recycled cell.
  praiseLabel_->setTextColor(item.isPraise ? UIColor::colorWithRGB255(0, 135, 255) : UIColor::colorWithRGB255(179, 179, 179));
}

void ShareNoteCell::layoutSubviews() {
  UITableViewCell::layoutSubviews();
  // Without a flower configuration the petal view keeps its present size ranges. The configuration
  // can also come back null, hence the second check.
  if (!BaseAppConfigInfo::hasFlowerConfig()) return;
  if (auto config = BaseAppConfigInfo::getFlowerConfigPersonal())
    psView_->setPetalSizeRangeArray(config->petalSizeRangePersonal());
}

// Covers the avatar and the thumbnails alike, since both are loaded through the same object.
void ShareNoteCell::quitNetWork() { requests_->cancelAll(); }

void ShareNoteCell::prepareForReuse() {
  // Cancelled first, so that pictures of the old note do not arrive while the cell is being
  // prepared for another one.
  quitNetWork();
  // Only hidden here; the next `configureCell` takes them out of the strip.
  for (const auto& view : picturesView_->subviews()) view->setHidden(true);
  UITableViewCell::prepareForReuse();
}

// Passes taps in the quote card on to whoever set the callback, with quote and type unchanged;
// without a callback nothing happens.
void ShareNoteCell::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  if (transmitContentWithQuote) transmitContentWithQuote(quote, type);
}

void ShareNoteCell::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  if (transmitSourceWithQuote) transmitSourceWithQuote(quote, type);
}
