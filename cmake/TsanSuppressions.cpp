// Linked into every program of the ThreadSanitizer build (CMakeLists.txt), which reads these
// suppressions when it starts.
//
// Mesa's software renderer (llvmpipe, in swrast_dri.so) is not built with ThreadSanitizer: its
// worker threads meet the main thread through fences that the sanitizer cannot see, so it reports
// their own mutexes and conditions destroyed "racing" with them. Only reports whose stack runs
// through that library are dropped; every race in our code is still one.

extern "C" const char* __tsan_default_suppressions()
{
    return "race:swrast_dri.so\n";
}
