#pragma once

// Shared by the libFuzzer harnesses: a broken promise of the code under test is reported with
// what was seen and ends the run the way libFuzzer records as a crash, keeping the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzzcheck {

[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, detail.c_str());
    std::abort();
}

// A loader's result: a failure comes with a message that names the resource, a success with none.
template <class Result>
void CheckOutcome(const Result& result, std::string_view resource) {
    if (result.ok != result.error.empty()) Fail("outcome and message disagree", result.error);
    if (!result.ok && result.error.rfind(std::string(resource) + ": ", 0) != 0)
        Fail("message does not name the resource", result.error);
}

}  // namespace fuzzcheck
