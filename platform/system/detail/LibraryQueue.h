#pragma once

#include <functional>

class DispatchQueue;

// Where the photo library works and answers. Its file work runs in order on one
// serial queue. Answers go to the main queue when the caller was on the main thread
// (screens do view work in them); a caller on any other thread gets them on a
// worker queue, so it may block its thread (the main one too) until they come.
class LibraryQueue {
 public:
  static DispatchQueue& work();

  // Remembers the calling thread; `deliver` then runs the answers where they belong.
  class Reply {
   public:
    Reply();
    void deliver(std::function<void()> answers) const;
    bool toMain() const { return toMain_; }

   private:
    bool toMain_;
  };
};
