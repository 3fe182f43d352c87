/*
 * Checks UTF-8 well-formedness in one forward pass. Each lead byte fixes the sequence length and
 * the allowed range of its second byte, and any later bytes need only be continuation bytes.
 */
#include "processor/Utf8Validation.h"

namespace
{
    bool isContinuation (unsigned char byte) noexcept
    {
        return (byte & 0xc0) == 0x80;
    }
}

bool isValidUtf8 (std::string_view bytes) noexcept
{
    const auto size = bytes.size();
    size_t i = 0;

    while (i < size)
    {
        const auto lead = (unsigned char) bytes[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        // The lead byte gives the length, and the bounds of the first continuation byte rule out
        // overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
        size_t length = 0;
        unsigned char low = 0x80, high = 0xbf;

        // Leads 80 to C1 (stray continuation bytes and overlong two-byte forms) and F5 to FF fall
        // through to the final branch and fail.
        if (lead >= 0xc2 && lead <= 0xdf)       { length = 2; }
        else if (lead == 0xe0)                  { length = 3; low = 0xa0; }
        else if (lead >= 0xe1 && lead <= 0xec)  { length = 3; }
        else if (lead == 0xed)                  { length = 3; high = 0x9f; }
        else if (lead >= 0xee && lead <= 0xef)  { length = 3; }
        else if (lead == 0xf0)                  { length = 4; low = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3)  { length = 4; }
        else if (lead == 0xf4)                  { length = 4; high = 0x8f; }
        else                                    { return false; }

        // Written as size - i rather than i + length so it cannot overflow, since i < size here. A
        // lone trailing E2, for example, fails at this check.
        if (length > size - i)
            return false;

        const auto second = (unsigned char) bytes[i + 1];

        // Example: E0 80 80 fails here because 80 is below A0, which makes it an overlong form.
        if (second < low || second > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if (! isContinuation ((unsigned char) bytes[i + k]))
                return false;

        i += length;
    }

    return true;
}
