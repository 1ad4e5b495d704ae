/*
 * Wraps the C time library for user code. The clock and the random source sit behind the
 * replaceable userClock and userRand hooks, and UserTime fields map one for one onto struct tm.
 */
#include "User/UserClock.hpp"

#include "Core/MathTables.hpp"

namespace {

time_t SystemClock()
{
    return time(nullptr);
}

tm ToTm(const UserTime &time)
{
    tm value = {};
    value.tm_sec = time.second;
    value.tm_min = time.minute;
    value.tm_hour = time.hour;
    value.tm_mday = time.monthDay;
    value.tm_mon = time.month;
    value.tm_year = time.year;
    value.tm_wday = time.weekDay;
    value.tm_yday = time.yearDay;
    value.tm_isdst = time.daylightSaving;
    return value;
}

} // namespace

int32_t (*userRand)() = EngineRand;
time_t (*userClock)() = SystemClock;

UserTime UserLocalTimeNow()
{
    const time_t now = userClock();
    tm value = {};
    // localtime_r fills the zeroed value with the local-zone time.
    localtime_r(&now, &value);
    return UserTime{value.tm_sec,  value.tm_min,  value.tm_hour, value.tm_mday, value.tm_mon,
                    value.tm_year, value.tm_wday, value.tm_yday, value.tm_isdst};
}

time_t UserCalendarTime(const UserTime &time)
{
    tm value = ToTm(time);
    // mktime ignores weekDay and yearDay and normalises out-of-range fields. A negative
    // daylightSaving lets the library decide whether daylight saving applies.
    return mktime(&value);
}

double UserTimeDifference(const UserTime &a, const UserTime &b)
{
    return difftime(UserCalendarTime(a), UserCalendarTime(b));
}

int32_t FormatUserTime(const UserTime &time, char *text, size_t size, const char *format)
{
    // A null text or format, or a zero size, gives 0. strftime also gives 0 when the result does
    // not fit.
    if (!text || !size || !format)
        return 0;
    const tm value = ToTm(time);
    return (int32_t)strftime(text, size, format, &value);
}
