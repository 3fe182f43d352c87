/*
 * Checks the factory preset table and its matcher without an editor. Each preset's name, nineteen
 * parameter IDs and values are compared against a table written out here. The exact float of the
 * rear surround correlation is checked by its bits. findMatchingFactoryPreset takes a lookup from
 * parameter ID to value and returns a preset index or nothing. Its tests pin an inclusive
 * tolerance of 0.001, NaN matching nothing, and keep_LR as the only difference between partner
 * presets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "editor/presets/FactoryPresets.h"

namespace
{
    struct ExpectedRow
    {
        const char* paramId;
        // One column for each preset, in the order factoryPresets lists them.
        float values[numFactoryPresets];
    };

    // The factory table as the presets are meant to be, row by row in the order they are written.
    const ExpectedRow expectedTable[] = {
        { "ui_spread",     { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "ui_tilt",       { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "keep_LR",       { 0.0f, 1.0f, 0.0f, 1.0f } },
        { "Correl-LR",     { 0.5f, 0.5f, 0.5f, 0.5f } },
        { "weight-LR",     { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "weight-C",      { -8.0f, -8.0f, -8.0f, -8.0f } },
        { "Correl-LsRs",   { 0.75f, 0.75f, 0.75f, 0.75f } },
        { "weight-LsRs",   { -3.0f, -3.0f, -3.0f, -3.0f } },
        { "Correl-LrsRrs", { 0.9111111f, 0.9111111f, 0.9111111f, 0.9111111f } },
        { "weight-LrsRrs", { -70.0f, -70.0f, -12.0f, -12.0f } },
        { "Correl-LtfRtf", { 0.25f, 0.25f, 0.25f, 0.25f } },
        { "weight-LtfRtf", { -70.0f, -70.0f, 0.0f, 0.0f } },
        { "Correl-LtbRtb", { 0.75f, 0.75f, 0.75f, 0.75f } },
        { "weight-LtbRtb", { -70.0f, -70.0f, 0.0f, 0.0f } },
        { "ambiance",      { 0.5f, 0.5f, 0.5f, 0.5f } },
        { "height_level",  { -25.0f, -25.0f, -25.0f, -25.0f } },
        { "lfe_mode",      { 0.0f, 0.0f, 0.0f, 0.0f } },
        { "lfe_freq",      { 80.0f, 80.0f, 80.0f, 80.0f } },
        { "lfe_gain",      { -10.0f, -10.0f, -10.0f, -10.0f } },
    };

    // Adding a row to the factory table or removing one fails to compile here until this table
    // follows.
    static_assert (std::size (expectedTable) == FactoryPreset::numValues);

    using ParameterValues = std::map<std::string, float>;

    ParameterValues valuesOf (const FactoryPreset& preset)
    {
        ParameterValues values;

        for (const auto& entry : preset.values)
            values[entry.paramId] = entry.value;

        return values;
    }

    std::optional<int> matchAgainst (const ParameterValues& values)
    {
        // values.at throws for an ID the map lacks, so the matcher may ask only for IDs the
        // presets list.
        return findMatchingFactoryPreset ([&values] (const char* paramId)
        {
            return values.at (paramId);
        });
    }
}

TEST (FactoryPresets, NamesInTableOrder)
{
    EXPECT_STREQ (factoryPresets[0].name, "5.1 Speakers");
    EXPECT_STREQ (factoryPresets[1].name, "5.1 Speakers + Keep L/R");
    EXPECT_STREQ (factoryPresets[2].name, "7.1.4 Speakers");
    EXPECT_STREQ (factoryPresets[3].name, "7.1.4 Speakers + Keep L/R");
}

TEST (FactoryPresets, EveryPresetWritesTheNineteenValuesInTableOrder)
{
    for (size_t preset = 0; preset < factoryPresets.size(); ++preset)
    {
        for (size_t row = 0; row < std::size (expectedTable); ++row)
        {
            // Rows are counted from one in the trace, so row 1 is ui_spread.
            SCOPED_TRACE (testing::Message() << factoryPresets[preset].name << ", row " << row + 1);
            const auto& entry = factoryPresets[preset].values[row];
            EXPECT_STREQ (entry.paramId, expectedTable[row].paramId);
            // Exact equality: the table must hold these floats bit for bit, not just within the
            // matching tolerance.
            EXPECT_EQ (entry.value, expectedTable[row].values[preset]);
        }
    }
}

TEST (FactoryPresets, RearSurroundSpreadIsTheFloatNearest164Degrees)
{
    // Entry 8 is Correl-LrsRrs.
    const float spread = factoryPresets[0].values[8].value;
    uint32_t bits = 0;
    std::memcpy (&bits, &spread, sizeof (bits));

    // The bit pattern pins the exact float, so a constant typed with fewer digits that rounds to a
    // neighbouring float fails.
    EXPECT_EQ (bits, 0x3f693e94u);
    EXPECT_EQ (spread, (float) (164.0 / 180.0));
}

TEST (FactoryPresetMatching, EachPresetMatchesItself)
{
    for (int preset = 0; preset < numFactoryPresets; ++preset)
        EXPECT_EQ (matchAgainst (valuesOf (factoryPresets[(size_t) preset])), preset) << factoryPresets[(size_t) preset].name;
}

TEST (FactoryPresetMatching, ToleranceIsOneThousandthInSinglePrecision)
{
    struct Case
    {
        const char* paramId;
        float offset;
        bool matches;
    };

    // Adding 0.001f to 0 matches, so the comparison includes the tolerance itself. The next float
    // above it fails. NaN lies within no range, so it matches nothing.
    const Case cases[] = {
        { "lfe_freq", 0.0005f, true },
        { "lfe_freq", -0.0005f, true },
        { "lfe_freq", 0.002f, false },
        { "weight-C", -0.002f, false },
        { "ui_spread", 0.001f, true },  // 0 + 0.001f differs by exactly the tolerance
        { "ui_spread", std::nextafter (0.001f, 1.0f), false },
        { "lfe_gain", 1.0f, false },
        { "keep_LR", std::nanf (""), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.paramId << " off by " << c.offset);

        // "7.1.4 Speakers": no other preset lies within reach of any of these changes.
        auto values = valuesOf (factoryPresets[2]);
        // Every paramId in the cases is one of the nineteen keys valuesOf filled, so += changes an
        // existing value.
        values[c.paramId] += c.offset;

        // Each case expects index 2 when within tolerance and otherwise no match at all, since no
        // other preset is near.
        EXPECT_EQ (matchAgainst (values), c.matches ? std::optional<int> (2) : std::nullopt);
    }
}

TEST (FactoryPresetMatching, OnlyKeepLRTellsPartnersApart)
{
    auto values = valuesOf (factoryPresets[0]);

    // Presets 0 and 1 differ only in keep_LR, so setting it to 1 moves the match to the partner.
    // At 0.5 it is 0.5 away from both, so neither matches.
    values["keep_LR"] = 1.0f;
    EXPECT_EQ (matchAgainst (values), 1);

    values["keep_LR"] = 0.5f;
    EXPECT_EQ (matchAgainst (values), std::nullopt);
}
