#pragma once

class UIViewController;

// How the me page's screens leave: popped when they were pushed onto a stack of
// two or more, else dismissed when they were presented.
class MeScreenExit {
 public:
  static void leave(UIViewController& screen);
};
