/*
 * Runs the upmix plug-in. It copies two host input channels into private buffers, runs the engine
 * once per block into per-channel output buffers, and copies each engine output to the host
 * channel the routing assigns it. prepareToPlay sets the routing, prepares the engine and sizes
 * the buffers and goniometer rings, and processBlock redoes the routing whenever the host's
 * channel counts change. Parameters are read through cached atomic pointers, with divergence and
 * tilt folded into the pair values before the engine gets them. The editor writes pair values back
 * through setCorrelFromUI and setWeightFromUI, and state is saved as XML marked as holding base
 * values.
 */
#include "processor/PluginProcessor.h"

#include <algorithm>

#include "editor/PluginEditor.h"
#include "processor/ChannelRouting.h"
#include "processor/EngineParameters.h"
#include "processor/FiniteSamples.h"
#include "processor/PeakLevel.h"
#include "processor/ParameterIDs.h"
#include "processor/ParameterState.h"
#include "processor/StateBlob.h"
#include "processor/Utf8Validation.h"

namespace
{
    // This is the root tag of the saved state; setStateInformation refuses XML whose root has any
    // other name.
    const juce::Identifier stateType { "PARAMETERS" };
    // Saved states carry this attribute; a loaded state without it goes through migrateLegacyState
    // first.
    constexpr const char* pairValuesAttribute = "pairValues";

    // Masking with size minus one wraps the write index correctly only if goniometerRingSize is a
    // power of two.
    constexpr int goniometerMask = SimpleGainAudioProcessor::goniometerRingSize - 1;
    constexpr int goniometerPushesPerBlock = 16;
    // In each block, a meter either jumps to the new peak or keeps 95% of its reading: 1.0 falls
    // to about 0.36 after 20 quiet blocks.
    constexpr float meterDecay = 0.95f;

    // The order of SimpleGainAudioProcessor::RawParameter.
    constexpr const char* rawParameterIDs[] = {
        ParameterIDs::correlLR, ParameterIDs::weightLR, ParameterIDs::weightC,
        ParameterIDs::correlLsRs, ParameterIDs::weightLsRs,
        ParameterIDs::correlLrsRrs, ParameterIDs::weightLrsRrs,
        ParameterIDs::correlLtfRtf, ParameterIDs::weightLtfRtf,
        ParameterIDs::correlLtbRtb, ParameterIDs::weightLtbRtb,
        ParameterIDs::ambiance, ParameterIDs::heightLevel, ParameterIDs::keepLR,
        ParameterIDs::lfeMode, ParameterIDs::lfeFreq, ParameterIDs::lfeGain,
        ParameterIDs::uiSpread, ParameterIDs::uiTilt
    };
}

// The default buses are stereo in and 7.1.4 out.
SimpleGainAudioProcessor::SimpleGainAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::create7point1point4(), true)),
      // Hosts may build the processor on a thread of their own: makeParameterState keeps JUCE's
      // message thread from seeing the parameter state half built.
      parameters (makeParameterState (*this, stateType, createParameterLayout()))
{
    // If RawParameter gains an entry without a matching ID here, the build fails.
    static_assert (std::size (rawParameterIDs) == numRawParameters);

    // The value pointers are fetched once, so each later read is one atomic load with no ID
    // lookup.
    for (int i = 0; i < numRawParameters; ++i)
        rawParameterValues[(size_t) i] = parameters.getRawParameterValue (rawParameterIDs[i]);

    for (auto& meter : outputMeters)
        meter.store (0.0f);

    // No output is routed until updateChannelMapping first runs, from prepareToPlay or
    // processBlock.
    std::fill (std::begin (outputChannelMap), std::end (outputChannelMap), -1);
}

SimpleGainAudioProcessor::~SimpleGainAudioProcessor() = default;

