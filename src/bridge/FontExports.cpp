/*
 * These exports back the Edit Fonts window, the margins window and the installed font-family list,
 * which the host reads in two calls. GetFontFamiliesLength measures the families and keeps that
 * list, and GetFontFamilies copies the same kept list, so the host calls them in that order.
 * ShowEditFonts reads the host's font and layout records, shows the window with a result shared
 * with its model, and parks that result after the show call returns. EditFontsGetResult then reads
 * the parked result. The parking and the kept list are function statics shared by these exports.
 */
#include "bridge/EditFontsParking.h"
#include "bridge/ExportGuard.h"
#include "core/UnsafeHelper.h"
#include "fonts/EditFontsModel.h"
#include "fonts/EditFontsRecords.h"
#include "fonts/InstalledFamilies.h"
#include "fonts/ui/EditFontsView.h"
#include "fonts/ui/EditMarginsUI.h"
#include "platform/View.h"
#include "platform/WindowApplication.h"

#include <zuvo/addin.h>

#include <optional>
#include <vector>

using namespace zuvo;

namespace {

// Touched on the main thread only; the exports arrive there.
EditFontsParking& Parking()
{
    // It is created on first use and lives for the rest of the process, using the default
    // SystemSeconds clock.
    static EditFontsParking parking;
    return parking;
}

// The families the last length call measured: the fetch copies exactly
// those, so a family installed in between cannot outgrow the host's buffers.
std::optional<QStringList>& MeasuredFamilies()
{
    static std::optional<QStringList> measured;
    return measured;
}

// Host margins arrive in points and are divided by this before reaching EditMarginsUI; for
// example, 36 points become 0.5.
constexpr double PointsPerInch = 72;

} // namespace

extern "C" {

// Every call reads the families again and replaces any list an earlier call kept. The lengths are
// written in UTF-16 units.
int32_t GetFontFamiliesLength(int32_t* lengths, int32_t capacity)
{
    return GuardedExport("GetFontFamiliesLength(lengths:capacity:)", int32_t(-1), [&] {
        const QStringList& families = MeasuredFamilies().emplace(InstalledFontFamiliesForHost());
        const auto n = static_cast<int32_t>(families.size());
        // Too small a capacity writes nothing, so any pointer will do: that
        // is how the host learns n.
        if (capacity < n || n == 0)
            return n;
        if (lengths == nullptr)
            return int32_t(-1);
        for (int32_t i = 0; i < n; ++i)
            lengths[i] = static_cast<int32_t>(families[i].size());
        return n;
    });
}

// Copies the kept list, so the names match the lengths the host sized its buffers by. Without an
// earlier length call it reads the families itself. Unlike GetFavFeatures, a capacity above n is
// accepted and success returns n.
int32_t GetFontFamilies(ZuvoChar* const* buffers, int32_t capacity)
{
    return GuardedExport("GetFontFamilies(buffers:capacity:)", int32_t(-1), [&] {
        if (!MeasuredFamilies())
            MeasuredFamilies() = InstalledFontFamiliesForHost();
        const QStringList& families = *MeasuredFamilies();
        const auto n = static_cast<int32_t>(families.size());
        if (capacity < n || n == 0)
            return n;
        if (buffers == nullptr)
            return int32_t(-1);
        // Every buffer is checked for null before any is written, so a bad buffer never leaves a
        // partial copy.
        for (int32_t i = 0; i < n; ++i) {
            if (buffers[i] == nullptr)
                return int32_t(-1);
        }
        for (int32_t i = 0; i < n; ++i)
            UnsafeHelper::WriteStringToPtr(families[i], buffers[i]);
        return n;
    });
}

// Returns -1 on bad input, 0 when windows can't be shown, and otherwise park's result: the number
// of changed families, which is 0 when none changed.
int32_t ShowEditFonts(int32_t curSlide, int32_t slideCount, const EditFontsFontVBAStruct* fonts, int32_t fontCount,
                      const SlideMasterLayoutVBATuple* slideLayouts, int32_t slideLayoutCount)
{
    return GuardedExport(
        "ShowEditFonts(curSlide:MaxSlideNB:fontsArrPtr:fontsCount:slideLayoutsPtr:slideLayoutsCount:)", int32_t(-1),
        [&] {
            // A fetch after this call never hands back an earlier window's names.
            Parking().drop();
            if (fonts == nullptr || slideLayouts == nullptr || fontCount <= 0 || slideLayoutCount <= 0)
                return int32_t(-1);
            // ReadFontUses can reject the records as a whole, which fails the call before any
            // window opens.
            std::optional<std::vector<EditFontsFontStruct>> uses = ReadFontUses(fonts, fontCount);
            if (!uses)
                return int32_t(-1);
            const std::vector<SlideMasterLayout> slides = ReadSlideLayouts(slideLayouts, slideLayoutCount);
            if (!CanShowWindows())
                return int32_t(0);
            auto result = std::make_shared<EditFontsResult>();
            EditFontsModel model(curSlide, slideCount, GroupFontUses(std::move(*uses)), slides, result,
                                 InstalledFontFamilies());
            View::ShowWindowDialog(new EditFontsView(std::move(model)), EditFontsView::WindowStyle);
            // The result is parked only when it names families; park returns -1 if that count
            // exceeds int32_t.
            return Parking().park(*result);
        });
}

// A fetch leaves the entry parked, so a repeat call within the 60-second lifetime gets the same
// values.
int32_t EditFontsGetResult(int32_t* fromSlide, int32_t* toSlide, int32_t* preferences, ZuvoChar* newFont,
                           ZuvoChar* const* fontsChanged, int32_t count)
{
    return GuardedExport("EditFontsGetResult(fromSlide:toSlide:userPref:newFont:fontsChanged:count:)", int32_t(-1),
                         [&] { return Parking().fetch(fromSlide, toSlide, preferences, newFont, fontsChanged, count); });
}

// Nothing is reported back from here; the handler is handed to EditMarginsUI. line and chr are
// passed on without unit conversion.
void EditMargins(double left, double right, double top, double bottom, double line, double chr,
                 ZuvoEditMarginsHandler handler)
{
    // The lambda returns 0 only to fit GuardedExport's result form; a null handler, or no window
    // support, makes the export return without doing anything.
    GuardedExport("EditMargins(left:right:top:bottom:line:char:editMarginseHandler:)", 0, [&] {
        if (handler == nullptr || !CanShowWindows())
            return 0;
        View::ShowWindow(new EditMarginsUI(left / PointsPerInch, right / PointsPerInch, top / PointsPerInch,
                                           bottom / PointsPerInch, line, chr, handler),
                         EditMarginsUI::WindowStyle);
        return 0;
    });
}

} // extern "C"
