#pragma once

#include <zuvo/addin.h>

#include <string>

// The add-in library as the macro code sees it: loaded at run time and
// reached only through its exported names.
class AddinLibrary {
public:
    AddinLibrary() = default;
    ~AddinLibrary();
    AddinLibrary(const AddinLibrary&) = delete;
    AddinLibrary& operator=(const AddinLibrary&) = delete;

    bool load(const std::string& path);
    bool isLoaded() const { return handle != nullptr; }
    const std::string& error() const { return lastError; }
    const std::string& path() const { return loadedPath; }

    // The export of that name, or nullptr.
    void* symbol(const char* name);

    template <class Function>
    Function* resolve(const char* name)
    {
        return reinterpret_cast<Function*>(symbol(name));
    }

    // The library beside the running program, as the build lays it out.
    static std::string defaultPath(const std::string& programDir);

private:
    void* handle = nullptr;
    std::string lastError;
    std::string loadedPath;
};

// Resolves an export by its own name with the type the header declares.
#define ZUVO_RESOLVE(library, name) ((library).resolve<decltype(name)>(#name))
