// Built into sanitizer builds only: every report ends the program with a
// failure, and what system libraries keep until exit is not reported.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:exitcode=66"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
// No second of sleep at exit: a program that ends at once must be seen to.
const char* __tsan_default_options() { return "halt_on_error=1:exitcode=66:second_deadlock_stack=1:atexit_sleep_ms=0"; }

// The list of suppressions used would follow the program's own last line on
// standard error, which tests read.
const char* __lsan_default_options() { return "print_suppressions=0"; }

// SDL's D-Bus connection (screen saver, input methods) and Xlib's caches.
const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2-2.0.so\n"; }

// Races inside the uninstrumented window system libraries are not ours.
const char* __tsan_default_suppressions()
{
    // libX11 takes its display lock through function pointers and SDL and
    // the X extension libraries release it: the lock is seen only by half.
    return "called_from_lib:libX11.so\ncalled_from_lib:libXext.so\ncalled_from_lib:libXrandr.so\n"
           "called_from_lib:libXcursor.so\ncalled_from_lib:libXi.so\ncalled_from_lib:libXfixes.so\n"
           "called_from_lib:libXss.so\ncalled_from_lib:libXxf86vm.so\ncalled_from_lib:libdbus-1.so\n"
           "called_from_lib:libSDL2-2.0.so\nmutex:libX\nmutex:libSDL2\n";
}
}
