#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Builds the parameter state of processor from layout, with no undo manager.

    JUCE's parameter state starts its flush timer before it adds its parameters, and hosts may
    build a plug-in on a thread of their own while JUCE's message thread runs. A tick in between
    would walk the parameter table while it is being filled. Called from any thread but the
    message thread, this keeps the message thread from running anything until the state stands,
    as JUCE's plug-in wrappers do when they destroy a plug-in. On the message thread, or when no
    message manager exists, it holds nothing. */
juce::AudioProcessorValueTreeState makeParameterState (juce::AudioProcessor& processor,
                                                        const juce::Identifier& valueTreeType,
                                                        juce::AudioProcessorValueTreeState::ParameterLayout layout);
