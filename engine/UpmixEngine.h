#pragma once

#include "BassManagement.h"
#include "PanLaw.h"
#include "UpmixTypes.h"

/** Indices of the 31 matrix targets. 0..11 carry input L into each output, 12..23 input R;
    the rest select the signal paths and the keep and LFE gains. */
namespace MatrixTarget
{
    constexpr int fromLeft = 0;
    constexpr int fromRight = 12;
    constexpr int keepGain = 24;
    constexpr int mainsRawSelect = 25;
    constexpr int mainsHighPassSelect = 26;
    constexpr int mainsAllPassSelect = 27;
    constexpr int keepRawSelect = 28;
    constexpr int keepAllPassSelect = 29;
    constexpr int lfeOutputGain = 30;
    constexpr int count = 31;
}

/** Turns a stereo signal into twelve speaker feeds through a smoothed 2 x 12 gain matrix with
    bass management. Plain value type: no heap, no locks, no virtual calls, so the processor can
    hold it by value and run it on the audio thread. */
class UpmixEngine
{
public:
    UpmixEngine();

    /** Sets the sample rate (48 kHz when it is not positive), clears the filter states and
        snaps the smoothed gains to the matrix of the block applied last. */
    void prepare (double newSampleRate);

    /** Applies a parameter block. Unless forced, an unchanged block rebuilds nothing. */
    void setParameters (const UpmixParameters& block, bool force);

    /** Renders numSamples samples into the twelve buffers of outputs, in UpmixChannel order.
        A null input reads as silence. */
    void process (const float* inL, const float* inR, float* const* outputs, int numSamples);

    // Read-only views for inspection (tests, diagnostics).
    const double* getTargetGains() const noexcept { return targetGains; }
    const double* getSmoothedGains() const noexcept { return smoothedGains; }
    const UpmixParameters& getParameters() const noexcept { return params; }
    double getSampleRate() const noexcept { return sampleRate; }
    double getSmoothingCoefficient() const noexcept { return smoothingCoefficient; }
    double getCachedCutoff() const noexcept { return cachedCutoff; }
    const CrossoverFilter& getCrossoverLeft() const noexcept { return crossoverLeft; }
    const CrossoverFilter& getCrossoverRight() const noexcept { return crossoverRight; }
    const CrossoverFilter& getCrossoverSum() const noexcept { return crossoverSum; }
    const AllPassFilter& getAllPassLeft() const noexcept { return allPassLeft; }
    const AllPassFilter& getAllPassRight() const noexcept { return allPassRight; }

private:
    void updateMatrix();
    void updateFilterCoefficients();
    bool isSettled (int first, int count) const noexcept;
    void runFilters (const double* rawL, const double* rawR, double* highL, double* highR,
                     double* allL, double* allR, double* lowSum, int count) noexcept;
    void renderChunk (const float* inL, const float* inR, float* const* outputs, int offset, int count);

    double targetGains[MatrixTarget::count];
    double smoothedGains[MatrixTarget::count];
    CrossoverFilter crossoverLeft;
    CrossoverFilter crossoverRight;
    CrossoverFilter crossoverSum;
    AllPassFilter allPassLeft;
    AllPassFilter allPassRight;
    UpmixParameters params;
    double sampleRate;
    double smoothingCoefficient;
    double cachedCutoff;
    bool snapPending;
};
