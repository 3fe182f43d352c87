/*
 * Draws JUCE's standard widgets in the editor's flat, rounded style. The draw methods here read
 * the palette pointer on every paint, while colours looked up by id get what applyThemeColours
 * last stored, so after palette is repointed those ids lag until it runs again. Fonts come from
 * makeFont, and knob and arrow shapes from WidgetGeometry.
 */
#include "editor/look/VekLookAndFeel.h"

#include "editor/look/WidgetGeometry.h"

namespace vek
{

namespace
{
    constexpr float captionFontHeight = 12.0f;
    constexpr float popupMenuFontHeight = 12.0f;
    constexpr float comboBoxFontHeight = 11.0f;
    constexpr float sliderPopupFontHeight = 13.0f;

    // JUCE 7 rounds withAlpha (0.3f) up to 0x4d; the highlight is meant to be 0x4c, as the
    // truncating conversion of later JUCE versions gives it, so the byte is written out.
    constexpr juce::uint8 popupHighlightAlpha = 0x4c;

    /** The area of the pill-shaped buttons and of their captions: 2 units inside the component. */
    juce::Rectangle<float> pillArea (int width, int height)
    {
        // A 100 x 24 button gives a 96 x 20 pill at (2, 2), leaving room for the outer half of the
        // 1.5-unit outline; jmax keeps sizes at zero below 4 units instead of going negative.
        return { 2.0f, 2.0f, juce::jmax (0.0f, (float) width - 4.0f), juce::jmax (0.0f, (float) height - 4.0f) };
    }

    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
    {
        g.setFont (LookAndFeel::makeFont (captionFontHeight, juce::Font::bold));
        // Captions are upper-cased, bold and centred; the false turns off the ellipsis when the
        // text is too wide.
        g.drawText (text.toUpperCase(), area, juce::Justification::centred, false);
    }
}

LookAndFeel::LookAndFeel()
{
    applyThemeColours();
}

LookAndFeel::~LookAndFeel() = default;

void LookAndFeel::applyThemeColours()
{
    // palette must point at a record when this runs; calling it again after repointing overwrites
    // every id below, and widgets only show the change once repainted.
    const auto& p = *palette;

    setColour (juce::ResizableWindow::backgroundColourId, p.windowBackground);
    setColour (juce::Label::textColourId, p.text);
    // Label and slider text-box backgrounds and the text-box outline are transparent so the panel
    // shows through; the slider track and toggle tick take the shared accent rather than the
    // palette's.
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxTextColourId, p.text);
    setColour (juce::Slider::textBoxBackgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::trackColourId, accentColour);
    setColour (juce::Slider::backgroundColourId, p.panelFill);
    setColour (juce::ToggleButton::textColourId, p.text);
    setColour (juce::ToggleButton::tickColourId, accentColour);
    setColour (juce::ToggleButton::tickDisabledColourId, p.outline);
}

juce::Font LookAndFeel::makeFont (float height, int styleFlags)
{
    return juce::Font ("Mulish", height, styleFlags);
}

//==============================================================================
void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // Same down-before-hover order as stateAdjustedFill, but hover brightens by 0.1 instead of
    // 0.15.
    auto fill = backgroundColour;

    if (shouldDrawButtonAsDown)
        fill = fill.darker (0.25f);
    else if (shouldDrawButtonAsHighlighted)
        fill = fill.brighter (0.1f);

    const auto area = pillArea (button.getWidth(), button.getHeight());
    // Half the height makes the short sides semicircles: 10 for the 20-high pill of a 24-unit
    // button.
    const auto cornerSize = area.getHeight() / 2.0f;

    g.setColour (fill);
    g.fillRoundedRectangle (area, cornerSize);

    // An invisible button still shows its shape through the palette's outline.
    g.setColour (fill.getAlpha() == 0 ? palette->outline : fill.darker (0.15f));
    g.drawRoundedRectangle (area, cornerSize, 1.5f);
}

