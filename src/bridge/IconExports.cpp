#include "bridge/ExportGuard.h"
#include "core/UnsafeHelper.h"
#include "icons/IconStepping.h"

#include <zuvo/addin.h>

#include <vector>

using namespace zuvo;

extern "C" {

int32_t sendIconsInformationzas(const vbaChangeIconModel* model)
{
    return GuardedExport("sendIconsInformationzas(model:)", int32_t{-1}, [&]() -> int32_t {
        if (model == nullptr || model->funcPtr == nullptr || model->count < 0
            || (model->count > 0 && (model->arrOfName == nullptr || model->arrOfIcons == nullptr)))
            return -1;
        // Everything is copied now: the host may free the record on return.
        std::vector<IconStepping::ChangeRequest> requests;
        requests.reserve(static_cast<std::size_t>(model->count));
        for (int32_t i = 0; i < model->count; ++i) {
            if (model->arrOfName[i] == nullptr)
                return -1;
            requests.push_back({UnsafeHelper::GetNullTerminatedUTF16String(model->arrOfName[i]), model->arrOfIcons[i], i + 1});
        }
        const ZuvoChangeIconCallback callback = model->funcPtr;
        IconStepping::Start(std::move(requests), [callback](const QString& path, const QString& tag, int32_t newIndex,
                                                            int32_t entry) {
            callback(reinterpret_cast<const ZuvoChar*>(path.utf16()), static_cast<int32_t>(path.size()),
                     reinterpret_cast<const ZuvoChar*>(tag.utf16()), static_cast<int32_t>(tag.size()),
                     newIndex, entry);
        });
        return 0;
    });
}

} // extern "C"
