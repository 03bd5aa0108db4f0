// Draws the maker's badge as the library's "logo" art, logo@1x.png, logo@2x.png
// and logo@3x.png (44, 88 and 132 pixels), into the folder given.
#include "BadgeArt.h"

#include <iostream>

int main (int argc, char* argv[])
{
    // The art is 44 pixels square at 1x, so scale 3 gives 132.
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }

    const juce::File folder { juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]) };

    for (auto scale = 1; scale <= 3; ++scale)
    {
        const auto side = 44 * scale;
        juce::Image image (juce::Image::ARGB, side, side, true);

        {
            // The context lives in its own block, so drawing has ended before the image is encoded
            // below.
            juce::Graphics g (image);
            drawBadge (g, (float) side);
        }

        const auto file = folder.getChildFile ("logo@" + juce::String (scale) + "x.png");
        // A FileOutputStream appends to a file that exists, so an old picture must go first. The
        // folder is not created here; if it is absent, the stream fails to open and the run ends
        // with 1.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat png;

        if (! out.openedOk() || ! png.writeImageToStream (image, out))
        {
            std::cerr << "cannot write " << file.getFullPathName() << "\n";
            return 1;
        }
    }

    return 0;
}
