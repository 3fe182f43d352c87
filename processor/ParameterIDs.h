/*
 * Holds the text keys that the parameter layout, the pair tables in PairValues.h and the
 * processor's raw-value table all use to look up parameters. The constants are plain C strings, so
 * each use builds a juce::String or ParameterID from them.
 */
#pragma once

/** The plug-in's parameter IDs. Hosts, saved states and presets key every value by these exact
    texts, so they never change. */
namespace ParameterIDs
{
    /* The two ui_ values, divergence and tilt, are folded into the pair values and are never sent
       to the engine directly. */
    inline constexpr const char* uiSpread = "ui_spread";
    inline constexpr const char* uiTilt = "ui_tilt";
    inline constexpr const char* keepLR = "keep_LR";
    /* Spread IDs begin with a capital C and level IDs with a lower-case w, and both use hyphens
       where the other IDs use underscores. */
    inline constexpr const char* correlLR = "Correl-LR";
    inline constexpr const char* weightLR = "weight-LR";
    inline constexpr const char* weightC = "weight-C";
    inline constexpr const char* correlLsRs = "Correl-LsRs";
    inline constexpr const char* weightLsRs = "weight-LsRs";
    inline constexpr const char* correlLrsRrs = "Correl-LrsRrs";
    inline constexpr const char* weightLrsRrs = "weight-LrsRrs";
    inline constexpr const char* heightLevel = "height_level";
    inline constexpr const char* ambiance = "ambiance";
    inline constexpr const char* correlLtfRtf = "Correl-LtfRtf";
    inline constexpr const char* weightLtfRtf = "weight-LtfRtf";
    inline constexpr const char* correlLtbRtb = "Correl-LtbRtb";
    inline constexpr const char* weightLtbRtb = "weight-LtbRtb";
    inline constexpr const char* lfeFreq = "lfe_freq";
    inline constexpr const char* lfeGain = "lfe_gain";
    /* lfe_mode holds a float, which lfeModeFromParameter rounds into the modes 0..2. */
    inline constexpr const char* lfeMode = "lfe_mode";
}
