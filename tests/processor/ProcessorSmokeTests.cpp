/*
 * Checks only that a default-constructed processor reports its fixed name.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

TEST (Processor, ReportsItsName)
{
    SimpleGainAudioProcessor processor;
    EXPECT_EQ (processor.getName(), juce::String ("VEK Upmix"));
}