//==============================================================================
const juce::String SimpleGainAudioProcessor::getName() const   { return "VEK Upmix"; }
double SimpleGainAudioProcessor::getTailLengthSeconds() const  { return 0.0; }
bool SimpleGainAudioProcessor::acceptsMidi() const             { return false; }
bool SimpleGainAudioProcessor::producesMidi() const            { return false; }
bool SimpleGainAudioProcessor::isMidiEffect() const            { return false; }
bool SimpleGainAudioProcessor::hasEditor() const               { return true; }
// There is one fixed program, so switching and renaming programs do nothing.
int SimpleGainAudioProcessor::getNumPrograms()                 { return 1; }
int SimpleGainAudioProcessor::getCurrentProgram()              { return 0; }
void SimpleGainAudioProcessor::setCurrentProgram (int)         {}
const juce::String SimpleGainAudioProcessor::getProgramName (int) { return "VEK Upmix"; }
void SimpleGainAudioProcessor::changeProgramName (int, const juce::String&) {}

// The caller takes ownership of the returned editor.
juce::AudioProcessorEditor* SimpleGainAudioProcessor::createEditor() { return new NorlithAudioProcessorEditor (*this); }

//==============================================================================
bool SimpleGainAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // Only the main buses are checked, against the pairs that isSupportedLayout accepts.
    return isSupportedLayout (layouts.getMainInputChannelSet(), layouts.getMainOutputChannelSet());
}

// Recomputes the routing from the buses' current layouts and copies it into the processor's
// fields. The cached channel counts let processBlock notice a change with two comparisons.
void SimpleGainAudioProcessor::updateChannelMapping() noexcept
{
    // The buses' own sets, by reference: copying the whole layout would allocate, and this may
    // run on the audio thread.
    const juce::AudioChannelSet none;
    // A missing bus is passed on as an empty channel set.
    const auto* inputBus = getBus (true, 0);
    const auto* outputBus = getBus (false, 0);

    const auto routing = makeChannelRouting (inputBus != nullptr ? inputBus->getCurrentLayout() : none,
                                             outputBus != nullptr ? outputBus->getCurrentLayout() : none,
                                             wrapperType == wrapperType_VST3);

    cachedNumInputs = routing.numInputs;
    cachedNumOutputs = routing.numOutputs;
    outputLayoutKind = routing.layoutKind;
    inputLeftChannel = routing.inputLeftChannel;
    inputRightChannel = routing.inputRightChannel;
    std::copy (routing.outputChannelMap.begin(), routing.outputChannelMap.end(), std::begin (outputChannelMap));
}

//==============================================================================
void SimpleGainAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    currentSampleRate = sampleRate;
    currentBlockSize = samplesPerBlock;

    // The routing goes first so that buildEngineParameters below picks up the current layout kind.
    updateChannelMapping();

    engine.prepare (sampleRate);
    // The engine gets a full parameter block straight after preparation, before any block is
    // processed.
    engine.setParameters (buildEngineParameters(), true);

    // Each buffer gets at least one sample, so its data pointer exists even when the host reports
    // a block size of 0.
    const auto bufferSize = (size_t) std::max (1, samplesPerBlock);
    engineOutputs.assign (numUpmixChannels, std::vector<float> (bufferSize, 0.0f));

    for (auto& input : inputBuffers)
        input.assign (bufferSize, 0.0f);

    // The rings only ever hold goniometerRingSize slots, so sizing them once keeps what they hold.
    if (goniometerLeft.empty())
    {
        goniometerLeft = std::vector<std::atomic<float>> (goniometerRingSize);
        goniometerRight = std::vector<std::atomic<float>> (goniometerRingSize);
    }

    // Setting both indices to 0 empties the ring, since the pending count is the write index minus
    // the read index.
    goniometerWriteIndex.exchange (0);
    goniometerReadIndex.exchange (0);
}

void SimpleGainAudioProcessor::releaseResources()
{
    // Only the engine output buffers are freed; the input copies and rings are kept, and
    // processBlock rebuilds the outputs if a block arrives before the next preparation.
    engineOutputs.clear();
    engineOutputs.shrink_to_fit();
}

void SimpleGainAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Denormals are flushed to zero for the length of this block only.
    const juce::ScopedNoDenormals noDenormals;

    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();
    const auto n = buffer.getNumSamples();

    // Hosts may change channel counts without a new prepareToPlay; this comparison catches that
    // and reroutes on the audio thread.
    if (ins != cachedNumInputs || outs != cachedNumOutputs)
        updateChannelMapping();

    // The inputs are copied first, because the goniometer and the engine both read these copies.
    copyInputChannel (buffer, 0, inputLeftChannel, ins, n);
    copyInputChannel (buffer, 1, inputRightChannel, ins, n);
    pushGoniometerSamples (n);

    // This allocates on the audio thread only when no buffers exist or the block is longer than
    // any seen before.
    if (engineOutputs.size() != numUpmixChannels || engineOutputs.front().size() < (size_t) n)
        engineOutputs.assign (numUpmixChannels, std::vector<float> ((size_t) n, 0.0f));

    // Parameters are rebuilt from the atomics every block, so automation takes effect at block
    // boundaries.
    engine.setParameters (buildEngineParameters(), false);

    float* outputPointers[numUpmixChannels];

    for (int k = 0; k < numUpmixChannels; ++k)
        outputPointers[k] = engineOutputs[(size_t) k].data();

    engine.process (inputBuffers[0].data(), inputBuffers[1].data(), outputPointers, n);

    // The input and output share this buffer and the input is already copied, so clearing it
    // leaves every unrouted channel silent.
    buffer.clear();

    for (int k = 0; k < numUpmixChannels; ++k)
    {
        // Meters are updated for every engine channel, whether it is routed or not.
        const auto peak = peakLevel (outputPointers[k], n);
        const auto old = outputMeters[k].load();
        // A louder peak replaces the reading at once; otherwise a reading of 0.5 after a block
        // peaking at 0.1 becomes 0.475.
        outputMeters[k].exchange (peak > old ? peak : old * meterDecay);

        // A value of -1 means unrouted, and the bound on outs skips a map entry that names a
        // channel this buffer lacks.
        const auto channel = outputChannelMap[k];

        // Before the first preparation an empty block has no engine buffer to copy from at all.
        if (channel >= 0 && channel < outs && n > 0)
            juce::FloatVectorOperations::copy (buffer.getWritePointer (channel), outputPointers[k], n);
    }
}

// Fills the engine's left (0) or right (1) input from one host channel, or with silence when the
// routing names a channel past the host's inputs.
void SimpleGainAudioProcessor::copyInputChannel (const juce::AudioBuffer<float>& buffer, int inputIndex,
                                                 int channel, int numInputs, int numSamples)
{
    // An empty block touches nothing: before the first preparation there is no buffer to touch.
    if (numSamples <= 0)
        return;

    auto& input = inputBuffers[(size_t) inputIndex];

    // The buffer grows only for blocks longer than before and never shrinks, so later blocks reuse
    // its memory.
    if (input.size() < (size_t) numSamples)
        input.resize ((size_t) numSamples, 0.0f);

    // The engine, the goniometer and the meters all read these copies, so a sample that is not
    // finite becomes 0 here, once, for all of them.
    if (channel >= 0 && channel < numInputs)
        copyFiniteSamples (input.data(), buffer.getReadPointer (channel), numSamples);
    else
        juce::FloatVectorOperations::clear (input.data(), numSamples);
}

