#pragma once

#include "helpers/FileTypes.h"

#include <QString>

#include <optional>

namespace zuvo {

// A modal save panel, run on the main thread.
class SavePanel {
public:
    struct Options {
        QString title;                // the window title; "" keeps the panel's own
        QString directory;            // the folder shown first; "" keeps the panel's own
        QString fileName;             // the proposed name
        std::optional<UTType> type;   // the one type allowed; the name gets its extension
    };

    enum class Response {
        OK,     // the user chose a file
        Cancel, // the user cancelled
        Abort,  // the panel could not run (no widget application)
    };

    struct Result {
        Response response = Response::Abort;
        QString path; // the chosen file with OK; may still be "" then
    };

    SavePanel() = delete;

    // Blocks in the panel's modal loop until the user closes it. From another
    // thread, the panel runs on the main thread and the caller waits.
    static Result Run(const Options& options);

    // The object name of the panel's widget, for finding it among windows.
    static constexpr const char* ObjectName = "zuvoSavePanel";
};

} // namespace zuvo

namespace zuvo::StaticHelper {

// Modal save panels on the main thread; the chosen path, or nothing when
// the user cancelled.
std::optional<QString> promptSavePdfFile();
std::optional<QString> promptSavePPTXFile();

} // namespace zuvo::StaticHelper
