/*
 * Draws the card of a forwarded item and works out how tall such a card must be. The setters
 * reduce their input to one payload and one type code, store both, choose a style and pass the
 * texts to one of three fillers. A filler places the subviews by the card's current frame, so the
 * frame must be set first, and layoutSubviews then adds borders and corners by style. Taps and
 * menu choices go to the delegate. The height methods use only a payload and a width, and repeat
 * the fillers' fonts, line limits and margins, so both sides have to change together.
 */
#include "app/widgets/forwarded/TransmitInfoView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMFolderParser.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/kits/UIImageViewWebImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSStringDrawing.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace {

const UIColor kGreyText = UIColor::colorWithRed(0.6, 0.6, 0.6);
const UIColor kLinkColor = UIColor::colorWithRed(0, 0.4, 0.8);
const UIColor kCardBorder = UIColor::colorWithRed(0, 0.6, 1.0);
// The fillers also measure this text alone to find where the source button begins, so a tip has to
// start with exactly these characters.
constexpr const char* kFromPrefix = "来自-";

bool larger() { return Device::isIphone6OrLater(); }
// Chooses between two sizes by device: pick(65, 60) is 65 on an iPhone 6 or later and 60 before
// that.
double pick(double large, double old) { return larger() ? large : old; }

UIFontPtr font(double size) { return getDefaultFontWithSize(size); }
double lineOf(double size) { return font(size)->lineHeight(); }

// The side of the square picture in points. It depends on the style, so transStyle_ has to be set
// before a filler or loadImage asks for it.
double imageSide(int64_t style) { return style == TransmitInfoView::kSmallImageStyle ? 40 : pick(65, 60); }
double imageGap() { return pick(10, 8); }

// The first element of a list when it is text ("" otherwise).
std::string firstText(const Json& payload, const char* key) {
  const auto it = payload.find(key);
  // A missing key, a value that is no list and an empty list all count as no picture.
  if (it == payload.end() || !it->is_array() || it->empty()) return "";
  const Json& first = it->front();
  return first.is_string() ? first.get<std::string>() : "";
}

// A notice's first picture: a text, or an object's "imgUrl".
std::string firstNoticeImage(const Json& notice) {
  const auto it = notice.find("imgs");
  if (it == notice.end() || !it->is_array() || it->empty()) return "";
  const Json& first = it->front();
  if (first.is_string()) return first.get<std::string>();
  if (first.is_object()) return DictionaryValues::text(first, "imgUrl");
  return "";
}

// Without a group object the name is empty, and the topic card then has no source line.
std::string groupName(const Json& topic) {
  const auto it = topic.find(TransmitAttachment::kGroupKey);
  return it != topic.end() && it->is_object() ? DictionaryValues::text(*it, "name") : "";
}

// Not empty even when the creator's name is, because the suffix remains; a note card therefore
// always has its source line.
std::string noteSource(const Json& note) {
  return stringWithFormat("%@的笔记", DictionaryValues::text(note, "creatorName"));
}

// A tag other than the two tested, or none, reads as a plain notice, so the result is never empty.
std::string noticeWord(const Json& notice) {
  const std::string tag = DictionaryValues::text(notice, "tag");
  if (tag == "topicDiscuss") return "主题讨论";
  if (tag == "homework") return "作业";
  return "通知";
}

std::string notebookScope(const Json& notebook) {
  const int64_t state = DictionaryValues::integer(notebook, "openedState");
  // 3 has to be tested before the wider check below, which would otherwise take it: 3 is shared
  // with friends and the unit, 1 or 2 with friends only, 0 or less is private.
  if (state == 3) return "共享给好友和本单位";
  if (state > 0) return "共享给好友";
  return "私有";
}

std::string folderName(const std::string& content) {
  const auto folder = QMFolderParser::parserFolderInfoInJsonInfo(content);
  // Content that does not parse as a folder gives an empty name.
  return folder ? folder->cfName : "";
}

// Colours the first place where `link` occurs in `text`. An empty link, or one that does not
// occur, leaves the text plain.
NSAttributedString tipWithLink(const std::string& text, const std::string& link, const UIColor& linkColor) {
  NSMutableAttributedString tip{NSAttributedString(text)};
  if (link.empty()) return tip;
  const size_t at = text.find(link);
  if (at == std::string::npos) return tip;
  // find counts bytes while attribute ranges count UTF-16 units, so the offset is converted. In
  // UTF-8 the prefix "来自-" takes 7 bytes but 3 units: a name right after it is found at 7 and
  // coloured from 3.
  const size_t start = Strings::utf16Length(std::string_view(text).substr(0, at));
  tip.addAttribute(NSForegroundColorAttributeName, linkColor, NSMakeRange(start, Strings::utf16Length(link)));
  return tip;
}

// Builds the source line, with `empty` standing in for a missing title. Topics, notes and notices
// show the bare name, the other types put it in title brackets: "A" becomes "来自-A" or "来自-《A》".
NSAttributedString sourceTip(const std::string& title, int64_t type, const char* empty) {
  const std::string shown = title.empty() ? empty : title;
  const bool plainKind =
      type == TransmitAttachment::kTopic || type == TransmitAttachment::kNote || type == TransmitAttachment::kNotice;
  if (plainKind) {
    // A note's line gets no colour here, because fillTopic colours only the creator's name within
    // it.
    const std::string link = type == TransmitAttachment::kNote ? "" : shown;
    return tipWithLink(kFromPrefix + shown, link, kLinkColor);
  }
  // The brackets belong to the link, which is why fillChapter measures the bracketed name for its
  // button.
  const std::string book = stringWithFormat("《%@》", shown);
  return tipWithLink(kFromPrefix + book, book, kLinkColor);
}

