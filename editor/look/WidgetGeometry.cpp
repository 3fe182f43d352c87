/*
 * Turns a slider or combo-box size into shapes and positions without any component or Graphics
 * state, so LookAndFeel only draws from these numbers.
 */
#include "editor/look/WidgetGeometry.h"

juce::Rectangle<float> KnobGeometry::getBodyBounds() const
{
    return { centre.x - bodyRadius, centre.y - bodyRadius, 2.0f * bodyRadius, 2.0f * bodyRadius };
}

KnobGeometry makeKnobGeometry (int x, int y, int width, int height,
                               float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle)
{
    // A 3-unit margin keeps the round caps of the arcs inside the component.
    const auto sw = juce::jmax (0.0f, (float) width - 6.0f);
    const auto sh = juce::jmax (0.0f, (float) height - 6.0f);
    const auto size = juce::jmin (sw, sh);

    KnobGeometry knob;
    knob.centre = { (float) x + 3.0f + sw / 2.0f, (float) y + 3.0f + sh / 2.0f };
    knob.lineThickness = juce::jmax (3.0f, 0.11f * size);
    knob.arcRadius = size / 2.0f - knob.lineThickness / 2.0f;
    knob.valueAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    knob.bodyRadius = knob.arcRadius - knob.lineThickness / 2.0f - 2.0f;
    knob.pointerRadius = juce::jmax (2.0f, 0.155f * knob.bodyRadius);

    const auto pointerDistance = 0.62f * knob.bodyRadius;
    // cos and sin count from three o'clock while JUCE angles count from twelve, hence the quarter
    // turn; angle 0 puts the pointer straight above the centre.
    const auto angleFromThreeOClock = knob.valueAngle - juce::MathConstants<float>::halfPi;
    knob.pointerCentre = { knob.centre.x + pointerDistance * std::cos (angleFromThreeOClock),
                           knob.centre.y + pointerDistance * std::sin (angleFromThreeOClock) };
    return knob;
}

juce::Path makeComboBoxArrow (int width, int height)
{
    const auto tipX = (float) width - 15.0f;
    const auto middleY = (float) height / 2.0f;

    juce::Path arrow;
    arrow.addTriangle (tipX - 3.2f, middleY - 2.0f,
                       tipX + 3.2f, middleY - 2.0f,
                       tipX, middleY + 2.0f);
    // The unshifted centroid is at middleY - 2/3, a third of the way from base to tip, so this
    // shift centres it.
    arrow.applyTransform (juce::AffineTransform::translation (0.0f, 2.0f / 3.0f));
    return arrow;
}
