#include "editor/presets/UserPresetFiles.h"

#include <algorithm>

std::optional<juce::File> userPresetFile (const juce::File& folder, const juce::String& name)
{
    auto file = folder.getChildFile (name + userPresetExtension);

    if (file.getParentDirectory() != folder)
        return std::nullopt;

    return file;
}

std::vector<UserPresetItem> listUserPresets (const juce::File& folder)
{
    if (folder.getFullPathName().isEmpty() || ! folder.exists())
        return {};

    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + userPresetExtension);

    // Case is ignored, comparing upper-cased characters; names that differ only in case (possible
    // where the file system tells them apart) keep a fixed order among themselves.
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        const auto& pathA = a.getFullPathName();
        const auto& pathB = b.getFullPathName();

        if (const auto ignoringCase = pathA.compareIgnoreCase (pathB); ignoringCase != 0)
            return ignoringCase < 0;

        return pathA.compare (pathB) < 0;
    });

    std::vector<UserPresetItem> items;
    const auto numListed = std::min (files.size(), maxListedUserPresets);
    items.reserve ((size_t) numListed);

    for (int i = 0; i < numListed; ++i)
        items.push_back ({ files.getReference (i).getFileNameWithoutExtension(), i + 1 });

    return items;
}
