#include "ExportGuard.h"
#include "StaticHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

int32_t InitializeAddin(void)
{
    return GuardedExport("InitializeAddin()", int32_t(0), [] {
        StaticHelper::InitializeAddin();
        return int32_t(0);
    });
}

void test(void)
{
    GuardedExport("test()", [] { StaticHelper::InitializeAddin(); });
}

} // extern "C"
