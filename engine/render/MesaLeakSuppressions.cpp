// Mesa's software GL driver keeps a few small allocations for the life of the
// process. Keeping the driver loaded once a context has opened it lets the
// leak checker name it, and these suppressions then skip exactly those
// reports. Runs that never open a window (headless, --version) never load it.
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/GlContext.hpp"

namespace engine::gl {

void KeepDriverLoaded() {
  std::vector<std::string_view> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("_dri.so") != std::string_view::npos || name.find("libgallium") != std::string_view::npos)
          static_cast<std::vector<std::string_view>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  // NOLOAD: only pins what the context already loaded.
  for (std::string_view name : drivers) dlopen(std::string(name).c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace engine::gl

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libgallium\nleak:libGLX_mesa\nleak:libEGL_mesa\n";
}
