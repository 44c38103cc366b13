#include "widgets/ExportedMethods.h"

#include <QMessageBox>
#include <QPushButton>

namespace zuvo {

namespace {

QMessageBox::Icon IconFor(ExportedMethods::AlertStyle style)
{
    switch (style) {
    case ExportedMethods::AlertStyle::informational:
        return QMessageBox::Information;
    case ExportedMethods::AlertStyle::critical:
        return QMessageBox::Critical;
    case ExportedMethods::AlertStyle::warning:
        break;
    }
    return QMessageBox::Warning;
}

} // namespace

void ExportedMethods::showPopup(const QString& msg)
{
    showPopupWithResult(msg, QStringLiteral("Detailed description of the alert"), AlertStyle::warning, true);
}

int ExportedMethods::showPopupWithResult(const QString& msg, const QString& informativeText, AlertStyle style,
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
    if (cancel != nullptr)
        alert.setEscapeButton(cancel);
    alert.exec();
    return alert.clickedButton() == ok ? alertFirstButtonReturn : alertSecondButtonReturn;
}

} // namespace zuvo
