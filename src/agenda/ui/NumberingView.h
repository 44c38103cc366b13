#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QPushButton;

namespace zuvo {

class AgendaPicture;
class AgendaWorkingCopy;

// The numbering style picker: "Select an Image" over a grid of seven columns
// of pictures. A click reports the entry's position and whether its picture
// is absent; the picker keeps nothing and never closes itself.
class ImagePickerView : public QDialog {
    Q_OBJECT
public:
    using Handler = std::function<void(int position, bool absent)>;
    // names[i] is the accessible name of entry i; an absent (null) picture is
    // drawn empty.
    ImagePickerView(const std::vector<QPixmap>& imageOptions, const QStringList& names, Handler onImageSelected,
                    QWidget* parent = nullptr);

    const std::vector<AgendaPicture*>& entries() const { return cells; }

private:
    std::vector<AgendaPicture*> cells;
};

// The numbering levels editor over the settings window's working copy: "Add
// Level" (refused from 12 levels), "Delete Last Level", and one cell per
// level with its style picture and "Level n". A click on a picture opens the
// style picker; a pick sets that level's style in the working copy. Every
// close of the editor (Escape, its close box, its window's closing) writes
// the working copy's whole numbering record through to the store.
class NumberingView : public QDialog {
    Q_OBJECT
public:
    NumberingView(AgendaWorkingCopy* settings, QWidget* parent = nullptr);

    QPushButton* addButton() const { return add; }
    QPushButton* deleteButton() const { return remove; }
    // The level cells' pictures, first level first.
    const std::vector<AgendaPicture*>& levelPictures() const { return pictures; }
    // The open style picker, or null.
    ImagePickerView* picker() const { return imagePicker; }
    std::optional<int> selectedImageIndex() const { return selected; }

    // The eight style pictures, loaded once per editor; a missing file gives
    // a null picture.
    static std::vector<QPixmap> LoadStylePictures();

private:
    void addNewLevel();
    void deleteLastLevel();
    void rebuild();
    void openPicker(int levelIndex);
    void picked(int position);
    void exitCommand();

    QPointer<AgendaWorkingCopy> settings;
    std::vector<QPixmap> stylePictures;
    QGridLayout* grid = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    std::vector<AgendaPicture*> pictures;
    QPointer<ImagePickerView> imagePicker;
    std::optional<int> selected;
};

} // namespace zuvo
