#pragma once

// Registers the book store's screens with the screen makers by their requests:
// the home ("BookStoreRecommendCon"), the book list and the book detail
// ("BookDetailCon", which pushes and pages open by name with the record as JSON).
class BookStoreScreens {
 public:
  static void install();
};