// Writes a thinned-out stream of input pairs for popGoniometerSamples to read; only this function
// moves the write index.
void SimpleGainAudioProcessor::pushGoniometerSamples (int numSamples) noexcept
{
    // The rings stay empty until the first prepareToPlay.
    if (goniometerLeft.empty())
        return;

    // About sixteen pairs a block whatever its length; every sample of a short block.
    const auto step = std::max (1, numSamples / goniometerPushesPerBlock);

    // With 512 samples the step is 32, giving 16 pairs; with 10 samples the step is 1, giving all
    // 10.
    for (int i = 0; i < numSamples; i += step)
    {
        const auto w = goniometerWriteIndex.load();
        goniometerLeft[(size_t) w].store (inputBuffers[0][(size_t) i], std::memory_order_relaxed);
        goniometerRight[(size_t) w].store (inputBuffers[1][(size_t) i], std::memory_order_relaxed);
        // Both samples are stored before the index moves on, so a reader that sees the new index
        // finds the pair in place.
        goniometerWriteIndex.exchange ((w + 1) & goniometerMask);
    }
}

// Copies up to maxGoniometerPop pending pairs into the caller's arrays, which must each hold that
// many, and returns the count copied.
int SimpleGainAudioProcessor::popGoniometerSamples (float* left, float* right) noexcept
{
    if (goniometerLeft.empty() || left == nullptr || right == nullptr)
        return 0;

    const auto r = goniometerReadIndex.load();
    // For a ring of N slots, a read index of N - 24 and a write index of 8 give 32 pending pairs.
    const auto available = (goniometerWriteIndex.load() - r + goniometerRingSize) % goniometerRingSize;
    const auto count = std::min (available, maxGoniometerPop);

    for (int i = 0; i < count; ++i)
    {
        const auto slot = (size_t) ((r + i) % goniometerRingSize);
        left[i] = goniometerLeft[slot].load (std::memory_order_relaxed);
        right[i] = goniometerRight[slot].load (std::memory_order_relaxed);
    }

    // The read index moves only after the copies, which hands those slots back to the writer.
    goniometerReadIndex.exchange ((r + count) % goniometerRingSize);
    return count;
}

// Builds the engine's parameter block from the displayed pair values plus the remaining raw
// values. The pair indices follow CorrelKind and WeightKind, so weight 1 is the centre.
UpmixParameters SimpleGainAudioProcessor::buildEngineParameters() const noexcept
{
    const auto pairs = getDisplayedPairValues();

    UpmixParameters block {};
    block.layout = outputLayoutKind;
    block.correlLR = pairs.correl[0];
    block.weightLR = pairs.weight[0];
    block.weightC = pairs.weight[1];
    block.correlLsRs = pairs.correl[1];
    block.weightLsRs = pairs.weight[2];
    block.correlLrsRrs = pairs.correl[2];
    block.weightLrsRrs = pairs.weight[3];
    block.correlLtfRtf = pairs.correl[3];
    block.weightLtfRtf = pairs.weight[4];
    block.correlLtbRtb = pairs.correl[4];
    block.weightLtbRtb = pairs.weight[5];
    // These values go to the engine as stored; only keep-L/R and the mode are converted.
    block.ambiance = rawParameterValues[rawAmbiance]->load();
    block.heightLevel = rawParameterValues[rawHeightLevel]->load();
    block.keepLR = keepLRFromParameter (rawParameterValues[rawKeepLR]->load());
    block.lfeMode = lfeModeFromParameter (rawParameterValues[rawLfeMode]->load());
    block.lfeFreq = rawParameterValues[rawLfeFreq]->load();
    block.lfeGain = rawParameterValues[rawLfeGain]->load();
    return block;
}

