// The strip's face as an LV2 X11 UI, embedded in the host's window. It opens
// the processor's own editor through instance-access, so the face binds to
// the parameters as in every other format; what the face changes goes to the
// host's ports, and what the host's ports say comes back to the face.

#include "Lv2Plugin.h"

#include "ProductInfo.h"

#include <lv2/instance-access/instance-access.h>
#include <lv2/ui/ui.h>

#include <cstring>
#include <limits>

namespace tinrack::lv2
{
namespace
{
template <typename Data>
Data* featureData (const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, uri) == 0)
            return static_cast<Data*> ((*feature)->data);

    return nullptr;
}

struct HostCalls
{
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Resize* resize; // may be null
    const LV2UI_Touch* touch;   // may be null
};

class Ui final : private juce::AudioProcessorParameter::Listener, private juce::ComponentListener
{
public:
    Ui (Plugin& plugin, void* parentWindow, const HostCalls& hostCalls)
        : host (hostCalls)
        , editor (plugin.processor().createEditorIfNeeded())
    {
        hostValues.fill (std::numeric_limits<float>::quiet_NaN());
        touching.fill (false);

        for (const auto& row : parameterTable)
        {
            const auto index = indexOf (row.param);
            parameters[index] = plugin.processor().parameters.getParameter (row.id);
            parameters[index]->addListener (this);
        }

        if (editor != nullptr)
        {
            editor->setOpaque (true);
            editor->addToDesktop (0, parentWindow);
            editor->setVisible (true);
            editor->addComponentListener (this);
            tellHostTheSize();
        }
    }

    ~Ui() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener (this);

        if (editor != nullptr)
            editor->removeComponentListener (this);
    }

    LV2UI_Widget widget() const { return editor != nullptr ? (LV2UI_Widget) editor->getWindowHandle() : nullptr; }

    // The host's value of a port: the face follows it, unless the user holds
    // that control, whose value the host is about to take from the face.
    void portEvent (std::uint32_t port, std::uint32_t size, std::uint32_t format, const void* buffer)
    {
        if (format != 0 || size != sizeof (float) || buffer == nullptr || ! isParameterPort (port))
            return;

        const auto index = port - firstParameterPort;
        const auto value = *static_cast<const float*> (buffer);
        hostValues[index] = value;

        if (touching[index] || ! std::isfinite (value))
            return;

        // Notified even when the audio thread has already set the value, since
        // it tells no listener; and not written back to the host it came from.
        const juce::ScopedValueSetter<bool> fromHost (applyingHostValue, true);
        auto& parameter = *parameters[index];
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    void idle() { eventLoop->processPendingEvents(); }

    int hostResized (int width, int height)
    {
        if (editor != nullptr)
            editor->setSize (width, height);

        return 0;
    }

private:
    void parameterValueChanged (int index, float normalised) override
    {
        if (applyingHostValue || ! juce::MessageManager::existsAndIsCurrentThread()
            || ! juce::isPositiveAndBelow (index, numParameters))
            return;

        const auto value = parameters[(std::size_t) index]->convertFrom0to1 (normalised);

        if (value == hostValues[(std::size_t) index])
            return;

        hostValues[(std::size_t) index] = value;
        host.write (host.controller, firstParameterPort + (std::uint32_t) index, sizeof (value), 0, &value);
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        if (! juce::MessageManager::existsAndIsCurrentThread() || ! juce::isPositiveAndBelow (index, numParameters))
            return;

        touching[(std::size_t) index] = starting;

        if (host.touch != nullptr)
            host.touch->touch (host.touch->handle, firstParameterPort + (std::uint32_t) index, starting);
    }

    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (wasResized)
            tellHostTheSize();
    }

    void tellHostTheSize()
    {
        if (host.resize != nullptr && editor != nullptr)
            host.resize->ui_resize (host.resize->handle, editor->getWidth(), editor->getHeight());
    }

    // First, so that the host's UI thread is JUCE's message thread before the
    // editor is made, and until after it is gone.
    juce::SharedResourcePointer<HostDrivenEventLoop> eventLoop;
    const HostCalls host;
    std::array<juce::RangedAudioParameter*, numParameters> parameters {};
    std::array<float, numParameters> hostValues {}; // the host's value of each port as last heard or written
    std::array<bool, numParameters> touching {};
    bool applyingHostValue = false;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

Ui& ui (LV2UI_Handle handle) { return *static_cast<Ui*> (handle); }

const LV2UI_Idle_Interface idleInterface { [] (LV2UI_Handle handle)
                                           {
                                               ui (handle).idle();
                                               return 0;
                                           } };

const LV2UI_Resize resizeInterface { nullptr, [] (LV2UI_Feature_Handle handle, int width, int height)
                                     { return ui (handle).hostResized (width, height); } };

const juce::String uiUri = juce::String (ProductInfo::lv2Uri) + uiSuffix;

const LV2UI_Descriptor descriptor {
    uiUri.toRawUTF8(),
    [] (const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write, LV2UI_Controller controller,
        LV2UI_Widget* widget, const LV2_Feature* const* features) -> LV2UI_Handle
    {
        auto* plugin = featureData<Plugin> (features, LV2_INSTANCE_ACCESS_URI);
        auto* parent = featureData<void> (features, LV2_UI__parent);

        // One face per instance: it is the processor's one editor.
        if (plugin == nullptr || parent == nullptr || write == nullptr
            || plugin->processor().getActiveEditor() != nullptr)
            return nullptr;

        auto* instance = new Ui (*plugin, parent,
                                 { write, controller, featureData<const LV2UI_Resize> (features, LV2_UI__resize),
                                   featureData<const LV2UI_Touch> (features, LV2_UI__touch) });
        *widget = instance->widget();
        return instance;
    },
    [] (LV2UI_Handle handle) { delete &ui (handle); },
    [] (LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    { ui (handle).portEvent (port, size, format, buffer); },
    [] (const char* uri) -> const void*
    {
        if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
            return &idleInterface;

        if (std::strcmp (uri, LV2_UI__resize) == 0)
            return &resizeInterface;

        return nullptr;
    },
};
} // namespace
} // namespace tinrack::lv2

extern "C" LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor (uint32_t index)
{
    return index == 0 ? &tinrack::lv2::descriptor : nullptr;
}