// The special-topic height rule over three keys.
double specialHeight(const Json& payload, const char* logo, const char* title, const char* description,
                     double width) {
  // With a picture the texts do not count: the height is the picture's side, 65 or 60, plus 10
  // above and 10 below.
  if (!DictionaryValues::text(payload, logo).empty()) return pick(85, 80);
  const double titleHeight = DictionaryValues::text(payload, title).empty() ? 0 : lineOf(pick(15, 14));
  // The description counts for two lines at most, however long it is.
  const double text =
      std::min(TransmitInfoView::getStringHeight(DictionaryValues::text(payload, description), 12, false, width),
               2 * lineOf(12));
  return titleHeight + text + 20;
}

}  // namespace

// Setup is a second step because it calls sharedView() for the label's delegate and the button's
// weak reference, and no shared pointer to the view exists while its constructor runs. A view made
// without create has none of its subviews.
std::shared_ptr<TransmitInfoView> TransmitInfoView::create(CGRect frame) {
  auto view = std::make_shared<TransmitInfoView>(frame);
  view->setup();
  return view;
}

TransmitInfoView::TransmitInfoView(CGRect frame) : UIView(frame) {}

// Creates the subviews once; the fillers later only change their texts, fonts, frames and
// visibility. The order of the addSubview calls is the stacking order.
void TransmitInfoView::setup() {
  titleLabel_ = std::make_shared<UILabel>(CGRectZero);
  titleLabel_->setFont(font(pick(16, 15)));
  titleLabel_->setTextColor(kGreyText);
  titleLabel_->setTextAlignment(NSTextAlignmentLeft);
  titleLabel_->setNumberOfLines(0);
  addSubview(titleLabel_);

  imageView_ = std::make_shared<UIImageView>(CGRectZero);
  addSubview(imageView_);

  subTitleLabel_ = std::make_shared<UILabel>(CGRectZero);
  subTitleLabel_->setFont(font(pick(15, 14)));
  subTitleLabel_->setTextColor(UIColor::blackColor());
  subTitleLabel_->setNumberOfLines(0);
  addSubview(subTitleLabel_);

  contentLabel_ = QMCopyableLabel::create(CGRectZero);
  contentLabel_->setTag(kContentLabelTag);
  // The view is the label's delegate, so a tap on the card and the choices in its menu come back
  // to the callbacks further down.
  contentLabel_->setDelegate(std::dynamic_pointer_cast<QMCopyableLabelDelegate>(sharedView()));
  contentLabel_->setHighlightBackgroundColor(UIColor::colorWithWhite(0, 0.15));
  // Copying stays off until setPopMenuCopyEnabled turns it on.
  contentLabel_->setCopyingEnabled(false);
  addSubview(contentLabel_);

  sourceLabel_ = std::make_shared<UILabel>(CGRectZero);
  sourceLabel_->setFont(font(12));
  sourceLabel_->setTextColor(kGreyText);
  sourceLabel_->setNumberOfLines(0);
  addSubview(sourceLabel_);

  sourceButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  sourceButton_->setTag(kSourceButtonTag);
  sourceButton_->setBackgroundColor(UIColor::clearColor());
  // The view owns the button and the button owns this handler, so a strong reference here would
  // form a cycle and keep both alive for good. With the weak one, a tap after the view is gone
  // does nothing.
  std::weak_ptr<UIView> weak = sharedView();
  sourceButton_->addTarget(
      [weak](UIControl&, UIEvent*) {
        auto self = std::dynamic_pointer_cast<TransmitInfoView>(weak.lock());
        if (!self) return;
        // The payload and type are read at the time of the tap, so a card that was filled again
        // reports its latest content.
        if (auto d = self->delegate()) d->didTransmitInfoTapSourceWithQuoteInfo(self->transQuoteInfo_, self->attachmentType_);
      },
      UIControlEventTouchUpInside);
  // Added last so that it lies above contentLabel_, which the fillers stretch over the whole card.
  // Below it, the label would take the taps meant for the source.
  addSubview(sourceButton_);
}

// --- Filling ---

void TransmitInfoView::setTransmitAttachment(const Json& record) {
  const char* key = TransmitAttachment::cardPayloadKey(record);
  // A record in which no payload key is found leaves the card as it was.
  if (!key) return;
  // As a std::string the key is compared by its characters below; two char pointers would be
  // compared by address.
  const std::string k = key;
  // The type follows from the key that holds the payload, not from a type kept in the record. A
  // key that matches none of the seven tests counts as a region.
  const int64_t code = k == TransmitAttachment::kSubjectKey ? TransmitAttachment::kSubject
                       : k == TransmitAttachment::kTopicKey ? TransmitAttachment::kTopic
                       : k == TransmitAttachment::kNoteKey ? TransmitAttachment::kNote
                       : k == TransmitAttachment::kNoticeKey ? TransmitAttachment::kNotice
                       : k == TransmitAttachment::kNotebookKey ? TransmitAttachment::kNotebook
                       : k == TransmitAttachment::kResourceKey ? TransmitAttachment::kResource
                       : k == TransmitAttachment::kChatCourseKey ? TransmitAttachment::kChatCourse
                                                                  : TransmitAttachment::kRegion;
  // `at` throws on a missing key, so this relies on cardPayloadKey naming a key that the record
  // holds.
  setTransmitQuoteInfo(record.at(k), code);
}

