#pragma once

class QLineEdit;
class QWidget;

namespace zuvo {

// The two form styles of the referral forms (no window applies them yet).

// A text field with 15 points of room before its text on a white background
// at 10% opacity, corners of radius 10; the same with or without an error.
void ErrorTextFieldStyle(QLineEdit* field);

// Wraps content (a button, usually) in a frame exactly 40 high inside 5
// points of padding on the panel colour, corners of radius 5, text at 18
// points where the content sets no font of its own: 50 high, 10 wider than
// the content. Returns the wrapper, which owns the content.
QWidget* ZuvoButtonModifier(QWidget* content);

} // namespace zuvo
