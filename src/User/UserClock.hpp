#pragma once
// The random numbers and the local time the platform services use. Both go through replaceable
// functions so tests can fix them: userRand gives 0 to 32767 per call (the engine's own generator
// by default), userClock the current calendar time (the system clock by default).

#include <cstdint>
#include <ctime>

extern int32_t (*userRand)();
extern time_t (*userClock)();

// A broken-down local time: seconds, minutes, hours, day of month, month 0-11, years since 1900,
// weekday, day of year, daylight-saving flag, as nine int32 in this order (the layout user-table
// files store).
struct UserTime {
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t monthDay;
    int32_t month;
    int32_t year;
    int32_t weekDay;
    int32_t yearDay;
    int32_t daylightSaving;
};
static_assert(sizeof(UserTime) == 36);

// userClock's time as local time.
UserTime UserLocalTimeNow();

// The time as calendar time, taken as a local time (mktime's rules; -1 when it cannot be).
time_t UserCalendarTime(const UserTime &time);

// a - b in seconds, both converted to calendar time as local times.
double UserTimeDifference(const UserTime &a, const UserTime &b);

// Formats the time with the C library's strftime rules; the number of characters written.
int32_t FormatUserTime(const UserTime &time, char *text, size_t size, const char *format);