//==============================================================================
PairValues SimpleGainAudioProcessor::getDisplayedPairValues() const noexcept
{
    // Reads the base values in CorrelKind and WeightKind order, the order
    // computeDisplayedPairValues indexes by.
    PairValues raw {};
    raw.correl[0] = rawParameterValues[rawCorrelLR]->load();
    raw.correl[1] = rawParameterValues[rawCorrelLsRs]->load();
    raw.correl[2] = rawParameterValues[rawCorrelLrsRrs]->load();
    raw.correl[3] = rawParameterValues[rawCorrelLtfRtf]->load();
    raw.correl[4] = rawParameterValues[rawCorrelLtbRtb]->load();
    raw.weight[0] = rawParameterValues[rawWeightLR]->load();
    raw.weight[1] = rawParameterValues[rawWeightC]->load();
    raw.weight[2] = rawParameterValues[rawWeightLsRs]->load();
    raw.weight[3] = rawParameterValues[rawWeightLrsRrs]->load();
    raw.weight[4] = rawParameterValues[rawWeightLtfRtf]->load();
    raw.weight[5] = rawParameterValues[rawWeightLtbRtb]->load();

    return computeDisplayedPairValues (raw,
                                       rawParameterValues[rawUiSpread]->load(),
                                       rawParameterValues[rawUiTilt]->load());
}

void SimpleGainAudioProcessor::setCorrelFromUI (CorrelKind kind, float x)
{
    // The unsigned cast also turns a negative kind into a large value, so -1 returns without
    // writing.
    if ((unsigned) kind >= (unsigned) numCorrelKinds)
        return;

    const auto spread = rawParameterValues[rawUiSpread]->load();
    // Example: with divergence +30, a displayed 0.5 (90 degrees) stores the base value 60/180,
    // about 0.333.
    setParameterByID (correlParameterIDs[kind], baseCorrelFromDisplayed (x, spread));
}

void SimpleGainAudioProcessor::setWeightFromUI (WeightKind kind, float x)
{
    if ((unsigned) kind >= (unsigned) numWeightKinds)
        return;

    // The UI position 0..1 maps linearly onto -70..0 dB, so 0.5 gives -35 dB.
    const auto decibels = std::clamp (x, 0.0f, 1.0f) * 70.0f - 70.0f;
    const auto partner = weightPartner[kind];
    // The forward tilt uses the partner's displayed angle, with divergence applied, so the same
    // angle is used to undo it.
    const auto partnerDegrees = partner >= 0 ? getDisplayedPairValues().correl[partner] * 180.0f : 0.0f;
    const auto tilt = rawParameterValues[rawUiTilt]->load();

    setParameterByID (weightParameterIDs[kind], baseWeightFromDisplayed (decibels, tilt, partnerDegrees));
}

void SimpleGainAudioProcessor::setParameterByID (const juce::String& parameterID, float value)
{
    if (auto* parameter = parameters.getParameter (parameterID))
    {
        const auto& range = parameter->getNormalisableRange();
        // Snapping before normalising keeps the value within the range, and setValueNotifyingHost
        // lets the host record the change.
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
    }
}

//==============================================================================
void SimpleGainAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
    {
        // Marks the stored pair values as base values, so loading this state skips
        // migrateLegacyState.
        xml->setAttribute (pairValuesAttribute, "base");
        copyXmlToBinary (*xml, destData);
    }
}

void SimpleGainAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Read as getXmlFromBinary reads it, except that text which is not valid UTF-8 is refused
    // first: JUCE decodes it unchecked, and a character cut off by the end of the blob would be
    // read from beyond it. A state JUCE wrote is always valid UTF-8.
    const auto text = framedStateText (data, sizeInBytes);

    // Every failed check returns early and leaves the current parameters as they are.
    if (text.empty() || ! isValidUtf8 (text))
        return;

    const auto xml = juce::parseXML (juce::String::fromUTF8 (text.data(), (int) text.size()));

    if (xml == nullptr || ! xml->hasTagName (stateType))
        return;

    // Non-finite values are removed before migration and before the state is applied.
    removeNonFiniteValues (*xml);

    if (! xml->hasAttribute (pairValuesAttribute))
        migrateLegacyState (*xml);

    // Only a state that has passed every check above replaces the current one.
    parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // JUCE's wrappers call this to create each plug-in instance and take ownership of the result.
    return new SimpleGainAudioProcessor();
}
