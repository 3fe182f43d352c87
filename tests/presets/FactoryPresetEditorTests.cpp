/*
 * Checks the preset box an editor shows against the processor's parameter values. A fresh editor
 * on defaults, and a reopened editor, select the factory item whose values match within tolerance.
 * Picking an item writes that preset's values in table order, with one host notification each, and
 * then updates the controls. Picking the item already shown applies nothing.
 */
#include "EditorPresetFixture.h"

#include "editor/presets/FactoryPresets.h"

using presettest::EditorPresetTest;
using presettest::describeItems;
using presettest::otherValues;

namespace
{
    // The four factory items sit under one heading with IDs from 1000, in table order. A fresh
    // temporary folder holds no other presets, so nothing else is listed.
    const std::vector<std::string> factorySection {
        "# Factory",
        "5.1 Speakers = 1000",
        "5.1 Speakers + Keep L/R = 1001",
        "7.1.4 Speakers = 1002",
        "7.1.4 Speakers + Keep L/R = 1003"
    };

    /** The IDs of the parameters the processor reports to the host, in the order it reports them. */
    struct HostNotificationLog : public juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor* processor, int index, float) override
        {
            // index is the processor's parameter index. Parameters without an ID are skipped, so
            // ids holds only those that have one.
            if (auto* parameter = dynamic_cast<juce::AudioProcessorParameterWithID*> (processor->getParameters()[index]))
                ids.push_back (parameter->paramID.toStdString());
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

        std::vector<std::string> ids;
    };
}

using FactoryPresetEditor = EditorPresetTest;

TEST_F (FactoryPresetEditor, AFreshEditorOnDefaultsShowsTheKeepLRPreset)
{
    auto& box = access().presetBox();

    // The default values must equal the row for ID 1001, the keep L/R variant, for this item to be
    // selected.
    EXPECT_EQ (box.getSelectedId(), 1001);
    EXPECT_EQ (box.getText(), "5.1 Speakers + Keep L/R");
    EXPECT_EQ (describeItems (box), factorySection);
    EXPECT_TRUE (presetsFolder.isDirectory());
}

TEST_F (FactoryPresetEditor, AReopenedEditorShowsThePresetItsValuesMatch)
{
    pick (1002);
    reopenEditor();
    EXPECT_EQ (access().presetBox().getSelectedId(), 1002);

    struct Case
    {
        float lfeFreqOffset;
        int expectedId;
    };

    // Offsets of 0.0005 stay within the 0.001 matching tolerance and keep ID 1002. Offsets of
    // 0.002 fall outside it, so no item is selected (ID 0) and the box shows empty text.
    for (const auto& c : { Case { 0.0005f, 1002 }, Case { -0.0005f, 1002 }, Case { 0.002f, 0 }, Case { -0.002f, 0 } })
    {
        SCOPED_TRACE (c.lfeFreqOffset);
        processor.setParameterByID ("lfe_freq", 80.0f + c.lfeFreqOffset);
        reopenEditor();

        EXPECT_EQ (access().presetBox().getSelectedId(), c.expectedId);
        EXPECT_EQ (access().presetBox().getText(), c.expectedId == 0 ? "" : "7.1.4 Speakers");
    }
}

TEST_F (FactoryPresetEditor, PickingAPresetWritesItsValuesInOrderThenSyncsTheControls)
{
    for (int index = 0; index < numFactoryPresets; ++index)
    {
        const auto& preset = factoryPresets[(size_t) index];
        SCOPED_TRACE (preset.name);

        // otherValues matches no preset, so the reopened editor shows ID 0 with keep L/R off
        // before each pick.
        setValues (otherValues());
        reopenEditor();
        ASSERT_EQ (access().presetBox().getSelectedId(), 0);
        ASSERT_FALSE (access().keepLRToggle().getToggleState());

        HostNotificationLog log;
        processor.addListener (&log);
        // The listener is attached only around the pick, so notifications from setValues and
        // reopenEditor stay out of the log.
        pick (firstFactoryPresetItemId + index);
        processor.removeListener (&log);

        std::vector<std::string> expectedOrder;

        for (const auto& entry : preset.values)
        {
            expectedOrder.push_back (entry.paramId);
            EXPECT_NEAR (currentValues().at (entry.paramId), entry.value, 1.0e-6f) << entry.paramId;
        }

        // Each preset entry must notify exactly once and in table order; a missing, repeated or
        // reordered write fails here.
        EXPECT_EQ (log.ids, expectedOrder);

        const auto valueOf = [&preset] (const std::string& id)
        {
            for (const auto& entry : preset.values)
                if (id == entry.paramId)
                    return entry.value;

            // -1 stands for an ID the preset does not list.
            return -1.0f;
        };

        EXPECT_EQ (access().keepLRToggle().getToggleState(), valueOf ("keep_LR") == 1.0f);
        EXPECT_NEAR (access().ltfRtfWeightKnob().getValue(), valueOf ("weight-LtfRtf"), 1.0e-3);
        // Every factory preset sets lfe_freq to 80.
        EXPECT_NEAR (access().lfeFreqKnob().getValue(), 80.0, 1.0e-3);

        // Loading leaves the picked item showing; it does not rebuild the list.
        EXPECT_EQ (access().presetBox().getSelectedId(), firstFactoryPresetItemId + index);
    }
}

TEST_F (FactoryPresetEditor, PickingTheItemAlreadyShownAppliesNothing)
{
    // With 1000 shown and lfe_gain set to 0, picking 1000 again is no change, so 0 stays. After
    // switching to 1002, picking 1000 is a change and restores the preset's -10.
    pick (1000);
    processor.setParameterByID ("lfe_gain", 0.0f);

    pick (1000);
    EXPECT_EQ (currentValues().at ("lfe_gain"), 0.0f);

    pick (1002);
    processor.setParameterByID ("lfe_gain", 0.0f);
    pick (1000);
    EXPECT_EQ (currentValues().at ("lfe_gain"), -10.0f);
}
