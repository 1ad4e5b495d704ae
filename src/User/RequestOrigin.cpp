/*
 * Tracks the mod code the engine runs in one file-level pointer, which nested RunningModCode
 * scopes set and restore, and uses it to decide whose a request is. It also marks and rechecks the
 * objects a request's origin, callback and buffer lay in.
 */
#include "User/RequestOrigin.hpp"

#include "Platform/Library.hpp"

namespace {

const void *runningModCode = nullptr;

} // namespace

const void *RequestOrigin(const void *returnAddress)
{
    // RequestOrigin's own address stands for the program, so only return addresses inside the
    // program are replaced.
    if (runningModCode && Platform::InSameObject(returnAddress, (const void *)&RequestOrigin))
        return runningModCode;
    return returnAddress;
}

RunningModCode::RunningModCode(const void *code) : outer(runningModCode)
{
    runningModCode = code;
}

RunningModCode::~RunningModCode()
{
    runningModCode = outer;
}

const void *RunningModCode::Current()
{
    return runningModCode;
}

RequestHomes MarkRequestHomes(const void *origin, const void *callback, const void *target)
{
    return {Platform::MarkObjectOf(origin), Platform::MarkObjectOf(callback), Platform::MarkObjectOf(target)};
}

bool RequestHomesLoaded(const RequestHomes &homes)
{
    return Platform::StillLoaded(homes.origin) && Platform::StillLoaded(homes.callback) &&
           Platform::StillLoaded(homes.target);
}
