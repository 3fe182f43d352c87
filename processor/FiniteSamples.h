#pragma once

/** Copies samples, writing 0 in place of every one that is not finite (NaN, +Inf or -Inf).
    Finite samples are copied bit for bit, denormals and signed zeros included. A single such
    sample from a faulty plug-in upstream would otherwise stay in the filters' state and turn
    every output into NaN until the next preparation. */
void copyFiniteSamples (float* destination, const float* source, int numSamples) noexcept;
