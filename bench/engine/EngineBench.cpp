// Cost of the upmix engine per stereo input frame, beside a floor kernel that only applies a
// fixed 2 x 12 float matrix, so the ratio engine / floor is read in one run.
#include <benchmark/benchmark.h>

#include "UpmixEngine.h"

#include <array>
#include <cmath>
#include <vector>

#if defined(__SSE__)
 #include <xmmintrin.h>
#endif

namespace
{
    // Used by prepare, by the length of the warm-up and by the real-time counter.
    constexpr double benchSampleRate = 48000.0;

    /** Block processing always runs with denormals flushed; so do the benchmarks. */
    struct FlushDenormals
    {
       #if defined(__SSE__)
        // Saves the control word and ORs the flags in; the destructor restores the saved word, so
        // the flags last only for one benchmark. Without SSE the struct is empty and changes
        // nothing.
        FlushDenormals() : previous (_mm_getcsr()) { _mm_setcsr (previous | 0x8040u); }
        ~FlushDenormals() { _mm_setcsr (previous); }
        unsigned int previous;
       #endif
    };

    // Two fixed input channels plus twelve zeroed outputs, with the array of raw output pointers
    // that the engine writes through.
    struct Signal
    {
        explicit Signal (int numSamples)
            : left ((size_t) numSamples), right ((size_t) numSamples)
        {
            for (auto& channel : outputs)
                channel.assign ((size_t) numSamples, 0.0f);
            // The pointers are taken only after assign has allocated each output, so they point at
            // live storage.
            for (size_t k = 0; k < outputs.size(); ++k)
                pointers[k] = outputs[k].data();
            for (int i = 0; i < numSamples; ++i)
            {
                // The two channels use different frequencies and phases, so left and right are
                // never equal.
                left[(size_t) i] = (float) std::sin (i * 0.031);
                right[(size_t) i] = (float) std::sin (i * 0.017 + 1.0);
            }
        }

        std::vector<float> left, right;
        std::array<std::vector<float>, numUpmixChannels> outputs;
        std::array<float*, numUpmixChannels> pointers {};
    };

    // Starts from the engine defaults and changes only three fields.
    UpmixParameters benchBlock()
    {
        UpmixParameters p = engineDefaultParameters;
        p.weightLrsRrs = -6.0f;
        p.heightLevel = -3.0f;
        p.keepLR = true;
        return p;
    }

    // frames is iterations times block size. kIsRate divides by elapsed seconds and kInvert turns
    // that into seconds per frame. x_realtime_48k is seconds of 48 kHz audio per second of wall
    // time: a 512-frame block in 1 ms gives 512 / 48000 / 0.001, about 10.7.
    void setCounters (benchmark::State& state, int blockSize)
    {
        const double frames = double (state.iterations()) * blockSize;
        state.counters["time_per_frame"] = benchmark::Counter (frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["x_realtime_48k"] = benchmark::Counter (frames / benchSampleRate, benchmark::Counter::kIsRate);
    }

    void engineProcess (benchmark::State& state, bool changeEveryBlock)
    {
        const FlushDenormals flush;
        // The block size comes from the Arg values 32, 512 and 4096 registered below.
        const int blockSize = (int) state.range (0);
        Signal signal (blockSize);
        UpmixEngine engine;
        engine.prepare (benchSampleRate);
        UpmixParameters block = benchBlock();
        // This first call passes true; the calls made per block below pass false.
        engine.setParameters (block, true);

        // Let the gains reach their steady state first, as they do while nothing is touched.
        for (int i = 0; i < int (10.0 * benchSampleRate) / blockSize; ++i)
            engine.process (signal.left.data(), signal.right.data(), signal.pointers.data(), blockSize);

        int counter = 0;
        for (auto _ : state)
        {
            if (changeEveryBlock)
            {
                // counter % 40 runs 0..39, so weightC steps between -6.0 and -9.9 in 0.1 steps,
                // and it differs from the previous block's value every time. For example, counter
                // 1 gives -6.1 and counter 40 gives -6.0.
                block.weightC = -6.0f - float (++counter % 40) * 0.1f;
                engine.setParameters (block, false);
            }

            engine.process (signal.left.data(), signal.right.data(), signal.pointers.data(), blockSize);
            // Marking one output as used and clobbering memory keeps the compiler from discarding
            // the engine's writes.
            benchmark::DoNotOptimize (signal.outputs[2].data());
            benchmark::ClobberMemory();
        }

        setCounters (state, blockSize);
    }

    // Both variants share engineProcess; only the per-block parameter change differs.
    void BM_EngineParametersStill (benchmark::State& state) { engineProcess (state, false); }
    void BM_EngineParameterChangeEveryBlock (benchmark::State& state) { engineProcess (state, true); }

    /** The least any 2 x 12 upmix can cost: a fixed float matrix, no filters, no smoothing. */
    void BM_FloorFixedMatrix (benchmark::State& state)
    {
        const FlushDenormals flush;
        const int blockSize = (int) state.range (0);
        Signal signal (blockSize);
        // Each channel gets a distinct pair of gains: k = 0 takes 0.1 from L and 0.6 from R, and k
        // = 11 takes 1.2 from L and 0.05 from R.
        float gains[2][numUpmixChannels];
        for (int k = 0; k < numUpmixChannels; ++k)
        {
            gains[0][k] = 0.1f * float (k + 1);
            gains[1][k] = 0.05f * float (12 - k);
        }

        for (auto _ : state)
        {
            // Channel-outer order: each output is written in one pass over the block, reading both
            // inputs again for each channel.
            for (int k = 0; k < numUpmixChannels; ++k)
            {
                float* const out = signal.pointers[(size_t) k];
                const float fromL = gains[0][k], fromR = gains[1][k];
                for (int i = 0; i < blockSize; ++i)
                    out[i] = signal.left[(size_t) i] * fromL + signal.right[(size_t) i] * fromR;
            }
            benchmark::DoNotOptimize (signal.outputs[2].data());
            benchmark::ClobberMemory();
        }

        setCounters (state, blockSize);
    }
}

// Each benchmark runs at three block sizes, so the per-frame counters can be compared across
// sizes.
BENCHMARK (BM_EngineParametersStill)->Arg (32)->Arg (512)->Arg (4096);
BENCHMARK (BM_EngineParameterChangeEveryBlock)->Arg (32)->Arg (512)->Arg (4096);
BENCHMARK (BM_FloorFixedMatrix)->Arg (32)->Arg (512)->Arg (4096);

// This file supplies its own main through BENCHMARK_MAIN.
BENCHMARK_MAIN();
