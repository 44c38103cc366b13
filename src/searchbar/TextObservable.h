#pragma once

#include <QObject>
#include <QString>

namespace zuvo {

// The text of the search field, which the field writes and the search-bar
// window watches. A change is announced only when the text really changed.
class TextObservable : public QObject {
    Q_OBJECT
public:
    TextObservable() = default;

    const QString& text() const { return value; }
    void setText(const QString& text)
    {
        if (text == value)
            return;
        value = text;
        emit textChanged(value);
    }

    friend bool operator==(const TextObservable& a, const TextObservable& b) { return a.value == b.value; }

signals:
    void textChanged(const QString& text);

private:
    QString value;
};

} // namespace zuvo