// Takes two shapes of text: an object is itself a subject's payload, while a list holds attachment
// records, of which only the first is drawn. Empty text, text that does not parse and an empty
// list change nothing.
void TransmitInfoView::setTransmitQuoteJsonStr(const std::string& text) {
  if (text.empty()) return;
  const auto parsed = parseJsonLenient(text);
  if (!parsed) return;
  if (parsed->is_object()) {
    setTransmitQuoteInfo(*parsed, TransmitAttachment::kSubject);
  } else if (parsed->is_array() && !parsed->empty()) {
    setTransmitAttachment(parsed->front());
  }
}

void TransmitInfoView::setTransmitQuoteInfo(const Json& quote, int64_t type) {
  // A payload that is no object hides the whole card, including both views that take taps, and
  // leaves the stored payload and type untouched.
  if (!quote.is_object()) {
    clearContentView();
    return;
  }
  // Stored before any filler runs: fillTopic reads the creator's name from transQuoteInfo_, and
  // fillChapter passes attachmentType_ on.
  transQuoteInfo_ = quote;
  attachmentType_ = type;
  using DV = DictionaryValues;
  // Each case sets transStyle_ before it calls a filler, because the picture's side and the text's
  // left edge are derived from it.
  switch (type) {
    case TransmitAttachment::kTopic:
      transStyle_ = kTopicStyle;
      fillTopic(DV::text(quote, "title"), DV::text(quote, "content"), groupName(quote), firstText(quote, "images"),
                type);
      return;
    case TransmitAttachment::kNote:
      transStyle_ = kNoteStyle;
      fillTopic(DV::text(quote, "title"), DV::text(quote, "contentTxt"), noteSource(quote),
                firstText(quote, "images"), type);
      return;
    case TransmitAttachment::kNotice:
      transStyle_ = kNoticeStyle;
      fillTopic(DV::text(quote, "title"), DV::text(quote, "content"), noticeWord(quote), firstNoticeImage(quote),
                type);
      return;
    case TransmitAttachment::kNotebook:
      transStyle_ = kSmallImageStyle;
      // The icon is set before the filler, and the final `true` tells the filler to leave the
      // picture alone.
      showIcon(DV::integer(quote, "openedState") == 0 ? "note_private.png" : "note_share.png");
      fillSpecialTopic(DV::text(quote, "name"), notebookScope(quote), "", true);
      return;
    case TransmitAttachment::kResource: {
      transStyle_ = kSmallImageStyle;
      const std::string content = DV::text(quote, "content");
      if (content.empty()) return;
      showIcon("res_folder_logo.png");
      // With no description the folder's name stands alone, centred in the card.
      fillSpecialTopic(folderName(content), "", "", true);
      return;
    }
    case TransmitAttachment::kChatCourse:
      transStyle_ = kSmallImageStyle;
      fillSpecialTopic(DV::text(quote, "title"), DV::text(quote, "subTitle"), DV::text(quote, "logo"), false);
      return;
    case TransmitAttachment::kRegion:
      transStyle_ = kRegionStyle;
      fillSpecialTopic(DV::text(quote, "name"), DV::text(quote, "creatorName"), DV::text(quote, "appLogo"), false);
      sourceLabel_->setTextColor(kGreyText);
      return;
    default:
      // The type code does not tell a chapter from a whole special topic, so the payload decides.
      // Any code without a case of its own ends up here too.
      if (TransmitAttachment::isChapter(quote)) {
        transStyle_ = kChapterStyle;
        fillChapter(quote);
      } else {
        transStyle_ = kSpecialTopicStyle;
        fillSpecialTopic(DV::text(quote, "subjectTitle"), DV::text(quote, "subjectDescription"),
                         DV::text(quote, "subjectLogo"), false);
      }
      return;
  }
}

// Puts the card in a blank state, so that a filler only has to show what it fills. The picture is
// hidden but not removed from its view.
void TransmitInfoView::clearContentView() {
  for (UILabel* label : {titleLabel_.get(), subTitleLabel_.get(), sourceLabel_.get()}) {
    label->setHidden(true);
    label->setText("");
  }
  imageView_->setHidden(true);
  contentLabel_->setHidden(true);
  sourceButton_->setHidden(true);
}

// One flag governs both the label over the whole card and the source button. Each filler calls
// this first, so every fill applies the flag again.
void TransmitInfoView::acceptTouches() {
  contentLabel_->setUserInteractionEnabled(canSimpleTap_);
  sourceButton_->setUserInteractionEnabled(canSimpleTap_);
}

// Asks for a copy that fits the current style's side and shows the placeholder image until it
// arrives.
void TransmitInfoView::loadImage(const std::string& url) {
  imageView_->setHidden(false);
  setImageWithURL(*imageView_, scaleImageUrl(url, imageSide(transStyle_)), UIImage::imageNamed(kPlaceholderImage));
}

void TransmitInfoView::showIcon(const std::string& name) {
  // A picture still loading from an earlier fill would otherwise arrive late and replace the icon.
  cancelImageLoad(*imageView_);
  imageView_->setImage(UIImage::imageNamed(name));
  imageView_->setHidden(false);
}