juce::Font LookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A 24-unit button gets a 13.2-unit bold font; drawButtonText draws its caption through
    // drawCaption at captionFontHeight.
    return makeFont (0.55f * (float) buttonHeight, juce::Font::bold);
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The text colour comes from the button's own on or off colour id according to its toggle
    // state, so each button can set its own; only the background reacts to hover and press.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    drawCaption (g, button.getButtonText(), pillArea (button.getWidth(), button.getHeight()));
}

void LookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const auto isOn = button.getToggleState();
    const auto area = pillArea (button.getWidth(), button.getHeight());
    const auto cornerSize = area.getHeight() / 2.0f;

    // Toggles draw as pills, not tick boxes: on is accent fill and outline with white text, off is
    // panel fill, outline colour and text at 75 percent alpha; hover and press change nothing.
    g.setColour (isOn ? accentColour : palette->panelFill);
    g.fillRoundedRectangle (area, cornerSize);

    g.setColour (isOn ? accentColour : palette->outline);
    g.drawRoundedRectangle (area, cornerSize, 1.5f);

    g.setColour (isOn ? juce::Colours::white : palette->text.withAlpha (0.75f));
    drawCaption (g, button.getButtonText(), area);
}

//==============================================================================
void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (palette->panelFill);
    g.setColour (palette->outline);
    g.drawRect (0, 0, width, height, 1);
}

void LookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                     bool isSeparator, bool isActive, bool isHighlighted, bool, bool,
                                     const juce::String& text, const juce::String&,
                                     const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        // A 4-unit inset at each end; rows 8 units wide or less get no line, so fillRect never
        // receives a width of zero or less.
        const auto left = area.getX() + 4;
        const auto right = area.getRight() - 4;

        if (right > left)
        {
            g.setColour (palette->outline);
            g.fillRect (left, area.getY() + area.getHeight() / 2, right - left, 1);
        }

        return;
    }

    if (isHighlighted)
    {
        // The hover highlight is the shared accent at about 30 percent alpha, the same in both
        // themes.
        g.setColour (accentColour.withAlpha (popupHighlightAlpha));
        g.fillRect (area);
    }

    // Inactive items keep their row but use the dim text colour; this method draws only the
    // highlight and the text.
    g.setColour (isActive ? palette->text : palette->dimText);
    g.setFont (makeFont (popupMenuFontHeight, juce::Font::plain));
    // Text is inset 10 units on each side and ends in an ellipsis if too long; rows under 20 units
    // wide get a zero width.
    g.drawText (text,
                juce::Rectangle<int> (area.getX() + 10, area.getY(),
                                      juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight())),
                juce::Justification::centredLeft, true);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return makeFont (popupMenuFontHeight, juce::Font::plain);
}

//==============================================================================
void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    // A 1-unit inset keeps the 1-unit outline from being clipped at the edges; the arrow sits 15
    // units in from the right edge.
    const juce::Rectangle<float> area (1.0f, 1.0f,
                                       juce::jmax (0.0f, (float) width - 2.0f),
                                       juce::jmax (0.0f, (float) height - 2.0f));
    const auto cornerSize = area.getHeight() / 2.0f;

    g.setColour (palette->panelFill);
    g.fillRoundedRectangle (area, cornerSize);

    g.setColour (palette->outline);
    g.drawRoundedRectangle (area, cornerSize, 1.0f);

    g.setColour (palette->dimText);
    g.fillPath (makeComboBoxArrow (width, height));
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeFont (comboBoxFontHeight, juce::Font::plain);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The right-hand 22 units belong to the arrow.
    label.setBounds (8, 0, box.getWidth() - 22, box.getHeight());
    label.setFont (makeFont (comboBoxFontHeight, juce::Font::plain));
}

//==============================================================================
void LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (label.isBeingEdited())
        return;

    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    const auto textArea = label.getBorderSize().subtractedFrom (label.getLocalBounds());

    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha));
    g.setFont (font);
    // Allows as many lines as whole font heights fit, but at least one: a 40-unit area with a
    // 12-unit font allows 3.
    g.drawFittedText (label.getText(), textArea, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())),
                      label.getMinimumHorizontalScale());
}

