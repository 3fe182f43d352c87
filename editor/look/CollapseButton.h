#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A disc with a triangle that shows whether the speaker field is shown (apex up) or collapsed
    (apex down). The owner writes the members and repaints. */
class CollapseButton : public juce::Button
{
public:
    explicit CollapseButton (const juce::String& name);

    bool expanded = true;
    juce::Colour fillColour { 0xff2e2e36 };
    juce::Colour triangleColour { 0xffefeef7 };

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CollapseButton)
};

/** The collapse button's triangle for a button of the given size, its centroid on the disc's centre. */
juce::Path makeCollapseTriangle (float width, float height, bool expanded);
