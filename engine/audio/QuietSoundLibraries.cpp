/*
 * Points alsa-lib's error callback at the engine log; built without ZEPHRAK_HAVE_ALSA, the one
 * public function has an empty body.
 */
#include "engine/audio/QuietSoundLibraries.h"

#ifdef ZEPHRAK_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

#include "engine/core/Log.h"

namespace engine {
namespace {

#ifdef ZEPHRAK_HAVE_ALSA
void alsaComplaint(const char* file, int line, const char* function, int error, const char* message, ...) {
    // vsnprintf cuts a longer message at 511 characters and still ends it with a zero.
    char text[512];
    va_list arguments;
    va_start(arguments, message);
    std::vsnprintf(text, sizeof text, message, arguments);
    va_end(arguments);
    Log::debug(format("audio: alsa-lib %s:%d (%s): %s%s%s", file ? file : "?", line,
                      function ? function : "?", text, error ? ": " : "", error ? snd_strerror(error) : ""));
}
#endif

}  // namespace

void quietSoundLibraries() {
#ifdef ZEPHRAK_HAVE_ALSA
    // A static initialiser runs on the first call alone, so repeated calls do not install the
    // handler again.
    static const bool quiet = snd_lib_error_set_handler(alsaComplaint) == 0;
    (void)quiet;
#endif
}

}  // namespace engine
