/*
 * Reads the settings compiled into the build; in a Development build only, environment variables
 * may replace the network addresses.
 */
#include "core/BuildSettings.h"
#include "core/BuildConfig.h"

#include <QtGlobal>

namespace zuvo {

ServerType BuildSettings::Server()
{
    return static_cast<ServerType>(ZUVO_SERVER_TYPE);
}

QString BuildSettings::AddinPath()
{
    return QStringLiteral(ZUVO_ADDIN_PATH);
}

std::optional<QString> BuildSettings::DevelopmentOverride(const char* variable)
{
    if (Server() != ServerType::Development)
        return std::nullopt;
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QStringList BuildSettings::ConnectivityUrls()
{
    const QString list = DevelopmentOverride("ZUVO_CONNECTIVITY_URLS").value_or(QStringLiteral(ZUVO_CONNECTIVITY_URLS));
    QStringList urls;
    // Splits on commas and trims each part, dropping blank parts: "a, ,b" gives a and b.
    for (const QString& url : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!url.trimmed().isEmpty())
            urls << url.trimmed();
    }
    return urls;
}

} // namespace zuvo