// Fills topics, notes and notices: a picture at the left if there is one, and beside it title,
// content and source from top to bottom. When both texts exist the title gets one line and the
// content up to two. A title alone may take two lines and a content alone three, and either goes
// into titleLabel_. `code` decides how the source line is coloured and how wide its button is.
void TransmitInfoView::fillTopic(const std::string& title, const std::string& content, const std::string& source,
                                 const std::string& image, int64_t code) {
  acceptTouches();
  // Has to come before the picture and texts are shown, since it hides them all.
  clearContentView();
  const double W = frame().size.width;
  const double H = frame().size.height;
  const double S = imageSide(transStyle_);
  const bool hasImage = !image.empty();
  if (hasImage) loadImage(image);

  // The left edge is a margin of 12, the picture's side and the gap: 12 + 65 + 10 = 87 on the
  // larger phones, 12 + 60 + 8 = 80 on older ones. In a card 320 wide the text then gets 320 - 87
  // - 12 = 221, or 296 without a picture.
  const double x = hasImage ? pick(77, 72) + imageGap() : 12;
  const double w = hasImage ? W - x - 12 : W - 24;
  imageView_->setFrame(CGRectMake(12, (H - S) / 2, S, S));

  // Fonts and colours are set on each fill because the other two fillers leave different ones on
  // the same labels.
  titleLabel_->setFont(font(15));
  titleLabel_->setTextColor(UIColor::blackColor());
  subTitleLabel_->setFont(font(13));
  subTitleLabel_->setTextColor(kGreyText);
  const double l15 = titleLabel_->font()->lineHeight();
  double titleHeight = 0, contentHeight = 0;
  if (!title.empty() && !content.empty()) {
    titleLabel_->setText(title);
    titleHeight = l15;
    subTitleLabel_->setText(content);
    contentHeight = std::min(getStringHeight(content, subTitleLabel_->font(), w), 2 * subTitleLabel_->font()->lineHeight());
    subTitleLabel_->setHidden(false);
  } else if (!title.empty()) {
    titleLabel_->setText(title);
    titleHeight = std::min(getStringHeight(title, titleLabel_->font(), w), 2 * l15);
  } else if (!content.empty()) {
    titleLabel_->setText(content);
    titleHeight = std::min(getStringHeight(content, titleLabel_->font(), w), 3 * l15);
  }
  // The height is still 0 only when there is neither a title nor a content to show.
  titleLabel_->setHidden(titleHeight == 0);

  // The label covers the whole card, so a tap outside the source button counts as a tap on the
  // content.
  contentLabel_->setFrame(CGRectMake(0, 0, W, H));
  contentLabel_->setHidden(false);

  double sourceHeight = 0;
  double p = 0, buttonWidth = 0;
  if (!source.empty()) {
    sourceHeight = sourceLabel_->font()->lineHeight();
    NSAttributedString tip = getRepostTopicTipWithTitle(source, code);
    const std::string creator = DictionaryValues::text(transQuoteInfo_, "creatorName");
    // A note's tip comes back plain, and only the creator is coloured: in "来自-Li的笔记" that is "Li".
    // An empty creator leaves it plain.
    if (code == TransmitAttachment::kNote) tip = tipWithLink(tip.string(), creator, kLinkColor);
    NSMutableAttributedString fonted(tip);
    // The range spans the whole tip in UTF-16 units, so link and plain text get the same font.
    fonted.addAttribute(NSFontAttributeName, sourceLabel_->font(), NSMakeRange(0, Strings::utf16Length(tip.string())));
    sourceLabel_->setAttributedText(fonted);
    sourceLabel_->setHidden(false);
    // The prefix is no part of the link, so its width is the distance by which the button is moved
    // right.
    p = getStringWidth(kFromPrefix, sourceLabel_->font(), sourceHeight);
    const std::string covered = code == TransmitAttachment::kNote ? creator : tip.string();
    // Capped at the text's width so that a long name does not carry the button's width beyond it.
    buttonWidth = std::min(getStringWidth(covered, sourceLabel_->font(), sourceHeight), w);
    sourceButton_->setHidden(false);
  }

  // Beside a picture the texts are centred on it: with H 89, S 65 and 50 of text, y0 is 12 + 7.5 =
  // 19.5. Without one they start 12 from the top, half of the 24 that getContentHeight adds.
  const double y0 = hasImage ? (H - S) / 2 + (S - titleHeight - sourceHeight - contentHeight) / 2 : 12;
  titleLabel_->setFrame(CGRectMake(x, y0, w, titleHeight));
  subTitleLabel_->setFrame(CGRectMake(x, y0 + titleHeight, w, contentHeight));
  sourceLabel_->setFrame(CGRectMake(x, y0 + titleHeight + contentHeight, w, lineOf(12)));
  sourceButton_->setFrame(CGRectMake(x + p, sourceLabel_->frame().origin.y, buttonWidth, sourceHeight));
  setNeedsLayout();
}

