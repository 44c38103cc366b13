#pragma once

#include "platform/WindowStyle.h"
#include "sharing/EmailPresentationHelper.h"

#include <QWidget>

namespace zuvo {

class SegmentedPicker;
class SendPresentationItemView;

// The send and export chooser: in send mode the mail program ("Mail App",
// "Outlook"), then the rows "Entire Presentation" and "Selected Slides",
// each with a PowerPoint and a PDF button. A click closes the hosting window
// and hands the choice to EmailPresentationHelper::SendFile.
class SendPresentationUIView : public QWidget {
    Q_OBJECT
public:
    explicit SendPresentationUIView(bool exportModeOnly, QWidget* parent = nullptr);

    bool exportModeOnly() const { return exportOnly; }
    int selectedApp() const { return app; }
    // Null in export-only mode.
    SegmentedPicker* appPicker() const { return picker; }
    SendPresentationItemView* row(int index) const;

    // What a button of a row does.
    void btn_click(const QString& headerText, const QString& type, bool exportModeOnly);

    static constexpr int ContentWidth = 650;
    static constexpr int ContentHeight = 250;
    static constexpr StyleMask WindowStyle = titled | closable | fullSizeContentView;

private:
    bool exportOnly;
    int app = 0;
    SegmentedPicker* picker = nullptr;
    SendPresentationItemView* rows[2] = {nullptr, nullptr};
};

} // namespace zuvo

namespace zuvo::EmailPresentationHelper {

// Opens the chooser as a modal window (a null callback: nothing at all) and
// returns when it has closed: BeginOpening, then the window; exportModeOnly
// 0 sends, any other value exports.
void ShowEmailPresentationUI(CreateFile createFile, int32_t exportModeOnly);

} // namespace zuvo::EmailPresentationHelper
