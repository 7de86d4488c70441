#pragma once

// Registers the news screens under their names: the news list (also the favourites
// list, `listStyle` 2), the news reader (a shared item, `listStyle` 3) and the
// offline download settings.
class NewsScreens {
 public:
  static void install();
};
