/*
 * Finds links and names in a label's text, resolves touches to them, and runs the long-press edit
 * menu. The check methods colour or mark the attributed text and fill links_ with ranges in UTF-16
 * units; touchesBegan looks a touch up there through the text layout and keeps the hit in
 * activeLink_ for the later touch events. isShow_ is true while this label's menu is open: it
 * holds back plain tap reports and a second menu, and menuWillHide resets it. Results go to the
 * weakly held delegate.
 */
#include "app/widgets/QMCopyableLabel.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Regex.h"
#include "platform/core/Strings.h"
#include "platform/ui/NSRange.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UIMenuController.h"
#include "platform/ui/UIPasteboard.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITouch.h"

namespace {

// Compiled once, on first use, and shared by all labels.
const Regex& copyableLinkRegex() {
  static const Regex regex(QMCopyableLabel::kLinkPattern, Regex::kCaseInsensitive);
  return regex;
}

NSRange copyableRange(const Strings::Range& range) { return NSRange{range.location, range.length}; }

// Fractions are cut towards zero, so 12.9 gives "12"; a value that is neither text nor a number
// gives an empty string.
std::string copyableText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
  if (value.is_number()) return stringWithFormat("%ld", static_cast<long>(value.get<double>()));
  return {};
}

}  // namespace

// setup needs a shared pointer to the label, which doesn't exist while the constructor runs, so a
// label built directly has no recognisers or menu watcher.
std::shared_ptr<QMCopyableLabel> QMCopyableLabel::create(CGRect frame) {
  auto label = std::make_shared<QMCopyableLabel>(frame);
  label->setup();
  return label;
}

QMCopyableLabel::QMCopyableLabel(CGRect frame) : QMEditMenuView(frame) {}

QMCopyableLabel::~QMCopyableLabel() = default;

void QMCopyableLabel::setup() {
  startMenu(&QMEditMenuFlags::copying);
  auto self = std::static_pointer_cast<QMCopyableLabel>(sharedView());
  longPress_ = std::make_shared<UILongPressGestureRecognizer>(self, &QMCopyableLabel::longPressGestureRecognized);
  addGestureRecognizer(longPress_);
  tap_ = std::make_shared<UITapGestureRecognizer>(self, &QMCopyableLabel::handleTap);
  tap_->setDelegate(self);
  addGestureRecognizer(tap_);
  setInteraction(canTapOnly_);
  longPress_->setEnabled(true);
  watchMenuClosing([this] { menuWillHide(); });
}

void QMCopyableLabel::setInteraction(bool on) { setUserInteractionEnabled(on); }

int64_t QMCopyableLabel::reportedTag() const { return subTag_ > 0 ? subTag_ : tag(); }

// --- Links ---

std::vector<Json> QMCopyableLabel::addAtAddressWithAddress(const std::vector<Json>& members) {
  // A member {"uid": 42, "name": "Ann"} becomes {"uid": "42", "name": "@Ann"}. A member without a
  // usable uid or name still gives an entry, with an empty uid or a bare "@", so the result lines
  // up with the input.
  std::vector<Json> mentions;
  for (const Json& member : members) {
    Json entry = Json::object();
    const Json* uid = member.is_object() && member.contains("uid") ? &member["uid"] : nullptr;
    entry["uid"] = uid ? copyableText(*uid) : std::string();
    std::string name;
    if (member.is_object() && member.contains("name") && member["name"].is_string()) name = member["name"].get<std::string>();
    entry["name"] = "@" + name;
    mentions.push_back(std::move(entry));
  }
  return mentions;
}

