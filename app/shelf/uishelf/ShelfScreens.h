#pragma once

// Registers the bookshelf with the screen makers under "fvShelf": every
// opener (the function links "vesk://webapp_rodaz", the markets) gets the one
// global shelf, prepared for the current user.
class ShelfScreens {
 public:
  static constexpr const char* kBookShelf = "fvShelf";
  static void install();
};