// Fills the two-line cards: `main` goes into subTitleLabel_ and `description` into sourceLabel_,
// while titleLabel_ and the source button stay hidden, so the card can only be tapped as a whole.
// `hasIcon` means that showIcon has already set the picture; otherwise `image` is an address, and
// an empty one means no picture.
void TransmitInfoView::fillSpecialTopic(const std::string& main, const std::string& description,
                                        const std::string& image, bool hasIcon) {
  acceptTouches();
  const double W = frame().size.width;
  const double H = frame().size.height;
  const double S = imageSide(transStyle_);
  titleLabel_->setHidden(true);
  subTitleLabel_->setHidden(false);
  sourceLabel_->setHidden(false);
  contentLabel_->setHidden(false);
  sourceButton_->setHidden(true);

  bool showing = hasIcon;
  if (!hasIcon) {
    // Hidden first, so that a card filled again without an address does not keep its previous
    // picture; loadImage shows the view again.
    imageView_->setHidden(true);
    if (!image.empty()) {
      loadImage(image);
      showing = true;
    }
  }
  imageView_->setFrame(CGRectMake(10, (H - S) / 2, S, S));

  subTitleLabel_->setFont(font(pick(15, 14)));
  subTitleLabel_->setTextColor(UIColor::blackColor());
  subTitleLabel_->setText(main);
  sourceLabel_->setFont(font(12));
  sourceLabel_->setTextColor(kGreyText);
  // Drops the coloured tip that a topic or chapter may have left on this label before the plain
  // text goes in.
  sourceLabel_->setAttributedText(std::nullopt);
  sourceLabel_->setText(description);
  sourceLabel_->setTextAlignment(NSTextAlignmentLeft);

  const double mainHeight = lineOf(pick(15, 14));
  double x = 0, width = 0, top = 0, sourceHeight = lineOf(12);
  if (showing) {
    // A margin of 10 plus the picture's side, then the gap: on the larger phones 10 + 40 + 10 = 60
    // for the small style and 10 + 65 + 10 = 85 for the others.
    x = (transStyle_ == kSmallImageStyle ? 50 : pick(75, 70)) + imageGap();
    width = W - x - 10;
    // Beside a picture the description keeps the single line set above; only without a picture may
    // it grow to two.
    top = (H - S) / 2 + (S - lineOf(12) - mainHeight) / 2;
  } else {
    x = 10;
    width = W - 20;
    sourceHeight = description.empty() ? 2 * lineOf(12)
                                       : std::min(getStringHeight(description, sourceLabel_->font(), W - 20), 2 * lineOf(12));
    top = (H - sourceHeight - mainHeight) / 2;
  }
  if (description.empty()) {
    // Replaces the position worked out above, which left room for a description: with H 64 and a
    // line of 18 the name starts at 23.
    top = (H - mainHeight) / 2;
    sourceLabel_->setHidden(true);
  }
  subTitleLabel_->setFrame(CGRectMake(x, top, width, mainHeight));
  sourceLabel_->setFrame(CGRectMake(x, top + mainHeight, width, sourceHeight));
  contentLabel_->setFrame(CGRectMake(0, 0, W, H));
  titleLabel_->setFrame(CGRectMake(10, 0, W - 20, pick(30, 25)));
  setNeedsLayout();
}

// Fills a chapter's card: the chapter's title, up to two lines of its description, and the subject
// it belongs to as a link in brackets. The picture is optional, and the rows move to the left
// margin without it.
void TransmitInfoView::fillChapter(const Json& subject) {
  acceptTouches();
  const double W = frame().size.width;
  const double H = frame().size.height;
  const double S = imageSide(transStyle_);
  const std::string title = DictionaryValues::text(subject, "chapterTitle");
  const std::string content = DictionaryValues::text(subject, "chapterDescription");
  const std::string source = DictionaryValues::text(subject, "subjectTitle");
  const std::string logo = DictionaryValues::text(subject, "chapterLogo");
  titleLabel_->setHidden(false);
  subTitleLabel_->setHidden(false);
  sourceLabel_->setHidden(false);
  imageView_->setHidden(true);
  if (!logo.empty()) loadImage(logo);
  imageView_->setFrame(CGRectMake(10, (H - S) / 2, S, S));

  const bool showing = !logo.empty();
  // Comes to the same left edge as in fillSpecialTopic: 65 + 10 + 10 = 85 on the larger phones.
  const double x = showing ? S + 10 + imageGap() : 10;
  const double width = showing ? W - x - 10 : W - 20;

  titleLabel_->setFont(font(15));
  titleLabel_->setTextColor(UIColor::blackColor());
  titleLabel_->setText(title);
  subTitleLabel_->setFont(font(pick(13, 12)));
  subTitleLabel_->setTextColor(kGreyText);
  subTitleLabel_->setText(content);
  const double titleHeight = title.empty() ? 0 : lineOf(pick(16, 15));
  const double contentHeight = std::min(getStringHeight(content, subTitleLabel_->font(), width),
                                        2 * subTitleLabel_->font()->lineHeight());
  const double sourceHeight = source.empty() ? 0 : lineOf(12);
  const double block = titleHeight + contentHeight + sourceHeight;
  // Both branches centre the rows in the card. With H 85, S 65 and rows of 45 in all, the first
  // gives 10 + 10 = 20 and the second (85 - 45) / 2 = 20.
  const double top = showing ? (H - S) / 2 + (S - block) / 2 : (H - block) / 2;

  titleLabel_->setFrame(CGRectMake(x, top, width, titleHeight));
  subTitleLabel_->setFrame(CGRectMake(x, top + titleHeight, width, contentHeight));
  contentLabel_->setFrame(CGRectMake(0, 0, W, H));
  contentLabel_->setHidden(false);

  NSMutableAttributedString tip(getRepostSpecialTopicSourceTipWithTitle(source, attachmentType_));
  tip.addAttribute(NSFontAttributeName, font(12), NSMakeRange(0, Strings::utf16Length(tip.string())));
  sourceLabel_->setAttributedText(tip);
  sourceLabel_->setTextAlignment(NSTextAlignmentLeft);
  sourceLabel_->setFrame(CGRectMake(x, top + titleHeight + contentHeight, width, lineOf(12)));
  // Only a named subject can be tapped. Without a title the tip shows the placeholder name and the
  // button is hidden.
  if (!source.empty()) {
    // Has to be written just as sourceTip writes it, or the button's width would not match the
    // link.
    const std::string book = stringWithFormat("《%@》", source);
    const double p = getStringWidth(kFromPrefix, font(12), lineOf(12));
    sourceButton_->setFrame(CGRectMake(x + p, sourceLabel_->frame().origin.y,
                                       std::min(width, getStringWidth(book, font(12), lineOf(12))), lineOf(12)));
    sourceButton_->setHidden(false);
  } else {
    sourceButton_->setHidden(true);
  }
  setNeedsLayout();
}

