#pragma once

namespace engine::test {

// Heap allocations through operator new so far in this process (the test binary that links
// AllocationCounter.cpp replaces the global operator new to count them).
long AllocationCount();

}  // namespace engine::test
