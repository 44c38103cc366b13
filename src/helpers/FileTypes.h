#pragma once

#include <QString>

#include <optional>

namespace zuvo {

// A file type for open and save panels, made from a file-name extension.
struct UTType {
    QString extension;   // without the dot
    QString description; // shown in the panel's type list

    // The panel's filter, e.g. "PDF document (*.pdf)".
    QString nameFilter() const;

    // Office documents and PDF, each made once.
    static const UTType& doc();
    static const UTType& docx();
    static const UTType& xls();
    static const UTType& xlsx();
    static const UTType& ppt();
    static const UTType& pptx();
    static const UTType& pdf();

    // The type of any extension that can name files: not empty, no blanks,
    // no path separators and no wildcard characters; otherwise nothing.
    static std::optional<UTType> ForExtension(const QString& extension);
};

} // namespace zuvo
