#pragma once

#include <memory>

#include "platform/core/Json.h"

class book_info;

// Registers the EPUB/TXT reader with the screen makers under
// "ePubController": the openers make it with {"bookInfo": {...}, "delegate":
// "<opener>"} and the named opener hears viewCanRelease. It also gives the
// shelf's book files the reader's EPUB cover reader.
class EpubScreens {
 public:
  static void install();
  // The record the arguments' "bookInfo" describes.
  static std::shared_ptr<book_info> bookFromArguments(const Json& bookInfo);
};
