#pragma once

#include <memory>

namespace tarnivex {

// The application object a program without a window needs for Qt's fonts,
// painting and PDF files, on the offscreen platform: no display is ever
// opened. Without a desktop session (under cron, over ssh) XDG_RUNTIME_DIR
// is not set and Qt says so on standard error as it starts; these files
// need no runtime folder (no display, no session bus), so that one note is
// left out while the object lives, and every other message goes on.
class QtOffscreenApplication {
 public:
  // A new one where the process has no application object yet; nullptr
  // where it has one (the window program's), which then serves.
  static std::unique_ptr<QtOffscreenApplication> startIfNone();
  ~QtOffscreenApplication();
  QtOffscreenApplication(const QtOffscreenApplication&) = delete;
  QtOffscreenApplication& operator=(const QtOffscreenApplication&) = delete;

 private:
  QtOffscreenApplication();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tarnivex
