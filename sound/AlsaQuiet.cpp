// AlsaQuiet.cpp: installs a silent error handler through the library SDL itself opens.
#include "sound/AlsaQuiet.h"

#include <dlfcn.h>

namespace zubi {
namespace {

using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void DropAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

AlsaQuiet::AlsaQuiet()
{
    // Loaded at run time: the game must also start where libasound is missing.
    library_ = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        return;
    setHandler_ = ::dlsym(library_, "snd_lib_error_set_handler");
    if (setHandler_)
        reinterpret_cast<SetErrorHandler>(setHandler_)(DropAlsaError);
}

AlsaQuiet::~AlsaQuiet()
{
    if (setHandler_)
        reinterpret_cast<SetErrorHandler>(setHandler_)(nullptr); // ALSA's own printer again
    if (library_)
        ::dlclose(library_);
}

} // namespace zubi
