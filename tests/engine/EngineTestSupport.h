#pragma once

#include "UpmixEngine.h"

/** The plug-in's parameter defaults as the engine sees them (no divergence, no tilt). */
inline UpmixParameters pluginDefaultBlock (int layout = layout714)
{
    UpmixParameters p {};
    p.layout = layout;
    p.correlLR = 0.5f;
    p.weightLR = 0.0f;
    p.weightC = -8.0f;
    p.correlLsRs = 0.75f;
    p.weightLsRs = -3.0f;
    p.correlLrsRrs = 164.0f / 180.0f;
    p.weightLrsRrs = -70.0f;
    p.correlLtfRtf = 0.25f;
    p.weightLtfRtf = -70.0f;
    p.correlLtbRtb = 0.75f;
    p.weightLtbRtb = -70.0f;
    p.ambiance = 0.5f;
    p.heightLevel = -25.0f;
    p.keepLR = true;
    p.lfeMode = 0;
    p.lfeFreq = 80.0f;
    p.lfeGain = -10.0f;
    return p;
}

/** Every speaker audible, so that the layouts and folds have something to act on. */
inline UpmixParameters allSpeakersBlock (int layout = layout714)
{
    UpmixParameters p = pluginDefaultBlock (layout);
    p.weightLrsRrs = -6.0f;
    p.weightLtfRtf = -3.0f;
    p.weightLtbRtb = -9.0f;
    p.heightLevel = 0.0f;
    p.ambiance = 0.3f;
    p.keepLR = false;
    return p;
}

inline UpmixEngine engineWithBlock (const UpmixParameters& block)
{
    UpmixEngine engine;
    engine.setParameters (block, true);
    return engine;
}
