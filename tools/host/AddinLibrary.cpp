#include "AddinLibrary.h"

#include <dlfcn.h>

AddinLibrary::~AddinLibrary()
{
    // The library stays mapped: windows, threads and callbacks it started may
    // outlive this object, exactly as inside the presentation program.
}

bool AddinLibrary::load(const std::string& path)
{
    dlerror();
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* message = dlerror();
        lastError = message != nullptr ? message : "dlopen failed";
        return false;
    }
    loadedPath = path;
    return true;
}

void* AddinLibrary::symbol(const char* name)
{
    if (handle == nullptr)
        return nullptr;
    dlerror();
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        const char* message = dlerror();
        lastError = message != nullptr ? message : std::string("no symbol ") + name;
    }
    return address;
}

std::string AddinLibrary::defaultPath(const std::string& programDir)
{
    return programDir + "/zuvoAddinMac.so";
}
