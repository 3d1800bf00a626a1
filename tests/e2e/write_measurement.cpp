// Writes the data file the readout end-to-end test opens: points 0 to 99 at
// 1 s, 2 s, ..., 100 s with a current inside the default axis, and the
// default settings as its header. OFFSET (in uA) moves every current by
// that much: the overlays' files.
// Usage: write_measurement FILE [OFFSET]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "files/measurement_file.h"
#include "files/settings.h"
#include "platform/posix_system_services.h"

int main(int argc, char** argv) {
  using namespace tarnivex;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s FILE [OFFSET]\n", argv[0]);
    return 2;
  }
  const long double offset = argc == 3 ? std::strtold(argv[2], nullptr) * 1e-6L : 0.0L;
  std::vector<MeasuredPoint> points;
  for (int i = 1; i <= 100; ++i) {
    points.push_back({Real6::of(i), Real6::of(0.5e-6L * std::sin(i / 10.0L) + offset)});
  }
  const PosixSystemServices system;
  const WriteResult result = saveMeasurementFile(
      argv[1], points, headerFromSettings(defaultSettings()), system, FileSync::Skip);
  if (!result.ok()) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return 1;
  }
  return 0;
}
