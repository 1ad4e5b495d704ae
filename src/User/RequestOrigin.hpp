#pragma once
// Who made a request of the user services (a file request, a user-table load or save, a score
// report): a code address, so that the requests of a library can be told apart when it is
// released (User/UserLibraryRelease.hpp); and where its code and memory lay, so that a library
// that goes while the request waits is noticed before the request calls back or fills a buffer.

#include "Platform/Library.hpp"

// The origin of a request made through a table entry that returns to returnAddress: that address,
// unless it lies in the program itself while the engine runs a mod's code. Then the request is the
// mod's: a mod function whose last statement is a table call may jump to the entry instead of
// calling it, leaving the engine's address as the one the entry returns to.
const void *RequestOrigin(const void *returnAddress);

// While one lives, the engine runs code it was handed: code is an address in it (a mod's logic
// library, or the library of a callback; null: no such code, as around the game's own classes).
// They nest.
class RunningModCode {
public:
    explicit RunningModCode(const void *code);
    ~RunningModCode();
    RunningModCode(const RunningModCode &) = delete;
    RunningModCode &operator=(const RunningModCode &) = delete;

    // The mod code the engine runs now; null when none.
    static const void *Current();

private:
    const void *outer;
};

// Calls a function the engine was handed (a callback of game logic or of a mod) under its own
// mark, so that a request it makes by jumping to a table entry as its last act is its own.
template <typename Function, typename... Arguments>
auto CallHandedCode(Function function, Arguments... arguments)
{
    RunningModCode running((const void *)function);
    return function(arguments...);
}

// Where a pending request's code and memory lay when it was queued: the code that made it, its
// callback and its load buffer. A library may go while the request waits (one a mod opened itself
// and closed again): the request must then neither call back nor fill the buffer. A buffer on the
// heap lies in no library, so nothing tells whose it is.
struct RequestHomes {
    Platform::ObjectMark origin;
    Platform::ObjectMark callback;
    Platform::ObjectMark target;
};

RequestHomes MarkRequestHomes(const void *origin, const void *callback, const void *target);

// Whether every object the homes name is still loaded.
bool RequestHomesLoaded(const RequestHomes &homes);
