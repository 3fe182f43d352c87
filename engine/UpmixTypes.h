#pragma once

#include <cstdint>

/** The twelve engine outputs, always in this order: meters, routing and the editor use it too. */
enum class UpmixChannel : int
{
    L = 0,
    R,
    C,
    LFE,
    Ls,
    Rs,
    Lrs,
    Rrs,
    Ltf,
    Rtf,
    Ltb,
    Rtb
};

constexpr int numUpmixChannels = 12;

/** Speaker labels in UpmixChannel order. */
constexpr const char* upmixChannelLabels[numUpmixChannels] = {
    "L", "R", "C", "LFE", "Ls", "Rs", "Lrs", "Rrs", "Ltf", "Rtf", "Ltb", "Rtb"
};

/** The speaker layout of the main output. Any value outside 0..3 is rendered like layout71. */
enum OutputLayoutKind : std::int32_t
{
    layout714 = 0,
    layout712 = 1,
    layout71 = 2,
    layout51 = 3
};

/** Everything the engine needs to build its gain matrix. Spreads are fractions of 180 degrees,
    levels are in dB (-70 and below is silence). */
struct UpmixParameters
{
    std::int32_t layout;
    float correlLR;
    float weightLR;
    float weightC;
    float correlLsRs;
    float weightLsRs;
    float correlLrsRrs;
    float weightLrsRrs;
    float correlLtfRtf;
    float weightLtfRtf;
    float correlLtbRtb;
    float weightLtbRtb;
    float ambiance;
    float heightLevel;
    bool keepLR;
    std::int32_t lfeMode;
    float lfeFreq;
    float lfeGain;
};

/** The block the engine starts from before the processor applies its own. */
constexpr UpmixParameters engineDefaultParameters {
    layout714,
    0.5f, 0.0f, -6.0f,
    0.65f, -12.0f,
    0.8f, -24.0f,
    0.35f, -18.0f,
    0.75f, -24.0f,
    0.5f, 0.0f,
    false, 0, 80.0f, -10.0f
};
