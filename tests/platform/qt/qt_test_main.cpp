#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "qt_test_platform.h"

namespace tarnivex::qttest {
namespace {
std::unique_ptr<QtPlatform> thePlatform;
}

QtPlatform& platform() { return *thePlatform; }

}  // namespace tarnivex::qttest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The Qt layer's tests run without a display unless one is asked for.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string problem;
  tarnivex::qttest::thePlatform = tarnivex::QtPlatform::create(argc, argv, problem);
  if (tarnivex::qttest::thePlatform == nullptr) {
    std::cerr << problem << "\n";
    return 1;
  }
  const int result = RUN_ALL_TESTS();
  tarnivex::qttest::thePlatform.reset();
  return result;
}
