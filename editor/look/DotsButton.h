#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

/** A pill with three dots that opens the settings menu. The owner writes the colours and repaints. */
class DotsButton : public juce::Button
{
public:
    explicit DotsButton (const juce::String& name);

    juce::Colour fillColour { 0xff1c1c22 };
    juce::Colour dotColour { 0xffefeef7 };
    juce::Colour outlineColour { 0xff2e2e36 };

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DotsButton)
};

/** Where the dots button draws its pill and dots for a button of the given size. */
struct DotsButtonLayout
{
    juce::Rectangle<float> pill;
    float cornerSize = 0.0f;
    float dotRadius = 0.0f;
    std::array<juce::Point<float>, 3> dotCentres;
};

DotsButtonLayout makeDotsButtonLayout (float width, float height);
