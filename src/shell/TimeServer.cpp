/*
 * Passes time requests to one replaceable source, which is the system clock until another is set.
 */
#include "shell/TimeServer.h"

#include <chrono>

namespace qs {
namespace {

class SystemClockSource final : public TimeServer::Source {
public:
    void Request(std::function<void(DateTime)> answer) override {
        if (answer) answer(Utility::Now());
    }
};

// Created on first use and never left empty, since SetSource swaps nullptr for the clock; requests
// can therefore use it unchecked.
std::unique_ptr<TimeServer::Source>& Slot() {
    static std::unique_ptr<TimeServer::Source> source = std::make_unique<SystemClockSource>();
    return source;
}

}  // namespace

DateTime TimeServer::FailedTime() {
    using namespace std::chrono;
    return local_days{year{1900} / January / 1};
}

bool TimeServer::IsValid(DateTime time) {
    using namespace std::chrono;
    // Compares the year alone: 1900 and 2000 fail, 2001 passes.
    return year_month_day{floor<days>(time)}.year() > year{2000};
}

void TimeServer::GetGoogleDateTime(std::function<void(DateTime)> answer) { Slot()->Request(std::move(answer)); }

void TimeServer::SetSource(std::unique_ptr<Source> source) {
    Slot() = source ? std::move(source) : std::make_unique<SystemClockSource>();
}

}  // namespace qs
