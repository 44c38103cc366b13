/*
 * Supplies a fixed table of Office and PDF file types and builds a type for any other extension.
 * The table is built once, on first use. The named accessors index into it, and ForExtension
 * returns a table entry on a case-insensitive match before making up a description.
 */
#include "helpers/FileTypes.h"

#include <array>

namespace zuvo {

namespace {

// Indices into the KnownTypes array; their order must match the order of its entries.
enum Known { Doc, Docx, Xls, Xlsx, Ppt, Pptx, Pdf };

const std::array<UTType, 7>& KnownTypes()
{
    static const std::array<UTType, 7> types{{
        {QStringLiteral("doc"), QStringLiteral("Document (97-2003)")},
        {QStringLiteral("docx"), QStringLiteral("Document")},
        {QStringLiteral("xls"), QStringLiteral("Workbook (97-2003)")},
        {QStringLiteral("xlsx"), QStringLiteral("Workbook")},
        {QStringLiteral("ppt"), QStringLiteral("Presentation (97-2003)")},
        {QStringLiteral("pptx"), QStringLiteral("Presentation")},
        {QStringLiteral("pdf"), QStringLiteral("PDF document")},
    }};
    return types;
}

} // namespace

QString UTType::nameFilter() const
{
    // For docx this gives "Document (*.docx)".
    return description + QStringLiteral(" (*.") + extension + QLatin1Char(')');
}

const UTType& UTType::doc() { return KnownTypes()[Doc]; }
const UTType& UTType::docx() { return KnownTypes()[Docx]; }
const UTType& UTType::xls() { return KnownTypes()[Xls]; }
const UTType& UTType::xlsx() { return KnownTypes()[Xlsx]; }
const UTType& UTType::ppt() { return KnownTypes()[Ppt]; }
const UTType& UTType::pptx() { return KnownTypes()[Pptx]; }
const UTType& UTType::pdf() { return KnownTypes()[Pdf]; }

std::optional<UTType> UTType::ForExtension(const QString& extension)
{
    if (extension.isEmpty())
        return std::nullopt;
    for (QChar c : extension) {
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"/\\*?[](){};:,|\"<>").contains(c))
            return std::nullopt;
    }
    for (const UTType& known : KnownTypes()) {
        // A match returns the table's own entry, so "PDF" yields extension "pdf".
        if (known.extension.compare(extension, Qt::CaseInsensitive) == 0)
            return known;
    }
    // Any other extension keeps its own spelling, e.g. "abc" gets the description "ABC file".
    return UTType{extension, extension.toUpper() + QStringLiteral(" file")};
}

} // namespace zuvo