// Applies what depends on the style and on cancelBorder_. The fillers and setCancelBorder request
// this pass with setNeedsLayout.
void TransmitInfoView::layoutSubviews() {
  // One device pixel in points, 0.5 on a screen of scale 2, which gives the thinnest line the
  // screen can show.
  const double pixel = 1 / UIScreen::mainScreen().scale();
  if (!cancelBorder_) {
    layer().setCornerRadius(4);
    layer().setBorderWidth(pixel);
    layer().setBorderColor(kCardBorder);
  } else {
    layer().setBorderWidth(0);
  }
  if (transStyle_ == kSmallImageStyle) {
    imageView_->layer().setBorderWidth(0);
    imageView_->layer().setCornerRadius(0);
    imageView_->setClipsToBounds(false);
    // Shrinks the view to the image's own size around the same centre and never enlarges it: a 24
    // by 24 icon in a 40 by 40 frame at x 10 moves to x 18. A second pass changes nothing, since
    // the frame then fits already, and the next fill sets the full square again.
    if (const auto& image = imageView_->image()) {
      const CGRect f = imageView_->frame();
      const CGSize own = image->size();
      const double w = std::min(f.size.width, own.width);
      const double h = std::min(f.size.height, own.height);
      imageView_->setFrame(CGRectMake(f.origin.x + (f.size.width - w) / 2, f.origin.y + (f.size.height - h) / 2, w, h));
    }
  } else {
    imageView_->layer().setBorderWidth(pixel);
    imageView_->layer().setBorderColor(UIColor::colorWithWhite(217.0 / 255, 1));
    imageView_->layer().setCornerRadius(4);
    // Clipping makes the rounded corners cut the picture itself; the small style turns it off
    // again.
    imageView_->setClipsToBounds(true);
  }
}

// --- Menu ---

void TransmitInfoView::setPopMenuCopyEnabled(bool on) { contentLabel_->setCopyingEnabled(on); }
void TransmitInfoView::setPopMenuDeletingEnabled(bool on) { contentLabel_->setDeletingEnabled(on); }
void TransmitInfoView::setPopMenuTopEnabled(bool on) { contentLabel_->setTopEnabled(on); }
void TransmitInfoView::setPopMenuCancelTopEnabled(bool on) { contentLabel_->setCancelTopEnabled(on); }
void TransmitInfoView::setPopMenuEditEnabled(bool on) { contentLabel_->setEditEnabled(on); }
void TransmitInfoView::setPopMenuReportEnabled(bool on) { contentLabel_->setReportEnabled(on); }

// Gives the views that take taps, the source button first. The null checks cover a view on which
// setup has not run.
std::vector<std::shared_ptr<UIView>> TransmitInfoView::getButtonArray() const {
  std::vector<std::shared_ptr<UIView>> views;
  if (sourceButton_) views.push_back(sourceButton_);
  if (contentLabel_) views.push_back(contentLabel_);
  return views;
}

void TransmitInfoView::setCancelBorder(bool on) {
  cancelBorder_ = on;
  // The border itself changes in the next layout pass, not in this call.
  setNeedsLayout();
}

void TransmitInfoView::transButtonAction() {
  // Without a delegate the tap is dropped. Otherwise it carries the payload and type of the latest
  // fill.
  if (auto d = delegate()) d->didTransmitInfoTapContentWithQuoteInfo(transQuoteInfo_, attachmentType_);
}
// The tag is not needed, because contentLabel_ is the one label that setup gives this delegate.
void TransmitInfoView::didQMCopyLabelClickedContentWithTag(int64_t) { transButtonAction(); }
// This and the four callbacks below pass the label's sender and tag on unchanged, so the delegate
// sees the label as the sender, not the card.
void TransmitInfoView::didPopMenuDeletePressed(const void* sender, int64_t tag) {
  if (auto d = delegate()) d->didTransmitPopMenuDeletePressed(sender, tag);
}
void TransmitInfoView::didPopMenuTopItemPressed(const void* sender, int64_t tag) {
  if (auto d = delegate()) d->didTransmitPopMenuTopItemPressed(sender, tag);
}
void TransmitInfoView::didPopMenuCancelTopItemPressed(const void* sender, int64_t tag) {
  if (auto d = delegate()) d->didTransmitPopMenuCancelTopItemPressed(sender, tag);
}
void TransmitInfoView::didPopMenuEditItemPressed(const void* sender, int64_t tag) {
  if (auto d = delegate()) d->didTransmitPopMenuEditItemPressed(sender, tag);
}
void TransmitInfoView::didPopMenuReportItemPressed(const void* sender, int64_t tag) {
  if (auto d = delegate()) d->didTransmitPopMenuReportItemPressed(sender, tag);
}

