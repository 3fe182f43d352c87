#pragma once

/** The largest absolute value among the samples; 0 for none. The maximum does not depend on
    the order in which samples are compared, so it is found four lanes at a time. */
float peakLevel (const float* samples, int numSamples) noexcept;
