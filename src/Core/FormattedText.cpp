/*
 * Formats into a 256-byte stack buffer and writes from it when the text fits. A longer text is
 * sized by the length vsnprintf returned the first time.
 */
#include "Core/FormattedText.hpp"

#include <cstdarg>
#include <vector>

int32_t WriteFormattedText(FILE *file, const char *format, ...)
{
    if (!file || !format)
        return 0;

    char buffer[0x100];
    va_list arguments;
    va_start(arguments, format);
    const int32_t length = vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (length < 0)
        return 0;
    if ((size_t)length < sizeof(buffer))
        return (int32_t)fwrite(buffer, 1, (size_t)length, file);

    // Longer texts are written whole, formatted again into a buffer of their size.
    std::vector<char> large((size_t)length + 1);
    // The first vsnprintf used up the argument list, so it must be started again before the second
    // pass.
    va_start(arguments, format);
    vsnprintf(large.data(), large.size(), format, arguments);
    va_end(arguments);
    return (int32_t)fwrite(large.data(), 1, (size_t)length, file);
}
