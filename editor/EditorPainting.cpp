/*
 * Paints the window's decoration behind the child components: background, header bar and title,
 * the speaker-field and knob-area panels, the row separators with their section tags, and the
 * captions and sub-labels around each knob. paint fills the window in pixels, then adds a
 * designScale transform, so everything after it is drawn in the same design units that resized
 * gives the children. DecorationPainter binds the Graphics and the current palette for one paint
 * call. Its caption boxes are taken from the knobs' current bounds, so captions follow the knobs
 * when the knob area moves on collapse. In each row the separator is drawn before the section
 * tags, because a tag's filled box covers the line beneath it.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorDecoration.h"
#include "editor/EditorLayout.h"

using namespace EditorDecoration;

namespace
{
    // Pair captions wear their speakers' colours in both themes, as on the speaker field.
    const juce::Colour lrCaptionColour { 0xff0066ff };
    const juce::Colour centreCaptionColour { 0xff3366ff };
    const juce::Colour lsRsCaptionColour { 0xff9966ff };
    const juce::Colour lrsRrsCaptionColour { 0xffcc66ff };
    const juce::Colour ltfRtfCaptionColour { 0xffff66cc };
    const juce::Colour ltbRtbCaptionColour { 0xffff6699 };

    // Font heights are in design units and shrink with the transform: the 15-unit title is drawn
    // 13.5 pixels tall at designScale 0.9.
    constexpr float titleFontHeight = 15.0f;
    constexpr float captionFontHeight = 9.5f;
    constexpr float sectionTagFontHeight = 9.0f;
    constexpr float subLabelFontHeight = 7.5f;

    /** Draws the editor's decoration in design units with the current palette. */
    class DecorationPainter
    {
    public:
        // Holds references only, so a painter must not outlive the paint call that made it.
        DecorationPainter (juce::Graphics& graphics, const ThemePalette& themePalette)
            : g (graphics), palette (themePalette)
        {
        }

        // The fill and the 1-unit outline share one rectangle and corner radius, so the outline
        // sits on the fill's edge.
        void drawPanel (juce::Rectangle<int> panel) const
        {
            g.setColour (palette.panelFill);
            g.fillRoundedRectangle (panel.toFloat(), panelCorner);
            g.setColour (palette.outline);
            g.drawRoundedRectangle (panel.toFloat(), panelCorner, 1.0f);
        }

        // separatorLine can give an empty rectangle, and then nothing is drawn for that row.
        void drawSeparator (int y, int right) const
        {
            g.setColour (palette.outline);
            const auto line = separatorLine (y, right);

            if (! line.isEmpty())
                g.fillRect (line);
        }

        // Must run after drawSeparator for the same row, or the line would be drawn over the tag.
        void drawSectionHeader (int x, int y, const juce::String& title) const
        {
            // The tag's box hides the separator line that runs through it.
            g.setColour (palette.panelFill);
            g.fillRect (sectionTagBox (x, y, title));
            g.setColour (palette.dimText);
            g.setFont (vek::LookAndFeel::makeFont (sectionTagFontHeight, juce::Font::bold));
            // The final true makes drawText end the title with an ellipsis rather than overflow a
            // box too narrow for it.
            g.drawText (title.toUpperCase(), sectionTagTextBox (x, y, title), juce::Justification::centredLeft, true);
        }

        // The caption's box and the sub-label's box both come from the knob's current bounds, so
        // the knob must be placed before paint runs.
        void drawKnobCaption (const juce::Component& knob, const juce::String& caption,
                              const juce::String& subLabel, juce::Colour colour) const
        {
            g.setColour (colour);
            g.setFont (vek::LookAndFeel::makeFont (captionFontHeight, juce::Font::bold));
            g.drawText (caption, knobCaptionBox (knob.getBounds()), juce::Justification::centred, true);
            drawKnobSubLabel (knob, subLabel);
        }

        // One caption spans the pair's two knobs; each knob then gets its own "CORREL" or "WEIGHT"
        // sub-label.
        void drawPairCaption (const PairKnobs& pair, const juce::String& caption, juce::Colour colour) const
        {
            g.setColour (colour);
            g.setFont (vek::LookAndFeel::makeFont (captionFontHeight, juce::Font::bold));
            g.drawText (caption, pairCaptionBox (pair.correl.getBounds(), pair.weight.getBounds()),
                        juce::Justification::centred, true);
            drawKnobSubLabel (pair.correl, "correl");
            drawKnobSubLabel (pair.weight, "weight");
        }

        void drawKnobSubLabel (const juce::Component& knob, const juce::String& text) const
        {
            g.setColour (palette.dimText);
            g.setFont (vek::LookAndFeel::makeFont (subLabelFontHeight, juce::Font::plain));
            g.drawText (text.toUpperCase(), knobSubLabelBox (knob.getBounds()), juce::Justification::centred, true);
        }

        void drawModeLabel (const juce::Component& modeBox) const
        {
            g.setColour (palette.dimText);
            g.setFont (vek::LookAndFeel::makeFont (subLabelFontHeight, juce::Font::plain));
            g.drawText ("MODE", modeLabelBox (modeBox.getBounds()), juce::Justification::centredLeft, true);
        }

    private:
        juce::Graphics& g;
        const ThemePalette& palette;
    };
}

