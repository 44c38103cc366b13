// The search bar: the commands it offers, copied to the macro code in three
// calls (count, lengths, texts), its request for the selection context, and
// opening and closing it.
#include "core/AddinApplication.h"
#include "bridge/ExportGuard.h"
#include "commands/RibbonItem.h"
#include "searchbar/SearchbarHelper.h"
#include "core/MainThread.h"
#include "core/UnsafeHelper.h"

#include <zuvo/addin.h>

using namespace zuvo;

extern "C" {

// Step one of three: the number of search-bar commands. The argument is ignored.
int32_t InitzuvoSearchBar(void* /*unused*/)
{
    return GuardedExport("InitzuvoSearchBar(_:)", int32_t(-1),
                         [] { return static_cast<int32_t>(StaticHelper::SearchBarItems.size()); });
}

// Step two: one size record per command, so the host can allocate its text buffers. arrayCount
// must equal the number of records. A null array is accepted only when there are none.
int32_t GetSearchBarItemsAllocationSize(SearchbarItemsAllocationStruct* allocationStructsArraysPtr, int32_t arrayCount)
{
    return GuardedExport("GetSearchBarItemsAllocationSize(allocationStructsArraysPtr:arrayCount:)", int32_t(-1), [&] {
        const std::vector<SearchbarItemsAllocationStruct> sizes = SearchbarHelper::AllocationSizes();
        if (arrayCount < 0 || static_cast<std::size_t>(arrayCount) != sizes.size())
            return int32_t(-1);
        if (allocationStructsArraysPtr == nullptr && !sizes.empty())
            return int32_t(-1);
        UnsafeHelper::WriteArrayToPtr(sizes, allocationStructsArraysPtr);
        return int32_t(0);
    });
}

// Step three: copies each command's ID, name and shortcut text into the buffers the host allocated
// from step two. count must equal the command count. Zero commands succeed without touching the
// array.
int32_t GetSearchBarItems(SearchbarItemPtrsStruct* itemPtrsArrayPtr, int32_t count)
{
    return GuardedExport("GetSearchBarItems(searchBarItemsPtr:count:)", int32_t(-1), [&] {
        const QList<RibbonItemRef>& items = StaticHelper::SearchBarItems;
        if (count < 0 || count != items.size())
            return int32_t(-1);
        if (count == 0)
            return int32_t(0);
        if (itemPtrsArrayPtr == nullptr)
            return int32_t(-1);
        // The host's pointer records are copied once, and both passes below read this copy.
        const std::vector<SearchbarItemPtrsStruct> buffers = UnsafeHelper::ReadArrayFromPtr(itemPtrsArrayPtr, count);
        // Every buffer that would receive units is checked before any is
        // written, so that a refused call writes nothing.
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SearchbarItemPtrsStruct& b = buffers[static_cast<std::size_t>(i)];
            // An empty string needs no buffer, so a null pointer is refused only where there is
            // text to write.
            if ((b.IdPtr == nullptr && !items[i]->ID.isEmpty()) || (b.NamePtr == nullptr && !items[i]->Name.isEmpty())
                || (b.ShortcutPtr == nullptr && !items[i]->UserReadableString.isEmpty()))
                return int32_t(-1);
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SearchbarItemPtrsStruct& b = buffers[static_cast<std::size_t>(i)];
            UnsafeHelper::WriteStringToPtr(items[i]->ID, b.IdPtr);
            UnsafeHelper::WriteStringToPtr(items[i]->Name, b.NamePtr);
            UnsafeHelper::WriteStringToPtr(items[i]->UserReadableString, b.ShortcutPtr);
        }
        return int32_t(0);
    });
}

// Stores the host's recommendations request for the search bar. The application is ensured first,
// and the assignment is made on the main thread.
int32_t setSearchBarRecommendations(ZuvoRecommendationsRequest vbaSetRecommendationsFunc)
{
    return GuardedExport("setSearchBarRecommendations(vbaSetRecommendationsFunc:)", int32_t(-1), [&] {
        if (vbaSetRecommendationsFunc == nullptr)
            return int32_t(-1);
        AddinApplication::Ensure();
        StaticHelper::ForceInvokeOnMainThread(false, [vbaSetRecommendationsFunc] {
            SearchbarHelper::vbaSetRecommendationsFunc = vbaSetRecommendationsFunc;
        });
        return int32_t(0);
    });
}

int32_t ShowZuvoBar(void)
{
    return GuardedExport("ShowZuvoBar()", int32_t(-1), [] {
        // The application is ensured before the bar is shown. Hiding does not ensure it.
        AddinApplication::Ensure();
        SearchbarHelper::ShowSearchBar();
        return int32_t(0);
    });
}

int32_t HideZuvoBar(void)
{
    return GuardedExport("HideZuvoBar()", int32_t(-1), [] {
        SearchbarHelper::CloseSearchBar();
        return int32_t(0);
    });
}

} // extern "C"
