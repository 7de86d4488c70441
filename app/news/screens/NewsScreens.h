#pragma once

// Registers the news screens under their names: the news list (also the favourites
// list, `listStyle` 2) and the news reader (a shared item, `listStyle` 3).
class NewsScreens {
 public:
  static void install();
};
