#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Runs the benchmarks with JUCE's message manager and GUI singletons in place, as inside a host.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
