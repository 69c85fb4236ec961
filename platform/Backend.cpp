/*
 * Holds the process-wide backend choice, Sdl until UseBackend changes it.
 */
#include "platform/Backend.h"

namespace platform {

namespace {
Backend activeBackend = Backend::Sdl;
}

void UseBackend(Backend backend) { activeBackend = backend; }
Backend ActiveBackend() { return activeBackend; }

} // namespace platform
