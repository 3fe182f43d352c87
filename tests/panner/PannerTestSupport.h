/*
 * Helpers that let panner tests drive a PannerComponent without a window. mouseEventAt builds a
 * left-button JUCE MouseEvent aimed at a component. EditorSizedPanner sizes the field to the
 * editor's 724 by 342 and records its correlation and weight callbacks in a CallbackLog. It also
 * maps a speaker's azimuth and level to a point through a PannerGeometry built for that same size.
 * The geometry and the setSize call must agree, or positionOf returns points the field does not
 * use.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "editor/panner/PannerComponent.h"

namespace pannertest
{
    /** A mouse event as JUCE would deliver it to the field, without a window. */
    inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                          int modifierFlags = 0, int numberOfClicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        // The left-button flag is always ORed in, so callers pass only extra modifiers such as
        // shift. The component is both the event and the originating component. The same time and
        // position also serve as the mouse-down time and position, and the dragged flag is false,
        // so the event reads as a press that has not moved.
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 position,
                 juce::ModifierKeys (modifierFlags | juce::ModifierKeys::leftButtonModifier),
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 &component,
                 &component,
                 now,
                 position,
                 now,
                 numberOfClicks,
                 false };
    }

    /** Every callback of a field, in the order they came. */
    struct CallbackLog
    {
        struct Call
        {
            juce::String kind; // "correl" or "weight"
            juce::String name;
            float value;
        };

        // Grows by one entry for each callback, in the order the field fires them.
        std::vector<Call> calls;

        void attachTo (PannerComponent& panner)
        {
            // The lambdas hold this, so a CallbackLog must not move or be destroyed while the
            // panner can still call them. Attaching again replaces any earlier handlers on that
            // panner.
            panner.onCorrelChanged = [this] (juce::String name, float value) { calls.push_back ({ "correl", name, value }); };
            panner.onWeightChanged = [this] (juce::String name, float value) { calls.push_back ({ "weight", name, value }); };
        }
    };

    /** A field at the editor's size with its callbacks logged. */
    struct EditorSizedPanner
    {
        EditorSizedPanner()
        {
            panner.setSize (724, 342);
            log.attachTo (panner);
        }

        juce::Point<float> positionOf (const juce::String& name) const
        {
            // The result of findSpeakerIndex is cast straight to an index, so name must belong to
            // one of the field's speakers.
            const auto& speaker = panner.getSpeakers()[(size_t) panner.findSpeakerIndex (name)];
            return geometry.speakerPosition (speaker.azimuthDeg, speaker.levelDb);
        }

        const PannerSpeaker& speaker (const juce::String& name) const
        {
            return panner.getSpeakers()[(size_t) panner.findSpeakerIndex (name)];
        }

        PannerComponent panner;
        CallbackLog log;
        // Built for the same 724 by 342 as the setSize call in the constructor, so change both
        // together.
        PannerGeometry geometry = PannerGeometry::forSize (724.0f, 342.0f);
    };
}
