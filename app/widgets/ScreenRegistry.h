#pragma once

#include <string>
#include <vector>

// Which subsystem registered each screen of `ScreenMakers`, for `client --list-screens`
// and the docs' screen tables. The program installs each subsystem's screens inside a
// `Scope` naming it; a maker registered outside any scope has no subsystem. Main
// thread only, like the registry.
class ScreenRegistry {
 public:
  class Scope {
   public:
    explicit Scope(std::string subsystem);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::string outer_;
  };

  struct Registration {
    std::string name;
    std::string subsystem;
  };
  // Every screen registered now, by name.
  static std::vector<Registration> registrations();
};
