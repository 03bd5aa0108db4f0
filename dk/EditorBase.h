#pragma once

#include "ArtStoreCache.h"
#include "LookAndFeel.h"
#include "ProductIdentity.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace dk
{
// The base of every editor made with the library: the shared art, the design
// canvas fitted into the window, the first size, the background, the maker's
// badge with its about panel, and the control-surface parameter lookup.
class EditorBase : public juce::AudioProcessorEditor
{
public:
    // The maker's badge in the corner; a click shows the about panel.
    class LogoBadge : public juce::Button
    {
    public:
        explicit LogoBadge (const juce::String& maker);
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

        Skin* skin = nullptr;
    };

    class AboutPanel;

    // The editor's art is the library's common art followed by the product's.
    EditorBase (juce::AudioProcessor& processor, const ArtSource& productArt, const ProductIdentity& identity,
                int designWidth, int designHeight);
    ~EditorBase() override;

    // Makes the editor resizable and gives it a first size that suits the
    // main display and the one under the pointer.
    void setInitialSize();
    // The same for the given usable display areas.
    void setInitialSize (const std::vector<juce::Rectangle<int>>& usableAreas);

    juce::Rectangle<int> fittedBounds() const;
    float scale() const;
    // A layout rectangle in design pixels mapped to editor pixels.
    juce::Rectangle<int> rectFor (const juce::String& name, juce::Rectangle<float> fallback) const;
    juce::Rectangle<int> contentBounds() const;
    juce::Rectangle<int> logoBounds() const;

    // Lays out the derived editor's children at the end of every resize.
    virtual void layoutContent (juce::Rectangle<int> content);

    void paint (juce::Graphics& g) override;
    void resized() override;
    int getControlParameterIndex (juce::Component& control) override;

protected:
    // The same with a common table of the caller's in place of the library's
    // own, so that an editor can be seen without the library's art.
    EditorBase (juce::AudioProcessor& processor, const ArtSource& commonArt, const ArtSource& productArt,
                const ProductIdentity& identity, int designWidth, int designHeight);

private:
    void showAboutPanel();
    void paintBackdrop (juce::Graphics& g, float displayScale);
    void paintTitleBar (juce::Graphics& g);

    std::unique_ptr<AboutPanel> aboutPanel;
    std::shared_ptr<ArtStoreCache> cache;

protected:
    Skin skin;

private:
    LogoBadge badge;
    LookAndFeel lookAndFeel;

protected:
    const int designWidth;
    const int designHeight;

private:
    const ProductIdentity identity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorBase)
};

} // namespace dk
