#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tarnivex {

// The platform on Qt 6 Widgets. One per process; it owns the QApplication.
class QtPlatform : public Platform {
 public:
  // The platform, or nullptr with the reason in `problem` when no display
  // can be opened (for example no X server): the caller tells the user and
  // ends.
  static std::unique_ptr<QtPlatform> create(int& argc, char** argv, std::string& problem);

  ~QtPlatform() override;
};

}  // namespace tarnivex
