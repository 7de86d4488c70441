#include "app/widgets/LinkedTextView.h"

#include "platform/core/Strings.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/UITextInput.h"

LinkedTextView::LinkedTextView(CGRect frame) : UITextView(frame) { commonInit(); }

void LinkedTextView::commonInit() {
  handlers_.clear();
  ranges_.clear();
  highlighted_.clear();
  defaults_.clear();
  setAllowsEditingTextAttributes(false);
}

bool LinkedTextView::needSet() const {
  return !(UITextInputMode::currentPrimaryLanguage() == "zh-Hans" && !markedText().empty());
}

void LinkedTextView::linkStringsWithRegEx(const Regex& regex, const std::optional<NSAttributes>& defaultAttributes,
                                          const std::optional<NSAttributes>& highlightedAttributes,
                                          const TapHandler& tapHandler, bool resetFlag) {
  if (!needSet() || text().empty()) return;
  if (resetFlag) resetCommonAttributes();
  std::vector<std::string> found;
  for (const RegexMatch& match : regex.allMatches(text()))
    if (match.groups.size() > 1) found.push_back(match.groups[1]);
  linkStrings(found, defaultAttributes, highlightedAttributes, tapHandler, false);
}

void LinkedTextView::linkStrings(const std::vector<std::string>& strings,
                                 const std::optional<NSAttributes>& defaultAttributes,
                                 const std::optional<NSAttributes>& highlightedAttributes,
                                 const TapHandler& tapHandler, bool resetFlag) {
  if (!needSet() || !tapHandler || !defaultAttributes || !highlightedAttributes) return;
  if (resetFlag) resetCommonAttributes();
  for (const auto& s : strings) linkString(s, defaultAttributes, highlightedAttributes, tapHandler, false);
}

void LinkedTextView::linkString(const std::string& string, const std::optional<NSAttributes>& defaultAttributes,
                                const std::optional<NSAttributes>& highlightedAttributes, const TapHandler& tapHandler,
                                bool resetFlag) {
  if (!needSet() || string.empty() || !tapHandler || !defaultAttributes || !highlightedAttributes) return;
  if (resetFlag) resetCommonAttributes();
  Entry entry{string, *defaultAttributes, highlightedAttributes->empty() ? *defaultAttributes : *highlightedAttributes,
              tapHandler};
  if (!entries_.empty()) addLinkedStringAndAttributes(entry);
  else setLinkedStringsAndAttributes({entry});
}

void LinkedTextView::reset() {
  setAttributedText(NSAttributedString());
  commonInit();
}

void LinkedTextView::resetCommonAttributes() {
  if (text().empty() || !common_) return;
  setLinkedStringsAndAttributes({Entry{text(), *common_, *common_, nullptr}});
}

void LinkedTextView::apply(NSMutableAttributedString& marked, const Entry& entry) {
  const std::string& whole = marked.string();
  const size_t at = whole.find(entry.string);
  if (at == std::string::npos) return;
  const NSRange range{Strings::utf16Length(whole.substr(0, at)), Strings::utf16Length(entry.string)};
  if (range.length == 0) return;
  ranges_[entry.string] = range;
  defaults_[entry.string] = entry.defaultAttributes;
  highlighted_[entry.string] = entry.highlightedAttributes;
  if (entry.handler) handlers_[entry.string] = entry.handler;
  marked.addAttributes(entry.defaultAttributes, range);
}

void LinkedTextView::setLinkedStringsAndAttributes(std::vector<Entry> entries) {
  if (text().empty()) {
    entries_ = std::move(entries);
    return;
  }
  entries_ = std::move(entries);
  NSMutableAttributedString marked(attributedText().length() > 0 ? attributedText() : NSAttributedString(text()));
  NSParagraphStyle style;
  style.alignment = textAlignment();
  style.lineBreakMode = NSLineBreakByWordWrapping;
  marked.addAttribute(NSParagraphStyleAttributeName, style, NSRange{0, marked.length()});
  for (const auto& entry : entries_) apply(marked, entry);
  setAttributedText(marked);
}

void LinkedTextView::addLinkedStringAndAttributes(const Entry& entry) {
  if (text().empty()) return;
  NSMutableAttributedString marked(attributedText());
  apply(marked, entry);
  setAttributedText(marked);
  setScrollEnabled(false);
}
