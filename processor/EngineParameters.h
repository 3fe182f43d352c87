#pragma once

#include <cstdint>

/** The keep-L/R switch as the engine takes it: on above one half. */
bool keepLRFromParameter (float value) noexcept;

/** The bass-management mode as the engine takes it: the nearest whole number, halves away from
    zero, within 0..2; values that are not finite or do not fit an int give 0. */
std::int32_t lfeModeFromParameter (float value) noexcept;
