#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

/** The preset box lists at most this many user presets, with the item ids 1 to maxListedUserPresets. */
constexpr int maxListedUserPresets = 999;

/** The extension every user preset file carries; the preset's name is the rest of the file name. */
inline constexpr const char* userPresetExtension = ".xml";

/** The file that holds the user preset `name` in `folder`: the name followed by ".xml", taken as
    a path relative to the folder. A name that would land anywhere but directly inside the folder
    (one with a path separator that leads elsewhere, a "..", an absolute path) gives nothing, so a
    typed name can never reach a file outside the preset folder.
*/
std::optional<juce::File> userPresetFile (const juce::File& folder, const juce::String& name);

/** One user preset as the preset box lists it. */
struct UserPresetItem
{
    juce::String name; // the file name without its extension
    int itemId;        // 1 for the first file in sorted order
};

/** The user presets in `folder`, as the preset box lists them: the files (not folders) directly
    inside it whose names match "*.xml" (in any case), sorted by name ignoring case, the first
    maxListedUserPresets of them. Empty when the folder's path is empty or nothing is there.
*/
std::vector<UserPresetItem> listUserPresets (const juce::File& folder);
