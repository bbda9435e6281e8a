// The sanitizers' options, built into every program of a sanitized build: a test, the window
// gallery or the program itself run by hand checks as ctest does. Options set in the
// environment still win.

extern "C" {

const char* __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

const char* __lsan_default_options()
{
    return "suppressions=" MANDROL_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
}
