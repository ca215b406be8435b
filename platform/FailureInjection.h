#pragma once
// Named failure injection: tests make a call of the layer fail a number of times.
// Every call that can be made to fail asks ShouldFail with its own name (for example
// "DirectSoundCreate", "CreateSurface", "IDirect3DDevice7::BeginScene") before it
// does its work.

#include <vector>

namespace platform {

// True, and one failure used up, when failures are pending for the name.
bool ShouldFail(const char* callName);

}  // namespace platform

namespace platform::seam {

// Makes the next `count` calls of the named call fail.
void FailNextCalls(const char* callName, int count);
// Lets `successes` calls of the named call through, then fails the `count` after them
// (to fail each write of a save in turn).
void FailCallsAfter(const char* callName, int successes, int count);
// Counts the named call from now on and fails it at the given places (0 the next call),
// letting every other call through, until the failures are cleared (to fail any one or
// two of a run's writes, wherever they fall).
void FailCallsAt(const char* callName, std::vector<int> places);
// The calls of the name counted since FailCallsAt, failed or not.
int CallsCounted(const char* callName);
void ClearInjectedFailures();

}  // namespace platform::seam
