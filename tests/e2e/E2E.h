#pragma once

#include "AddinLibrary.h"

#include <set>
#include <string>

namespace zuvo::test {

// The built add-in, loaded once per process the way the macro code loads it.
AddinLibrary& Addin();

// Resolves an export or fails the test that asked for it.
#define ZUVO_EXPORT_FN(name)                                                                          \
    ([]() {                                                                                           \
        auto fn = ZUVO_RESOLVE(::zuvo::test::Addin(), name);                                          \
        if (fn == nullptr)                                                                            \
            ADD_FAILURE() << "export " #name " not found: " << ::zuvo::test::Addin().error();         \
        return fn;                                                                                    \
    }())

// Names of the functions that the public header declares.
std::set<std::string> DeclaredExports();
// Names in the library's dynamic symbol table that it defines.
std::set<std::string> DefinedDynamicSymbols();

} // namespace zuvo::test