// --- Heights ---

double TransmitInfoView::contentViewMiniHeightWithQuote(const std::string& text, double maxWidth) {
  const auto parsed = parseJsonLenient(text);
  // Only a list with at least one record has a height here; a bare object gives 0.
  if (!parsed || !parsed->is_array() || parsed->empty()) return 0;
  return contentViewMiniHeightWithAttachment(parsed->front(), maxWidth);
}

// Predicts a card's height from the record alone, before any view exists. 0 means that there is
// nothing to draw. Unlike setTransmitAttachment it goes by the record's type and then looks up the
// payload's key.
double TransmitInfoView::contentViewMiniHeightWithAttachment(const Json& record, double maxWidth) {
  if (!record.is_object()) return 0;
  const int64_t code = TransmitAttachment::type(record);
  // The compact cards are one height whatever their payload is kept under (a
  // group topic keeps a forwarded folder under "att_subject", a chat under
  // "att_resource").
  if (code == TransmitAttachment::kNotebook || code == TransmitAttachment::kResource ||
      code == TransmitAttachment::kChatCourse)
    return 64;
  // Every code but the listed ones is a resource card, whose payload is
  // "att_subject" (a group, code 7, has none and is not drawn).
  const char* key = code == TransmitAttachment::kGroup ? TransmitAttachment::kSubjectKey
                                                       : TransmitAttachment::payloadKey(code);
  const auto found = record.find(key);
  // A record whose payload is missing or is no object has no card, hence no height.
  if (found == record.end() || !found->is_object()) return 0;
  const Json* payload = &*found;
  // Pairs each type with the height rule for the filler that draws it, and tells chapters from
  // special topics with the same isChapter test as the filling does.
  switch (code) {
    case TransmitAttachment::kTopic: return getContentHeightGroupTopic(*payload, maxWidth);
    case TransmitAttachment::kNote: return getContentHeightSuperNote(*payload, maxWidth);
    case TransmitAttachment::kNotice: return getContentHeightSuperNotice(*payload, maxWidth);
    case TransmitAttachment::kRegion: return getContentHeightResField(*payload, maxWidth);
    default:
      return TransmitAttachment::isChapter(*payload) ? getContentHeightSpecialTopicCategory(*payload, maxWidth)
                                                      : getContentHeightSpecialTopic(*payload, maxWidth);
  }
}

double TransmitInfoView::getContentHeightGroupTopic(const Json& topic, double maxWidth) {
  // With a picture the height is fixed: its side of 65 or 60 plus 12 above and 12 below. Notes and
  // notices follow the same rule.
  if (!firstText(topic, "images").empty()) return pick(89, 84);
  return getContentHeight(DictionaryValues::text(topic, "title"), DictionaryValues::text(topic, "content"),
                          groupName(topic), maxWidth);
}

double TransmitInfoView::getContentHeightSuperNote(const Json& note, double maxWidth) {
  if (!firstText(note, "images").empty()) return pick(89, 84);
  // A note keeps its text under "contentTxt", as in the filling; its source line is never empty
  // and so always counts.
  return getContentHeight(DictionaryValues::text(note, "title"), DictionaryValues::text(note, "contentTxt"),
                          noteSource(note), maxWidth);
}

double TransmitInfoView::getContentHeightSuperNotice(const Json& notice, double maxWidth) {
  if (!firstNoticeImage(notice).empty()) return pick(89, 84);
  return getContentHeight(DictionaryValues::text(notice, "title"), DictionaryValues::text(notice, "content"),
                          noticeWord(notice), maxWidth);
}

// Adds up the rows of a card without a picture by fillTopic's limits. If a line were 18 high at
// size 15, 16 at 13 and 15 at 12, a title with a long content and a source would need 18 + 32 + 15
// + 24 = 89.
double TransmitInfoView::getContentHeight(const std::string& title, const std::string& content,
                                          const std::string& source, double maxWidth) {
  // Leaves the margins of 12 at each side that fillTopic uses; another width would wrap the text
  // differently and give a wrong number of lines.
  const double w = maxWidth - 24;
  double first = 0;
  if (!title.empty() && !content.empty()) {
    first = lineOf(15);
  } else if (!title.empty()) {
    first = std::min(getStringHeight(title, 15, false, w), 2 * lineOf(15));
  } else if (!content.empty()) {
    first = std::min(getStringHeight(content, 15, false, w), 3 * lineOf(15));
  }
  // Counts only when both texts exist, since a text that stands alone is already in `first`.
  const double second =
      !title.empty() && !content.empty() ? std::min(getStringHeight(content, 13, false, w), 2 * lineOf(13)) : 0;
  const double third = source.empty() ? 0 : lineOf(12);
  return first + second + third + 24;
}

double TransmitInfoView::getContentHeightSpecialTopic(const Json& subject, double maxWidth) {
  return specialHeight(subject, "subjectLogo", "subjectTitle", "subjectDescription", maxWidth);
}

