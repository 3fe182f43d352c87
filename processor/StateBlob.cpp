/*
 * Reads and repairs saved plug-in state. framedStateText pulls the XML text out of a binary blob,
 * and findParamElement with the private helpers finds and rewrites PARAM children by id.
 * removeNonFiniteValues drops values that are not finite, and migrateLegacyState rewrites the pair
 * values in place. Each value is read as text parsed to a double and narrowed to float, then
 * written back as that float's double text. Migration rewrites every angle before any level,
 * because each level needs its partner's displayed angle.
 */
#include "processor/StateBlob.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "processor/PairValues.h"

namespace
{
    constexpr const char* paramTag = "PARAM";
    constexpr const char* idAttribute = "id";
    constexpr const char* valueAttribute = "value";

    // The value as the parameter state reads it: the text as a double, narrowed to float.
    float readValue (const juce::XmlElement& element)
    {
        return static_cast<float> (element.getStringAttribute (valueAttribute).getDoubleValue());
    }

    std::optional<float> findValue (const juce::XmlElement& root, const char* id)
    {
        if (const auto* element = findParamElement (root, id))
            if (element->hasAttribute (valueAttribute))
                return readValue (*element);

        return std::nullopt;
    }

    void writeValue (juce::XmlElement& element, float value)
    {
        element.setAttribute (valueAttribute, juce::String (static_cast<double> (value)));
    }
}

std::string_view framedStateText (const void* data, int sizeInBytes) noexcept
{
    // The framing of AudioProcessor::copyXmlToBinary, read as getXmlFromBinary reads it.
    constexpr juce::uint32 magic = 0x21324356;
    // The magic and the length are each a little-endian 32-bit int.
    constexpr int headerSize = 8;

    // Requiring more than the header means both header ints can be read and at least one text byte
    // follows.
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magic)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (length <= 0)
        return {};

    // The length is capped by the bytes present: a 20-byte blob that declares 100 bytes yields 12.
    return { static_cast<const char*> (data) + headerSize, (size_t) std::min (length, sizeInBytes - headerSize) };
}

juce::XmlElement* findParamElement (const juce::XmlElement& root, const juce::String& id)
{
    for (auto* child : root.getChildWithTagNameIterator (paramTag))
        if (child->getStringAttribute (idAttribute) == id)
            return child;

    return nullptr;
}

void removeNonFiniteValues (juce::XmlElement& root)
{
    for (auto* child : root.getChildWithTagNameIterator (paramTag))
        if (child->hasAttribute (valueAttribute) && ! std::isfinite (readValue (*child)))
            child->removeAttribute (valueAttribute);
}

void migrateLegacyState (juce::XmlElement& root)
{
    const auto spread = findValue (root, ParameterIDs::uiSpread).value_or (0.0f);
    const auto tilt = findValue (root, ParameterIDs::uiTilt).value_or (0.0f);

    // When both are zero or absent, displayed and base values coincide, so the state is left as it
    // is.
    if (spread == 0.0f && tilt == 0.0f)
        return;

    float displayedDegrees[numCorrelKinds];

    for (int i = 0; i < numCorrelKinds; ++i)
    {
        // A missing or unreadable angle counts as 0.5, which is 90 degrees. It is still recorded
        // so that a partner level has an angle to convert with.
        const auto v = std::clamp (findValue (root, correlParameterIDs[i]).value_or (0.5f), 0.0f, 1.0f);
        displayedDegrees[i] = v * 180.0f;

        if (auto* element = findParamElement (root, correlParameterIDs[i]))
            writeValue (*element, baseCorrelFromDisplayed (v, spread));
    }

    for (int j = 0; j < numWeightKinds; ++j)
    {
        if (auto* element = findParamElement (root, weightParameterIDs[j]))
        {
            // A level element that has no value is converted as if it were silent.
            const auto decibels = element->hasAttribute (valueAttribute) ? readValue (*element) : silentDecibels;
            const auto partner = weightPartner[j];
            // A negative partner means the level has no angle pair, and it is converted at 0
            // degrees.
            const auto partnerDegrees = partner >= 0 ? displayedDegrees[partner] : 0.0f;
            writeValue (*element, baseWeightFromDisplayed (decibels, tilt, partnerDegrees));
        }
    }
}
