/*
 * Tests saving and loading the processor's state. A saved blob is the magic "VC2!", a four-byte
 * little-endian length, the XML text and a trailing zero byte. saveState and loadState wrap
 * getStateInformation and setStateInformation; blobOf frames XML through JUCE's copyXmlToBinary,
 * and rawBlob puts any header bytes in front of text. Blobs that are foreign, truncated, random or
 * not UTF-8 must leave every value as it was. States without a "pairValues" attribute are
 * migrated, and values that are not finite count as missing.
 */
#include "ProcessorTestSupport.h"

#include <random>

#include "processor/StateBlob.h"
#include "processor/Utf8Validation.h"

using namespace ProcessorTest;
namespace ID = ParameterIDs;

namespace
{
    juce::MemoryBlock saveState (SimpleGainAudioProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void loadState (SimpleGainAudioProcessor& processor, const juce::MemoryBlock& block)
    {
        // setStateInformation takes the size as an int.
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    juce::MemoryBlock blobOf (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        const auto xml = juce::parseXML (xmlText);
        // Flags a malformed test string; the block is then left empty, and an empty blob must be
        // ignored by the loader.
        EXPECT_NE (xml, nullptr) << xmlText;

        if (xml != nullptr)
            juce::AudioProcessor::copyXmlToBinary (*xml, block);

        return block;
    }

    juce::MemoryBlock rawBlob (std::initializer_list<juce::uint8> header, const juce::String& text)
    {
        juce::MemoryBlock block (header.begin(), header.size());
        // getNumBytesAsUTF8 leaves out the terminator, so these blobs end without the zero byte a
        // saved state has.
        block.append (text.toRawUTF8(), text.getNumBytesAsUTF8());
        return block;
    }

    /** A processor whose values all differ from their defaults. */
    std::unique_ptr<SimpleGainAudioProcessor> nonDefaultProcessor()
    {
        auto processor = std::make_unique<SimpleGainAudioProcessor>();
        makeEveryOutputAudible (*processor);
        processor->setParameterByID (ID::uiSpread, 30.0f);
        processor->setParameterByID (ID::uiTilt, 0.5f);
        processor->setParameterByID (ID::lfeFreq, 120.0f);
        processor->setParameterByID (ID::lfeMode, 2.0f);
        return processor;
    }
}

TEST (State, ARestoredStateSavesTheSameBytes)
{
    auto original = nonDefaultProcessor();
    const auto saved = saveState (*original);

    SimpleGainAudioProcessor restored;
    loadState (restored, saved);

    // Divergence and tilt are not 0, so a wrongly migrated state would change the pair values.
    EXPECT_EQ (allValues (restored), allValues (*original));
    // Comparing bytes, not just values, also shows that the saved text and its order are stable
    // across a round trip.
    EXPECT_EQ (saveState (restored), saved);
}

TEST (State, TheBlobIsFramedXmlWithBasePairValues)
{
    SimpleGainAudioProcessor processor;
    const auto blob = saveState (processor);
    const auto* bytes = static_cast<const juce::uint8*> (blob.getData());

    // 4 magic bytes, 4 length bytes and the trailing zero take 9 bytes before any text.
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) bytes, 4), "VC2!");
    // The length counts only the text: the whole size less the 8 header bytes and the zero, so a
    // 500-byte blob carries 491.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) blob.getSize() - 9);
    // The declaration and the root are joined by a space on a single line.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS "));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("pairValues"), "base");
    // The loop below checks each parameter's element and value against the processor.
    EXPECT_EQ (xml->getNumChildElements(), 19);

    for (auto* parameter : processor.getParameters())
    {
        // Assumes every parameter carries an ID.
        const auto& id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID;
        const auto* element = findParamElement (*xml, id);
        ASSERT_NE (element, nullptr) << id;
        EXPECT_FLOAT_EQ ((float) element->getDoubleAttribute ("value"), valueOf (processor, id.toRawUTF8()));
    }

    // Saving replaces what the block held before.
    juce::MemoryBlock reused (5000, true);
    // The block starts at 5000 zero bytes; equality shows none of the old content is left behind.
    processor.getStateInformation (reused);
    EXPECT_EQ (reused, blob);
}