double TransmitInfoView::getContentHeightResField(const Json& region, double maxWidth) {
  // The creator's name takes the place of the description, just as it does when a region's card is
  // filled.
  return specialHeight(region, "appLogo", "name", "creatorName", maxWidth);
}

// The chapter rule: a fixed height with a picture, otherwise the sum of the rows. The title brings
// 10 of the margin with it, so a chapter without a title has 10 in all instead of 20.
double TransmitInfoView::getContentHeightSpecialTopicCategory(const Json& subject, double maxWidth) {
  if (!DictionaryValues::text(subject, "chapterLogo").empty()) return pick(85, 80);
  const double title = DictionaryValues::text(subject, "chapterTitle").empty() ? 0 : lineOf(15) + 10;
  const double source = DictionaryValues::text(subject, "subjectTitle").empty() ? 0 : lineOf(12);
  const double size = pick(13, 12);
  const double text =
      std::min(getStringHeight(DictionaryValues::text(subject, "chapterDescription"), size, false, maxWidth - 20),
               2 * lineOf(size));
  return title + source + text + 10;
}

// --- Measuring ---

double TransmitInfoView::getStringHeight(const std::string& text, double fontSize, bool, double maxWidth) {
  // The flag is unnamed and has no effect on the result; the text is measured in the app's default
  // font of that size.
  return getStringHeight(text, font(fontSize), maxWidth);
}

// Wraps the text at maxWidth with no limit on the height. Callers cap the result at a number of
// lines themselves.
double TransmitInfoView::getStringHeight(const std::string& text, const UIFontPtr& font, double maxWidth) {
  // Empty text measures 0 and not one line, so a missing text takes no room in the sums.
  if (text.empty() || !font) return 0;
  const CGRect rect =
      boundingRectWithSize(text, CGSizeMake(maxWidth, std::numeric_limits<double>::max()),
                           NSStringDrawingUsesLineFragmentOrigin, NSAttributes{{NSFontAttributeName, font}});
  // Rounded up because a frame even a fraction too low could cut off the last line: 17.2 becomes
  // 18.
  return std::ceil(rect.size.height);
}

double TransmitInfoView::getStringWidth(const std::string& text, double fontSize, bool, double maxHeight) {
  return getStringWidth(text, font(fontSize), maxHeight);
}

// The counterpart for widths: with no limit on the width the text does not wrap, and the result is
// rounded up for the same reason as a height.
double TransmitInfoView::getStringWidth(const std::string& text, const UIFontPtr& font, double maxHeight) {
  if (text.empty() || !font) return 0;
  const CGRect rect =
      boundingRectWithSize(text, CGSizeMake(std::numeric_limits<double>::max(), maxHeight),
                           NSStringDrawingUsesLineFragmentOrigin, NSAttributes{{NSFontAttributeName, font}});
  return std::ceil(rect.size.width);
}

// --- Texts and addresses ---

NSAttributedString TransmitInfoView::getRepostTopicTipWithTitle(const std::string& title, int64_t type) {
  return sourceTip(title, type, "未知");
}

NSAttributedString TransmitInfoView::getRepostSpecialTopicSourceTipWithTitle(const std::string& title, int64_t type) {
  return sourceTip(title, type, "未知专题");
}

// A picture address holding "origin" asks the image service for a copy of the
// side wanted: "origin" becomes "<n·s>_<rh·n/rw·s>f", the original's aspect ratio
// coming from its "rw" and "rh" parameters (1 when absent).
std::string TransmitInfoView::scaleImageUrl(const std::string& url, double newWidth) {
  // An address without the marker is returned as it is.
  if (url.empty() || url.find("origin") == std::string::npos) return url;
  const auto ratio = [&](const char* name) {
    const auto value = parse_url(url, name);
    // A parameter that is missing or empty counts as 1; one that does not start with a number
    // becomes 0 through atof.
    if (!value || value->empty()) return 1.0;
    return std::atof(value->c_str());
  };
  const double rw = ratio("rw");
  const double rh = ratio("rh");
  const double s = UIScreen::mainScreen().scale();
  // Sizes are in pixels. A side of 65 at scale 2 with rw=400 and rh=200 gives 130 and 200 * 65 /
  // 400 * 2 = 65, so "130_65f"; the last f of the format is plain text. An rw of 0 gives the
  // height 0 and avoids the division.
  const std::string size = stringWithFormat("%.0f_%.0ff", newWidth * s, rw == 0 ? 0.0 : rh * newWidth / rw * s);
  return Strings::replaceAll(url, "origin", size);
}

// Finds the first parameter of that name after the question mark and returns its value undecoded.
// "rw=" gives an empty string, while a name without an equals sign, or no query at all, gives
// nullopt.
std::optional<std::string> TransmitInfoView::parse_url(const std::string& url, const std::string& name) {
  const size_t question = url.find('?');
  if (question == std::string::npos) return std::nullopt;
  const std::string query = url.substr(question + 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    // The last parameter has no separator after it and runs to the end; `start` then becomes one
    // more than the size, which ends the loop.
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    // Splits at the first equals sign, so the value may contain others: "a=b=c" gives "b=c".
    // Comparing the whole name keeps "rw" from matching "xrw".
    const size_t eq = part.find('=');
    if (eq != std::string::npos && part.substr(0, eq) == name) return part.substr(eq + 1);
    start = end + 1;
  }
  return std::nullopt;
}
