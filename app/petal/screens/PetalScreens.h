#pragma once

// The petal pop-up's place in the registry of screen makers: its
// `PetalResultRequest` makes a clear screen, presented over the one that asks, that
// shows the resource pop-up and goes away with it.
class PetalScreens {
 public:
  static void install();
};