void QMCopyableLabel::checkTypeLinkInText() {
  NSMutableAttributedString marked(attributedText());
  const std::string text = marked.string();
  std::vector<std::pair<Strings::Range, std::string>> found;
  for (const RegexMatch& match : copyableLinkRegex().allMatches(text)) {
    std::string link = match.groups.empty() ? std::string() : match.groups[0];
    if (link.find("http://") == std::string::npos && link.find("https://") == std::string::npos)
      link = "http://" + link;
    marked.addAttribute(NSLinkAttributeName, link, copyableRange(match.range));
    found.emplace_back(match.range, link);
  }
  setAttributedText(marked);
  // Old web links go first and the new ones are added after, so running the check again replaces
  // them and leaves address entries alone.
  clearUrlLinkCache();
  for (const auto& [range, link] : found) addLinkWithTextCheckingResult(NSTextCheckingResult::linkCheckingResult(range, link));
}

// Searches in UTF-8 bytes but stores UTF-16 ranges, so each hit's prefix is measured again and
// frontLength added. In "Hi @Ann @Ann" with frontLength 0, two entries named "@Ann" get the ranges
// (3, 4) and (8, 4); a third finds no free occurrence and is dropped.
void QMCopyableLabel::markAddresses(const std::vector<Json>& entries, size_t frontLength) {
  NSMutableAttributedString marked(attributedText());
  const std::string whole = marked.string();
  const size_t frontBytes = Strings::utf16IndexToByteOffset(whole, frontLength);
  // The clamp matters because substr throws when its start lies past the end.
  const std::string searched = whole.substr(std::min(frontBytes, whole.size()));
  std::vector<NSTextCheckingResult> added;
  for (const Json& entry : entries) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    const std::string name = entry["name"].get<std::string>();
    // An empty name would match everywhere, and the search below could not move past it.
    if (name.empty()) continue;
    const size_t nameLength = Strings::utf16Length(name);
    // The first occurrence that no entry of this call holds already.
    size_t from = 0;
    while (true) {
      const size_t at = searched.find(name, from);
      if (at == std::string::npos) break;
      const Strings::Range range{frontLength + Strings::utf16Length(searched.substr(0, at)), nameLength};
      const bool taken = std::any_of(added.begin(), added.end(),
                                     [&](const NSTextCheckingResult& r) { return r.range() == range; });
      if (!taken) {
        marked.addAttribute(NSForegroundColorAttributeName, addressColor_, copyableRange(range));
        added.push_back(NSTextCheckingResult::addressCheckingResult(range, entry));
        break;
      }
      from = at + name.size();
    }
  }
  setAttributedText(marked);
  // Drops the address entries of earlier calls, so plain names and at-sign mentions can't be built
  // up over separate calls.
  clearAddressLinkCache();
  for (const auto& result : added) links_.push_back(result);
}

void QMCopyableLabel::checkTypeAddressInTextWithAddress(const std::vector<Json>& entries) { markAddresses(entries, 0); }

// Skips everything up to the end of the first ignoreFrontStr; if it isn't found, the whole text is
// searched. For "Re @Bob: hi @Bob" with "Re @Bob:" ignored, front is 8 and the mention is found at
// 12.
void QMCopyableLabel::checkTypeAtAddressInTextWithAddress(const std::vector<Json>& members,
                                                          const std::string& ignoreFrontStr) {
  const std::string whole = attributedText().string();
  size_t front = 0;
  if (!whole.empty() && !ignoreFrontStr.empty()) {
    const size_t at = whole.find(ignoreFrontStr);
    if (at != std::string::npos) front = Strings::utf16Length(whole.substr(0, at + ignoreFrontStr.size()));
  }
  markAddresses(addAtAddressWithAddress(members), front);
}

void QMCopyableLabel::addLinkWithTextCheckingResult(const NSTextCheckingResult& result) {
  if (std::find(links_.begin(), links_.end(), result) == links_.end()) links_.push_back(result);
}

