// Mesa's GL drivers keep a few small allocations until the process ends (in a library
// already unloaded by then), which the leak checker of sanitizer builds would report as
// ours. The GL tests run without it; every other test program still checks for leaks.
extern "C" const char* __asan_default_options() {
  return "detect_leaks=0";
}