TEST (State, BlobsThatAreNotOurStateChangeNothing)
{
    const auto valid = saveState (*std::make_unique<SimpleGainAudioProcessor>());
    const auto* validBytes = static_cast<const char*> (valid.getData());
    const juce::String state ("<PARAMETERS><PARAM id=\"weight-C\" value=\"-30\"/></PARAMETERS>");

    std::vector<std::pair<std::string, juce::MemoryBlock>> blobs;

    // Every prefix from 0 to 8 bytes, none of which gets past the header.
    for (size_t size = 0; size <= 8; ++size)
        blobs.emplace_back ("first " + std::to_string (size) + " bytes", juce::MemoryBlock (validBytes, size));

    blobs.emplace_back ("magic reversed", rawBlob ({ '!', '2', 'C', 'V', 61, 0, 0, 0 }, state));
    blobs.emplace_back ("length 0", rawBlob ({ 'V', 'C', '2', '!', 0, 0, 0, 0 }, state));
    // These four bytes read as a negative int.
    blobs.emplace_back ("negative length", rawBlob ({ 'V', 'C', '2', '!', 0xf0, 0xff, 0xff, 0xff }, state));
    // Half a blob: the length field claims more than is there and the XML breaks off.
    blobs.emplace_back ("cut short", juce::MemoryBlock (validBytes, valid.getSize() / 2));
    blobs.emplace_back ("not XML", rawBlob ({ 'V', 'C', '2', '!', 20, 0, 0, 0 }, "this is no xml at all"));
    blobs.emplace_back ("another root", blobOf ("<OTHERPLUGIN><PARAM id=\"weight-C\" value=\"-30\"/></OTHERPLUGIN>"));
    // The XML with no header at all.
    blobs.emplace_back ("bare XML", rawBlob ({}, "<PARAMETERS><PARAM id=\"weight-C\" value=\"-30\"/></PARAMETERS>"));

    // Starting from non-default values makes a load that silently resets to defaults show up.
    auto processor = nonDefaultProcessor();
    const auto before = allValues (*processor);

    for (const auto& [name, blob] : blobs)
    {
        loadState (*processor, blob);
        EXPECT_EQ (allValues (*processor), before) << name;
    }
}

TEST (State, RandomBytesNeverHurt)
{
    auto processor = nonDefaultProcessor();
    const auto before = allValues (*processor);
    std::mt19937 generator (11);

    for (int i = 0; i < 300; ++i)
    {
        // Sizes from 0 to 63 bytes.
        juce::MemoryBlock blob ((size_t) (generator() % 64));

        for (size_t b = 0; b < blob.getSize(); ++b)
            blob[b] = (char) generator();

        // Half of them pass the magic test and carry any length.
        if (blob.getSize() >= 8 && i % 2 == 0)
            std::memcpy (blob.getData(), "VC2!", 4);

        loadState (*processor, blob);
    }

    // Checked once, after all 300 loads.
    EXPECT_EQ (allValues (*processor), before);
}