void QMCopyableLabel::removeLinkCacheWithType(NSTextCheckingResult::Type type) {
  // Goes backwards so that an erase doesn't shift entries still to be visited.
  for (size_t i = links_.size(); i-- > 0;)
    if (links_[i].resultType() == type) links_.erase(links_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::optional<NSTextCheckingResult> QMCopyableLabel::linkAtCharacterIndex(size_t index) const {
  for (const auto& link : links_) {
    const Strings::Range r = link.range();
    // The range (3, 4) holds indexes 3 to 6. The length test comes first because 0 + 0 − 1 would
    // wrap round in unsigned arithmetic. Where ranges overlap, the entry stored earliest wins.
    if (r.length > 0 && r.location <= index && r.location + r.length - 1 >= index) return link;
  }
  return std::nullopt;
}

// Centres the measured text vertically: text 40 high in bounds of 100 starts at y 30. Left-aligned
// text keeps the measured x.
CGRect QMCopyableLabel::textRect() const {
  const CGRect b = bounds();
  CGRect rect = textRectForBounds(b, numberOfLines());
  rect.origin.y = (b.size.height - rect.size.height) / 2;
  if (textAlignment() == NSTextAlignmentCenter) rect.origin.x = (b.size.width - rect.size.width) / 2;
  else if (textAlignment() == NSTextAlignmentRight) rect.origin.x = b.size.width - rect.size.width;
  return rect;
}

size_t QMCopyableLabel::characterIndexAtPoint(CGPoint point) const {
  if (!CGRectContainsPoint(bounds(), point) || !CGRectContainsPoint(textRect(), point)) return NSNotFound;
  auto layout = layoutForBounds(bounds(), numberOfLines());
  if (!layout) return NSNotFound;
  // The layout counts from its own origin, so the point is shifted out of the label's coordinates
  // first.
  const CGPoint origin = textOriginInRect(bounds(), *layout);
  return layout->characterIndexAtPoint(CGPointMake(point.x - origin.x, point.y - origin.y));
}

std::optional<NSTextCheckingResult> QMCopyableLabel::linkAtPoint(CGPoint point) const {
  const size_t index = characterIndexAtPoint(point);
  if (index == NSNotFound) return std::nullopt;
  return linkAtCharacterIndex(index);
}

// --- Flags ---

void QMCopyableLabel::setCanTapOnlyEnabled(bool on) {
  canTapOnly_ = on;
  // Replaces all the menu flags at once, so items chosen one by one must be set after this call.
  flags_ = QMEditMenuFlags{!on, !on, !on, !on, !on, !on};
  if (longPress_) longPress_->setEnabled(!on);
  setInteraction(on);
}

// --- Menu ---

std::string QMCopyableLabel::copiedText() const {
  // textString_ wins over the shown text. Otherwise the length of timeString_ is cut from the end
  // without comparing the characters: "Hello 12:30" with "12:30" keeps 11 − 5 = 6 units, "Hello ".
  // A time text as long as the whole or longer leaves nothing.
  if (!textString_.empty()) return textString_;
  const std::string whole = attributedText().string();
  if (!timeString_.empty()) {
    const size_t keep = Strings::utf16Length(whole) > Strings::utf16Length(timeString_)
                            ? Strings::utf16Length(whole) - Strings::utf16Length(timeString_)
                            : 0;
    return whole.substr(0, Strings::utf16IndexToByteOffset(whole, keep));
  }
  return whole;
}

// A known action answers true even when its flag is off or the delegate is gone, so it never
// reaches the base class; other items do. The locked pointer keeps the delegate alive during its
// call.
bool QMCopyableLabel::performAction(const std::string& item, const void* sender) {
  const std::string action = QMEditMenu::forwardedAction(item);
  auto delegate = delegate_.lock();
  const int64_t tagValue = reportedTag();
  if (action == QMEditMenu::kCopy) {
    if (flags_.copying) UIPasteboard::generalPasteboard().setString(copiedText());
    return true;
  }
  if (action == QMEditMenu::kDelete) {
    if (flags_.deleting && delegate) delegate->didPopMenuDeletePressed(sender, tagValue);
    return true;
  }
  if (action == QMEditMenu::kTopItem) {
    if (flags_.top && delegate) delegate->didPopMenuTopItemPressed(sender, tagValue);
    return true;
  }
  if (action == QMEditMenu::kCancelTopItem) {
    if (flags_.cancelTop && delegate) delegate->didPopMenuCancelTopItemPressed(sender, tagValue);
    return true;
  }
  if (action == QMEditMenu::kEditItem) {
    if (flags_.edit && delegate) delegate->didPopMenuEditItemPressed(sender, tagValue);
    return true;
  }
  if (action == QMEditMenu::kReportItem) {
    if (flags_.report && delegate) delegate->didPopMenuReportItemPressed(sender, tagValue);
    return true;
  }
  return QMEditMenuView::performAction(item, sender);
}

void QMCopyableLabel::longPressGestureRecognized(UIGestureRecognizer& recognizer) {
  if (&recognizer != longPress_.get() || recognizer.state() != UIGestureRecognizerStateBegan) return;
  // With the menu already open nothing more happens, so the highlight colour can't be saved as the
  // original background.
  if (isShow_ || !becomeFirstResponder()) return;
  QMEditMenu::showOver(*this);
  isShow_ = true;
  if (highlightBackground_) {
    if (backgroundColor() != originalBgColor_) originalBgColor_ = backgroundColor();
    setBackgroundColor(highlightColor_);
  } else {
    setHighlighted(true);
  }
}

void QMCopyableLabel::handleTap(UIGestureRecognizer&) {
  if (isShow_) canResignFirstResponder();
}

void QMCopyableLabel::menuWillHide() {
  // A closing menu may belong to another view, so a label that isn't showing one keeps its look.
  if (!isShow_) return;
  if (highlightBackground_) setBackgroundColor(originalBgColor_ ? *originalBgColor_ : UIColor::clearColor());
  else setHighlighted(false);
  isShow_ = false;
}

// --- Touches ---

void QMCopyableLabel::touchesBegan(const UITouchSet& touches, UIEvent* event) {
  // Only the first touch is looked up. A touch on a link is kept from UILabel here and while it
  // moves.
  activeLink_ = touches.empty() ? std::nullopt : linkAtPoint(touches.front()->locationInView(this));
  if (!activeLink_) UILabel::touchesBegan(touches, event);
}

void QMCopyableLabel::touchesMoved(const UITouchSet& touches, UIEvent* event) {
  if (!activeLink_) UILabel::touchesMoved(touches, event);
}

// A link goes to the delegate's matching method if answered, even with the menu open; otherwise
// the tag is reported, unless the menu is open. Either way UILabel isn't told. Touches off a link,
// or with no delegate, do reach UILabel.
void QMCopyableLabel::touchesEnded(const UITouchSet& touches, UIEvent* event) {
  auto delegate = delegate_.lock();
  if (activeLink_ && delegate) {
    // Copied so that the link outlives any change to activeLink_ made during the delegate's call.
    const NSTextCheckingResult link = *activeLink_;
    if (link.resultType() == NSTextCheckingResult::kAddress && delegate->answersSelectAddress()) {
      delegate->didQMCopyLabelSelectAddressWithComponents(link.addressComponents());
      return;
    }
    if (link.resultType() == NSTextCheckingResult::kLink && delegate->answersSelectLink()) {
      delegate->didQMCopyLabelSelectLinkWithURL(link.URL());
      return;
    }
    if (!isShow_) delegate->didQMCopyLabelClickedContentWithTag(reportedTag());
    return;
  }
  if (activeLink_) {
    UILabel::touchesEnded(touches, event);
    return;
  }
  if (!isShow_ && delegate) delegate->didQMCopyLabelClickedContentWithTag(reportedTag());
  UILabel::touchesEnded(touches, event);
}

void QMCopyableLabel::touchesCancelled(const UITouchSet& touches, UIEvent* event) {
  UILabel::touchesCancelled(touches, event);
}
