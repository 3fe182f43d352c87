/*
 * Finds the bundle this build made or the user's installed copy, and opens it two ways. One is
 * JUCE's VST3 format, which scans and instantiates it as a host does: describe feeds load, and
 * load creates the first described class. The other is dlopen, which reads the module's factory
 * directly. readFactory keeps the module's call order: ModuleEntry before the factory is used,
 * every interface released before ModuleExit, and dlclose last.
 */
#include "VST3Host.h"

#include <dlfcn.h>

#include <pluginterfaces/base/funknown.h>
#include <pluginterfaces/base/ipluginbase.h>

namespace
{
    // For a bundle named Name.vst3 this gives Name.vst3/Contents/<architecture>-linux/Name.so,
    // since the binary takes the bundle's name without its extension.
    juce::File moduleBinary (const juce::File& bundle)
    {
        return bundle.getChildFile ("Contents")
                     .getChildFile (juce::String (VEK_VST3_ARCHITECTURE) + "-linux")
                     .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
    }

    // FUID splits the 16-byte class ID into four 32-bit words; they are kept in that order.
    std::array<juce::uint32, 4> wordsOf (const Steinberg::TUID cid)
    {
        const auto id = Steinberg::FUID::fromTUID (cid);
        return { id.getLong1(), id.getLong2(), id.getLong3(), id.getLong4() };
    }
}

// The three parents are the architecture folder, Contents and then the bundle itself.
juce::File VST3Host::builtBundle()
{
    // The module binary sits in Contents/<architecture>-linux inside the bundle.
    return juce::File (VEK_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

// Keeps the built bundle's file name, so both functions name the same plug-in, e.g.
// ~/.vst3/Name.vst3.
juce::File VST3Host::installedBundle()
{
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
               .getChildFile (".vst3")
               .getChildFile (builtBundle().getFileName());
}

std::optional<juce::PluginDescription> VST3Host::describe (const juce::File& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    // A bundle can report several classes; the OwnedArray deletes its own copies, so the first is
    // copied out before it goes.
    format.findAllTypesForFile (found, bundle.getFullPathName());

    if (found.isEmpty())
        return std::nullopt;

    return *found.getFirst();
}

// error is filled here only when the scan finds nothing; otherwise createInstanceFromDescription
// reports its own reason. The 48 kHz and 512-sample start-up settings are replaced when the caller
// calls prepareToPlay.
std::unique_ptr<juce::AudioPluginInstance> VST3Host::load (const juce::File& bundle, juce::String& error)
{
    const auto description = describe (bundle);

    if (! description.has_value())
    {
        error = "no VST3 plug-in found in " + bundle.getFullPathName();
        return nullptr;
    }

    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (*description, 48000.0, 512, error);
}

std::optional<VST3Host::FactoryInfo> VST3Host::readFactory (const juce::File& bundle)
{
    using namespace Steinberg;

    // RTLD_NOW resolves every symbol at open, so an unresolvable one fails here, not mid-call;
    // RTLD_LOCAL keeps the module's symbols from other loaded code.
    auto* handle = dlopen (moduleBinary (bundle).getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return std::nullopt;

    using ModuleEntry = bool (*) (void*);
    using ModuleExit = bool (*) ();
    using GetFactory = IPluginFactory* (*) ();

    const auto entry = reinterpret_cast<ModuleEntry> (dlsym (handle, "ModuleEntry"));
    const auto exit = reinterpret_cast<ModuleExit> (dlsym (handle, "ModuleExit"));
    const auto getFactory = reinterpret_cast<GetFactory> (dlsym (handle, "GetPluginFactory"));
    std::optional<FactoryInfo> result;

    // The && chain calls ModuleEntry only after all three symbols are found, and ModuleExit runs
    // only when ModuleEntry succeeded.
    if (entry != nullptr && exit != nullptr && getFactory != nullptr && entry (handle))
    {
        if (auto* factory = getFactory())
        {
            PFactoryInfo factoryInfo;
            factory->getFactoryInfo (&factoryInfo);

            FactoryInfo info;
            info.vendor = factoryInfo.vendor;
            info.url = factoryInfo.url;
            info.email = factoryInfo.email;
            info.flags = factoryInfo.flags;

            IPluginFactory2* factory2 = nullptr;

            // Classes are read only through IPluginFactory2; when that query fails, result stays
            // empty, and the vendor already read is dropped.
            if (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)) == kResultOk)
            {
                for (int32 i = 0; i < factory2->countClasses(); ++i)
                {
                    PClassInfo2 classInfo;

                    // A class whose info cannot be read is skipped, so the list may be shorter
                    // than countClasses.
                    if (factory2->getClassInfo2 (i, &classInfo) != kResultOk)
                        continue;

                    ClassInfo c;
                    c.category = classInfo.category;
                    c.name = classInfo.name;
                    c.vendor = classInfo.vendor;
                    c.version = classInfo.version;
                    c.sdkVersion = classInfo.sdkVersion;
                    c.subCategories = classInfo.subCategories;
                    c.cardinality = classInfo.cardinality;
                    c.classFlags = classInfo.classFlags;
                    c.classID = wordsOf (classInfo.cid);
                    info.classes.push_back (c);
                }

                factory2->release();
                result = info;
            }

            factory->release();
        }

        // Both factory interfaces are released before ModuleExit.
        exit();
    }

    dlclose (handle);
    return result;
}
