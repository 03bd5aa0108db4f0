#pragma once

#include "DkFixtures.h"

#include "dk/EditorAboutPanel.h"
#include "dk/EditorBase.h"

// The product the test editors belong to.
inline const dk::ProductIdentity fixtureIdentity { "Fixture Strip", "2.4.6", "Fixture Works",
                                                   "https://fixture.example/works" };

// An editor of the library with nothing of its own, its skin in reach.
class TestEditor : public dk::EditorBase
{
public:
    // On the given table alone, without the library's common art, so that
    // every art and layout key is the test's.
    TestEditor (juce::AudioProcessor& processorToEdit, const dk::ArtSource& source, int width = 634, int height = 840)
        : dk::EditorBase (processorToEdit, dk::ArtSource {}, source, fixtureIdentity, width, height)
    {
    }

    // Made the way a product makes its editor: the library's common art first.
    struct WithLibraryArt
    {
    };

    TestEditor (WithLibraryArt, juce::AudioProcessor& processorToEdit, const dk::ArtSource& productArt)
        : dk::EditorBase (processorToEdit, productArt, fixtureIdentity, 634, 840)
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
