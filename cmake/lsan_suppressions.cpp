// LeakSanitizer's suppressions for the game built with the sanitizers: what the system's
// libraries keep to the end of the process (D-Bus, which SDL's video uses for input methods and
// the screen saver) is theirs, not the game's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