TEST (State, TextThatIsNotUtf8ChangesNothing)
{
    // Each blob is framed exactly as JUCE frames a state and sized to the byte.
    const auto framed = [] (const std::string& text, size_t lengthField)
    {
        juce::MemoryBlock block;
        // Written into the block as the stream goes; flush makes sure every byte is in before it
        // is returned.
        juce::MemoryOutputStream out (block, false);
        out.write ("VC2!", 4);
        // writeInt writes little-endian, as the reader expects.
        out.writeInt ((int) lengthField);
        out.write (text.data(), text.size());
        out.flush();
        return block;
    };

    // States that would set the centre level, with an attribute free for any bytes.
    const auto state = [] (const std::string& note)
    {
        // The "note" attribute carries the bytes under test; everything else is a valid state
        // setting weight-C to -30.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <PARAMETERS pairValues=\"base\" note=\"" + note
               + "\"><PARAM id=\"weight-C\" value=\"-30\"/></PARAMETERS>";
    };

    struct Case
    {
        const char* what;
        std::string text;
        // When true, the length field becomes 0x1000 instead of the text's size.
        bool lengthBeyondTheBlob;
    };

    const Case cases[] = {
        { "ends in a lead byte", state ("ok") + "\xc3", false },
        { "ends in a lead byte, length beyond the blob", state ("ok") + "\xf0\x9f", true },
        { "truncated sequence mid-text", state ("\xe2\x82"), false },
        { "stray continuation byte", state ("\x80"), false },
        { "byte that never occurs", state ("\xff"), false },
        // JUCE reads this as a state without parameters, which would reset every one of them.
        { "cut off in an attribute, on a lead byte", "<?xml version=\"1.0\"?> <PARAMETERS pairValues=\"\xf0", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto processor = nonDefaultProcessor();
        const auto before = allValues (*processor);

        // The length field either matches the text to the byte or points past the blob's end.
        loadState (*processor, framed (c.text, c.lengthBeyondTheBlob ? 0x1000 : c.text.size()));

        EXPECT_EQ (allValues (*processor), before);
    }

    // The same state with well-formed characters, one of each length, loads.
    const auto wellFormed = state ("\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xa7");
    SimpleGainAudioProcessor processor;
    loadState (processor, framed (wellFormed, wellFormed.size()));
    // Reaching -30 shows that the same framing with valid text is accepted, so the failures above
    // come from the bytes alone.
    EXPECT_EQ (valueOf (processor, ID::weightC), -30.0f);
}

TEST (Utf8Validation, AcceptsWellFormedTextOnly)
{
    // The embedded zero byte counts as valid text; the string's length is given so it is kept.
    const std::pair<std::string, bool> cases[] = {
        { "", true },
        { "plain text", true },
        { std::string ("zero\0inside", 11), true },
        { "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xa7", true },                     // 2, 3 and 4 bytes
        { "\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf", true },                 // around the surrogates; U+10FFFF
        { "\xc3", false },                                                        // cut off by the end
        { "a\xe2\x82", false },
        { "\xf0\x9f\x8e", false },
        { "\xe2\x82z", false },                                                  // cut off mid-text
        { "\x80", false },                                                        // stray continuation bytes
        { "\xc3\xa9\xa9", false },
        { "\xc0\xaf", false },                                                   // overlong forms
        { "\xe0\x80\xaf", false },
        { "\xf0\x80\x80\xaf", false },
        { "\xed\xa0\x80", false },                                              // a surrogate
        { "\xf4\x90\x80\x80", false },                                         // beyond U+10FFFF
        { "\xf8\x88\x80\x80\x80", false },                                    // no such lead byte
        { "\xfe", false },
        { "\xff", false },
    };

    for (const auto& [bytes, valid] : cases)
        EXPECT_EQ (isValidUtf8 (bytes), valid) << juce::String::toHexString (bytes.data(), (int) bytes.size());
}

TEST (State, FramedTextIsWhatTheReaderWouldDecode)
{
    // Builds a std::string from raw bytes, keeping zero bytes and bytes above 127.
    const auto blob = [] (std::initializer_list<juce::uint8> bytes) { return std::string (bytes.begin(), bytes.end()); };

    // The text returned is the bytes after the 8-byte header, cut to the smaller of the length
    // field and what is present; a wrong magic or a length of 0 or less gives "".
    const std::pair<std::string, std::string> cases[] = {
        { blob ({ 'V', 'C', '2', '!', 3, 0, 0, 0, 'a', 'b', 'c', 0 }), "abc" },
        { blob ({ 'V', 'C', '2', '!', 0x10, 0, 0, 0, 'a', 'b' }), "ab" },        // cut to what is there
        { blob ({ 'V', 'C', '2', '!', 1, 0, 0, 0, 'a', 'b' }), "a" },
        { blob ({ 'V', 'C', '2', '!', 0, 0, 0, 0, 'a' }), "" },
        { blob ({ 'V', 'C', '2', '!', 0xff, 0xff, 0xff, 0xff, 'a' }), "" },      // negative
        { blob ({ '!', '2', 'C', 'V', 1, 0, 0, 0, 'a' }), "" },
        { blob ({ 'V', 'C', '2', '!', 1, 0, 0, 0 }), "" },                       // no more than a header
    };

    for (const auto& [bytes, text] : cases)
        EXPECT_EQ (framedStateText (bytes.data(), (int) bytes.size()), text);

    // A null pointer gives "" even when a size is passed.
    EXPECT_EQ (framedStateText (nullptr, 100), "");
}

TEST (State, TheTextMayRunShortOfItsLengthAndItsRootTagIgnoresCase)
{
    SimpleGainAudioProcessor processor;

    // The length field claims more than there is; the zero byte is missing too.
    loadState (processor, rawBlob ({ 'V', 'C', '2', '!', 0, 0x10, 0, 0 },
                                   "<PARAMETERS pairValues=\"base\"><PARAM id=\"weight-C\" value=\"-30\"/></PARAMETERS>"));
    // The length field claims 4096 bytes and the zero byte is missing, yet the state still loads.
    EXPECT_EQ (valueOf (processor, ID::weightC), -30.0f);

    // A lower-case root tag is accepted too; the PARAM tags stay upper-case.
    loadState (processor, blobOf ("<parameters pairValues=\"base\"><PARAM id=\"weight-C\" value=\"-40\"/></parameters>"));
    EXPECT_EQ (valueOf (processor, ID::weightC), -40.0f);
}

TEST (State, AStateWithoutSomeParametersGivesThemTheirDefaults)
{
    auto processor = nonDefaultProcessor();
    loadState (*processor, blobOf ("<PARAMETERS pairValues=\"base\"><PARAM id=\"weight-C\" value=\"-30\"/>"
                                   "<PARAM id=\"no-such-thing\" value=\"3\"/><EXTRA/></PARAMETERS>"));

    // The unknown "no-such-thing" element and the EXTRA element are ignored without stopping the
    // load.
    EXPECT_EQ (valueOf (*processor, ID::weightC), -30.0f);
    // Parameters the state leaves out go back to their defaults: 0 for the spread, 80 for the LFE
    // frequency.
    EXPECT_EQ (valueOf (*processor, ID::uiSpread), 0.0f);
    EXPECT_EQ (valueOf (*processor, ID::lfeFreq), 80.0f);
}

//==============================================================================
namespace
{
    struct LegacyCase
    {
        const char* name;
        const char* params; // PARAM elements of a state without "pairValues"
        const char* id;
        // Value valueOf must give for id once the state is loaded.
        float expected;
    };

    juce::String param (const char* id, const char* value)
    {
        // Neither id nor value is escaped, so both must be plain XML-safe text.
        return juce::String ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
    }
}

TEST (State, LegacyStatesAreConvertedToBaseValues)
{
    // The numbers fit a pair value of 1 standing for 180 degrees: 0.5 is 90, less a spread of 30
    // gives 60, stored as 60/180, and 0.1 is 18, which would drop below 0 and stops there. Tilt
    // shifts levels by 12 dB at 0.5 and 24 dB at 1: up for a pair at 0 degrees, down at 180, not
    // at all at 90. For example, -30 at 180 becomes -54, -70 stays -70, and -10 would rise to 14
    // but stops at 0.
    const LegacyCase cases[] = {
        { "divergence comes off the spread",
          "<PARAM id=\"ui_spread\" value=\"30\"/><PARAM id=\"Correl-LR\" value=\"0.5\"/>", "Correl-LR", 60.0f / 180.0f },
        { "spread cannot go below 0",
          "<PARAM id=\"ui_spread\" value=\"30\"/><PARAM id=\"Correl-LsRs\" value=\"0.1\"/>", "Correl-LsRs", 0.0f },
        { "tilt comes off the centre",
          "<PARAM id=\"ui_tilt\" value=\"0.5\"/><PARAM id=\"weight-C\" value=\"-20\"/>", "weight-C", -8.0f },
        { "silence stays silence",
          "<PARAM id=\"ui_tilt\" value=\"0.5\"/><PARAM id=\"weight-LR\" value=\"-70\"/>", "weight-LR", -70.0f },
        { "levels stop at 0 dB",
          "<PARAM id=\"ui_tilt\" value=\"1\"/><PARAM id=\"Correl-LR\" value=\"0\"/><PARAM id=\"weight-LR\" value=\"-10\"/>",
          "weight-LR", 0.0f },
        { "tilt follows the pair's saved angle",
          "<PARAM id=\"ui_tilt\" value=\"1\"/><PARAM id=\"ui_spread\" value=\"20\"/><PARAM id=\"Correl-LtbRtb\" value=\"1\"/>"
          "<PARAM id=\"weight-LtbRtb\" value=\"-30\"/>", "weight-LtbRtb", -54.0f },
        { "a spread without a value shows 90 degrees",
          "<PARAM id=\"ui_spread\" value=\"30\"/><PARAM id=\"Correl-LtfRtf\"/>", "Correl-LtfRtf", 60.0f / 180.0f },
        { "a level without a value is silent",
          "<PARAM id=\"ui_tilt\" value=\"0.5\"/><PARAM id=\"weight-LsRs\"/>", "weight-LsRs", -70.0f },
        { "a missing spread pair still tilts its level as 90 degrees",
          "<PARAM id=\"ui_tilt\" value=\"1\"/><PARAM id=\"weight-LsRs\" value=\"-30\"/>", "weight-LsRs", -30.0f },
        { "no divergence and no tilt: loaded as saved",
          "<PARAM id=\"ui_spread\" value=\"0\"/><PARAM id=\"ui_tilt\" value=\"0\"/><PARAM id=\"Correl-LR\" value=\"0.2\"/>",
          "Correl-LR", 0.2f },
        { "divergence and tilt themselves stay",
          "<PARAM id=\"ui_spread\" value=\"30\"/><PARAM id=\"ui_tilt\" value=\"0.5\"/>", "ui_tilt", 0.5f },
    };

    for (const auto& c : cases)
    {
        SimpleGainAudioProcessor processor;
        loadState (processor, blobOf (juce::String ("<PARAMETERS>") + c.params + "</PARAMETERS>"));
        EXPECT_NEAR (valueOf (processor, c.id), c.expected, 1.0e-5f) << c.name;
    }
}

TEST (State, OnlyStatesWithoutPairValuesAreMigrated)
{
    // Any pairValues attribute, even an empty or unknown one, marks the state as current, so 0.5
    // loads unchanged.
    for (const auto* marker : { "base", "", "displayed" })
    {
        SimpleGainAudioProcessor processor;
        loadState (processor, blobOf (juce::String ("<PARAMETERS pairValues=\"") + marker + "\">"
                                      + param ("ui_spread", "30") + param ("Correl-LR", "0.5") + "</PARAMETERS>"));
        EXPECT_EQ (valueOf (processor, ID::correlLR), 0.5f) << marker;
    }
}

TEST (State, MigrationRewritesOnlyThePairValues)
{
    const auto xml = juce::parseXML ("<PARAMETERS><PARAM id=\"ui_spread\" value=\"30\"/><PARAM id=\"ui_tilt\" value=\"0.5\"/>"
                                     "<PARAM id=\"Correl-LR\" value=\"0.5\"/><PARAM id=\"lfe_gain\" value=\"-3\"/></PARAMETERS>");
    // Works on the element itself; it neither adds a pairValues attribute nor creates levels the
    // state lacks.
    migrateLegacyState (*xml);

    EXPECT_FALSE (xml->hasAttribute ("pairValues"));
    EXPECT_EQ (xml->getNumChildElements(), 4);
    EXPECT_EQ (findParamElement (*xml, "ui_spread")->getStringAttribute ("value"), "30");
    EXPECT_EQ (findParamElement (*xml, "ui_tilt")->getStringAttribute ("value"), "0.5");
    EXPECT_EQ (findParamElement (*xml, "lfe_gain")->getStringAttribute ("value"), "-3");
    // 0.5 is 90 degrees; less a spread of 30 gives 60, that is 1/3.
    EXPECT_NEAR (findParamElement (*xml, "Correl-LR")->getDoubleAttribute ("value"), 1.0 / 3.0, 1.0e-6);
    EXPECT_EQ (findParamElement (*xml, "weight-LR"), nullptr);
}

TEST (State, ParamElementsAreFoundByExactID)
{
    const auto xml = juce::parseXML ("<PARAMETERS><PARAM id=\"weight-c\" value=\"1\"/><param id=\"weight-C\" value=\"2\"/>"
                                     "<PARAM id=\"weight-C\" value=\"3\"/><OTHER id=\"lfe_gain\"/><PARAM value=\"4\"/></PARAMETERS>");

    // The tag matches regardless of case but the id must match exactly; the first match in
    // document order wins, so the lower-case "param" with value 2 comes before the value 3.
    EXPECT_EQ (findParamElement (*xml, "weight-C")->getStringAttribute ("value"), "2");
    EXPECT_EQ (findParamElement (*xml, "weight-c")->getStringAttribute ("value"), "1");
    EXPECT_EQ (findParamElement (*xml, "lfe_gain"), nullptr);
    // An element with no id matches an empty ID.
    EXPECT_EQ (findParamElement (*xml, "")->getStringAttribute ("value"), "4");
}

//==============================================================================
TEST (State, ValuesThatAreNotFiniteCountAsMissing)
{
    // "1e999" is beyond the range of a double and reads as infinite.
    for (const auto* bad : { "nan", "-nan", "NaN", "inf", "-inf", "1e999" })
    {
        SCOPED_TRACE (bad);

        // A current state: each parameter falls back to its default, as when "value" is absent.
        {
            auto processor = nonDefaultProcessor();
            juce::String params;

            // Every parameter of the state gets the same bad value.
            for (auto* parameter : processor->getParameters())
                params << param (dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->paramID.toRawUTF8(), bad);

            loadState (*processor, blobOf ("<PARAMETERS pairValues=\"base\">" + params + "</PARAMETERS>"));

            for (auto* parameter : processor->getParameters())
                EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (50);

            // Running a block after the load shows that the defaults restored this way also give
            // finite output on every channel.
            processor->prepareToPlay (48000.0, 256);
            auto buffer = makeHostBuffer (*processor, 256);
            fillInput (buffer, Set::stereo(), 0);
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (ch, i))) << ch;
        }

        // A legacy state: a bad divergence or tilt reads as 0, a bad spread as 90 degrees and a
        // bad level as silence.
        {
            SimpleGainAudioProcessor processor;
            loadState (processor, blobOf ("<PARAMETERS>" + param ("ui_spread", "30") + param ("ui_tilt", bad)
                                          + param ("Correl-LR", bad) + param ("weight-C", bad)
                                          + param ("weight-LR", "-20") + "</PARAMETERS>"));

            // A bad pair value reads as 90 degrees, so a spread of 30 leaves 60/180.
            EXPECT_NEAR (valueOf (processor, ID::correlLR), 60.0f / 180.0f, 1.0e-6f);
            EXPECT_EQ (valueOf (processor, ID::weightC), -70.0f);
            // With the bad tilt read as 0, weight-LR keeps its -20.
            EXPECT_EQ (valueOf (processor, ID::weightLR), -20.0f);
            EXPECT_EQ (valueOf (processor, ID::uiTilt), 0.0f);
            EXPECT_EQ (valueOf (processor, ID::uiSpread), 30.0f);
        }
    }
}
