// Under AddressSanitizer, SISL's newSurf is allowed its overlapping memcpy
// (it shifts the vertices within its own arrays when it drops superfluous end
// knots); everything else is reported.
#include "address_sanitizer.h"

#if defined(GO3DM_ADDRESS_SANITIZER)
extern "C" const char* __asan_default_options()
{
  return "suppressions=" GO3DM_DATA_DIR "/go_newsurf_asan.supp";
}
#endif
