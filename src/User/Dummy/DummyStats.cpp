/*
 * Provides local stats and rich presence services that only log. TrackStat reads each stat kind's
 * values from the record's data slots through Text, Int and Float and prints them. Stats are
 * switched back on at each stage load. SetPresence keeps the presence id and logs the text as one
 * line.
 */
#include "User/Dummy/DummyStats.hpp"

#include <cstring>

#include "Core/Log.hpp"

namespace {

const char *Text(const StatInfo &stat, int32_t slot)
{
    // The slot holds a text pointer; a null pointer prints as "(null)".
    const char *text = (const char *)stat.data[slot];
    return text ? text : "(null)";
}

int32_t Int(const StatInfo &stat, int32_t slot)
{
    int32_t value;
    // memcpy reads the slot's first four bytes as the value, without a pointer cast.
    memcpy(&value, &stat.data[slot], sizeof(value));
    return value;
}

float Float(const StatInfo &stat, int32_t slot)
{
    float value;
    memcpy(&value, &stat.data[slot], sizeof(value));
    return value;
}

} // namespace

void DummyStats::StageLoad()
{
    enabled = 1;
}

void DummyStats::FrameInit() {}
void DummyStats::OnEvent() {}

void DummyStats::TrackStat(StatInfo *stat)
{
    // The enabled check comes before the null check, so a disabled service logs even for a null
    // record.
    if (!enabled) {
        PrintLog(LogNormal, "User/Dummy/DummyStats: TryTrackStat() # Track stat SKIPPED. Stats are disabled. \r\n");
        return;
    }
    if (!stat)
        return;
    PrintLog(LogNormal, "User/Dummy/DummyStats: TrackStat() # TrackStat %s \r\n", stat->name ? stat->name : "(null)");
    const StatInfo &s = *stat;
    switch (s.kind) {
        case StatActClear:
            // Slots 6, 5 and 4 are printed in that order, after the three texts.
            PrintLog(LogNormal, "DUMMY TrackActClear(%s, %s, %s, %d, %d, %d)", Text(s, 0), Text(s, 1), Text(s, 2),
                     Int(s, 6), Int(s, 5), Int(s, 4));
            break;
        case StatTAClear:
            PrintLog(LogNormal, "DUMMY TrackTAClear(%s, %s, %s, %s, %d)", Text(s, 0), Text(s, 1), Text(s, 2),
                     Text(s, 3), Int(s, 4));
            break;
        case StatEnemyDefeat:
            PrintLog(LogNormal, "DUMMY TrackEnemyDefeat(%s, %s, %s, %s, %d, %d)", Text(s, 0), Text(s, 1), Text(s, 2),
                     Int(s, 3) ? "true" : "false", Int(s, 4), Int(s, 5));
            break;
        case StatGameProgress:
            // The stored value is a fraction: 0.25 prints as 25.000000.
            PrintLog(LogNormal, "DUMMY TrackGameProgress() -> %f percent complete", (double)(Float(s, 0) * 100.0f));
            break;
        default: break;
    }
}

void DummyRichPresence::StageLoad() {}
void DummyRichPresence::FrameInit() {}
void DummyRichPresence::OnEvent() {}

void DummyRichPresence::SetPresence(int32_t id, EngineString *text)
{
    // Texts of 256 characters or more are cut to their first 255.
    char line[256];
    size_t length = text && text->chars ? text->length : 0;
    if (length > sizeof(line) - 1)
        length = sizeof(line) - 1;
    for (size_t c = 0; c < length; ++c)
        line[c] = (char)(text->chars[c] & 0xFF);
    line[length] = 0;
    // A single trailing carriage return is dropped: "Menu\r" logs as "Menu".
    if (length && line[length - 1] == '\r')
        line[length - 1] = 0;
    presenceID = id;
    PrintLog(LogNormal, "User/Dummy/DummyPresence: SetPresence() # Set rich presence string to %s\r\n", line);
}
