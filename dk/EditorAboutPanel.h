#pragma once

#include "EditorBase.h"

#include "ProductInfo.h"

namespace dk
{
// The maker's web site: the about panel's link shows it and opens it.
inline constexpr const char* makerWebsite = ProductInfo::makerWebsite;

// What the badge opens: the product, its version and a link to the maker,
// drawn without art over the whole editor.
class EditorBase::AboutPanel : public juce::Component
{
public:
    AboutPanel();
    ~AboutPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    LookAndFeel lookAndFeel;
    juce::Label title;
    juce::Label version;
    juce::Label tagline;
    juce::TextButton link;
    juce::TextButton close;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutPanel)
};

} // namespace dk
