// Prints SISL's own evaluation (s1421) of a GO file's surface on a grid of
// parameters, as JSON: {"points": [[s, t, x, y, z], ...]} with s in the first
// direction and t in the second.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "go_stream.h"

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: sisl_evaluate GO_FILE STEPS\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  SISLSurf* surf = readGoSurface(in);
  if (!surf || surf->idim != 3) {
    std::fprintf(stderr, "sisl_evaluate: %s: no 3-D surface\n", argv[1]);
    return 1;
  }
  const int steps = std::atoi(argv[2]);
  const double s0 = surf->et1[surf->ik1 - 1], s1 = surf->et1[surf->in1];
  const double t0 = surf->et2[surf->ik2 - 1], t1 = surf->et2[surf->in2];
  std::printf("{\"points\": [");
  int left1 = 0, left2 = 0;
  for (int a = 0; a <= steps; ++a) {
    for (int b = 0; b <= steps; ++b) {
      double parameters[2] = {s0 + (s1 - s0) * a / steps, t0 + (t1 - t0) * b / steps};
      double point[3], normal[3];
      int status = 0;
      s1421(surf, 0, parameters, &left1, &left2, point, normal, &status);
      if (status < 0) {
        std::fprintf(stderr, "sisl_evaluate: s1421 failed (%d)\n", status);
        freeSurf(surf);
        return 1;
      }
      std::printf("%s[%.17g, %.17g, %.17g, %.17g, %.17g]", (a || b) ? ", " : "", parameters[0],
                  parameters[1], point[0], point[1], point[2]);
    }
  }
  std::printf("]}\n");
  freeSurf(surf);
  return 0;
}
