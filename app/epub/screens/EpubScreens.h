#pragma once

// Registers the EPUB/TXT reader with the screen makers by its request
// (EpubReaderRequest): the reader works on its own record of the book, and the
// named opener hears viewCanRelease. It also gives the shelf's book files the
// reader's EPUB cover reader.
class EpubScreens {
 public:
  static void install();
};
