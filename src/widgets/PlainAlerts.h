#pragma once

#include <QString>

namespace zuvo {

// The plain alerts that native code of every subsystem shows for short notes
// and questions. Both run modally on the main thread and return when the
// alert is answered.
class PlainAlerts {
public:
    PlainAlerts() = delete;

    enum class AlertStyle { warning = 0, informational = 1, critical = 2 };
    // The modal response of an alert: its first button, then its second.
    static constexpr int alertFirstButtonReturn = 1000;
    static constexpr int alertSecondButtonReturn = 1001;

    // A warning with msg, "Detailed description of the alert" and the
    // buttons "OK" and "Cancel"; which was pressed does not matter.
    static void showPopup(const QString& msg);

    // An alert of the given style with msg and informativeText, the button
    // "OK" and, with addCancel, "Cancel" after it. Returns
    // alertFirstButtonReturn for "OK" and alertSecondButtonReturn for
    // "Cancel" (also when it is closed without a button).
    static int showPopupWithResult(const QString& msg, const QString& informativeText,
                                   AlertStyle style = AlertStyle::warning, bool addCancel = true);
};

} // namespace zuvo
