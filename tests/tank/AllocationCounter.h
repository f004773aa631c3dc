#pragma once

namespace qs::test {
// Heap allocations through the global operator new since the program started.
long AllocationCount();
}  // namespace qs::test
