#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/NSParagraphStyle.h"
#include "platform/ui/NSRange.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

// Attribute names the text layout understands; any other name is a custom attribute
// that is carried along with its range and ignored by drawing.
inline const std::string NSFontAttributeName = "NSFont";
inline const std::string NSForegroundColorAttributeName = "NSColor";
inline const std::string NSBackgroundColorAttributeName = "NSBackgroundColor";
inline const std::string NSParagraphStyleAttributeName = "NSParagraphStyle";
inline const std::string NSLinkAttributeName = "NSLink";                    // text: the URL
inline const std::string NSUnderlineStyleAttributeName = "NSUnderline";     // number: 0 none, 1 single
inline const std::string NSStrikethroughStyleAttributeName = "NSStrikethrough";
inline const std::string NSKernAttributeName = "NSKern";                    // number: points

using NSAttributeValue = std::variant<UIFontPtr, UIColor, NSParagraphStyle, std::string, double, Json>;
using NSAttributes = std::map<std::string, NSAttributeValue>;

bool NSAttributeValuesEqual(const NSAttributeValue& a, const NSAttributeValue& b);
bool NSAttributesEqual(const NSAttributes& a, const NSAttributes& b);

// Typed reads of an attribute dictionary (nullptr / nullopt when absent or of another kind).
UIFontPtr NSAttributesFont(const NSAttributes& attrs);
std::optional<UIColor> NSAttributesColor(const NSAttributes& attrs, const std::string& name);
std::optional<NSParagraphStyle> NSAttributesParagraphStyle(const NSAttributes& attrs);

// A UTF-8 text with attributes on ranges. Positions and lengths count UTF-16 units.
// Runs are maximal: neighbouring ranges never carry equal attributes.
class NSAttributedString {
 public:
  struct Run {
    NSRange range;
    NSAttributes attributes;
  };

  NSAttributedString() = default;
  explicit NSAttributedString(std::string text, NSAttributes attributes = {});
  virtual ~NSAttributedString() = default;

  const std::string& string() const { return text_; }
  size_t length() const { return length_; }
  const std::vector<Run>& runs() const { return runs_; }

  // Attributes at a position (an empty set past the end); effective range optional.
  const NSAttributes& attributesAtIndex(size_t index, NSRange* effectiveRange = nullptr) const;
  const NSAttributeValue* attributeAtIndex(const std::string& name, size_t index,
                                           NSRange* effectiveRange = nullptr) const;

  enum EnumerationOptions { Forward = 0, Reverse = 1 };
  // Calls `block` for every run inside `range`, clipped to it; set `stop` to end early.
  void enumerateAttributesInRange(NSRange range, EnumerationOptions options,
                                  const std::function<void(const NSAttributes&, NSRange, bool& stop)>& block) const;
  // Calls `block` with the value (or nullptr) of one attribute over maximal ranges.
  void enumerateAttribute(const std::string& name, NSRange range, EnumerationOptions options,
                          const std::function<void(const NSAttributeValue*, NSRange, bool& stop)>& block) const;

  NSAttributedString attributedSubstringFromRange(NSRange range) const;
  // The text of a range (clipped to the string).
  std::string substring(NSRange range) const;

  bool isEqualToAttributedString(const NSAttributedString& other) const;
  bool operator==(const NSAttributedString& other) const { return isEqualToAttributedString(other); }

 protected:
  void normalise();
  // Byte offset of a UTF-16 position (clamped to the end).
  size_t byteOffset(size_t utf16Index) const;
  void splitAt(size_t index);
  void setText(std::string text);

  std::string text_;
  size_t length_ = 0;
  std::vector<Run> runs_;
};

class NSMutableAttributedString : public NSAttributedString {
 public:
  using NSAttributedString::NSAttributedString;
  NSMutableAttributedString(const NSAttributedString& other) : NSAttributedString(other) {}

  void setAttributes(const NSAttributes& attributes, NSRange range);
  void addAttribute(const std::string& name, const NSAttributeValue& value, NSRange range);
  void addAttributes(const NSAttributes& attributes, NSRange range);
  void removeAttribute(const std::string& name, NSRange range);
  void appendAttributedString(const NSAttributedString& other);
  void insertAttributedString(const NSAttributedString& other, size_t index);
  // The new text takes the attributes of the first replaced character (or of the one
  // before when the range is empty).
  void replaceCharactersInRange(NSRange range, const std::string& text);
  void deleteCharactersInRange(NSRange range);
  void setAttributedString(const NSAttributedString& other);

 private:
  template <class F>
  void modifyRange(NSRange range, F&& f);
};
