#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/NSAttributedString.h"

class CGContext;

// One laid-out text: the single layout that both measuring and drawing use, so a size
// computed before a view exists matches what the view later draws. Layouts are
// immutable and cached by text, attributes and options.
//
// Coordinates are top-down with (0, 0) at the top-left of the first line box.
class TextLayout {
 public:
  struct Options {
    CGFloat width = 0;          // wrapping width; 0 (or MAXFLOAT) for unbounded
    CGFloat maxHeight = 0;      // 0: unbounded; otherwise only whole lines that fit (at least one)
    int numberOfLines = 0;      // 0: any number
    // Used where the text has no paragraph style of its own.
    NSLineBreakMode lineBreakMode = NSLineBreakByWordWrapping;
    NSTextAlignment alignment = NSTextAlignmentNatural;
    // Used where the text has no font of its own (system font 17 when unset).
    UIFontPtr font;
    // Wrap at all: false lays every paragraph out on one line (single-line measuring).
    bool wraps = true;
  };

  struct Line {
    CGPoint origin;     // start of the baseline, alignment applied
    CGFloat ascent = 0;
    CGFloat descent = 0;
    CGFloat width = 0;  // typographic width
    CGRect rect;        // line box: (origin.x, top, width, ascent + descent)
    NSRange range;      // characters of the line (UTF-16)
  };

  static std::shared_ptr<const TextLayout> make(const NSAttributedString& text, const Options& options);
  static std::shared_ptr<const TextLayout> make(const std::string& text, const Options& options);
  // The size a single-line layout of a plain `text` in `font` has (make with
  // `wraps` false), measured without making one: rows measure their titles so.
  static CGSize oneLineSize(const std::string& text, const UIFontPtr& font);

  // Width of the widest visible line and height to the bottom of the last one.
  CGSize size() const { return size_; }
  const std::vector<Line>& lines() const { return lines_; }
  size_t lineCount() const { return lines_.size(); }
  // Lines the whole text would need without the line and height limits.
  size_t totalLineCount() const { return totalLines_; }
  bool isTruncated() const { return truncated_; }
  const NSAttributedString& text() const { return text_; }
  const Options& options() const { return options_; }

  // The character under a point, NSNotFound when the point is on no line.
  size_t characterIndexAtPoint(CGPoint point) const;
  // The x of the caret before the character at `index` (UTF-16; the text's length is
  // its end) on visible line `line`; indexes outside the line give its nearer end.
  CGFloat caretOffset(size_t line, size_t index) const;

  // Draws the visible lines with their top-left at `origin`; lines are aligned within
  // `alignmentWidth` (the layout's own width when 0). Characters without a colour of
  // their own take `color`.
  void draw(CGContext& context, CGPoint origin, CGFloat alignmentWidth, const UIColor& color) const;

  // The layout cache (on by default); the benchmark compares both.
  static void setCacheEnabled(bool enabled);
  static void clearCache();

  struct Impl;
  TextLayout(NSAttributedString text, Options options);
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

 private:
  CGFloat alignmentOffset(size_t line, CGFloat width) const;

  NSAttributedString text_;
  Options options_;
  CGSize size_;
  std::vector<Line> lines_;
  size_t totalLines_ = 0;
  bool truncated_ = false;
  std::unique_ptr<Impl> impl_;
};
