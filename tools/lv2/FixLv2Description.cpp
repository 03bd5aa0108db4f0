// Corrects the LV2 description that JUCE 7.0.5 generates for the plug-in, so
// that hosts see the right values and the bundle validates against the LV2
// specifications:
//  - the scale points of a list parameter are written as 0, 0.5, 1 instead of
//    the entries' values 0, 1, 2 (hosts would label and default them wrongly);
//  - port properties are written on parameters, where LV2 does not allow them;
//  - the plug-in's maintainer and release need it declared a doap:Project, and
//    the maintainer's empty mail address is a relative IRI;
//  - the preset's program property is used without being defined;
//  - the UI lists a feature as extension data and extension data as a feature,
//    and says it cannot be resized although the editor is resizable.
// Every correction must find what it corrects: a different JUCE fails the build
// here instead of shipping a description nobody checked.
//
// usage: tinrack5-lv2-fix BUNDLE-DIRECTORY

#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace
{
std::string readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);

    if (! in)
        throw std::runtime_error ("cannot read " + path);

    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile (const std::string& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary | std::ios::trunc);

    if (! (out << text))
        throw std::runtime_error ("cannot write " + path);
}

// Replaces every occurrence; there must be at least one.
void replaceAll (std::string& text, const std::string& from, const std::string& to)
{
    size_t count = 0;

    for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
    {
        text.replace (at, from.size(), to);
        ++count;
    }

    if (count == 0)
        throw std::runtime_error ("expected text not found: " + from);
}

// Numbers the scale points of each parameter 0, 1, 2... in the order written,
// which is the order of the parameter's entries.
void numberScalePoints (std::string& text)
{
    const std::string listStart = "lv2:scalePoint [";
    const std::string valueKey = "rdf:value ";
    size_t lists = 0;

    for (auto list = text.find (listStart); list != std::string::npos; list = text.find (listStart, list + 1))
    {
        const auto listEnd = text.find ("] .", list);

        if (listEnd == std::string::npos)
            throw std::runtime_error ("unterminated scale point list");

        int index = 0;

        for (auto value = text.find (valueKey, list); value != std::string::npos && value < text.find ("] .", list);
             value = text.find (valueKey, value + 1))
        {
            const auto numberStart = value + valueKey.size();
            const auto numberEnd = text.find (' ', numberStart);
            text.replace (numberStart, numberEnd - numberStart, std::to_string (index++));
        }

        ++lists;
    }

    if (lists == 0)
        throw std::runtime_error ("no scale point lists found");
}

void fixBundle (const std::string& bundle)
{
    const auto dspPath = bundle + "/dsp.ttl";
    auto dsp = readFile (dspPath);

    numberScalePoints (dsp);
    replaceAll (dsp, "\tlv2:portProperty lv2:enumeration , lv2:toggled ;\n", "");
    replaceAll (dsp, "\tlv2:portProperty lv2:enumeration ;\n", "");
    replaceAll (dsp, "\ta lv2:Plugin ;\n", "\ta lv2:Plugin , doap:Project ;\n");
    replaceAll (dsp, "\t\tfoaf:mbox <> ;\n", "");
    dsp += "plug:Program\n"
           "\ta rdf:Property ;\n"
           "\trdfs:label \"Program\" ;\n"
           "\trdfs:comment \"The plug-in's current program number.\" ;\n"
           "\trdfs:range atom:Int .\n";
    writeFile (dspPath, dsp);

    const auto uiPath = bundle + "/ui.ttl";
    auto ui = readFile (uiPath);
    replaceAll (ui, "\t\tui:noUserResize ,\n", "");
    replaceAll (ui, "\t\tui:resize ,\n\t\topts:interface ,\n\t\topts:options ;", "\t\tui:resize ,\n\t\topts:options ;");
    writeFile (uiPath, ui);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: tinrack5-lv2-fix BUNDLE-DIRECTORY\n";
        return 2;
    }

    try
    {
        fixBundle (argv[1]);
    }
    catch (const std::exception& error)
    {
        std::cerr << "tinrack5-lv2-fix: " << error.what() << "\n";
        return 1;
    }

    return 0;
}
