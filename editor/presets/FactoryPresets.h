#pragma once

#include <array>
#include <functional>
#include <optional>

/** One parameter setting of a factory preset: the parameter's ID and its plain value, in the
    parameter's own units (spreads 0..1 for 0..180 degrees, levels in dB, the LFE cutoff in Hz).
*/
struct PresetValue
{
    const char* paramId;
    float value;
};

/** A built-in preset: a name and a value for every one of the nineteen parameters, in the order
    in which they are written.
*/
struct FactoryPreset
{
    static constexpr int numValues = 19;

    const char* name;
    std::array<PresetValue, numValues> values;
};

constexpr int numFactoryPresets = 4;

/** The preset box shows factory preset i with the item id firstFactoryPresetItemId + i; the ids
    below it belong to the user presets.
*/
constexpr int firstFactoryPresetItemId = 1000;

extern const std::array<FactoryPreset, numFactoryPresets> factoryPresets;

/** How far a parameter may lie from a factory value and still count as that preset. */
constexpr float factoryPresetTolerance = 0.001f;

/** The index of the first factory preset whose every value lies within factoryPresetTolerance of
    the current one, or nothing. `currentValueOf` gives a parameter's current plain value by ID.
*/
std::optional<int> findMatchingFactoryPreset (const std::function<float (const char* paramId)>& currentValueOf);
