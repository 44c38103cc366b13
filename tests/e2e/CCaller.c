/* A plain C caller: the header must compile as C, and the library must start
 * in a process that has no application object. */
#include <zuvo/addin.h>

#include <dlfcn.h>
#include <stdio.h>

int main(void)
{
    void* library = dlopen(ZUVO_ADDIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "dlopen: %s\n", dlerror());
        return 1;
    }
    int32_t (*initialize)(void) = (int32_t (*)(void))dlsym(library, "InitializeAddin");
    void (*again)(void) = (void (*)(void))dlsym(library, "test");
    if (initialize == NULL || again == NULL) {
        fprintf(stderr, "missing export\n");
        return 1;
    }
    if (initialize() != 0) {
        fprintf(stderr, "InitializeAddin did not return 0\n");
        return 1;
    }
    again();
    printf("C caller: add-in started\n");
    return 0;
}