juce::Font LookAndFeel::getLabelFont (juce::Label& label)
{
    // Only the height of the label's font is kept; face and style always come from makeFont,
    // plain.
    return makeFont (label.getFont().getHeight(), juce::Font::plain);
}

//==============================================================================
void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float sliderPos, float, float, juce::Slider::SliderStyle, juce::Slider&)
{
    // Always drawn across, whatever the slider's style.
    const auto left = (float) x;
    // A 10-unit-high track centred vertically in the slider area: a height of 30 at y 0 spans y 10
    // to 20.
    const juce::Rectangle<float> track (left, (float) y + ((float) height - 10.0f) / 2.0f, (float) width, 10.0f);

    g.setColour (palette->panelFill);
    g.fillRoundedRectangle (track, 5.0f);
    g.setColour (palette->outline);
    g.drawRoundedRectangle (track, 5.0f, 1.0f);

    g.setColour (accentColour);

    // The accent fill runs from the track's left edge to the thumb's centre and is skipped at 1
    // unit or less.
    if (sliderPos - left > 1.0f)
        g.fillRoundedRectangle (track.withWidth (sliderPos - left), 5.0f);

    // The 18-unit thumb is centred on sliderPos; a panel disc 3 units smaller on each side leaves
    // a 3-unit accent ring, and at the ends the thumb overhangs the track by 9 units.
    const juce::Rectangle<float> thumb (sliderPos - 9.0f, (float) y + ((float) height - 18.0f) / 2.0f, 18.0f, 18.0f);
    g.fillRoundedRectangle (thumb, 9.0f);
    g.setColour (palette->panelFill);
    g.fillRoundedRectangle (thumb.reduced (3.0f), 6.0f);
}

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                    juce::Slider& slider)
{
    const auto knob = makeKnobGeometry (x, y, width, height, sliderPosProportional, rotaryStartAngle, rotaryEndAngle);

    // A knob whose fill is left fully transparent takes the accent; any other colour, even an
    // invisible one with colour channels, is the caller's choice.
    auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);

    if (fill.getARGB() == 0)
        fill = accentColour;

    const juce::PathStrokeType stroke (knob.lineThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto cx = knob.centre.x;
    const auto cy = knob.centre.y;
    const auto r = knob.arcRadius;

    juce::Path backgroundArc;
    // The background arc spans the whole rotary range; the value arc is drawn over it from the
    // start angle to valueAngle.
    backgroundArc.addCentredArc (cx, cy, r, r, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (palette->outline);
    g.strokePath (backgroundArc, stroke);

    juce::Path valueArc;
    valueArc.addCentredArc (cx, cy, r, r, 0.0f, rotaryStartAngle, knob.valueAngle, true);
    g.setColour (fill);
    g.strokePath (valueArc, stroke);

    const auto body = knob.getBodyBounds();
    const auto& panel = palette->panelFill;

    // A 40 percent black copy of the body, 2 units lower, acts as its drop shadow.
    g.setColour (juce::Colours::black.withAlpha (0.4f));
    g.fillEllipse (body.translated (0.0f, 2.0f));

    // The body runs from the panel blended 12 percent towards the text colour at the top to 24
    // percent towards black at the bottom; both blends derive from the current palette, so the
    // body follows the theme.
    g.setGradientFill (juce::ColourGradient (panel.interpolatedWith (palette->text, 0.12f), cx, cy - knob.bodyRadius,
                                             panel.interpolatedWith (juce::Colours::black, 0.24f), cx, cy + knob.bodyRadius,
                                             false));
    g.fillEllipse (body);

    g.setColour (panel.interpolatedWith (juce::Colours::black, 0.42f));
    g.drawEllipse (body, 1.0f);

    // The pointer dot shares the value arc's fill, so a custom knob colour applies to both.
    g.setColour (fill);
    g.fillEllipse (juce::Rectangle<float> (2.0f * knob.pointerRadius, 2.0f * knob.pointerRadius)
                       .withCentre (knob.pointerCentre));
}

juce::Font LookAndFeel::getSliderPopupFont (juce::Slider&)
{
    return makeFont (sliderPopupFontHeight, juce::Font::bold);
}

} // namespace vek
