#pragma once

/** One speaker of a pan-law list: its angle (negative leans to input L, positive to input R,
    -180..180) and its level in dB. */
struct SpeakerEntry
{
    double positionDegrees;
    double levelDecibels;
};

constexpr int maxSpeakerEntries = 8;

/** Level in dB to linear gain; -70 dB and below is silence. */
double gainFromDecibels (double decibels) noexcept;

/** x limited to 0..1. */
double clampUnit (double x) noexcept;

/** The sine/cosine pan law over one list of speakers, normalised per list. For entry i it writes
    targets[outputIndices[i]] (from input L) and targets[12 + outputIndices[i]] (from input R). */
void computeSpeakerGains (const SpeakerEntry* entries, int count, const int* outputIndices,
                          double scale, double midFactor, double sideFactor, double* targets) noexcept;
