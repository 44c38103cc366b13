/*
 * Describes the document file types offered in file dialogs by their extension and readable name.
 * The seven known types are function-local statics built on first use. ForExtension matches a
 * given extension against them regardless of case and otherwise makes a new type from the
 * extension itself.
 */
#include "FileTypes.h"

namespace zuvo {

QString UTType::nameFilter() const
{
    // Example: docx gives "Word document (*.docx)".
    return description + QStringLiteral(" (*.") + extension + QLatin1Char(')');
}

const UTType& UTType::doc()
{
    static const UTType type{QStringLiteral("doc"), QStringLiteral("Word 97-2003 document")};
    return type;
}

const UTType& UTType::docx()
{
    static const UTType type{QStringLiteral("docx"), QStringLiteral("Word document")};
    return type;
}

const UTType& UTType::xls()
{
    static const UTType type{QStringLiteral("xls"), QStringLiteral("Excel 97-2003 workbook")};
    return type;
}

const UTType& UTType::xlsx()
{
    static const UTType type{QStringLiteral("xlsx"), QStringLiteral("Excel workbook")};
    return type;
}

const UTType& UTType::ppt()
{
    static const UTType type{QStringLiteral("ppt"), QStringLiteral("PowerPoint 97-2003 presentation")};
    return type;
}

const UTType& UTType::pptx()
{
    static const UTType type{QStringLiteral("pptx"), QStringLiteral("PowerPoint presentation")};
    return type;
}

const UTType& UTType::pdf()
{
    static const UTType type{QStringLiteral("pdf"), QStringLiteral("PDF document")};
    return type;
}

std::optional<UTType> UTType::ForExtension(const QString& extension)
{
    // An empty extension gives nothing.
    if (extension.isEmpty())
        return std::nullopt;
    // Rejects an extension holding whitespace, a control character or any listed character with a
    // meaning in paths or name-filter patterns.
    for (QChar c : extension) {
        if (c.isSpace() || c.category() == QChar::Other_Control
            || QStringView(u"/\\*?[](){};:,|\"<>").contains(c))
            return std::nullopt;
    }
    for (const UTType* known : {&doc(), &docx(), &xls(), &xlsx(), &ppt(), &pptx(), &pdf()}) {
        // A match returns the known type with its own lower-case spelling, so PPTX gives pptx.
        if (known->extension.compare(extension, Qt::CaseInsensitive) == 0)
            return *known;
    }
    // Example: an unknown "key" gives a type with the description "KEY file".
    return UTType{extension, extension.toUpper() + QStringLiteral(" file")};
}

} // namespace zuvo
