#pragma once

#include "processor/ParameterIDs.h"

/** Index of a spread pair: 0 L/R, 1 Ls/Rs, 2 Lrs/Rrs, 3 Ltf/Rtf, 4 Ltb/Rtb. */
using CorrelKind = int;

/** Index of a level: 0 L/R, 1 C, 2 Ls/Rs, 3 Lrs/Rrs, 4 Ltf/Rtf, 5 Ltb/Rtb. */
using WeightKind = int;

constexpr int numCorrelKinds = 5;
constexpr int numWeightKinds = 6;

/** The spread parameter of each CorrelKind. */
constexpr const char* correlParameterIDs[numCorrelKinds] = {
    ParameterIDs::correlLR, ParameterIDs::correlLsRs, ParameterIDs::correlLrsRrs,
    ParameterIDs::correlLtfRtf, ParameterIDs::correlLtbRtb
};

/** The level parameter of each WeightKind. */
constexpr const char* weightParameterIDs[numWeightKinds] = {
    ParameterIDs::weightLR, ParameterIDs::weightC, ParameterIDs::weightLsRs,
    ParameterIDs::weightLrsRrs, ParameterIDs::weightLtfRtf, ParameterIDs::weightLtbRtb
};

/** The spread pair whose angle tilts each level; the centre (-1) has none. */
constexpr CorrelKind weightPartner[numWeightKinds] = { 0, -1, 1, 2, 3, 4 };

/** Spreads (0..1, a fraction of 180 degrees) and levels (dB) of the speaker pairs, either as
    stored in the parameters (base values) or with divergence and tilt folded in (displayed). */
struct PairValues
{
    float correl[numCorrelKinds];
    float weight[numWeightKinds];
};

/** Levels at or below this many dB are silence. */
constexpr float silentDecibels = -70.0f;

/** The level offset that tilt gives a pair at the given angle: -24 x tilt dB at 0 degrees,
    nothing at 90 degrees, +24 x tilt dB at 180 degrees. */
float tiltOffset (float tilt, float degrees) noexcept;

/** Folds divergence (degrees added to every pair's angle) and tilt into the base values. */
PairValues computeDisplayedPairValues (const PairValues& raw, float spread, float tilt) noexcept;

/** The base spread that displays as the given spread (0..1) under the given divergence. */
float baseCorrelFromDisplayed (float displayed, float spread) noexcept;

/** The base level that displays as the given level under the given tilt, for a pair whose
    displayed angle is partnerDegrees (0 for the centre). */
float baseWeightFromDisplayed (float displayedDecibels, float tilt, float partnerDegrees) noexcept;
