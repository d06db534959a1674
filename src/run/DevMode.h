// The developer keys (--dev): coins and an erase in the garage, a camera switch, a
// track rebuilt in place. Off unless the program turns them on.
#pragma once

namespace tv {

class DevMode {
 public:
  static bool On();
  static void Set(bool on);

 private:
  static inline bool on_ = false;
};

}  // namespace tv
