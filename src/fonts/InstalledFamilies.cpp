/*
 * Lists the installed font families with their foundry suffix stripped and duplicates dropped,
 * keeping the first-seen order of the font database.
 */
#include "fonts/InstalledFamilies.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

namespace zuvo {

QString WithoutFoundry(const QString& family)
{
    // Only a bracketed suffix after a space at the very end goes: "Helvetica [Adobe]" becomes
    // "Helvetica".
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QString name = family;
    name.remove(foundry);
    return name;
}

QStringList InstalledFontFamilies()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    QStringList families;
    QSet<QString> seen;
    for (const QString& listed : QFontDatabase::families()) {
        const QString name = WithoutFoundry(listed);
        // Stripping can fold two listed entries into one name; the seen set keeps the first.
        if (!seen.contains(name)) {
            seen.insert(name);
            families << name;
        }
    }
    return families;
}

QStringList InstalledFontFamiliesForHost()
{
    QStringList families = InstalledFontFamilies();
    families.removeAll(QString());
    return families;
}

} // namespace zuvo
