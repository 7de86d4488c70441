#pragma once

#include "platform/core/CGGeometry.h"

enum NSTextAlignment {
  NSTextAlignmentLeft = 0,
  NSTextAlignmentCenter = 1,
  NSTextAlignmentRight = 2,
  NSTextAlignmentJustified = 3,
  NSTextAlignmentNatural = 4,
};

enum NSLineBreakMode {
  NSLineBreakByWordWrapping = 0,
  NSLineBreakByCharWrapping = 1,
  NSLineBreakByClipping = 2,
  NSLineBreakByTruncatingHead = 3,
  NSLineBreakByTruncatingTail = 4,
  NSLineBreakByTruncatingMiddle = 5,
};

// How a paragraph is laid out. A value type (the mutable and immutable forms are one).
struct NSParagraphStyle {
  NSTextAlignment alignment = NSTextAlignmentNatural;
  NSLineBreakMode lineBreakMode = NSLineBreakByWordWrapping;
  CGFloat lineSpacing = 0;       // extra space between lines of a paragraph
  CGFloat paragraphSpacing = 0;  // extra space after a paragraph
  CGFloat firstLineHeadIndent = 0;
  CGFloat headIndent = 0;
  CGFloat minimumLineHeight = 0;
  CGFloat maximumLineHeight = 0;

  static NSParagraphStyle defaultParagraphStyle() { return {}; }
  bool operator==(const NSParagraphStyle&) const = default;
};

using NSMutableParagraphStyle = NSParagraphStyle;
