// The address sanitizer's defaults for every test program; ASAN_OPTIONS still has the
// last word. At exit the leak checker's tracer walks each thread's dynamic TLS blocks
// (the thread-local data of libraries loaded at run time, such as Mesa's) by bounds
// recorded when a block is first used. This runtime guesses them from an old C
// library's block header whenever a block starts 16 bytes past a page boundary; with
// today's C library it reads the allocator's chunk header there instead, takes a
// small number for the block's start and crashes the tracer ("Tracer caught signal
// 11"), as rarely as a block's address varies from run to run. Without that guess
// the blocks are still walked: the checker counts everything the dynamic linker
// allocated, these blocks among it, as reachable.
// Freed memory waits in a quarantine of 16 MB (not 256) before it is reused: the
// drawing tests free whole pictures every frame, and a large quarantine only kept them
// mapped, doubling the memory those tests take and the kernel's time spent on it. A
// use after a free is still caught while the block is among the last 16 MB freed.
// Freed small blocks are never handed back to the kernel on a timer (every 5 s by
// default), and the shadow of a large block is cleared by writing it, not by giving its
// pages back: both cost the game tests a call into the kernel per texture, the fault on
// the page's next use and, while any other thread of the program ran on another core,
// a flush of that core's address cache. Neither changes what the sanitizer finds.

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0:quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1:"
           "clear_shadow_mmap_threshold=1073741824";
}
