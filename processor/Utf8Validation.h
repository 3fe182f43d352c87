#pragma once

#include <string_view>

/** True when the bytes are well-formed UTF-8 from start to end: every multi-byte sequence is
    complete, and there is no stray continuation byte, overlong form, surrogate or code point
    above U+10FFFF. A zero byte is an ordinary character and does not end the text.
*/
bool isValidUtf8 (std::string_view bytes) noexcept;
