#pragma once
// Who made a request of the user services (a file request, a user-table load or save, a score
// report): a code address, so that the requests of a library can be told apart when it is
// released (User/UserLibraryRelease.hpp).

// The origin of a request made through a table entry that returns to returnAddress: that address,
// unless it lies in the program itself while the engine runs a mod's code. Then the request is the
// mod's: a mod function whose last statement is a table call may jump to the entry instead of
// calling it, leaving the engine's address as the one the entry returns to.
const void *RequestOrigin(const void *returnAddress);

// While one lives, the engine runs a mod's code: code is an address in the mod's logic library
// (null: no mod code, as around the game's own code). They nest.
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
