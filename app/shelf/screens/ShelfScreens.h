#pragma once

// Registers the bookshelf with the screen makers by its request (BookShelfRequest,
// "fvShelf" by name): every opener (the function links "vesk://webapp_rodaz", the
// markets) gets the one global shelf, prepared for the current user. The downloads ask their mobile-network
// question through the alert installed here (DownloadMobilePrompt).
class ShelfScreens {
 public:
  static void install();
};
