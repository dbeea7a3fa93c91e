// Mesa's software GL driver keeps a few small allocations for the life of the
// process. Keeping the driver loaded lets the leak checker name it, and these
// suppressions then skip exactly those reports.
#include <dlfcn.h>

#include <initializer_list>

namespace {
struct KeepGlDriverLoaded {
  KeepGlDriverLoaded() {
    for (const char* name : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
      if (dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) break;
    }
  }
} g_keepGlDriverLoaded;
}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libGLX_mesa\nleak:libEGL_mesa\n";
}
