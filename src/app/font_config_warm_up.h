#pragma once
// Reads the system's font configuration on a thread of its own while Qt starts (loads its
// platform plugin, connects to the display). Qt would read it at the first text, and the
// window waits for that; read beforehand, Qt finds it ready. Qt starts no font work of
// its own before the application object is made, and finish() waits for the reading.

#include <thread>

namespace tavrelo {

class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp() { finish(); }
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  void finish();

 private:
  std::thread reading_;
};

}  // namespace tavrelo
