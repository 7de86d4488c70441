#pragma once

// How the kit writes a picture it is given as pixels: JPEG at this quality
// (0 to 1).
class IChatImageOptions {
 public:
  virtual ~IChatImageOptions() = default;
  virtual double compressionQuality() const = 0;
};
