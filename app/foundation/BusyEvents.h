#pragma once

// The busy counter: while it is above 0 (the chat screen records a voice message),
// incoming push alerts are dropped. 0 at start. Main thread only.
class BusyEvents {
 public:
  static void retain();
  // Lowers the counter when it is above 0.
  static void release();
  static int count();

  // Keeps the counter raised by one while it lives.
  class Hold {
   public:
    Hold() { retain(); }
    ~Hold() { release(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
};
