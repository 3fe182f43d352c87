// Cost of the processor's block processing beside the engine's alone, at 7.1.4, 48 kHz and 512
// samples with one parameter automated every block, so the processor's overhead over the engine
// (parameter reads, pair-value conversions, input copies, goniometer feed, routing and meters)
// is read as one ratio at the end of the run.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <iostream>
#include <map>

#include "processor/ParameterIDs.h"
#include "processor/PluginProcessor.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    std::vector<float> tone (double step, double phase)
    {
        std::vector<float> samples (blockSize);

        for (int i = 0; i < blockSize; ++i)
            samples[(size_t) i] = (float) (0.5 * std::sin (i * step + phase));

        return samples;
    }

    /** The automated value of block i: a slow sweep, never the same twice in a row. */
    float sweep (int64_t block)
    {
        return 0.3f + 0.4f * (float) (block % 97) / 97.0f;
    }

    /** The processor with audible heights and rears, so every output does work. */
    std::unique_ptr<SimpleGainAudioProcessor> makeProcessor()
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
        auto processor = std::make_unique<SimpleGainAudioProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        processor->setParameterByID (ParameterIDs::weightLrsRrs, -6.0f);
        processor->setParameterByID (ParameterIDs::weightLtfRtf, -9.0f);
        processor->setParameterByID (ParameterIDs::weightLtbRtb, -12.0f);
        processor->setParameterByID (ParameterIDs::heightLevel, -3.0f);
        processor->prepareToPlay (sampleRate, blockSize);
        return processor;
    }

    void setCounters (benchmark::State& state)
    {
        state.SetItemsProcessed (state.iterations() * blockSize);
        state.counters["ns/frame"] = benchmark::Counter ((double) (state.iterations() * blockSize),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
}

// The engine alone, driven with the block the processor would give it; the automated spread
// changes every block, so the matrix is rebuilt every block in both benchmarks.
static void EngineProcess (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto processor = makeProcessor();
    auto block = processor->buildEngineParameters();

    UpmixEngine engine;
    engine.prepare (sampleRate);
    engine.setParameters (block, true);

    const auto left = tone (0.031, 0.0), right = tone (0.017, 1.0);
    std::vector<std::vector<float>> outputs (numUpmixChannels, std::vector<float> (blockSize));
    float* pointers[numUpmixChannels];

    for (int k = 0; k < numUpmixChannels; ++k)
        pointers[k] = outputs[(size_t) k].data();

    int64_t blockIndex = 0;

    for (auto _ : state)
    {
        block.correlLR = sweep (blockIndex++);
        engine.setParameters (block, false);
        engine.process (left.data(), right.data(), pointers, blockSize);
        benchmark::DoNotOptimize (pointers[0][0]);
        benchmark::ClobberMemory();
    }

    setCounters (state);
}
BENCHMARK (EngineProcess);

// The processor with the host's share of each block: writing the new input and passing the
// automated value on as JUCE's plug-in bindings do.
static void ProcessorProcessBlock (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const auto processor = makeProcessor();
    auto* spread = processor->parameters.getParameter (ParameterIDs::correlLR);

    const auto left = tone (0.031, 0.0), right = tone (0.017, 1.0);
    juce::AudioBuffer<float> buffer (numUpmixChannels, blockSize);
    juce::MidiBuffer midi;
    int64_t blockIndex = 0;

    for (auto _ : state)
    {
        const auto value = sweep (blockIndex++);
        spread->setValue (value);
        spread->sendValueChangedMessageToListeners (value);

        buffer.copyFrom (0, 0, left.data(), blockSize);
        buffer.copyFrom (1, 0, right.data(), blockSize);
        processor->processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
        benchmark::ClobberMemory();
    }

    setCounters (state);
}
BENCHMARK (ProcessorProcessBlock);

namespace
{
    /** Prints as usual and keeps each benchmark's time per iteration for the ratio. */
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
                if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
                    times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }

        std::map<std::string, double> times;
    };
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();

    const auto engine = reporter.times.find ("EngineProcess");
    const auto processor = reporter.times.find ("ProcessorProcessBlock");

    if (engine != reporter.times.end() && processor != reporter.times.end() && engine->second > 0.0)
        std::cout << "processBlock / engine alone: " << processor->second / engine->second << "x (bar: 1.25x)" << std::endl;

    return 0;
}