// Draws the whole decoration again on every repaint, with the palette and the collapse state
// current at that moment.
void NorlithAudioProcessorEditor::paint (juce::Graphics& g)
{
    // toggleTheme swaps this pointer, so it is read again on every paint.
    const auto& palette = *customLookAndFeel.palette;
    const DecorationPainter painter (g, palette);

    // Filled before the scale is added, so the fill covers every pixel of the window.
    g.fillAll (palette.windowBackground);
    // From here on coordinates are design units: the 740-unit-wide header bar covers 666 pixels.
    g.addTransform (juce::AffineTransform::scale (EditorLayout::designScale));

    g.setColour (palette.headerBar);
    g.fillRect (0, 0, EditorLayout::designWidth, headerHeight);

    g.setColour (palette.text);
    g.setFont (vek::LookAndFeel::makeFont (titleFontHeight, juce::Font::bold));
    g.drawText ("VEK Upmix", titleBox, juce::Justification::centredLeft, true);

    // When collapsed the speaker-field panel is left out and the knob-area panel moves up with the
    // hidden panner.
    if (expanded)
        painter.drawPanel (speakerFieldPanel());

    painter.drawPanel (knobAreaPanel (expanded));

    // Row positions depend on the collapse state, which this lambda reads through this.
    const auto rowY = [this] (int row) { return sectionRowY (expanded, row); };

    // The first row's line stops 8 units left of the collapse button; the other rows pass 0, which
    // separatorLine interprets.
    painter.drawSeparator (rowY (0), collapseButton.getX() - 8);
    painter.drawSectionHeader (sectionColumnX (0), rowY (0), "Global");
    painter.drawSectionHeader (sectionColumnX (1), rowY (0), "Front");
    // Single knobs use the palette's text colour; the pair captions and "C" use the fixed speaker
    // colours from the top of the file.
    painter.drawKnobCaption (spreadKnob, "Divergence", "global", palette.text);
    painter.drawKnobCaption (tiltKnob, "Tilt", "global", palette.text);
    painter.drawKnobCaption (heightKnob, "Height", "level", palette.text);
    painter.drawPairCaption (lrKnobs, "L/R", lrCaptionColour);
    painter.drawKnobCaption (centreWeightKnob, "C", "weight", centreCaptionColour);

    painter.drawSeparator (rowY (1), 0);
    painter.drawSectionHeader (sectionColumnX (0), rowY (1), "Surround");
    painter.drawSectionHeader (sectionColumnX (1), rowY (1), "Height");
    painter.drawPairCaption (lsRsKnobs, "Ls/Rs", lsRsCaptionColour);
    painter.drawPairCaption (lrsRrsKnobs, "Lrs/Rrs", lrsRrsCaptionColour);
    painter.drawKnobCaption (ambianceKnob, "Ambiance", "height", palette.text);
    painter.drawPairCaption (ltfRtfKnobs, "Ltf/Rtf", ltfRtfCaptionColour);
    painter.drawPairCaption (ltbRtbKnobs, "Ltb/Rtb", ltbRtbCaptionColour);

    painter.drawSeparator (rowY (2), 0);
    painter.drawSectionHeader (sectionColumnX (0), rowY (2), "LFE");
    painter.drawKnobCaption (lfeFreqKnob, "Cutoff", "lfe", palette.text);
    painter.drawKnobCaption (lfeGainKnob, "Gain", "lfe", palette.text);

    // The mode box gets no caption of its own, only this dim "MODE" label placed from the box's
    // bounds.
    painter.drawModeLabel (lfeModeBox);
}
