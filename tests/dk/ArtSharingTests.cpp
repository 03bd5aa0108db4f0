/*
 * Checks how open editors share decoded art: one cache lives as long as some editor or caller
 * holds it, and inside it each pair of library art and product art has one store. Editors are
 * opened and closed in a set order, and store pointers and decoded images are compared along the
 * way.
 */
#include "TestEditor.h"

#include "dk/CommonArt.h"

#include <gtest/gtest.h>

TEST (ArtSharing, OpenEditorsShareOneStoreAndTheLastToCloseReleasesIt)
{
    FixtureTable table;
    table.png ("knob1x_png", solidImage (2, 2, juce::Colours::red));
    const auto source = table.source();
    FixtureProcessor processor;
    // A weak pointer, so that the test watches the cache without keeping it alive itself.
    std::weak_ptr<dk::ArtStoreCache> firstCache;

    {
        // Held by pointer so that it can be closed before the second editor, which is destroyed at
        // the end of the block.
        auto first = std::make_unique<TestEditor> (processor, source);
        firstCache = dk::ArtStoreCache::sharedCache();
        ASSERT_NE (first->editorSkin().knob, nullptr);
        // Asking for the image decodes the 1x picture; variant() only shows what is already
        // decoded, so it can prove the sharing below.
        first->editorSkin().knob->image (1.0f);

        TestEditor second { processor, source };
        EXPECT_EQ (dk::ArtStoreCache::sharedCache(), firstCache.lock());
        EXPECT_EQ (second.editorSkin().store, first->editorSkin().store);
        EXPECT_TRUE (second.editorSkin().knob->variant (1).image.isValid()) << "decoded once for both editors";

        first.reset();
        EXPECT_FALSE (firstCache.expired()) << "the second editor still holds the art";
    }

    EXPECT_TRUE (firstCache.expired());

    TestEditor third { processor, source };
    ASSERT_NE (third.editorSkin().knob, nullptr);
    EXPECT_FALSE (third.editorSkin().knob->variant (1).image.isValid()) << "a new store, nothing decoded yet";
}

TEST (ArtSharing, EachProductTableGetsItsOwnStoreAfterTheLibrarysArt)
{
    FixtureTable one;
    one.png ("one1x_png", solidImage (2, 2, juce::Colours::red));
    FixtureTable two;
    two.png ("two1x_png", solidImage (2, 2, juce::Colours::blue));
    const auto cache = dk::ArtStoreCache::sharedCache();

    auto* first = cache->storeFor (dk::commonArt(), one.source());
    auto* second = cache->storeFor (dk::commonArt(), two.source());

    EXPECT_NE (first, second);
    // A fresh source() from the same table finds the same store again, while changing either half
    // of the pair gives another one.
    EXPECT_EQ (cache->storeFor (dk::commonArt(), one.source()), first);
    EXPECT_NE (first->find ("one"), nullptr);
    EXPECT_EQ (first->find ("two"), nullptr);
    EXPECT_NE (first->find ("logo"), nullptr) << "the library's badge";
    EXPECT_NE (second->find ("logo"), nullptr);
    EXPECT_NE (cache->storeFor (dk::ArtSource {}, one.source()), first) << "the same product without the library's art";
}

TEST (ArtSharing, ProductEditorsOnOneTableShareTheStore)
{
    FixtureTable table;
    const auto source = table.source();
    FixtureProcessor processor;

    TestEditor first { TestEditor::WithLibraryArt {}, processor, source };
    TestEditor second { TestEditor::WithLibraryArt {}, processor, source };

    EXPECT_EQ (first.editorSkin().store, second.editorSkin().store);
}
