/*
 * Builds and runs a modal QMessageBox for each alert and maps the button pressed onto the two
 * response constants; showPopup is showPopupWithResult with fixed informative text, the warning
 * style and a Cancel button.
 */
#include "widgets/PlainAlerts.h"

#include <QMessageBox>
#include <QPushButton>

namespace zuvo {

namespace {

QMessageBox::Icon IconFor(PlainAlerts::AlertStyle style)
{
    switch (style) {
    case PlainAlerts::AlertStyle::informational:
        return QMessageBox::Information;
    case PlainAlerts::AlertStyle::critical:
        return QMessageBox::Critical;
    case PlainAlerts::AlertStyle::warning:
        // Warning, and any value outside the listed styles, falls through to the Warning icon
        // below.
        break;
    }
    return QMessageBox::Warning;
}

} // namespace

void PlainAlerts::showPopup(const QString& msg)
{
    showPopupWithResult(msg, QStringLiteral("Detailed description of the alert"), AlertStyle::warning, true);
}

int PlainAlerts::showPopupWithResult(const QString& msg, const QString& informativeText, AlertStyle style,
                                         bool addCancel)
{
    QMessageBox alert;
    alert.setObjectName(QStringLiteral("alert"));
    alert.setIcon(IconFor(style));
    alert.setText(msg);
    alert.setInformativeText(informativeText);
    alert.setWindowModality(Qt::ApplicationModal);
    // A program window must not end the program when it closes.
    alert.setAttribute(Qt::WA_QuitOnClose, false);
    QPushButton* ok = alert.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton* cancel = addCancel ? alert.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole) : nullptr;
    alert.setDefaultButton(ok);
    // With Cancel present, Escape presses it.
    if (cancel != nullptr)
        alert.setEscapeButton(cancel);
    alert.exec();
    // Anything but OK, including Cancel or closing without a button, gives the second-button
    // value.
    return alert.clickedButton() == ok ? alertFirstButtonReturn : alertSecondButtonReturn;
}

} // namespace zuvo
