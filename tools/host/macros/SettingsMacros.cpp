// The settings window as the macro code opens it from the ribbon's button,
// and the settings as the macro code reads them back.
#include "../HostMacros.h"
#include "../Tour.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The macro code's uninstaller would start here; the stand-in only says so.
void Uninstall()
{
    if (HostContext* context = HostMacros::CurrentContext())
        context->report(QStringLiteral("host: uninstall callback (the uninstaller would start here)"));
}

// The five switches and the favourites, read through the exports.
void ReportSettings(HostContext& context)
{
    auto getBool = ZUVO_RESOLVE(context.addin, GetSettingsBoolean);
    auto lengths = ZUVO_RESOLVE(context.addin, GetFavFeaturesLength);
    auto favourites = ZUVO_RESOLVE(context.addin, GetFavFeatures);
    if (getBool == nullptr || lengths == nullptr || favourites == nullptr) {
        context.report(QStringLiteral("host: missing export GetSettingsBoolean, GetFavFeaturesLength or GetFavFeatures"));
        return;
    }
    QStringList switches;
    for (const char* name :
         {"ShortcutsEnabled", "AutoSwitchTozuvo", "FlipAIEditingDirection", "anchorShape", "FavFeaturesEnabled"}) {
        const std::u16string text = Utf16(QString::fromLatin1(name));
        switches << QStringLiteral("%1 %2").arg(QString::fromLatin1(name), getBool(text.c_str()) != 0 ? QStringLiteral("on") : QStringLiteral("off"));
    }
    context.report(QStringLiteral("host: settings: %1").arg(switches.join(QStringLiteral(", "))));

    QStringList ids;
    const int32_t n = lengths(nullptr, 0);
    if (n > 0) {
        std::vector<int32_t> sizes(static_cast<std::size_t>(n));
        std::vector<std::u16string> buffers;
        std::vector<ZuvoChar*> pointers;
        if (lengths(sizes.data(), n) == n) {
            for (int32_t size : sizes)
                buffers.emplace_back(static_cast<std::size_t>(std::max(size, 0)), u'\0');
            for (auto& buffer : buffers)
                pointers.push_back(buffer.data());
            if (favourites(pointers.data(), n) == 0) {
                for (const auto& buffer : buffers)
                    ids << QString::fromStdU16String(buffer);
            }
        }
    }
    context.report(QStringLiteral("host: favourites: %1").arg(ids.isEmpty() ? QStringLiteral("(none)") : ids.join(QStringLiteral(", "))));
}

} // namespace

// The ribbon's Settings button: the window on its General tab; the macro
// goes on when the window has closed.
ZUVO_HOST_MACRO("btnSettings", "Settings")
{
    auto show = ZUVO_RESOLVE(context.addin, ShowSettings);
    if (show == nullptr) {
        context.report(QStringLiteral("host: missing export ShowSettings"));
        return;
    }
    context.report(QStringLiteral("host: ShowSettings(0)"));
    show(0, Uninstall);
    context.report(QStringLiteral("host: ShowSettings(0) returned"));
    ReportSettings(context);
}

// "settings": the stored settings as the macro code reads them, also while
// the window is open.
ZUVO_SCRIPT_ACTION("settings")
{
    ReportSettings(context);
    return true;
}
