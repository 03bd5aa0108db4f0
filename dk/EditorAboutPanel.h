#pragma once

#include "EditorBase.h"

namespace dk
{
// What the badge opens: the product, its version and a link to the maker's web
// site, drawn without art over the whole editor.
class EditorBase::AboutPanel : public juce::Component
{
public:
    explicit AboutPanel (const ProductIdentity& identity);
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
