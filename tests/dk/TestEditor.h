#pragma once

#include "DkFixtures.h"

#include "dk/EditorAboutPanel.h"
#include "dk/EditorBase.h"

// An editor of the library with nothing of its own, its skin in reach.
class TestEditor : public dk::EditorBase
{
public:
    TestEditor (juce::AudioProcessor& processor, const dk::ArtSource& source, int width = 634, int height = 840)
        : dk::EditorBase (processor, source, width, height)
    {
    }

    dk::Skin& editorSkin() noexcept { return skin; }

    template <typename ChildType>
    ChildType* childOfType() const
    {
        for (auto* child : getChildren())
            if (auto* typed = dynamic_cast<ChildType*> (child))
                return typed;

        return nullptr;
    }

    dk::EditorBase::LogoBadge& logoBadge() { return *childOfType<dk::EditorBase::LogoBadge>(); }
};
